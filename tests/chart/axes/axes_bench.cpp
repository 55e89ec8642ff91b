// Two axes of 5,001 tick entries each with grids and tick marks on, built by
// MakeChart and drawn to PNG and PDF, against Cairo stroking the same
// segments directly; and the rebuild of a chart whose kind builds nothing.
#include <benchmark/benchmark.h>
#include <cairo-pdf.h>
#include <cairo.h>

#include <cstring>
#include <vector>

#include "chart/axes/axis_records.h"
#include "chart/engine/build_pipeline.h"
#include "chart/engine/chart_list.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/engine/gather.h"
#include "chart/engine/kind_table.h"
#include "drawkit/element_table.h"
#include "foundation/liststore.h"
#include "tests/chart/axes/frame_chart.h"
#include "tests/chart/axes/frame_chart_page.h"
#include "tests/chart/engine/chart_fixture.h"
#include "tests/chart/kind_entries.h"

namespace {

constexpr double kLast = 5000;

// The chart fixture's notebook with the frame chart gathered, its axes
// scaled by hand to 5,001 entries each.
struct Notebook : ChartTest {
  void TestBody() override {}
  void Make() {
    SetUp();
    InstallFrameKind(false);
    AddDataSheet(10, 5);
    for (int16_t r = 1; r <= 5; r++) SetNumber(r, 1, r);
    Select({1, 1, 5, 1});
    MakeChart(1);
    SelectToGather(1, kColumnKind, 0);
    for (int16_t n : {1, 3}) {
      Axis a{};
      GetFormat(-2, n, 0, &a, sizeof a);
      a.options = kAxisValue;  // manual scale
      a.minimum.set(0);
      a.maximum.set(kLast);
      a.majorStep.set(5);
      a.minorDivisions = 5;
      SetFormat(-2, n, 0, &a, sizeof a);
    }
  }
};

// The notebook, the page and the chart built once for the drawing runs.
struct Built {
  Notebook nb;
  FramePage page;
  Handle table = nullptr;
  int32_t points = 0;
};
Built& TheChart() {
  static Built* b = nullptr;
  if (b) return *b;
  b = new Built();
  b->nb.Make();
  b->page.SetUp();
  BuildFrameChart(&b->table);
  const ElementTableHeader* t = TableHeader(b->table);
  for (int16_t n = t->first; n >= 0; n = ElementAt(b->table, n)->next) {
    const ElementRec* e = ElementAt(b->table, n);
    if (e->kind != kKindChartPolyLine) continue;
    uint16_t count;
    std::memcpy(&count, *Handle(e->second) + e->data2, 2);
    b->points += count;
  }
  return *b;
}

void BM_MakeChartOfTwoLongAxes(benchmark::State& state) {
  Built& b = TheChart();
  for (auto _ : state) {
    Handle table = nullptr;
    if (BuildFrameChart(&table)) state.SkipWithError("the build failed");
    benchmark::DoNotOptimize(table);
    DisposeElemTable(table);
  }
  state.counters["points"] = b.points;
}
BENCHMARK(BM_MakeChartOfTwoLongAxes)->Unit(benchmark::kMillisecond);

// The part table drawn through the element classes.
void BM_DrawChart(benchmark::State& state) {
  Built& b = TheChart();
  bool pdf = state.range(0) != 0;
  for (auto _ : state) {
    cairo_surface_t* s = NewPageSurface(pdf);
    b.page.Render(s, b.table);
    cairo_surface_finish(s);
    cairo_surface_destroy(s);
  }
  state.SetLabel(pdf ? "PDF" : "PNG");
}
BENCHMARK(BM_DrawChart)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The floor: Cairo stroking the same segments of the poly-line parts at the
// same places and widths, and filling the same rectangles.
void BM_CairoFloor(benchmark::State& state) {
  Built& b = TheChart();
  bool pdf = state.range(0) != 0;
  struct Stroke {
    double width;
    std::vector<double> xy;
  };
  std::vector<Stroke> strokes;
  const double scale = 2.0 / 256;
  const ElementTableHeader* t = TableHeader(b.table);
  for (int16_t n = t->first; n >= 0; n = ElementAt(b.table, n)->next) {
    const ElementRec* e = ElementAt(b.table, n);
    Stroke s{e->attr.graphic.penWidth * scale, {}};
    if (e->kind == kKindChartPolyLine) {
      uint16_t count;
      std::memcpy(&count, *Handle(e->second) + e->data2, 2);
      for (uint16_t k = 0; k < count; k++) {
        LargePoint p;
        std::memcpy(&p, *Handle(e->second) + e->data2 + 2 + 8 * k, 8);
        s.xy.push_back(p.h * scale);
        s.xy.push_back(p.v * scale);
      }
    } else {
      s.xy = {e->defining.left * scale, e->defining.top * scale, e->defining.right * scale, e->defining.bottom * scale};
    }
    strokes.push_back(s);
  }
  for (auto _ : state) {
    cairo_surface_t* surface = NewPageSurface(pdf);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    for (const Stroke& s : strokes) {
      cairo_set_line_width(cr, s.width);
      for (size_t k = 0; k + 3 < s.xy.size(); k += 4) {
        cairo_move_to(cr, s.xy[k], s.xy[k + 1]);
        cairo_line_to(cr, s.xy[k + 2], s.xy[k + 3]);
      }
      cairo_stroke(cr);
    }
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
  }
  state.SetLabel(pdf ? "PDF" : "PNG");
}
BENCHMARK(BM_CairoFloor)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

int16_t BuildNothing() { return 0; }

void BM_EmptyRebuild(benchmark::State& state) {
  Built& b = TheChart();
  (void)b;
  ChartKindEntry entry = KindEntryOf(kColumnKind);
  entry.build = BuildNothing;
  SetChartKindEntry(kColumnKind, &entry);
  Handle table = nullptr;
  MakeNewElemTable(&table);
  ChartRec rec{};
  GetListItem(GetChartList(), 0, 1, &rec, sizeof rec);
  for (auto _ : state) benchmark::DoNotOptimize(MakeChart(1, 0, &rec, &table, 1));
  DisposeElemTable(table);
  InstallFrameKind(false);
}
BENCHMARK(BM_EmptyRebuild)->Unit(benchmark::kMicrosecond);

}  // namespace
