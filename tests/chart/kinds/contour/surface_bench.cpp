// A 100 x 100 Z table (19 602 triangles, 10 bands) as a filled surface with
// its hidden-line mesh, built and drawn to PDF, against the floor of Cairo
// filling the same triangle pieces band by band and stroking the same
// visible segments straight from their points. The ratio is read off the
// report: (Build + DrawToPdf) / Floor.
//
// Seeded scattered X, Y, Z rows (1 000 to 31 999 of them, the last a full
// sheet) built as the XYZ surface line kind against the floor of qhull's
// Delaunay triangulation of the same points: XYZSurfaceLine/n over
// QhullDelaunay/n shows how far the build stands above the floor as n grows.
//
// A long Z table, 32 000 rows of three columns, built as the surface line
// kind (34, its hidden-line pass) against the floor of the surface fill kind
// (35) built from the same table: LongSurfaceLine / LongSurfaceFill.
#include <benchmark/benchmark.h>
#include <cairo-pdf.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/contour/contour_context.h"
#include "chart/kinds/contour/contour_kinds.h"
#include "chart/kinds/contour/contour_lines.h"
#include "chart/kinds/contour/surface_kinds.h"
#include "drawkit/element_table.h"
#include "tests/chart/kinds/contour/contour_fixture.h"
#include "tests/chart/kinds/contour/qhull_floor.h"

