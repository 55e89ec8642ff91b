// A scatter chart of a million points (40 series of 25,000 rows) with fast
// symbols, built once through the chart engine and drawn through the
// element classes to PDF and to a 1000 x 800 PNG, against the floor: Cairo
// showing the same symbol characters at the same places and sizes directly,
// one glyph run per series.
// Each benchmark measures its floor in the same run and records the ratio.
// With QP_SCATTER_PNG set to a path, the PNG case also writes its drawing
// there once, so that the picture can be checked byte for byte.
#include <benchmark/benchmark.h>
#include <cairo-pdf.h>
#include <cairo.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "drawing/elements/fast_symbol_class.h"
#include "chart/engine/format_list.h"
#include "drawkit/element_table.h"
#include "tests/chart/kinds/2d/bench_timing.h"
#include "tests/chart/kinds/2d/chart_pages.h"

namespace {

constexpr int16_t kRows = 25000;
constexpr int16_t kColumns = 80;  // an X and a Y column per series
constexpr int16_t kSansFamily = 21;  // Helvetica, laid out in its metric twin
constexpr uint16_t kBullet = 0xA5;   // MacRoman: U+2022

struct Mark {
  double x, y;
};
struct SeriesMarks {
  std::string character;
  double size;
  std::vector<Mark> marks;
};

struct Built {
  ChartNotebook notebook;
  ChartPage page;
  Handle table = nullptr;
  std::vector<SeriesMarks> series;
  size_t points = 0;
};

Built& TheChart() {
  static Built* b = nullptr;
  if (b) return *b;
  b = new Built();
  b->notebook.SetUp();
  mem::SetMoveOnEveryGrowth(false);  // the tests' check, not for timing
  b->page.SetUp();
  b->notebook.Prepare(kScatterKind, 0, 0, kRows, kColumns);
  // Every series marks its points with a bullet of the sans-serif family.
  for (int16_t s = 1; s <= kColumns / 2; s++) {
    uint8_t record[38] = {};
    GetFormat(-21, s, 0, record, sizeof record);
    SymbolRecord symbol;
    std::memcpy(&symbol, record, sizeof symbol);
    symbol.font = kSansFamily;
    symbol.size = 6;
    symbol.symbol = kBullet;
    std::memcpy(record, &symbol, sizeof symbol);
    SetFormat(-21, s, 0, record, sizeof record);
  }
  b->notebook.BuildTable(&b->table);
  const double scale = 2.0 / 256;  // the page draws at twice the size
  const ElementTableHeader* t = TableHeader(b->table);
  for (int16_t n = t->first; n >= 0; n = ElementAt(b->table, n)->next) {
    const ElementRec* e = ElementAt(b->table, n);
    if (e->kind != kKindFastSymbol) continue;
    const SymbolRecord symbol = SymbolOf(e);
    SeriesMarks s;
    s.character = (symbol.symbol & 0xFF) == kBullet ? "\u2022" : std::string(1, char(symbol.symbol & 0x7F));
    s.size = 2.0 * (symbol.size > 0 ? symbol.size : 9);
    const int32_t count = GetNumberOfFastSymbols(Handle(e->data));
    for (int32_t i = 0; i < count; i++) {
      FastSymbolMember m;
      std::memcpy(&m, *Handle(e->data) + kFastSymbolHeader + 16 * i, sizeof m);
      s.marks.push_back(Mark{m.anchorH * scale, m.anchorV * scale});
    }
    b->points += s.marks.size();
    b->series.push_back(std::move(s));
  }
  return *b;
}

cairo_status_t Discard(void*, const unsigned char*, unsigned int) { return CAIRO_STATUS_SUCCESS; }

cairo_surface_t* NewSurface(bool pdf) {
  return pdf ? cairo_pdf_surface_create_for_stream(Discard, nullptr, kPageWidth, kPageHeight)
             : cairo_image_surface_create(CAIRO_FORMAT_RGB24, kPageWidth, kPageHeight);
}

void Finish(cairo_surface_t* s) {
  cairo_surface_finish(s);
  cairo_surface_destroy(s);
}

// Every series' glyphs in one call, each centred on its point.
void ShowDirectly(const Built& b, bool pdf) {
  cairo_surface_t* surface = NewSurface(pdf);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_select_font_face(cr, "Helvetica", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  std::vector<cairo_glyph_t> glyphs;
  for (const SeriesMarks& s : b.series) {
    cairo_set_source_rgb(cr, 0.3, 0.5, 0.8);
    cairo_set_font_size(cr, s.size);
    cairo_glyph_t* one = nullptr;
    int count = 0;
    cairo_scaled_font_text_to_glyphs(cairo_get_scaled_font(cr), 0, 0, s.character.c_str(), -1, &one, &count,
                                     nullptr, nullptr, nullptr);
    if (count < 1) continue;
    cairo_text_extents_t ext;
    cairo_glyph_extents(cr, one, 1, &ext);
    glyphs.clear();
    for (const Mark& m : s.marks)
      glyphs.push_back(cairo_glyph_t{one[0].index, m.x - ext.x_bearing - ext.width / 2,
                                     m.y - ext.y_bearing - ext.height / 2});
    cairo_glyph_free(one);
    cairo_show_glyphs(cr, glyphs.data(), int(glyphs.size()));
  }
  cairo_destroy(cr);
  Finish(surface);
}

void DrawThroughElements(Built& b, bool pdf) {
  cairo_surface_t* s = NewSurface(pdf);
  b.page.Render(s, b.table);
  Finish(s);
}

// The PNG drawing, written to the path once.
bool WriteDrawnPng(Built& b, const char* path) {
  cairo_surface_t* s = NewSurface(false);
  b.page.Render(s, b.table);
  cairo_surface_flush(s);
  bool written = cairo_surface_write_to_png(s, path) == CAIRO_STATUS_SUCCESS;
  Finish(s);
  return written;
}

void DrawScatter(benchmark::State& state, bool pdf) {
  Built& b = TheChart();
  if (b.points == 0) {
    state.SkipWithError("the chart has no symbols");
    return;
  }
  const char* png = std::getenv("QP_SCATTER_PNG");
  if (!pdf && png && *png && !WriteDrawnPng(b, png)) {
    state.SkipWithError("the PNG could not be written");
    return;
  }
  const double floor = SecondsPerCall([&b, pdf] { ShowDirectly(b, pdf); }, 1.0, 2);
  const double drawn = SecondsPerCall([&b, pdf] { DrawThroughElements(b, pdf); }, 1.0, 2);
  for (auto _ : state) DrawThroughElements(b, pdf);
  state.counters["points"] = double(b.points);
  state.counters["floor_ms"] = floor * 1e3;
  state.counters["ratio"] = drawn / floor;
}

void BM_DrawScatterToPdf(benchmark::State& state) { DrawScatter(state, true); }
void BM_DrawScatterToPng(benchmark::State& state) { DrawScatter(state, false); }
BENCHMARK(BM_DrawScatterToPdf)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawScatterToPng)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
