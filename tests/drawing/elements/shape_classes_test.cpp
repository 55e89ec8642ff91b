// Ovals and rounded rectangles: degenerate ovals, the bounds of a turned
// ellipse, the corner radius and its tracking.
#include <gtest/gtest.h>

#include <cmath>

#include "drawkit/element_messages.h"
#include "drawing/elements/element_class.h"
#include "drawing/elements/poly_class.h"
#include "drawing/elements/arc_class.h"
#include "drawing/elements/bezier_class.h"
#include "drawing/elements/rrect_class.h"
#include "drawkit/table_edit.h"
#include "tests/drawing/elements/element_fixture.h"

namespace {

using elemfix::kPt;

struct Shapes : elemfix::ElementTest {
  int InkedIn(int top, int left, int bottom, int right) {
    int n = 0;
    for (int v = top; v < bottom; ++v)
      for (int h = left; h < right; ++h) n += Inked(h, v);
    return n;
  }
  void Solid(int16_t n, uint8_t colour) {
    GraphicElement& g = Element(n)->attr.graphic;
    // Foreground and background get the same colour, so the fill is even whatever pixels its
    // pattern has.
    g.fillPattern = 3, g.fillForeColor = g.fillBackColor = colour;
  }
};

TEST_F(Shapes, AnOvalOfNoHeightIsALineOfThePenWidth) {
  int16_t n = Add(kKindOval, 50, 50, 50, 150);
  Solid(n, elemfix::kRed);
  // Pen widths are in 1/256 of a point. A line of 4 points about v 50 covers rows 48 to 51, which
  // takes in the points tested at 49 and 51 and leaves out 55.
  Element(n)->attr.graphic.penWidth = 4 * 256;
  EXPECT_EQ(Draw(n), 1);
  EXPECT_TRUE(Inked(100, 49) && Inked(100, 51) && Inked(60, 50) && Inked(140, 50));
  EXPECT_FALSE(Inked(100, 55));
  EXPECT_FALSE(Inked(40, 50));
  EXPECT_EQ(Pixel(100, 50), 0x000000u);   // stroked, not filled
}

TEST_F(Shapes, AnOvalOfNoSizePaintsNothingAndKeepsItsRectangleAsBounds) {
  int16_t n = Add(kKindOval, 50, 60, 50, 60);
  Solid(n, elemfix::kRed);
  Element(n)->attr.graphic.penWidth = 6 * 256;
  EXPECT_EQ(Draw(n), 1);
  EXPECT_EQ(InkedIn(0, 0, 200, 300), 0);
  // The bounds are spoiled on purpose, so that the values checked below must have been put there
  // by UpdateLBounds.
  SetLRect(&Element(n)->bounds, 0, 0, 1, 1);
  UpdateLBounds(window, Element(n));
  EXPECT_EQ(Element(n)->bounds.top, 50 * kPt);
  EXPECT_EQ(Element(n)->bounds.right, 60 * kPt);
}

TEST_F(Shapes, AnOvalFillsItsEllipseOnly) {
  int16_t n = Add(kKindOval, 40, 40, 120, 200);
  Solid(n, elemfix::kBlue);
  Draw(n);
  EXPECT_EQ(Pixel(120, 80), 0x0000FFu);
  EXPECT_FALSE(Inked(45, 45));              // the rectangle's corner
  // The ellipse touches its rectangle at the middle of the sides, here at the top and on the left,
  // and leaves the corners free.
  EXPECT_TRUE(Inked(120, 40) && Inked(40, 80));
}

TEST_F(Shapes, TheBoundsOfATurnedOvalAreTheBoxOfTheTurnedEllipse) {
  // Semi-axes 50 and 20 turned 45 degrees: half extents of sqrt((50^2 + 20^2) / 2),
  // where the turned rectangle would give (50 + 20) / sqrt 2.
  int16_t n = Add(kKindOval, 80, 100, 120, 200);
  Element(n)->rotation = 145;
  UpdateLBounds(window, Element(n));
  // This gives about 38.1 points, clearly apart from the 49.5 of the turned rectangle, so the
  // tolerance of half a point tells the two apart.
  double half = std::sqrt((2500.0 + 400.0) / 2);
  LargeRect b = Element(n)->bounds;
  EXPECT_NEAR((b.right - b.left) / 2.0 / kPt, half, 0.5);
  EXPECT_NEAR((b.bottom - b.top) / 2.0 / kPt, half, 0.5);
  EXPECT_NEAR((b.left + b.right) / 2.0 / kPt, 150, 0.5);
}

TEST_F(Shapes, TheCornerRadiusIsPlainAtZeroAndHalfTheShorterSideAtMost) {
  struct Case {
    int16_t corner;
    bool cornerInked, endMiddleInked;
  } cases[] = {
      {0, true, true},                  // a plain rectangle
      {8192, false, true},              // 32-point corners
      {30000, false, true},             // beyond the shorter side: a stadium
  };
  for (const Case& c : cases) {
    gfx::EraseRect(Rect{0, 0, 200, 300});
    int16_t n = Add(kKindRRect, 40, 40, 80, 240);
    Solid(n, elemfix::kGreen);
    // Without an outline the ink at the corner and at the end can come from the fill alone.
    Element(n)->attr.graphic.linePattern = 1;
    // The corner size is the width of the corner's oval in 1/256 of a point: 8192 is 32 points, a
    // radius of 16. A size of 30000 would be 117 points, but the side of 40 limits it to a radius
    // of 20.
    Element(n)->attr.graphic.cornerSize = c.corner;
    Draw(n);
    EXPECT_EQ(Inked(42, 42), c.cornerInked) << c.corner;
    EXPECT_EQ(Inked(41, 60), c.endMiddleInked) << c.corner;
    DeleteAnElement(&table, n);
  }
  // The stadium's end is a half circle of radius 20: one point below the top
  // it starts 12 points in, where 32-point corners start 9 points in.
  for (int16_t corner : {int16_t(8192), int16_t(30000)}) {
    gfx::EraseRect(Rect{0, 0, 200, 300});
    int16_t n = Add(kKindRRect, 40, 40, 80, 240);
    Solid(n, elemfix::kGreen);
    Element(n)->attr.graphic.linePattern = 1;
    Element(n)->attr.graphic.cornerSize = corner;
    Draw(n);
    // The pixel is 10 points in from the left, between the 9 and 12 points where the two corner
    // forms start in this row.
    EXPECT_EQ(Inked(50, 41), corner == 8192) << corner;
    DeleteAnElement(&table, n);
  }
}

TEST_F(Shapes, CornerTrackingNeverGoesBelowZero) {
  struct Case {
    int16_t corner;
    int32_t step;
    int16_t after;
  } cases[] = {
      {256, 10 * kPt, 256 + 10 * kPt}, {2560, -512, 2048}, {256, -512, 0}, {32000, 1000, 0},
  };
  for (const Case& c : cases) {
    TrackerRec t;
    NewTrackerObject(&t);
    t.feedback.attr.graphic.cornerSize = c.corner;
    t.previousPoint = LargePoint{0, 0};
    // The corner grows by the way the pointer moved down since the previous point; LargePoint
    // holds v first, so the step is vertical.
    t.currentPoint = LargePoint{c.step, 0};
    EXPECT_EQ(EditRRectClass(kMsgSize, intptr_t(window), intptr_t(&t)), 1);
    // In the last case 32000 + 1000 = 33000 does not fit 16 bits, where it would read as -32536,
    // and the result is 0 as for 256 - 512.
    EXPECT_EQ(t.feedback.attr.graphic.cornerSize, c.after) << c.corner << " " << c.step;
  }
}

TEST_F(Shapes, DraggingTheReshapeHandleChangesOnlyTheCornerSize) {
  int16_t n = Add(kKindRRect, 40, 40, 100, 200);
  Element(n)->flags |= kElemReshape;
  Element(n)->attr.graphic.cornerSize = 8192;
  LargeRect before = Element(n)->defining;
  PostDrag({{100, 200, 0}, {105, 200, 0}, {110, 200, 0}});
  EXPECT_EQ(EditObject(window, n, LargePoint{100 * kPt, 200 * kPt}), 1);
  // The drag went down 10 points in two steps and the steps add up: 8192 + 2560 = 10752. The
  // handle lies on the rectangle's bottom right corner, so the checks after this one make sure
  // that the drag was not taken for a resize.
  EXPECT_EQ(Element(n)->attr.graphic.cornerSize, 8192 + 10 * kPt);
  EXPECT_EQ(Element(n)->defining.bottom, before.bottom);
  EXPECT_EQ(Element(n)->defining.right, before.right);
}

}  // namespace

namespace {

TEST_F(Shapes, ReshapingArcsBeziersAndRoundedCornersIsComplexEditing) {
  TrackingServices services = {};
  // The empty table passes through SetElementEditClasses before it is installed. It lives on this
  // test's stack and is therefore taken out again at the end.
  SetElementEditClasses(&services);
  SetTrackingServices(&services);
  TrackerRec t;
  NewTrackerObject(&t);
  for (ProcRef c : {procs::RefOf(EditArcClass), procs::RefOf(EditBezierClass), procs::RefOf(EditRRectClass)}) {
    t.feedback.classProc = c;
    EXPECT_TRUE(EditingComplexObject(&t));
  }
  // RRectClass is the class that draws, not the one that edits; a tracker with it is no complex
  // editing, although the shape is the same.
  t.feedback.classProc = procs::RefOf(RRectClass);
  EXPECT_FALSE(EditingComplexObject(&t));
  SetTrackingServices(nullptr);
}

}  // namespace
