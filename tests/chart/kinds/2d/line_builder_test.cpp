// The line builder: runs and gaps, step midpoints, and clipping of segments.
#include "chart/kinds/2d/line_builder.h"

#include <cmath>

#include "chart/engine/chart_state.h"
#include "chart/kinds/2d/filled_lines.h"
#include "drawkit/element_table.h"
#include "drawing/elements/tool_to_class.h"
#include "drawkit/poly_builder.h"
#include "tests/chart/kinds/2d/kinds_fixture.h"

namespace {

constexpr uint32_t kLinesShown = 0x1000;
constexpr uint32_t kBridgeGaps = 0x80000;
constexpr uint32_t kStepLines = 0x200;
const double kGap = NAN;

class LineBuilder : public KindsTest {
 protected:
  // Adds kLinesShown to the given flags and scales axis 3 to the length of the first series, so
  // values needs at least one row. Tests that want other axes set them after this call, since it
  // sets both.
  void Line(const std::vector<std::vector<double>>& values, uint32_t flags, uint32_t options = 0) {
    Gather(values, kLinesShown | flags, kLineKind);
    SetAxis(1, 0, 10);
    SetAxis(3, 0, double(values[0].size()));
    Store(297, 0, &options, sizeof options);
  }
  // The points of the series' line, as (category position, value) pairs.
  std::vector<std::pair<double, double>> UserPoints(int16_t series) {
    // An empty result stands for no line element or for more than one. Otherwise each point is
    // turned back into user units as its offset from the coordinate of 0 over the width of one
    // unit, which holds only on an evenly scaled axis.
    std::vector<std::pair<double, double>> out;
    std::vector<const ElementRec*> lines = ElementsOf(kSeriesLinePart, series);
    if (lines.size() != 1) return out;
    for (LargePoint p : Points(lines[0]))
      out.push_back({(p.h - Large(3, 0)) / double(Large(3, 1) - Large(3, 0)),
                     (p.v - Large(1, 0)) / double(Large(1, 1) - Large(1, 0))});
    return out;
  }
};

TEST_F(LineBuilder, AGapSplitsTheLineUnlessGapsAreBridged) {
  struct Case {
    uint32_t flags;
    std::vector<std::pair<double, double>> points;
  } cases[] = {
      {0, {{0.5, 1}, {1.5, 2}, {3.5, 4}, {4.5, 5}}},
      {kBridgeGaps, {{0.5, 1}, {1.5, 2}, {1.5, 2}, {3.5, 4}, {3.5, 4}, {4.5, 5}}},
  };
  // Points come in pairs, one pair a segment: the gap leaves two segments and 4 points, and
  // bridging adds the segment from 1.5 to 3.5, giving 6. A value stands at the middle of its
  // category, so the first lies at 0.5.
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    Line({{1, 2, kGap, 4, 5}}, c.flags);
    ASSERT_EQ(BuildLines(0), 0);
    std::vector<std::pair<double, double>> got = UserPoints(1);
    ASSERT_EQ(got.size(), c.points.size()) << c.flags;
    for (size_t i = 0; i < got.size(); i++) {
      EXPECT_NEAR(got[i].first, c.points[i].first, 0.01) << i;
      EXPECT_NEAR(got[i].second, c.points[i].second, 0.01) << i;
    }
    const ElementRec* e = ElementsOf(kSeriesLinePart, 1)[0];
    EXPECT_EQ(e->kind, kKindChartPolyLine);
    EXPECT_EQ(e->classProc, ToolToClass(kKindChartPolyLine));
  }
}

TEST_F(LineBuilder, ASeriesWithoutValuesOrWithOnePointMakesNoLine) {
  Line({{kGap, kGap}, {kGap, 3}}, 0);
  ASSERT_EQ(BuildLines(0), 0);
  EXPECT_TRUE(ElementsOf(kSeriesLinePart, 1).empty());
  EXPECT_TRUE(ElementsOf(kSeriesLinePart, 2).empty());  // a single point of a straight line adds nothing
}

TEST_F(LineBuilder, APreStepRunStartsOneCategoryLeftOfItsFirstPoint) {
  // The one value, 4, is in the second category, so the run is level from position 1 to 2.
  Line({{kGap, 4}}, kStepLines, 0);
  ASSERT_EQ(BuildLines(0), 0);
  std::vector<std::pair<double, double>> got = UserPoints(1);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_NEAR(got[0].first, 1, 0.01);
  EXPECT_NEAR(got[1].first, 2, 0.01);
  EXPECT_NEAR(got[0].second, 4, 0.01);
}

TEST_F(LineBuilder, NoLinesWhenTheChartShowsNone) {
  Line({{1, 2}}, 0);
  // Line always adds this flag, so it is taken out again after gathering.
  theGeneral.flags &= ~kLinesShown;
  ASSERT_EQ(BuildLines(0), 0);
  EXPECT_TRUE(Elements().empty());
}

// The shift rounds down where a division would round towards zero: 3 + 6 = 9 gives 4, and -3 - 6 =
// -9 gives -5, not -4.
TEST(MidStep, TheMidpointIsTheSumShiftedRight) {
  EXPECT_EQ(MidStep(3, 6), 4);
  EXPECT_EQ(MidStep(-3, -6), -5);
}

