// Quartz contexts: reference drawings in an image and through PDF, the
// flipped axis and port clipping, state nesting, degenerate input, alpha,
// layers and shadows.
#include "platform/graphics/quartz.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

#include "platform/graphics/gworld.h"
#include "platform/graphics/surface.h"
#include "tests/support/reference_images.h"

using namespace gfx;
using namespace refimages;

namespace {

const int kSize = 200;

void EvenOddScene(CGContextRef c) {
  // A five-pointed star: its centre is covered twice and left out.
  CGContextSetRGBFillColor(c, 0.1f, 0.3f, 0.8f, 1);
  for (int i = 0; i < 5; ++i) {
    double a = M_PI / 2 + i * 4 * M_PI / 5;
    CGFloat x = CGFloat(100 + 90 * std::cos(a)), y = CGFloat(100 + 90 * std::sin(a));
    if (i == 0) CGContextMoveToPoint(c, x, y);
    else CGContextAddLineToPoint(c, x, y);
  }
  CGContextClosePath(c);
  CGContextEOFillPath(c);
}

void DashScene(CGContextRef c) {
  const CGFloat dashes[] = {16, 8, 4, 8};
  CGContextSetRGBStrokeColor(c, 0.8f, 0.1f, 0.1f, 1);
  CGContextSetLineWidth(c, 6);
  CGContextSetLineCap(c, kCGLineCapRound);
  CGContextSetLineDash(c, 0, dashes, 4);
  CGContextStrokeEllipseInRect(c, CGRectMake(20, 20, 160, 160));
  CGContextSetLineCap(c, kCGLineCapButt);
  CGContextSetLineJoin(c, kCGLineJoinMiter);
  CGContextSetLineDash(c, 5, dashes, 2);
  CGContextMoveToPoint(c, 30, 40);
  CGContextAddLineToPoint(c, 100, 160);
  CGContextAddLineToPoint(c, 170, 40);
  CGContextStrokePath(c);
}

void RedToBlue(void*, const CGFloat* in, CGFloat* out) {
  out[0] = 1 - in[0];
  out[1] = 0.2f;
  out[2] = in[0];
  out[3] = 1;
}

void RadialScene(CGContextRef c) {
  CGFunctionRef f = CGFunctionCreate(nullptr, 4, RedToBlue, nullptr);
  CGShadingRef s = CGShadingCreateRadial(CGPoint{80, 120}, 5, CGPoint{100, 100}, 90, f, false, false);
  CGContextDrawShading(c, s);
  CGShadingRelease(s);
  CGFunctionRelease(f);
}

cairo_surface_t* DrawImage(const std::function<void(CGContextRef)>& scene) {
  cairo_surface_t* img = NewImageSurface(kSize, kSize);
  CGContextRef c = CGContextCreateForSurface(img, kSize, kSize);
  scene(c);
  CGContextRelease(c);
  return img;
}

// The star's arms are filled and its centre, covered twice, is not; the ink
// reaches its five points, x 14.4 to 185.6 and y 10 to 172.8 from the top.
void EvenOddChecks(cairo_surface_t* img) {
  EXPECT_LE(ChannelDistance(PixelAt(img, 100, 30), ColourOf(0.1, 0.3, 0.8)), 2);  // in the top arm
  EXPECT_EQ(PixelAt(img, 100, 100), 0xFFFFFFu);
  const Box ink = InkBounds(img, 0xFFFFFF);
  EXPECT_NEAR(ink.left, 14, 1) << ink;
  EXPECT_NEAR(ink.right, 186, 1) << ink;
  EXPECT_NEAR(ink.top, 10, 1) << ink;
  EXPECT_NEAR(ink.bottom, 173, 1) << ink;
}

// Along the V from (30, 40) (y up), dashed 16 on and 8 off from 5 into the
// pattern: on for its first 11 points, off from 35 to 43; nothing is drawn
// at the circle's centre.
void DashChecks(cairo_surface_t* img) {
  EXPECT_LE(ChannelDistance(PixelAt(img, 32, 155), ColourOf(0.8, 0.1, 0.1)), 2);  // 5 along
  EXPECT_EQ(PixelAt(img, 49, 126), 0xFFFFFFu);                                     // 39 along
  EXPECT_EQ(PixelAt(img, 100, 100), 0xFFFFFFu);
}

// The shading fills the end circle (centre (100, 100), radius 90) but not the
// inside of the start circle (centre (80, 120) y up, radius 5): red just
// outside the start circle (t = 0.03), blue at the rim (t = 0.98).
void RadialChecks(cairo_surface_t* img) {
  const Box ink = InkBounds(img, 0xFFFFFF);
  EXPECT_NEAR(ink.left, 10, 1) << ink;
  EXPECT_NEAR(ink.right, 190, 1) << ink;
  EXPECT_NEAR(ink.top, 10, 1) << ink;
  EXPECT_NEAR(ink.bottom, 190, 1) << ink;
  EXPECT_EQ(PixelAt(img, 80, 80), 0xFFFFFFu);
  EXPECT_LE(ChannelDistance(PixelAt(img, 80, 73), ColourOf(0.97, 0.2, 0.03)), 8);
  EXPECT_LE(ChannelDistance(PixelAt(img, 100, 188), ColourOf(0.02, 0.2, 0.98)), 8);
}

struct Scene {
  const char* name;
  void (*draw)(CGContextRef);
  void (*check)(cairo_surface_t*);
};
const Scene kScenes[] = {
    {"evenodd", EvenOddScene, EvenOddChecks}, {"dash", DashScene, DashChecks}, {"radial", RadialScene, RadialChecks}};

}  // namespace

