// Page > Drawing Size… on a new drawing page: a drag over the dialog's grid
// to the first row's second square makes the drawing two pages across and
// one down, which the window shows (a page edge down its middle) and which
// is kept when the notebook is saved and opened again.
#include "tests/journeys/journey.h"

namespace {

using journey::Journey;
using journey::Point;

// The Page menu's title in a drawing window's menu bar; Drawing Size… is its
// first item.
constexpr int kPageTitleX = 284;
// The dialog's grid squares (10 pixels each) from the client area's (30, 50).
constexpr Point kFirstSquare{35, 55}, kSecondAcross{45, 55};
constexpr Point kDataDrawingButton{90, 45};

struct DrawingSizeJourney : Journey {
  // The whole window, where the page and its scroll bars show.
  bool WindowLooksLike(const std::string& name) {
    int width = 0, height = 0;
    return Size(window_, &width, &height) && LooksLike(name, window_, {0, 0}, width, height);
  }
  int ChooseDrawingSize() {
    Point o = Origin(window_);
    return X({"xdotool", "mousemove", std::to_string(o.x + kPageTitleX), std::to_string(o.y + journey::kMenuBarY),
              "mousedown", "1", "sleep", "0.2", "mousemove", std::to_string(o.x + kPageTitleX + 10),
              std::to_string(o.y + journey::MenuItemY(0)), "sleep", "0.2", "mouseup", "1"});
  }
};

TEST_F(DrawingSizeJourney, TwoPagesAcrossShowAndAreKept) {
  ASSERT_TRUE(Start());
  ASSERT_EQ(ChooseFromMenu(window_, "View", 3), 0);  // New Drawing Page
  ASSERT_FALSE(WaitForWindow("\\*Notebook 1:Drawing").empty());
  ASSERT_FALSE(WaitForWindow("Tools").empty());
  Focus(window_);
  EXPECT_TRUE(WindowLooksLike("drawing_size_one_page.png"));
  ASSERT_EQ(ChooseDrawingSize(), 0);
  const std::string dialog = WaitForWindow("Drawing Size");
  ASSERT_FALSE(dialog.empty()) << "Page > Drawing Size… opens its dialog";
  ASSERT_EQ(Drag(dialog, kFirstSquare, kSecondAcross), 0);
  EXPECT_TRUE(LooksLike("drawing_size_dialog.png", dialog, {0, 0}, 360, 196));
  Focus(dialog);
  ASSERT_EQ(Key("Return"), 0);
  ASSERT_TRUE(WaitUntilGone("Drawing Size"));
  EXPECT_TRUE(WindowLooksLike("drawing_size_two_pages.png"));

  const std::string path = home_ + "/wide.qp7";
  ASSERT_TRUE(SaveAsAndQuit(path));
  ASSERT_TRUE(Start({path}, "wide.qp7.*"));
  ASSERT_EQ(X({"xdotool", "sleep", "1"}), 0);
  ASSERT_EQ(Click(window_, kDataDrawingButton), 0);
  ASSERT_EQ(X({"xdotool", "sleep", "1"}), 0);
  EXPECT_TRUE(WindowLooksLike("drawing_size_reopened.png"));
}

}  // namespace
