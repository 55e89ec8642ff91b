// Axis lines, axis offsets and axis dragging.
#include "chart/axes/axis_lines.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "drawkit/large_coords.h"
#include "drawkit/tracking.h"
#include "platform/events/events.h"
#include "platform/events/input.h"
#include "platform/windows/windows.h"
#include "chart/engine/axis_crossing.h"
#include "tests/chart/axes/axes_fixture.h"
#include "tests/drawkit/drawing_window_fixture.h"
#include "tests/support/fake_clock.h"

namespace {

using AxisLines = AxesTest;

struct Line {
  LargePoint first, second;
};
// The defining rectangle holds two end points and not ordered edges: on a vertical axis top is the
// lower end, so it can exceed bottom.
Line LineOf(const ElementRec* e) { return {{e->defining.top, e->defining.left}, {e->defining.bottom, e->defining.right}}; }

TEST_F(AxisLines, EachPresentAxisGetsALineAlongItsScaleAtItsCrossing) {
  SetFrame(100, 100, 300, 400);
  SetAxis(1, 0, 10, 1);
  SetAxis(3, 0, 30, 1);
  // A zeroed record has present at 0, which is what keeps axis 2 from getting a line.
  Axis absent{};
  SetFormat(-2, 2, 0, &absent, sizeof absent);
  ASSERT_EQ(BuildAxes(), 0);
  std::vector<const ElementRec*> v = ElementsOf(-2, 1), h = ElementsOf(-2, 3);
  ASSERT_EQ(v.size(), 1u);
  ASSERT_EQ(h.size(), 1u);
  EXPECT_EQ(ElementsOf(-2, 2).size(), 0u);
  Line a = LineOf(v[0]), b = LineOf(h[0]);
  EXPECT_EQ(a.first.v, Pt(300));
  EXPECT_EQ(a.second.v, Pt(100));
  EXPECT_EQ(a.first.h, Pt(100));
  EXPECT_EQ(a.second.h, Pt(100));
  EXPECT_EQ(b.first.h, Pt(100));
  EXPECT_EQ(b.second.h, Pt(400));
  EXPECT_EQ(b.first.v, Pt(300));
  EXPECT_EQ(v[0]->kind, kKindLine);
  // The pattern matches the 3 that SetAxis puts into line[1].
  EXPECT_EQ(v[0]->attr.graphic.linePattern, 3);
}

TEST_F(AxisLines, AnOffsetMovesTheAxisAwayFromThePlotOnItsSide) {
  for (auto [options, shift] : {std::pair{0u, -8}, std::pair{uint32_t(kAxisOmega), 8}}) {
    // Removes the line of the previous pass, so that the count of one below holds for each option.
    // Elements() is evaluated once, before the first deletion, and the index comes from the
    // distance to element 0.
    for (const ElementRec* e : Elements()) DeleteAnElement(&theEHH, int16_t(e - ElementAt(theEHH, 0)));
    Axis a = SetAxis(1, 0, 10, 1, 0, options);
    // 2048 units are 8 points: the line goes left of the frame edge by default and right of it
    // with kAxisOmega.
    a.axisOffset = 2048;
    SetFormat(-2, 1, 0, &a, sizeof a);
    SetAxis(3, 0, 30, 1);
    ASSERT_EQ(BuildOneAxis(1, 0), 0);
    std::vector<const ElementRec*> v = ElementsOf(-2, 1);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(LineOf(v[0]).first.h, Pt(100 + shift)) << options;
  }
}

TEST_F(AxisLines, ABrokenAxisGetsOneLinePerSegmentAndItsMarks) {
  SetFrame(100, 100, 300, 400);
  SetAxis(1, 0, 100, 10);
  SetAxis(3, 0, 30, 1);
  SetBreak(1, 40, 80, 0.5, 1024);
  ASSERT_EQ(BuildOneAxis(1, 0), 0);
  std::vector<const ElementRec*> lines = ElementsOf(-2, 1);
  ASSERT_EQ(lines.size(), 2u);
  // The lower line ends at 300 - 98 = 202 and the upper one starts at 100 + 98 = 198, leaving the
  // 4 points of the gap open.
  EXPECT_EQ(LineOf(lines[0]).second.v, Pt(202));
  EXPECT_EQ(LineOf(lines[1]).first.v, Pt(198));
  EXPECT_EQ(ElementsOf(kAxisBreakItem, 1).size(), 1u);
}

TEST_F(AxisLines, AnAxisCrossingOutsideEveryPartnerSegmentGetsNoLine) {
  SetAxis(1, 0, 10, 1, 0, kAxisUserCrossing);
  Axis x = SetAxis(3, 0, 100, 10);
  // The segments of axis 3 cover 0 to 40 and 80 to 100, so a crossing at 60 has no place on
  // either. The value sits in the record of axis 3, although axis 1 is the one that carries the
  // option and loses its line.
  x.crossing.set(60);  // inside the break of axis 3
  SetFormat(-2, 3, 0, &x, sizeof x);
  SetBreak(3, 40, 80, 0.5, 1024);
  ASSERT_EQ(BuildOneAxis(1, 0), 0);
  EXPECT_EQ(ElementsOf(-2, 1).size(), 0u);
}

TEST_F(AxisLines, NorthSouthAndEastWestFollowTheSwitch) {
  theGeneral.flags = 0;
  EXPECT_TRUE(ItIsANSAxis(1) && ItIsANSAxis(2) && ItIsAnEWAxis(3) && ItIsAnEWAxis(4));
  theGeneral.flags = kGeneralAxesSwitched;
  EXPECT_TRUE(ItIsANSAxis(3) && ItIsAnEWAxis(1));
  // Ids above 4 belong to neither direction, so a false answer from one function does not imply a
  // true one from the other.
  EXPECT_FALSE(ItIsANSAxis(5) || ItIsAnEWAxis(6));
}

// Dragging in the drawing window of the tracking tests, the mouse posted as events.
class DragAxisTest : public AxesTest {
 protected:
  // A test fixture held as a member: it needs a TestBody to be instantiable, and its SetUp and
  // TearDown are called by hand.
  struct Window : fixtures::DrawingWindow {
    void TestBody() override {}
  } drawing;
  WindowRef window = 0;