// Each scene draws what its geometry says and matches its reference PNG.
TEST(QuartzReference, ImageMatchesReferencePNG) {
  for (const Scene& s : kScenes) {
    SCOPED_TRACE(s.name);
    cairo_surface_t* img = DrawImage(s.draw);
    s.check(img);
    Difference d = CompareWithReference(img, std::string(QP_TEST_DATA) + "/reference/" + s.name + ".png",
                                        std::string(QP_BUILD_DIR) + "/quartz_" + s.name + "_image.png", 16);
    EXPECT_LT(d.farFraction, 0.002);
    EXPECT_LT(d.mean, 0.5);
    ReleaseSurface(img);
  }
}

// The same drawing exported to PDF and rendered by pdftoppm looks the same.
TEST(QuartzReference, PDFRendersLikeTheImage) {
  for (const Scene& s : kScenes) {
    std::string base = std::string(QP_BUILD_DIR) + "/quartz_" + s.name;
    cairo_surface_t* pdf = NewPDFSurface((base + ".pdf").c_str(), kSize, kSize);
    ASSERT_TRUE(pdf);
    CGContextRef c = CGContextCreateForSurface(pdf, kSize, kSize);
    s.draw(c);
    CGContextRelease(c);
    ASSERT_EQ(FinishSurface(pdf), 0);
    std::string cmd = "pdftoppm -r 72 -png -singlefile '" + base + ".pdf' '" + base + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    cairo_surface_t* rendered = ReadSurfacePNG((base + ".png").c_str());
    ASSERT_TRUE(rendered);
    cairo_surface_t* img = DrawImage(s.draw);
    Difference d = Compare(img, rendered, 64);
    EXPECT_LT(d.farFraction, 0.03) << s.name;
    EXPECT_LT(d.mean, 3.0) << s.name;
    ReleaseSurface(rendered);
    ReleaseSurface(img);
  }
}

TEST(QuartzContext, PortContextIsFlippedAndClippedLikeThePort) {
  Port port;
  ASSERT_EQ(NewGWorld(&port, 32, Rect{0, 0, 50, 100}), 0);
  SetPort(port);
  ClipRect(Rect{0, 0, 50, 50});               // left half only
  CGContextRef c;
  ASSERT_EQ(QDBeginCGContext(port, &c), 0);
  CGContextSetShouldAntialias(c, false);
  CGContextFillRect(c, CGRectMake(0, 0, 100, 10));   // y up: the bottom rows
  ASSERT_EQ(QDEndCGContext(port, &c), 0);
  EXPECT_FALSE(c);
  EXPECT_TRUE(GetPixel(10, 45));
  EXPECT_FALSE(GetPixel(10, 5));
  EXPECT_FALSE(GetPixel(70, 45));             // outside the port's clip
  DisposePort(port);
}

