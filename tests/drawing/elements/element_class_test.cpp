// The base element class through the rectangle, which leaves to it every
// message but draw, offset and set-up: unhandled messages, rotation words
// and the geometry of quarter turns and flips, creation and resizing by
// posted mouse events, deletion, and bounds without a path.
#include <gtest/gtest.h>

#include "drawkit/element_bounds.h"
#include "drawing/elements/element_class.h"
#include "drawing/elements/poly_class.h"
#include "drawing/elements/rect_class.h"
#include "drawkit/rotation.h"
#include "drawkit/table_edit.h"
#include "foundation/handles.h"
#include "tests/drawing/elements/element_fixture.h"

namespace {

using elemfix::kPt;

struct BaseClass : elemfix::ElementTest {};

TEST_F(BaseClass, MessagesNoClassHandlesAnswerZero) {
  int16_t n = Add(kKindRect, 10, 10, 20, 20);
  const int16_t unhandled[] = {kMsgGetAttrib, kMsgCalcText, kMsgTrash, kMsgCollect, kMsgSetFont, kMsgShowChart, 999};
  for (int16_t message : unhandled)
    EXPECT_EQ(SendElementMessage(Element(n), message, window, 0), 0) << message;
  // Sent straight to the base class, because through the element the rectangle's own class would
  // take the draw message.
  EXPECT_EQ(ElementClass(kMsgElementDraw, intptr_t(window), intptr_t(Element(n))), 0);
}

// The rotation word is 100 plus the angle in degrees, so 100 is unturned and 190 a quarter turn
// right. Codes 0 to 3 are the turns right and left and the two flips; larger codes are themselves
// the new word. A flip of 130 (30 degrees) gives 360 - 30 = 330 degrees, stored as 430, and 460
// comes back to 100.
TEST_F(BaseClass, EachRotationCodeReplacesTheAngleRatherThanAddingToIt) {
  struct Case {
    uint16_t before;
    int16_t code;
    uint16_t after;
  } cases[] = {
      {0, 0, 190},     // quarter turn right from none
      {0, 1, 370},     // quarter turn left
      {0, 460, 100},   // free rotation to 360 degrees is none
      {190, 0, 190},   // a quarter turn sets 90 degrees: it does not add to the angle
      {145, 1, 370},
      {100, 145, 145}, // free rotation sets the angle
      {130, 2, 430},   // a flip mirrors 30 degrees to 330
      {130, 3, 430},
      {100, 3, 100},   // an unturned shape stays unturned
  };
  for (const Case& c : cases) {
    int16_t n = Add(kKindRect, 0, 0, 100, 200);
    Element(n)->rotation = c.before;
    EXPECT_EQ(Rotate(n, c.code), 1);
    EXPECT_EQ(Element(n)->rotation, c.after) << c.before << " code " << c.code;
  }
}

// The rectangle is 100 high and 200 wide with its centre at (50, 100). Turned, its half height is
// 100 and its half width 50, which gives -50 to 150 down and 50 to 150 across.
TEST_F(BaseClass, AQuarterTurnBoundsTheTurnedOutline) {
  int16_t n = Add(kKindRect, 0, 0, 100, 200);
  Rotate(n, kRotateRight);
  const LargeRect& b = Element(n)->bounds;
  // Within the eighth of a point that the local conversion adds.
  EXPECT_NEAR(b.top, -50 * kPt, 32);
  EXPECT_NEAR(b.left, 50 * kPt, 32);
  EXPECT_NEAR(b.bottom, 150 * kPt, 32);
  EXPECT_NEAR(b.right, 150 * kPt, 32);
}

// The base class only stores the angle: the defining rectangle is kept,
// whatever frame the turn was asked about, and the shape turns in place.
TEST_F(BaseClass, TurnsAndFlipsKeepTheDefiningRectangleWhateverTheFrame) {
  LargeRect frame;
  // The frame's centre, (50, 100), is far from the shape's, (5, 10), so a turn about the frame
  // would show as a moved defining rectangle.
  SetLRect(&frame, 0, 0, 100 * kPt, 200 * kPt);
  for (int code : {int(kRotateRight), int(kRotateLeft), int(kFlipVertical), int(kFlipHorizontal), kRotateFree + 30}) {
    int16_t n = Add(kKindRect, 0, 0, 10, 20);
    const LargeRect before = Element(n)->defining;
    Rotate(n, int16_t(code), &frame);
    EXPECT_TRUE(EqualLargeRect(&Element(n)->defining, &before)) << code;
  }
}

// The defining rectangle takes the press as its top left and the release as its bottom right, even
// when that puts top below bottom. The bounds hold the same corners in normal order.
TEST_F(BaseClass, ARectangleDraggedUpLeftKeepsItsDraggedRectangle) {
  PostDrag({{100, 150, 0}, {80, 120, 0}, {60, 100, 0}});
  EXPECT_EQ(CreateObject(window, procs::RefOf(RectClass), Point{100, 150}, false), 1);
  ASSERT_EQ(Chain().size(), 1u);
  const ElementRec* e = Element(Chain()[0]);
  EXPECT_EQ(e->kind, kKindRect);
  EXPECT_EQ(e->defining.top, 100 * kPt);
  EXPECT_EQ(e->defining.left, 150 * kPt);
  EXPECT_EQ(e->defining.bottom, 60 * kPt);
  EXPECT_EQ(e->defining.right, 100 * kPt);
  EXPECT_EQ(e->bounds.top, 60 * kPt);
  EXPECT_EQ(e->bounds.left, 100 * kPt);
  EXPECT_EQ(e->bounds.bottom, 100 * kPt);
  EXPECT_EQ(e->bounds.right, 150 * kPt);
  EXPECT_TRUE(e->flags & kElemSelected);
  EXPECT_FALSE(e->data);
}

TEST_F(BaseClass, ControlAloneCreatesBehindEverything) {
  int16_t old = Add(kKindRect, 10, 10, 20, 20);
  Element(old)->flags &= ~kElemSelected;
  PostDrag({{50, 50, ev::kControlKey}, {90, 90, ev::kControlKey}});
  ASSERT_EQ(CreateObject(window, procs::RefOf(RectClass), Point{50, 50}, false), 1);
  std::vector<int16_t> chain = Chain();
  ASSERT_EQ(chain.size(), 2u);
  // The chain is listed from the table's first element, which is the rearmost, so a new element
  // behind the old one comes first.
  EXPECT_NE(chain[0], old);
  EXPECT_EQ(chain[1], old);
}

TEST_F(BaseClass, AClickWithoutDragMakesNothing) {
  PostDrag({{50, 50, 0}, {50, 50, 0}});
  EXPECT_EQ(CreateObject(window, procs::RefOf(RectClass), Point{50, 50}, false), 0);
  EXPECT_TRUE(Chain().empty());
}

// The points span (20, 20) to (60, 80), so the press at (60, 80) takes the bottom right handle. A
// release at the same place counts as no resize and answers 0.
TEST_F(BaseClass, AnAbandonedResizeLeavesElementAndDataAsTheyWere) {
  int16_t n = Add(kKindPolygon, 0, 0, 0, 0);
  Element(n)->data = Points({{20, 20}, {20, 80}, {60, 50}});
  SetPolyBounds(table, n);
  ElementRec before = *Element(n);
  Handle data = Element(n)->data;
  PostDrag({{60, 80, 0}, {60, 80, 0}});
  EXPECT_EQ(ResizeObject(window, n, LargePoint{60 * kPt, 80 * kPt}), 0);
  // The whole record is compared byte by byte, then the data handle and a point inside it, since a
  // resize could leave the record alone and still have changed the points.
  EXPECT_EQ(std::memcmp(Element(n), &before, sizeof before), 0);
  EXPECT_EQ(Element(n)->data, data);
  EXPECT_EQ(PointAt(data, 2).v, 60 * kPt);

  // The same handle pulled 20 points out resizes the points.
  PostDrag({{60, 80, 0}, {80, 120, 0}});
  EXPECT_EQ(ResizeObject(window, n, LargePoint{60 * kPt, 80 * kPt}), 1);
  // After a real resize the element still owns the same handle; the new points are found in it and
  // not in a replacement.
  EXPECT_EQ(Element(n)->data, data);
  EXPECT_EQ(Element(n)->bounds.bottom, 80 * kPt);
  EXPECT_EQ(Element(n)->bounds.right, 120 * kPt);
}

TEST_F(BaseClass, AHandleDragResizesARectangle) {
  int16_t n = Add(kKindRect, 40, 50, 80, 150);
  PostDrag({{80, 150, 0}, {90, 170, 0}, {100, 200, 0}});
  EXPECT_EQ(ResizeObject(window, n, LargePoint{80 * kPt, 150 * kPt}), 1);
  const LargeRect& d = Element(n)->defining;
  EXPECT_EQ(d.top, 40 * kPt);
  EXPECT_EQ(d.left, 50 * kPt);
  EXPECT_EQ(d.bottom, 100 * kPt);
  EXPECT_EQ(d.right, 200 * kPt);
  // The bounds come from the path, through the local conversion's eighth of a point.
  EXPECT_NEAR(Element(n)->bounds.top, 40 * kPt, 32);
  EXPECT_NEAR(Element(n)->bounds.right, 200 * kPt, 32);
}

// The step is 5 points down and 7 right, so the top goes from 10 to 15 and the left from 10 to 17
// for both kinds. The origin starts at zero and follows the step for the polygon, while the
// rectangle's stays zero.
TEST_F(BaseClass, AMoveCarriesTheOriginExceptForRectangles) {
  TrackerRec t;
  NewTrackerObject(&t);
  t.previousPoint = LargePoint{0, 0};
  t.currentPoint = LargePoint{5 * kPt, 7 * kPt};
  const int16_t kinds[] = {kKindRect, kKindPolygon};
  for (int16_t kind : kinds) {
    int16_t n = Add(kind, 10, 10, 20, 20);
    TrackerMessageRecord r = {&t, table, n, LargeZero};
    EXPECT_EQ(SendElementMessage(Element(n), kMsgOffset, window, intptr_t(&r)), 1);
    EXPECT_EQ(Element(n)->bounds.top, 15 * kPt);
    EXPECT_EQ(Element(n)->defining.left, 17 * kPt);
    EXPECT_EQ(Element(n)->origin.v, kind == kKindRect ? 0 : 5 * kPt) << kind;
  }
}

// Rounds to the nearest 10 points by adding 5 and dividing: 12 gives 10, 47 gives 50 and 58 gives
// 60. The division truncates towards zero, so this holds for coordinates from zero up, which are
// all the test uses.
void SnapToTen(WindowRef, LargePoint* p) {
  p->v = (p->v + 5 * kPt) / (10 * kPt) * (10 * kPt);
  p->h = (p->h + 5 * kPt) / (10 * kPt) * (10 * kPt);
}

// Both shapes span (12, 13) to (47, 58), which snaps to (10, 10) to (50, 60). The snap procedure
// is global and is taken away again in the fixture's TearDown.
TEST_F(BaseClass, AligningToTheGridSnapsTheCornersAndMapsAPolygonsPoints) {
  SetGridSnapProc(SnapToTen);
  int16_t r = Add(kKindRect, 12, 13, 47, 58);
  SendElementMessage(Element(r), kMsgAlignToGrid, window, intptr_t(Element(r)));
  EXPECT_TRUE(EqualLargeRect(&Element(r)->bounds, &Element(r)->defining));
  EXPECT_EQ(Element(r)->bounds.top, 10 * kPt);
  EXPECT_EQ(Element(r)->bounds.right, 60 * kPt);
  int16_t p = Add(kKindPolygon, 0, 0, 0, 0);
  Element(p)->data = Points({{12, 13}, {47, 58}, {30, 20}});
  SetPolyBounds(table, p);
  SendElementMessage(Element(p), kMsgAlignToGrid, window, intptr_t(Element(p)));
  // This point is the bottom right corner of the polygon's bounds, so mapping the old bounds to
  // the snapped ones must carry it to (50, 60). The two units allow for rounding in the mapping.
  LargePoint last = PointAt(Element(p)->data, 1);
  EXPECT_NEAR(last.v, 50 * kPt, 2);
  EXPECT_NEAR(last.h, 60 * kPt, 2);
}

// Element number -1 names no element. The failure is reported twice, by the answer 0 and by the
// global flag, which is cleared first so that an earlier failure can't pass for this one.
TEST_F(BaseClass, ASizeSetupWithoutItsElementFails) {
  TrackerRec t;
  NewTrackerObject(&t);
  TrackerMessageRecord r = {&t, table, -1, LargeZero};
  SizeSetupFailed = 0;
  EXPECT_EQ(ElementClass(kMsgSizeSetup, intptr_t(window), intptr_t(&r)), 0);
  EXPECT_EQ(SizeSetupFailed, 1);
}

// The kind and flags are set by hand on a rectangle and the message goes directly to the base
// class, so the outcome depends on those two fields and not on the classes of the kinds.
TEST_F(BaseClass, SizeSetupCopiesTheDataExceptOfBitmapsAndMemberTables) {
  struct Case {
    int16_t kind;
    uint32_t flags;
    bool copied;
  } cases[] = {{kKindPolygon, 0, true}, {kKindTIFF, 0, false}, {kKindGroup, kElemDataIsTable, false}};
  for (const Case& c : cases) {
    int16_t n = Add(kKindRect, 10, 10, 50, 50);
    Element(n)->kind = c.kind;
    Element(n)->flags |= c.flags;
    Element(n)->data = Points({{10, 10}, {50, 50}});
    TrackerRec t;
    NewTrackerObject(&t);
    // The point lies 2 points inside the corner at (50, 50) and must still find the bottom right
    // handle.
    TrackerMessageRecord r = {&t, table, n, LargePoint{48 * kPt, 48 * kPt}};
    EXPECT_EQ(ElementClass(kMsgSizeSetup, intptr_t(window), intptr_t(&r)), 1);
    EXPECT_EQ(t.handle, kPullBottomRight);
    EXPECT_EQ(bool(t.feedback.data), c.copied) << c.kind;
    // The tracker's feedback gets a copy of the points (two of 8 bytes, hence 16) while
    // elementData remembers the element's own handle. No drag follows to dispose of the copy, so
    // the test does.
    if (c.copied) {
      EXPECT_NE(t.feedback.data, Element(n)->data);
      EXPECT_EQ(std::memcmp(*t.feedback.data, *Element(n)->data, 16), 0);
      EXPECT_EQ(t.elementData, Element(n)->data);
      mem::DisposeHandle(t.feedback.data);
    }
    // The field is cleared with the handle, and the member table flag removed, so that the element
    // left in the table neither refers to freed memory nor claims to hold a table.
    mem::DisposeHandle(Element(n)->data);
    Element(n)->data = Handle();
    Element(n)->flags &= ~kElemDataIsTable;
  }
}

// The element is taken out of the chain and flagged as unlinked before the delete message.
// Deleting must then free the data and mark the slot free without asking for a redraw.
TEST_F(BaseClass, DeletingAnUnlinkedElementFreesItsDataQuietly) {
  int16_t n = Add(kKindPolygon, 10, 10, 50, 50);
  Handle data = Points({{10, 10}, {50, 50}});
  Element(n)->data = data;
  RemoveElement(table, n);
  Element(n)->flags |= kElemUnlinked;
  // Clears any update already pending, so that one found at the end could only come from the
  // deletion.
  win::ValidWindowRect(window, Rect{0, 0, 200, 300});
  ElementMessageBlock b = Block(n);
  EXPECT_EQ(SendClassMessage(b.classProc, kMsgDelete, window, intptr_t(&b)), 1);
  EXPECT_FALSE(mem::IsHandle(data));
  EXPECT_EQ(Element(n)->kind, kFreeKind);
  EXPECT_FALSE(win::IsWindowUpdatePending(window));
}

// Answers 0 when asked for a path and leaves every other message to the base class.
int32_t NoPathClass(int32_t message, intptr_t object, intptr_t parameter) {
  if (message == kMsgGetPath) return 0;
  return ElementClass(message, object, parameter);
}

// The word 130 is a turn of 30 degrees, which with a path would give bounds about 187 high and 223
// wide. Without one the angle is ignored and the bounds stay 100 by 200.
TEST_F(BaseClass, AClassWithoutAPathKeepsItsDefiningRectangleAsBounds) {
  int16_t n = Add(kKindRect, 0, 0, 100, 200);
  Element(n)->classProc = procs::RefOf(NoPathClass);
  Element(n)->rotation = 130;
  UpdateLBounds(window, Element(n));
  EXPECT_TRUE(EqualLargeRect(&Element(n)->bounds, &Element(n)->defining));
}

int16_t gLastChart = -1;
void SetLastChart(int16_t id) { gLastChart = id; }

// The first message goes to a plain rectangle with a series number, which must not be recorded.
TEST_F(BaseClass, UnhighlightingAChartRecordsItAsTheLastChart) {
  ElementDrawServices s = {};
  s.setLastChart = SetLastChart;
  SetElementDrawServices(&s);
  gLastChart = -1;
  int16_t box = Add(kKindRect, 10, 10, 20, 20);
  Element(box)->seriesId = 4;
  ElementMessageBlock b = Block(box);
  EXPECT_EQ(SendClassMessage(b.classProc, kMsgUnHilite, window, intptr_t(&b)), 1);
  EXPECT_EQ(gLastChart, -1);
  EXPECT_EQ(b.erase, 0);
  // Only the kind and series number change; the class procedure is still the rectangle's, so it is
  // the kind that decides whether the chart is recorded.
  Element(box)->kind = kKindChart;
  Element(box)->seriesId = 9;
  SendClassMessage(b.classProc, kMsgUnHilite, window, intptr_t(&b));
  EXPECT_EQ(gLastChart, 9);
}

// The group's frame doubles from its top left corner (-50, 0), so the member's bounds map to about
// (-50, 100, 350, 300). That becomes its defining rectangle, while the quarter turn stays in
// force.
TEST_F(BaseClass, ATurnedGroupMemberTakesItsMappedBoundsAsItsRectangle) {
  int16_t n = Add(kKindRect, 0, 0, 100, 200);
  Rotate(n, kRotateRight);   // bounds about (-50, 50, 150, 150)
  TrackerRec t;
  NewTrackerObject(&t);
  SetLRect(&t.previousRect, -50 * kPt, 0, 150 * kPt, 200 * kPt);
  SetLRect(&t.rect, -50 * kPt, 0, 350 * kPt, 400 * kPt);   // the group doubled
  TrackerMessageRecord r = {&t, table, n, LargeZero};
  EXPECT_EQ(SendElementMessage(Element(n), kMsgGroupResize, window, intptr_t(&r)), 1);
  const LargeRect& d = Element(n)->defining;
  // An eighth of a point (32 units) of slack in the bounds doubles with the group to 64 on an
  // edge, and to 128 on the height, which has two edges.
  EXPECT_NEAR(d.left, 100 * kPt, 64);
  EXPECT_NEAR(d.right, 300 * kPt, 64);
  EXPECT_NEAR(d.bottom - d.top, 400 * kPt, 128);
  // Still turned, its outline now reaches further than the mapped bounds.
  EXPECT_GT(Element(n)->bounds.right - Element(n)->bounds.left, d.right - d.left);
}

}  // namespace
