// The contour kinds end to end: charts of X, Y, Z rows and of Z tables
// built through the chart engine and drawn to PNG and PDF.
#include <gtest/gtest.h>

#include <initializer_list>

#include "platform/events/input.h"

#include <cairo.h>

#include <cmath>
#include <cstdlib>
#include <set>

#include "chart/engine/chart_list.h"
#include "chart/engine/chart_state.h"
#include "foundation/liststore.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/contour/contour_kinds.h"
#include "chart/kinds/contour/contour_lines.h"
#include "tests/chart/kinds/contour/contour_fixture.h"
#include "tests/support/reference_images.h"

namespace {

using ContourKinds = ContourChartTest;

TEST_F(ContourKinds, FilledXYZChartOfSeededRows) {
  PrepareXYZ(kXYZContourFillKind, SeededRows(300));
  ASSERT_EQ(Build(), 0);
  EXPECT_GT(Parts(-68).size(), 5u);
  cairo_surface_destroy(RenderAndCompare("contour_xyz_fill"));
  PdfMatchesReference("contour_xyz_fill");
}

TEST_F(ContourKinds, LabelledLineXYZChartOfSeededRows) {
  PrepareXYZ(kXYZContourLineKind, SeededRows(300));
  ASSERT_EQ(Build(), 0);
  EXPECT_GT(Parts(-kLabelledLinePart).size() + Parts(-kLinePart).size(), 5u);
  cairo_surface_destroy(RenderAndCompare("contour_xyz_lines"));
  PdfMatchesReference("contour_xyz_lines");
}

TEST_F(ContourKinds, LabelsAlongTheLinesFollowThem) {
  PrepareXYZ(kXYZContourLineKind, SeededRows(300));
  Options([](FreeContourOptions* o) { o->labelPlacement = 5; });
  ASSERT_EQ(Build(), 0);
  cairo_surface_destroy(RenderAndCompare("contour_xyz_lines_along"));
}

TEST_F(ContourKinds, TableChartsOfBandsAndLines) {
  auto z = [](int s, int k) { return Landscape(s * 10.0 / 11, k * 10.0 / 13); };
  PrepareTable(kContourFillKind, 12, 14, z);
  ASSERT_EQ(Build(), 0);
  cairo_surface_destroy(RenderAndCompare("contour_table_fill"));
  notebook.TearDown();
  notebook.SetUp();
  PrepareTable(kContourLineKind, 12, 14, z);
  ASSERT_EQ(Build(), 0);
  cairo_surface_destroy(RenderAndCompare("contour_table_lines"));
}

// An empty cell of the table is filled from its neighbours and the bands
// still cover the whole grid.
TEST_F(ContourKinds, ATableWithAnEmptyCellStillBuildsItsBands) {
  PrepareTable(kContourFillKind, 5, 5, [](int s, int k) { return s == 2 && k == 2 ? std::nan("") : double(s + k); });
  ASSERT_EQ(Build(), 0);
  EXPECT_GT(Parts(-68).size(), 3u);
}

TEST_F(ContourKinds, NewChartsTakeTheirKindsDefaults) {
  struct Case {
    int16_t kind;
    uint32_t flags;
  };
  for (const Case& k : {Case{33, 0x2008}, Case{36, 0x8}, Case{24, 0x12198}, Case{32, 0x10188}}) {
    SCOPED_TRACE(k.kind);
    notebook.TearDown();
    notebook.SetUp();
    PrepareXYZ(ChartKindOrNone(k.kind), SeededRows(4));
    General g{};
    ASSERT_LE(GetFormat(1, 0, 0, &g, sizeof g), 0);
    EXPECT_EQ(g.kind, k.kind);
    EXPECT_EQ(g.flags & ~uint32_t(kGeneralSpecialColors), k.flags);
    EXPECT_EQ(g.legendH.get(), 1.25);
    EXPECT_EQ(g.legendV.get(), 0.25);
    EXPECT_EQ(+g.legendWidth, 256);
    EXPECT_EQ(+g.legendHeight, 256);
    FreeContourOptions o{};
    ASSERT_LE(GetFormat(kContourOptionsItem, 0, 0, &o, sizeof o), 0);
    EXPECT_EQ(o.bits, 0x5u);
    EXPECT_EQ(o.unitIndex, 0);
    EXPECT_EQ(o.labelSpacing.get(), 4.0);
    EXPECT_EQ(o.tickLength, 768);
    EXPECT_EQ(o.tickSpacing.get(), 0.125);
    EXPECT_EQ(o.labelPlacement, 0);
    ContourRamp ramp{};
    ASSERT_LE(GetFormat(kContourRampItem, 0, 0, &ramp, sizeof ramp), 0);
    EXPECT_EQ(ramp.startColour, 1);
    EXPECT_EQ(ramp.aboveColour, 1);
  }
}

TEST_F(ContourKinds, TooLittleDataOrCoincidentRowsEndTheBuildWithTheirError) {
  PrepareXYZ(kXYZContourFillKind, {{1, 1, 1}, {2, 3, 4}});
  EXPECT_EQ(Build(), kContourTooLittleData);
  notebook.TearDown();
  notebook.SetUp();
  // Three rows of which two coincide, or rows on one line, have no
  // triangle to make.
  PrepareXYZ(kXYZContourFillKind, {{1, 1, 1}, {1, 1, 2}, {3, 4, 5}});
  EXPECT_EQ(Build(), kContourPointsInLine);
  notebook.TearDown();
  notebook.SetUp();
  PrepareTable(kContourFillKind, 1, 5, [](int, int k) { return double(k); });
  EXPECT_EQ(Build(), kContourTooLittleData);
  notebook.TearDown();
  notebook.SetUp();
  PrepareXYZ(kXYZContourFillKind, {{1, 1, 1}, {2, 2, 4}, {3, 3, 2}, {4, 4, 3}});
  EXPECT_EQ(Build(), kContourPointsInLine);
  // Rows of one height still make a chart.
  notebook.TearDown();
  notebook.SetUp();
  PrepareXYZ(kXYZContourFillKind, {{1, 1, 2}, {2, 5, 2}, {6, 3, 2}, {4, 4, 2}});
  EXPECT_EQ(Build(), 0);
  EXPECT_EQ(Parts(-68).size(), 1u);
}

TEST_F(ContourKinds, DataPartsOnlyLeavesOutTheBackAxesAndLabels) {
  PrepareXYZ(kXYZContourFillKind, SeededRows(60));
  General g{};
  GetFormat(1, 0, 0, &g, sizeof g);
  g.flags |= 0x4000;
  SetFormat(1, 0, 0, &g, sizeof g);
  ASSERT_EQ(Build(), 0);
  // The back (73), the grids (3) and ticks (5), the axes (2) and the tick
  // labels (44) come only without the flag.
  const std::set<int16_t> frameParts{-73, -3, -5, -2, -44};
  auto partsNow = [&] {
    std::set<int16_t> parts;
    for (int16_t n = TableHeader(table)->first; n >= 0; n = ElementAt(table, n)->next)
      parts.insert(ElementAt(table, n)->partId);
    return parts;
  };
  std::set<int16_t> parts = partsNow();
  EXPECT_TRUE(parts.count(-68));
  for (int16_t p : frameParts) EXPECT_FALSE(parts.count(p)) << p;
  g.flags &= ~0x4000u;
  SetFormat(1, 0, 0, &g, sizeof g);
  ASSERT_EQ(Build(), 0);
  parts = partsNow();
  for (int16_t p : frameParts) EXPECT_TRUE(parts.count(p)) << p;
}

// With the square option the plot frame takes the data's proportions: the
// data runs twice as high as wide, so the frame does.
TEST_F(ContourKinds, TheSquareOptionGivesTheFrameTheDatasProportions) {
  std::vector<XYZRow> rows;
  for (int i = 0; i <= 4; i++)
    for (int j = 0; j <= 4; j++) rows.push_back({i * 2.5, j * 5.0, double(i + j)});
  PrepareXYZ(kXYZContourFillKind, rows);
  Options([](FreeContourOptions* o) { o->bits |= kContourSquare; });
  ChartRec before{};
  GetListItem(GetChartList(), 0, 1, &before, sizeof before);
  ASSERT_EQ(Build(), 0);
  const LargeRect f = theChart.plotFrame;
  const LargeRect b = before.plotFrame;
  EXPECT_NEAR(double(f.bottom - f.top) / (f.right - f.left), 2.0, 0.001);
  EXPECT_TRUE((f.bottom - f.top) == (b.bottom - b.top) || (f.right - f.left) == (b.right - b.left));
  EXPECT_EQ(f.top, b.top);
  EXPECT_EQ(f.left, b.left);
}

// A data range of nothing has no proportions to keep.
TEST_F(ContourKinds, TheSquareOptionLeavesTheFrameOfAZeroRangeAlone) {
  PrepareXYZ(kXYZContourFillKind, SeededRows(20));
  Options([](FreeContourOptions* o) { o->bits |= kContourSquare; });
  Axis x{};
  GetFormat(-2, 3, 0, &x, sizeof x);
  x.minimum.set(4);
  x.maximum.set(4);
  SetFormat(-2, 3, 0, &x, sizeof x);
  theChart.plotFrame = LargeRect{1000, 2000, 51000, 82000};
  EXPECT_EQ(Square2DFrame(), 0);
  EXPECT_EQ(theChart.plotFrame.right, 82000);
  EXPECT_EQ(theChart.plotFrame.bottom, 51000);
}

// Command, Shift and Option held during the build show the raw net: every
// edge drawn, no level line, and no net kept. Two of the three keys are not
// enough.
TEST_F(ContourKinds, TheRawNetKeysDrawTheEdgesAndKeepNoNet) {
  PrepareXYZ(kXYZContourLineKind, SeededRows(40));
  const auto hold = [](std::initializer_list<uint16_t> codes, bool down) {
    for (uint16_t code : codes) ev::SetKeyState(code, down);
  };
  hold({ev::kKeyCodeCommand, ev::kKeyCodeShift}, true);
  const int16_t two = Build();
  hold({ev::kKeyCodeCommand, ev::kKeyCodeShift}, false);
  ASSERT_EQ(two, 0);
  ASSERT_GT(GetItemOffset(theFormatList, 0, kSavedNetItem), 0);
  EXPECT_FALSE(Parts(-kLabelledLinePart).empty()) << "two keys trace the levels";
  hold({ev::kKeyCodeCommand, ev::kKeyCodeShift, ev::kKeyCodeOption}, true);
  const int16_t err = Build();
  hold({ev::kKeyCodeCommand, ev::kKeyCodeShift, ev::kKeyCodeOption}, false);
  ASSERT_EQ(err, 0);
  EXPECT_EQ(Parts(-kNetPart).size(), 1u);
  EXPECT_TRUE(Parts(-kLabelledLinePart).empty());
  EXPECT_TRUE(Parts(-kLinePart).empty());
  EXPECT_EQ(GetItemOffset(theFormatList, 0, kSavedNetItem), 0);
  // Without it the next build traces the levels again.
  ASSERT_EQ(Build(), 0);
  EXPECT_FALSE(Parts(-kLabelledLinePart).empty());
}

TEST_F(ContourKinds, AFormatEditRedrawsFromTheSavedNet) {
  PrepareXYZ(kXYZContourLineKind, SeededRows(200));
  const uint32_t before = gContourTriangulations;
  ASSERT_EQ(Build(), 0);
  EXPECT_EQ(gContourTriangulations, before + 1);
  const size_t lines = Parts(-kLabelledLinePart).size() + Parts(-kLinePart).size();
  EXPECT_GT(GetItemOffset(theFormatList, 0, kSavedEdgesItem), 0);
  // A new line width changes no data, no logarithmic flag and no range flag.
  uint8_t graphic[30] = {};
  GetFormat(-kLinePart, 1, 0, graphic, sizeof graphic);
  graphic[6] = 0;
  graphic[7] = 2;
  SetFormat(-kLinePart, 1, 0, graphic, sizeof graphic);
  ASSERT_EQ(Build(), 0);
  EXPECT_EQ(gContourTriangulations, before + 1);
  EXPECT_EQ(Parts(-kLabelledLinePart).size() + Parts(-kLinePart).size(), lines);
  // An X axis turned logarithmic triangulates again.
  Axis x{};
  GetFormat(-2, 3, 0, &x, sizeof x);
  x.options |= kAxisLog;
  SetFormat(-2, 3, 0, &x, sizeof x);
  ASSERT_EQ(Build(), 0);
  EXPECT_EQ(gContourTriangulations, before + 2);
}

}  // namespace
