// Line charts of 20 series built through the chart engine and drawn to PDF
// through the element classes, against the floor: Cairo stroking the same
// 20 polylines directly into a PDF. The draw benchmark measures the floor
// in the same run, by turns with the draw, and records the ratio, the time
// of the elements' own drawing (own_ms, the rest being Cairo writing the
// page out) and the size of both PDFs: the chart's page holds its data
// symbols, labels and ticks besides the lines.
#include <benchmark/benchmark.h>
#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "chart/kinds/2d/line_builder.h"
#include "drawkit/element_table.h"
#include "tests/chart/kinds/2d/bench_timing.h"
#include "tests/chart/kinds/2d/chart_pages.h"

namespace {

constexpr int16_t kSeries = 20;

// The chart of a size and the page coordinates of its series lines.
struct Built {
  LineChartCase* chart = nullptr;
  std::vector<std::vector<double>> polylines;
};

// The chart of that many points per series, made again when the last one
// asked for was another size.
Built& TheChart(int16_t points) {
  static Built b;
  LineChartCase* chart = CurrentLineChart(points, kSeries);
  if (chart && chart == b.chart) return b;
  b.chart = chart;
  b.polylines.clear();
  if (!chart) return b;
  const double scale = 2.0 / 256;  // the page draws at twice the size
  for (const std::vector<LargePoint>& line : SeriesLinePoints(chart->table)) {
    std::vector<double> xy;
    for (size_t k = 0; k < line.size(); k += 2) {  // every segment repeats its shared point
      xy.push_back(line[k].h * scale);
      xy.push_back(line[k].v * scale);
    }
    b.polylines.push_back(xy);
  }
  return b;
}

// The PDF's bytes are counted and dropped.
cairo_status_t Discard(void* counted, const unsigned char*, unsigned int length) {
  if (counted) *static_cast<size_t*>(counted) += length;
  return CAIRO_STATUS_SUCCESS;
}

void StrokeDirectly(const Built& b, size_t* bytes = nullptr) {
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(Discard, bytes, kPageWidth, kPageHeight);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_set_line_width(cr, 4);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  for (const std::vector<double>& xy : b.polylines) {
    cairo_set_source_rgb(cr, 0.3, 0.5, 0.8);
    for (size_t k = 0; k + 1 < xy.size(); k += 2) (k ? cairo_line_to : cairo_move_to)(cr, xy[k], xy[k + 1]);
    cairo_stroke(cr);
  }
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  cairo_surface_destroy(surface);
}

void DrawThroughElements(Built& b, size_t* bytes = nullptr) {
  cairo_surface_t* s = cairo_pdf_surface_create_for_stream(Discard, bytes, kPageWidth, kPageHeight);
  b.chart->page.Render(s, b.chart->table);
  cairo_surface_finish(s);
  cairo_surface_destroy(s);
}

void BM_BuildLineChart(benchmark::State& state) {
  Built& b = TheChart(int16_t(state.range(0)));
  if (!b.chart) return state.SkipWithError(("the chart could not be made: error " + std::to_string(LineChartError())).c_str());
  for (auto _ : state) {
    Handle table = nullptr;
    if (b.chart->notebook.BuildTable(&table)) state.SkipWithError("the build failed");
    benchmark::DoNotOptimize(table);
    DisposeElemTable(table);
  }
  state.counters["points"] = double(kSeries) * double(state.range(0));
  state.counters["floor_ms"] = SecondsPerCall([&b] { StrokeDirectly(b); }) * 1e3;
}
BENCHMARK(BM_BuildLineChart)->Arg(1000)->Arg(10000)->Arg(32000)->Unit(benchmark::kMillisecond);

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void BM_DrawLineChartToPdf(benchmark::State& state) {
  Built& b = TheChart(int16_t(state.range(0)));
  if (!b.chart) return state.SkipWithError(("the chart could not be made: error " + std::to_string(LineChartError())).c_str());
  // The floor, the draw and the elements' own drawing (before Cairo writes
  // the page out) timed by turns, so that a change of the machine's load
  // falls on all three; each figure is the median of the rounds'.
  std::vector<double> floors, ratios, owns;
  for (int round = 0; round < 5; round++) {
    const double floor = SecondsPerCall([&b] { StrokeDirectly(b); });
    const double drawn = SecondsPerCall([&b] { DrawThroughElements(b); });
    cairo_surface_t* s = cairo_pdf_surface_create_for_stream(Discard, nullptr, kPageWidth, kPageHeight);
    owns.push_back(SecondsPerCall([&b, s] { b.chart->page.Render(s, b.chart->table); }, 0, 1));
    cairo_surface_destroy(s);
    floors.push_back(floor);
    ratios.push_back(drawn / floor);
  }
  for (auto _ : state) DrawThroughElements(b);
  size_t floorBytes = 0, drawnBytes = 0;
  StrokeDirectly(b, &floorBytes);
  DrawThroughElements(b, &drawnBytes);
  state.counters["floor_ms"] = Median(floors) * 1e3;
  state.counters["ratio"] = Median(ratios);
  state.counters["own_ms"] = Median(owns) * 1e3;
  state.counters["floor_kB"] = double(floorBytes) / 1e3;
  state.counters["drawn_kB"] = double(drawnBytes) / 1e3;
}
BENCHMARK(BM_DrawLineChartToPdf)->Arg(1000)->Arg(10000)->Arg(32000)->Unit(benchmark::kMillisecond);

// The floor alone: Cairo stroking the same polylines into a PDF.
void BM_CairoFloor(benchmark::State& state) {
  Built& b = TheChart(int16_t(state.range(0)));
  if (!b.chart) return state.SkipWithError(("the chart could not be made: error " + std::to_string(LineChartError())).c_str());
  for (auto _ : state) StrokeDirectly(b);
}
BENCHMARK(BM_CairoFloor)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
