// The View menu's Scale submenu on a drawing page: 200 % and 25 % change
// how large the page shows, and the submenu's check mark follows.
#include <string>

#include "tests/journeys/journey.h"

namespace {

using journey::Journey;
using journey::Point;

constexpr int kScaleItem = 13, kSeparatorsAboveScale = 3;
constexpr int kSubmenuX = 462;  // from the View title's left, inside the submenu
constexpr int kScale200 = 6, kScale25 = 0;
constexpr Point kPageArea{0, 100};
constexpr int kPageWidth = 600, kPageHeight = 300;
constexpr Point kSubmenu{420, 300};
constexpr int kSubmenuWidth = 130, kSubmenuHeight = 180;

class ViewScale : public Journey {
 protected:
  // Opens View > Scale and, when release is set, lets go on the item.
  int OpenScale(int item, bool release) {
    Point o = Origin(window_);
    int x = journey::MenuTitleX("View");
    int y = journey::MenuItemY(kScaleItem, kSeparatorsAboveScale);
    std::vector<std::string> args = {
        "xdotool", "mousemove", std::to_string(o.x + x), std::to_string(o.y + journey::kMenuBarY), "mousedown", "1",
        "sleep", "0.2", "mousemove", std::to_string(o.x + x + 10), std::to_string(o.y + y), "sleep", "0.5",
        "mousemove", std::to_string(o.x + x + 180), std::to_string(o.y + y), "sleep", "0.3",
        "mousemove", std::to_string(o.x + kSubmenuX), std::to_string(o.y + y), "sleep", "0.3",
        "mousemove", std::to_string(o.x + kSubmenuX),
        std::to_string(o.y + y + item * journey::kMenuItemHeight), "sleep", "0.3"};
    if (release) args.insert(args.end(), {"mouseup", "1"});
    return X(args);
  }
};

TEST_F(ViewScale, ThePageShowsAtTheChosenScaleAndTheSubmenuMarksIt) {
  ASSERT_TRUE(Start());
  ASSERT_EQ(ChooseFromMenu(window_, "View", 3), 0);  // New Drawing Page
  window_ = WaitForWindow("\\*Notebook 1:Drawing");
  ASSERT_FALSE(window_.empty());
  ASSERT_FALSE(WaitForWindow("Tools").empty());
  Focus(window_);
  ASSERT_EQ(OpenScale(kScale200, true), 0);
  EXPECT_TRUE(LooksLike("view_scale_200.png", window_, kPageArea, kPageWidth, kPageHeight));
  ASSERT_EQ(OpenScale(kScale25, true), 0);
  EXPECT_TRUE(LooksLike("view_scale_25.png", window_, kPageArea, kPageWidth, kPageHeight));
  // The submenu marks 25 %.
  ASSERT_EQ(OpenScale(kScale25, false), 0);
  EXPECT_TRUE(LooksLike("view_scale_submenu.png", window_, kSubmenu, kSubmenuWidth, kSubmenuHeight));
  ASSERT_EQ(Key("Escape"), 0);
  X({"xdotool", "mouseup", "1"});
}

}  // namespace
