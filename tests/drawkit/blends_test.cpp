// Gradient blends, stepped and shaded, through QuickDraw and Quartz, and the
// look of every kind in one rendered sheet.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "drawkit/blends.h"
#include "drawkit/color_mode.h"
#include "drawkit/colors.h"
#include "drawkit/large_coords.h"
#include "drawkit/shadings.h"
#include "platform/graphics/port.h"
#include "platform/graphics/quickdraw.h"
#include "platform/graphics/region.h"
#include "tests/drawkit/colour_fixture.h"
#include "tests/support/reference_images.h"

namespace {

using refimages::ChannelDistance;
using refimages::PixelAt;

constexpr uint32_t kRed = 0xFF0000, kBlue = 0x0000FF, kWhite = 0xFFFFFF;

struct Blends : drawfix::ColourTest {
  Blends() : ColourTest(240) {}
  void SetUp() override {
    ColourTest::SetUp();
    // 0 white, 1 black, 2 red (the start colour), 3 blue (the end colour).
    drawfix::InstallColorList({{10000, 10000, 10000, 0, 0, 0, 0, 0},
                               {0, 0, 0, 0, 0, 0, 10000, 0},
                               {10000, 0, 0, 0, 10000, 10000, 0, 0},
                               {0, 0, 10000, 10000, 10000, 0, 0, 0}});
    gfx::EraseRect(gfx::GetPortBounds(port));
  }
  void TearDown() override {
    IAmPrinting = 0;
    ColourTest::TearDown();
  }
  static GraphicElement Graphic(uint8_t blend, uint8_t centre, uint8_t steps) {
    GraphicElement g{};
    g.fillPattern = 3;
    g.fillForeColor = 2;
    g.fillBackColor = 3;
    g.blend = blend;
    g.blendCentre = centre;
    g.blendSteps = steps;
    return g;
  }
  // QuickDraw: the blend drawn clipped to its rectangle.
  int16_t DrawQD(const GraphicElement& g, const Rect& r) {
    RgnHandle rgn = gfx::NewRgn();
    gfx::RectRgn(rgn, r);
    return GradClip(rgn, r, &g, false, 0x00010001, nullptr);
  }
  // Quartz: the blend inside a rectangle path given in port coordinates.
  void DrawCG(const GraphicElement& g, const Rect& r) {
    gfx::CGContextBeginPath(ctx);
    gfx::CGContextAddRect(ctx, gfx::CGRectMake(r.left, 240 - r.bottom, r.right - r.left, r.bottom - r.top));
    CGGradClip(ctx, &g);
    gfx::CGContextFlush(ctx);
  }
  uint32_t At(int h, int v) { return PixelAt(gfx::GetPortSurface(port), h, v); }
  // The runs of one colour along row v from h0 to h1.
  std::vector<uint32_t> Runs(int v, int h0, int h1) {
    std::vector<uint32_t> runs;
    for (int h = h0; h < h1; ++h)
      if (runs.empty() || runs.back() != At(h, v)) runs.push_back(At(h, v));
    return runs;
  }
};

TEST_F(Blends, OldSpecialFillsAndCentresMapByTheirTables) {
  struct Case { uint8_t old, kind, centre; } cases[] = {
      {1, 1, 0x7E}, {4, 1, 0x7E}, {2, 1, 0xE7}, {5, 1, 0xE7}, {3, 4, 0x77}, {6, 4, 0x77}};
  for (const Case& c : cases) {
    uint8_t blend = c.old, centre = 0x11, steps = 9;
    MapOldSpecialFills(&blend, &centre, &steps);
    EXPECT_EQ(blend, c.kind) << int(c.old);
    EXPECT_EQ(centre, c.centre) << int(c.old);
    EXPECT_EQ(steps, 64) << int(c.old);
  }
  for (uint8_t untouched : {0, 7, 9}) {
    uint8_t blend = untouched, centre = 0x11, steps = 9;
    MapOldSpecialFills(&blend, &centre, &steps);
    EXPECT_EQ(blend, untouched);
    EXPECT_EQ(centre, 0x11);
  }
  const int16_t percents[16] = {0, 7, 14, 21, 28, 35, 42, 50, 57, 64, 71, 78, 85, 92, 100, 107};
  for (int n = 0; n < 16; ++n) EXPECT_EQ(BlendCentrePercent(n), percents[n]) << n;
}

TEST_F(Blends, OldSpecialFillThreeIsAnOvalThroughTheCorners) {
  // 100 x 50: the oval blend's outer ellipse passes through the corners, so
  // the corners are near the start colour and the centre is the end colour.
  Rect r{20, 20, 70, 120};
  EXPECT_EQ(DrawQD(Graphic(3, 0, 0), r), 1);
  EXPECT_LE(ChannelDistance(At(70, 45), kBlue), 8);
  EXPECT_LE(ChannelDistance(At(20, 20), kRed), 24);
  EXPECT_LE(ChannelDistance(At(119, 69), kRed), 24);
  EXPECT_EQ(At(19, 45), kWhite);   // nothing outside the element
  EXPECT_EQ(At(120, 45), kWhite);
}

TEST_F(Blends, StepCountsFollowTheSizeUnlessPrinting) {
  EXPECT_EQ(BlendSteps(2, 100, 100), 4);
  EXPECT_EQ(BlendSteps(200, 30, 10), 31);
  EXPECT_EQ(BlendSteps(200, 10, 30), 31);
  IAmPrinting = 1;
  EXPECT_EQ(BlendSteps(200, 30, 10), 200);
  IAmPrinting = 0;
  // Four bands where two were asked.
  Rect r{10, 10, 20, 90};
  DrawQD(Graphic(0x81, 0x77, 2), r);
  EXPECT_EQ(Runs(15, 10, 90).size(), 4u);
}

TEST_F(Blends, LinearCentredLeftPutsTheEndColourOnTheLeft) {
  Rect r{10, 10, 40, 110};
  DrawQD(Graphic(0x81, 0x70, 20), r);
  EXPECT_LE(ChannelDistance(At(10, 25), kBlue), 2);
  EXPECT_LE(ChannelDistance(At(109, 25), kRed), 16);
  // The same blend through Quartz.
  gfx::EraseRect(gfx::GetPortBounds(port));
  DrawCG(Graphic(0x81, 0x70, 20), r);
  EXPECT_LE(ChannelDistance(At(10, 25), kBlue), 2);
  EXPECT_LE(ChannelDistance(At(109, 25), kRed), 16);
}

TEST_F(Blends, MirroredLinearDrawsTwiceLessOneBandsWithTheEndInTheMiddle) {
  // n = 10 on 190 pixels: 19 bands of 10 pixels, colours out and back.
  // QuickDraw bands are exact; Quartz smooths the pixel on each border, so
  // there the middle of each band is read.
  Rect r{10, 20, 30, 210};
  for (bool quartz : {false, true}) {
    gfx::EraseRect(gfx::GetPortBounds(port));
    if (quartz) DrawCG(Graphic(0x80 | 12, 0x77, 10), r);
    else DrawQD(Graphic(0x80 | 12, 0x77, 10), r);
    const char* how = quartz ? "Quartz" : "QuickDraw";
    if (!quartz) {
      EXPECT_EQ(Runs(20, 20, 210).size(), 19u);
    }
    std::vector<uint32_t> bands;
    for (int i = 0; i < 19; ++i) bands.push_back(At(25 + 10 * i, 20));
    EXPECT_EQ(bands[9], kBlue) << how;
    EXPECT_EQ(bands[0], kRed) << how;
    EXPECT_EQ(bands[18], kRed) << how;
    for (int i = 0; i < 9; ++i) {
      EXPECT_EQ(bands[i], bands[18 - i]) << how << " band " << i;
      EXPECT_NE(bands[i], bands[i + 1]) << how << " band " << i;
    }
  }
}

TEST_F(Blends, ShadingKindsSteppedWithoutQuartzLeaveNoGaps) {
  // Kinds 13 and 14 fall back to the bands of kinds 1 and 12 with their thick
  // pen, and 15 to the oval through the corners.
  for (uint8_t kind : {13, 14}) {
    for (uint8_t centre : {0x77, 0x07, 0x00, 0xE0}) {
      gfx::EraseRect(gfx::GetPortBounds(port));
      Rect r{10, 10, 60, 110};
      DrawQD(Graphic(0x80 | kind, centre, 30), r);
      int white = 0;
      for (int v = r.top; v < r.bottom; ++v)
        for (int h = r.left; h < r.right; ++h) white += At(h, v) == kWhite;
      EXPECT_EQ(white, 0) << "kind " << int(kind) << " centre " << std::hex << int(centre);
    }
  }
  gfx::EraseRect(gfx::GetPortBounds(port));
  DrawQD(Graphic(0x80 | 15, 0x77, 64), Rect{20, 20, 70, 120});
  EXPECT_LE(ChannelDistance(At(20, 20), kRed), 24);
  EXPECT_LE(ChannelDistance(At(70, 45), kBlue), 8);
}

TEST_F(Blends, RadialShadingIsAnEllipseThroughTheCornersWithTheEndInTheMiddle) {
  Rect r{20, 20, 120, 220};   // 200 x 100
  DrawCG(Graphic(0x80 | 15, 0x77, 64), r);
  EXPECT_LE(ChannelDistance(At(120, 70), kBlue), 6);
  EXPECT_LE(ChannelDistance(At(21, 21), kRed), 12);
  EXPECT_LE(ChannelDistance(At(218, 118), kRed), 12);
  // Halfway out along the axis the colour is halfway.
  uint32_t half = At(120 - 70, 70);
  EXPECT_NEAR(int(half >> 16), int(half & 0xFF), 60);
  // Centred at the top-left the end colour sits in that corner.
  gfx::EraseRect(gfx::GetPortBounds(port));
  DrawCG(Graphic(0x80 | 15, 0x00, 64), r);
  EXPECT_LE(ChannelDistance(At(20, 20), kBlue), 12);
  // A flat element has no ellipse: nothing is shaded.
  gfx::EraseRect(gfx::GetPortBounds(port));
  DrawCG(Graphic(0x80 | 15, 0x77, 64), Rect{50, 20, 50, 220});
  EXPECT_EQ(refimages::InkBounds(gfx::GetPortSurface(port), kWhite).right, 0);
}

TEST_F(Blends, MirroredAxialShadingHasTheEndMidAxisAndTheStartAtBothEnds) {
  Rect r{20, 20, 60, 220};
  DrawCG(Graphic(0x80 | 14, 0x77, 64), r);
  EXPECT_LE(ChannelDistance(At(120, 40), kBlue), 4);
  EXPECT_LE(ChannelDistance(At(20, 40), kRed), 4);
  EXPECT_LE(ChannelDistance(At(219, 40), kRed), 4);
  // The plain axial runs start to end.
  gfx::EraseRect(gfx::GetPortBounds(port));
  DrawCG(Graphic(0x80 | 13, 0x77, 64), r);
  EXPECT_LE(ChannelDistance(At(20, 40), kRed), 4);
  EXPECT_LE(ChannelDistance(At(219, 40), kBlue), 4);
}

TEST_F(Blends, TransparencyReachesShadingsOnlyAndCMYKAddsAComponent) {
  AColor red{10000, 0, 0, 0, 10000, 10000, 0, 0}, blue{0, 0, 10000, 10000, 10000, 0, 0, 0};
  ShadingInfo info;
  FillShadingInfo(13, red, blue, 0.7f, &info);
  EXPECT_EQ(info.count, 4);
  EXPECT_FLOAT_EQ(info.start[3], 0.7f);
  EXPECT_FLOAT_EQ(info.end[3], 0.7f);
  EXPECT_FLOAT_EQ(info.end[2], 1.0f);
  SetDrawingInCMYK(true);
  FillShadingInfo(14, red, blue, 0.7f, &info);
  EXPECT_EQ(info.count, 5);
  EXPECT_EQ(info.mirrored, 1);
  EXPECT_FLOAT_EQ(info.start[1], 1.0f);   // magenta of red
  EXPECT_FLOAT_EQ(info.end[4], 0.7f);
  // The mirrored function reaches the end colour halfway and comes back.
  CGFloat out[8], t = 0.5f;
  CalcShading(&info, &t, out);
  EXPECT_FLOAT_EQ(out[0], 1.0f);   // cyan of blue
  t = 1.0f;
  CalcShading(&info, &t, out);
  EXPECT_FLOAT_EQ(out[0], 0.0f);
  SetDrawingInCMYK(false);

  // Drawn: the shading at 30 % transparency lets the white through; a
  // stepped blend of the same element stays opaque.
  GraphicElement g = Graphic(0x80 | 13, 0x77, 64);
  g.transparency = 30;
  Rect r{20, 20, 60, 220};
  DrawCG(g, r);
  EXPECT_LE(ChannelDistance(At(20, 40), 0xFF4D4D), 4);
  gfx::EraseRect(gfx::GetPortBounds(port));
  g.blend = 0x81;
  DrawCG(g, r);
  EXPECT_EQ(At(20, 40), kRed);
}

TEST_F(Blends, GeometryOfArcsRectanglesAndEmptyKinds) {
  BlendRec b{};
  b.kind = 2, b.steps = b.loopSteps = 10, b.hPercent = 100, b.vPercent = 100;
  InitBlend(&b, Rect{0, 0, 50, 100});
  EXPECT_EQ(b.startAngle, 270);
  EXPECT_EQ(b.sweep, 90);
  EXPECT_EQ(b.blendRect.left, 100 - 300);
  b.context = ctx;
  CalcArcAngles(&b);
  EXPECT_EQ(b.startAngle, 180);
  EXPECT_EQ(b.sweep, -90);

  // A rectangle blend centred at the top-left shrinks toward that corner.
  BlendRec rb{};
  rb.kind = 3, rb.steps = rb.loopSteps = 8, rb.hPercent = 0, rb.vPercent = 0;
  InitBlend(&rb, Rect{10, 20, 50, 100});
  for (int16_t i = 0; i < 8; ++i) {
    Rect s;
    CalcRect(&rb, i, &s);
    EXPECT_EQ(s.top, 10);
    EXPECT_EQ(s.left, 20);
    EXPECT_EQ(s.right, 100 - 80 * i / 8);
  }

  // Kind 9 leaves the area undrawn; a clip with nothing left answers 0.
  Rect r{10, 10, 60, 110};
  DrawQD(Graphic(0x80 | 9, 0x77, 30), r);
  EXPECT_EQ(refimages::InkBounds(gfx::GetPortSurface(port), kWhite).right, 0);
  gfx::ClipRect(Rect{150, 150, 160, 160});
  EXPECT_EQ(DrawQD(Graphic(0x81, 0x77, 30), r), 0);
}

TEST_F(Blends, EveryKindInQuickDrawAndQuartzLooksAsBefore) {
  // Two rows (QuickDraw, then Quartz) of kinds 1-6 and 12-15, 70 x 44 each.
  const uint8_t kinds[10] = {1, 2, 3, 4, 5, 6, 12, 13, 14, 15};
  const uint8_t centres[10] = {0x7E, 0x00, 0x77, 0x77, 0x77, 0x77, 0x77, 0xE7, 0x77, 0x33};
  gfx::Port sheet = gfx::NewPort(780, 110);
  gfx::SetPort(sheet);
  gfx::EraseRect(gfx::GetPortBounds(sheet));
  gfx::CGContextRef q = nullptr;
  for (int row = 0; row < 2; ++row) {
    if (row == 1) {
      ASSERT_EQ(gfx::QDBeginCGContext(sheet, &q), 0);
    }
    for (int k = 0; k < 10; ++k) {
      Rect r{int16_t(6 + 54 * row), int16_t(6 + 77 * k), int16_t(50 + 54 * row), int16_t(76 + 77 * k)};
      GraphicElement g = Graphic(0x80 | kinds[k], centres[k], 32);
      if (row == 0) {
        DrawQD(g, r);
        continue;
      }
      {
        gfx::CGContextBeginPath(q);
        gfx::CGContextAddRect(q, gfx::CGRectMake(r.left, 110 - r.bottom, 70, 44));
        CGGradClip(q, &g);
      }
    }
  }
  gfx::QDEndCGContext(sheet, &q);
  cairo_surface_t* shot = gfx::GetPortSurface(sheet);
  std::string out = std::string(QP_BUILD_DIR) + "/drawing_blends.png";
  std::string ref = std::string(QP_TEST_DATA) + "/drawing_blends.png";
  EXPECT_LT(refimages::CompareWithReference(shot, ref, out, 64).farFraction, 0.01)
      << "rendered " << out << " differs from " << ref;
  gfx::SetPort(port);
  gfx::DisposePort(sheet);
}

}  // namespace
