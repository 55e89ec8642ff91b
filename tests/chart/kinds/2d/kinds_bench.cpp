// Line charts of 20 series built through the chart engine and drawn to PDF
// through the element classes, against a floor drawn with Cairo directly.
//
// The floor draws the chart's own picture of its data: the same 20
// polylines stroked, and the same data symbol shown at every point (the
// symbol elements' font, size, style and character, one cairo_show_glyphs
// of a series' symbols, as the chart's symbol runs show them on a PDF). A
// floor of the lines alone leaves out most of the work: at 20 x 10^4
// points the page holds 200,000 symbol glyphs, and Cairo writing them into
// the PDF is most of what the draw costs, so a ratio to the lines alone
// measures the symbols, not the elements' overhead. That ratio is still
// recorded (lines_floor_ms, lines_ratio) beside the one to the same picture
// (floor_ms, ratio).
//
// The draw benchmark measures both floors in the same run, by turns with
// the draw, and records the ratios, the time of the elements' own drawing
// (own_ms, the rest being Cairo writing the page out) and the size of the
// PDFs: the chart's page also holds its category labels and ticks. The
// build benchmark records the build's ratios to both floors likewise.
#include <benchmark/benchmark.h>
#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "chart/kinds/2d/line_builder.h"
#include "drawing/elements/fast_symbol_class.h"
#include "drawing/elements/symbol_glyphs.h"
#include "drawkit/element_table.h"
#include "tests/chart/kinds/2d/bench_timing.h"
#include "tests/chart/kinds/2d/chart_pages.h"

