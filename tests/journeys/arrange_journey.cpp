// Bring to Front on a drawing page: of two overlapping rectangles, the one
// drawn first (red, underneath) is clicked where it shows and brought to
// the front with the Draw menu's key; the page redraws with the red
// rectangle over the other, and Send to Back puts it under again. Align
// Objects with "Left edges" lines three rectangles up on the leftmost edge.
// Draw > Rotate… with 30 degrees turns a red rectangle clockwise about its
// middle, and Undo puts it back square; Rotate Right stands a wide one
// upright. A line falling to the right, flipped horizontally, rises to the
// right in the same box, and flipped vertically falls again. Two rectangles
// grouped move as one and, ungrouped, alone; a locked one stays where it is
// when dragged, and unlocked it moves. A chart selected on its page turns
// with Rotate Right and stands up again with Undo; after Select All
// Rotate… asks for its angle.
#include "tests/journeys/chart_page_journey.h"
#include "tests/journeys/journey.h"
#include "tests/journeys/tool_palette.h"

namespace {

using journey::Journey;
using journey::Point;

using namespace journey::palette;  // the rectangle tool, the fills swatch and its red
constexpr Point kFirstFrom{260, 260}, kFirstTo{420, 360};
constexpr Point kSecondFrom{340, 300}, kSecondTo{500, 400};
constexpr Point kArea{240, 240};
// Draw > Rotate Right, the flips and Rotate…, counted from 0 below one
// separator; the palette's line tool.
constexpr int kRotateRight = 7, kFlipVertically = 9, kFlipHorizontally = 10, kRotateAsk = 11;
constexpr Point kLineTool{24, 62};
constexpr int kAreaWidth = 280, kAreaHeight = 180;

struct Arrange : Journey {
  // 1 when the window's pixel at the point is red, 0 when not, -1 when the
  // screen could not be read.
  int RedAt(Point p) {
    const Point o = Origin(window_);
    cairo_surface_t* shot = display_->Screenshot(o.x + p.x, o.y + p.y, 1, 1);
    if (!shot) return -1;
    const uint32_t c = refimages::PixelAt(shot, 0, 0);
    cairo_surface_destroy(shot);
    return ((c >> 16) & 0xFF) > 200 && ((c >> 8) & 0xFF) < 60 && (c & 0xFF) < 90 ? 1 : 0;
  }
  // 1 when a pixel within one row of the point is dark (an edge or a line
  // there), 0 when none is, -1 when the screen could not be read.
  int EdgeAt(Point p) {
    const Point o = Origin(window_);
    cairo_surface_t* shot = display_->Screenshot(o.x + p.x, o.y + p.y - 1, 1, 3);
    if (!shot) return -1;
    int dark = 0;
    for (int y = 0; y < 3; ++y) {
      const uint32_t c = refimages::PixelAt(shot, 0, y);
      dark += ((c >> 16) & 0xFF) < 128 && ((c >> 8) & 0xFF) < 128 && (c & 0xFF) < 128 ? 1 : 0;
    }
    cairo_surface_destroy(shot);
    return dark > 0 ? 1 : 0;
  }
  // A new page with a red rectangle 200 by 60 pixels from (280, 290), left
  // selected and the page in front; false when a step failed.
  bool PageWithAWideRedRectangle() {
    const std::string palette = NewDrawingPage();
    if (palette.empty() || Click(palette, kRectangleTool) != 0) return false;
    if (Drag(window_, Point{280, 290}, Point{480, 350}) != 0) return false;
    if (Drag(palette, kFillSwatch, kRedInPopUp) != 0) return false;  // the new rectangle is selected: red
    Focus(window_);
    return true;
  }
};

TEST_F(Arrange, BringToFrontRedrawsTheLowerRectangleOverTheOther) {
  ASSERT_TRUE(Start());
  const std::string palette = NewDrawingPage();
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
  const std::string palette = NewDrawingPage();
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

TEST_F(Arrange, RotateTurnsARectangleThirtyDegreesAndUndoPutsItBack) {
  ASSERT_TRUE(Start());
  ASSERT_TRUE(PageWithAWideRedRectangle());
  ASSERT_EQ(ChooseFromMenu(window_, "Draw", kRotateAsk, 1), 0);
  const std::string ask = WaitForWindow("Rotate");
  ASSERT_FALSE(ask.empty()) << "Draw > Rotate… asks for the angle";
  ASSERT_EQ(Key({"ctrl+a", "3", "0", "Return"}), 0);
  ASSERT_TRUE(WaitUntilGone("Rotate"));
  EXPECT_TRUE(LooksLike("arrange_rotated.png", window_, kArea, kAreaWidth, kAreaHeight));
  // Turned about its middle, so the box's left end is empty now and its
  // middle is still red.
  EXPECT_EQ(RedAt(Point{290, 340}), 0);
  EXPECT_EQ(RedAt(Point{380, 320}), 1);
  Focus(window_);
  ASSERT_EQ(Key("ctrl+z"), 0);
  EXPECT_TRUE(LooksLike("arrange_unrotated.png", window_, kArea, kAreaWidth, kAreaHeight));
  EXPECT_EQ(RedAt(Point{290, 340}), 1);
}

TEST_F(Arrange, RotateRightStandsAWideRectangleUpright) {
  ASSERT_TRUE(Start());
  ASSERT_TRUE(PageWithAWideRedRectangle());
  ASSERT_EQ(ChooseFromMenu(window_, "Draw", kRotateRight, 1), 0);
  // 60 wide and 200 high about the same middle: red above where the top
  // was, none at the left end.
  EXPECT_TRUE(LooksLike("arrange_rotated_right.png", window_, Point{240, 200}, kAreaWidth, 240));
  EXPECT_EQ(RedAt(Point{380, 240}), 1);
  EXPECT_EQ(RedAt(Point{300, 320}), 0);
}

TEST_F(Arrange, FlipsMirrorALineInItsBox) {
  ASSERT_TRUE(Start());
  const std::string palette = NewDrawingPage();
  ASSERT_FALSE(palette.empty());
  ASSERT_EQ(Click(palette, kLineTool), 0);
  ASSERT_EQ(Drag(window_, Point{280, 250}, Point{480, 400}), 0);  // left selected
  Focus(window_);
  const Point area{240, 200};
  // Where the falling and the rising line cross x = 330.
  const Point onFalling{330, 288}, onRising{330, 362};
  auto falls = [&] { return EdgeAt(onFalling) == 1 && EdgeAt(onRising) == 0; };
  auto rises = [&] { return EdgeAt(onFalling) == 0 && EdgeAt(onRising) == 1; };
  EXPECT_TRUE(LooksLike("arrange_line_falling.png", window_, area, kAreaWidth, 240));
  EXPECT_TRUE(falls());
  ASSERT_EQ(ChooseFromMenu(window_, "Draw", kFlipHorizontally, 1), 0);
  EXPECT_TRUE(LooksLike("arrange_line_rising.png", window_, area, kAreaWidth, 240));
  EXPECT_TRUE(rises());
  ASSERT_EQ(ChooseFromMenu(window_, "Draw", kFlipVertically, 1), 0);
  EXPECT_TRUE(LooksLike("arrange_line_falling.png", window_, area, kAreaWidth, 240));
  EXPECT_TRUE(falls());
}

TEST_F(Arrange, AGroupMovesAsOneAndALockedRectangleStays) {
  ASSERT_TRUE(Start());
  const std::string palette = NewDrawingPage();
  ASSERT_FALSE(palette.empty());
  for (const auto& [from, to] : {std::pair<Point, Point>{{260, 250}, {340, 300}}, {{380, 330}, {460, 380}}}) {
    ASSERT_EQ(Click(palette, kRectangleTool), 0);
    ASSERT_EQ(Drag(window_, from, to), 0);
  }
  Focus(window_);
  const Point area{240, 200}, first{300, 250}, second{420, 330};
  const Point nothing{600, 560};
  ASSERT_EQ(Key("ctrl+a"), 0);  // Select All
  ASSERT_EQ(Key("ctrl+g"), 0);  // Group
  ASSERT_EQ(Click(window_, nothing), 0);
  ASSERT_EQ(Click(window_, first), 0);  // selects the group
  EXPECT_TRUE(LooksLike("arrange_group_selected.png", window_, area, kAreaWidth, 280));
  ASSERT_EQ(Drag(window_, first, Point{first.x, first.y - 30}), 0);  // both go up
  EXPECT_TRUE(LooksLike("arrange_group_moved.png", window_, area, kAreaWidth, 280));
  // Both top edges went up 30 pixels.
  EXPECT_EQ(EdgeAt(Point{first.x, first.y - 30}), 1);
  EXPECT_EQ(EdgeAt(first), 0);
  EXPECT_EQ(EdgeAt(Point{second.x, second.y - 30}), 1);
  EXPECT_EQ(EdgeAt(second), 0);

  ASSERT_EQ(Key("ctrl+shift+g"), 0);  // Ungroup
  const Point secondNow{second.x, second.y - 30};
  ASSERT_EQ(Click(window_, nothing), 0);
  ASSERT_EQ(Click(window_, secondNow), 0);  // the lower one alone
  ASSERT_EQ(Key("ctrl+l"), 0);              // Lock
  ASSERT_EQ(Drag(window_, secondNow, Point{secondNow.x, secondNow.y + 100}), 0);
  EXPECT_TRUE(LooksLike("arrange_locked_stays.png", window_, area, kAreaWidth, 280));
  EXPECT_EQ(EdgeAt(secondNow), 1);
  EXPECT_EQ(EdgeAt(Point{secondNow.x, secondNow.y + 100}), 0);
  ASSERT_EQ(Click(window_, secondNow), 0);
  ASSERT_EQ(Key("ctrl+shift+l"), 0);  // Unlock
  ASSERT_EQ(Drag(window_, secondNow, Point{secondNow.x, secondNow.y + 100}), 0);
  EXPECT_TRUE(LooksLike("arrange_unlocked_moved.png", window_, area, kAreaWidth, 280));
  EXPECT_EQ(EdgeAt(secondNow), 0);
  EXPECT_EQ(EdgeAt(Point{secondNow.x, secondNow.y + 100}), 1);
}

}  // namespace

namespace {

// Control held (the desktop's Super key) while the rectangle is pressed
// selects it and opens its attribute menu under the mouse; letting go on
// Duplicate makes a copy of it.
TEST_F(Arrange, AControlClickOnAnObjectOpensItsMenuWhoseDuplicateCopiesIt) {
  ASSERT_TRUE(Start());
  ASSERT_TRUE(PageWithAWideRedRectangle());
  ASSERT_EQ(Click(window_, Point{600, 560}), 0);  // nothing selected
  const Point o = Origin(window_);
  constexpr Point kOnIt{380, 320};
  constexpr Point kDuplicate{kOnIt.x + 50, kOnIt.y + 85};  // the menu's fifth item
  ASSERT_EQ(X({"xdotool", "mousemove", std::to_string(o.x + kOnIt.x), std::to_string(o.y + kOnIt.y), "keydown",
               "super", "mousedown", "1"}),
            0);
  EXPECT_TRUE(LooksLikeFrom("arrange_object_menu.png", o, Point{360, 300}, 280, 300));
  ASSERT_EQ(X({"xdotool", "mousemove", std::to_string(o.x + kDuplicate.x), std::to_string(o.y + kDuplicate.y),
               "sleep", "0.2", "mouseup", "1", "keyup", "super"}),
            0);
  ASSERT_EQ(Click(window_, Point{600, 560}), 0);  // nothing selected
  EXPECT_TRUE(LooksLike("arrange_duplicated.png", window_, kArea, kAreaWidth + 100, kAreaHeight + 100));
  // The copy stands below and to the right of the rectangle, which stays.
  EXPECT_EQ(RedAt(Point{290, 300}), 1);
  EXPECT_EQ(RedAt(Point{490, 372}), 1);
}

using ArrangeChart = journey::ChartPageJourney;

TEST_F(ArrangeChart, RotateRightTurnsASelectedChartAndUndoPutsItBack) {
  ASSERT_TRUE(Start());
  NewColumnChart(true);  // made at once, and selected
  ASSERT_TRUE(LooksLike("arrange_chart_upright.png", window_, journey::kPageArea, journey::kPageWidth,
                        journey::kPageHeight));
  ASSERT_EQ(ChooseFromMenu(window_, "Draw", kRotateRight, 1), 0);
  EXPECT_TRUE(LooksLike("arrange_chart_turned.png", window_, journey::kPageArea, journey::kPageWidth,
                        journey::kPageHeight))
      << "the chart is turned a quarter clockwise, its columns pointing right";
  ASSERT_EQ(Key("ctrl+z"), 0);
  EXPECT_TRUE(LooksLike("arrange_chart_upright.png", window_, journey::kPageArea, journey::kPageWidth,
                        journey::kPageHeight))
      << "Undo stands it up again";
  // Select All with the chart alone on the page selects it as a chart too.
  ASSERT_EQ(Key("ctrl+a"), 0);
  ASSERT_EQ(ChooseFromMenu(window_, "Draw", kRotateAsk, 1), 0);
  const std::string ask = WaitForWindow("Rotate");
  ASSERT_FALSE(ask.empty()) << "Draw > Rotate… asks for the angle";
  ASSERT_EQ(Key("Escape"), 0);
  EXPECT_TRUE(WaitUntilGone("Rotate"));
}

}  // namespace
