// QuickDraw drawing: pen geometry, shapes, patterns and modes, recorded
// polygons and regions, offscreen worlds, CopyBits and ScrollRect, images.
#include "platform/graphics/quickdraw.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include "platform/graphics/gworld.h"
#include "platform/graphics/surface.h"

using namespace gfx;

namespace {

// A white 40 x 40 world, current for the test.
class QD : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(NewGWorld(&port, 32, Rect{0, 0, 40, 40}), 0);
    SetPort(port);
  }
  void TearDown() override { DisposePort(port); }
  bool Set(int h, int v) { return GetPixel(h, v); }
  Port port;
};

}  // namespace

TEST_F(QD, PenHangsBelowRightAndFramesLieInside) {
  MoveTo(5, 5);
  LineTo(15, 5);
  EXPECT_TRUE(Set(5, 5));
  EXPECT_TRUE(Set(15, 5));
  EXPECT_FALSE(Set(16, 5));
  EXPECT_FALSE(Set(10, 6));
  EXPECT_EQ(GetPen().h, 15);

  PenSize(3, 2);
  MoveTo(5, 20);
  Line(0, 0);                       // a point draws the whole pen
  EXPECT_TRUE(Set(7, 21));
  EXPECT_FALSE(Set(8, 21));
  EXPECT_FALSE(Set(5, 22));
  PenNormal();

  FrameRect(Rect{10, 20, 20, 30});
  EXPECT_TRUE(Set(20, 10));
  EXPECT_TRUE(Set(29, 19));
  EXPECT_FALSE(Set(21, 11));
  EXPECT_FALSE(Set(30, 20));

  HidePen();
  PaintRect(Rect{30, 30, 40, 40});
  EXPECT_FALSE(Set(35, 35));
  ShowPen();
}

TEST_F(QD, OvalsArcsAndRoundRects) {
  PaintOval(Rect{0, 0, 20, 20});
  EXPECT_TRUE(Set(10, 10));
  EXPECT_FALSE(Set(0, 0));
  EraseRect(Rect{0, 0, 40, 40});

  // Clockwise from 12 o'clock: 0 through 90 is the top-right quarter.
  PaintArc(Rect{0, 0, 40, 40}, 0, 90);
  EXPECT_TRUE(Set(30, 10));
  EXPECT_FALSE(Set(10, 10));
  EXPECT_FALSE(Set(30, 30));
  PaintArc(Rect{0, 0, 40, 40}, 180, -90);   // anti-clockwise: bottom-right
  EXPECT_TRUE(Set(30, 30));
  EXPECT_FALSE(Set(10, 30));
  EraseRect(Rect{0, 0, 40, 40});

  FrameRoundRect(Rect{0, 0, 40, 40}, 20, 20);
  EXPECT_FALSE(Set(0, 0));                  // the corner is cut
  EXPECT_TRUE(Set(20, 0));
  EXPECT_FALSE(Set(20, 20));
  // Degenerate shapes draw nothing and do not fail.
  PaintOval(Rect{10, 10, 10, 30});
  FrameArc(Rect{5, 5, 5, 5}, 0, 45);
}

TEST_F(QD, PatternsAndModes) {
  FillRect(Rect{0, 0, 8, 8}, kGrayPat);
  EXPECT_TRUE(Set(0, 0));
  EXPECT_FALSE(Set(1, 0));
  EXPECT_TRUE(Set(1, 1));

  // Patterns stay on the pixel grid when the origin moves.
  SetOrigin(1, 0);
  FillRect(Rect{10, 11, 12, 13}, kGrayPat);
  SetOrigin(0, 0);
  EXPECT_TRUE(Set(10, 10));
  EXPECT_FALSE(Set(11, 10));

  // xor twice leaves the picture as it was; or leaves clear bits alone; bic whitens.
  PenMode(patXor);
  PaintRect(Rect{0, 0, 8, 8});
  EXPECT_FALSE(Set(0, 0));
  EXPECT_TRUE(Set(1, 0));
  PaintRect(Rect{0, 0, 8, 8});
  EXPECT_TRUE(Set(0, 0));
  EXPECT_FALSE(Set(1, 0));
  PaintRect(Rect{20, 20, 30, 30});
  PenMode(patOr);
  PenPat(kWhitePat);
  PaintRect(Rect{20, 20, 30, 30});           // all clear: nothing
  EXPECT_TRUE(Set(25, 25));
  PenMode(patBic);
  PenPat(kBlackPat);
  PaintRect(Rect{20, 20, 30, 25});
  EXPECT_FALSE(Set(22, 22));
  EXPECT_TRUE(Set(27, 22));
  PenNormal();

  RGBForeColor(RGBColor{0xFFFF, 0, 0});
  PaintRect(Rect{30, 30, 32, 32});
  RGBColor c;
  GetCPixel(30, 30, &c);
  EXPECT_EQ(c.red, 0xFFFF);
  EXPECT_EQ(c.green, 0);
  InvertRect(Rect{30, 30, 32, 32});
  GetCPixel(30, 30, &c);
  EXPECT_EQ(c.red, 0);
  EXPECT_EQ(c.green, 0xFFFF);
}

