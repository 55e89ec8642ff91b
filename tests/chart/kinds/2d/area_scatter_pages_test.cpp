// An area chart with depth, a scatter chart with drop lines and error bars,
// a stacked column chart with guides and a high-low chart made from a sheet selection through the chart engine
// and drawn through the element classes to PNG and PDF, compared loosely
// with references beside this test.
#include <cstring>
#include <string>

#include "foundation/chart_kinds.h"
#include "chart/engine/format_list.h"
#include "chart/engine/overlay.h"
#include "chart/kinds/2d/area_builder.h"
#include "chart/kinds/2d/box_builder.h"
#include "chart/kinds/2d/box_guides.h"
#include "chart/kinds/2d/connector_lines.h"
#include "chart/kinds/2d/error_bar_settings.h"
#include "drawing/elements/fast_symbol_class.h"
#include "drawing/elements/symbol_class.h"
#include "drawkit/element_table.h"
#include "tests/chart/kinds/2d/chart_pages.h"

namespace {

constexpr uint32_t kDepth = 0x800;
constexpr uint32_t kErrorBarsShown = 0x40;

void StoreLine(int16_t id, int16_t series, uint8_t colour, int16_t pen) {
  uint8_t record[32] = {};
  GraphicElement g{};
  g.fillPattern = 1;
  g.linePattern = 3;
  g.lineForeColor = colour;
  g.penWidth = pen;
  std::memcpy(record, &g, sizeof g);
  SetFormat(id, series, 0, record, sizeof record);
}

class KindPages : public ChartPagesTest {
 protected:
  void Render(const std::string& name, bool pdf) {
    cairo_surface_destroy(RenderAndCompare(name));
    if (pdf) PdfMatchesReference(name);
  }
};

TEST_F(KindPages, AnAreaChartWithDepth) {
  ASSERT_EQ(notebook.Prepare(kAreaKind, kDepth, 0, 6, 3), 0);
  for (int16_t s = 1; s <= 3; s++) StoreLine(-61, s, kSeriesLine[s - 1], 64);
  ASSERT_EQ(notebook.BuildTable(&table), 0);
  ASSERT_EQ(Part(kAreaPart).size(), 3u);
  EXPECT_EQ(Part(-25).size(), 3u);    // one end edge per slab
  EXPECT_FALSE(Part(-27).empty());    // the top of the last series
  for (const ElementRec* e : Part(-27)) EXPECT_EQ(e->seriesId, 3);
  Render("area_chart_depth", true);
}

TEST_F(KindPages, AScatterChartWithDropLinesAndErrorBars) {
  ASSERT_EQ(notebook.Prepare(kScatterKind, kErrorBarsShown | 0x1000, 0, 6, 4), 0);
  // The X columns of the two series (columns 2 and 4: each series is an X
  // and a Y column, named by its Y column) rise over the data rows below the
  // names.
  for (int16_t c = 1; c <= 6; c++) {
    notebook.SetNumber(int16_t(c + 1), 2, c * 1.5);
    notebook.SetNumber(int16_t(c + 1), 4, c * 1.5 + 0.6);
  }
  const int16_t drops = 0x1;
  SetFormat(GetDropLinesInfoID(), 0, 0, &drops, sizeof drops);
  ErrorBarInfo2 bars{};
  GetFormat(kAxisErrorItem, 1, 0, &bars, sizeof bars);
  bars.both.kind = kErrorConstant;
  bars.both.constant.set(1);
  SetFormat(kAxisErrorItem, 1, 0, &bars, sizeof bars);
  for (int16_t s = 1; s <= 2; s++) {
    StoreLine(kDropVerticalPart, s, kSeriesFill[s - 1], 64);
    StoreLine(-104, s, kSeriesLine[s - 1], 128);
  }
  ASSERT_EQ(notebook.BuildTable(&table), 0);
  EXPECT_EQ(Part(kDropVerticalPart).size(), 2u);
  EXPECT_EQ(Part(-104).size(), 12u);
  EXPECT_EQ(Part(-22).size(), 2u);
  Render("scatter_chart_error_bars", true);
}

TEST_F(KindPages, AStackedColumnChartWithGuides) {
  ASSERT_EQ(notebook.Prepare(kStackedColumnKind, 0x20000000, 0, 6, 3), 0);
  for (int16_t s = 1; s <= 3; s++) {
    uint8_t guide[32] = {};
    guide[0] = 1;
    guide[1] = 3;
    guide[3] = kSeriesLine[s - 1];
    const int16_t pen = 128, on = 1;
    std::memcpy(guide + 6, &pen, 2);
    std::memcpy(guide + 30, &on, 2);
    SetFormat(kBoxGuidePart, s, 0, guide, sizeof guide);
  }
  ASSERT_EQ(notebook.BuildTable(&table), 0);
  EXPECT_EQ(Part(kBoxPart).size(), 18u);
  EXPECT_EQ(Part(kBoxGuidePart).size(), 3u);
  Render("stacked_column_guides", true);
}

TEST_F(KindPages, AHighLowChart) {
  ASSERT_EQ(notebook.Prepare(kHiLoKind, 0, 0, 6, 4), 0);
  // The two series share each category's place: the first drawn wider.
  for (int16_t s = 1; s <= 2; s++) StoreLine(kHighLowPart, s, kSeriesFill[s - 1], int16_t(s == 1 ? 1024 : 384));
  ASSERT_EQ(notebook.BuildTable(&table), 0);
  EXPECT_EQ(Part(kHighLowPart).size(), 12u);
  Render("high_low_chart", false);
}

// An intensity scatter chart colours each point by its third value: the
// point's own symbol format has the ramp step of that value, a higher value
// a higher step, which the fast-symbol element draws it with. (The point at
// axis 5's maximum takes the scale's end band, as the legend draws it.)
TEST_F(KindPages, AnIntensityScatterChartColoursItsPointsByTheirThirdValue) {
  constexpr int16_t kSymbolPart = -21;
  ASSERT_EQ(notebook.Prepare(kIntensityScatterKind, 0, 0, 6, 3), 0);
  for (int16_t c = 1; c <= 6; c++) {
    notebook.SetNumber(int16_t(c + 1), 2, c);
    notebook.SetNumber(int16_t(c + 1), 3, c);
    notebook.SetNumber(int16_t(c + 1), 4, c * 10.0);
  }
  ASSERT_EQ(notebook.BuildTable(&table), 0);
  std::vector<const ElementRec*> symbols;
  const ElementTableHeader* t = TableHeader(table);
  for (int16_t n = t->first; n >= 0; n = ElementAt(table, n)->next)
    if (ElementAt(table, n)->kind == kKindFastSymbol) symbols.push_back(ElementAt(table, n));
  ASSERT_EQ(symbols.size(), 1u);
  ASSERT_EQ(GetNumberOfFastSymbols(symbols[0]->data), 6);
  int previousStep = -1;
  for (int16_t c = 1; c <= 5; c++) {
    SymbolRecord own{};
    GetFormat(kSymbolPart, 1, c, &own, sizeof own);
    EXPECT_GT(int(own.rampStep), previousStep) << c;
    previousStep = own.rampStep;
  }
  SymbolRecord low{}, high{};
  GetFormat(kSymbolPart, 1, 1, &low, sizeof low);
  GetFormat(kSymbolPart, 1, 5, &high, sizeof high);
  EXPECT_LT(low.rampStep, high.rampStep);
}

}  // namespace
