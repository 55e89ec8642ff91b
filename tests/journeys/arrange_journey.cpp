// Bring to Front on a drawing page: of two overlapping rectangles, the one
// drawn first (red, underneath) is clicked where it shows and brought to
// the front with the Draw menu's key; the page redraws with the red
// rectangle over the other, and Send to Back puts it under again. Align
// Objects with "Left edges" lines three rectangles up on the leftmost edge.
#include "tests/journeys/journey.h"
#include "tests/journeys/tool_palette.h"

namespace {

using journey::Journey;
using journey::Point;

using namespace journey::palette;  // the rectangle tool, the fills swatch and its red
constexpr Point kFirstFrom{260, 260}, kFirstTo{420, 360};
constexpr Point kSecondFrom{340, 300}, kSecondTo{500, 400};
constexpr Point kArea{240, 240};
constexpr int kAreaWidth = 280, kAreaHeight = 180;

using Arrange = Journey;

TEST_F(Arrange, BringToFrontRedrawsTheLowerRectangleOverTheOther) {
  ASSERT_TRUE(Start());
  ASSERT_EQ(ChooseFromMenu(window_, "View", 3), 0);  // New Drawing Page
  const std::string palette = WaitForWindow("Tools");
  ASSERT_FALSE(palette.empty());
  ASSERT_EQ(Click(palette, kRectangleTool), 0);
  ASSERT_EQ(Drag(window_, kFirstFrom, kFirstTo), 0);
  ASSERT_EQ(Drag(palette, kFillSwatch, kRedInPopUp), 0);  // the new rectangle is selected: red
  ASSERT_EQ(Click(palette, kRectangleTool), 0);
  ASSERT_EQ(Drag(window_, kSecondFrom, kSecondTo), 0);
  ASSERT_EQ(Click(window_, Point{600, 560}), 0);  // nothing selected
  EXPECT_TRUE(LooksLike("arrange_red_underneath.png", window_, kArea, kAreaWidth, kAreaHeight));

  ASSERT_EQ(Click(window_, Point{280, 280}), 0);  // the red one, where it shows
  Focus(window_);
  ASSERT_EQ(Key("ctrl+shift+f"), 0);  // Bring to Front
  EXPECT_TRUE(LooksLike("arrange_red_in_front.png", window_, kArea, kAreaWidth, kAreaHeight));
  ASSERT_EQ(Key("ctrl+shift+b"), 0);  // Send to Back
  ASSERT_EQ(Click(window_, Point{600, 560}), 0);
  EXPECT_TRUE(LooksLike("arrange_red_underneath.png", window_, kArea, kAreaWidth, kAreaHeight));
}

TEST_F(Arrange, AlignLeftEdgesLinesThreeRectanglesUp) {
  ASSERT_TRUE(Start());
  ASSERT_EQ(ChooseFromMenu(window_, "View", 3), 0);  // New Drawing Page
  const std::string palette = WaitForWindow("Tools");
  ASSERT_FALSE(palette.empty());
  for (const auto& [from, to] : {std::pair<Point, Point>{{260, 250}, {360, 290}}, {{320, 310}, {480, 350}},
                                 {{290, 370}, {350, 410}}}) {
    ASSERT_EQ(Click(palette, kRectangleTool), 0);
    ASSERT_EQ(Drag(window_, from, to), 0);
  }
  Focus(window_);
  ASSERT_EQ(Key("ctrl+a"), 0);  // Select All
  ASSERT_EQ(Key("ctrl+k"), 0);  // Align Objects...
  const std::string dialog = WaitForWindow("Align Objects");
  ASSERT_FALSE(dialog.empty());
  ASSERT_EQ(Click(dialog, Point{40, 51}), 0);  // Left edges
  ASSERT_EQ(Key("Return"), 0);
  ASSERT_TRUE(WaitUntilGone("Align Objects", 10));
  ASSERT_EQ(Click(window_, Point{600, 560}), 0);  // nothing selected
  EXPECT_TRUE(LooksLike("arrange_aligned_left.png", window_, kArea, kAreaWidth, kAreaHeight));
}

}  // namespace
