// The services the element classes call: rotation geometry, the bound
// setters, shadow copies, handle hit tests, and the table operations
// (click test, bounds, deletion, pile moves, Quartz patterns).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "drawkit/element_bounds.h"
#include "drawkit/rotation.h"
#include "drawkit/shadow_copies.h"
#include "drawkit/table_edit.h"
#include "drawkit/table_update.h"
#include "platform/graphics/region.h"
#include "platform/windows/windows.h"
#include "tests/drawkit/drawing_window_fixture.h"

namespace {

constexpr int32_t kPt = 256;

// Builds a rectangle from whole points in the order top, left, bottom, right. Stored coordinates
// are 256ths, so 10 becomes 2560.
LargeRect Points(int top, int left, int bottom, int right) {
  LargeRect r;
  SetLRect(&r, top * kPt, left * kPt, bottom * kPt, right * kPt);
  return r;
}
bool SameRect(const LargeRect& a, const LargeRect& b) { return EqualLargeRect(&a, &b); }

TEST(RotationGeometry, RotationWordsInDegrees) {
  // Words up to 100 give 0, and from there to 459 the angle is the word less 100. From 460 on it
  // is the word less 460, so 820 gives 360, which is not folded back to 0.
  struct Case {
    uint16_t word;
    double degrees;
  } cases[] = {{0, 0}, {100, 0}, {101, 1}, {459, 359}, {460, 0}, {820, 360}};
  for (const Case& c : cases) EXPECT_EQ(WRotationToRealRotation(c.word), c.degrees) << c.word;
}

TEST(RotationGeometry, QuarterTurnsAndFlipsOfAFrame) {
  LargeRect frame = Points(0, 0, 100, 200), turned;
  MakeRotateRect(&frame, &turned, kRotateRight);
  // The turn keeps the centre and swaps the sides. The frame is 100 high and 200 wide about (50,
  // 100), so the turned one runs 50 - 100 to 50 + 100 down and 100 - 50 to 100 + 50 across.
  EXPECT_TRUE(SameRect(turned, Points(-50, 50, 150, 150)));
  LargePoint corner = {0, 0};
  MapRotate(&corner, &frame, &turned, kRotateRight);
  EXPECT_EQ(corner.v, -50 * kPt);   // the top-left corner goes to the turned top-right
  EXPECT_EQ(corner.h, 150 * kPt);
  LargeRect same;
  // A flip leaves the frame itself as it is; only the points inside it are mapped.
  MakeRotateRect(&frame, &same, kFlipVertical);
  EXPECT_TRUE(EqualLargeRect(&same, &frame));
  LargePoint p = {10 * kPt, 30 * kPt};
  MapRotate(&p, &frame, &same, kFlipVertical);
  EXPECT_EQ(p.v, 90 * kPt);   // 10 below the top becomes 10 above the bottom
  EXPECT_EQ(p.h, 30 * kPt);
}

TEST(ElementBounds, APolygonBoxIsOneUnitLargerWhereItsFirstPointIsExtreme) {
  ElementRec e = {};
  e.data = mem::NewHandle(16);
  // The data is bare points of 8 bytes each, relative to the element's origin. With the origin at
  // (1, 2) they lie at (1, 2) and (11, 22).
  LargePoint pts[2] = {{0, 0}, {10 * kPt, 20 * kPt}};
  std::memcpy(*e.data, pts, 16);
  e.origin = LargePoint{kPt, 2 * kPt};
  BoundPoly(&e);
  EXPECT_TRUE(EqualLargeRect(&e.bounds, &e.defining));
  // The first point is both the topmost and the leftmost, so these two sides go out by one 256th.
  // The second point sets the other two sides exactly.
  EXPECT_EQ(e.bounds.top, kPt - 1);
  EXPECT_EQ(e.bounds.left, 2 * kPt - 1);
  EXPECT_EQ(e.bounds.bottom, 11 * kPt);
  EXPECT_EQ(e.bounds.right, 22 * kPt);
  mem::DisposeHandle(e.data);
}

TEST(ElementBounds, OnlyArrowLinesAreWidened) {
  ElementRec e = {};
  // The line runs from its lower right end to its upper left one, so top is greater than bottom.
  // The bounds must come out sorted while the defining rectangle keeps the direction.
  SetLRect(&e.defining, 50 * kPt, 60 * kPt, 10 * kPt, 20 * kPt);
  e.kind = kKindLine;
  e.attr.graphic.penWidth = 2 * kPt;
  e.attr.graphic.cornerCompanion = 3;   // arrowhead width and length, points
  e.attr.graphic.cornerSize = 5;
  AdjustLineBound(&e);
  EXPECT_TRUE(SameRect(e.bounds, Points(10, 20, 50, 60)));
  EXPECT_EQ(e.defining.top, 50 * kPt);   // the ends keep their order
  e.kind = kKindArrowLine;
  AdjustLineBound(&e);
  // The same line with an arrowhead grows by 7 points on every side: 10 - 7 = 3 and 50 + 7 = 57.
  EXPECT_TRUE(SameRect(e.bounds, Points(3, 13, 57, 67)));
}

std::vector<ElementRec> gDrawn;
// Stands in for the drawing call. It copies the whole record, so a test can inspect it after the
// shadow code has returned.
int16_t Record(WindowRef, intptr_t parameter) {
  gDrawn.push_back(*reinterpret_cast<const ElementRec*>(parameter));
  return 1;
}

// A 40-point square with fill and line both in pattern 3. Its shadow has fore colour 5, back
// colour 6 and pattern 7, and is offset 3 to the left and 4 down.
ElementRec ShadowedRect() {
  ElementRec e = {};
  e.kind = kKindRect;
  e.defining = e.bounds = Points(10, 10, 50, 50);
  GraphicElement& g = e.attr.graphic;
  g.fillPattern = 3, g.fillForeColor = 2, g.fillBackColor = 3;
  g.linePattern = 3, g.lineForeColor = 1, g.penWidth = 2 * kPt;
  g.shadow = ShadowRec{5, 6, 7, -3, 4, kShadowOffset, {0, 0}};
  return e;
}

TEST(ShadowCopies, AFilledShapesShadowIsItsOffsetFillWithoutLine) {
  gDrawn.clear();
  ElementRec e = ShadowedRect();
  ShadowCall(0, intptr_t(&e), Record, 1);
  ASSERT_EQ(gDrawn.size(), 1u);
  const ElementRec& s = gDrawn[0];
  // Down by 4 and left by 3: 10 + 4 = 14 and 10 - 3 = 7.
  EXPECT_TRUE(SameRect(s.defining, Points(14, 7, 54, 47)));
  EXPECT_EQ(s.attr.graphic.fillPattern, 7);
  EXPECT_EQ(s.attr.graphic.fillForeColor, 5);
  // Pattern 1 means no line, so the shadow of a filled shape is its fill alone.
  EXPECT_EQ(s.attr.graphic.linePattern, 1);
  EXPECT_EQ(s.attr.graphic.shadow.kind, kShadowCopy);
  // Unfilled, the shadow is the outline in the shadow colours.
  e.attr.graphic.fillPattern = 1;
  // The list is not cleared between the calls, so this result is entry 1 and the arc's below is
  // entry 2.
  ShadowCall(0, intptr_t(&e), Record, 1);
  EXPECT_EQ(gDrawn[1].attr.graphic.linePattern, 7);
  EXPECT_EQ(gDrawn[1].attr.graphic.lineForeColor, 5);
  EXPECT_EQ(gDrawn[1].attr.graphic.fillPattern, 1);
  // An arc is placed by its defining rectangle, which stays.
  e.kind = kKindArc;
  ShadowCall(0, intptr_t(&e), Record, 1);
  EXPECT_TRUE(SameRect(gDrawn[2].defining, e.defining));
  // The bounds still move with the shadow, 10 + 4 = 14, although the defining rectangle does not.
  EXPECT_EQ(gDrawn[2].bounds.top, 14 * kPt);
}

TEST(ShadowCopies, TheInnerLineIsAThirdOfThePen) {
  gDrawn.clear();
  ElementRec e = ShadowedRect();
  LFillCall(0, intptr_t(&e), Record, 1);
  ASSERT_EQ(gDrawn.size(), 1u);
  // The pen is 512 units wide, and 512 / 3 is cut down to 170.
  EXPECT_EQ(gDrawn[0].attr.graphic.penWidth, 170);
  EXPECT_EQ(gDrawn[0].attr.graphic.fillPattern, 1);
  EXPECT_TRUE(SameRect(gDrawn[0].defining, e.defining));
  e.attr.graphic.linePattern = 1;   // no line: neither the line shadow nor the inner line
  LFillCall(0, intptr_t(&e), Record, 1);
  LShadowCall(0, intptr_t(&e), Record, 1);
  EXPECT_EQ(gDrawn.size(), 1u);
}

struct TableOperations : fixtures::DrawingWindow {};

TEST(ElementBounds, AMultiPolygonIsBoundedByAllItsPolygonsWithinItsData) {
  // Two polygons, then a third whose count runs past the data.
  std::vector<uint8_t> bytes(8);
  // Appends one polygon: a 2-byte count, then 8 bytes a point. The count is passed apart from the
  // points so that it can disagree with them. The first polygon's points start at offset 10, hence
  // the copying by bytes.
  auto polygon = [&](std::vector<LargePoint> pts, int16_t count) {
    size_t at = bytes.size();
    bytes.resize(at + 2 + 8 * pts.size());
    std::memcpy(&bytes[at], &count, 2);
    std::memcpy(&bytes[at + 2], pts.data(), 8 * pts.size());
  };
  polygon({{10 * kPt, 10 * kPt}, {20 * kPt, 30 * kPt}}, 2);
  polygon({{5 * kPt, 40 * kPt}}, 1);
  // A count of 200 asks for 1600 bytes of points where 8 are left. The polygon has to be passed
  // over, or its point at 900 would stretch the box.
  polygon({{900 * kPt, 900 * kPt}}, 200);
  uint32_t count = 3;
  // The number of polygons sits at offset 4 of the 8-byte head.
  std::memcpy(&bytes[4], &count, 4);
  ElementRec e = {};
  e.data = mem::NewHandle(int32_t(bytes.size()));
  std::memcpy(*e.data, bytes.data(), bytes.size());
  BoundMultiPoly(&e);
  // The left side comes from the first polygon's first point and so has the extra unit. The same
  // unit at the top, 10 less one 256th, is overridden by the second polygon's 5.
  EXPECT_TRUE(SameRect(e.bounds, LargeRect{5 * kPt, 10 * kPt - 1, 20 * kPt, 40 * kPt}));
  EXPECT_TRUE(SameRect(e.defining, e.bounds));
  mem::DisposeHandle(e.data);
}

TEST_F(TableOperations, ABeziersRectangleIsItsCurveAndItsBoundsAllItsPoints) {
  int16_t n = AddElement(kKindBezier, 0, 0, 0, 0);
  ElementRec* e = Element(n);
  e->data = mem::NewHandle(48);
  // Both end points are stored twice, with the two control points between them.
  LargePoint pts[6] = {{50 * kPt, 20 * kPt}, {50 * kPt, 20 * kPt}, {0, 60 * kPt},
                       {0, 100 * kPt},       {50 * kPt, 140 * kPt}, {50 * kPt, 140 * kPt}};
  std::memcpy(*e->data, pts, 48);
  SetBezierBounds(window, table, n);
  // Taken again because the pointer leads into the table's block, and a call that is handed the
  // table may move it.
  e = Element(n);
  EXPECT_EQ(e->bounds.top, 0);   // the control points reach v = 0
  EXPECT_EQ(e->bounds.bottom, 50 * kPt);
  // A cubic with these ends and controls has v = 50/8 + 50/8 = 12.5 at its middle, which lies
  // between the two limits.
  EXPECT_GT(e->defining.top, 10 * kPt);   // the curve stays well below them
  EXPECT_LT(e->defining.top, 20 * kPt);
  EXPECT_EQ(e->defining.left, 20 * kPt);
  EXPECT_EQ(e->defining.right, 140 * kPt);
}

TEST_F(TableOperations, HandlesSpanSevenPixelsLeftAndSixRight) {
  LargePoint handle = {50 * kPt, 50 * kPt};
  EXPECT_TRUE(CheckHandle(window, LargePoint{50 * kPt, 43 * kPt}, handle));
  // Seven pixels to the left still hit but seven to the right do not: the reach is uneven.
  EXPECT_FALSE(CheckHandle(window, LargePoint{50 * kPt, 57 * kPt}, handle));
  Handle pts = mem::NewHandle(24);
  // The points lie so close together that the click at 53 is within reach of all three, so the
  // order of the search decides.
  LargePoint list[3] = {{50 * kPt, 50 * kPt}, {52 * kPt, 52 * kPt}, {54 * kPt, 54 * kPt}};
  std::memcpy(*pts, list, 24);
  // The answer counts from 1, which leaves 0 for no point hit. With anchors only, the first point
  // is passed over and the second answers.
  EXPECT_EQ(CheckPolyHandle(window, pts, 0, 0, 53 * kPt, 53 * kPt, false), 1);   // the earlier point wins
  EXPECT_EQ(CheckPolyHandle(window, pts, 0, 0, 53 * kPt, 53 * kPt, true), 2);    // anchors only
  EXPECT_EQ(CheckPolyHandle(window, pts, 0, 0, 90 * kPt, 90 * kPt, false), 0);
  mem::DisposeHandle(pts);
}

TEST_F(TableOperations, TheClickGoesToTheFrontMostElementThatAnswers) {
  // The element made later is later in the drawing order and so in front. Both cover (40, 40), but
  // only this one covers (12, 12).
  int16_t back = AddElement(kKindRect, 10, 10, 60, 60);
  int16_t front = AddElement(kKindRect, 30, 30, 80, 80);
  uint8_t click[kClickBlockSize] = {7};
  // The test class answers click with 0 (no hit test of its own): nothing is hit.
  EXPECT_EQ(ClickATable(window, table, 40 * kPt, 40 * kPt, click), -1);
  // The plus sign turns the lambda into a plain function pointer. This class answers 1 to the
  // click message and 0 to all others.
  Element(front)->classProc = procs::RefOf(+[](int32_t m, intptr_t, intptr_t) -> int32_t { return m == kMsgClick; });
  Element(back)->classProc = Element(front)->classProc;
  EXPECT_EQ(ClickATable(window, table, 40 * kPt, 40 * kPt, click), front);
  EXPECT_EQ(ClickATable(window, table, 12 * kPt, 12 * kPt, click), back);
  // Near an element counts: 13 pixels round its bounds.
  EXPECT_EQ(ClickATable(window, table, 92 * kPt, 92 * kPt, click), front);
  EXPECT_EQ(ClickATable(window, table, 94 * kPt, 94 * kPt, click), -1);
  LargeRect all;
  EXPECT_EQ(TableLRect(window, table, &all, false), 1);
  EXPECT_TRUE(SameRect(all, Points(10, 10, 80, 80)));
  // The last argument restricts the box to selected elements. None is selected, so the answer is
  // 0.
  EXPECT_EQ(TableLRect(window, table, &all, true), 0);
}

TEST_F(TableOperations, AHorizontalLineIsHitByAClickThreePixelsOffIt) {
  // A rectangle without height contains no point, so only the margin round the bounds lets it be
  // hit. A click at 120 is 20 pixels off and misses.
  int16_t line = AddElement(kKindRect, 100, 50, 100, 150);  // top, left, bottom, right: no height
  Element(line)->classProc = procs::RefOf(+[](int32_t m, intptr_t, intptr_t) -> int32_t { return m == kMsgClick; });
  uint8_t click[kClickBlockSize] = {};
  EXPECT_EQ(ClickATable(window, table, 103 * kPt, 90 * kPt, click), line);
  EXPECT_EQ(ClickATable(window, table, 97 * kPt, 90 * kPt, click), line);
  EXPECT_EQ(ClickATable(window, table, 120 * kPt, 90 * kPt, click), -1);
}

TEST_F(TableOperations, ThePileMovesKeepTheOrderOfTheSelection) {
  int16_t a = AddElement(kKindRect, 0, 0, 1, 1), b = AddElement(kKindRect, 0, 0, 1, 1);
  int16_t c = AddElement(kKindRect, 0, 0, 1, 1), d = AddElement(kKindRect, 0, 0, 1, 1);
  Element(b)->flags |= kElemSelected;
  Element(d)->flags |= kElemSelected;
  auto chain = [&] {
    std::vector<int16_t> out;
    for (int16_t n = TableHeader(table)->first; n >= 0; n = Element(n)->next) out.push_back(n);
    return out;
  };
  // Each element moved is drawn again: the window has an update pending.
  auto pending = [&] {
    RgnHandle rgn = gfx::NewRgn();
    win::GetWindowRegion(window, win::kUpdateRgn, rgn);
    bool any = !gfx::EmptyRgn(rgn);
    gfx::DisposeRgn(rgn);
    win::ValidWindowRect(window, Rect{-32000, -32000, 32000, 32000});
    return any;
  };
  // Throws away the update left from setting up the window, which would otherwise be taken for the
  // effect of the first move.
  pending();
  // 0 moves the selected elements to the start of the chain, which is the back, and 1 to its end,
  // the front. In both cases b stays ahead of d.
  MoveInPile(window, 0);
  EXPECT_EQ(chain(), (std::vector<int16_t>{b, d, a, c}));
  EXPECT_TRUE(pending());
  MoveInPile(window, 1);
  EXPECT_EQ(chain(), (std::vector<int16_t>{a, c, b, d}));
  EXPECT_EQ(TableHeader(table)->last, d);
  EXPECT_TRUE(pending());
  Element(b)->flags &= ~kElemSelected;
  MoveInPile(window, 1);  // d is in front already: nothing moves, nothing is drawn
  EXPECT_FALSE(pending());
}

TEST_F(TableOperations, DeletingATableSendsDeleteToEachElement) {
  Handle other;
  ASSERT_EQ(MakeNewElemTable(&other), 1);
  for (int k = 0; k < 3; ++k) MakeNewElement(window, &other, kKindRect, procs::RefOf(fixtures::TestElementClass));
  // Cleared after the elements are made, so that only messages of the deletion are counted.
  fixtures::Elements().messages.clear();
  DeleteATable(window, other);
  EXPECT_EQ(std::count(fixtures::Elements().messages.begin(), fixtures::Elements().messages.end(), kMsgDelete), 3);
  EXPECT_FALSE(mem::IsHandle(other));
  DeleteATable(window, Handle());   // a null table is accepted
}

}  // namespace