// Kept contexts: a borrower that leaves colour, alpha, a translation, a save
// and a layer behind hands the next one the context as it was begun; a new
// clip on the port begins a new context; outside keeping each borrow is its own.
TEST(QuartzContext, AKeptContextStartsEveryBorrowerFromItsBegunState) {
  Port port, saved = GetPort();
  ASSERT_EQ(NewGWorld(&port, 32, Rect{0, 0, 40, 80}), 0);
  SetPort(port);
  cairo_surface_t* surface = GetPortSurface(port);
  auto fill = [&](CGContextRef c, CGFloat x) {
    CGContextSetShouldAntialias(c, false);
    CGContextFillRect(c, CGRectMake(x, 0, 10, 10));
  };
  BeginKeepingCGContexts();
  BeginKeepingCGContexts();   // brackets nest
  CGContextRef first, second, third;
  ASSERT_EQ(QDBorrowCGContext(port, &first), 0);
  CGContextSetRGBFillColor(first, 1, 0, 0, 1);
  CGContextTranslateCTM(first, 0, 20);
  CGContextSaveGState(first);
  CGContextBeginTransparencyLayer(first);
  CGContextSetAlpha(first, 0.5f);
  fill(first, 0);   // red, half through, at 0..10, 20..30 up
  CGContextRef kept = first;
  ASSERT_EQ(QDReturnCGContext(port, &first), 0);
  EXPECT_FALSE(first);
  EndKeepingCGContexts();     // the inner end keeps it
  ASSERT_EQ(QDBorrowCGContext(port, &second), 0);
  EXPECT_EQ(second, kept);
  EXPECT_EQ(CGContextStateDepth(second), 1);   // the borrow's own save only
  fill(second, 20);   // opaque black at the bottom
  ASSERT_EQ(QDReturnCGContext(port, &second), 0);
  cairo_surface_flush(surface);
  const uint32_t red = PixelAt(surface, 5, 15) & 0xFFFFFF;
  EXPECT_EQ(red >> 16, 0xFFu);
  EXPECT_NE(red & 0xFFFF, 0u);                     // blended with white
  EXPECT_EQ(PixelAt(surface, 25, 35) & 0xFFFFFF, 0u);

  ClipRect(Rect{0, 0, 40, 50});   // a new clip: a new context, clipped by it
  ASSERT_EQ(QDBorrowCGContext(port, &third), 0);
  EXPECT_NE(third, kept);
  CGContextSetShouldAntialias(third, false);
  CGContextFillRect(third, CGRectMake(40, 0, 30, 10));
  ASSERT_EQ(QDReturnCGContext(port, &third), 0);
  EndKeepingCGContexts();
  EXPECT_FALSE(IsCGContext(kept));
  cairo_surface_flush(surface);
  EXPECT_EQ(PixelAt(surface, 45, 35) & 0xFFFFFF, 0u);
  EXPECT_EQ(PixelAt(surface, 55, 35) & 0xFFFFFF, 0xFFFFFFu);

  // Not keeping: the borrow is begun and ended.
  ASSERT_EQ(QDBorrowCGContext(port, &first), 0);
  kept = first;
  ASSERT_EQ(QDReturnCGContext(port, &first), 0);
  EXPECT_FALSE(IsCGContext(kept));
  SetPort(saved);
  DisposePort(port);
}