// Needs no chart, just an open item in a poly list. The item is opened after the list is started
// and closed before it is ended, and the handle EndPolyList returns is disposed of here.
class ClipSegments : public ::testing::Test {
 protected:
  void SetUp() override {
    list = StartPolyList();
    OpenPolyListItem();
  }
  void TearDown() override {
    ClosePolyListItem();
    mem::DisposeHandle(EndPolyList());
  }
  std::vector<LargePoint> Added() {
    uint16_t n;
    std::memcpy(&n, *CurrentPolyList(), 2);
    std::vector<LargePoint> out(n);
    if (n) std::memcpy(out.data(), *CurrentPolyList() + 2, 8 * size_t(n));
    return out;
  }
  Handle list = nullptr;
  const LargeRect rect{0, 0, 100, 100};
};

TEST_F(ClipSegments, ASegmentBeyondOneSideIsDropped) {
  // Points are given as v, then h: both ends lie above the top edge at 0, so nothing is left to
  // add.
  EXPECT_EQ(ClipAndAddPolyList({-10, 20}, {-5, 80}, rect, true), 0);
  EXPECT_TRUE(Added().empty());
}

TEST_F(ClipSegments, ASegmentCrossingTwoEdgesIsCutAtBoth) {
  // From left of the rectangle to below it: cut at the left and the bottom.
  EXPECT_EQ(ClipAndAddPolyList({20, -20}, {140, 100}, rect, true), 0);
  std::vector<LargePoint> got = Added();
  ASSERT_EQ(got.size(), 2u);
  // Along the segment v = h + 40, so it meets the left edge h = 0 at v = 40 and the bottom edge v
  // = 100 at h = 60.
  EXPECT_EQ(got[0].h, 0);
  EXPECT_EQ(got[0].v, 40);
  EXPECT_EQ(got[1].v, 100);
  EXPECT_EQ(got[1].h, 60);
}

TEST_F(ClipSegments, WithoutClippingBothEndsAreAdded) {
  EXPECT_EQ(ClipAndAddPolyList({-10, 20}, {-5, 80}, rect, false), 0);
  EXPECT_EQ(Added().size(), 2u);
}

}  // namespace

namespace {

TEST_F(LineBuilder, DepthLinesOnABrokenAxisGetPiecesInEverySegment) {
  Line({{10, 90, 20}, {30, 60, 95}}, 0);
  SetAxis(1, 0, 100, 10);
  // Both series have values below and above the break from 40 to 80, so each must yield two line
  // elements, one for each segment of the axis.
  SetBreak(1, 40, 80, 0.5, 1024);
  SetDepth(-2048, 2048);
  ASSERT_EQ(BuildLines(0), 0);
  EXPECT_EQ(ElementsOf(kSeriesLinePart, 1).size(), 2u);
  EXPECT_EQ(ElementsOf(kSeriesLinePart, 2).size(), 2u);
  int pieces = 0;
  for (const ElementRec* e : Elements()) pieces += e->partId == -26 || e->partId == -27;
  EXPECT_GT(pieces, 0);
  EXPECT_EQ(indexHandle, nullptr);
}

TEST_F(LineBuilder, PolarLinesNeedThePolarMapping) {
  // Without the polar kind's mapping installed there is none to draw with.
  Line({{1, 2}}, 0);
  theChartType = kPolarKind;
  EXPECT_EQ(BuildLines(0), kChartBadKind);
}

}  // namespace

namespace {

TEST_F(LineBuilder, SwitchedPreStepsMoveAlongTheValueFirst) {
  Line({{2, 6}}, kStepLines | kGeneralAxesSwitched, 0);
  // These replace the scales Line has just set: axis 3 now carries the values and gives h, axis 1
  // carries the categories and gives v.
  SetAxis(3, 0, 10);  // values across
  SetAxis(1, 0, 2);   // categories down
  ASSERT_EQ(BuildLines(1), 0);
  std::vector<const ElementRec*> lines = ElementsOf(kSeriesLinePart, 1);
  ASSERT_EQ(lines.size(), 1u);
  std::vector<LargePoint> p = Points(lines[0]);
  // The first run: from category 0 to 1 at value 2; then across to 6, then down to category 2.
  const LargePoint want[] = {{Large(1, 0), Large(3, 2)}, {Large(1, 1), Large(3, 2)},
                             {Large(1, 1), Large(3, 2)}, {Large(1, 1), Large(3, 6)},
                             {Large(1, 1), Large(3, 6)}, {Large(1, 2), Large(3, 6)}};
  ASSERT_EQ(p.size(), 6u);
  for (size_t i = 0; i < 6; i++) {
    EXPECT_EQ(p[i].v, want[i].v) << i;
    EXPECT_EQ(p[i].h, want[i].h) << i;
  }
}

}  // namespace

namespace {

TEST_F(LineBuilder, WithQualityControlOptionsTheLaterSeriesAreSteps) {
  Line({{1, 2, 3}, {4, 5, 6}}, 0);
  uint8_t qc[144] = {};
  // No step flag is passed above, so the steps of the second series come from storing this item.
  Store(316, 0, qc, sizeof qc);
  const uint32_t before = theGeneral.flags;
  ASSERT_EQ(BuildLines(0), 0);
  EXPECT_EQ(Points(ElementsOf(kSeriesLinePart, 1)[0]).size(), 4u);  // two straight segments
  EXPECT_EQ(Points(ElementsOf(kSeriesLinePart, 2)[0]).size(), 8u);  // two steps of two segments
  EXPECT_EQ(uint32_t(theGeneral.flags), before);                    // the General record is put back
}

}  // namespace
