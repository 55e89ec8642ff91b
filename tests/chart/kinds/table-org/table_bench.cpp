// A 40 x 40 table chart, autosized, built and drawn to PDF, against the
// floor of Pango laying out and Cairo drawing the same 1600 cell texts in a
// grid directly.
#include <benchmark/benchmark.h>
#include <cairo-pdf.h>
#include <pango/pangocairo.h>

#include <cstdio>
#include <string>
#include <vector>

#include "chart/engine/format_list.h"
#include "chart/kinds/table-org/install_table_kinds.h"
#include "chart/kinds/table-org/table_formats.h"
#include "drawkit/element_table.h"
#include "drawkit/update_area.h"
#include "tests/chart/kinds/2d/chart_pages.h"
#include "text/elements/text_class.h"
#include "text/styled_text.h"
#include "ui/windows/quartz_glue.h"

namespace {

// Two benchmarks share one fixture, made on the first call to TheBench and kept for the whole run,
// so its setup stays outside both timed loops. The chart benchmark switches autosizing on, builds
// the table from the notebook, renders it and disposes of it in each pass. Floor takes only the
// fixture's strings and lays them out without the chart engine.
constexpr int16_t kSize = 40;

struct Bench {
  ChartPage page;
  ChartNotebook notebook;
  std::vector<std::string> texts;
  Bench() {
    page.SetUp();
    notebook.SetUp();
    TXInit();
    MakeUtilityTX();
    InstallTextElementClasses();
    InstallTableChartKinds();
    initQuartzCFMDrawing();
    SetQuartzAvailable(true);
    // An update area this large keeps the page's elements from falling outside what is to be
    // drawn.
    LUpdateRect = LargeRect{0, 0, 1 << 24, 1 << 24};
    mem::SetMoveOnEveryGrowth(false);  // the tests' check, not for timing
    notebook.Prepare(kTable2Kind, 0, 0, kSize, kSize);
    for (int r = 0; r < kSize; r++)
      for (int c = 0; c < kSize; c++) {
        char text[32];
        // Row 1, column 2 gives 3 + 4 + 0.37, stored as "7.37"; Floor relies on this row-by-row
        // order.
        std::snprintf(text, sizeof text, "%.2f", 3 + 2 * (c % 3) + 0.37 * r);
        texts.push_back(text);
      }
  }
};

Bench& TheBench() {
  static Bench* b = new Bench;
  return *b;
}

void AutosizedBuiltAndDrawn(benchmark::State& state) {
  Bench& b = TheBench();
  for (auto _ : state) {
    Table2Options o{};
    GetFormat(kTableOptions, 0, 0, &o, sizeof o);
    // A build leaves the autosize flag cleared, so without setting it again later passes would
    // time a table with fixed sizes.
    o.flags |= kTableAutosize;
    SetFormat(kTableOptions, 0, 0, &o, sizeof o);
    Handle table = nullptr;
    if (b.notebook.BuildTable(&table)) state.SkipWithError("build failed");
    // Writing to the null device keeps disk speed out of the timing.
    cairo_surface_t* pdf = cairo_pdf_surface_create("/dev/null", kPageWidth, kPageHeight);
    b.page.Render(pdf, table);
    cairo_surface_finish(pdf);
    cairo_surface_destroy(pdf);
    DisposeElemTable(table);
  }
}
BENCHMARK(AutosizedBuiltAndDrawn)->Unit(benchmark::kMillisecond);

// The floor: each text laid out by Pango and drawn by Cairo in its cell.
void Floor(benchmark::State& state) {
  Bench& b = TheBench();
  for (auto _ : state) {
    cairo_surface_t* pdf = cairo_pdf_surface_create("/dev/null", kPageWidth, kPageHeight);
    cairo_t* cr = cairo_create(pdf);
    PangoFontDescription* font = pango_font_description_from_string("Sans 12");
    for (size_t i = 0; i < b.texts.size(); i++) {
      PangoLayout* layout = pango_cairo_create_layout(cr);
      pango_layout_set_font_description(layout, font);
      pango_layout_set_text(layout, b.texts[i].c_str(), -1);
      int w = 0, h = 0;
      // Pango lays out lazily; asking for the size forces the work here, and the numbers go
      // unused.
      pango_layout_get_size(layout, &w, &h);
      // The integer division picks the row: text 41 goes to column 1, row 1, at (40, 20).
      cairo_move_to(cr, double(i % kSize) * 40, double(i / kSize) * 20);
      pango_cairo_show_layout(cr, layout);
      g_object_unref(layout);
    }
    pango_font_description_free(font);
    cairo_destroy(cr);
    cairo_surface_finish(pdf);
    cairo_surface_destroy(pdf);
  }
}
BENCHMARK(Floor)->Unit(benchmark::kMillisecond);

}  // namespace


