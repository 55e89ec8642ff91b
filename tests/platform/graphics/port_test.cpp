// Ports: creation, the current port, origin, clip and the Cairo context.
#include "platform/graphics/port.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/graphics/quartz.h"
#include "platform/graphics/quickdraw.h"

using namespace gfx;

namespace {

uint32_t PixelAt(Port port, int x, int y) {
  cairo_surface_t* s = GetPortSurface(port);
  cairo_surface_flush(s);
  const uint8_t* data = cairo_image_surface_get_data(s);
  int stride = cairo_image_surface_get_stride(s);
  return reinterpret_cast<const uint32_t*>(data + y * stride)[x] & 0xFFFFFF;
}

void FillLocal(Port port, double x, double y, double w, double h) {
  cairo_t* cr = GetPortCairo(port);
  cairo_save(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_rectangle(cr, x, y, w, h);
  cairo_fill(cr);
  cairo_restore(cr);
}

}  // namespace

TEST(Port, CreateDisposeAndCurrent) {
  EXPECT_FALSE(NewPort(0, 10));
  EXPECT_FALSE(NewPort(10, 10, 8));
  Port p = NewPort(40, 30);
  ASSERT_TRUE(p);
  EXPECT_TRUE(EqualRect(GetPortBounds(p), Rect{0, 0, 30, 40}));
  EXPECT_EQ(PixelAt(p, 5, 5), 0xFFFFFFu);    // starts white
  SetPort(p);
  EXPECT_EQ(GetPort(), p);
  PenSize(3, 2);
  TextFont(22);
  TextSize(12);
  TextFace(bold | italic);
  EXPECT_EQ(GetPortRec(p)->pnSize.h, 3);
  EXPECT_EQ(GetPortRec(p)->txFace, bold | italic);
  PenNormal();
  EXPECT_EQ(GetPortRec(p)->pnSize.h, 1);
  EXPECT_EQ(GetPortRec(p)->pnMode, patCopy);
  DisposePort(p);
  EXPECT_FALSE(GetPort());                   // disposing the current port leaves none
  EXPECT_FALSE(GetPortRec(p));
  PenSize(5, 5);                             // no current port: nothing happens
  SetPort(p);
  EXPECT_FALSE(GetPort());
}

TEST(Port, OriginMovesDrawingButNotTheClip) {
  Port p = NewPort(40, 40);
  SetPort(p);
  SetOrigin(100, 200);
  EXPECT_TRUE(EqualRect(GetPortBounds(p), Rect{200, 100, 240, 140}));
  FillLocal(p, 110, 210, 1, 1);              // local (110, 210) is pixel (10, 10)
  EXPECT_EQ(PixelAt(p, 10, 10), 0u);
  EXPECT_EQ(PixelAt(p, 11, 11), 0xFFFFFFu);

  ClipRect(Rect{200, 100, 220, 120});         // local: pixels 0..19
  FillLocal(p, 100, 200, 40, 40);
  EXPECT_EQ(PixelAt(p, 19, 19), 0u);
  EXPECT_EQ(PixelAt(p, 20, 20), 0xFFFFFFu);
  SetOrigin(0, 0);                            // clip stays at local 100..120: off the port
  FillLocal(p, 0, 0, 40, 40);
  EXPECT_EQ(PixelAt(p, 30, 30), 0xFFFFFFu);

  // Changing the clip in place through the record is seen too.
  RgnHandle clip = GetPortRec(p)->clipRgn;
  SetRectRgn(clip, 30, 30, 32, 32);
  FillLocal(p, 0, 0, 40, 40);
  EXPECT_EQ(PixelAt(p, 31, 31), 0u);
  EXPECT_EQ(PixelAt(p, 33, 33), 0xFFFFFFu);
  DisposePort(p);
}

// A context taken before a clip change keeps the old clip until the port is
// asked to apply the new one; drawing that goes on with it then obeys it.
TEST(Port, ApplyingTheClipReachesAContextAlreadyHeld) {
  Port p = NewPort(40, 40);
  SetPort(p);
  cairo_t* cr = GetPortCairo(p);
  ClipRect(Rect{0, 0, 10, 10});
  ApplyPortClip(p);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_paint(cr);
  EXPECT_EQ(PixelAt(p, 9, 9), 0u);
  EXPECT_EQ(PixelAt(p, 10, 10), 0xFFFFFFu);
  ApplyPortClip(Port{});  // no port: nothing to apply
  DisposePort(p);
}

TEST(Port, VisibleRegionAndResize) {
  Port p = NewPort(20, 20);
  RgnHandle vis = NewRgn();
  SetRectRgn(vis, 0, 0, 10, 20);
  SetPortVisibleRegion(p, vis);
  FillLocal(p, 0, 0, 20, 20);
  EXPECT_EQ(PixelAt(p, 5, 5), 0u);
  EXPECT_EQ(PixelAt(p, 15, 5), 0xFFFFFFu);
  ASSERT_TRUE(SetPortSize(p, 30, 10));        // keeps the top-left contents
  EXPECT_EQ(PixelAt(p, 5, 5), 0u);
  EXPECT_EQ(PixelAt(p, 25, 5), 0xFFFFFFu);
  GetPortVisibleRegion(p, vis);
  EXPECT_TRUE(EqualRect(GetRegionBounds(vis), Rect{0, 0, 10, 30}));

  // The size it has (a window only moved): contents kept, the visible region
  // whole again and drawing clipped to it from then on.
  SetRectRgn(vis, 0, 0, 10, 10);
  SetPortVisibleRegion(p, vis);
  FillLocal(p, 0, 0, 30, 10);
  ASSERT_TRUE(SetPortSize(p, 30, 10));
  EXPECT_EQ(PixelAt(p, 5, 5), 0u);
  EXPECT_EQ(PixelAt(p, 25, 5), 0xFFFFFFu);
  FillLocal(p, 20, 0, 30, 10);
  EXPECT_EQ(PixelAt(p, 25, 5), 0u);
  EXPECT_EQ(PixelAt(p, 15, 5), 0xFFFFFFu);
  DisposeRgn(vis);
  DisposePort(p);
}

namespace {

// The port's image as its size, pixels a point and rows of pixels.
std::string ImageOf(Port port) {
  cairo_surface_t* s = GetPortSurface(port);
  if (!s || cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) return "no image";
  cairo_surface_flush(s);
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  double sx = 0, sy = 0;
  cairo_surface_get_device_scale(s, &sx, &sy);
  std::string out = std::to_string(w) + "x" + std::to_string(h) + "@" + std::to_string(sx) + "," +
                    std::to_string(sy) + ":";
  const uint8_t* data = cairo_image_surface_get_data(s);
  for (int y = 0; y < h; ++y) {
    const uint32_t* row = reinterpret_cast<const uint32_t*>(data + y * cairo_image_surface_get_stride(s));
    for (int x = 0; x < w; ++x) out += std::to_string(row[x] & 0xFFFFFF) + " ";
  }
  return out;
}

void FillThroughQuartz(Port port) {
  CGContextRef cg;
  ASSERT_EQ(QDBeginCGContext(port, &cg), 0);
  CGContextSetRGBFillColor(cg, 1, 0, 0, 1);
  CGContextFillRect(cg, CGRectMake(2, 3, 6, 4));
  QDEndCGContext(port, &cg);
}

}  // namespace

// A window's port makes its image on first use; whatever is done to it before
// and after, it reads back exactly as a port whose image was made at once.
TEST(Port, AWindowPortReadsAsAPortMadeWithItsImage) {
  EXPECT_FALSE(NewWindowPort(0, 10));
  EXPECT_FALSE(NewWindowPort(10, 40000));
  const std::function<void(Port)> resize = [](Port p) { ASSERT_TRUE(SetPortSize(p, 30, 12)); };
  const std::function<void(Port)> doubled = [](Port p) { ASSERT_TRUE(SetPortBackingScale(p, 2)); };
  const std::function<void(Port)> fill = [](Port p) { FillLocal(p, 1, 1, 7, 5); };
  const std::function<void(Port)> narrowVisible = [](Port p) {
    RgnHandle vis = NewRgn();
    SetRectRgn(vis, 0, 0, 4, 20);
    SetPortVisibleRegion(p, vis);
    DisposeRgn(vis);
  };
  const std::function<void(Port)> moved = [](Port p) { SetPortOrigin(p, 2, 1); };
  const std::function<void(Port)> quartz = [](Port p) { FillThroughQuartz(p); };
  const struct {
    const char* name;
    std::vector<std::function<void(Port)>> steps;
  } cases[] = {
      {"untouched", {}},
      {"resized and doubled, then drawn", {resize, doubled, fill}},
      {"doubled, then resized", {doubled, resize}},
      {"drawn, then resized", {fill, resize}},
      {"visible region narrowed before the first drawing", {narrowVisible, fill}},
      {"origin moved before the first drawing", {moved, fill}},
      {"drawn through a Quartz context", {resize, quartz, fill}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Port made = NewPort(20, 10, 32), deferred = NewWindowPort(20, 10);
    ASSERT_TRUE(made && deferred);
    for (const auto& step : c.steps) {
      step(made);
      step(deferred);
    }
    EXPECT_EQ(ImageOf(deferred), ImageOf(made));
    DisposePort(made);
    DisposePort(deferred);
  }
}

namespace {

// While matching is begun, shapes are painted in the matched colours; the
// port keeps and answers the colours as set, and after the end paints them
// unmatched again.
TEST(Port, ColourMatchingChangesWhatIsPaintedNotThePortsColours) {
  Port p = NewPort(20, 20);
  SetPort(p);
  auto toBlue = [](RGBColor* c, void*) { *c = RGBColor{0, 0, 0xFFFF}; };
  RGBForeColor(RGBColor{0xFFFF, 0, 0});
  BeginColorMatching(toBlue, nullptr);
  EXPECT_TRUE(IsColorMatching());
  PaintRect(Rect{0, 0, 10, 10});
  RGBColor fore{};
  GetForeColor(&fore);
  EXPECT_EQ(fore.red, 0xFFFF);
  EXPECT_EQ(fore.blue, 0);
  EndColorMatching();
  EXPECT_FALSE(IsColorMatching());
  PaintRect(Rect{10, 10, 20, 20});
  EXPECT_EQ(PixelAt(p, 5, 5), 0x0000FFu);
  EXPECT_EQ(PixelAt(p, 15, 15), 0xFF0000u);
  SetPort(nullptr);
  DisposePort(p);
}

}  // namespace
