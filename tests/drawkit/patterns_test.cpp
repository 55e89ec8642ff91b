// Patterns, fills, lines, pens and selection handles, and the look of them
// all in one rendered sheet.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "drawkit/color_mode.h"
#include "drawkit/colors.h"
#include "drawkit/handles.h"
#include "drawkit/patterns.h"
#include "drawkit/pens.h"
#include "platform/graphics/color_space.h"
#include "platform/graphics/gworld.h"
#include "platform/graphics/port.h"
#include "platform/graphics/quickdraw.h"
#include "platform/resources/resources.h"
#include "tests/drawkit/colour_fixture.h"
#include "tests/support/reference_images.h"

namespace {

using drawfix::gColors;
using drawfix::TestColors;

struct Patterns : drawfix::ColourTest {
  Patterns() : ColourTest(200) {}
  // A notebook of the given colours (index 0 white, 1 black, then these).
  void OpenNotebook(std::vector<AColor> extra) {
    // Index 0 must be white and 1 black, so the first colour a test passes in becomes index 2. The
    // components run from 0 to 10000, with RGB first, then CMYK.
    std::vector<AColor> list = {{10000, 10000, 10000, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 10000, 0}};
    list.insert(list.end(), extra.begin(), extra.end());
    drawfix::InstallColorList(list);
    // The table is derived from the list in gColors, so it has to be built after the list is
    // installed.
    gColors.colorTable = ColorListToColorTable(gColors.colorList);
  }
  gfx::PortRec* Rec() { return gfx::GetPortRec(port); }
  Pattern Pat(int16_t index) {
    Pattern p;
    GetMyPat(index, &p);
    return p;
  }
};

bool SamePat(const Pattern& a, const Pattern& b) { return std::memcmp(a.pat, b.pat, 8) == 0; }
// Counts the set bits of the 8 by 8 pattern: 0 is entirely background, 64 entirely foreground.
int Bits(const Pattern& p) {
  int n = 0;
  for (uint8_t b : p.pat) n += __builtin_popcount(b);
  return n;
}

// The ramp gains two bits per step: pattern 33 has 2 set, 48 has 32 and 64 has 64. PatIsGray
// counts the other way, 65 minus the index, and gives 0 for a pattern off the ramp. Indices 0 and
// 129 yield an empty pattern.
TEST_F(Patterns, TheListHoldsBothResourcesAndTheGreyRamp) {
  EXPECT_EQ(Bits(Pat(1)), 0);
  EXPECT_EQ(Bits(Pat(2)), 0);
  EXPECT_EQ(Bits(Pat(3)), 64);
  for (int16_t i = 33; i <= 64; ++i) EXPECT_EQ(Bits(Pat(i)), 2 * (i - 32)) << i;
  EXPECT_EQ(Bits(Pat(0)), 0);
  EXPECT_EQ(Bits(Pat(129)), 0);
  EXPECT_EQ(PatIsGray(33), 32);
  EXPECT_EQ(PatIsGray(64), 1);
  EXPECT_EQ(PatIsGray(10), 0);
}

TEST_F(Patterns, SetPatAndColorTakesNegativeAsForegroundAndOneAsNothing) {
  gfx::RGBForeColor(RGBColor{1, 2, 3});
  // Pattern 1 returns 0 and leaves the port alone, so the foreground red set just above is still
  // 1.
  EXPECT_EQ(SetPatAndColor(1, 1, 0, nullptr), 0);
  EXPECT_EQ(Rec()->rgbFgColor.red, 1);
  // A negative index is painted as the solid pattern 3, and both port colours are set as well.
  EXPECT_EQ(SetPatAndColor(-5, 1, 0, nullptr), 1);
  EXPECT_TRUE(SamePat(Rec()->pnPat, Pat(3)));
  EXPECT_EQ(Rec()->rgbFgColor.red, 0);        // no notebook: colour 1 is old black
  EXPECT_EQ(Rec()->rgbBkColor.red, 65535);    // colour 0 old white
}

TEST_F(Patterns, FractionalShadesRunFromForeToBack) {
  OpenNotebook({{10000, 0, 2001, 0, 10000, 8000, 0, 0}, {0, 5001, 10000, 10000, 5000, 0, 0, 0}});
  GraphicElement g = {};
  // Five blend steps leave four intervals, so shade 1 is the pure foreground, shade 5 the pure
  // background and shade 3 is two quarters of the way. Green there is 5001 / 4 * 2 = 2500.5, cut
  // to 2500, or 0.25.
  g.fillPattern = 3, g.fillForeColor = 2, g.fillBackColor = 3, g.fillFlags = 1, g.blendSteps = 5;
  struct Case { uint8_t shade; float r, g, b; int16_t pattern4; };
  // Halfway each word truncates: 10000 + (0 - 10000) / 4 * 2 = 5000, 2001 + 1999.75 * 2 = 6000.5.
  for (Case c : {Case{1, 1.0f, 0.0f, 0.2001f, 2}, Case{3, 0.5f, 0.25f, 0.6f, 49},
                 Case{5, 0.0f, 0.5001f, 1.0f, 3}}) {
    g.shadeNumber = c.shade;
    // PixelDepth decides how a shade is shown. At 32 it is a mixed colour with the solid pattern;
    // at 4 it is a pattern from the list, where shade 3 takes number 49 with 34 of its 64 bits
    // set.
    PixelDepth = 32;
    EXPECT_EQ(SetFillPat(&g, ctx), 1);
    gfx::CGColorInfo fill;
    gfx::CGContextGetFillColorInfo(ctx, &fill);
    EXPECT_FLOAT_EQ(fill.components[0], c.r) << int(c.shade);
    EXPECT_FLOAT_EQ(fill.components[1], c.g) << int(c.shade);
    EXPECT_FLOAT_EQ(fill.components[2], c.b) << int(c.shade);
    EXPECT_TRUE(SamePat(Rec()->pnPat, Pat(3)));
    PixelDepth = 4;
    SetFillPat(&g, nullptr);
    EXPECT_TRUE(SamePat(Rec()->pnPat, Pat(c.pattern4))) << int(c.shade);
  }
}

// Pattern 2 has no bits set, so QuickDraw would show the background alone. Quartz gets a plain
// colour instead, which must then be the background: blue here, where the foreground is red.
TEST_F(Patterns, PatternTwoInQuartzUsesTheBackgroundColours) {
  OpenNotebook({{10000, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 10000, 0, 0, 0, 0, 0}});
  ElementRec e = {};
  GraphicElement& g = e.attr.graphic;
  g.fillPattern = 2, g.fillForeColor = 2, g.fillBackColor = 3;
  g.linePattern = 2, g.lineForeColor = 2, g.lineBackColor = 3, g.penWidth = 256;
  gfx::CGColorInfo fill, stroke;
  ASSERT_EQ(SetFillPat(&g, ctx), 1);
  gfx::CGContextGetFillColorInfo(ctx, &fill);
  EXPECT_FLOAT_EQ(fill.components[2], 1.0f);   // blue, the background
  ASSERT_EQ(SetLinePat(&e, false, ctx), 1);
  gfx::CGContextGetStrokeColorInfo(ctx, &stroke);
  EXPECT_FLOAT_EQ(stroke.components[2], 1.0f);
  // With a context, a zero width returns 0, telling the caller there is no line to stroke.
  g.penWidth = 0;
  EXPECT_EQ(SetLinePat(&e, false, ctx), 0);
  EXPECT_EQ(SetLinePat(&e, false, nullptr), 1);   // QuickDraw draws even a 0 width
}

// Checks the class returned for a pattern, its blend and the highlight flag. Blend 0x80 | 7 gives
// the same result as 7, so the top bit plays no part in the class. Pattern 3 unblended gives 4,
// but 2 when highlighted.
TEST_F(Patterns, FillClasses) {
  struct Case { uint8_t pattern, blend; bool hilite; uint8_t bits; };
  for (Case c : {Case{1, 7, false, 1}, Case{3, 7, false, 8}, Case{1, 55, false, 17},
                 Case{3, 55, false, 20}, Case{3, 0, false, 4}, Case{1, 0, true, 1},
                 Case{3, 0, true, 2}, Case{1, 0x80 | 7, false, 1}}) {
    GraphicElement g = {};
    g.fillPattern = c.pattern, g.blend = c.blend;
    EXPECT_EQ(GetFillBits(&g, c.hilite), c.bits) << int(c.pattern) << " " << int(c.blend);
  }
}

// Widths are in 1/256 point. A quarter point (64) still gives a 1-pixel pen, while 0 stays 0; 512
// is 2 pixels and becomes 10 when the third argument is true.
TEST_F(Patterns, PensAndTheirGeometry) {
  ElementRec e = {};
  e.attr.graphic.penWidth = 64;
  SetPen(0, &e, false, nullptr);
  EXPECT_EQ(Rec()->pnSize.h, 1);
  e.attr.graphic.penWidth = 0;
  SetPen(0, &e, false, nullptr);
  EXPECT_EQ(Rec()->pnSize.h, 0);
  e.attr.graphic.penWidth = 512;
  SetPen(0, &e, true, nullptr);
  EXPECT_EQ(Rec()->pnSize.h, 10);
  Rect r = {10, 10, 20, 20};
  // QuickDraw's pen hangs below and to the right of its position, so a 1-pixel pen adds 1 to
  // bottom and right only. The 3-pixel pen further down is centred on the edge: 1 pixel out at top
  // and left, 2 at bottom and right.
  RectAndPen(0, &r, 256, false);
  EXPECT_EQ((std::vector<int>{r.top, r.left, r.bottom, r.right}), (std::vector<int>{10, 10, 21, 21}));
  r = {10, 10, 20, 20};
  RectAndPen(0, &r, 3 * 256, false);
  EXPECT_EQ((std::vector<int>{r.top, r.left, r.bottom, r.right}), (std::vector<int>{9, 9, 22, 22}));
  Rect line = {10, 10, 30, 40};
  // A line is moved, not widened: half of the 4-pixel pen, 2, comes off all four coordinates.
  LineAndPen(0, &line, 4 * 256, false);
  EXPECT_EQ((std::vector<int>{line.top, line.left, line.bottom, line.right}),
            (std::vector<int>{8, 8, 28, 38}));
}

// Draws everything on one sheet, then checks it twice: chosen pixels against hand-computed values,
// and the whole against a stored image.
TEST_F(Patterns, SheetOfPatternsRampColoursAndHandlesLooksAsTheReference) {
  gfx::Port sheet = gfx::NewPort(400, 250);
  gfx::SetPort(sheet);
  // Patterns 1 to 32 in black on white, then the ramp 33 to 64.
  for (int16_t i = 1; i <= 64; ++i) {
    // Sixteen swatches to a row, each 20 wide and 22 high, on a pitch of 24 across and 28 down.
    int row = (i - 1) / 16, col = (i - 1) % 16;
    Rect r = {int16_t(10 + row * 28), int16_t(10 + col * 24), int16_t(32 + row * 28), int16_t(30 + col * 24)};
    // Pattern 1 returns 0, so its swatch is framed but not painted.
    if (SetPatAndColor(i, 1, 0, nullptr)) gfx::PaintRect(r);
    // Resets the pen, or the frame would be drawn in the swatch's own pattern.
    gfx::PenNormal();
    gfx::FrameRect(r);
  }
  // Spot and extended colours through Quartz.
  AColor spot = {9000, 2000, 2000, 0, 8000, 8000, 0, kSpotColor};
  AColor ext = {0, 0, 0, 0, 0, 0, 0, kExtendedRGBColor};
  std::vector<AColor> list(120, AColor{5000, 5000, 5000, 0, 0, 0, 5000, 0});
  list[88] = spot, list[89] = ext;   // indices 90 and 91
  OpenNotebook(list);
  // These tables hold one slot per colour from index 90 up. With 120 colours after white and black
  // the last index is 121, hence 32 slots; colour 90 uses slot 0 and colour 91 slot 1.
  gColors.extendedValues = mem::NewClearHandle(32 * 8);
  gColors.spotRecords = mem::NewClearHandle(32 * 82);
  reinterpret_cast<ExtendedColorValue*>(*gColors.extendedValues)[1] = {{0, 40000, 20000, 0}};
  ExtendedPantoneColor* rec = reinterpret_cast<ExtendedPantoneColor*>(*gColors.spotRecords);
  // A Pascal string: the length byte 4 and four letters, five bytes in all, with the closing zero
  // left out.
  std::memcpy(rec->color.name, "\x04Spot", 5);
  rec->color.red = 50000, rec->color.green = 10000, rec->color.blue = 40000;
  gfx::CGContextRef q = nullptr;
  ASSERT_EQ(gfx::QDBeginCGContext(sheet, &q), 0);
  SetBackColor(90, 1, 1, q);
  // Quartz measures y upwards from the bottom of the 250-pixel sheet, so a box whose lower edge is
  // at v = 160 starts at y = 90.
  gfx::CGContextFillRect(q, gfx::CGRectMake(10, 250 - 160, 60, 40));   // spot at v 120..160
  SetBackColor(91, 1, 1, q);
  gfx::CGContextFillRect(q, gfx::CGRectMake(80, 250 - 160, 60, 40));   // extended RGB
  // The context is ended before QuickDraw draws the handles on the same port and before pixels are
  // read back.
  gfx::QDEndCGContext(sheet, &q);
  // Handles of kinds 1, 3, 7, 8.
  int16_t kinds[4] = {1, 3, 7, 8};
  // The centres are at h = 30, 70, 110 and 150 on v = 200, which puts the kind 7 handle checked
  // below at h = 110.
  for (int k = 0; k < 4; ++k) DrawHandle(Point{200, int16_t(30 + 40 * k)}, kinds[k]);

  cairo_surface_t* shot = gfx::GetPortSurface(sheet);
  std::string out = std::string(QP_BUILD_DIR) + "/drawing_patterns.png";
  std::string ref = std::string(QP_TEST_DATA) + "/drawing_patterns.png";
  // Hand-computed pixels: pattern 3 solid black, pattern 2 white, ramp 64
  // black; the spot fill is the record's RGB; the extended colour its exact value.
  auto pixel = [&](int h, int v) {
    // GetCPixel reads the current port, so the sheet is selected on every call.
    gfx::SetPort(sheet);
    RGBColor c;
    gfx::GetCPixel(h, v, &c);
    // Components are 16 bits wide; the shift keeps the high byte, so 50000 reads as 195.
    return std::vector<int>{c.red >> 8, c.green >> 8, c.blue >> 8};
  };
  EXPECT_EQ(pixel(10 + 2 * 24 + 5, 15), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(pixel(10 + 1 * 24 + 5, 15), (std::vector<int>{255, 255, 255}));
  EXPECT_EQ(pixel(10 + 15 * 24 + 5, 10 + 3 * 28 + 8), (std::vector<int>{0, 0, 0}));
  std::vector<int> spotPixel = pixel(40, 140), extPixel = pixel(110, 140);
  // One level of tolerance covers rounding on the way from 16-bit components to 8-bit pixels.
  EXPECT_NEAR(spotPixel[0], 50000 >> 8, 1);
  EXPECT_NEAR(spotPixel[1], 10000 >> 8, 1);
  EXPECT_NEAR(extPixel[1], 40000 >> 8, 1);
  EXPECT_NEAR(extPixel[2], 20000 >> 8, 1);
  EXPECT_EQ(pixel(30 + 40 * 2, 200), (std::vector<int>{255, 255, 255}));   // inside a handle: white
  // The kind 7 square spans 12 pixels: its frame lies 7 left of the centre
  // (the stroke hangs half a pixel out) and 5 right; the shadow falls right.
  EXPECT_EQ(pixel(30 + 40 * 2 - 7, 200), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(pixel(30 + 40 * 2 + 5, 200), (std::vector<int>{0, 0, 0}));
  EXPECT_LT(pixel(30 + 40 * 2 + 6, 200)[0], 230);

  EXPECT_LT(refimages::CompareWithReference(shot, ref, out, 64).farFraction, 0.01)
      << "rendered " << out << " differs from " << ref;
  // The sheet is still the current port, so another one is selected before it is disposed.
  gfx::SetPort(port);
  gfx::DisposePort(sheet);
}

}  // namespace
