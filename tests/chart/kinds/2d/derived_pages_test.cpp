// Charts of derived data made from a sheet through the chart engine and
// drawn to PNG and PDF, compared loosely with references beside this test:
// a histogram with its cumulative line, a Pareto chart, an ogive and an
// X-bar chart with labelled limits.
#include <cmath>
#include <string>
#include <vector>

#include "chart/engine/format_list.h"
#include "chart/kinds/2d/histogram_binning.h"
#include "chart/kinds/2d/qc_calc.h"
#include "chart/kinds/2d/qc_kinds.h"
#include "drawkit/element_table.h"
#include "tests/chart/kinds/2d/derived_pages.h"
#include "tests/chart/kinds/2d/derived_stats_fixture.h"
#include "tests/support/reference_images.h"

namespace {

using namespace derived_fixture;

constexpr int16_t kBoxPart = -11, kLinePart = -22;

class DerivedPages : public DerivedChartPagesTest {
 protected:
  // A chart of one series holding the first count seeded values.
  void Binned(int16_t kind, int16_t count, uint32_t ogive, uint32_t pareto = 0) {
    ASSERT_EQ(notebook.Prepare(ChartKindOrNone(kind), 0, 0, count, 1), 0);
    for (int16_t c = 0; c < count; c++) notebook.SetNumber(int16_t(c + 2), 2, kBinData[c]);
    SetFormat(kOgiveOptionsItem, 0, 0, &ogive, sizeof ogive);
    SetFormat(kParetoOptionsItem, 0, 0, &pareto, sizeof pareto);
    ASSERT_EQ(notebook.BuildTable(&table), 0);
  }
};

TEST_F(DerivedPages, AHistogramWithItsCumulativeLine) {
  Binned(49, 30, kOgiveCumulativeLine);
  EXPECT_FALSE(Part(kBoxPart).empty());
  EXPECT_EQ(Part(kLinePart).size(), 1u);
  cairo_surface_t* png = RenderAndCompare("histogram_chart");
  cairo_surface_destroy(png);
  PdfMatchesReference("histogram_chart");
}

TEST_F(DerivedPages, AParetoChart) {
  Binned(54, 30, 0);
  std::vector<const ElementRec*> boxes = Part(kBoxPart);
  ASSERT_GE(boxes.size(), 3u);
  // Sorted by count: the columns fall from left to right.
  for (size_t i = 1; i < boxes.size(); i++)
    EXPECT_LE(boxes[i]->defining.bottom - boxes[i]->defining.top, boxes[i - 1]->defining.bottom - boxes[i - 1]->defining.top + 1);
  cairo_surface_t* png = RenderAndCompare("pareto_chart");
  cairo_surface_destroy(png);
  PdfMatchesReference("pareto_chart");
}

TEST_F(DerivedPages, AnOgive) {
  Binned(55, 30, 0);
  EXPECT_EQ(Part(kLinePart).size(), 1u);
  cairo_surface_t* png = RenderAndCompare("ogive_chart");
  cairo_surface_destroy(png);
  PdfMatchesReference("ogive_chart");
}

TEST_F(DerivedPages, AnXBarChartWithLabelledLimits) {
  SubgroupChart(kQCXBarKind, 0);
  ASSERT_EQ(notebook.BuildTable(&table), 0);
  const std::vector<std::string> labels = LimitLabels();
  ASSERT_EQ(labels.size(), 5u);
  EXPECT_EQ(labels[0].rfind("UCL=", 0), 0u) << labels[0];
  EXPECT_EQ(labels[2].rfind("CL=", 0), 0u) << labels[2];
  // The means' line and then its symbols are drawn over the limit lines.
  int order = 0, lastLimit = -1, meansLine = -1, meansSymbols = -1;
  const ElementTableHeader* t = TableHeader(table);
  for (int16_t n = t->first; n >= 0; n = ElementAt(table, n)->next, order++) {
    const ElementRec* e = ElementAt(table, n);
    if (e->partId == kLinePart && e->seriesId > 1) lastLimit = order;
    if (e->partId == kLinePart && e->seriesId == 1) meansLine = order;
    if (e->partId == -21 && e->seriesId == 1) meansSymbols = order;
  }
  EXPECT_GT(meansLine, lastLimit);
  EXPECT_GT(meansSymbols, meansLine);
  cairo_surface_t* png = RenderAndCompare("xbar_chart");
  cairo_surface_destroy(png);
  PdfMatchesReference("xbar_chart");
}

}  // namespace
