// The rectangle: the hit test by drawing (the outline of a hollow
// rectangle; the whole of background objects and of parts -11 and 41 and
// page backgrounds), the cross and caption of background objects, pattern
// layers and the plot-frame clip.
#include <gtest/gtest.h>

#include "drawing/elements/rect_class.h"
#include "drawkit/table_update.h"
#include "tests/drawing/elements/element_fixture.h"

namespace {

using elemfix::kPt;

// The answer is kept in a global because the service is a plain function without a context
// argument. SetUp puts it back to false, so a test that sets it does not affect the next.
bool gBackgroundSheet = false;
bool ShowsBackground(WindowRef) { return gBackgroundSheet; }
void PageSize(WindowRef, int32_t* height, int32_t* width) {
  *height = 200 * kPt;
  *width = 300 * kPt;
}

struct Rectangles : elemfix::ElementTest {
  void SetUp() override {
    ElementTest::SetUp();
    gBackgroundSheet = false;
    ElementDrawServices s = {};
    s.showsBackgroundSheet = ShowsBackground;
    s.pageSize = PageSize;
    SetElementDrawServices(&s);
  }
  // Pixels of the area darker than mid grey.
  int DarkPixels(int top, int left, int bottom, int right) {
    // Red and green alone decide. Black counts, while 0xFFFFFF and 0xFFFF00 do not; a pure blue of
    // 0x0000FF would count as dark too, so the areas measured should hold no blue.
    int n = 0;
    for (int v = top; v < bottom; ++v)
      for (int h = left; h < right; ++h)
        if ((Pixel(h, v) >> 16 & 0xFF) < 128 && (Pixel(h, v) >> 8 & 0xFF) < 128) ++n;
    return n;
  }
};

TEST_F(Rectangles, AHollowRectangleIsHitOnItsOutlineOnly) {
  int16_t n = Add(kKindRect, 40, 50, 80, 150);
  // Hits takes v before h, the reverse of Pixel and Inked. The four points are on the top edge, on
  // the bottom edge, in the hollow middle and 10 points above the rectangle.
  EXPECT_TRUE(Hits(n, 40, 100));
  EXPECT_TRUE(Hits(n, 80, 100));
  EXPECT_FALSE(Hits(n, 60, 100));
  EXPECT_FALSE(Hits(n, 30, 100));
  Element(n)->attr.graphic.fillPattern = 3;
  EXPECT_TRUE(Hits(n, 60, 100));
}

TEST_F(Rectangles, ATurnedRectangleIsHitWhereItIsDrawn) {
  int16_t n = Add(kKindRect, 40, 50, 80, 150);   // centre (60, 100)
  Element(n)->attr.graphic.fillPattern = 3;
  // A rotation of 190 is 90 degrees on top of the 100 that marks a free angle. The first point, v
  // 20, lies above the unturned rectangle and the second, h 60, inside it, so a hit test that
  // ignored the turn would fail both checks.
  Element(n)->rotation = 190;                    // upright: (10, 80)-(110, 120)
  EXPECT_TRUE(Hits(n, 20, 100));
  EXPECT_FALSE(Hits(n, 60, 60));
}

TEST(SoftShadows, SmallOffsetsBecomeOnePixel) {
  struct Case {
    int8_t points;
    double scale, offset;
  } cases[] = {{0, 1, 0}, {2, 0.2, 1}, {-2, 0.2, -1}, {3, 2, 6}, {-3, 0.5, -1.5}};
  // An offset that scales to less than one pixel is raised to a whole pixel with its sign kept: 2
  // * 0.2 = 0.4 gives 1 and -2 * 0.2 gives -1. Zero stays zero, and -3 * 0.5 = -1.5 is left
  // unrounded.
  for (const Case& c : cases) EXPECT_EQ(SoftShadowOffset(c.points, c.scale), c.offset) << int(c.points);
}

TEST_F(Rectangles, SomeRectanglesWithoutFillAreHitAnywhereInside) {
  struct Case {
    const char* what;
    int16_t part;
    uint32_t flags;
    bool background;
  } cases[] = {
      {"part -11", -11, 0, false},
      {"part 41", 41, 0, false},
      {"page background", 0, kElemPageBackground, false},
      {"background object", 0, 0, true},
  };
  for (const Case& c : cases) {
    gBackgroundSheet = c.background;
    // The background case covers the whole page of 200 by 300 points that PageSize reports; the
    // others take a rectangle that merely contains the test point.
    int16_t n = c.background ? Add(kKindRect, 0, 0, 200, 300) : Add(kKindRect, 40, 50, 80, 150);
    Element(n)->partId = c.part;
    Element(n)->flags |= c.flags;
    EXPECT_TRUE(Hits(n, 60, 100)) << c.what;
    // A part of no special meaning without fill is not hit inside.
    Element(n)->partId = 7;
    // The page flag and the background sheet go as well, so that the same element at the same
    // point shows the earlier hit came from the condition of the case.
    Element(n)->flags &= ~kElemPageBackground;
    gBackgroundSheet = false;
    EXPECT_FALSE(Hits(n, 60, 100)) << c.what;
  }
}

TEST_F(Rectangles, BackgroundObjectsShowCrossAndCaptionByTheirFill) {
  struct Case {
    const char* what;
    uint8_t fillPattern, fillFore;
    bool background, tracking;
    bool cross, caption;
  } cases[] = {
      {"no fill", 1, 0, true, false, true, true},
      {"white fill", 3, elemfix::kWhite, true, false, false, true},
      {"coloured fill", 3, elemfix::kYellow, true, false, false, false},
      {"a drawing page", 1, 0, false, false, false, false},
      {"while tracking", 1, 0, true, true, false, false},
  };
  for (const Case& c : cases) {
    gfx::EraseRect(Rect{0, 0, 200, 300});
    gBackgroundSheet = c.background;
    int16_t n = Add(kKindRect, 0, 0, 200, 300);
    GraphicElement& g = Element(n)->attr.graphic;
    g.fillPattern = c.fillPattern;
    g.fillForeColor = g.fillBackColor = c.fillFore;
    // The outline is switched off so that the dark pixels counted below can come from the cross or
    // the caption alone.
    g.linePattern = 1;
    TrackerRec t;
    // The tracker lives on the stack of this round, so the global pointer is cleared straight
    // after the drawing, before the tracker goes out of scope.
    if (c.tracking) CurrentTracker = &t;
    EXPECT_EQ(Draw(n), 1);
    CurrentTracker = nullptr;
    // The page's centre is (100, 150), where the small area looks for the cross. The caption is
    // sought in the top rows between h 100 and 200; lines from corner to corner would be at h 48
    // and 252 by row 32, so they would not be taken for text.
    EXPECT_EQ(DarkPixels(98, 148, 102, 152) > 0, c.cross) << c.what;
    EXPECT_EQ(DarkPixels(2, 100, 32, 200) > 20, c.caption) << c.what;
    DeleteAnElement(&table, n);
  }
}

TEST_F(Rectangles, APatternFillPaintsForegroundAndBackgroundPixels) {
  int16_t n = Add(kKindRect, 20, 20, 60, 60);
  GraphicElement& g = Element(n)->attr.graphic;
  g.fillPattern = 4;   // a pattern with both kinds of pixel
  g.fillForeColor = elemfix::kRed;
  g.fillBackColor = elemfix::kBlue;
  g.linePattern = 1;
  Draw(n);
  bool red = false, blue = false;
  // QuickDraw patterns repeat every 8 pixels, so an area of 8 by 8 meets each pixel of the pattern
  // once, wherever it starts.
  for (int v = 30; v < 38; ++v)
    for (int h = 30; h < 38; ++h) {
      red |= Pixel(h, v) == 0xFF0000;
      blue |= Pixel(h, v) == 0x0000FF;
    }
  EXPECT_TRUE(red);
  EXPECT_TRUE(blue);
  // With byte 15 set there is no solid underlay: only the pattern's background pixels.
  gfx::EraseRect(Rect{0, 0, 200, 300});
  g.blendSteps = 1;
  Draw(n);
  bool white = false;
  red = false;
  for (int v = 30; v < 38; ++v)
    for (int h = 30; h < 38; ++h) {
      red |= Pixel(h, v) == 0xFF0000;
      white |= Pixel(h, v) == 0xFFFFFF;
    }
  // Red was the solid underlay. Without it the paper shows between the blue pixels, which is why
  // the area had to be erased first.
  EXPECT_FALSE(red);
  EXPECT_TRUE(white);
}

TEST_F(Rectangles, OnlyFillAndStrokeTargetsTakeAPattern) {
  gfx::CGContextRef ctx = nullptr;
  ASSERT_EQ(gfx::QDBeginCGContext(win::GetWindowPort(window), &ctx), 0);
  gfx::CGContextSetRGBFillColor(ctx, 1, 0, 0, 1);
  SetCGPattern(ctx, elemfix::kBlue, 4, 1);   // no such target: the red fill stays
  gfx::CGContextFillRect(ctx, gfx::CGRectMake(0, 0, 40, 40));
  // The drawing has to be flushed to the port before its pixels are read. Core Graphics counts y
  // upwards from the bottom, so the square at its origin covers rows 160 to 199 of the port and v
  // 195 lies within it.
  gfx::CGContextFlush(ctx);
  EXPECT_EQ(Pixel(5, 195), 0xFF0000u);
  SetCGPattern(ctx, elemfix::kBlue, 4, 0);   // the pattern's background pixels blue over the red
  gfx::CGContextFillRect(ctx, gfx::CGRectMake(0, 0, 40, 40));
  gfx::QDEndCGContext(win::GetWindowPort(window), &ctx);
  int blue = 0, red = 0;
  for (int v = 190; v < 198; ++v)
    for (int h = 0; h < 8; ++h) blue += Pixel(h, v) == 0x0000FFu, red += Pixel(h, v) == 0xFF0000u;
  // Of the 64 pixels in one repeat of the pattern, half are blue and half keep the red that lies
  // below.
  EXPECT_EQ(blue, 32);
  EXPECT_EQ(red, 32);
}

bool gFrame = true;
bool PlotFrame(LargeRect* frame) {
  SetLRect(frame, 100 * kPt, 100 * kPt, 200 * kPt, 200 * kPt);
  return gFrame;
}

TEST_F(Rectangles, AClippedRectangleOutsideThePlotFrameDrawsNothingAndGoesOn) {
  ElementDrawServices s = {};
  s.plotFrame = PlotFrame;
  SetElementDrawServices(&s);
  int16_t n = Add(kKindRect, 20, 20, 60, 60);
  Element(n)->flags |= kElemPlotFrameBounds;
  Element(n)->attr.graphic.fillPattern = 3;
  Element(n)->attr.graphic.fillForeColor = elemfix::kBlack;
  // The rectangle is copied before the drawing, so that a drawing which left a clipped rectangle
  // behind in the element would be noticed.
  LargeRect kept = Element(n)->defining;
  EXPECT_EQ(Draw(n), 1);
  EXPECT_FALSE(Inked(40, 40));
  EXPECT_TRUE(EqualLargeRect(&Element(n)->defining, &kept));
  // Meeting the frame it is drawn clipped to it, and its rectangle is put back.
  SetLRect(&Element(n)->defining, 80 * kPt, 80 * kPt, 120 * kPt, 120 * kPt);
  // The defining rectangle was set directly, so the bounds have to be brought along by hand. It
  // spans 80 to 120 and meets the frame from 100 on: (110, 110) is in both, (90, 90) in the
  // rectangle alone.
  Element(n)->bounds = Element(n)->defining;
  Draw(n);
  EXPECT_TRUE(Inked(110, 110));
  EXPECT_FALSE(Inked(90, 90));
  EXPECT_EQ(Element(n)->defining.top, 80 * kPt);
}

}  // namespace