TEST_F(QD, RecordedPolygonsAndRegions) {
  PolyHandle tri = OpenPoly();
  MoveTo(0, 0);
  LineTo(20, 0);
  LineTo(0, 20);
  LineTo(0, 0);
  ClosePoly();
  EXPECT_FALSE(Set(5, 0));                   // recording draws nothing
  ASSERT_EQ(PolyPointCount(tri), 4);
  EXPECT_TRUE(EqualRect((**tri).polyBBox, Rect{0, 0, 20, 20}));
  PaintPoly(tri);
  EXPECT_TRUE(Set(2, 2));
  EXPECT_FALSE(Set(15, 15));
  KillPoly(tri);

  // Overlapping outlines cancel: the common part is left out.
  RgnHandle rgn = NewRgn();
  OpenRgn();
  FrameRect(Rect{0, 0, 20, 20});
  FrameRect(Rect{10, 10, 30, 30});
  MoveTo(35, 0);
  LineTo(40, 0);
  LineTo(40, 5);
  LineTo(35, 5);
  LineTo(35, 0);
  CloseRgn(rgn);
  EXPECT_EQ(RegionArea(rgn), 400 + 400 - 2 * 100 + 25);
  EXPECT_TRUE(PtInRgn(Point{5, 5}, rgn));
  EXPECT_FALSE(PtInRgn(Point{15, 15}, rgn));
  EXPECT_TRUE(PtInRgn(Point{2, 37}, rgn));
  DisposeRgn(rgn);
}

TEST(GWorld, HitTestWorldAndErrors) {
  Port world;
  EXPECT_EQ(NewGWorld(&world, 8, Rect{0, 0, 15, 15}), kQDParamErr);
  EXPECT_EQ(NewGWorld(&world, 1, Rect{0, 0, 0, 15}), kQDParamErr);
  EXPECT_FALSE(world);
  // A world around a click point: its local coordinates are the page's.
  ASSERT_EQ(NewGWorld(&world, 1, Rect{93, 193, 108, 208}), 0);
  SetPort(world);
  EXPECT_FALSE(GetPixel(200, 100));
  PenSize(2, 2);
  MoveTo(150, 50);
  LineTo(250, 150);                          // a line through the click point
  EXPECT_TRUE(GetPixel(200, 100));
  EXPECT_FALSE(GetPixel(195, 105));
  EXPECT_FALSE(GetPixel(300, 300));          // outside the world
  DisposePort(world);

  mem::SetBudget(mem::BytesInUse() + 1000);
  EXPECT_EQ(NewGWorld(&world, 32, Rect{0, 0, 100, 100}), kQDMemFullErr);
  mem::SetBudget(SIZE_MAX);
}

TEST_F(QD, CopyBitsScalesAndKeysAndScrollRectExposes) {
  Port src;
  ASSERT_EQ(NewGWorld(&src, 32, Rect{0, 0, 4, 4}), 0);
  SetPort(src);
  PaintRect(Rect{0, 0, 2, 2});              // top-left quarter black
  SetPort(port);
  PaintRect(Rect{0, 20, 8, 28});
  CopyBits(src, port, Rect{0, 0, 4, 4}, Rect{0, 0, 8, 8}, srcCopy);
  EXPECT_TRUE(Set(3, 3));
  EXPECT_FALSE(Set(4, 4));
  CopyBits(src, port, Rect{0, 0, 4, 4}, Rect{0, 20, 8, 28}, srcOr);   // white stays out
  EXPECT_TRUE(Set(25, 5));
  CopyBits(src, port, Rect{0, 0, 4, 4}, Rect{0, 20, 8, 28}, srcBic);
  EXPECT_FALSE(Set(20, 0));
  EXPECT_TRUE(Set(25, 5));
  DisposePort(src);

  EraseRect(Rect{0, 0, 40, 40});
  PaintRect(Rect{0, 0, 10, 10});
  RgnHandle update = NewRgn();
  ScrollRect(Rect{0, 0, 20, 20}, 5, 0, update);
  EXPECT_FALSE(Set(2, 2));                  // exposed strip erased
  EXPECT_TRUE(Set(12, 2));                  // moved
  EXPECT_FALSE(Set(17, 2));
  EXPECT_TRUE(EqualRect(GetRegionBounds(update), Rect{0, 0, 20, 5}));
  EXPECT_EQ(RegionArea(update), 100);
  DisposeRgn(update);
}

TEST_F(QD, AnImageDrawsAtItsCornerAndItsInkMakesARegion) {
  // Four pixels in a row: black, white, transparent black, half-covered red.
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 1);
  ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
  cairo_surface_flush(image);
  auto* row = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(image));
  row[0] = 0xFF000000;
  row[1] = 0xFFFFFFFF;
  row[2] = 0x00000000;
  row[3] = 0x80800000;
  cairo_surface_mark_dirty(image);
  int w = 0, h = 0;
  GetImageSize(image, &w, &h);
  EXPECT_EQ(w, 4);
  EXPECT_EQ(h, 1);

  RgnHandle ink = NewRgn();
  EXPECT_EQ(ImageInkToRegion(ink, image), 0);
  EXPECT_TRUE(PtInRgn(Point{0, 0}, ink));
  EXPECT_FALSE(PtInRgn(Point{0, 1}, ink));   // white
  EXPECT_FALSE(PtInRgn(Point{0, 2}, ink));   // transparent
  EXPECT_TRUE(PtInRgn(Point{0, 3}, ink));
  EXPECT_EQ(ImageInkToRegion(ink, nullptr), kQDParamErr);
  DisposeRgn(ink);

  DrawImage(image, 10, 20);
  EXPECT_TRUE(Set(10, 20));
  EXPECT_FALSE(Set(11, 20));
  EXPECT_FALSE(Set(12, 20));                 // transparent leaves the port white
  EXPECT_FALSE(Set(10, 21));
  cairo_surface_destroy(image);
}
