// Three-dimensional chart elements: an axis end dragged lengthens its axis
// in the chart's options and records an undo only when it moved; a resize
// scales the box with the element; grid alignment leaves it alone.
#include <gtest/gtest.h>

#include "chart/engine/chart_state.h"
#include "chart/engine/current_chart.h"
#include "chart/engine/format_list.h"
#include "chart/objects/chart_3d_element.h"
#include "chart/objects/chart_element.h"
#include "chart/objects/chart_general.h"
#include "chart/objects/plot_frame_resize.h"
#include "drawkit/element_loop.h"
#include "drawkit/large_coords.h"
#include "drawing/window/draw_undo.h"
#include "platform/events/input.h"
#include "ui/windows/window_state.h"
#include "tests/chart/objects/chart_tools_fixture.h"

namespace {

using chartpage::ChartWithTools;

constexpr int32_t P = 256;

struct Box : ChartWithTools {
  void SetUp() override {
    ChartWithTools::SetUp();
    MakeCurrentColumnChart();
    // The column chart becomes a box: the three-dimensional flag, its
    // options and three axis parts, as the three-dimensional kinds make them.
    General g = theGeneral;
    g.flags |= kGeneralThreeD;
    ASSERT_LE(SetFormat(1, 0, 0, &g, sizeof g), 0);
    theChartID = -1;
    ThreeDOptions o{};
    o.axis3Length = 100 * P, o.axis1Length = 80 * P, o.axis5Length = 60 * P;
    o.reference = LargePoint{300 * P, 150 * P};
    ASSERT_LE(Set3dOpt(chartId, &o), 0);
    ElementRec* e = ChartElement(chartId, &n);
    SetChartType(e, g.flags, kMsgElementCreate);
    // The flat chart's own axes make way for the box's.
    Handle parts = e->data;
    for (int16_t piece : Pieces(chartId, kAxisPart)) DeleteAnElement(&parts, piece);
    AddAxis(3, LargePoint{300 * P, 150 * P}, LargePoint{300 * P, 250 * P});
    AddAxis(1, LargePoint{300 * P, 150 * P}, LargePoint{220 * P, 150 * P});
    AddAxis(5, LargePoint{300 * P, 150 * P}, LargePoint{260 * P, 190 * P});
  }
  void AddAxis(int16_t axis, LargePoint fixed, LargePoint movable) {
    Handle parts = Parts(chartId);
    int16_t m = NewElement(window, &parts);
    ElementRec* p = ElementAt(parts, m);
    p->kind = kKindLine;
    p->partId = kAxisPart;
    p->seriesId = axis;
    p->defining = LargeRect{fixed.v, fixed.h, movable.v, movable.h};
    p->bounds = p->defining;
    NormalLRect(&p->bounds);
  }
  ThreeDOptions Options() {
    ThreeDOptions o{};
    theChartID = -1;
    EXPECT_LE(Get3dOpt(chartId, &o), 0);
    return o;
  }
  int16_t n = -1;
};

TEST_F(Box, AxisEndsAreFoundInAxisOrderMovableEndFirst) {
  AxisEnds ends[3];
  uint8_t found = 0;
  ASSERT_EQ(FindAxisEnds(window, Parts(chartId), ends, &found), 3);
  EXPECT_EQ(found, 7);
  EXPECT_EQ(ends[0].movable.h, 250 * P);  // axis 3
  EXPECT_EQ(ends[1].movable.v, 220 * P);  // axis 1
  EXPECT_EQ(ends[2].movable.h, 190 * P);  // axis 5
  EXPECT_EQ(ends[2].fixed.v, 300 * P);
}

TEST_F(Box, AnAxisEndDraggedTwiceAsFarDoublesItsLength) {
  Drag(LargePoint{300 * P, 250 * P}, LargePoint{300 * P, 350 * P});
  ASSERT_EQ(Resize3DAxis(window, n, 300 * P, 250 * P), 0);
  const ThreeDOptions o = Options();
  EXPECT_EQ(o.axis3Length, 200 * P);
  EXPECT_EQ(o.axis1Length, 80 * P);
  EXPECT_EQ(o.axis5Length, 60 * P);
  EXPECT_NE(WindowStatePtr(window)->undoRecord, nullptr);
}

// The press used to record its undo before anything was hit or moved,
// throwing away the window's previous undo.
TEST_F(Box, OnlyADragThatMovesRecordsAnUndo) {
  SaveDrawUndo(window, kUndoMove);
  const Handle earlier = WindowStatePtr(window)->undoRecord;
  ASSERT_NE(earlier, nullptr);
  // A press on a handle that does not move, and a press away from them.
  Drag(LargePoint{220 * P, 150 * P}, LargePoint{220 * P, 150 * P});
  EXPECT_EQ(Resize3DAxis(window, n, 220 * P, 150 * P), 0);
  EXPECT_EQ(Resize3DAxis(window, n, 100 * P, 400 * P), 1);
  EXPECT_EQ(WindowStatePtr(window)->undoRecord, earlier);
  EXPECT_EQ(Options().axis1Length, 80 * P);
}

TEST_F(Box, AResizeScalesTheBoxWithTheElement) {
  ElementRec* e = ChartElement(chartId);
  const LargeRect old = e->bounds;
  LargeRect wider = old;
  wider.right = old.left + 2 * (old.right - old.left);
  ASSERT_EQ(New3DResize(window, e, &old, &wider), 1);
  const ThreeDOptions o = Options();
  EXPECT_NEAR(o.axis3Length, 200 * P, 2);  // horizontal: twice as long
  EXPECT_EQ(o.axis1Length, 80 * P);        // vertical: unchanged
  EXPECT_GT(o.axis5Length, 60 * P);
  EXPECT_LT(o.axis5Length, 120 * P);
  EXPECT_EQ(o.reference.h, old.left + 2 * (150 * P - old.left));
  // A move carries the reference point only.
  LargeRect moved = wider;
  OffsetLRect(&moved, 10 * P, 20 * P);
  Move3D(chartId, &wider, &moved, 0);
  EXPECT_EQ(Options().reference.v, o.reference.v + 20 * P);
  EXPECT_EQ(Options().axis3Length, o.axis3Length);
}

// A template placeholder's frame (or one the user drew for a new chart)
// takes the box as a resize would.
TEST_F(Box, FittedIntoAFrameTheBoxIsScaledIntoIt) {
  const LargeRect old = ChartElement(chartId)->bounds;
  LargeRect frame = old;
  frame.right = old.left + 2 * (old.right - old.left);
  ASSERT_EQ(ResizeChartForTemplate(window, PageTable(), n, &frame), 1);
  EXPECT_NEAR(Options().axis3Length, 200 * P, 2);
  EXPECT_EQ(Options().axis1Length, 80 * P);
}

TEST_F(Box, GridAlignmentAnswersNoAndShiftKeepsProportions) {
  ElementRec* e = ChartElement(chartId);
  EXPECT_EQ(e->kind, kKindChart3D);
  EXPECT_EQ(Chart3DClass(kMsgAlignToGrid, intptr_t(window), intptr_t(e)), 0);
  TrackerRec t;
  NewTrackerObject(&t);
  t.handle = kPullBottomRight;
  TrackerMessageRecord r{&t, PageTable(), n, LargePoint{e->bounds.bottom, e->bounds.right}};
  ev::SetKeyState(ev::kKeyCodeShift, true);
  EXPECT_EQ(Chart3DClass(kMsgSizeSetup, intptr_t(window), intptr_t(&r)), 1);
  ev::SetKeyState(ev::kKeyCodeShift, false);
  EXPECT_EQ(t.proportional, 1);
}

TEST_F(Box, TwoDimensionalChartsHaveNoOptions) {
  theChartID = -1;
  SetFormatGlobals(chartId);
  General g = theGeneral;
  g.flags &= ~kGeneralThreeD;
  SetFormat(1, 0, 0, &g, sizeof g);
  ThreeDOptions o{};
  o.axis3Length = 7;
  EXPECT_EQ(Get3dOpt(chartId, &o), 1);
  EXPECT_EQ(o.axis3Length, 7);
  EXPECT_EQ(Set3dOpt(chartId, &o), 1);
}

}  // namespace
