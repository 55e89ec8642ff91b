// 20 series by 200 categories of box columns built and drawn to PDF, against
// the floor of the same corners projected by a plain 4 x 4 loop and the same
// polygons filled with Cairo directly.
#include <benchmark/benchmark.h>
#include <cairo-pdf.h>

#include <cstring>
#include <vector>

#include "chart/kinds/3d/column_chart.h"
#include "chart/kinds/3d/scene.h"
#include "drawkit/element_table.h"
#include "tests/chart/kinds/3d/three_d_fixture.h"

namespace {

constexpr int16_t kSeries = 20, kCategories = 200;

struct Bench {
  ChartPage page;
  ChartNotebook notebook;
  Bench() {
    page.SetUp();
    notebook.SetUp();
    mem::SetMoveOnEveryGrowth(false);  // the tests' check, not for timing
    PrepareColumnChart(&notebook, kCategories, kSeries);
  }
  ~Bench() {
    notebook.TearDown();
    page.TearDown();
  }
};

Bench& TheBench() {
  static Bench* b = new Bench;
  return *b;
}

void BuildAndDraw(benchmark::State& state) {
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
}
BENCHMARK(BuildAndDraw)->Unit(benchmark::kMillisecond);

// The build alone, to tell the build's share from the drawing's.
void BuildOnly(benchmark::State& state) {
  Bench& b = TheBench();
  for (auto _ : state) {
    Handle table = nullptr;
    if (b.notebook.BuildTable(&table)) state.SkipWithError("build failed");
    DisposeElemTable(table);
  }
}
BENCHMARK(BuildOnly)->Unit(benchmark::kMillisecond);

// The floor: every corner of every column through a plain 4 x 4 product and
// three faces of each filled straight with Cairo.
void Floor(benchmark::State& state) {
  TheBench();
  double m[4][4];
  for (int i = 0; i < 4; i++)
    for (int j = 0; j < 4; j++) m[i][j] = PMatrix.at(i, j);
  for (auto _ : state) {
    cairo_surface_t* pdf = cairo_pdf_surface_create("/dev/null", kPageWidth, kPageHeight);
    cairo_t* cr = cairo_create(pdf);
    cairo_scale(cr, 2.0 / 256, 2.0 / 256);
    for (int s = 1; s <= kSeries; s++)
      for (int c = 1; c <= kCategories; c++) {
        double px[8], py[8];
        for (int k = 0; k < 8; k++) {
          const double x = c - (k & 1 ? 0.75 : 0.25), y = s - (k & 2 ? 0.25 : 0.75), z = k & 4 ? 5 : 0;
          px[k] = m[0][0] * x + m[0][1] * y + m[0][2] * z + m[0][3] + Xfo;
          py[k] = m[1][0] * x + m[1][1] * y + m[1][2] * z + m[1][3] + Yfo;
        }
        static const int kFaces[3][4] = {{4, 5, 7, 6}, {0, 1, 5, 4}, {0, 2, 6, 4}};
        for (const auto& f : kFaces) {
          cairo_move_to(cr, px[f[0]], py[f[0]]);
          for (int k = 1; k < 4; k++) cairo_line_to(cr, px[f[k]], py[f[k]]);
          cairo_close_path(cr);
          cairo_set_source_rgb(cr, 0.3, 0.5, 0.8);
          cairo_fill_preserve(cr);
          cairo_set_source_rgb(cr, 0, 0, 0);
          cairo_stroke(cr);
        }
      }
    cairo_destroy(cr);
    cairo_surface_finish(pdf);
    cairo_surface_destroy(pdf);
  }
}
BENCHMARK(Floor)->Unit(benchmark::kMillisecond);

}  // namespace