// A port's transform: a context begun on the port, and each loan of a kept
// one, starts with it once (a loan of a context kept from before the
// transform was set takes it too, and gives it back with the loan);
// cleared, the port draws as before.
TEST(QuartzContext, APortsTransformStartsEveryContextOnItOnce) {
  Port port, saved = GetPort();
  ASSERT_EQ(NewGWorld(&port, 32, Rect{0, 0, 40, 80}), 0);
  SetPort(port);
  cairo_surface_t* surface = GetPortSurface(port);
  const CGAffineTransform right{1, 0, 0, 1, 30, 0};   // 30 to the right
  auto fillAtOrigin = [&](CGContextRef c) {
    CGContextSetShouldAntialias(c, false);
    CGContextSetRGBFillColor(c, 0, 0, 0, 1);
    CGContextFillRect(c, CGRectMake(0, 0, 10, 10));
  };
  auto black = [&](int x, int y) {
    cairo_surface_flush(surface);
    return (PixelAt(surface, x, y) & 0xFFFFFF) == 0;
  };
  CGAffineTransform read;
  EXPECT_FALSE(GetPortCGTransform(port, &read));
  BeginKeepingCGContexts();
  CGContextRef c;
  ASSERT_EQ(QDBorrowCGContext(port, &c), 0);   // kept from before the transform
  ASSERT_EQ(QDReturnCGContext(port, &c), 0);
  SetPortCGTransform(port, &right);
  ASSERT_TRUE(GetPortCGTransform(port, &read));
  EXPECT_EQ(read.tx, 30);
  ASSERT_EQ(QDBorrowCGContext(port, &c), 0);
  fillAtOrigin(c);
  ASSERT_EQ(QDReturnCGContext(port, &c), 0);
  EXPECT_TRUE(black(35, 35));
  EXPECT_FALSE(black(65, 35)) << "the transform is applied once";
  EXPECT_FALSE(black(5, 35));
  EndKeepingCGContexts();
  ASSERT_EQ(QDBeginCGContext(port, &c), 0);
  EXPECT_EQ(CGContextStateDepth(c), 0);
  CGContextTranslateCTM(c, 0, 20);
  fillAtOrigin(c);
  ASSERT_EQ(QDEndCGContext(port, &c), 0);
  EXPECT_TRUE(black(35, 15));
  EXPECT_FALSE(black(5, 15));
  SetPortCGTransform(port, nullptr);
  EXPECT_FALSE(GetPortCGTransform(port, &read));
  ASSERT_EQ(QDBeginCGContext(port, &c), 0);
  CGContextTranslateCTM(c, 60, 0);
  fillAtOrigin(c);
  ASSERT_EQ(QDEndCGContext(port, &c), 0);
  EXPECT_TRUE(black(65, 35));
  SetPort(saved);
  DisposePort(port);
}

TEST(QuartzContext, NestingAndDegenerateInputNeverBreakIt) {
  cairo_surface_t* img = NewImageSurface(20, 20);
  CGContextRef c = CGContextCreateForSurface(img, 20, 20);
  CGContextRestoreGState(c);                  // unmatched: ignored
  CGContextSaveGState(c);
  CGContextSaveGState(c);
  EXPECT_EQ(CGContextStateDepth(c), 2);
  CGContextScaleCTM(c, 0, 1);                 // singular: drawing is a no-op
  CGContextFillRect(c, CGRectMake(0, 0, 20, 20));
  CGContextRestoreGState(c);
  CGContextRestoreGState(c);
  CGContextRestoreGState(c);
  EXPECT_EQ(CGContextStateDepth(c), 0);
  EXPECT_EQ(PixelAt(img, 10, 10), 0xFFFFFFu);

  CGContextFillEllipseInRect(c, CGRectMake(5, 5, 0, 10));     // flat: fills nothing
  CGContextStrokeEllipseInRect(c, CGRectMake(10, 2, 0, 16));  // but strokes a line
  CGContextFillEllipseInRect(c, CGRectMake(5, 5, 0, 0));
  const CGFloat zeros[] = {0, 0};
  CGContextSetLineDash(c, 0, zeros, 2);       // all-zero dashes: solid
  CGContextStrokePath(c);
  EXPECT_EQ(cairo_status(CGContextCairo(c)), CAIRO_STATUS_SUCCESS);
  EXPECT_NE(PixelAt(img, 10, 10), 0xFFFFFFu);
  EXPECT_EQ(PixelAt(img, 5, 10), 0xFFFFFFu);
  CGContextRelease(c);
  ReleaseSurface(img);
}

