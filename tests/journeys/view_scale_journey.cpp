// The View menu's Scale submenu on a drawing page: 200 % and 25 % change
// how large the page shows, and the submenu's check mark follows.
#include <string>

#include "tests/journeys/view_scale.h"

namespace {

using journey::Journey;
using journey::Point;
using journey::kScale200;
using journey::kScale25;

constexpr Point kPageArea{0, 100};
constexpr int kPageWidth = 600, kPageHeight = 300;
constexpr Point kSubmenu{420, 300};
constexpr int kSubmenuWidth = 130, kSubmenuHeight = 180;

class ViewScale : public Journey {
 protected:
  // Opens View > Scale and, when release is set, lets go on the item.
  int OpenScale(int item, bool release) { return X(journey::ScaleMenuMoves(Origin(window_), item, release)); }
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
