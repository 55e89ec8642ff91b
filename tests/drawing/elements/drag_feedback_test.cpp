// Drag feedback: a region drag of 10 points right and 5 down answers how far
// it went and the area of both places; a drag that does not move leaves the
// outputs alone; a size step moves the feedback by the mouse's step; outside
// a drag the feedback draws nothing.
#include <gtest/gtest.h>

#include "drawing/elements/drag_feedback.h"
#include "platform/graphics/quickdraw.h"
#include "tests/drawing/elements/element_fixture.h"

namespace {

using namespace elemfix;

using DragFeedback = ElementTest;

// A path of the rectangle (local pixels) in the port's Quartz space (y up).
gfx::CGPathRef BoxPath(int top, int left, int bottom, int right) {
  gfx::CGPathRef p = gfx::CGPathCreateMutable();
  gfx::CGPathAddRect(p, nullptr, gfx::CGRectMake(left, 200 - bottom, right - left, bottom - top));
  return p;
}

TEST_F(DragFeedback, RegionDragAnswersItsOffsetAndBothPlaces) {
  gfx::CGPathRef path = BoxPath(40, 50, 60, 90);
  PostDrag({{50, 60, 0}, {52, 65, 0}, {55, 70, 0}});
  LargePoint offset = {-1, -1};
  LargeRect area = {};
  ASSERT_NE(DragARgn(window, path, 50 * kPt, 60 * kPt, 1, &offset, &area, kTrackFree), 0);
  EXPECT_EQ(offset.v, 5 * kPt);
  EXPECT_EQ(offset.h, 10 * kPt);
  EXPECT_EQ(area.top, 40 * kPt);
  EXPECT_EQ(area.left, 50 * kPt);
  EXPECT_EQ(area.bottom, 65 * kPt);
  EXPECT_EQ(area.right, 100 * kPt);
  // No move: the outputs are left alone.
  PostDrag({{50, 60, 0}, {50, 60, 0}});
  LargePoint still = {-1, -1};
  EXPECT_EQ(DragARgn(window, path, 50 * kPt, 60 * kPt, 1, &still, &area, kTrackFree), 0);
  EXPECT_EQ(still.v, -1);
  gfx::CGPathRelease(path);
}

TEST_F(DragFeedback, SizeStepsMoveTheFeedback) {
  ElementRec e = {};
  e.kind = kKindRect;
  SetLRect(&e.bounds, 100 * kPt, 150 * kPt, 120 * kPt, 190 * kPt);
  // Outside a drag nothing is drawn.
  gfx::SetPort(win::GetWindowPort(window));
  EXPECT_EQ(DragRgnClass(kMsgElementDraw, intptr_t(window), intptr_t(&e)), 1);
  EXPECT_FALSE(Inked(160, 110));
  EXPECT_EQ(DragRgnClass(kMsgTrackQuery, intptr_t(window), intptr_t(&e)), 0);
  // A size step moves the bounds by the mouse's step.
  TrackerRec t;
  NewTrackerObject(&t);
  t.feedback = e;
  t.previousPoint = LargePoint{0, 0};
  t.currentPoint = LargePoint{3 * kPt, 4 * kPt};
  EXPECT_EQ(DragBitsClass(kMsgSize, intptr_t(window), intptr_t(&t)), 1);
  EXPECT_EQ(t.feedback.bounds.top, 103 * kPt);
  EXPECT_EQ(t.feedback.bounds.left, 154 * kPt);
}

}  // namespace
