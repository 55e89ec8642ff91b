// Dragging the selection within its page and the marquee, posted through the
// event queue: snapped moves, one undo step, the duplicate offset, a press
// that only selects, and a page with a moved and a marquee-selected set.
#include <gtest/gtest.h>

#include <string>

#include "drawkit/selection_edits.h"
#include "drawing/window/drag_move.h"
#include "drawing/window/selection_summary.h"
#include "drawing/window/draw_update.h"
#include "drawing/window/grids.h"
#include "drawing/window/rulers.h"
#include "drawing_page_fixture.h"
#include "platform/graphics/port.h"
#include "tests/support/reference_images.h"
#include "ui/windows/undo.h"

namespace {

constexpr int32_t kInch = 72 * 256;

struct DragOnPage : drawfixture::DrawingPage {
  void Drag(Point from, Point to, uint32_t modifiers = 0) {
    Point a = win::LocalToGlobal(window, from), b = win::LocalToGlobal(window, to);
    ev::PostMouseDown(a, modifiers);
    ev::PostMouseMoved(Point{int16_t((a.v + b.v) / 2), int16_t((a.h + b.h) / 2)}, modifiers);
    ev::PostMouseMoved(b, modifiers);
    ev::PostMouseUp(b, modifiers);
    ev::RunUntilIdle();
  }
  void HalfInchGrid(uint8_t snap) {
    WriteGridSpacing(&page()->rulers, kInch / 2, kInch / 2);
    page()->rulers.guideFlags = snap;
  }
  int32_t Left(int16_t n) const { return Element(n)->bounds.left; }
  int32_t Top(int16_t n) const { return Element(n)->bounds.top; }
};

TEST_F(DragOnPage, ThreeObjectsDraggedAnInchOnAHalfInchGridMoveAnInchAsOneStep) {
  HalfInchGrid(kSnapHorizontal | kSnapVertical);
  int16_t a = AddRect(40, 40, 80, 80), b = AddRect(40, 100, 80, 140), c = AddRect(100, 40, 140, 80);
  for (int16_t n : {a, b, c}) Element(n)->flags |= kElemSelected;
  GetSelectedInfo(window);
  DuplicateOffset = LargePoint{0, 0};
  // From a point inside a, 1 inch and a little to the right: both ends snap.
  Drag(Local(50, 50), Local(51, 50 + 75));
  for (int16_t n : {a, b, c}) EXPECT_TRUE(Element(n)->flags & kElemSelected);
  EXPECT_EQ(Left(a), 40 * 256 + kInch);
  EXPECT_EQ(Left(b), 100 * 256 + kInch);
  EXPECT_EQ(Top(c), 100 * 256);
  EXPECT_EQ(DuplicateOffset.h, kInch);
  EXPECT_EQ(DuplicateOffset.v, 0);

  // One undo step brings all three back; redo moves them again.
  ASSERT_TRUE(WindowStatePtr(window)->undoRecord);
  DoUndo(window);
  EXPECT_EQ(Left(a), 40 * 256);
  EXPECT_EQ(Left(b), 100 * 256);
  DoUndo(window);
  EXPECT_EQ(Left(a), 40 * 256 + kInch);
}

TEST_F(DragOnPage, APressOnAnUnselectedObjectSelectsItAndDragsItAtOnce) {
  HalfInchGrid(0);
  int16_t a = AddRect(40, 40, 80, 80), b = AddRect(40, 100, 80, 140);
  ClickAt(Local(60, 60));   // pressed and released without moving: selected, not moved
  EXPECT_TRUE(Element(a)->flags & kElemSelected);
  EXPECT_EQ(Left(a), 40 * 256);
  EXPECT_FALSE(WindowStatePtr(window)->undoRecord);

  Drag(Local(60, 120), Local(80, 130));   // no grid snap: the exact distance
  EXPECT_FALSE(Element(a)->flags & kElemSelected);
  EXPECT_TRUE(Element(b)->flags & kElemSelected);
  LargePoint from, to;
  LocalToLarge(window, Local(60, 120), &from);
  LocalToLarge(window, Local(80, 130), &to);
  EXPECT_EQ(Left(b), 100 * 256 + (to.h - from.h));
  EXPECT_EQ(Top(b), 40 * 256 + (to.v - from.v));
  EXPECT_EQ(Left(a), 40 * 256);
}

TEST_F(DragOnPage, LockedOrUnselectedObjectsStayWhereTheyAre) {
  int16_t a = AddRect(40, 40, 80, 80), b = AddRect(40, 100, 80, 140);
  Element(a)->flags |= kElemSelected | kElemLocked;   // the first selected is locked: no drag
  Element(b)->flags |= kElemSelected;
  GetSelectedInfo(window);
  Drag(Local(60, 120), Local(90, 160));
  EXPECT_EQ(Left(a), 40 * 256);
  EXPECT_EQ(Left(b), 100 * 256);

  // Dropped with nothing selected: nothing moves.
  Element(a)->flags &= ~(kElemSelected | kElemLocked);
  Element(b)->flags &= ~kElemSelected;
  EXPECT_EQ(MoveDroppedSelection(window, LargePoint{0, 0}, LargePoint{kInch, kInch}, false), 0);
}

TEST_F(DragOnPage, CommandAtTheDropFlipsTheSnapForTheMove) {
  int16_t a = AddRect(40, 40, 80, 80);
  Element(a)->flags |= kElemSelected;
  HalfInchGrid(0);   // no snap: Command turns both on
  EXPECT_EQ(MoveDroppedSelection(window, LargePoint{10 * 256, 10 * 256}, LargePoint{10 * 256, 80 * 256}, true), 1);
  EXPECT_EQ(Left(a), 40 * 256 + kInch);   // 0 to 72 points after the snap
  EXPECT_EQ(page()->rulers.guideFlags, 0);   // the window's flags are put back
  HalfInchGrid(kSnapHorizontal);   // on: Command turns both off
  MoveDroppedSelection(window, LargePoint{0, 0}, LargePoint{0, 5 * 256}, true);
  EXPECT_EQ(Left(a), 45 * 256 + kInch);
}

TEST_F(DragOnPage, APageWithAMovedAndAMarqueeSelectedSetLooksAsItsReference) {
  page()->viewScale = kScale100;
  page()->rulers.guideFlags = kGridVerticalLines | kGridHorizontalLines | kSnapHorizontal | kSnapVertical;
  WriteGridSpacing(&page()->rulers, kInch / 2, kInch / 2);
  int16_t moved1 = AddRect(36, 36, 108, 108, 5), moved2 = AddRect(72, 90, 144, 180, 6);
  AddRect(216, 36, 288, 108, 7);
  AddRect(216, 144, 288, 216, 3);
  Element(moved1)->flags |= kElemSelected;
  Element(moved2)->flags |= kElemSelected;
  GetSelectedInfo(window);
  Drag(Local(50, 50), Local(50, 50 + 144));   // two inches right
  EXPECT_EQ(Left(moved1), 36 * 256 + 2 * kInch);
  // The marquee around the lower two selects them and only them.
  Drag(Local(200, 20), Local(300, 230));
  EXPECT_FALSE(Element(moved1)->flags & kElemSelected);
  EXPECT_EQ(CountTable(table(), true), 2);
  Draw();
  cairo_surface_t* s = gfx::GetPortSurface(win::GetWindowPort(window));
  refimages::Difference d = refimages::CompareWithReference(s, std::string(QP_TEST_DATA) + "/moved_and_marqueed.png",
                                                            std::string(QP_BUILD_DIR) + "/moved_and_marqueed.png", 64);
  EXPECT_LT(d.farFraction, 0.01);
}

}  // namespace
