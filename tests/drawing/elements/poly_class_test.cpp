// The polygon: the open outline and closed fill, free rotation turning the
// points by the change of angle, click-by-click creation, and reshaping a
// point by its handle.
#include <gtest/gtest.h>

#include <cmath>

#include "drawkit/element_bounds.h"
#include "drawing/elements/poly_class.h"
#include "drawkit/rotation.h"
#include "tests/drawing/elements/element_fixture.h"

namespace {

using elemfix::kPt;

struct Polygons : elemfix::ElementTest {
  int16_t Triangle() {
    int16_t n = Add(kKindPolygon, 0, 0, 0, 0);
    Element(n)->data = Points({{20, 20}, {20, 120}, {100, 120}});
    SetPolyBounds(table, n);
    return n;
  }
};

TEST_F(Polygons, AnOpenPolygonHasNoClosingEdgeButAClosedFill) {
  int16_t n = Triangle();
  Draw(n);
  EXPECT_TRUE(Inked(70, 20));     // the first edge
  EXPECT_FALSE(Inked(70, 60));    // where the closing edge would run
  Element(n)->flags |= kElemClosed;
  Draw(n);
  EXPECT_TRUE(Inked(70, 60));
  gfx::EraseRect(Rect{0, 0, 200, 300});
  Element(n)->flags &= ~kElemClosed;
  Element(n)->attr.graphic.fillPattern = 3;
  Element(n)->attr.graphic.fillForeColor = Element(n)->attr.graphic.fillBackColor = elemfix::kRed;
  Element(n)->attr.graphic.linePattern = 1;
  Draw(n);
  EXPECT_EQ(Pixel(100, 40), 0xFF0000u);   // inside the closed figure
  EXPECT_FALSE(Inked(40, 100));           // outside it
}

TEST_F(Polygons, FreeRotationTurnsThePointsByTheChangeOfAngle) {
  int16_t n = Add(kKindPolygon, 0, 0, 0, 0);
  Element(n)->data = Points({{50, 50}, {50, 150}, {150, 150}, {150, 50}});   // centre (100, 100)
  SetPolyBounds(table, n);
  Rotate(n, kRotateFree + 45);
  LargePoint p = PointAt(Element(n)->data, 0);
  double r = 50 * std::sqrt(2.0);
  EXPECT_NEAR(p.v, (100 - r) * kPt, 64);   // the top-left corner turned 45 degrees clockwise
  EXPECT_NEAR(p.h, 100 * kPt, 64);
  EXPECT_EQ(Element(n)->rotation, 145);
  Rotate(n, kRotateFree + 90);
  p = PointAt(Element(n)->data, 0);
  EXPECT_NEAR(p.v, 50 * kPt, 128);   // a further 45: a quarter turn in all
  EXPECT_NEAR(p.h, 150 * kPt, 128);
  EXPECT_EQ(Element(n)->rotation, 190);
  EXPECT_EQ(Element(n)->origin.v, 0);
  LargePoint before = PointAt(Element(n)->data, 0);
  Rotate(n, kRotateFree + 90);
  EXPECT_EQ(PointAt(Element(n)->data, 0).v, before.v);
}

TEST_F(Polygons, ClickByClickCreationAddsOnePointPerPlace) {
  PostDrag({{40, 40, 0}, {40, 40, 0}});
  EXPECT_EQ(CreateObject(window, procs::RefOf(PolyClass), Point{40, 40}, false), 1);
  EXPECT_EQ(PolyMode, 1);
  ASSERT_GE(currentPoly, 0);
  PostDrag({{40, 140, 0}, {60, 140, 0}});   // the rubber band ends where released
  EXPECT_EQ(NewPolyPoint(window, Point{40, 140}), 1);
  PostDrag({{60, 140, 0}, {60, 140, 0}});   // the second click of a double click
  EXPECT_EQ(NewPolyPoint(window, Point{60, 140}), 0);
  Handle points = Element(currentPoly)->data;
  ASSERT_EQ(mem::GetSize(points), 16);
  EXPECT_EQ(PointAt(points, 1).v, 60 * kPt);
  EXPECT_EQ(PointAt(points, 1).h, 140 * kPt);
  EXPECT_FALSE(Element(currentPoly)->flags & kElemClosed);
  EXPECT_EQ(SetPolyMode(0), 1);
  EXPECT_EQ(NewPolyPoint(window, Point{80, 80}), 0);
}

TEST_F(Polygons, AReshapeMovesThePointUnderTheHandleOnly) {
  int16_t n = Triangle();
  Element(n)->flags |= kElemReshape;
  PostDrag({{20, 120, 0}, {30, 110, 0}});
  EXPECT_EQ(EditObject(window, n, LargePoint{20 * kPt, 120 * kPt}), 1);
  EXPECT_EQ(PointAt(Element(n)->data, 1).v, 30 * kPt);
  EXPECT_EQ(PointAt(Element(n)->data, 1).h, 110 * kPt);
  EXPECT_EQ(PointAt(Element(n)->data, 2).v, 100 * kPt);
  // A click on no handle changes nothing.
  PostDrag({{60, 60, 0}, {90, 90, 0}});
  EditObject(window, n, LargePoint{60 * kPt, 60 * kPt});
  EXPECT_EQ(PointAt(Element(n)->data, 0).v, 20 * kPt);
  EXPECT_EQ(PointAt(Element(n)->data, 1).v, 30 * kPt);
}

}  // namespace
