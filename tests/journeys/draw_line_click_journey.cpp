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

struct LineClick : Journey {
  // Dark pixels of a handle's frame around the line's left end, away from
  // the line's own rows; -1 when the screen could not be read.
  int HandlePixelsAtTheLeftEnd() {
    const Point o = Origin(window_);
    cairo_surface_t* shot = display_->Screenshot(o.x + kFrom.x - 6, o.y + kFrom.y - 6, 13, 13);
    if (!shot) return -1;
    int count = 0;
    for (int y = 0; y < 13; ++y)
      for (int x = 0; x < 13; ++x) {
        if (y >= 4 && y <= 8) continue;  // the line and its antialiased edge
        const uint32_t c = refimages::PixelAt(shot, x, y);
        count += ((c >> 16) & 0xFF) < 100 && ((c >> 8) & 0xFF) < 100 && (c & 0xFF) < 100 ? 1 : 0;
      }
    cairo_surface_destroy(shot);
    return count;
  }
};

TEST_F(LineClick, AHorizontalLineIsSelectedByAClickTwoPixelsOffIt) {
  ASSERT_TRUE(Start());
  const std::string palette = NewDrawingPage();
  ASSERT_FALSE(palette.empty());
  ASSERT_EQ(Click(palette, kLineTool), 0);
  ASSERT_EQ(Drag(window_, kFrom, kTo), 0);
  ASSERT_EQ(Click(window_, Point{600, 560}), 0);  // nothing there: nothing selected
  ASSERT_EQ(X({"xdotool", "sleep", "1"}), 0);
  EXPECT_TRUE(LooksLike("line_click_unselected.png", window_, kArea, kAreaWidth, kAreaHeight));
  EXPECT_EQ(HandlePixelsAtTheLeftEnd(), 0);
  ASSERT_EQ(Click(window_, Point{310, 302}), 0);
  ASSERT_EQ(X({"xdotool", "sleep", "1"}), 0);  // the handles are drawn
  EXPECT_TRUE(LooksLike("line_click_selected.png", window_, kArea, kAreaWidth, kAreaHeight));
  // The picture's loose compare cannot tell two small handles from none.
  EXPECT_TRUE(xtest::WaitFor([&] { return HandlePixelsAtTheLeftEnd() > 4; }, 5)) << "the line's handles show";
}

}  // namespace
