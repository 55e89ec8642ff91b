// DrawContents of a full window of formatted numbers against Pango and Cairo
// drawing the same strings at the same places (the floor), and one
// UpdateCurrentCell.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <string>
#include <vector>

#include "data_window_fixture.h"
#include "sheet/sheet_geometry.h"
#include "formula/format_value.h"

namespace {

// Borrows the test fixture to get a working data window outside a test run. The fixture's base
// leaves TestBody pure virtual, so an empty one is needed before an object can be made.
struct Bench : sheetfixture::DataWindow {
  void TestBody() override {}
};

constexpr int16_t kRows = 60, kColumns = 20;

// Builds the window and its numbers on the first call and hands the same object to each benchmark
// afterwards, so the setup is paid once and stays out of the timed loops.
Bench* Make() {
  static Bench* b = nullptr;
  if (b) return b;
  b = new Bench();
  b->SetUp();
  // For 20 columns and 60 rows this is 80 x 21 + 60 = 1740 by 17 x 62 + 80 = 1134, which the
  // floor's 1800 by 1200 surface covers.
  win::SizeWindow(b->window, 80 * (kColumns + 1) + 60, 17 * (kRows + 2) + 80, false);
  SendWindowMessage(b->window, kMsgSizeStructure, 0);
  Handle cells = b->sheet()->data;
  CellExpandSize(cells, kRows, kColumns);
  for (int16_t c = 1; c <= kColumns; ++c)
    for (int16_t r = 1; r <= kRows; ++r) {
      tCell cell{};
      cell.flags = kCellValue | kCellFormat;
      cell.number.value = r * 1234.567 + c;
      cell.number.formatCode = 0x1602;
      CellFFSet(cells, &cell, r, c);
    }
  return b;
}

void BM_DrawContents(benchmark::State& state) {
  Bench* b = Make();
  gfx::SetPort(win::GetWindowPort(b->window));
  for (auto _ : state) DrawContents(b->window);
}
BENCHMARK(BM_DrawContents)->Unit(benchmark::kMillisecond);

// The floor: the same strings laid out and drawn by Pango at the same places.
void BM_PangoFloor(benchmark::State& state) {
  Bench* b = Make();
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1800, 1200);
  cairo_t* cr = cairo_create(s);
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* font = pango_font_description_from_string("Sans 10");
  pango_layout_set_font_description(layout, font);
  // Strings and places are worked out before the loop, so the floor times layout and drawing but
  // not FormatValue or CellToRect.
  std::vector<std::string> texts;
  std::vector<Rect> places;
  for (int16_t c = 1; c <= kColumns; ++c)
    for (int16_t r = 1; r <= kRows; ++r) {
      char text[256];
      // The same value and format code as Make stores, so both benchmarks draw the same text.
      FormatValue(r * 1234.567 + c, 0x1602, text);
      texts.push_back(text);
      Rect rect;
      CellToRect(b->window, SheetCell{r, c}, &rect);
      places.push_back(rect);
    }
  for (auto _ : state) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    for (size_t i = 0; i < texts.size(); ++i) {
      pango_layout_set_text(layout, texts[i].c_str(), -1);
      int w, h;
      pango_layout_get_pixel_size(layout, &w, &h);
      // Right-aligned, one pixel inside the cell's right edge.
      cairo_move_to(cr, places[i].right - 1 - w, places[i].top + 1);
      pango_cairo_show_layout(cr, layout);
    }
    cairo_surface_flush(s);
  }
  pango_font_description_free(font);
  g_object_unref(layout);
  cairo_destroy(cr);
  cairo_surface_destroy(s);
}
BENCHMARK(BM_PangoFloor)->Unit(benchmark::kMillisecond);

void BM_UpdateCurrentCell(benchmark::State& state) {
  Bench* b = Make();
  // Selecting is kept out of the timing.
  b->SelectCell(30, 10);
  for (auto _ : state) UpdateCurrentCell(b->window);
}
BENCHMARK(BM_UpdateCurrentCell)->Unit(benchmark::kMicrosecond);

}  // namespace
