// Column, bar and line charts (the line chart with depth) made from a sheet
// selection through the chart engine and drawn through the element classes
// to PNG and PDF, compared loosely with references beside this test.
#include "tests/chart/kinds/2d/chart_pages.h"

#include <cairo-pdf.h>

#include <cstdlib>
#include <string>

#include "chart/axes/label_elements.h"
#include "chart/axes/label_records.h"
#include "chart/axes/legends.h"
#include "chart/engine/chart_copy.h"
#include "chart/kinds/2d/box_builder.h"
#include "chart/kinds/2d/depth_pieces.h"
#include "chart/kinds/2d/filled_lines.h"
#include "chart/kinds/2d/line_builder.h"
#include "drawkit/element_table.h"
#include "drawing/elements/fast_symbol_class.h"
#include "foundation/liststore.h"
#include "tests/support/pdf_pages.h"
#include "tests/support/reference_images.h"

namespace {

constexpr uint32_t kDepth = 0x800;

class ChartPages : public ChartPagesTest {
 protected:
  // The pixel of a large point on the page (twice the size).
  uint32_t PixelOf(cairo_surface_t* s, int32_t v, int32_t h) { return refimages::PixelAt(s, 2 * h / 256, 2 * v / 256); }
  // The middle of every box wider and higher than 4 points shows its series' fill.
  void ExpectBoxColours(cairo_surface_t* png, const std::vector<const ElementRec*>& boxes) {
    for (const ElementRec* e : boxes) {
      const LargeRect r = e->defining;
      if (std::abs(r.bottom - r.top) < 1024 || std::abs(r.right - r.left) < 1024) continue;
      EXPECT_EQ(PixelOf(png, (r.top + r.bottom) / 2, (r.left + r.right) / 2), kSeriesRGB[e->seriesId - 1])
          << e->seriesId << "/" << e->category;
    }
  }
};

TEST_F(ChartPages, AColumnChart) {
  ASSERT_EQ(notebook.Build(kColumnKind, 0, &table), 0);
  std::vector<const ElementRec*> boxes = Part(kBoxPart);
  ASSERT_EQ(boxes.size(), 18u);
  cairo_surface_t* png = RenderAndCompare("column_chart");
  ExpectBoxColours(png, boxes);
  cairo_surface_destroy(png);
  PdfMatchesReference("column_chart");
}

// The legend's default frame in the special colours fills with colour 106
// of the notebook's list, and its cells name the series.
TEST_F(ChartPages, TheLegendFrameTakesTheSpecialColoursOfTheNotebook) {
  notebook.specialColours = true;
  ASSERT_EQ(notebook.Build(kColumnKind, 0, &table), 0);
  std::vector<const ElementRec*> frames = Part(kLegendFramePart);
  ASSERT_EQ(frames.size(), 1u);
  const GraphicElement g = frames[0]->attr.graphic;
  EXPECT_EQ(int(g.fillForeColor), 106);
  EXPECT_EQ(int(g.lineForeColor), 112);
  std::vector<const ElementRec*> names = Part(-46);
  ASSERT_EQ(names.size(), 3u);
  const char* expected[3] = {"North", "South", "East"};
  for (size_t i = 0; i < 3; i++) {
    Handle h = GetLabelRecord(names[i]);
    EXPECT_EQ(RecoverText(h), expected[i]);
    mem::DisposeHandle(h);
  }
  cairo_surface_t* png = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kPageWidth, kPageHeight);
  page.Render(png, table);
  // Inside the frame, right of the names: entry 106 of the default list.
  const LargeRect f = frames[0]->defining;
  EXPECT_EQ(PixelOf(png, f.bottom - 1024, f.right - 1024), 0xF0F5FFu);
  cairo_surface_destroy(png);
}

TEST_F(ChartPages, ABarChartWithDepth) {
  ASSERT_EQ(notebook.Build(kBarKind, kDepth, &table), 0);
  std::vector<const ElementRec*> boxes = Part(kBoxPart);
  ASSERT_EQ(boxes.size(), 18u);
  EXPECT_EQ(Part(kBoxSidePart).size(), 18u);
  EXPECT_EQ(Part(kBoxTopPart).size(), 18u);
  for (const ElementRec* e : boxes) EXPECT_LT(e->defining.top - e->defining.bottom, 0);
  cairo_surface_t* png = RenderAndCompare("bar_chart_depth");
  ExpectBoxColours(png, boxes);
  cairo_surface_destroy(png);
}

// Label texts are numbered within each build's part table: a chart built
// after many others in one process, with the count of labels handed out
// long past the largest id, still gets its labels and its lines.
TEST_F(ChartPages, AChartBuiltAfterManyOthersKeepsItsLabelsAndLines) {
  rowCounter = 32760;
  ASSERT_EQ(notebook.Build(kLineKind, 0, &table), 0);
  EXPECT_EQ(Part(kSeriesLinePart).size(), 3u);
  const int16_t last = GetLastID(TableHeader(table)->labelTextList, 0);
  EXPECT_GT(last, 6) << "the six months and the value ticks";
  EXPECT_LT(last, 100);
}

TEST_F(ChartPages, ALineChartWithDepth) {
  ASSERT_EQ(notebook.Build(kLineKind, kDepth, &table), 0);
  std::vector<const ElementRec*> lines = Part(kSeriesLinePart);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_FALSE(Part(kUpperPiece).empty());
  // One fast-symbol element per series, a member per category.
  std::vector<const ElementRec*> symbols = Part(-21);
  ASSERT_EQ(symbols.size(), 3u);
  for (const ElementRec* e : symbols) EXPECT_EQ(GetNumberOfFastSymbols(e->data), 6) << e->seriesId;
  // Stitched: every part of series 1 lies before every part of series 2.
  int16_t lastSeries = 0;
  const ElementTableHeader* t = TableHeader(table);
  for (int16_t n = t->first; n >= 0; n = ElementAt(table, n)->next) {
    const ElementRec* e = ElementAt(table, n);
    if (e->partId != kSeriesLinePart && e->partId != kUpperPiece && e->partId != kLowerPiece) continue;
    EXPECT_GE(e->seriesId, lastSeries);
    lastSeries = e->seriesId;
  }
  cairo_surface_t* png = RenderAndCompare("line_chart_depth");
  cairo_surface_destroy(png);
  PdfMatchesReference("line_chart_depth");
}

TEST_F(ChartPages, AFilledLineChartWithDepth) {
  ASSERT_EQ(notebook.Build(kLineKind, kDepth, &table, kLineFilled), 0);
  std::vector<const ElementRec*> fronts = Part(kFrontPart);
  ASSERT_EQ(fronts.size(), 3u);
  EXPECT_EQ(Part(kSidePiece).size(), 3u);  // one at the far end of each slab
  cairo_surface_t* png = RenderAndCompare("filled_line_chart_depth");
  cairo_surface_destroy(png);
}

}  // namespace
