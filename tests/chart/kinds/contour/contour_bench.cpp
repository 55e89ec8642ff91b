// 10,000 seeded scattered points as an XYZ contour-line chart of 10 levels:
// the first build (points, triangulation, tracing, labels), a rebuild from
// the saved net, and the drawing to PDF, against the floor of qhull's
// Delaunay triangulation of the same points, a plain marching-triangles
// loop over it for the same levels, and Cairo stroking those segments to
// PDF. Each step is reported apart; the ratios are read off the report.
#include <benchmark/benchmark.h>
#include <cairo-pdf.h>

#include <array>
#include <vector>

#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/contour/contour_context.h"
#include "chart/kinds/contour/contour_kinds.h"
#include "drawkit/element_table.h"
#include "tests/chart/kinds/contour/contour_fixture.h"
#include "tests/chart/kinds/contour/qhull_floor.h"

namespace {

constexpr int kPoints = 10000;
constexpr double kLow = -1, kHigh = 8;  // 10 levels, one apart

// Every benchmark below shares this one chart. The rows are made by the member initializer, so
// they are there before the constructor body copies them into the sheet.
struct Bench {
  ChartPage page;
  ChartNotebook notebook;
  std::vector<XYZRow> rows = SeededRows(kPoints, 11);
  Bench() {
    page.SetUp();
    notebook.SetUp();
    InstallContourKinds();
    mem::SetMoveOnEveryGrowth(false);  // the tests' check, not for timing
    // There is no benchmark state here to report a failure to, so a failed preparation ends the
    // process.
    if (notebook.Prepare(kXYZContourLineKind, 0, 0, kPoints, 3)) std::abort();
    // Data starts at row 2 and column 2 of the sheet. The last of the 10,000 rows lands on row
    // 10001, which still fits the int16_t index.
    for (size_t r = 0; r < rows.size(); r++)
      for (int k = 0; k < 3; k++) notebook.SetNumber(int16_t(r + 2), int16_t(k + 2), rows[r][size_t(k)]);
    Axis a{};
    GetFormat(-2, 5, 0, &a, sizeof a);
    // With the automatic flags cleared, the limits and step set below stand. March walks the same
    // kLow to kHigh in steps of 1, so the chart and the floor work on equal levels.
    a.options &= ~uint32_t(kAxisAutoMin | kAxisAutoMax | kAxisAutoMajor | kAxisAutoMinor);
    a.minimum.set(kLow), a.maximum.set(kHigh), a.majorStep.set(1), a.minorDivisions = 1;
    SetFormat(-2, 5, 0, &a, sizeof a);
  }
};

Bench& TheBench() {
  // Built at the first call and never deleted. Each benchmark calls this before its timed loop, so
  // the setup is not measured.
  static Bench* b = new Bench;
  return *b;
}

void Build(benchmark::State& state, Bench& b, bool fresh) {
  Handle table = nullptr;
  // This call is the only difference between a first build and a rebuild. It runs inside the timed
  // loop of FirstBuild, as does the disposal of the table.
  if (fresh) XYZFormatSquash(theFormatList);
  if (b.notebook.BuildTable(&table)) state.SkipWithError("build failed");
  DisposeElemTable(table);
}

void FirstBuild(benchmark::State& state) {
  Bench& b = TheBench();
  for (auto _ : state) Build(state, b, true);
}
BENCHMARK(FirstBuild)->Unit(benchmark::kMillisecond);

void RebuildFromSavedNet(benchmark::State& state) {
  Bench& b = TheBench();
  // An untimed build leaves a net to reuse, whichever benchmarks ran before. The counter is read
  // after it, so this triangulation is not counted.
  Build(state, b, true);
  const uint32_t before = gContourTriangulations;
  for (auto _ : state) Build(state, b, false);
  // A changed counter means the loop timed a triangulation, and its figure would say nothing about
  // reuse.
  if (gContourTriangulations != before) state.SkipWithError("the rebuild triangulated");
}
BENCHMARK(RebuildFromSavedNet)->Unit(benchmark::kMillisecond);

void DrawToPdf(benchmark::State& state) {
  Bench& b = TheBench();
  Handle table = nullptr;
  // The table is built once outside the loop, so only drawing is timed.
  if (b.notebook.BuildTable(&table)) state.SkipWithError("build failed");
  for (auto _ : state) {
    cairo_surface_t* pdf = cairo_pdf_surface_create("/dev/null", kPageWidth, kPageHeight);
    b.page.Render(pdf, table);
    // Cairo completes the PDF output when the surface is finished, so this belongs in the timed
    // part.
    cairo_surface_finish(pdf);
    cairo_surface_destroy(pdf);
  }
  DisposeElemTable(table);
}
BENCHMARK(DrawToPdf)->Unit(benchmark::kMillisecond);

// Marching triangles: one segment for each level that crosses a triangle.
std::vector<std::array<double, 4>> March(const std::vector<XYZRow>& rows, const std::vector<std::array<int, 3>>& tris) {
  std::vector<std::array<double, 4>> segments;
  for (const auto& t : tris)
    for (double v = kLow; v <= kHigh; v += 1) {
      double pts[4];
      // Counts coordinates, not points: each crossing adds two, so a whole segment is n == 4.
      int n = 0;
      for (int k = 0; k < 3 && n < 4; k++) {
        const XYZRow &a = rows[size_t(t[size_t(k)])], &b = rows[size_t(t[size_t((k + 1) % 3)])];
        // A corner exactly on the level counts as above it, so a triangle has either no crossing
        // or two. With heights 1, 2, 3 and level 2, edge 1-2 crosses at f = 1, edge 2-3 is skipped
        // and edge 3-1 crosses at f = 0.5. Edges of equal heights are skipped too, which keeps the
        // division below from being by zero.
        if ((a[2] < v) == (b[2] < v)) continue;
        const double f = (v - a[2]) / (b[2] - a[2]);
        pts[n++] = a[0] + f * (b[0] - a[0]);
        pts[n++] = a[1] + f * (b[1] - a[1]);
      }
      if (n == 4) segments.push_back({pts[0], pts[1], pts[2], pts[3]});
    }
  return segments;
}

void Stroke(const std::vector<std::array<double, 4>>& segments) {
  cairo_surface_t* pdf = cairo_pdf_surface_create("/dev/null", kPageWidth, kPageHeight);
  cairo_t* cr = cairo_create(pdf);
  cairo_set_line_width(cr, 0.5);
  for (const auto& s : segments) {
    // Maps the data square of 0 to 10 onto 50 to 550 and turns Y over, since Cairo's Y runs down:
    // (2, 3) goes to (150, 400).
    cairo_move_to(cr, 50 + 50 * s[0], 550 - 50 * s[1]);
    cairo_line_to(cr, 50 + 50 * s[2], 550 - 50 * s[3]);
  }
  // All segments are subpaths of one path and are stroked in a single call.
  cairo_stroke(cr);
  cairo_destroy(cr);
  cairo_surface_finish(pdf);
  cairo_surface_destroy(pdf);
}

void FloorTriangulate(benchmark::State& state) {
  Bench& b = TheBench();
  for (auto _ : state) benchmark::DoNotOptimize(QhullTriangles(b.rows));
}
BENCHMARK(FloorTriangulate)->Unit(benchmark::kMillisecond);

void FloorMarch(benchmark::State& state) {
  Bench& b = TheBench();
  // Triangulated before the loop, so only the marching is timed.
  const auto tris = QhullTriangles(b.rows);
  for (auto _ : state) benchmark::DoNotOptimize(March(b.rows, tris));
}
BENCHMARK(FloorMarch)->Unit(benchmark::kMillisecond);

void FloorStroke(benchmark::State& state) {
  Bench& b = TheBench();
  const auto segments = March(b.rows, QhullTriangles(b.rows));
  for (auto _ : state) Stroke(segments);
}
BENCHMARK(FloorStroke)->Unit(benchmark::kMillisecond);

void Floor(benchmark::State& state) {
  Bench& b = TheBench();
  // All three floor steps run in each iteration, giving one total to set against the chart's build
  // and drawing.
  for (auto _ : state) Stroke(March(b.rows, QhullTriangles(b.rows)));
}
BENCHMARK(Floor)->Unit(benchmark::kMillisecond);

}  // namespace