  void SetUp() override {
    AxesTest::SetUp();
    drawing.SetUp();
    window = drawing.window;
    SetFrame(20, 20, 160, 280);
    SetAxis(1, 0, 10, 1);
    SetAxis(3, 0, 30, 1);
    theChartType = kColumnKind;
    ASSERT_EQ(BuildAxes(), 0);
  }
  void TearDown() override {
    // The queue and input state outlive the fixture, so leftover mouse events are cleared before
    // the window goes.
    ev::FlushEventQueue();
    ev::ResetInputState();
    drawing.TearDown();
    AxesTest::TearDown();
  }
  // Replays a whole drag without waiting. The press is posted and taken off the queue first, since
  // DragAxis begins with the button already down. The move and the release are queued before the
  // call, so its tracking finds them and can end. The fake clock starts before any event is
  // posted.
  int16_t Drag(int16_t axis, Point from, Point to) {
    auto global = [&](Point p) { return win::LocalToGlobal(window, p); };
    fixtures::StartFakeClockAfterEarlierTests();
    ev::FlushEventQueue();
    ev::ResetInputState();
    ev::PostMouseDown(global(from), 0);
    ev::EventRecord down;
    EXPECT_TRUE(ev::GetNextEvent(ev::kMouseDownMask, &down));
    ev::PostMouseMoved(global(to), 0);
    ev::PostMouseUp(global(to), 0);
    // Finds the element of the axis line by part and series; the last match wins, and n stays -1
    // if there is none.
    int16_t n = -1;
    for (int16_t i = 0; i < TableHeader(theEHH)->allocated; i++)
      if (ElementAt(theEHH, i)->partId == -2 && ElementAt(theEHH, i)->seriesId == axis) n = i;
    return DragAxis(window, 0, theEHH, n, LargePoint{from.v * 256, from.h * 256}, 0, 0);
  }
  int32_t OffsetOf(int16_t axis) {
    Axis a{};
    GetFormat(-2, axis, 0, &a, sizeof a);
    return a.axisOffset;
  }
};

TEST_F(DragAxisTest, DraggingAnAxisAwayFromThePlotIncreasesItsOffset) {
  EXPECT_EQ(Drag(3, Point{160, 100}, Point{170, 100}), 1);
  EXPECT_EQ(OffsetOf(3), 2560);
  // The offset accumulates in the stored axis: the first drag adds 10 points, 2560 units, and this
  // one takes off 20 points, 5120 units.
  EXPECT_EQ(Drag(3, Point{160, 100}, Point{140, 100}), 1);
  EXPECT_EQ(OffsetOf(3), 2560 - 5120);
  EXPECT_EQ(Drag(1, Point{80, 20}, Point{80, 12}), 1);  // the left axis dragged left
  EXPECT_EQ(OffsetOf(1), 2048);
}

TEST_F(DragAxisTest, RoundAndTriangularChartsDoNotDragTheirAxes) {
  for (ChartKind kind : {kTimeLineKind, kPolarKind, kTernaryKind, kSpiderKind, kTernary2Kind}) {
    theChartType = kind;
    // The same drag moves the axis on a column chart in the test above, so the 0 is due to the
    // chart kind.
    EXPECT_EQ(Drag(3, Point{160, 100}, Point{170, 100}), 0) << StoredChartKind(kind);
    ev::FlushEventQueue();
    ev::ResetInputState();
  }
  EXPECT_EQ(OffsetOf(3), 0);
}

}  // namespace
