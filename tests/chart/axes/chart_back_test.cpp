// The chart back, its outline, the depth planes and the polar back.
#include "chart/axes/chart_back.h"
#include "drawing/elements/arc_class.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "tests/chart/axes/axes_fixture.h"

namespace {

class ChartBack : public AxesTest {
 protected:
  void SetUp() override {
    AxesTest::SetUp();
    SetFrame(100, 100, 300, 400);
    SetAxis(1, 0, 100, 10);
    SetAxis(3, 0, 30, 10);
    // The option is set here because BuildChartBack and BuildBack make no element without it.
    theGeneral.flags |= kGeneralBack;
  }
};

TEST_F(ChartBack, WithoutDepthTheBackIsTheFrameAndTheOutlineItsFourSides) {
  ASSERT_EQ(BuildChartBack(), 0);
  // The build must leave this global at 0, or it would still be in force for what is drawn
  // afterwards.
  EXPECT_EQ(OverrideBackgroundPen, 0);
  std::vector<const ElementRec*> e = ElementsOf(kBackPlaneItem, 5);
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(e[0]->kind, kKindRect);
  EXPECT_EQ(e[0]->defining.top, Pt(100));
  EXPECT_EQ(e[0]->defining.right, Pt(400));
  EXPECT_EQ(e[0]->attr.graphic.linePattern, 1);  // no outline of its own
  EXPECT_EQ(e[1]->kind, kKindChartPolyLine);
  std::vector<LargePoint> p = Points(e[1]);
  // The outline is a set of separate strokes, two points each: points 0 and 1 are one side, 2 and
  // 3 the next. Four sides make eight points.
  ASSERT_EQ(p.size(), 8u);
  EXPECT_EQ(p[0].v, Pt(300));  // bottom edge
  EXPECT_EQ(p[1].h, Pt(400));
  EXPECT_EQ(p[2].v, Pt(100));  // top edge
  EXPECT_EQ(p[4].h, Pt(100));  // left edge
  EXPECT_EQ(p[6].h, Pt(400));  // right edge
  EXPECT_EQ(e[1]->attr.graphic.shadow.kind, 0);
}

TEST_F(ChartBack, NothingWithoutTheBackOptionAndAnOvalForSpiderCharts) {
  theGeneral.flags &= ~kGeneralBack;
  ASSERT_EQ(BuildChartBack(), 0);
  ASSERT_EQ(BuildBack(), 0);
  EXPECT_TRUE(Elements().empty());
  theGeneral.flags |= kGeneralBack;
  theChartType = kSpiderKind;
  ASSERT_EQ(BuildChartBack(), 0);
  ASSERT_EQ(Elements().size(), 1u);
  EXPECT_EQ(Elements()[0]->kind, kKindOval);
  // The chart kind is a global, so the test puts the test kind back.
  theChartType = ChartKind(kTestKind);
}

TEST_F(ChartBack, DepthMovesBackAndOutlineAndHangsFloorAndWall) {
  // A negative vertical and positive horizontal depth point up and to the right: the back's top
  // moves from 100 to 92 and its left from 100 to 108.
  SetDepth(-Pt(8), Pt(8));
  ASSERT_EQ(BuildChartBack(), 0);
  ASSERT_EQ(BuildBackPlane2(1), 0);
  ASSERT_EQ(BuildBackPlane2(3), 0);
  const ElementRec* back = ElementsOf(kBackPlaneItem, 5).at(0);
  EXPECT_EQ(back->defining.top, Pt(92));
  EXPECT_EQ(back->defining.left, Pt(108));
  std::vector<LargePoint> outline = Points(ElementsOf(kBackPlaneItem, 5).at(1));
  EXPECT_EQ(outline[0].v, Pt(292));
  EXPECT_EQ(outline[0].h, Pt(108));
  std::vector<LargePoint> floor = Points(ElementsOf(kBackPlaneItem, 1).at(0));
  std::vector<LargePoint> wall = Points(ElementsOf(kBackPlaneItem, 3).at(0));
  // Four corners and the first one again, which closes the polygon.
  ASSERT_EQ(floor.size(), 5u);
  ASSERT_EQ(wall.size(), 5u);
  // The floor from the bottom edge to its image; the wall from the left edge.
  EXPECT_EQ(floor[0].v, Pt(300));
  EXPECT_EQ(floor[0].h, Pt(100));
  EXPECT_EQ(floor[1].v, Pt(292));
  EXPECT_EQ(floor[1].h, Pt(108));
  EXPECT_EQ(floor[2].h, Pt(408));
  EXPECT_EQ(floor[4].v, floor[0].v);
  EXPECT_EQ(wall[0].h, Pt(100));
  // Point 2 is the top of the wall at the back, moved up by the depth; point 3 returns to the
  // front edge at 100.
  EXPECT_EQ(wall[2].v, Pt(92));
  EXPECT_EQ(wall[3].v, Pt(100));
  EXPECT_EQ(ElementsOf(kBackPlaneItem, 1).at(0)->kind, kKindChartPolygon);
}

TEST_F(ChartBack, DepthTheOtherWayHangsTheFloorFromTheTopAndTheWallOnTheRight) {
  // Depth now points down and to the left, so the planes start from the opposite edges of the
  // frame, the top at 100 and the right at 400.
  SetDepth(Pt(8), -Pt(8));
  ASSERT_EQ(BuildBackPlane2(1), 0);
  ASSERT_EQ(BuildBackPlane2(3), 0);
  EXPECT_EQ(Points(ElementsOf(kBackPlaneItem, 1).at(0))[0].v, Pt(100));
  EXPECT_EQ(Points(ElementsOf(kBackPlaneItem, 3).at(0))[0].h, Pt(400));
}

TEST_F(ChartBack, ABrokenVerticalAxisGapsTheSidesOfTheOutline) {
  SetBreak(1, 40, 80, 0.5, 1024);
  ASSERT_EQ(BuildChartBack(), 0);
  std::vector<LargePoint> p = Points(ElementsOf(kBackPlaneItem, 5).at(1));
  // Segment 0: bottom, left, right; segment 1: top, left, right.
  ASSERT_EQ(p.size(), 12u);
  // Each segment takes six points, so the left side is points 2 and 3 in the lower one and 8 and 9
  // in the upper. The gap of 4 points is shared around the middle at 200, giving 202 and 198.
  EXPECT_EQ(p[2].v, Pt(300));  // left side of the lower segment
  EXPECT_EQ(p[3].v, Pt(202));
  EXPECT_EQ(p[8].v, Pt(198));  // left side of the upper segment
  EXPECT_NEAR(p[9].v, Pt(100), 1);
}

TEST_F(ChartBack, PolarAnglesComeIntoOneTurn) {
  // Angles are in 256ths of a degree, so a turn is 360 * 256 = 92160. In the first case 450 and
  // 810 degrees both drop by one turn to 90 and 450, keeping the full sweep. A full turn from 0
  // stays whole, an end before its start is turned round, and a start below minus one turn is
  // raised by one, which may leave it negative, as with -100000 + 92160 = -7840.
  struct Case {
    int32_t start, end, wantStart, wantEnd;
  } cases[] = {{450 * 256, 810 * 256, 90 * 256, 450 * 256},
               {0, 92160, 0, 92160},
               {92160, 0, 0, 92160},
               {-100000, -95000, -100000 + 92160, -95000 + 92160}};
  for (const Case& c : cases) {
    int32_t s = c.start, e = c.end;
    NormalizeArcAngles(&s, &e);
    EXPECT_EQ(s, c.wantStart);
    EXPECT_EQ(e, c.wantEnd);
  }
  PolarBackLoop loop{};
  loop.startAngle = 0;
  loop.direction = 1;
  loop.angleMaximum = 360;
  ASSERT_EQ(BuildPolarBack(&loop), 0);
  const ElementRec* arc = ElementsOf(kBackPlaneItem, 5).at(0);
  EXPECT_EQ(arc->kind, kKindArc);
  // The angles stand where the arc class reads them, after the radii.
  EXPECT_EQ(ArcStart(const_cast<ElementRec*>(arc)), 0);
  EXPECT_EQ(ArcEnd(const_cast<ElementRec*>(arc)), 92160);
  // The frame is 300 by 200 points, and the arc starts at its left edge; a centred circle 200
  // points wide would start at 150.
  EXPECT_EQ(arc->bounds.left, Pt(100));
}

}  // namespace
