// Grid lines and tick marks from the tick lists, with thinning and depth.
#include "chart/axes/grids_ticks.h"
#include "chart/axes/tick_list.h"
#include "chart/engine/build_state.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/engine/axis_crossing.h"
#include "foundation/liststore.h"
#include "tests/chart/axes/axes_fixture.h"

namespace {

// Fixture with a plot from 100 to 300 points down and 100 to 400 across. Axis 1 climbs the
// 200-point height, so its values 0, 5 and 10 stand at 300, 200 and 100; axis 3 runs along the
// width.
class GridsTicks : public AxesTest {
 protected:
  void SetUp() override {
    AxesTest::SetUp();
    SetFrame(100, 100, 300, 400);
    SetAxis(1, 0, 10, 5, 5, kAxisValue);  // majors 0, 5, 10, minors every 1
    SetAxis(3, 0, 30, 10, 0, kAxisValue);
  }
  void TearDown() override {
    // The tick list is a global, so it is freed and cleared here to keep it from reaching the next
    // test.
    if (theTickList) mem::DisposeHandle(theTickList);
    theTickList = nullptr;
    AxesTest::TearDown();
  }
  // Switches a kind on for an axis with the placement flags.
  void Show(int16_t kind, int16_t axis, uint32_t placement) {
    // The stored record is read first so that its other fields survive the change. The format item
    // is the negated kind: kind 3 is item -3, which is also the part id the tests look up.
    GridTick gt{};
    GetFormat(int16_t(-kind), axis, 0, &gt, sizeof gt);
    gt.shown = 1;
    gt.placement = placement;
    SetFormat(int16_t(-kind), axis, 0, &gt, sizeof gt);
  }
  void Hide(int16_t kind, int16_t axis) {
    GridTick gt{};
    SetFormat(int16_t(-kind), axis, 0, &gt, sizeof gt);
  }
  // Clears kinds 3 to 8 on axes 1 to 4, so that a test sees only the parts it then shows itself.
  void HideAll() {
    for (int16_t k = 3; k <= 8; k++)
      for (int16_t a = 1; a <= 4; a++) Hide(k, a);
  }
  // The tick list has to exist first, because the lines are placed from its entries. Pass 1 for
  // the grid lines and 0 for the tick marks; one call does not make the other.
  void Build(int16_t grids) {
    ASSERT_EQ(SetTickList(), 0);
    ASSERT_EQ(BuildGridsTicks(grids), 0);
  }
};

TEST_F(GridsTicks, MajorGridLinesCrossThePlotAtEachMajorEntry) {
  HideAll();
  Show(3, 1, 0x8);
  Build(1);
  std::vector<const ElementRec*> e = ElementsOf(-3, 1);
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(e[0]->kind, kKindChartPolyLine);
  std::vector<LargePoint> p = Points(e[0]);
  // Each line is a pair of points, so three majors give six. Entry i stands at 300 - 100 * i, from
  // the left edge at 100 to the right edge at 400.
  ASSERT_EQ(p.size(), 6u);
  for (int i = 0; i < 3; i++) {
    EXPECT_EQ(p[size_t(2 * i)].v, Pt(300 - 100 * i));
    EXPECT_EQ(p[size_t(2 * i)].h, Pt(100));
    EXPECT_EQ(p[size_t(2 * i + 1)].h, Pt(400));
  }
  EXPECT_EQ(e[0]->bounds.top, Pt(100));
  EXPECT_EQ(e[0]->bounds.right, Pt(400));
  EXPECT_EQ(ElementsOf(-3, 3).size(), 0u);  // off for axis 3, and ticks wait for their pass
}

TEST_F(GridsTicks, TickSidesFollowThePlacementFlags) {
  // Lengths are in 1/256 point: the 1536 expected of the major ticks is 6 points.
  TickLength len{1536, 768, 1024};
  SetFormat(kTickLengthItem, 1, 0, &len, sizeof len);
  SetFormat(kTickLengthItem, 3, 0, &len, sizeof len);
  // Flag 0x1 is the outer side, 0x2 the inner, 0x3 both. Outward is left of axis 1, hence -1536,
  // but below axis 3, hence +1536, because v grows downward.
  struct Case {
    int16_t axis;
    uint32_t placement;
    int32_t from, to;  // across the axis, from its line
  } cases[] = {{1, 0x1, -1536, 0}, {1, 0x2, 0, 1536}, {1, 0x3, -1536, 1536},
               {3, 0x1, 1536, 0},  {3, 0x2, 0, -1536}};
  for (const Case& c : cases) {
    // The elements of the previous case would otherwise be counted too. The pointer difference
    // from element 0 gives the number that the delete call takes.
    for (const ElementRec* e : Elements()) DeleteAnElement(&theEHH, int16_t(e - ElementAt(theEHH, 0)));
    HideAll();
    Show(5, c.axis, c.placement);
    Build(0);
    std::vector<const ElementRec*> e = ElementsOf(-5, c.axis);
    ASSERT_EQ(e.size(), 1u);
    std::vector<LargePoint> p = Points(e[0]);
    ASSERT_GE(p.size(), 2u);
    int32_t base = c.axis == 1 ? Pt(100) : Pt(300);
    // Axis 1's ticks extend horizontally and axis 3's vertically, so the coordinate compared
    // changes with the axis.
    int32_t a = c.axis == 1 ? p[0].h : p[0].v, b = c.axis == 1 ? p[1].h : p[1].v;
    EXPECT_EQ(a - base, c.from) << c.axis << " " << c.placement;
    EXPECT_EQ(b - base, c.to) << c.axis << " " << c.placement;
  }
}

TEST_F(GridsTicks, ThinningAndFirstTickSkipPickEveryOtherEligibleEntry) {
  HideAll();
  Axis a{};
  GetFormat(-2, 1, 0, &a, sizeof a);
  // Of the 11 entries the first is skipped, then every other one is taken, which leaves five lines
  // of two points.
  a.thinning = 1;
  a.firstTickSkip = 1;
  SetFormat(-2, 1, 0, &a, sizeof a);
  Show(4, 1, 0x8);  // minor grid: every entry 0..10
  Build(1);
  std::vector<LargePoint> p = Points(ElementsOf(-4, 1).at(0));
  ASSERT_EQ(p.size(), 10u);  // 1, 3, 5, 7, 9
  // A unit is 200 / 10 = 20 points high, so value 1 stands at 280. Point 2 begins the second line,
  // value 3, at 240.
  EXPECT_EQ(p[0].v, Pt(280));
  EXPECT_EQ(p[2].v, Pt(240));
}

TEST_F(GridsTicks, MajorTicksAtTheMinorEntriesWithOption400000) {
  HideAll();
  Axis a{};
  GetFormat(-2, 1, 0, &a, sizeof a);
  a.options |= kAxisMajorAtMinor;
  SetFormat(-2, 1, 0, &a, sizeof a);
  Show(5, 1, 0x1);
  Show(3, 1, 0x8);
  Build(0);
  Build(1);
  // The 11 entries less the majors 0, 5 and 10 leave 8 ticks of two points each.
  EXPECT_EQ(Points(ElementsOf(-5, 1).at(0)).size(), 16u);  // the 8 minors
  EXPECT_EQ(Points(ElementsOf(-3, 1).at(0)).size(), 6u);   // the grid keeps the majors
}

TEST_F(GridsTicks, DepthPutsGridsOnTheBackPlaneAndTicksOnlyOnTheFarAxes) {
  SetAxis(2, 0, 10, 5, 0, kAxisValue | kAxisOmega);
  SetAxis(4, 0, 30, 10, 0, kAxisValue | kAxisOmega);
  // The depth shifts 8 points up and 8 to the right, so the front corner (300, 100) becomes (292,
  // 108) on the back plane.
  SetDepth(-Pt(8), Pt(8));
  TickLength len{1536, 768, 1024};
  for (int16_t axis = 1; axis <= 4; axis++) SetFormat(kTickLengthItem, axis, 0, &len, sizeof len);
  HideAll();
  for (int16_t axis = 1; axis <= 4; axis++) {
    Show(3, axis, 0x8);
    Show(5, axis, 0x1);
  }
  Build(1);
  Build(0);
  // Without depth, axis 1's ticks stand on the frame's left edge.
  EXPECT_EQ(Points(ElementsOf(-3, 1).at(0))[0].h, Pt(108));
  EXPECT_EQ(Points(ElementsOf(-3, 1).at(0))[0].v, Pt(292));
  // With flag 0x1, point 0 is the tick's outer end and point 1 lies on the axis line, so point 1
  // shows the unshifted left edge.
  EXPECT_EQ(Points(ElementsOf(-5, 1).at(0))[1].h, Pt(100));  // front
  EXPECT_EQ(Points(ElementsOf(-5, 3).at(0))[0].v, Pt(300) + 1536);
  LargePoint far2 = Points(ElementsOf(-5, 2).at(0))[0], far4 = Points(ElementsOf(-5, 4).at(0))[0];
  EXPECT_EQ(far2.v, Pt(292));  // axis 2's first tick, moved back
  EXPECT_EQ(far4.h, Pt(108));
}

TEST_F(GridsTicks, AnAxisWithoutATickListGetsAnEmptyElement) {
  HideAll();
  Show(3, 1, 0x8);
  ASSERT_EQ(SetTickList(), 0);
  // An empty list takes the place of the filled one, so axis 1 has no entries. The build still
  // succeeds and makes its element, without points.
  mem::DisposeHandle(theTickList);
  theTickList = NewListHandle(1);
  ASSERT_EQ(BuildGridsTicks(1), 0);
  std::vector<const ElementRec*> e = ElementsOf(-3, 1);
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(Points(e[0]).size(), 0u);
}

TEST_F(GridsTicks, PerAxisStepStopsGridLinesAtThePartnersBreak) {
  HideAll();
  Show(3, 1, 0x8);
  SetAxis(3, 0, 100, 10, 0, kAxisValue);
  // The break leaves out 40 to 80, halfway along the axis, with a gap of 1024 units, or 4 points.
  // Half the 300-point width is 150, so the left piece ends at 148 and the right one starts at
  // 152.
  SetBreak(3, 40, 80, 0.5, 1024);
  ASSERT_EQ(SetTickList(), 0);
  ASSERT_EQ(BuildOneAxisGridsTicks(1, 1), 0);
  std::vector<const ElementRec*> e = ElementsOf(-3, 1);
  ASSERT_EQ(e.size(), 2u);
  std::vector<LargePoint> left = Points(e[0]), right = Points(e[1]);
  EXPECT_EQ(left[0].h, Pt(100));
  EXPECT_EQ(left[1].h, Pt(100 + 148));  // half the width less half the gap
  EXPECT_EQ(right[0].h, Pt(100 + 152));
  EXPECT_EQ(right[1].h, Pt(400));
  // Both pieces keep axis 1 as their series.
  EXPECT_EQ(ElementsOf(-3, 5).size() + ElementsOf(-3, 6).size(), 0u);
  // An axis number past 4 is no error; it just builds nothing.
  EXPECT_EQ(BuildOneAxisGridsTicks(5, 1), 0);
  EXPECT_EQ(ElementsOf(-3, 5).size(), 0u);
}

}  // namespace
