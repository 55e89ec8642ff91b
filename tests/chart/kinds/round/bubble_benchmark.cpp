// A bubble chart of 3 series of 10000 bubbles built and drawn to PDF,
// against Cairo filling and stroking the chart's own 30000 circles directly
// (the floor).
#include <benchmark/benchmark.h>
#include <cairo-pdf.h>
#include <cairo.h>

#include <cmath>
#include <vector>

#include "chart/kinds/round/bubble_kind.h"
#include "chart/kinds/round/install_round_kinds.h"
#include "drawkit/element_table.h"
#include "platform/memory/memory.h"
#include "tests/chart/kinds/2d/chart_pages.h"

namespace {

constexpr int16_t kBubbles = 10000, kSeries = 3;

struct Bench {
  ChartPage page;
  ChartNotebook notebook;
  Bench() {
    page.SetUp();
    notebook.SetUp();
    InstallRoundChartKinds();
    mem::SetMoveOnEveryGrowth(false);  // the tests' check, not for timing
    // Three columns (X, Y and size) for each series.
    notebook.Prepare(kBubbleKind, 0, 0, kBubbles, 3 * kSeries);
  }
};

Bench* Get() {
  static Bench* b = new Bench();
  return b;
}

void BM_BuildAndDrawBubbles(benchmark::State& state) {
  Bench* b = Get();
  for (auto _ : state) {
    Handle table = nullptr;
    if (b->notebook.BuildTable(&table)) state.SkipWithError("build failed");
    cairo_surface_t* pdf = cairo_pdf_surface_create(nullptr, kPageWidth, kPageHeight);
    b->page.Render(pdf, table);
    cairo_surface_finish(pdf);
    cairo_surface_destroy(pdf);
    DisposeElemTable(table);
  }
}
BENCHMARK(BM_BuildAndDrawBubbles)->Unit(benchmark::kMillisecond);

// The floor: the chart's own 30000 circles, filled and stroked by Cairo.
void BM_CairoCirclesFloor(benchmark::State& state) {
  Bench* b = Get();
  Handle table = nullptr;
  if (b->notebook.BuildTable(&table)) state.SkipWithError("build failed");
  std::vector<double> x, y, r;
  const ElementTableHeader* t = TableHeader(table);
  for (int16_t n = t->first; n >= 0; n = ElementAt(table, n)->next) {
    const ElementRec* e = ElementAt(table, n);
    if (e->partId != -kBubblePart) continue;
    x.push_back((e->defining.left + e->defining.right) / 512.0);
    y.push_back((e->defining.top + e->defining.bottom) / 512.0);
    r.push_back((e->defining.right - e->defining.left) / 512.0);
  }
  DisposeElemTable(table);
  if (x.size() != size_t(kSeries) * kBubbles) state.SkipWithError("not every bubble was built");
  for (auto _ : state) {
    cairo_surface_t* pdf = cairo_pdf_surface_create(nullptr, kPageWidth, kPageHeight);
    cairo_t* cr = cairo_create(pdf);
    for (size_t i = 0; i < x.size(); i++) {
      cairo_new_path(cr);
      cairo_arc(cr, x[i], y[i], r[i], 0, 2 * M_PI);
      cairo_set_source_rgb(cr, 0.8, 0.8, 0.8);
      cairo_fill_preserve(cr);
      cairo_set_source_rgb(cr, 0.8, 0.8, 0.8);
      cairo_set_line_width(cr, 0.5);
      cairo_stroke(cr);
    }
    cairo_destroy(cr);
    cairo_surface_finish(pdf);
    cairo_surface_destroy(pdf);
  }
}
BENCHMARK(BM_CairoCirclesFloor)->Unit(benchmark::kMillisecond);

}  // namespace