namespace {

constexpr int16_t kSeries = 20;

// A series' data symbols: their font (a reference of ours), glyphs and colour.
struct SeriesSymbols {
  cairo_scaled_font_t* font = nullptr;
  std::vector<cairo_glyph_t> glyphs;
  uint32_t rgb = 0;
};

// The chart of a size, the page coordinates of its series lines and the
// data symbols of each series, in drawing order.
struct Built {
  LineChartCase* chart = nullptr;
  std::vector<std::vector<double>> polylines;
  std::vector<SeriesSymbols> symbols;
};

constexpr double kZoom = 2;  // the page draws at twice the size

// The glyphs of the part table's data symbols, placed as the chart places
// them: each series' symbol character with its ink centre on the point, in
// the page's points, in the series' colour (the three series colours in
// turn). A series' symbols are the members of its fast-symbol element,
// which draw with the series' symbol format (the element's own record when
// the chart keeps no formats).
void GatherSymbols(Built* b) {
  const ElementTableHeader* t = TableHeader(b->chart->table);
  for (int16_t n = t->first; n >= 0; n = ElementAt(b->chart->table, n)->next) {
    const ElementRec* e = ElementAt(b->chart->table, n);
    if (e->kind != kKindFastSymbol) continue;
    if (GetNumberOfFastSymbols(e->data) == 0) continue;
    SymbolRecord s = SymbolOf(e);
    FastSymbolMember first;
    std::memcpy(&first, *e->data + kFastSymbolHeader, sizeof first);
    if (auto getFormat = ChartSymbols().getFormat) {
      uint8_t format[38] = {};
      getFormat(first.partId, first.series, 0, format, int16_t(sizeof format));
      std::memcpy(&s, format, sizeof s);
    }
    const SymbolGlyph* glyph = GetSymbolGlyph(s.font, uint8_t(s.size), s.style, uint8_t(s.symbol & 0xFF));
    if (!glyph || !glyph->plain || !glyph->glyphs.font) continue;
    SeriesSymbols& series = b->symbols.emplace_back();
    series.font = cairo_scaled_font_reference(glyph->glyphs.font);
    series.rgb = kSeriesRGB[(b->symbols.size() - 1) % 3];
    std::vector<cairo_glyph_t>& glyphs = series.glyphs;
    for (int32_t i = 0, count = GetNumberOfFastSymbols(e->data); i < count; ++i) {
      FastSymbolMember m;
      std::memcpy(&m, *e->data + kFastSymbolHeader + sizeof m * size_t(i), sizeof m);
      const double x = (m.anchorH - glyph->centreH) / 256.0 + glyph->glyphs.dx;
      const double y = (m.anchorV - glyph->centreV) / 256.0;
      for (const txt::LineGlyph& g : glyph->glyphs.glyphs) glyphs.push_back({g.index, x + g.x, y + g.y});
    }
  }
}

// The chart of that many points per series, made again when the last one
// asked for was another size.
Built& TheChart(int16_t points) {
  static Built b;
  LineChartCase* chart = CurrentLineChart(points, kSeries);
  if (chart && chart == b.chart) return b;
  b.chart = chart;
  b.polylines.clear();
  for (SeriesSymbols& s : b.symbols) cairo_scaled_font_destroy(s.font);
  b.symbols.clear();
  if (!chart) return b;
  GatherSymbols(&b);
  const double scale = kZoom / 256;
  for (const std::vector<LargePoint>& line : SeriesLinePoints(chart->table)) {
    std::vector<double> xy;
    // Every segment repeats its shared point: the segments' starts, then the
    // last one's end.
    for (size_t k = 0; k < line.size(); k += 2) {
      xy.push_back(line[k].h * scale);
      xy.push_back(line[k].v * scale);
    }
    if (line.size() >= 2) {
      xy.push_back(line.back().h * scale);
      xy.push_back(line.back().v * scale);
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

// The floor: the lines stroked and, unless linesOnly, the symbols shown
// over them, a series at a time.
void DrawDirectly(const Built& b, bool linesOnly, size_t* bytes = nullptr) {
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
  if (!linesOnly) {
    cairo_scale(cr, kZoom, kZoom);
    for (const SeriesSymbols& s : b.symbols) {
      cairo_set_scaled_font(cr, s.font);
      cairo_set_source_rgb(cr, (s.rgb >> 16) / 255.0, (s.rgb >> 8 & 0xFF) / 255.0, (s.rgb & 0xFF) / 255.0);
      cairo_show_glyphs(cr, s.glyphs.data(), int(s.glyphs.size()));
    }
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

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void BuildOnce(Built& b, benchmark::State& state) {
  Handle table = nullptr;
  if (b.chart->notebook.BuildTable(&table)) state.SkipWithError("the build failed");
  benchmark::DoNotOptimize(table);
  DisposeElemTable(table);
}

void BM_BuildLineChart(benchmark::State& state) {
  Built& b = TheChart(int16_t(state.range(0)));
  if (!b.chart) return state.SkipWithError(("the chart could not be made: error " + std::to_string(LineChartError())).c_str());
  // The build's ratios to both floors, timed by turns with them as the
  // draw's are.
  std::vector<double> floors, ratios, lineFloors, lineRatios;
  for (int round = 0; round < 3; round++) {
    const double floor = SecondsPerCall([&b] { DrawDirectly(b, false); });
    const double lines = SecondsPerCall([&b] { DrawDirectly(b, true); });
    const double built = SecondsPerCall([&b, &state] { BuildOnce(b, state); });
    floors.push_back(floor);
    ratios.push_back(built / floor);
    lineFloors.push_back(lines);
    lineRatios.push_back(built / lines);
  }
  for (auto _ : state) BuildOnce(b, state);
  state.counters["points"] = double(kSeries) * double(state.range(0));
  state.counters["floor_ms"] = Median(floors) * 1e3;
  state.counters["ratio"] = Median(ratios);
  state.counters["lines_floor_ms"] = Median(lineFloors) * 1e3;
  state.counters["lines_ratio"] = Median(lineRatios);
}
BENCHMARK(BM_BuildLineChart)->Arg(1000)->Arg(10000)->Arg(32000)->Unit(benchmark::kMillisecond);

void BM_DrawLineChartToPdf(benchmark::State& state) {
  Built& b = TheChart(int16_t(state.range(0)));
  if (!b.chart) return state.SkipWithError(("the chart could not be made: error " + std::to_string(LineChartError())).c_str());
  if (b.symbols.empty()) return state.SkipWithError("the chart has no symbols to draw");
  // The floors, the draw and the elements' own drawing (before Cairo writes
  // the page out) timed by turns, so that a change of the machine's load
  // falls on all four; each figure is the median of the rounds'.
  std::vector<double> floors, ratios, lineFloors, lineRatios, owns;
  for (int round = 0; round < 5; round++) {
    const double floor = SecondsPerCall([&b] { DrawDirectly(b, false); });
    const double lines = SecondsPerCall([&b] { DrawDirectly(b, true); });
    const double drawn = SecondsPerCall([&b] { DrawThroughElements(b); });
    cairo_surface_t* s = cairo_pdf_surface_create_for_stream(Discard, nullptr, kPageWidth, kPageHeight);
    owns.push_back(SecondsPerCall([&b, s] { b.chart->page.Render(s, b.chart->table); }, 0, 1));
    cairo_surface_destroy(s);
    floors.push_back(floor);
    ratios.push_back(drawn / floor);
    lineFloors.push_back(lines);
    lineRatios.push_back(drawn / lines);
  }
  for (auto _ : state) DrawThroughElements(b);
  size_t floorBytes = 0, drawnBytes = 0;
  DrawDirectly(b, false, &floorBytes);
  DrawThroughElements(b, &drawnBytes);
  state.counters["floor_ms"] = Median(floors) * 1e3;
  state.counters["ratio"] = Median(ratios);
  state.counters["lines_floor_ms"] = Median(lineFloors) * 1e3;
  state.counters["lines_ratio"] = Median(lineRatios);
  state.counters["own_ms"] = Median(owns) * 1e3;
  state.counters["floor_kB"] = double(floorBytes) / 1e3;
  state.counters["drawn_kB"] = double(drawnBytes) / 1e3;
}
BENCHMARK(BM_DrawLineChartToPdf)->Arg(1000)->Arg(10000)->Arg(32000)->Unit(benchmark::kMillisecond);

// The floor alone: Cairo stroking the same polylines and showing the same
// symbols into a PDF.
void BM_CairoFloor(benchmark::State& state) {
  Built& b = TheChart(int16_t(state.range(0)));
  if (!b.chart) return state.SkipWithError(("the chart could not be made: error " + std::to_string(LineChartError())).c_str());
  for (auto _ : state) DrawDirectly(b, false);
  double symbols = 0;
  for (const SeriesSymbols& s : b.symbols) symbols += double(s.glyphs.size());
  state.counters["symbols"] = symbols;
}
BENCHMARK(BM_CairoFloor)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
