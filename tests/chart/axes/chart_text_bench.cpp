// 2,000 labels of a line-kind chart -- 1,001 tick labels of a value axis
// scaled by hand from 0 to 1,000 and 1,000 value labels over the points of
// one series -- built by MakeChart and drawn to PNG and PDF, against Pango
// drawing the same strings at the same places directly. Measured for a
// first build into a new part table and for an unchanged rebuild.
#include <benchmark/benchmark.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <string>
#include <vector>

#include "chart/axes/label_records.h"
#include "chart/axes/label_elements.h"
#include "chart/axes/tick_labels.h"
#include "chart/axes/value_label_placement.h"
#include "chart/engine/build_pipeline.h"
#include "chart/engine/chart_list.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/engine/overlay.h"
#include "drawkit/element_table.h"
#include "drawkit/poly_builder.h"
#include "foundation/liststore.h"
#include "foundation/unitext.h"
#include "tests/chart/axes/frame_chart.h"
#include "tests/chart/axes/frame_chart_page.h"
#include "tests/chart/engine/chart_fixture.h"

namespace {

constexpr int16_t kPoints = 1000;

struct Notebook : ChartTest {
  void TestBody() override {}
  void Make() {
    SetUp();
    InstallFrameKind(false, FrameText::All);
    AddDataSheet(kPoints + 2, 3);
    for (int16_t r = 1; r <= kPoints; r++) SetNumber(r, 1, (r * 37) % 1000);
    Select({1, 1, kPoints, 1});
    MakeChart(1);
    GatherFrameChart();
    Axis a{};
    GetFormat(-2, 1, 0, &a, sizeof a);
    a.options = kAxisValue;  // manual scale: 1,001 ticks
    a.minimum.set(0);
    a.maximum.set(1000);
    a.majorStep.set(1);
    a.minorDivisions = 0;
    SetFormat(-2, 1, 0, &a, sizeof a);
    LabelInfo none{0x0C, 5, kNoTickLabels, {0, 0}, {0, 0}};
    SetFormat(kLabelInfoItem, 3, 0, &none, sizeof none);
    ShowValuesAbovePoints(1, kPoints, 6);
  }
};

struct Built {
  Notebook nb;
  FramePage page;
  Handle table = nullptr;
  int labels = 0;
};
Built& TheChart() {
  static Built* b = nullptr;
  if (b) return *b;
  b = new Built();
  b->nb.Make();
  b->page.SetUp();
  ResetLabelCounter(0);
  BuildFrameChart(&b->table);
  const ElementTableHeader* t = TableHeader(b->table);
  for (int16_t n = t->first; n >= 0; n = ElementAt(b->table, n)->next) b->labels += ElementAt(b->table, n)->kind == 17;
  return *b;
}

void Draw(Built& b, Handle table, bool pdf) {
  cairo_surface_t* s = NewPageSurface(pdf);
  b.page.Render(s, table);
  cairo_surface_finish(s);
  cairo_surface_destroy(s);
}

// A first build into a new part table, then the drawing.
void BM_FirstBuildAndDraw(benchmark::State& state) {
  Built& b = TheChart();
  bool pdf = state.range(0) != 0;
  for (auto _ : state) {
    Handle table = nullptr;
    ResetLabelCounter(0);
    if (BuildFrameChart(&table)) state.SkipWithError("the build failed");
    Draw(b, table, pdf);
    DisposeElemTable(table);
  }
  state.counters["labels"] = b.labels;
  state.SetLabel(pdf ? "PDF" : "PNG");
}
BENCHMARK(BM_FirstBuildAndDraw)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The chart rebuilt with nothing changed (the pipeline's rebuild, which
// keeps the scaled axes), into a part table of its own, then drawn.
void BM_UnchangedRebuildAndDraw(benchmark::State& state) {
  Built& b = TheChart();
  bool pdf = state.range(0) != 0;
  ChartRec rec{};
  GetListItem(GetChartList(), 0, 1, &rec, sizeof rec);
  for (auto _ : state) {
    Handle table = nullptr;
    MakeNewElemTable(&table);
    TableHeader(table)->chartPartTable = 1;
    TableHeader(table)->polyList = StartPolyList();
    ResetLabelCounter(0);
    if (MakeChart(1, 0, &rec, &table, 1)) state.SkipWithError("the rebuild failed");
    TableHeader(table)->polyList = EndPolyList();
    Draw(b, table, pdf);
    DisposeElemTable(table);
  }
  state.counters["labels"] = b.labels;
  state.SetLabel(pdf ? "PDF" : "PNG");
}
BENCHMARK(BM_UnchangedRebuildAndDraw)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The floor: Pango laying out and drawing the same strings (codes
// removed) in the same font and size at the labels' places.
void BM_PangoFloor(benchmark::State& state) {
  Built& b = TheChart();
  bool pdf = state.range(0) != 0;
  struct Text {
    std::string utf8;
    double x, y, size;
  };
  std::vector<Text> texts;
  const double scale = 2.0 / 256;
  const ElementTableHeader* t = TableHeader(b.table);
  for (int16_t n = t->first; n >= 0; n = ElementAt(b.table, n)->next) {
    const ElementRec* e = ElementAt(b.table, n);
    if (e->kind != 17) continue;
    Handle h = GetLabelRecord(e);
    std::vector<uint8_t> shifts;
    int16_t percent;
    std::string text = UnicodeToUTF8(StripUnicodeText(UTF8ToUnicode(RecoverText(h)), &shifts, &percent, true));
    mem::DisposeHandle(h);
    texts.push_back({text, e->defining.left * scale, e->defining.top * scale, double(int8_t(e->attr.text.size))});
  }
  PangoFontDescription* font = pango_font_description_from_string("Liberation Sans");
  for (auto _ : state) {
    cairo_surface_t* surface = NewPageSurface(pdf);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    for (const Text& text : texts) {
      PangoLayout* layout = pango_cairo_create_layout(cr);
      pango_font_description_set_absolute_size(font, text.size * 2 * PANGO_SCALE);
      pango_layout_set_font_description(layout, font);
      pango_layout_set_text(layout, text.utf8.data(), int(text.utf8.size()));
      cairo_move_to(cr, text.x, text.y);
      pango_cairo_show_layout(cr, layout);
      g_object_unref(layout);
    }
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
  }
  pango_font_description_free(font);
  state.counters["labels"] = double(texts.size());
  state.SetLabel(pdf ? "PDF" : "PNG");
}
BENCHMARK(BM_PangoFloor)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
