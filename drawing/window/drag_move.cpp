// Dragging the selection within its page (see drag_move.h).
#include "drawing/window/drag_move.h"

#include "drawkit/element_loop.h"
#include "drawkit/element_messages.h"
#include "drawing/elements/rect_class.h"
#include "drawkit/large_coords.h"
#include "drawkit/selection_edits.h"
#include "drawkit/table_edit.h"
#include "drawkit/tracking.h"
#include "drawkit/update_area.h"
#include "drawing/window/draw_undo.h"
#include "drawing/window/draw_update.h"
#include "drawing/window/rulers.h"
#include "drawing/window/selection_summary.h"
#include "platform/memory/procs.h"
#include "ui/windows/window_state.h"

namespace {

// Moves a selection by turning two page points into a tracker and sending it to one element or to
// MoveATable. A mouse drag tracks an outline first, then hands its start and end to the same
// routine that serves drops. That routine snaps both points, saves undo, moves and invalidates, in
// that order. The last two helpers move a table directly, without snapping or saving undo
// themselves.
constexpr uint8_t kSnapBoth = kSnapHorizontal | kSnapVertical;

void SnapPoint(WindowRef window, LargePoint* point, bool toggleSnap) {
  WStateData* s = WindowStatePtr(window);
  if (!s) return;
  // The flags are changed only for the duration of one LargeToGrid call and put back below. The
  // state pointer is fetched again afterwards rather than trusted across that call.
  uint8_t kept = s->rulers.guideFlags;
  if (toggleSnap) {
    uint8_t flags = uint8_t(kept & ~kSnapBoth);
    if (!(kept & kSnapBoth)) flags |= kSnapBoth;
    s->rulers.guideFlags = flags;
  }
  LargeToGrid(window, point);
  if ((s = WindowStatePtr(window))) s->rulers.guideFlags = kept;
}

}  // namespace

int16_t MoveDroppedSelection(WindowRef window, LargePoint origin, LargePoint drop, bool toggleSnap) {
  Handle table = WindowElementTable(window);
  LargeRect bounds;
  int16_t first = -1;
  int16_t found = TableLRectWithShadows(window, table, &bounds, true, &first);
  if (found < 0) return 0;
  // Both ends are snapped before subtracting, so the distance is the one between snapped points.
  // If the grid takes 13 to 10 and 27 to 30, the move is 20, not 14.
  SnapPoint(window, &origin, toggleSnap);
  SnapPoint(window, &drop, toggleSnap);
  int32_t dv = drop.v - origin.v, dh = drop.h - origin.h;
  // Leaves before undo is saved, so a drop back on the same grid point adds no undo step.
  if (dv == 0 && dh == 0) return 1;

  SaveDrawUndo(window, kUndoMove);
  TrackerRec tracker;
  NewTrackerObject(&tracker);
  tracker.move = 1;
  tracker.previousPoint = origin;
  tracker.currentPoint = drop;
  TrackerMessageRecord move{&tracker, table, first, LargePoint{0, 0}};
  // A negative result means nothing is selected, 0 means one element, numbered first, and a
  // positive one means several.
  if (found > 0) {
    tracker.feedback.classProc = procs::RefOf(RectClass);
    MoveATable(window, &move, true);
  } else if (ElementRec* e = ElementAt(table, first)) {
    if (!(e->flags & kElemLocked)) {
      LargeRect old = e->bounds;
      InvalXRect(window, &old);
      SendElementMessage(e, kMsgOffset, window, intptr_t(&move));
    }
  }
  DuplicateOffset.v += dv;
  DuplicateOffset.h += dh;
  // The shadowed bounds are invalidated at the old place and again after the shift, so the vacated
  // area is redrawn too.
  InvalXRect(window, &bounds);
  OffsetLRect(&bounds, dh, dv);
  InvalXRect(window, &bounds);
  return 1;
}

int16_t DragSelectionInWindow(WindowRef window, Handle table, LargePoint click, WindowClickParams*) {
  LargeRect bounds;
  if (TableLRectWithShadows(window, table, &bounds, true, nullptr) < 0) return 0;
  // A drag whose first selected element is locked does not start.
  for (int16_t n : TablePile(table)) {
    const ElementRec* e = ElementAt(table, n);
    if (!(e->flags & kElemSelected)) continue;
    if (e->flags & kElemLocked) return 0;
    break;
  }
  TrackerRec t;
  NewTrackerObject(&t);
  t.move = 1;
  t.handle = kPullBottomRight;
  t.feedback.classProc = procs::RefOf(RectClass);
  t.feedback.kind = kKindRect;
  t.feedback.defining = t.feedback.bounds = bounds;
  t.rect = t.previousRect = bounds;
  t.previousPoint = click;
  LargeToGrid(window, &t.previousPoint);
  // Kept aside because the tracker's previousPoint may change while the mouse is followed.
  LargePoint origin = t.previousPoint;
  if (!TrackMouse(window, &t)) return 0;
  MoveDroppedSelection(window, origin, t.currentPoint, false);
  GetSelectedInfo(window);
  return 1;
}

void TableTo(WindowRef window, Handle table, bool selectedOnly, int32_t v, int32_t h) {
  LargeRect bounds;
  if (!TableLRect(window, table, &bounds, selectedOnly)) return;
  TrackerRec tracker;
  NewTrackerObject(&tracker);
  tracker.previousPoint = LargePoint{bounds.top, bounds.left};
  tracker.currentPoint = LargePoint{v, h};
  // The element number is -1 because the message concerns a table, not one element.
  TrackerMessageRecord move{&tracker, table, -1, LargePoint{0, 0}};
  MoveATable(window, &move, selectedOnly);
}

void OffsetATable(WindowRef window, Handle table, bool selectedOnly, int32_t dv, int32_t dh) {
  LargeRect bounds;
  if (!TableLRect(window, table, &bounds, selectedOnly)) return;
  // Turns a distance into a destination: with bounds.top at 100 and dv at 5, the table's top goes
  // to 105.
  TableTo(window, table, selectedOnly, bounds.top + dv, bounds.left + dh);
}
