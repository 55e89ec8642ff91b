// The curve pipeline through whole chart builds: the Bezier element of a
// fitted series drawn on the page, nothing built without a kind, the
// collection of points, the node spacing and the control points.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <tuple>

#include "chart/axes/axis_records.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/fitting/curve_pipeline.h"
#include "chart/fitting/fit_kinds.h"
#include "chart/fitting/formula_text.h"
#include "drawkit/element_table.h"
#include "foundation/liststore.h"
#include "tests/chart/fitting/fitting_fixture.h"
#include "tests/chart/fitting/polyfit_fixture.h"

namespace {

class CurvePipeline : public Fitting {
 protected:
  // The record of series 1 with its axes and settings, as a build sets it up.
  static void SetUpSeries(CurveBuildRec* r) {
    r->series = 1;
    ASSERT_EQ(InitCurveAxes(r), 0);
    ASSERT_EQ(InitCurveSeries(r), 0);
  }
  // The fixture's points as a scatter chart whose series 1 asks for a cubic.
  void CubicFitOfFixturePoints() {
    ScatterOfFixturePoints();
    CurveInfo info = Info(kFitPolynomial);
    info.degree = 3;
    StoreInfo(1, info);
  }
  // The points of a poly-list item of the built table.
  std::vector<LargePoint> Points(const ElementRec* e) {
    std::vector<LargePoint> out;
    Handle list = TableHeader(table)->polyList;
    const uint8_t* item = reinterpret_cast<const uint8_t*>(*list) + e->data2;
    uint16_t count = 0;
    std::memcpy(&count, item, 2);
    out.resize(count);
    std::memcpy(out.data(), item + 2, 8 * size_t(count));
    return out;
  }
};

TEST_F(CurvePipeline, APolynomialOfAScatterSeriesIsDrawnAsItsBezierElement) {
  CubicFitOfFixturePoints();
  ASSERT_EQ(notebook.BuildTable(&table), 0);
  const std::vector<const ElementRec*> curves = Part(kCurveLineItem);
  ASSERT_EQ(curves.size(), 1u);
  EXPECT_EQ(curves[0]->kind, kKindChartBezier);
  EXPECT_EQ(curves[0]->seriesId, 1);
  EXPECT_EQ(Points(curves[0]).size() % 3, 0u);
  EXPECT_GE(Points(curves[0]).size(), size_t(3 * 2));
  cairo_surface_t* png = RenderAndCompare("scatter_cubic_fit");
  cairo_surface_destroy(png);
}

TEST_F(CurvePipeline, WithNoKindNothingIsBuiltAndTheStepAnswersZero) {
  ScatterOfFixturePoints();
  StoreInfo(1, Info(kFitNone));
  ASSERT_EQ(notebook.BuildTable(&table), 0);
  EXPECT_TRUE(Part(kCurveLineItem).empty());
  EXPECT_EQ(BuildCurve(), 0);
}

TEST_F(CurvePipeline, AMissingValueKeepsTheOtherCategoryNumbers) {
  ASSERT_EQ(notebook.Prepare(kLineKind, 0, 0, 6, 1), 0);  // a line chart: category data
  for (int16_t c = 1; c <= 6; c++) notebook.SetNumber(int16_t(c + 1), 2, 2.0 * c);
  notebook.SetText(4, 2, "");  // category 3 missing
  StoreInfo(1, Info(kFitLinear));
  ASSERT_EQ(notebook.BuildTable(&table), 0);
  CurveBuildRec r;
  SetUpSeries(&r);
  ASSERT_EQ(CollectInput(&r), 0);
  EXPECT_EQ(r.firstList, (std::vector<double>{1, 2, 4, 5, 6}));
  ASSERT_EQ(DoCurveFit(&r), 0);
  EXPECT_NEAR(GetParametersPtr(&r)[0], 2, 1e-12);
  EXPECT_NEAR(GetParametersPtr(&r)[1], 0, 1e-12);
}

TEST_F(CurvePipeline, NodesSpanTheAxisOrTheDataAndCategoriesSitHalfAStepIn) {
  ASSERT_EQ(notebook.Prepare(kLineKind, 0, 0, 6, 1), 0);
  for (int16_t c = 1; c <= 6; c++) notebook.SetNumber(int16_t(c + 1), 2, 2.0 * c);
  CurveInfo info = Info(kFitLinear);
  info.nodeCount = 11;
  StoreInfo(1, info);
  ASSERT_EQ(notebook.BuildTable(&table), 0);
  CurveBuildRec r;
  SetUpSeries(&r);
  ASSERT_EQ(CollectInput(&r), 0);
  ASSERT_EQ(DoCurveFit(&r), 0);
  ASSERT_EQ(DoNodes(&r), 0);
  ASSERT_EQ(r.nodes.size(), 11u);
  const Axis& category = r.vertical ? r.axis3 : r.axis1;
  const double offset = (category.options & 0x20000) ? 1.0 : 0.5;
  EXPECT_DOUBLE_EQ(r.vertical ? r.nodes[0].onAxis3 : r.nodes[0].onAxis1, category.minimum.get());
  EXPECT_DOUBLE_EQ(r.vertical ? r.nodes[10].onAxis3 : r.nodes[10].onAxis1, category.maximum.get());
  // The value there is the line at the category number the place stands for.
  const double c0 = category.minimum.get() + offset;
  EXPECT_NEAR(r.vertical ? r.nodes[0].onAxis1 : r.nodes[0].onAxis3, 2 * c0, 1e-9);
  r.info.flags |= kCurveNodesOverData;
  ASSERT_EQ(DoNodes(&r), 0);
  EXPECT_NEAR(r.vertical ? r.nodes[0].onAxis1 : r.nodes[0].onAxis3, 2 * (1 - offset) + 2 * offset, 1e-9);
}

TEST_F(CurvePipeline, SlopesFarApartRespaceTheNodesOnceGentleOnesKeepThem) {
  ScatterOfFixturePoints();
  CurveInfo info = Info(kFitExponential);
  info.nodeCount = 20;
  StoreInfo(1, info);
  ASSERT_EQ(notebook.BuildTable(&table), 0);
  CurveBuildRec r;
  SetUpSeries(&r);
  r.info.fitKind = kFitLinear;
  ASSERT_EQ(CollectInput(&r), 0);
  ASSERT_EQ(DoCurveFit(&r), 0);
  ASSERT_EQ(DoNodes(&r), 0);
  ASSERT_EQ(CheckNodes(&r), 0);
  EXPECT_EQ(r.redistributed, 0);  // a line has one slope
  // A steep parabola: the slopes near its vertex differ by far more than 5.
  r.info.fitKind = kFitPolynomial;
  r.info.degree = 2;
  const double c[11] = {0, 0, 1};
  SetCurveParameters(&r, c, sizeof c);
  ASSERT_EQ(DoNodes(&r), 0);
  ASSERT_EQ(CheckNodes(&r), 0);
  EXPECT_EQ(r.redistributed, 1);
  EXPECT_EQ(r.nodes.size(), 20u);
}

TEST_F(CurvePipeline, ControlsSaturateAndASegmentWithoutSlopesIsItsChord) {
  ScatterOfFixturePoints();
  CurveBuildRec r;
  r.vertical = 1;
  CurveNode a{}, b{};
  a.position = {0, 0};
  b.position = {300, 600};
  a.slope = b.slope = NAN;
  CurveControlPair p = ComputeControls(&r, a, b);
  EXPECT_EQ(p.first.h, 200);
  EXPECT_EQ(p.first.v, 100);
  EXPECT_EQ(p.second.h, 400);
  EXPECT_EQ(p.second.v, 200);
  a.slope = b.slope = 1e30;  // the controls land far outside 32 bits
  p = ComputeControls(&r, a, b);
  EXPECT_EQ(p.first.v, INT32_MAX);
  // Both controls of a steep segment share one horizontal place when not vertical.
  r.vertical = 0;
  a.slope = b.slope = 1000;
  p = ComputeControls(&r, a, b);
  EXPECT_EQ(p.first.v, p.second.v);
}

TEST_F(CurvePipeline, ARefusedFitDrawsNoCurveAndKeepsItsText) {
  ScatterOfFixturePoints();  // the fixture has negative y values
  StoreInfo(1, Info(kFitExponential));
  ASSERT_EQ(notebook.BuildTable(&table), 0);
  EXPECT_TRUE(Part(kCurveLineItem).empty());
  EXPECT_EQ(Formula(1), CurveString(30));
}

TEST_F(CurvePipeline, CalcCurveFormulaWritesTheTextAndMarksTheDialogFit) {
  CubicFitOfFixturePoints();
  ASSERT_EQ(notebook.BuildTable(&table), 0);
  EXPECT_EQ(CalcCurveFormula(1), 0);
  EXPECT_EQ(Formula(1).compare(0, 4, "y = "), 0) << Formula(1);
  CurveInfo stored{};
  GetFormat(kCurveInfoItem, 1, 0, &stored, sizeof stored);
  EXPECT_TRUE(stored.flags & kCurveDialogFit);
  StoreInfo(1, Info(kFitNone));
  EXPECT_EQ(CalcCurveFormula(1), kCurveNoPoints);
  EXPECT_EQ(Formula(1), CurveString(1));
}

TEST_F(CurvePipeline, OneBreakOnEachAxisMakesFourCurveElements) {
  CubicFitOfFixturePoints();
  for (auto [id, start, end] : {std::tuple<int16_t, double, double>{1, 40, 60}, {3, 4, 6}}) {
    AxisBreak b{};
    GetFormat(kAxisBreakItem, id, 0, &b, sizeof b);
    b.start.set(start);
    b.end.set(end);
    b.position.set(0.5);
    b.gap = 1024;
    b.options = 0x3;
    ASSERT_LE(SetFormat(kAxisBreakItem, id, 0, &b, sizeof b), 0);
    Axis a{};
    GetFormat(-2, id, 0, &a, sizeof a);
    a.broken = 1;
    ASSERT_LE(SetFormat(-2, id, 0, &a, sizeof a), 0);
  }
  ASSERT_EQ(notebook.BuildTable(&table), 0);
  EXPECT_EQ(Part(kCurveLineItem).size(), 4u);
  cairo_surface_destroy(RenderAndCompare("broken_axes_fit"));
}

}  // namespace
