// A page of 1,000 elements filled by 64-step linear blends into a 1000 x
// 800 image, through Quartz and through QuickDraw, against the floor of
// Cairo filling the same bands directly; C++ allocations are counted per
// blend and per step.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include "drawkit/blends.h"
#include "drawkit/colors.h"
#include "drawkit/large_coords.h"
#include "drawkit/patterns.h"
#include "drawkit/shadings.h"
#include "platform/graphics/port.h"
#include "platform/graphics/quartz.h"
#include "platform/graphics/region.h"
#include "platform/resources/resources.h"
#include "tests/drawkit/benchmark_support.h"

namespace {

constexpr int kElements = 1000, kSteps = 64, kWidth = 100, kHeight = 80;

const AColor kColors[4] = {{10000, 10000, 10000, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 10000, 0},
                           {10000, 0, 0, 0, 10000, 10000, 0, 0}, {0, 0, 10000, 10000, 10000, 0, 0, 0}};
struct Setup : benchfix::Page {
  Setup() : Page(1000, 800, 4, kColors, 4) {}
};
Setup& S() { static Setup s; return s; }

// Element i of the page: 40 across, 25 down, overlapping.
Rect ElementRect(int i) {
  int16_t left = int16_t((i % 40) * 22), top = int16_t((i / 40) * 28);
  return Rect{top, left, int16_t(top + kHeight), int16_t(left + kWidth)};
}

GraphicElement Linear() {
  GraphicElement g{};
  g.fillPattern = 3, g.fillForeColor = 2, g.fillBackColor = 3;
  g.blend = 0x81, g.blendCentre = 0x77, g.blendSteps = kSteps;
  return g;
}

void Report(benchmark::State& state, long allocations) {
  const double blends = double(state.iterations()) * kElements;
  state.counters["allocations_per_blend"] = double(allocations) / blends;
  state.counters["allocations_per_step"] = double(allocations) / (blends * kSteps);
}

void BM_QuartzBlendPage(benchmark::State& state) {
  Setup& s = S();
  GraphicElement g = Linear();
  long allocations = 0;
  for (auto _ : state) {
    long before = gAllocations;
    for (int i = 0; i < kElements; ++i) {
      Rect r = ElementRect(i);
      gfx::CGContextBeginPath(s.ctx);
      gfx::CGContextAddRect(s.ctx, gfx::CGRectMake(r.left, 800 - r.bottom, kWidth, kHeight));
      CGGradClip(s.ctx, &g);
    }
    gfx::CGContextFlush(s.ctx);
    allocations += gAllocations - before;
  }
  Report(state, allocations);
}
BENCHMARK(BM_QuartzBlendPage)->Unit(benchmark::kMillisecond);

void BM_QuickDrawBlendPage(benchmark::State& state) {
  Setup& s = S();
  gfx::SetPort(s.port);
  GraphicElement g = Linear();
  long allocations = 0;
  for (auto _ : state) {
    long before = gAllocations;
    for (int i = 0; i < kElements; ++i) GradDraw(nullptr, ElementRect(i), &g, true, 0, 0x00010001);
    allocations += gAllocations - before;
  }
  Report(state, allocations);
}
BENCHMARK(BM_QuickDrawBlendPage)->Unit(benchmark::kMillisecond);

// The floor: the same 64 bands of every element, each filled with its colour
// straight through Cairo, clipped to the element.
void BM_CairoBandsFloor(benchmark::State& state) {
  Setup& s = S();
  cairo_t* cr = gfx::CGContextCairo(s.ctx);
  for (auto _ : state) {
    for (int i = 0; i < kElements; ++i) {
      Rect r = ElementRect(i);
      cairo_save(cr);
      cairo_rectangle(cr, r.left, r.top, kWidth, kHeight);
      cairo_clip(cr);
      const double band = double(kWidth) / kSteps;
      for (int k = 0; k < kSteps; ++k) {
        double t = double(k) / (kSteps - 1);
        cairo_set_source_rgb(cr, 1 - t, 0, t);
        cairo_rectangle(cr, r.left + k * band, r.top, band + 0.5, kHeight);
        cairo_fill(cr);
      }
      cairo_restore(cr);
    }
    cairo_surface_flush(cairo_get_target(cr));
  }
}
BENCHMARK(BM_CairoBandsFloor)->Unit(benchmark::kMillisecond);

}  // namespace
