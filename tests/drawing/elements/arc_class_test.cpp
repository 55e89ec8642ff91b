// Arcs: the normal form of the angles, end points, bounds, the Bezier chain
// of an arc, drawing as a wedge, creation with the arc tool and quarter turns.
#include <gtest/gtest.h>

#include "drawkit/arc_curves.h"
#include "drawkit/dashes.h"
#include "drawing/elements/arc_class.h"
#include "drawkit/rotation.h"
#include "tests/drawing/elements/element_fixture.h"

namespace {

using elemfix::kPt;

struct Arcs : elemfix::ElementTest {
  // An arc about (v, h) points with radii in points and angles in large units.
  int16_t Arc(int v, int h, int rv, int rh, int32_t start, int32_t end) {
    int16_t n = Add(kKindArc, 0, 0, 0, 0);
    ElementRec* e = Element(n);
    e->origin = LargePoint{v * kPt, h * kPt};
    ArcRadiusV(e) = rv * kPt, ArcRadiusH(e) = rh * kPt;
    ArcStart(e) = start, ArcEnd(e) = end;
    SetArcElementBounds(e);
    GraphicElement& g = e->attr.graphic;
    g.fillPattern = 3, g.fillForeColor = g.fillBackColor = elemfix::kRed;
    return n;
  }
};

TEST(ArcAngles, MakeNiceAnglesKeepsStartBelowEndWithinATurn) {
  struct Case {
    int32_t start, end, niceStart, niceEnd;
  } cases[] = {
      {0, 92160, 0, 92160},            // the full ellipse is left alone
      {23040, 23040, 23040, 115200},   // equal angles are a full turn
      {350 * 256, 10 * 256, -2560, 2560},
      {-25600, 76800, 66560, 76800},   // more than a turn
      {100000, 110000, 7840, 17840},
  };
  for (const Case& c : cases) {
    ElementRec e = {};
    ArcStart(&e) = c.start, ArcEnd(&e) = c.end;
    MakeNiceAngles(&e);
    EXPECT_EQ(ArcStart(&e), c.niceStart) << c.start << " " << c.end;
    EXPECT_EQ(ArcEnd(&e), c.niceEnd) << c.start << " " << c.end;
  }
}

TEST(ArcAngles, EndPointsRunClockwiseFromTheTop) {
  struct Case {
    int32_t angle, v, h;
  } cases[] = {{0, -40, 0}, {23040, 0, 100}, {46080, 40, 0}, {69120, 0, -100}, {-23040, 0, -100}};
  for (const Case& c : cases) {
    LargePoint p;
    ArcEndPoint(c.angle, 40, 100, 0, 0, &p);
    EXPECT_NEAR(p.v, c.v, 1) << c.angle;
    EXPECT_NEAR(p.h, c.h, 1) << c.angle;
  }
}

TEST(ArcAngles, IsCWBetweenCountsBothEnds) {
  EXPECT_TRUE(IsCWBetween(0, 0, 23040));
  EXPECT_TRUE(IsCWBetween(0, 23040, 23040));
  EXPECT_FALSE(IsCWBetween(0, 46080, 23040));
  EXPECT_TRUE(IsCWBetween(-23040, 0, 23040));
  EXPECT_TRUE(IsCWBetween(69120, 0, 23040));   // through the top
  EXPECT_TRUE(IsCWBetween(0, 46080, -92160));  // minus a full turn is a full turn
}

TEST(ArcCurves, AFullTurnInQuarterPiecesIsFourteenPoints) {
  LargeRect box = {0, 0, 200 * kPt, 100 * kPt};
  Handle h = CalcDrawSlice(box, 0, kFullTurn, kQuarterTurn);
  ASSERT_TRUE(h);
  ASSERT_EQ(mem::GetSize(h), 14 * 8);
  const LargePoint* p = reinterpret_cast<const LargePoint*>(*h);
  EXPECT_EQ(p[0].v, 100 * kPt);   // the centre
  EXPECT_EQ(p[0].h, 50 * kPt);
  EXPECT_NEAR(p[1].v, 0, 256);    // the start at the top
  EXPECT_NEAR(p[4].h, 100 * kPt, 256);   // a quarter on: the right end
  EXPECT_NEAR(p[4].v, 100 * kPt, 256);
  EXPECT_NEAR(p[13].v, p[1].v, 256);     // back at the top
  mem::DisposeHandle(h);
  EXPECT_FALSE(CalcDrawSlice(box, 1000, 1000, kQuarterTurn));
}

TEST_F(Arcs, BoundsTakeTheCentreTheEndsAndTheExtremesPassed) {
  int16_t n = Arc(100, 100, 40, 60, 0, kQuarterTurn);
  LargeRect b = Element(n)->bounds;
  EXPECT_EQ(b.top, 60 * kPt);
  EXPECT_EQ(b.left, 100 * kPt);
  EXPECT_EQ(b.bottom, 100 * kPt);
  EXPECT_NEAR(b.right, 160 * kPt, 2);
  // Left through top to right: the top extreme is inside.
  n = Arc(100, 100, 40, 60, -kQuarterTurn, kQuarterTurn);
  EXPECT_EQ(Element(n)->bounds.top, 60 * kPt);
  EXPECT_EQ(Element(n)->bounds.bottom, 100 * kPt);
  // Three quarters or more: the whole ellipse.
  n = Arc(100, 100, 40, 60, 0, 3 * kQuarterTurn);
  EXPECT_EQ(Element(n)->bounds.bottom, 140 * kPt);
  EXPECT_EQ(Element(n)->bounds.left, 40 * kPt);
}

TEST_F(Arcs, TheFillCoversTheWedgeEvenWhenTheArcIsOpen) {
  for (uint32_t flags : {0u, kElemNoStartRadius | kElemNoEndRadius}) {
    gfx::EraseRect(Rect{0, 0, 200, 300});
    int16_t n = Arc(100, 100, 50, 50, 0, kQuarterTurn);
    Element(n)->flags |= flags;
    EXPECT_EQ(Draw(n), 1);
    EXPECT_EQ(Pixel(120, 80), 0xFF0000u) << flags;
    EXPECT_FALSE(Inked(80, 80)) << flags;
    EXPECT_FALSE(Inked(120, 120)) << flags;
    DeleteAnElement(&table, n);
  }
  gfx::EraseRect(Rect{0, 0, 200, 300});
  int16_t n = Arc(100, 100, 50, 50, 0, kQuarterTurn);
  Element(n)->flags |= kElemArcHidden;
  Draw(n);
  EXPECT_FALSE(Inked(120, 80));
}

TEST_F(Arcs, TheArcToolDraggedLeftAndUpRunsFromTheBottomToTheLeft) {
  PostDrag({{100, 150, 0}, {80, 120, 0}, {60, 90, 0}});
  EXPECT_EQ(CreateObject(window, ToolToClass(kKindArc), Point{100, 150}, false), 1);
  ElementRec* e = Element(Chain().back());
  EXPECT_EQ(ArcStart(e), 46080);
  EXPECT_EQ(ArcEnd(e), 69120);
  EXPECT_EQ(ArcRadiusH(e), 60 * kPt);
  EXPECT_EQ(ArcRadiusV(e), 40 * kPt);
  EXPECT_EQ(e->origin.v, 60 * kPt);
  EXPECT_EQ(e->origin.h, 150 * kPt);
  EXPECT_EQ(e->flags & 0x1800u, 0x1800u);
}

TEST_F(Arcs, AQuarterTurnExchangesTheRadiiAndFlipsMirrorTheAngles) {
  struct Case {
    int16_t code;
    int32_t start, end, rv, rh;
  } cases[] = {
      {kRotateRight, kQuarterTurn, 2 * kQuarterTurn, 60, 30},
      {kRotateLeft, -kQuarterTurn, 0, 60, 30},
      {kFlipVertical, kQuarterTurn, 2 * kQuarterTurn, 30, 60},
      {kFlipHorizontal, -kQuarterTurn, 0, 30, 60},
  };
  for (const Case& c : cases) {
    int16_t n = Arc(100, 100, 30, 60, 0, kQuarterTurn);
    Rotate(n, c.code);
    ElementRec* e = Element(n);
    EXPECT_EQ(ArcStart(e), c.start) << c.code;
    EXPECT_EQ(ArcEnd(e), c.end) << c.code;
    EXPECT_EQ(ArcRadiusV(e), c.rv * kPt) << c.code;
    EXPECT_EQ(ArcRadiusH(e), c.rh * kPt) << c.code;
    DeleteAnElement(&table, n);
  }
}

TEST_F(Arcs, DashedArcsFollowTheInstalledCurveChain) {
  int16_t n = Arc(100, 100, 50, 50, 0, kQuarterTurn);
  Element(n)->attr.graphic.penWidth = 2 * 256;
  Element(n)->attr.graphic.dash = 1;
  DashArcElement(window, Element(n));
  int inked = 0;
  for (int v = 48; v < 100; ++v)
    for (int h = 100; h < 152; ++h) inked += Inked(h, v);
  EXPECT_GT(inked, 20);
}

}  // namespace
