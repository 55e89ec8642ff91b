// A page of 10,000 rectangles: the redraw after one element changed (its
// update region only) against a full redraw and against Cairo filling and
// stroking the same rectangles (the floor), and the selection summary after
// a click selected one element.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include "drawing/window/draw_clicks.h"
#include "drawing/window/draw_update.h"
#include "drawing/window/selection_summary.h"
#include "drawing_page_fixture.h"
#include "ui/windows/root_window.h"
#include "ui/windows/window_events.h"

namespace {

constexpr int kSide = 100;            // 100 x 100 rectangles
constexpr int kStep = 6, kSize = 5;   // points

struct Bench : drawfixture::DrawingPage {
  void TestBody() override {}
};

Bench* Make() {
  static Bench* b = nullptr;
  if (b) return b;
  b = new Bench();
  b->OpenForBenchmark(kSide * kStep + 40, kSide * kStep + 80);
  for (int r = 0; r < kSide; ++r)
    for (int c = 0; c < kSide; ++c) b->AddRect(r * kStep, c * kStep, r * kStep + kSize, c * kStep + kSize, 5);
  return b;
}

void Redraw(WindowRef window) {
  gfx::SetPort(win::GetWindowPort(window));
  UpdateWindow(window, false);
}

void BM_FullRedraw(benchmark::State& state) {
  Bench* b = Make();
  for (auto _ : state) {
    win::InvalWindowRect(b->window, win::GetWindowPortBounds(b->window));
    Redraw(b->window);
  }
}
BENCHMARK(BM_FullRedraw)->Unit(benchmark::kMillisecond);

void BM_OneElementRedraw(benchmark::State& state) {
  Bench* b = Make();
  int16_t middle = int16_t(kSide * kSide / 2 + kSide / 2);
  for (auto _ : state) {
    InvalElement(b->window, middle);
    Redraw(b->window);
  }
}
BENCHMARK(BM_OneElementRedraw)->Unit(benchmark::kMillisecond);

// The floor: Cairo filling and stroking the same rectangles on a surface of the window's size.
void BM_CairoFloor(benchmark::State& state) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kSide * kStep + 40, kSide * kStep + 80);
  cairo_t* cr = cairo_create(s);
  cairo_set_line_width(cr, 1);
  for (auto _ : state) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    for (int r = 0; r < kSide; ++r)
      for (int c = 0; c < kSide; ++c) {
        cairo_rectangle(cr, c * kStep + 0.5, r * kStep + 36.5, kSize, kSize);
        cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_stroke(cr);
      }
    cairo_surface_flush(s);
  }
  cairo_destroy(cr);
  cairo_surface_destroy(s);
}
BENCHMARK(BM_CairoFloor)->Unit(benchmark::kMillisecond);

void BM_GetSelectedInfoAfterAClick(benchmark::State& state) {
  Bench* b = Make();
  WindowClickParams click{};
  click.where = b->Local(kStep * 50 + 2, kStep * 50 + 2);
  ClickOn(b->window, &click);
  for (auto _ : state) benchmark::DoNotOptimize(GetSelectedInfo(b->window));
}
BENCHMARK(BM_GetSelectedInfoAfterAClick)->Unit(benchmark::kMicrosecond);

}  // namespace
