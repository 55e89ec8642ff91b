// The ternary charts: the triangle and the assignment of axes to sides, the
// data points of both kinds, the tick marks and grid lines, the tick labels
// and side titles, and the pages they draw.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <cstring>
#include <string>

#include "chart/axes/axis_records.h"
#include "chart/axes/axis_titles.h"
#include "chart/axes/value_label_placement.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/round/ternary_chart.h"
#include "tests/chart/kinds/round/bubble_fixture.h"

namespace {

class Ternary : public BubbleTest {
 protected:
  // A kind-30 chart of one series whose three columns are the components
  // of sides 1, 2, 3 (assignment 1, the default direction).
  int16_t MakeTernary(const std::vector<std::vector<double>>& columns, const std::function<void()>& before = nullptr,
                      ChartKind kind = kTernaryKind) {
    if (table) DisposeElemTable(table);
    table = nullptr;
    return Make(kind, columns, 0, before);
  }
  static void Options(const std::function<void(TernaryOptions*)>& change) {
    TernaryOptions o{};
    GetFormat(kTernaryOptionsItem, 0, 0, &o, sizeof o);
    change(&o);
    SetFormat(kTernaryOptionsItem, 0, 0, &o, sizeof o);
  }
  static void ValueLabels() {
    ShowValues v{};
    GetFormat(76, 0, 0, &v, sizeof v);
    v.location = 5;
    SetFormat(76, 0, 0, &v, sizeof v);
  }
  static void Title(int16_t axis, const char* text) {
    AxisTitles t{};
    GetFormat(kAxisTitleItem, axis, 0, &t, sizeof t);
    std::strncpy(t.title, text, sizeof t.title - 1);
    SetFormat(kAxisTitleItem, axis, 0, &t, sizeof t);
  }
  static void TickLabelOrientation(int16_t axis, int16_t code) {
    LabelInfo info{};
    GetFormat(-98, axis, 0, &info, sizeof info);
    info.tickRotation = code;
    SetFormat(-98, axis, 0, &info, sizeof info);
  }
  TernaryContext Context() {
    TernaryContext c{};
    EXPECT_EQ(InitTriPoints(&c), 0);
    return c;
  }
  std::vector<LargePoint> Symbols() {
    std::vector<LargePoint> out;
    for (const ElementRec* e : Part(-21)) out.push_back(e->origin);
    return out;
  }
  static double Distance(LargePoint a, LargePoint b) { return std::hypot(double(a.v) - b.v, double(a.h) - b.h); }
};

TEST_F(Ternary, AssignmentsAndDirectionsPutTheAxesOnTheirSides) {
  int16_t codes[3];
  TernarySideCodes(3, false, codes);
  EXPECT_EQ(GetFakeSelector(codes[0]), 3);
  EXPECT_EQ(GetFakeSelector(codes[1]), 5);
  EXPECT_EQ(GetFakeSelector(codes[2]), 1);
  EXPECT_EQ(GetFakeSelector(17), 0);
  // Every assignment puts the same axis on the same geometric side in both
  // directions: side 1 is the right side either way; the base is side 2
  // clockwise and side 3 counter-clockwise.
  for (int16_t a = 1; a <= 6; a++) {
    int16_t cw[3], ccw[3];
    TernarySideCodes(a, false, cw);
    TernarySideCodes(a, true, ccw);
    EXPECT_EQ(cw[0], ccw[0]) << a;
    EXPECT_EQ(cw[1], ccw[2]) << a;
    EXPECT_EQ(cw[2], ccw[1]) << a;
  }
  ASSERT_EQ(MakeTernary({{1}, {1}, {2}}), 0);
  for (uint32_t direction : {0u, kTernaryCounterClockwise}) {
    General g = theGeneral;
    g.flags = direction;
    EXPECT_EQ(FindCorrectTernarySide(1, &g), 5) << direction;  // the left side
    EXPECT_EQ(FindCorrectTernarySide(2, &g), 1) << direction;  // the right side
    EXPECT_EQ(FindCorrectTernarySide(3, &g), 3) << direction;  // the base
  }
}

TEST_F(Ternary, TheTriangleFillsThePlotFrameWithItsApexTruncated) {
  ASSERT_EQ(MakeTernary({{1}, {1}, {2}}), 0);
  theChart.plotFrame = LargeRect{1000, 2001, 9000, 10002};
  TernaryContext c = Context();
  EXPECT_EQ(c.side[0][0].h, 6001);  // (2001 + 10002) / 2 = 6001.5
  EXPECT_EQ(c.side[0][0].v, 1000);
  EXPECT_EQ(c.side[0][1].h, 10002);
  EXPECT_EQ(c.side[1][1].h, 2001);
  EXPECT_EQ(c.side[2][1].v, c.side[0][0].v);
  // Nothing of an earlier build survives in the context.
  c.labelExtent[1] = 77;
  EXPECT_EQ(InitTriPoints(&c), 0);
  EXPECT_EQ(c.labelExtent[1], 0);
}

TEST_F(Ternary, PointsLieWhereTheirFractionsSay) {
  ASSERT_EQ(MakeTernary({{1, 0, 0, 2}, {1, 0, 0, -1}, {2, 5, 0, 3}}, [] {
              Options([](TernaryOptions* o) { o->flags |= kTernaryDropLines; });
            }),
            0);
  const TernaryContext c = Context();
  const std::vector<LargePoint> points = Symbols();
  // (0, 0, 0) and (2, -1, 3) are skipped.
  ASSERT_EQ(points.size(), 2u);
  // (1, 1, 2): 0.25 along the right side's and the base's lines of equal value.
  LargePoint a{}, b{};
  FindPointOnLine(c.side[0][0], c.side[0][1], 0.25, &a);
  FindPointOnLine(c.side[1][0], c.side[1][1], 0.75, &b);
  EXPECT_LE(FindTheDistance(a, b, points[0]), 2);
  FindPointOnLine(c.side[1][0], c.side[1][1], 0.25, &a);
  FindPointOnLine(c.side[2][0], c.side[2][1], 0.75, &b);
  EXPECT_LE(FindTheDistance(a, b, points[0]), 2);
  // (0, 0, 5) is the apex, the end of side 3, with no drop lines.
  EXPECT_EQ(points[1].v, c.side[2][1].v);
  EXPECT_EQ(points[1].h, c.side[2][1].h);
  const auto drops = Part(kDropLineItem);
  ASSERT_EQ(drops.size(), 1u);
  EXPECT_EQ(drops[0]->category, 1);
  // Each drop line runs from the point to the side whose value it shows.
  const std::vector<LargePoint> ends = Points(drops[0]);
  ASSERT_EQ(ends.size(), 6u);
  for (int k = 0; k < 3; k++) {
    EXPECT_LE(FindTheDistance(c.side[k][0], c.side[k][1], ends[size_t(2 * k)]), 2) << k;
    EXPECT_LE(Distance(ends[size_t(2 * k + 1)], points[0]), 1) << k;
  }
}

TEST_F(Ternary, PercentModeDerivesTheThirdComponent) {
  // Assignment 3 puts the derived axis 5 on side 2; column 1 is axis 1's
  // component (side 3), column 2 axis 3's (side 1).
  ASSERT_EQ(MakeTernary({{0.5, 0.6, 0.6}, {0.3, 0.7, 0.4}},
                        [] {
                          Options([](TernaryOptions* o) { o->assignment = 3; });
                          ValueLabels();
                        },
                        kTernary2Kind),
            0);
  EXPECT_EQ(ternaryPercent, 0);
  const TernaryContext c = Context();
  EXPECT_EQ(c.codes[1], kDerivedSideCode);
  const std::vector<LargePoint> points = Symbols();
  // (0.7, 0.6) is skipped: its sum is above 1.
  ASSERT_EQ(points.size(), 2u);
  const auto labels = Part(-45);
  ASSERT_EQ(labels.size(), 2u);
  EXPECT_NE(Text(labels[0]).find("0.2"), std::string::npos) << Text(labels[0]);
  // (0.4, 0.6): the derived fraction is 0, on the side along which it reads 0.
  EXPECT_LE(FindTheDistance(c.side[0][0], c.side[0][1], points[1]), 2);

  TernaryContext t{};
  ASSERT_EQ(InitTriPoints(&t), 0);
  ternaryPercent = 1;
  for (tCell& cell : t.cells) cell.flags = 0x40;
  t.cells[0].number.value = 0.3;
  t.cells[2].number.value = 0.5;
  double f[3];
  EXPECT_EQ(GetTernaryPercentage(&t, &f[0], &f[1], &f[2]), 0);
  ternaryPercent = 0;
  EXPECT_DOUBLE_EQ(f[0], 0.3);
  EXPECT_NEAR(f[1], 0.2, 1e-12);
  EXPECT_DOUBLE_EQ(f[2], 0.5);
  EXPECT_NEAR(t.cells[1].number.value, 0.2, 1e-12);
}

TEST_F(Ternary, AFractionWithinOneHundredMillionthOfOneIsACorner) {
  ASSERT_EQ(MakeTernary({{0.999999995}, {0.000000005}, {0}}), 0);
  const TernaryContext c = Context();
  const std::vector<LargePoint> points = Symbols();
  ASSERT_EQ(points.size(), 1u);
  EXPECT_EQ(points[0].v, c.side[0][1].v);
  EXPECT_EQ(points[0].h, c.side[0][1].h);
}

TEST_F(Ternary, AFailedPercentBuildLeavesTheFlagClear) {
  ASSERT_EQ(MakeTernary({{0.2}, {0.3}}, nullptr, kTernary2Kind), 0);
  // The options item can no longer be read as its size: the build fails
  // half-way and still clears the flag.
  ternaryPercent = 0;
  uint8_t small[2] = {};
  SetFormat(kTernaryOptionsItem, 0, 0, small, sizeof small);
  BuildTernary2Chart();
  EXPECT_EQ(ternaryPercent, 0);
}

TEST_F(Ternary, TickMarksAndGridLinesFollowTheTickLists) {
  ASSERT_EQ(MakeTernary({{1}, {1}, {2}}, [] {
              GridTick g{};
              GetFormat(-5, 1, 0, &g, sizeof g);
              g.placement = 0x3;
              SetFormat(-5, 1, 0, &g, sizeof g);
              GetFormat(-3, 3, 0, &g, sizeof g);
              g.placement = 0x8;
              g.shown = 0;
              SetFormat(-3, 3, 0, &g, sizeof g);
            }),
            0);
  const TernaryContext c = Context();
  auto ofAxis = [&](int16_t part, int16_t axis) -> const ElementRec* {
    for (const ElementRec* e : PartOf(part, axis)) return e;
    return nullptr;
  };
  // Default axes: majors at 0, 0.2, ..., 1 and minors every 0.05.
  // The minor pass marks every entry of the list, the 6 majors and the 20
  // minors between them, so minor marks lie under the majors too.
  const ElementRec* minor = ofAxis(-6, 3);
  ASSERT_NE(minor, nullptr);
  EXPECT_EQ(Points(minor).size(), 2u * 26);
  const ElementRec* major = ofAxis(-5, 3);
  ASSERT_NE(major, nullptr);
  EXPECT_EQ(Points(major).size(), 2u * 6);
  // Flags 0x1 and 0x2 give each tick two segments that cross the side.
  const ElementRec* crossing = ofAxis(-5, 1);
  ASSERT_NE(crossing, nullptr);
  const std::vector<LargePoint> p = Points(crossing);
  ASSERT_EQ(p.size(), 4u * 6);
  EXPECT_EQ(p[0].v, p[2].v);
  EXPECT_EQ(p[0].h, p[2].h);
  EXPECT_GT(Distance(p[1], p[3]), Distance(p[0], p[1]));
  // A grid whose word +34 is 0 draws nothing.
  EXPECT_EQ(ofAxis(-3, 3), nullptr);
  (void)c;
}

TEST_F(Ternary, FlatTickMarksPointStraightOut) {
  ASSERT_EQ(MakeTernary({{1}, {1}, {2}}, [] { Options([](TernaryOptions* o) { o->flags |= kTernaryFlatTicks; }); }), 0);
  // Axis 1 on the right, 3 on the base, 5 on the left (assignment 1).
  const struct {
    int16_t axis;
    int dv, dh;
  } sides[] = {{1, 0, 1}, {3, 1, 0}, {5, 0, -1}};
  for (const auto& s : sides) {
    const auto marks = PartOf(-5, s.axis);
    ASSERT_FALSE(marks.empty()) << s.axis;
    const std::vector<LargePoint> p = Points(marks[0]);
    ASSERT_GE(p.size(), 2u);
    const int dv = (p[1].v > p[0].v) - (p[1].v < p[0].v), dh = (p[1].h > p[0].h) - (p[1].h < p[0].h);
    EXPECT_EQ(dv, s.dv) << s.axis;
    EXPECT_EQ(dh, s.dh) << s.axis;
  }
}

TEST_F(Ternary, TickLabelsLieAlongTheirTicksOrStayFlat) {
  ASSERT_EQ(MakeTernary({{1}, {1}, {2}}), 0);
  const TernaryContext c = Context();
  // With the default options (0x2) right-side labels are turned along their
  // up-right tick lines; left-side ones stay horizontal right of their ends.
  const auto right = PartOf(-44, 1), left = PartOf(-44, 5);
  ASSERT_EQ(right.size(), 6u);
  ASSERT_EQ(left.size(), 6u);
  for (const ElementRec* e : right) {
    EXPECT_LT(e->defining.bottom, e->defining.top) << "the top-right corner lies above the top-left";
    EXPECT_GT(e->defining.right, e->defining.left);
  }
  const LargePoint foot = c.side[2][0], apex = c.side[2][1];
  for (const ElementRec* e : left) {
    EXPECT_EQ(e->defining.top, e->defining.bottom) << "horizontal";
    // Its right end lies left of the side at its height.
    const double v = (e->bounds.top + e->bounds.bottom) / 2.0;
    const double sideH = foot.h + (foot.v - v) / double(foot.v - apex.v) * (apex.h - foot.h);
    EXPECT_LT(e->bounds.right, sideH) << Text(e);
  }
}

TEST_F(Ternary, HiddenTickLabelsPutTheTitleFourThousandUnitsOut) {
  ASSERT_EQ(MakeTernary({{1}, {1}, {2}}, [] {
              TickLabelOrientation(3, 6);
              Title(3, "Sand");
              Options([](TernaryOptions* o) { o->flags = 0; });
            }),
            0);
  EXPECT_TRUE(PartOf(-44, 3).empty());
  const auto titles = PartOf(kAxisTitleItem, 3);
  ASSERT_EQ(titles.size(), 1u);
  EXPECT_EQ(Text(titles[0]), "Sand");
  // The title hangs horizontally from the middle of its top edge, which
  // stands 4096 below the base's middle.
  const TernaryContext c = Context();
  const int32_t base = c.side[1][0].v;
  EXPECT_EQ(titles[0]->bounds.top, base + 4096);
  EXPECT_NEAR((titles[0]->bounds.left + titles[0]->bounds.right) / 2.0, (c.side[1][0].h + c.side[1][1].h) / 2.0, 2);
}

TEST_F(Ternary, LineGeometry) {
  EXPECT_EQ(FindTheDistance(LargePoint{100, 0}, LargePoint{100, 50}, LargePoint{110, 20}), 10);
  EXPECT_EQ(FindTheDistance(LargePoint{100, 0}, LargePoint{100, 50}, LargePoint{90, 20}), 10);
  EXPECT_EQ(FindTheDistance(LargePoint{0, 0}, LargePoint{100, 100}, LargePoint{50, 50}), 0);
  LargePoint p{};
  EXPECT_EQ(FindPointOnLine(LargePoint{0, 0}, LargePoint{10, 20}, 0.25, &p), 2);
  EXPECT_EQ(p.h, 5);
  const LargePoint q = GetTickPivotPoint(10, LargePoint{0, 0}, LargePoint{30, 40}, LargePoint{0, 0});
  EXPECT_EQ(q.v, 6);
  EXPECT_EQ(q.h, 8);
}

TEST_F(Ternary, ATriangleOfNoWidthSkipsItsPoints) {
  ASSERT_EQ(MakeTernary({{1, 1}, {1, 0}, {2, 3}}, [] {
              Options([](TernaryOptions* o) { o->flags |= kTernaryDropLines; });
            }),
            0);
  theChart.plotFrame.right = theChart.plotFrame.left;
  TernaryContext* c = new TernaryContext();
  ASSERT_EQ(InitTriPoints(c), 0);
  EXPECT_EQ(TernaryDataLoop(c), 0);
  delete c;
}

TEST_F(Ternary, ThePagesShowTheTriangleAndItsPoints) {
  ASSERT_EQ(MakeTernary({{1, 3, 2, 1, 4}, {1, 1, 3, 4, 2}, {2, 1, 2, 3, 1}}, [] {
              Title(1, "Clay");
              Title(3, "Sand");
              Title(5, "Silt");
              Options([](TernaryOptions* o) { o->flags |= kTernaryDropLines; });
            }),
            0);
  cairo_surface_destroy(RenderAndCompare("ternary_page"));
  PdfMatchesReference("ternary_page");
}

}  // namespace
