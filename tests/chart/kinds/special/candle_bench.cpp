// A candle chart of 8000 categories built and drawn to PDF, against the
// floor of Cairo stroking and filling the same lines and boxes directly.
// The chart shows its data parts only, so that both draw the same glyphs
// (8000 category labels would measure the text engine instead).
#include <benchmark/benchmark.h>
#include <cairo-pdf.h>

#include <cstring>
#include <vector>

#include "chart/engine/chart_scripts.h"
#include "chart/fitting/script_builders.h"
#include "chart/kinds/round/build_steps_install.h"
#include "chart/kinds/special/install_special_kinds.h"
#include "chart/kinds/special/whisker_chart.h"
#include "drawkit/element_table.h"
#include "tests/chart/kinds/2d/chart_pages.h"

namespace {

constexpr int16_t kCategories = 8000;

struct Bench {
  ChartPage page;
  ChartNotebook notebook;
  std::vector<LargeRect> lines, boxes;  // from the built chart, in large units
  Bench() {
    page.SetUp();
    notebook.SetUp();
    InstallChartBuildSteps();
    InstallScriptBuilders();
    InstallSpecialChartKinds();
    mem::SetMoveOnEveryGrowth(false);  // the tests' check, not for timing
    notebook.Prepare(kCandleKind, 0x4000, 0, kCategories, 4);
    Handle table = nullptr;
    notebook.BuildTable(&table);
    const ElementTableHeader* t = TableHeader(table);
    for (int16_t n = t->first; n >= 0; n = ElementAt(table, n)->next) {
      const ElementRec* e = ElementAt(table, n);
      if (e->partId == -kWhiskerPart) lines.push_back(e->bounds);
      if (e->partId == -kCandleRisingPart || e->partId == -kCandleFallingPart) boxes.push_back(e->defining);
    }
    DisposeElemTable(table);
  }
};

Bench& TheBench() {
  static Bench* b = new Bench;
  return *b;
}

void BuiltAndDrawn(benchmark::State& state) {
  Bench& b = TheBench();
  for (auto _ : state) {
    Handle table = nullptr;
    if (b.notebook.BuildTable(&table)) state.SkipWithError("build failed");
    cairo_surface_t* pdf = cairo_pdf_surface_create("/dev/null", kPageWidth, kPageHeight);
    b.page.Render(pdf, table);
    cairo_surface_finish(pdf);
    cairo_surface_destroy(pdf);
    DisposeElemTable(table);
  }
  state.counters["glyphs"] = double(b.boxes.size());
}
BENCHMARK(BuiltAndDrawn)->Unit(benchmark::kMillisecond);

// The floor: the same high-low lines stroked and boxes filled and framed.
void Floor(benchmark::State& state) {
  Bench& b = TheBench();
  for (auto _ : state) {
    cairo_surface_t* pdf = cairo_pdf_surface_create("/dev/null", kPageWidth, kPageHeight);
    cairo_t* cr = cairo_create(pdf);
    cairo_scale(cr, 1 / 256.0, 1 / 256.0);
    cairo_set_line_width(cr, 128);
    for (const LargeRect& l : b.lines) {
      cairo_move_to(cr, (l.left + l.right) / 2, l.top);
      cairo_line_to(cr, (l.left + l.right) / 2, l.bottom);
      cairo_stroke(cr);
    }
    for (const LargeRect& r : b.boxes) {
      cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
      cairo_set_source_rgb(cr, 1, 1, 1);
      cairo_fill_preserve(cr);
      cairo_set_source_rgb(cr, 0, 0, 0);
      cairo_stroke(cr);
    }
    cairo_destroy(cr);
    cairo_surface_finish(pdf);
    cairo_surface_destroy(pdf);
  }
}
BENCHMARK(Floor)->Unit(benchmark::kMillisecond);

}  // namespace
