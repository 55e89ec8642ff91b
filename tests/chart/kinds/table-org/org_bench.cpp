// An organization chart of 1000 boxes in four levels laid out, built and
// drawn to PDF, against the floor of Cairo drawing the same boxes and Pango
// laying out and drawing the same texts directly.
#include <benchmark/benchmark.h>
#include <cairo-pdf.h>
#include <pango/pangocairo.h>

#include <string>
#include <vector>

#include "chart/kinds/table-org/install_org_kind.h"
#include "drawkit/element_table.h"
#include "drawkit/update_area.h"
#include "tests/chart/kinds/table-org/org_notebook.h"
#include "text/elements/text_class.h"
#include "ui/windows/quartz_glue.h"

namespace {

// 1 root, 9 managers of 9 managers of 11 to 12 boxes each: 1000 boxes.
std::vector<std::pair<int8_t, std::string>> Family() {
  std::vector<std::pair<int8_t, std::string>> boxes{{0, "Board"}};
  int n = 1;
  for (int a = 0; a < 9; a++) {
    boxes.push_back({1, "Division " + std::to_string(a + 1)});
    n++;
    for (int b = 0; b < 9; b++) {
      boxes.push_back({2, "Group " + std::to_string(b + 1)});
      n++;
      const int leaves = (a * 9 + b) < 27 ? 12 : 11;
      for (int c = 0; c < leaves && n < 1000; c++, n++) boxes.push_back({3, "Team " + std::to_string(c + 1)});
    }
  }
  return boxes;
}

struct Bench {
  ChartPage page;
  ChartNotebook notebook;
  orgtest::OrgNotebook org;
  std::vector<std::pair<int8_t, std::string>> boxes = Family();
  Bench() {
    page.SetUp();
    notebook.SetUp();
    TXInit();
    MakeUtilityTX();
    InstallTextElementClasses();
    InstallOrgChartKind();
    initQuartzCFMDrawing();
    SetQuartzAvailable(true);
    LUpdateRect = LargeRect{0, 0, 1 << 26, 1 << 26};
    mem::SetMoveOnEveryGrowth(false);  // the tests' check, not for timing
    org.Install();
    org.MakeChart(notebook, boxes);
  }
};

Bench& TheBench() {
  static Bench* b = new Bench;
  return *b;
}

void LaidOutBuiltAndDrawn(benchmark::State& state) {
  Bench& b = TheBench();
  for (auto _ : state) {
    Handle table = nullptr;
    if (b.notebook.BuildTable(&table)) state.SkipWithError("build failed");
    int made = 0;
    for (int16_t n = TableHeader(table)->first; n >= 0; n = ElementAt(table, n)->next)
      made += ElementAt(table, n)->partId == -226;
    state.counters["boxes"] = made;
    cairo_surface_t* pdf = cairo_pdf_surface_create("/dev/null", kPageWidth, kPageHeight);
    b.page.Render(pdf, table);
    cairo_surface_finish(pdf);
    cairo_surface_destroy(pdf);
    DisposeElemTable(table);
  }
}
BENCHMARK(LaidOutBuiltAndDrawn)->Unit(benchmark::kMillisecond);

// The floor: each box stroked by Cairo with its text laid out by Pango and
// drawn in it, the stems as single lines.
void Floor(benchmark::State& state) {
  Bench& b = TheBench();
  for (auto _ : state) {
    cairo_surface_t* pdf = cairo_pdf_surface_create("/dev/null", kPageWidth, kPageHeight);
    cairo_t* cr = cairo_create(pdf);
    PangoFontDescription* font = pango_font_description_from_string("Sans 12");
    for (size_t i = 0; i < b.boxes.size(); i++) {
      const double x = double(i % 40) * 100, y = double(i / 40) * 50;
      cairo_rectangle(cr, x, y, 90, 36);
      cairo_move_to(cr, x + 45, y);
      cairo_line_to(cr, x + 45, y - 7);
      cairo_stroke(cr);
      PangoLayout* layout = pango_cairo_create_layout(cr);
      pango_layout_set_font_description(layout, font);
      pango_layout_set_width(layout, 80 * PANGO_SCALE);
      pango_layout_set_text(layout, b.boxes[i].second.c_str(), -1);
      int w = 0, h = 0;
      pango_layout_get_size(layout, &w, &h);
      cairo_move_to(cr, x + 5, y + 5);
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
