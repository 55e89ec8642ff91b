// The Bezier: click-by-click creation (plain clicks make corners, a drag
// makes symmetric controls, a click near the first anchor closes the
// curve), deleting anchors with Option, and dragging a control point.
#include <gtest/gtest.h>

#include "drawkit/element_bounds.h"
#include "drawing/elements/bezier_class.h"
#include "drawing/elements/poly_class.h"
#include "tests/drawing/elements/element_fixture.h"

namespace {

using elemfix::kPt;

struct Beziers : elemfix::ElementTest {
  // A curve begun by a plain click at (v, h).
  int16_t Begin(int v, int h) {
    PostDrag({{v, h, 0}, {v, h, 0}});
    EXPECT_EQ(CreateObject(window, procs::RefOf(BezierClass), Point{int16_t(v), int16_t(h)}, false), 1);
    EXPECT_EQ(PolyMode, 2);
    int16_t n = Chain().back();
    GraphicElement& g = Element(n)->attr.graphic;   // a window without attributes gives none
    g.fillPattern = 1;
    g.linePattern = 3;
    g.lineForeColor = elemfix::kBlack;
    g.penWidth = 256;
    return n;
  }
  void Click(int v, int h, int toV, int toH) {
    PostDrag({{v, h, 0}, {toV, toH, 0}});
    NewBezierPoint(window, Point{int16_t(v), int16_t(h)}, false);
  }
  LargePoint At(int16_t n, int k) { return PointAt(Element(n)->data, k); }
};

TEST_F(Beziers, TwoPlainClicksMakeAStraightSegment) {
  int16_t n = Begin(40, 40);
  Click(40, 200, 40, 200);
  ASSERT_EQ(mem::GetSize(Element(n)->data), 48);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(At(n, k).v, 40 * kPt);
    EXPECT_EQ(At(n, k).h, 40 * kPt);
    EXPECT_EQ(At(n, 3 + k).h, 200 * kPt);
  }
  Draw(n);
  EXPECT_TRUE(Inked(120, 40));
  EXPECT_FALSE(Inked(120, 45));
}

TEST_F(Beziers, ADragWhilePlacingGivesSymmetricControls) {
  int16_t n = Begin(40, 40);
  Click(100, 200, 120, 230);
  EXPECT_EQ(At(n, 5).v, 120 * kPt);
  EXPECT_EQ(At(n, 5).h, 230 * kPt);
  EXPECT_EQ(At(n, 3).v, 80 * kPt);
  EXPECT_EQ(At(n, 3).h, 170 * kPt);
}

TEST_F(Beziers, AClickNearTheFirstAnchorClosesTheCurve) {
  int16_t n = Begin(40, 40);
  Click(40, 200, 40, 200);
  Click(140, 120, 140, 120);
  Click(46, 47, 46, 47);   // within 8 pixels both ways
  EXPECT_TRUE(Element(n)->flags & kElemClosed);
  EXPECT_EQ(PolyMode, 0);
  EXPECT_EQ(mem::GetSize(Element(n)->data), 72);
}

TEST_F(Beziers, OptionClickDeletesAnAnchorButLeavesTwo) {
  int16_t n = Begin(40, 40);
  Click(40, 200, 40, 200);
  Click(140, 120, 140, 120);
  SetPolyMode(0);
  Element(n)->flags |= kElemReshape;
  PostDrag({{140, 120, ev::kOptionKey}, {140, 120, ev::kOptionKey}});
  EditObject(window, n, LargePoint{140 * kPt, 120 * kPt});
  EXPECT_EQ(mem::GetSize(Element(n)->data), 48);
  PostDrag({{40, 200, ev::kOptionKey}, {40, 200, ev::kOptionKey}});
  EditObject(window, n, LargePoint{40 * kPt, 200 * kPt});
  EXPECT_EQ(mem::GetSize(Element(n)->data), 48);
}

TEST_F(Beziers, DraggingAControlSwingsTheOppositeOne) {
  int16_t n = Begin(40, 40);
  Click(100, 200, 120, 230);   // anchor (100, 200), controls (80, 170) and (120, 230)
  SetPolyMode(0);
  Element(n)->flags |= kElemReshape;
  PostDrag({{100, 200, 0}, {100, 200, 0}});   // selects the anchor
  EditObject(window, n, LargePoint{100 * kPt, 200 * kPt});
  EXPECT_TRUE(Element(n)->flags & kElemAnchorSelected);
  PostDrag({{120, 230, 0}, {140, 200, 0}});   // the outgoing control straight down
  EditObject(window, n, LargePoint{120 * kPt, 230 * kPt});
  EXPECT_EQ(At(n, 5).v, 140 * kPt);
  EXPECT_EQ(At(n, 5).h, 200 * kPt);
  // Sharing a coordinate with the anchor, the incoming control stays put.
  EXPECT_EQ(At(n, 3).v, 80 * kPt);
  EXPECT_EQ(At(n, 3).h, 170 * kPt);
}

TEST(CoLinear, TheOppositeControlKeepsItsLength) {
  LargePoint a = {0, 0}, b = {3 * 256, 4 * 256}, c = {0, 10 * 256};
  CoLinear(&a, &b, &c);
  EXPECT_EQ(c.v, -6 * 256);
  EXPECT_EQ(c.h, -8 * 256);
}

}  // namespace
