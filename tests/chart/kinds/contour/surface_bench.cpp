// A 100 x 100 Z table (19 602 triangles, 10 bands) as a filled surface with
// its hidden-line mesh, built and drawn to PDF, against the floor of Cairo
// filling the same triangle pieces band by band and stroking the same
// visible segments straight from their points. The ratio is read off the
// report: (Build + DrawToPdf) / Floor.
//
// A long Z table, 32 000 rows of three columns, built as the surface line
// kind (34, its hidden-line pass) against the floor of the surface fill kind
// (35) built from the same table: LongSurfaceLine / LongSurfaceFill.
#include <benchmark/benchmark.h>
#include <cairo-pdf.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/contour/contour_context.h"
#include "chart/kinds/contour/contour_kinds.h"
#include "chart/kinds/contour/contour_lines.h"
#include "chart/kinds/contour/surface_kinds.h"
#include "drawkit/element_table.h"
#include "tests/chart/kinds/contour/contour_fixture.h"

namespace {

constexpr int kSide = 100;
constexpr int kLongRows = 32000, kLongColumns = 3;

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
  // The long table as the given kind.
  void Long(int16_t kind) {
    if (shown == kind) return;
    shown = kind;
    if (notebook.Prepare(ChartKindOrNone(kind), 0, 0, kLongRows, kLongColumns)) std::abort();
    for (int s = 0; s < kLongColumns; s++)
      for (int k = 0; k < kLongRows; k++)
        notebook.SetNumber(int16_t(k + 2), int16_t(s + 2), std::sin(k * 0.01) * std::cos(s * 0.7) + 0.001 * (k % 97));
  }
  int16_t shown = -1;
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

}  // namespace
