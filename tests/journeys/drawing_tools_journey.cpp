// The drawing tools: a new drawing page shows the tool palette beside it;
// the rectangle tool drags a rectangle and hands back to the arrow; the
// fills swatch's colour pop-up colours the selected rectangle red, and one
// Undo takes the colour back. The transparency pop-up's slider makes it 35 %
// transparent, one Undo takes that back, and once more at 35 % the saved
// and reopened page keeps it. A Bezier closed at its first anchor hands
// back to the arrow.
#include <algorithm>

#include "tests/journeys/journey.h"
#include "tests/journeys/read_back.h"
#include "tests/journeys/tool_palette.h"

namespace {

using journey::Journey;
using journey::Point;

using namespace journey::palette;  // the rectangle tool, the fills swatch and its red
// The rectangle dragged on the page, and the area looked at.
constexpr Point kDragFrom{260, 260}, kDragTo{420, 360};
constexpr Point kArea{240, 240};
constexpr int kAreaWidth = 200, kAreaHeight = 140;
// The palette's transparency control; its pop-up opens with its top left at
// the control's top right, the slider's thumb at 100 % opacity, and the
// place that makes it 65 % (35 % transparent).
constexpr Point kTransparencyControl{46, 427};
constexpr Point kPopUpAt{88, 418};
constexpr Point kThumbAtFull{144, 32}, kThumbAt65{97, 32};
constexpr unsigned kRedColour = 10;  // the pop-up's red
// The data window's Chart button, which shows its drawing pages.
constexpr Point kDrawingButton{90, 45};
// The Bezier tool's button in the palette.
constexpr Point kBezierTool{68, 54};

struct DrawingToolsJourney : Journey {
  // Presses the transparency control, then drags the pop-up's thumb.
  int Transparency35(const std::string& palette) {
    if (Click(palette, kTransparencyControl) != 0) return -1;
    const Point o = Origin(palette);
    const auto at = [&](Point p, bool x) { return std::to_string(x ? o.x + kPopUpAt.x + p.x : o.y + kPopUpAt.y + p.y); };
    return X({"xdotool", "sleep", "0.5", "mousemove", at(kThumbAtFull, true), at(kThumbAtFull, false), "mousedown",
              "1", "sleep", "0.3", "mousemove", at(kThumbAt65, true), at(kThumbAt65, false), "sleep", "0.3",
              "mouseup", "1"});
  }
  // The rectangle tool drags a rectangle and hands back to the arrow; the
  // fills pop-up colours it red.
  void RedRectangle(const std::string& palette) {
    ASSERT_EQ(Click(palette, kRectangleTool), 0);
    ASSERT_EQ(Drag(window_, kDragFrom, kDragTo), 0);
    EXPECT_TRUE(LooksLike("drawing_tools_rectangle.png", window_, kArea, kAreaWidth, kAreaHeight));
    EXPECT_TRUE(LooksLike("drawing_tools_arrow_again.png", palette, {0, 0}, 92, 296)) << "back to the arrow";
    ASSERT_EQ(Drag(palette, kFillSwatch, kRedInPopUp), 0);
    EXPECT_TRUE(LooksLike("drawing_tools_red.png", window_, kArea, kAreaWidth, kAreaHeight));
  }
};

TEST_F(Journey, TheRectangleToolDrawsAndTheFillsPopUpColours) {
  ASSERT_TRUE(Start());
  const std::string palette = NewDrawingPage();
  ASSERT_FALSE(palette.empty()) << "the palette shows beside the page";
  ASSERT_FALSE(WaitForWindow("\\*Notebook 1:Drawing").empty());
  EXPECT_TRUE(LooksLike("drawing_tools_palette.png", palette, {0, 0}, 92, 296));

  ASSERT_EQ(Click(palette, kRectangleTool), 0);
  ASSERT_EQ(Drag(window_, kDragFrom, kDragTo), 0);
  EXPECT_TRUE(LooksLike("drawing_tools_rectangle.png", window_, kArea, kAreaWidth, kAreaHeight));
  EXPECT_TRUE(LooksLike("drawing_tools_arrow_again.png", palette, {0, 0}, 92, 296)) << "back to the arrow";

  ASSERT_EQ(Drag(palette, kFillSwatch, kRedInPopUp), 0);
  EXPECT_TRUE(LooksLike("drawing_tools_red.png", window_, kArea, kAreaWidth, kAreaHeight));

  Focus(window_);
  ASSERT_EQ(Key("ctrl+z"), 0);
  EXPECT_TRUE(LooksLike("drawing_tools_rectangle.png", window_, kArea, kAreaWidth, kAreaHeight));
}

// A click on the fills swatch leaves its pop-up open, as the desktop's
// menus stay open after a click; a second click on red colours the
// rectangle, and a click then outside an open pop-up changes nothing.
TEST_F(DrawingToolsJourney, AClickedFillsPopUpStaysOpenForTheColourClickedNext) {
  ASSERT_TRUE(Start());
  const std::string palette = NewDrawingPage();
  ASSERT_FALSE(palette.empty());
  ASSERT_FALSE(WaitForWindow("\\*Notebook 1:Drawing").empty());
  ASSERT_EQ(Click(palette, kRectangleTool), 0);
  ASSERT_EQ(Drag(window_, kDragFrom, kDragTo), 0);
  EXPECT_TRUE(LooksLike("drawing_tools_rectangle.png", window_, kArea, kAreaWidth, kAreaHeight));
  ASSERT_EQ(Click(palette, kFillSwatch), 0);
  ASSERT_EQ(X({"xdotool", "sleep", "0.5"}), 0);
  ASSERT_EQ(Click(palette, kRedInPopUp), 0);
  EXPECT_TRUE(LooksLike("drawing_tools_red.png", window_, kArea, kAreaWidth, kAreaHeight));
  ASSERT_EQ(Click(palette, kFillSwatch), 0);
  ASSERT_EQ(X({"xdotool", "sleep", "0.5"}), 0);
  ASSERT_EQ(Click(window_, Point{kArea.x + kAreaWidth - 20, kArea.y + kAreaHeight - 20}), 0);
  EXPECT_TRUE(LooksLike("drawing_tools_red.png", window_, kArea, kAreaWidth, kAreaHeight));
}

TEST_F(DrawingToolsJourney, TransparencyIsOneUndoStepAndTheSavedPageKeepsIt) {
  ASSERT_TRUE(Start());
  const std::string palette = NewDrawingPage();
  ASSERT_FALSE(palette.empty());
  ASSERT_FALSE(WaitForWindow("\\*Notebook 1:Drawing").empty());
  RedRectangle(palette);

  ASSERT_EQ(Transparency35(palette), 0);
  EXPECT_TRUE(LooksLike("drawing_tools_transparent.png", window_, kArea, kAreaWidth, kAreaHeight))
      << "the red rectangle, 35 % transparent";
  Focus(window_);
  ASSERT_EQ(Key("ctrl+z"), 0);
  EXPECT_TRUE(LooksLike("drawing_tools_red.png", window_, kArea, kAreaWidth, kAreaHeight))
      << "one Undo takes the transparency back, and only it";

  ASSERT_EQ(Transparency35(palette), 0);
  EXPECT_TRUE(LooksLike("drawing_tools_transparent.png", window_, kArea, kAreaWidth, kAreaHeight));
  Focus(window_);
  const std::string path = home_ + "/clear.qp7";
  ASSERT_TRUE(SaveAsAndQuit(path)) << "saved, and nothing is left to save";
  const std::vector<journey::SavedShape> saved = journey::ReadSavedShapes(path);
  const auto rectangle = std::find_if(saved.begin(), saved.end(), [](const journey::SavedShape& e) {
    return e.kind == 5 && e.fillForeColor == kRedColour;
  });
  ASSERT_NE(rectangle, saved.end()) << "the file keeps the red rectangle";
  EXPECT_EQ(rectangle->transparency, 35u);
  EXPECT_EQ(rectangle->fillPattern, 3u) << "filled";
  ASSERT_TRUE(Start({path}, "clear.qp7.*"));
  ASSERT_EQ(X({"xdotool", "sleep", "1"}), 0);  // the button bar takes clicks once the window has settled
  ASSERT_EQ(Click(window_, kDrawingButton), 0);
  EXPECT_TRUE(LooksLike("drawing_tools_reopened.png", window_, kArea, kAreaWidth, kAreaHeight))
      << "the reopened page keeps the colour and the transparency";
}

// The Bezier tool places anchors click by click; a click on the first anchor
// closes the curve and selects the arrow, so the next click on the page
// starts no second curve.
TEST_F(DrawingToolsJourney, ClosingABezierAtItsFirstAnchorSelectsTheArrow) {
  ASSERT_TRUE(Start());
  const std::string palette = NewDrawingPage();
  ASSERT_FALSE(palette.empty());
  ASSERT_FALSE(WaitForWindow("\\*Notebook 1:Drawing").empty());
  ASSERT_EQ(Click(palette, kBezierTool), 0);
  for (const Point p : {Point{260, 260}, Point{260, 420}, Point{360, 340}, Point{262, 261}})
    ASSERT_EQ(Click(window_, p), 0);
  EXPECT_TRUE(LooksLike("drawing_tools_arrow_again.png", palette, {0, 0}, 92, 296)) << "back to the arrow";
  ASSERT_EQ(Click(window_, Point{420, 480}), 0);
  Focus(window_);
  const std::string path = home_ + "/curve.qp7";
  ASSERT_TRUE(SaveAsAndQuit(path));
  const std::vector<journey::SavedShape> saved = journey::ReadSavedShapes(path);
  EXPECT_EQ(std::count_if(saved.begin(), saved.end(), [](const journey::SavedShape& e) { return e.kind == 2; }), 1)
      << "one curve, and the click after it made none";
}

}  // namespace