TEST(QuartzContext, AlphaLayersAndShadows) {
  cairo_surface_t* img = NewImageSurface(60, 60);
  CGContextRef c = CGContextCreateForSurface(img, 60, 60);
  CGContextSetShouldAntialias(c, false);
  // Two overlapping squares at half alpha inside one layer: the overlap is
  // no darker than the rest.
  CGContextSetAlpha(c, 0.5f);
  CGContextBeginTransparencyLayer(c);
  CGContextFillRect(c, CGRectMake(0, 40, 15, 15));
  CGContextFillRect(c, CGRectMake(10, 40, 15, 15));
  CGContextEndTransparencyLayer(c);
  EXPECT_EQ(PixelAt(img, 5, 10), PixelAt(img, 12, 10));
  EXPECT_NEAR(int(PixelAt(img, 12, 10) & 0xFF), 128, 2);
  CGContextSetAlpha(c, 1);

  // A soft shadow down and to the right: darker near the square, fading out.
  CGContextSetShadow(c, CGSize{6, -6}, 4);
  CGContextSetRGBFillColor(c, 1, 1, 1, 1);
  CGContextFillRect(c, CGRectMake(20, 10, 20, 20));
  int nearEdge = PixelAt(img, 44, 40) & 0xFF, farOut = PixelAt(img, 52, 40) & 0xFF;
  EXPECT_LT(nearEdge, 250);
  EXPECT_GT(farOut, nearEdge);
  EXPECT_EQ(PixelAt(img, 30, 40), 0xFFFFFFu);  // the square itself stays white
  CGContextRelease(c);
  ReleaseSurface(img);
}

// A shadow blurred over the box of a path's ink is the shadow blurred over
// the whole clip: a transparency layer, whose marks are not known, shadows
// the same square the long way, for a filled, a stroked and a filled and
// stroked one, a wide blur among them.
TEST(QuartzContext, AShadowBlurredOverItsInkIsTheWholeClipsShadow) {
  struct Case {
    CGPathDrawingMode mode;
    double blur;
  } cases[] = {{kCGPathFill, 4}, {kCGPathStroke, 12}, {kCGPathFillStroke, 30}};
  for (const Case& k : cases) {
    cairo_surface_t* images[2];
    for (int layered = 0; layered < 2; ++layered) {
      images[layered] = NewImageSurface(200, 160);
      CGContextRef c = CGContextCreateForSurface(images[layered], 200, 160);
      CGContextSetShadow(c, CGSize{5, -4}, CGFloat(k.blur));
      CGContextSetRGBFillColor(c, 0.2f, 0.4f, 0.9f, 1);
      CGContextSetLineWidth(c, 6);
      if (layered) CGContextBeginTransparencyLayer(c);
      CGContextBeginPath(c);
      CGContextAddRect(c, CGRectMake(70, 60, 30, 25));
      CGContextDrawPath(c, k.mode);
      if (layered) CGContextEndTransparencyLayer(c);
      CGContextRelease(c);
      cairo_surface_flush(images[layered]);
    }
    int differing = 0;
    for (int y = 0; y < 160; ++y)
      for (int x = 0; x < 200; ++x) differing += PixelAt(images[0], x, y) != PixelAt(images[1], x, y);
    EXPECT_EQ(differing, 0) << "mode " << int(k.mode) << " blur " << k.blur;
    ReleaseSurface(images[0]);
    ReleaseSurface(images[1]);
  }
}

TEST(QuartzPath, BoundingBoxes) {
  CGPathRef p = CGPathCreateMutable();
  CGPathMoveToPoint(p, nullptr, 0, 0);
  CGPathAddCurveToPoint(p, nullptr, 0, 100, 100, 100, 100, 0);
  CGRect loose = CGPathGetBoundingBox(p), tight = CGPathGetPathBoundingBox(p);
  EXPECT_FLOAT_EQ(loose.size.height, 100);          // control points included
  EXPECT_NEAR(tight.size.height, 75, 1);            // the curve reaches 3/4
  CGAffineTransform shift{1, 0, 0, 1, 10, 20};
  CGPathAddRect(p, &shift, CGRectMake(0, 0, 5, 5));
  EXPECT_FLOAT_EQ(CGPathGetBoundingBox(p).size.width, 100);
  CGPathRelease(p);
}
