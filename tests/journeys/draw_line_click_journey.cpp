// A click on a drawing page a few pixels off a thin horizontal line still
// selects it: the line drawn with the line tool, the page clicked empty, then
// clicked 2 pixels below the line, shows the line's handles (the hit test draws
// the line 4 pixels wider).
#include "tests/journeys/journey.h"

namespace {

using journey::Journey;
using journey::Point;

constexpr Point kLineTool{24, 62};
constexpr Point kFrom{200, 300}, kTo{420, 300};
constexpr Point kArea{150, 260};
constexpr int kAreaWidth = 320, kAreaHeight = 80;

using LineClick = Journey;

TEST_F(LineClick, AHorizontalLineIsSelectedByAClickTwoPixelsOffIt) {
  ASSERT_TRUE(Start());
  const std::string palette = NewDrawingPage();
  ASSERT_FALSE(palette.empty());
  ASSERT_EQ(Click(palette, kLineTool), 0);
  ASSERT_EQ(Drag(window_, kFrom, kTo), 0);
  ASSERT_EQ(Click(window_, Point{600, 560}), 0);  // nothing there: nothing selected
  ASSERT_EQ(X({"xdotool", "sleep", "1"}), 0);
  EXPECT_TRUE(LooksLike("line_click_unselected.png", window_, kArea, kAreaWidth, kAreaHeight));
  ASSERT_EQ(Click(window_, Point{310, 302}), 0);
  ASSERT_EQ(X({"xdotool", "sleep", "1"}), 0);  // the handles are drawn
  EXPECT_TRUE(LooksLike("line_click_selected.png", window_, kArea, kAreaWidth, kAreaHeight));
}

}  // namespace
