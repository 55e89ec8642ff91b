// The drawing tools: a new drawing page shows the tool palette beside it;
// the rectangle tool drags a rectangle and hands back to the arrow; the
// fills swatch's colour pop-up colours the selected rectangle red, and one
// Undo takes the colour back.
#include "tests/journeys/journey.h"
#include "tests/journeys/tool_palette.h"

namespace {

using journey::Journey;
using journey::Point;

using namespace journey::palette;  // the rectangle tool, the fills swatch and its red
// The rectangle dragged on the page, and the area looked at.
constexpr Point kDragFrom{260, 260}, kDragTo{420, 360};
constexpr Point kArea{240, 240};
constexpr int kAreaWidth = 200, kAreaHeight = 140;

TEST_F(Journey, TheRectangleToolDrawsAndTheFillsPopUpColours) {
  ASSERT_TRUE(Start());
  ASSERT_EQ(ChooseFromMenu(window_, "View", 3), 0);  // New Drawing Page
  ASSERT_FALSE(WaitForWindow("\\*Notebook 1:Drawing").empty());
  const std::string palette = WaitForWindow("Tools");
  ASSERT_FALSE(palette.empty()) << "the palette shows beside the page";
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

}  // namespace