namespace {

constexpr int kSide = 100;
constexpr int kLongRows = 32000, kLongColumns = 3;

// n rows whose X steps by one every 177 rows, with Y and Z waves along
// the rows: a full sheet's columns of points, each a long wavy line.
std::vector<XYZRow> ColumnRows(int n) {
  std::vector<XYZRow> rows;
  for (int r = 1; r <= n; r++)
    rows.push_back({double(r / 177), 50 + 40 * std::sin(r / 40.0 + 2), 50 + 40 * std::sin(r / 900.0 + 3)});
  return rows;
}

// n rows of X, Y and Z each drawn at random in [0, 100): a rough surface
// whose slopes face every way.
std::vector<XYZRow> RandomRows(int n) {
  std::mt19937 random(5);
  std::uniform_real_distribution<double> at(0, 100);
  std::vector<XYZRow> rows;
  for (int r = 0; r < n; r++) {
    const double x = at(random), y = at(random);
    rows.push_back({x, y, at(random)});
  }
  return rows;
}

// The rows of a form: 0 seeded hills, 1 columns, 2 random.
std::vector<XYZRow> RowsOf(int n, int64_t form) {
  return form == 0 ? SeededRows(n, 11) : form == 1 ? ColumnRows(n) : RandomRows(n);
}

struct Bench {
  ChartPage page;
  ChartNotebook notebook;
  Bench() {
    page.SetUp();
    notebook.SetUp();
    InstallContourKinds();
    InstallSurfaceKinds();
    mem::SetMoveOnEveryGrowth(false);  // the tests' check, not for timing
    Square();
  }
  // The 100 x 100 table as a filled surface with its mesh.
  void Square() {
    if (shown == 0) return;
    shown = 0;
    if (notebook.Prepare(kSurfaceFillKind, 0, 0, kSide, kSide)) std::abort();
    for (int s = 0; s < kSide; s++)
      for (int k = 0; k < kSide; k++)
        notebook.SetNumber(int16_t(k + 2), int16_t(s + 2), Landscape(k * 10.0 / (kSide - 1), s * 10.0 / (kSide - 1)));
    Axis a{};
    GetFormat(-2, 5, 0, &a, sizeof a);
    a.options &= ~uint32_t(kAxisAutoMin | kAxisAutoMax | kAxisAutoMajor | kAxisAutoMinor);
    a.minimum.set(-1), a.maximum.set(8), a.majorStep.set(1), a.minorDivisions = 1;
    SetFormat(-2, 5, 0, &a, sizeof a);
    FreeContourOptions o{};
    GetFormat(kContourOptionsItem, 0, 0, &o, sizeof o);
    o.bits |= kSurfaceMesh;
    SetFormat(kContourOptionsItem, 0, 0, &o, sizeof o);
  }
  // The long table as the given kind: smooth waves, or rough (scattered
  // values in [-3, 3) as heights) of that many rows.
  void Long(int16_t kind, bool rough = false, int rows = kLongRows) {
    const int key = kind + (rough ? 100 : 0) + 1000 * rows;
    if (shown == key) return;
    shown = key;
    if (notebook.Prepare(ChartKindOrNone(kind), 0, 0, int16_t(rows), kLongColumns)) std::abort();
    std::mt19937 random(3);
    std::uniform_real_distribution<double> at(-3, 3);
    for (int k = 0; k < rows; k++)
      for (int s = 0; s < kLongColumns; s++)
        notebook.SetNumber(int16_t(k + 2), int16_t(s + 2),
                           rough ? at(random) : std::sin(k * 0.01) * std::cos(s * 0.7) + 0.001 * (k % 97));
  }
  // n seeded scattered rows as the XYZ surface line kind.
  void Scattered(int n, int64_t form) {
    if (shown == 1000000 * int(form + 1) + n) return;
    shown = 1000000 * int(form + 1) + n;
    rows = RowsOf(n, form);
    if (notebook.Prepare(kXYZSurfaceLineKind, 0, 0, int16_t(n), 3)) std::abort();
    for (size_t r = 0; r < rows.size(); r++)
      for (int k = 0; k < 3; k++) notebook.SetNumber(int16_t(r + 2), int16_t(k + 2), rows[r][size_t(k)]);
  }
  int shown = -1;
  std::vector<XYZRow> rows;
};

Bench& TheBench() {
  static Bench* b = new Bench;
  b->Square();
  return *b;
}

void Build(benchmark::State& state) {
  Bench& b = TheBench();
  for (auto _ : state) {
    Handle table = nullptr;
    if (b.notebook.BuildTable(&table)) state.SkipWithError("build failed");
    DisposeElemTable(table);
  }
}
BENCHMARK(Build)->Unit(benchmark::kMillisecond);

void DrawToPdf(benchmark::State& state) {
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
BENCHMARK(DrawToPdf)->Unit(benchmark::kMillisecond);

// The built chart's band pieces (one list of polygons per band) and its
// visible level-line pieces, in page points.
struct Shapes {
  std::vector<std::vector<std::vector<double>>> bands;
  std::vector<std::vector<double>> lines;
};

std::vector<double> Points(const uint8_t* p, uint16_t n) {
  std::vector<double> out;
  for (uint16_t k = 0; k < n; k++) {
    int32_t v, h;
    std::memcpy(&v, p + 8 * k, 4);
    std::memcpy(&h, p + 8 * k + 4, 4);
    out.push_back(h / 256.0), out.push_back(v / 256.0);
  }
  return out;
}

Shapes TheShapes() {
  Bench& b = TheBench();
  Handle table = nullptr;
  Shapes s;
  if (b.notebook.BuildTable(&table)) return s;
  const ElementTableHeader* t = TableHeader(table);
  for (int16_t n = t->first; n >= 0; n = ElementAt(table, n)->next) {
    const ElementRec* e = ElementAt(table, n);
    const uint8_t* at = reinterpret_cast<const uint8_t*>(*e->second) + e->data2;
    if (e->partId == -68 && e->kind == kKindChartMultiPoly) {
      uint32_t subs;
      std::memcpy(&subs, at + 4, 4);
      std::vector<std::vector<double>> band;
      at += 8;
      for (uint32_t k = 0; k < subs; k++) {
        uint16_t count;
        std::memcpy(&count, at, 2);
        band.push_back(Points(at + 2, count));
        at += 2 + 8 * count;
      }
      s.bands.push_back(band);
    } else if ((e->partId == -kLinePart || e->partId == -kLabelledLinePart) && e->kind == kKindChartPolygon) {
      uint16_t count;
      std::memcpy(&count, at, 2);
      s.lines.push_back(Points(at + 2, count));
    }
  }
  DisposeElemTable(table);
  return s;
}

void Floor(benchmark::State& state) {
  const Shapes s = TheShapes();
  if (s.bands.empty() || s.lines.empty()) state.SkipWithError("nothing built");
  for (auto _ : state) {
    cairo_surface_t* pdf = cairo_pdf_surface_create("/dev/null", kPageWidth, kPageHeight);
    cairo_t* cr = cairo_create(pdf);
    double grey = 0.1;
    for (const auto& band : s.bands) {
      for (const auto& poly : band) {
        cairo_move_to(cr, poly[0], poly[1]);
        for (size_t k = 2; k + 1 < poly.size(); k += 2) cairo_line_to(cr, poly[k], poly[k + 1]);
        cairo_close_path(cr);
      }
      cairo_set_source_rgb(cr, grey, grey, grey);
      cairo_fill(cr);
      grey += 0.08;
    }
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 0.5);
    for (const auto& line : s.lines) {
      cairo_move_to(cr, line[0], line[1]);
      for (size_t k = 2; k + 1 < line.size(); k += 2) cairo_line_to(cr, line[k], line[k + 1]);
    }
    cairo_stroke(cr);
    cairo_destroy(cr);
    cairo_surface_finish(pdf);
    cairo_surface_destroy(pdf);
  }
}
BENCHMARK(Floor)->Unit(benchmark::kMillisecond);

void BuildLong(benchmark::State& state, int16_t kind) {
  static Bench* b = &TheBench();
  b->Long(kind);
  for (auto _ : state) {
    Handle table = nullptr;
    if (b->notebook.BuildTable(&table)) state.SkipWithError("build failed");
    DisposeElemTable(table);
  }
}
void LongSurfaceFill(benchmark::State& state) { BuildLong(state, 35); }
void LongSurfaceLine(benchmark::State& state) { BuildLong(state, 34); }
BENCHMARK(LongSurfaceFill)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(LongSurfaceLine)->Unit(benchmark::kMillisecond)->Iterations(1);

// A rough Z table of three columns, as the surface line kind and, for the
// floor, as the surface fill kind, at a few lengths:
// RoughSurfaceLine/n over RoughSurfaceFill/n.
// A full sheet's surface line needs more pieces than a chart holds: its
// time is the time to its refusal, and its counter "refused" says 1.
void Rough(benchmark::State& state, int16_t kind) {
  static Bench* b = &TheBench();
  b->Long(kind, true, int(state.range(0)));
  for (auto _ : state) {
    Handle table = nullptr;
    const int16_t err = b->notebook.BuildTable(&table);
    if (err && err != kChartTooManyParts) state.SkipWithError("build failed");
    state.counters["refused"] = err == kChartTooManyParts ? 1 : 0;
    DisposeElemTable(table);
  }
}
void RoughSurfaceFill(benchmark::State& state) { Rough(state, 35); }
void RoughSurfaceLine(benchmark::State& state) { Rough(state, 34); }
BENCHMARK(RoughSurfaceFill)->Unit(benchmark::kMillisecond)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(31999);
BENCHMARK(RoughSurfaceLine)->Unit(benchmark::kMillisecond)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(31999)->Iterations(1);

void XYZSurfaceLine(benchmark::State& state) {
  static Bench* b = &TheBench();
  b->Scattered(int(state.range(0)), state.range(1));
  for (auto _ : state) {
    Handle table = nullptr;
    XYZFormatSquash(theFormatList);  // a first build: the net is made afresh
    if (b->notebook.BuildTable(&table)) state.SkipWithError("build failed");
    DisposeElemTable(table);
  }
}
BENCHMARK(XYZSurfaceLine)->Unit(benchmark::kMillisecond)->ArgsProduct({{1000, 4000, 16000, 31999}, {0, 1, 2}})->Iterations(1);

void QhullDelaunay(benchmark::State& state) {
  const std::vector<XYZRow> rows = RowsOf(int(state.range(0)), state.range(1));
  for (auto _ : state) benchmark::DoNotOptimize(QhullTriangles(rows));
}
BENCHMARK(QhullDelaunay)->Unit(benchmark::kMillisecond)->ArgsProduct({{1000, 4000, 16000, 31999}, {0, 1, 2}});

}  // namespace
