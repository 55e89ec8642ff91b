// Creating and resizing elements with posted drags, the snap the window
// installs for tracking, the guide marks on the rulers, and the nesting of
// the window's Quartz bracket.
#include <gtest/gtest.h>

#include "drawkit/table_edit.h"
#include "drawkit/update_area.h"
#include "drawing/window/draw_clicks.h"
#include "drawing/window/drawing_tools.h"
#include "drawing/window/draw_undo.h"
#include "drawing/window/draw_update.h"
#include "drawing/window/grids.h"
#include "drawing/window/quartz_bracket.h"
#include "drawing/window/rulers.h"
#include "drawing_page_fixture.h"
#include "platform/resources/resources.h"

namespace {

using drawfixture::DrawingPage;
using DrawingTools = DrawingPage;
using RulerGuides = DrawingPage;

// Takes window-local points and converts them to global before posting. The press, a move to the
// midpoint, a move to the end and the release are all queued before the event loop runs, so the
// whole gesture is waiting when tracking starts, and callers can check the result as soon as this
// returns.
void Drag(WindowRef window, Point from, Point to) {
  Point a = win::LocalToGlobal(window, from), b = win::LocalToGlobal(window, to);
  ev::PostMouseDown(a, 0);
  ev::PostMouseMoved(Point{int16_t((a.v + b.v) / 2), int16_t((a.h + b.h) / 2)}, 0);
  ev::PostMouseMoved(b, 0);
  ev::PostMouseUp(b, 0);
  ev::RunUntilIdle();
}

TEST_F(DrawingTools, ARectangleToolDragMakesARectangleAndThePaletteReturnsToTheArrow) {
  page()->rulers.guideFlags = 0;   // no snap: the rectangle follows the mouse
  page()->tool = kKindRect;
  ClickAt(Local(300, 300));        // a plain click makes nothing
  EXPECT_EQ(CountTable(table(), false), 0);
  // Chosen again so that the drag starts with the rectangle tool whatever the click left behind.
  page()->tool = kKindRect;
  Drag(window, Local(100, 100), Local(200, 250));
  ASSERT_EQ(CountTable(table(), false), 1);
  const ElementRec* e = Element(TableHeader(table())->first);
  EXPECT_EQ(e->kind, kKindRect);
  // Bounds are held in 1/256 of a point, so 100 points is stored as 25600; the tolerance allows a
  // point and a half of drift from the mouse conversion.
  EXPECT_NEAR(e->bounds.top / 256.0, 100, 1.5);
  EXPECT_NEAR(e->bounds.right / 256.0, 250, 1.5);
  EXPECT_EQ(page()->tool, kToolArrow);
}

TEST_F(DrawingTools, TrackingSnapsToTheWindowsGrid) {
  page()->rulers.guideFlags = kSnapHorizontal | kSnapVertical;
  WriteGridSpacing(&page()->rulers, 4608, 4608);
  page()->rulers.gridH = page()->rulers.gridV = 4608;
  // The grid step is 4608, or 18 points, and half of it is 2304. The vertical 2303 falls just
  // short of half and goes down to 0, while the horizontal 2304 is exactly half and goes up to
  // 4608.
  LargePoint p{2303, 2304};
  LargeToGrid(window, &p);
  EXPECT_EQ(p.v, 0);
  EXPECT_EQ(p.h, 4608);
}

TEST_F(DrawingTools, AHandleDragResizesAndUndoPutsTheRectangleBack) {
  page()->rulers.guideFlags = 0;
  int16_t a = AddRect(100, 100, 200, 200);
  // The click selects the rectangle first, so that the drag from its bottom-right corner at 200,
  // 200 takes hold of a handle.
  ClickAt(Local(150, 150));
  ASSERT_TRUE(Element(a)->flags & kElemSelected);
  LargeRect before = Element(a)->bounds;
  Drag(window, Local(200, 200), Local(260, 300));
  EXPECT_NEAR(Element(a)->bounds.bottom / 256.0, 260, 1.5);
  EXPECT_NEAR(Element(a)->bounds.right / 256.0, 300, 1.5);
  ASSERT_EQ(DoUndo(window), 1);
  // Undo must restore the bounds exactly, so no tolerance is given here.
  EXPECT_TRUE(EqualLargeRect(&Element(a)->bounds, &before));
  ASSERT_EQ(DoUndo(window), 1);   // redo
  EXPECT_NEAR(Element(a)->bounds.right / 256.0, 300, 1.5);
}

TEST_F(RulerGuides, ObjectGuidesStandAtTheCornersAndCentreOfTheTrackedRectangle) {
  page()->rulers.guideFlags = kRulersShown;
  SetRuler(window, 1, 1);
  Rect area = page()->contentRect;
  LargeRect r;
  LargePoint topLeft, bottomRight;
  LocalToLarge(window, Point{100, 50}, &topLeft);
  // The odd width shows how the centre is rounded: (50 + 151) / 2 is 100.5, and the guide stands
  // at 100.
  LocalToLarge(window, Point{200, 151}, &bottomRight);
  LPtoLRect(&r, topLeft, bottomRight);
  DrawObjectGuides(window, &area, &r, 0);
  GuidePoints g = WindowGuides(window);
  EXPECT_EQ(g.topLeft.v, 100);
  EXPECT_EQ(g.topLeft.h, 50);
  EXPECT_EQ(g.centre.v, 150);
  EXPECT_EQ(g.centre.h, 100);
  EXPECT_EQ(g.bottomRight.v, 200);
  EXPECT_EQ(g.bottomRight.h, 151);
  ClearObjectGuides(window, &area);
  g = WindowGuides(window);
  EXPECT_EQ(g.centre.v, 0);
  EXPECT_EQ(g.centre.h, 0);
}

TEST_F(RulerGuides, TheMouseGuideFollowsOnlyWhileTheRulersShow) {
  Rect area = page()->contentRect;
  page()->rulers.guideFlags = 0;
  DrawRulerGuides(window, &area, Point{100, 100}, 0);
  EXPECT_EQ(WindowGuides(window).mouse.v, 0);   // hidden rulers record nothing
  page()->rulers.guideFlags = kRulersShown;
  DrawRulerGuides(window, &area, Point{100, 120}, 0);
  EXPECT_EQ(WindowGuides(window).mouse.h, 120);
  ClearRulerGuides(window, &area);
  EXPECT_EQ(WindowGuides(window).mouse.h, 0);
  ClearRulerGuides(window, &area);   // nothing recorded: nothing happens
  EXPECT_EQ(WindowGuides(window).mouse.v, 0);
}

TEST_F(DrawingTools, TheCursorFollowsTheToolOverTheContent) {
  struct Case {
    int16_t tool;
    bool fromResource;
    // A CURS resource ID when fromResource is set, otherwise the number of a cursor that does not
    // come from a resource.
    int32_t number;
  };
  Point inside = win::LocalToGlobal(window, Local(100, 100));
  for (Case c : {Case{kToolArrow, false, 0}, Case{kToolText, false, 4}, Case{kKindRect, false, 5},
                 Case{kToolPolygon, true, 1003}, Case{kToolMagnify, true, 272}, Case{kToolEyedropper, true, 1008},
                 Case{kToolBucket, true, 1009}, Case{kToolBlend, true, 1010}, Case{kToolShadow, true, 1011}}) {
    page()->tool = c.tool;
    // The message carries the address of a global point, which must stay alive during the call.
    EXPECT_EQ(SendWindowMessage(window, kMsgMouseMoved, intptr_t(&inside)), 1);
    ev::CursorState now = ev::GetCursorState();
    EXPECT_EQ(now.fromResource, c.fromResource) << c.tool;
    EXPECT_EQ(now.number, c.number) << c.tool;
    if (c.fromResource) { EXPECT_TRUE(res::Get(FourCC("CURS"), int16_t(c.number))) << c.number; }
  }
  // This tool has a resource cursor inside the content, so a cursor not from a resource can only
  // result from the point lying outside.
  page()->tool = kToolShadow;
  Point outside = win::LocalToGlobal(window, Point{int16_t(page()->contentRect.bottom + 5), 10});
  SendWindowMessage(window, kMsgMouseMoved, intptr_t(&outside));
  EXPECT_FALSE(ev::GetCursorState().fromResource);   // the arrow outside the content
}

TEST_F(DrawingPage, OnlyTheOutermostQuartzBracketBeginsAndEndsTheContext) {
  ASSERT_TRUE(PrepareForQuartzDrawing(window));
  const QuartzDrawingRec* outer = WindowQuartzRecord(window);
  ASSERT_TRUE(outer);
  // The result says whether this call opened the bracket, and each caller hands its own result
  // back to DoneWithQuartzDrawing. The nested call gets false, so its closing call leaves the
  // record in place.
  EXPECT_FALSE(PrepareForQuartzDrawing(window));
  DoneWithQuartzDrawing(window, false);
  EXPECT_EQ(WindowQuartzRecord(window), outer);   // still open for the outer caller
  DoneWithQuartzDrawing(window, true);
  EXPECT_EQ(WindowQuartzRecord(window), nullptr);
  EXPECT_EQ(uint32_t(page()->quartzState), 0u);
}

TEST_F(DrawingPage, ASelectedChartPlaceholderIsTheChartToReplaceUntilTheSelectionClears) {
  int16_t a = AddRect(10, 10, 50, 50);
  Element(a)->kind = 124;
  Element(a)->flags |= kElemSelected;
  EXPECT_EQ(HiliteMany(window, table()), 1);
  EXPECT_EQ(ProtoChartToUse, a);
  // An update of another part of the page (a drag passing over it) keeps it.
  const LargeRect saved = LUpdateRect;
  // The update area spans 200 to 260 points, well clear of the element at 10 to 50, so this pass
  // does not touch the placeholder.
  SetLRect(&LUpdateRect, 200 * 256, 200 * 256, 260 * 256, 260 * 256);
  HiliteMany(window, table());
  // The update rectangle is a global, so it is put back before the later passes use it.
  LUpdateRect = saved;
  EXPECT_EQ(ProtoChartToUse, a);
  // Given a nonzero value so that the reset by UnHiliteAll can be seen.
  DuplicateOffset = LargePoint{256, 256};
  UnHiliteAll(window, table());
  EXPECT_EQ(DuplicateOffset.v, 0);
  // With nothing selected the pass answers 0, and afterwards the chart index is -1, meaning none.
  EXPECT_EQ(HiliteMany(window, table()), 0);
  EXPECT_EQ(ProtoChartToUse, -1);
}

}  // namespace
