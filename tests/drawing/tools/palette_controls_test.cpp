// The palette's attribute controls: their geometry, what the line-width
// control draws for a width, the help tags, the changes they send to the
// selection (transparency as one undo step), and how the palette looks
// over a selection.
#include "tests/drawing/tools/tools_fixture.h"

#include "platform/clock/clock.h"
#include "platform/windows/help_tags.h"
#include "tests/support/fake_clock.h"
#include "ui/windows/help_tags.h"

#include <cmath>
#include <cstring>

#include "drawing/window/selection_summary.h"
#include "platform/memory/fourcc.h"
#include "ui/windows/undo.h"

namespace {

using toolsfixture::ToolsPage;

// Tests the palette's attribute controls from three sides: the rectangles they are split into, the
// pixels and help tags they show, and the values they write into the selected element. The
// geometry tests work on bare rectangles; the others use PaletteOverPage, which selects one
// rectangle on a page and ties the palette to that window. A test that writes an attribute
// straight into the element and then draws or opens the slider calls GetSelectedInfo in between,
// so that the selection summary is up to date.
bool Same(const Rect& r, int top, int left, int bottom, int right) {
  return r.top == top && r.left == left && r.bottom == bottom && r.right == right;
}

TEST(PaletteControlGeometry, SplitsTheBoundsIntoForegroundBackgroundAndPattern) {
  Rect b{100, 200, 140, 300}, part, inner;  // 40 high, 100 wide
  CalcFillForeColorRects(b, part, inner, 1);
  EXPECT_TRUE(Same(part, 100, 200, 115, 262));
  EXPECT_TRUE(Same(inner, 101, 201, 114, 261)) << "the fills control insets by 1";
  CalcFillBackColorRects(b, part, inner, 2);
  // The two swatches overlap in rows 105 to 115 and columns 238 to 262, the overlap that
  // PointInBackPart has to resolve below.
  EXPECT_TRUE(Same(part, 105, 238, 120, 299));
  EXPECT_TRUE(Same(inner, 110, 243, 115, 294)) << "the lines control insets by 5";
  CalcFillPatternRects(b, part, inner, 1);
  EXPECT_TRUE(Same(part, 124, 201, 139, 299));
  // The background's visible piece under the point: below the foreground
  // swatch left of its right edge, beside it to the right.
  Rect hit = b;
  // The rectangle goes in as the control's bounds and comes back as the visible piece, so it is
  // set to b again before each call. At v 117 the point is under the foreground's bottom of 115,
  // which leaves rows 115 to 120 at the background's full width.
  ASSERT_TRUE(PointInBackPart(Point{117, 250}, hit));
  EXPECT_TRUE(Same(hit, 115, 238, 120, 299));
  hit = b;
  // At h 280 the point is right of the foreground's edge at 262, so the piece keeps the full
  // height of 105 to 120 but starts at 262.
  ASSERT_TRUE(PointInBackPart(Point{110, 280}, hit));
  EXPECT_TRUE(Same(hit, 105, 262, 120, 299));
  hit = b;
  EXPECT_FALSE(PointInBackPart(Point{110, 250}, hit)) << "covered by the foreground swatch";
}

TEST(PaletteControlGeometry, DisagreeingBytesGetStandIns) {
  GraphicElement g;
  std::memset(&g, 255, sizeof g);
  FixupGraphics(&g);
  EXPECT_EQ(g.fillPattern, 2);
  EXPECT_EQ(g.linePattern, 3);
  EXPECT_EQ(g.lineForeColor, 1);
  EXPECT_EQ(g.shadow.foreColor, 1);
  EXPECT_EQ(g.fillForeColor, 0);
}

struct PaletteOverPage : ToolsPage {
  int16_t rect = -1;
  void SetUp() override {
    ToolsPage::SetUp();
    rect = AddRect(20, 20, 120, 160, 10);
    // The element must be selected before the summary is taken, or the summary would not cover it.
    Element(rect)->flags |= kElemSelected;
    GetSelectedInfo(window);
    UpdatePaletteFor(window);
    ShowToolPalette();
  }
  ControlRef Width() const { return palette()->lineWidthControl; }
};

TEST_F(PaletteOverPage, TheWidthControlDrawsLightGreyGreyNothingOrAThickLine) {
  Rect b = ctl::GetControlBounds(Width());
  int midH = (b.left + b.right) / 2;
  // Widths are in 1/256 point: 64 and 192 are less than a point and draw one grey row, 10 is too
  // thin to draw, and 512 is two points and gives two rows.
  const struct { int16_t width; int rows; bool grey; } kWidths[] = {{64, 1, true}, {192, 1, true}, {10, 0, false}, {512, 2, false}};
  for (const auto& c : kWidths) {
    Element(rect)->attr.graphic.penWidth = c.width;
    GetSelectedInfo(window);
    cairo_surface_t* s = DrawPalette();
    int rows = 0, black = 0;
    for (int y = b.top + 1; y < b.bottom - 2; ++y) {
      bool inked = false;
      // Two neighbouring columns are read because a patterned row may be white in one of them. A
      // solid black row would count two black pixels here, a grey one at most one.
      for (int x = midH; x < midH + 2; ++x) {
        uint32_t p = refimages::PixelAt(s, x, y);
        if (p != 0xFFFFFF) inked = true;
        if (p == 0) ++black;
      }
      rows += inked;
    }
    EXPECT_EQ(rows, c.rows) << c.width;
    if (c.grey) { EXPECT_LT(black, 2) << c.width << ": a patterned line leaves every other pixel white"; }
  }
}

TEST_F(PaletteOverPage, HelpTagsNameThePartUnderTheMouse) {
  Rect fills = ctl::GetControlBounds(palette()->fillsControl), lines = ctl::GetControlBounds(palette()->linesControl);
  Rect hot;
  EXPECT_EQ(HelpItemForControl(palette()->fillsControl, Point{int16_t(fills.bottom - 4), int16_t(fills.left + 20)}, &hot), 78);
  // The hot rectangle is the pattern strip alone; it ends 1 above the control's bottom, as 139
  // does for bounds ending at 140 in the geometry test.
  EXPECT_EQ(hot.bottom, fills.bottom - 1);
  EXPECT_EQ(HelpItemForControl(palette()->linesControl, Point{int16_t(lines.top + 10), int16_t(lines.right - 4)}, &hot), 84);
  EXPECT_EQ(HelpItemForControl(Width(), Point{ctl::GetControlBounds(Width()).top, ctl::GetControlBounds(Width()).left}, &hot), 82);
  EXPECT_EQ(HelpItemForControl(palette()->transparencyControl, Point{0, 0}, &hot), 92);

  // The mouse resting over the fills' pattern strip shows that tag.
  const bool wasFake = clk::IsFake();
  // The tag appears only after a delay, so the test moves a fake clock past it instead of waiting.
  // Real time is put back at the end only if the clock was real before.
  fixtures::StartFakeClockAfterEarlierTests();
  WindowRef w = palette()->paletteWindow;
  DoToolTips(w, win::LocalToGlobal(w, Point{int16_t(fills.bottom - 4), int16_t(fills.left + 20)}));
  clk::AdvanceFake(win::kHelpTagDelay);
  win::HelpTagContent tag{};
  EXPECT_TRUE(win::HMGetDisplayedTag(&tag));
  EXPECT_EQ(tag.stringList, kHelpTagStrings);
  EXPECT_EQ(tag.index, 78);
  win::HMHideTag();
  if (!wasFake) clk::UseRealTime();
}

TEST_F(PaletteOverPage, ChoicesGoToTheSelectionAndTransparencyIsOneUndoStep) {
  SetColorFromMenu(window, 6, 1, 1);  // colour 5 as the fill
  EXPECT_EQ(Element(rect)->attr.graphic.fillForeColor, 5);
  SetColorFromMenu(window, 123, 1, 1);  // not a colour
  EXPECT_EQ(Element(rect)->attr.graphic.fillForeColor, 5);
  SetPatFromMenu(window, 7, 0);
  EXPECT_EQ(Element(rect)->attr.graphic.linePattern, 7);
  SetWeightFromMenu(7);
  EXPECT_EQ(Element(rect)->attr.graphic.penWidth, 64);
  SetTransparency(65, true);
  // The control speaks of opacity and the element stores transparency: 100 - 65 = 35.
  EXPECT_EQ(Element(rect)->attr.graphic.transparency, 35);
  ASSERT_EQ(DoUndo(window), 1);
  EXPECT_EQ(Element(rect)->attr.graphic.transparency, 0) << "one Undo takes the whole change back";
  // The pen width set just before survives, so the undo step holds the transparency change and
  // nothing earlier.
  EXPECT_EQ(Element(rect)->attr.graphic.penWidth, 64);
}

TEST_F(PaletteOverPage, WithoutACurrentDrawingWindowTheControlsDoNothing) {
  Element(rect)->attr.graphic.penWidth = 1000;
  // The rectangle stays selected; only the palette's window is taken away, so that alone must stop
  // the setters and the two trackers.
  UpdatePaletteFor(0);
  SetTransparency(10, true);
  SetWeightFromMenu(2);
  EXPECT_EQ(Element(rect)->attr.graphic.transparency, 0);
  EXPECT_EQ(Element(rect)->attr.graphic.penWidth, 1000);
  EXPECT_EQ(TrackMyFillsControl(palette()->fillsControl, Centre(palette()->fillsControl)), 0);
  EXPECT_EQ(TrackMyTransparencyControl(palette()->transparencyControl, Centre(palette()->transparencyControl)), 0);
}

TEST_F(PaletteOverPage, TheTransparencySliderOpensAtTheOpacityAndSendsTheTransparencyOnRelease) {
  Element(rect)->attr.graphic.transparency = 35;
  GetSelectedInfo(window);
  // The press on the thumb (at 65 of 0..100 along the slider, 8 to 152,
  // thumb 10 wide) drags it to 80.
  ControlRef tran = palette()->transparencyControl;
  Rect b = ctl::GetControlBounds(tran);
  // The slider opens at the control's top right corner, and posted mouse events need global
  // coordinates.
  Point corner = win::LocalToGlobal(palette()->paletteWindow, Point{b.top, b.right});
  auto thumbAt = [&](int value) {
    // The thumb's left edge travels 144 - 10 = 134 pixels, and the added 5 aims at its middle. For
    // 65 that is 8 + 87 + 5 = 100, for 80 it is 8 + 107 + 5 = 120.
    int left = 8 + int(std::lround((144 - 10) * value / 100.0));
    return Point{int16_t(corner.v + 32), int16_t(corner.h + left + 5)};
  };
  // The whole drag is queued first, because the tracking call returns only once the mouse is
  // released. Ending at opacity 80 stores 100 - 80 = 20.
  ev::PostMouseDown(thumbAt(65), 0);
  ev::PostMouseMoved(thumbAt(72), 0);
  ev::PostMouseMoved(thumbAt(80), 0);
  ev::PostMouseUp(thumbAt(80), 0);
  TrackMyTransparencyControl(tran, Centre(tran));
  EXPECT_EQ(Element(rect)->attr.graphic.transparency, 20);
}

TEST_F(PaletteOverPage, ThePaletteShowsTheSelectionsAttributes) {
  Element(rect)->attr.graphic.fillForeColor = 10;
  Element(rect)->attr.graphic.fillBackColor = 29;
  Element(rect)->attr.graphic.linePattern = 3;
  Element(rect)->attr.graphic.lineForeColor = 66;
  Element(rect)->attr.graphic.penWidth = 512;
  Element(rect)->attr.graphic.transparency = 35;
  GetSelectedInfo(window);
  SetToolPalette(window, 5);
  cairo_surface_t* s = DrawPalette();
  toolsfixture::ExpectLooksAsReference(s, "tool_palette");
}

}  // namespace
