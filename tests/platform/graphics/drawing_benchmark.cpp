// Drawing speed into image surfaces: line segments, filled polygons and the
// full update of a 1000 x 800 window from an offscreen world.
//
// Figures on the development machine (Release, one core):
//   100,000 random line segments across 1000 x 800    ~ 900 ms
//   10,000 filled QuickDraw polygons (40 x 45 px)     ~  40 ms
//   10,000 filled Quartz polygons, antialiased         ~ 110 ms
//   full-window update, 1000 x 800, erase + copy       ~ 0.6 ms
//   100 shadowed 7 x 7 handles (floor: unshadowed)     ~ 0.7 ms (0.03 ms)
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cstdint>

#include "platform/graphics/gworld.h"
#include "platform/graphics/quartz.h"
#include "platform/graphics/quickdraw.h"

using namespace gfx;

namespace {

// A small deterministic generator, so runs draw the same shapes.
uint32_t gSeed = 12345;
int Next(int range) {
  gSeed = gSeed * 1103515245u + 12345u;
  return int((gSeed >> 8) % uint32_t(range));
}

void BM_LineSegments100k(benchmark::State& state) {
  Port port = NewPort(1000, 800);
  SetPort(port);
  for (auto _ : state) {
    MoveTo(Next(1000), Next(800));
    for (int i = 0; i < 100000; ++i) LineTo(Next(1000), Next(800));
    cairo_surface_flush(GetPortSurface(port));
  }
  DisposePort(port);
}
BENCHMARK(BM_LineSegments100k)->Unit(benchmark::kMillisecond);

void BM_FilledPolygons10k(benchmark::State& state) {
  Port port = NewPort(1000, 800);
  SetPort(port);
  for (auto _ : state) {
    for (int i = 0; i < 10000; ++i) {
      int h = Next(950), v = Next(750);
      PolyHandle poly = OpenPoly();
      MoveTo(h, v);
      LineTo(h + 40, v + Next(10));
      LineTo(h + 30, v + 45);
      LineTo(h + Next(10), v + 30);
      LineTo(h, v);
      ClosePoly();
      PaintPoly(poly);
      KillPoly(poly);
    }
    cairo_surface_flush(GetPortSurface(port));
  }
  DisposePort(port);
}
BENCHMARK(BM_FilledPolygons10k)->Unit(benchmark::kMillisecond);

void BM_QuartzFilledPolygons10k(benchmark::State& state) {
  Port port = NewPort(1000, 800);
  CGContextRef c;
  QDBeginCGContext(port, &c);
  for (auto _ : state) {
    for (int i = 0; i < 10000; ++i) {
      CGFloat x = CGFloat(Next(950)), y = CGFloat(Next(750));
      CGContextSetRGBFillColor(c, 0.2f, 0.4f, 0.8f, 1);
      CGContextMoveToPoint(c, x, y);
      CGContextAddLineToPoint(c, x + 40, y + CGFloat(Next(10)));
      CGContextAddLineToPoint(c, x + 30, y + 45);
      CGContextAddLineToPoint(c, x + CGFloat(Next(10)), y + 30);
      CGContextClosePath(c);
      CGContextFillPath(c);
    }
    CGContextFlush(c);
  }
  QDEndCGContext(port, &c);
  DisposePort(port);
}
BENCHMARK(BM_QuartzFilledPolygons10k)->Unit(benchmark::kMillisecond);

// 100 selection handles (7 x 7 squares) with a soft shadow in a 1000 x 800
// window, against the floor of the same handles without one (argument 0).
void BM_ShadowedHandles100(benchmark::State& state) {
  Port port = NewPort(1000, 800);
  CGContextRef c;
  QDBeginCGContext(port, &c);
  if (state.range(0)) CGContextSetShadow(c, CGSize{1, -1}, 3);
  for (auto _ : state) {
    for (int i = 0; i < 100; ++i) {
      CGContextSetRGBFillColor(c, 0.1f, 0.1f, 0.1f, 1);
      CGContextFillRect(c, CGRectMake(CGFloat(Next(990)), CGFloat(Next(790)), 7, 7));
    }
    CGContextFlush(c);
  }
  QDEndCGContext(port, &c);
  DisposePort(port);
}
BENCHMARK(BM_ShadowedHandles100)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A window's update: its whole content copied from the offscreen world it
// was drawn into.
void BM_FullWindowUpdate1000x800(benchmark::State& state) {
  Port window = NewPort(1000, 800);
  Port offscreen;
  NewGWorld(&offscreen, 32, Rect{0, 0, 800, 1000});
  SetPort(offscreen);
  for (int i = 0; i < 200; ++i) PaintOval(Rect{int16_t(Next(700)), int16_t(Next(900)), 800, 1000});
  const Rect all = {0, 0, 800, 1000};
  SetPort(window);
  for (auto _ : state) {
    EraseRect(all);
    CopyBits(offscreen, window, all, all, srcCopy);
    cairo_surface_flush(GetPortSurface(window));
  }
  DisposePort(offscreen);
  DisposePort(window);
}
BENCHMARK(BM_FullWindowUpdate1000x800)->Unit(benchmark::kMillisecond);

}  // namespace
