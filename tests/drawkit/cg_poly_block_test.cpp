// The CG polygon block: the outline of a label, painting, and the block
// shrinking back when it is tossed.
#include <gtest/gtest.h>

#include <cstring>

#include "drawkit/cg_poly_block.h"
#include "tests/drawkit/drawing_window_fixture.h"
#include "tests/support/reference_images.h"

namespace {

// The polygon block outlives a single test, so teardown tosses it even when a failed assertion has
// left a test early.
struct CGPolyBlock : fixtures::DrawingWindow {
  void TearDown() override {
    TossCGPoly();
    SetRotatedLabelCornersProc(nullptr);
    DrawingWindow::TearDown();
  }
  // The point count is the first four bytes of the block.
  static uint32_t Count(Handle h) {
    uint32_t n;
    std::memcpy(&n, *h, 4);
    return n;
  }
  // Points start at byte 20, eight bytes each: x, then y. Point 2 therefore has x at 36 and y at
  // 40.
  static void PointOf(Handle h, int k, float* x, float* y) {
    std::memcpy(x, *h + 20 + 8 * k, 4);
    std::memcpy(y, *h + 24 + 8 * k, 4);
  }
};

TEST_F(CGPolyBlock, ALabelRectangleIsFivePointsEndingOnTheFirst) {
  gfx::SetPort(win::GetWindowPort(window));
  ElementRec label = {};
  // The sides go in as top, left, bottom, right, in 256ths of a pixel. Top 20 becomes Quartz y 200
  // - 20 = 180 and bottom 60 becomes 140.
  SetLRect(&label.bounds, 20 * 256, 10 * 256, 60 * 256, 110 * 256);   // 200 high
  Handle h = GetBoundCGPoly(window, &label);
  ASSERT_TRUE(h);
  ASSERT_EQ(Count(h), 5u);
  ASSERT_EQ(mem::GetSize(h), 20 + 5 * 8);
  float x, y, x4, y4;
  PointOf(h, 0, &x, &y);
  PointOf(h, 4, &x4, &y4);
  EXPECT_NEAR(x, 110, 0.25);
  EXPECT_NEAR(y, 180, 0.25);   // Quartz y grows upwards from the bottom of the 200-pixel port
  EXPECT_EQ(x4, x);
  EXPECT_EQ(y4, y);
  // Point 2 is the corner diagonally opposite point 0, so the two together check all four sides.
  PointOf(h, 2, &x, &y);
  EXPECT_NEAR(x, 10, 0.25);
  EXPECT_NEAR(y, 140, 0.25);
  EXPECT_EQ(TossCGPoly(), 0);
}

TEST_F(CGPolyBlock, TossingShrinksTheBlockToItsBlockingFactor) {
  ASSERT_EQ(OpenACGPoly(), 1);
  // 500 points take 20 + 500 * 8 = 4020 bytes.
  for (int k = 0; k < 500; ++k) ASSERT_EQ(CGPolyCGPoint(float(k), float(k)), 1);
  Handle h = CloseACGPoly();
  EXPECT_EQ(Count(h), 500u);
  EXPECT_EQ(TossCGPoly(), 0);
  // Tossing keeps the handle, cut to the fixed size, rather than disposing of it.
  EXPECT_EQ(mem::GetSize(GetCGPolyBlock()->handle), kCGPolyBlockSize);
  // The next polygon reuses the block from its start.
  ASSERT_EQ(OpenACGPoly(), 1);
  CGPolyCGPoint(1, 2);
  EXPECT_EQ(Count(CloseACGPoly()), 1u);
}

TEST_F(CGPolyBlock, PaintingFillsThePolygonAndAnEmptyOneDrawsNothing) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 100, 100);
  gfx::CGContextRef ctx = gfx::CGContextCreateForSurface(s, 100, 100);
  gfx::CGContextSetRGBFillColor(ctx, 1, 1, 1, 1);
  gfx::CGContextFillRect(ctx, gfx::CGRectMake(0, 0, 100, 100));
  // Black on white, so that anything painted for the empty polygon would show.
  gfx::CGContextSetRGBFillColor(ctx, 0, 0, 0, 1);
  ASSERT_EQ(OpenACGPoly(), 1);
  CGPaintCGPoly(ctx, CloseACGPoly());
  TossCGPoly();
  gfx::CGContextFlush(ctx);
  EXPECT_EQ(refimages::PixelAt(s, 50, 50), 0xFFFFFFu);
  OpenACGPoly();
  // Four corners without a repeat of the first; the fill closes the outline itself.
  for (auto [x, y] : {std::pair{10.f, 10.f}, {90.f, 10.f}, {90.f, 90.f}, {10.f, 90.f}}) CGPolyCGPoint(x, y);
  CGPaintCGPoly(ctx, CloseACGPoly());
  TossCGPoly();
  gfx::CGContextFlush(ctx);
  EXPECT_EQ(refimages::PixelAt(s, 50, 50), 0x000000u);
  // This pixel lies outside the square, which spans 10 to 90 on both axes and so looks the same
  // with y flipped.
  EXPECT_EQ(refimages::PixelAt(s, 5, 5), 0xFFFFFFu);
  gfx::CGContextRelease(ctx);
  cairo_surface_destroy(s);
}

}  // namespace
