// A filled wire-frame of 175 x 175 cells with ramp colours, seen in
// perspective (30 625 distances sorted), built and drawn to PDF, against the
// floor of the same quadrilaterals filled with Cairo directly in the same
// order; and the build and the drawing alone. (An element table holds at
// most about 32 000 elements, numbered in 16 bits as a notebook file stores
// them, so 200 x 200 cells cannot be built.)
#include <benchmark/benchmark.h>
#include <cairo-pdf.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "chart/engine/format_list.h"
#include "chart/kinds/3d/install_kinds.h"
#include "chart/kinds/3d/scene.h"
#include "chart/kinds/3d/series_kinds.h"
#include "drawkit/element_table.h"
#include "tests/chart/kinds/3d/three_d_fixture.h"

namespace {

constexpr int16_t kSide = 176;  // points a side: 175 cells

struct Bench {
  ChartPage page;
  ChartNotebook notebook;
  Bench() {
    page.SetUp();
    notebook.SetUp();
    mem::SetMoveOnEveryGrowth(false);  // the tests' check, not for timing
    InstallThreeDimensionalKinds();
    if (int16_t err = notebook.Prepare(k3DWireFrameKind, 0, 0, kSide, kSide)) {
      std::fprintf(stderr, "the chart cannot be made: %d\n", err);
      std::abort();
    }
    tOptions3dWireFrame o{uint16_t(kWireFrameFilled | kWireFrameRamp)};
    SetFormat(kWireFrameOptionsItem, 0, 0, &o, sizeof o);
    tOptions3d view{};
    GetFormat(kOptions3dItem, 0, 0, &view, sizeof view);
    view.perspective = 60;
    SetFormat(kOptions3dItem, 0, 0, &view, sizeof view);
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

void BuildOnly(benchmark::State& state) {
  Bench& b = TheBench();
  for (auto _ : state) {
    Handle table = nullptr;
    if (int16_t err = b.notebook.BuildTable(&table)) {
      std::fprintf(stderr, "build: %d\n", err);
      state.SkipWithError("build failed");
    }
    DisposeElemTable(table);
  }
}
BENCHMARK(BuildOnly)->Unit(benchmark::kMillisecond);

void DrawOnly(benchmark::State& state) {
  Bench& b = TheBench();
  Handle table = nullptr;
  if (b.notebook.BuildTable(&table)) state.SkipWithError("build failed");
  for (auto _ : state) {
    cairo_surface_t* pdf = cairo_pdf_surface_create("/dev/null", kPageWidth, kPageHeight);
    b.page.Render(pdf, table);
    cairo_surface_finish(pdf);
    cairo_surface_destroy(pdf);
  }
  DisposeElemTable(table);
}
BENCHMARK(DrawOnly)->Unit(benchmark::kMillisecond);

// The floor: the built cells' quadrilaterals, in the build's order, filled
// with Cairo straight from their points.
void Floor(benchmark::State& state) {
  Bench& b = TheBench();
  Handle table = nullptr;
  if (b.notebook.BuildTable(&table)) state.SkipWithError("build failed");
  std::vector<std::vector<LargePoint>> cells;
  std::vector<int16_t> bands;
  for (const ElementRec* e : PartsOf(table, kWireRampCell)) {
    cells.push_back(PolyPoints(e));
    bands.push_back(e->seriesId);
  }
  DisposeElemTable(table);
  if (cells.size() != size_t(kSide - 1) * size_t(kSide - 1)) state.SkipWithError("not every cell was built");
  for (auto _ : state) {
    cairo_surface_t* pdf = cairo_pdf_surface_create("/dev/null", kPageWidth, kPageHeight);
    cairo_t* cr = cairo_create(pdf);
    cairo_scale(cr, 2.0 / 256, 2.0 / 256);
    for (size_t i = 0; i < cells.size(); i++) {
      const std::vector<LargePoint>& q = cells[i];
      cairo_move_to(cr, q[0].h, q[0].v);
      for (size_t k = 1; k < q.size(); k++) cairo_line_to(cr, q[k].h, q[k].v);
      cairo_close_path(cr);
      const double grey = (bands[i] % 40) / 40.0;
      cairo_set_source_rgb(cr, grey, grey, grey);
      cairo_fill(cr);
    }
    cairo_destroy(cr);
    cairo_surface_finish(pdf);
    cairo_surface_destroy(pdf);
  }
}
BENCHMARK(Floor)->Unit(benchmark::kMillisecond);

}  // namespace
