// Clicks and drags in the sorter's list view (see sorter_clicks.h).
#include "presentation/sorter_clicks.h"

#include <algorithm>
#include <cstdlib>

#include "document/drawing_table.h"
#include "document/notebook_services.h"
#include "drawkit/update_area.h"
#include "foundation/handles.h"
#include "outline/outline_families.h"
#include "outline/outline_pages.h"
#include "platform/events/events.h"
#include "platform/events/input.h"
#include "platform/graphics/port.h"
#include "platform/graphics/quickdraw.h"
#include "presentation/slide_list.h"
#include "presentation/slide_pictures.h"
#include "presentation/sorter_class.h"
#include "presentation/sorter_drawing.h"
#include "presentation/sorter_undo.h"
#include "sheet/cell_entry.h"
#include "sheet/sheet_display.h"
#include "ui/windows/doc_list.h"
#include "ui/windows/window_state.h"

// Turns a press on a row into a selection, an opened page or a reordered show, and keeps the
// thumbnails in step with the pages. SorterClick selects first, then lets DragSlideOutline follow
// the mouse through SpecialDragGrayRgn; a non-zero movement becomes a span in LUpdateRect, from
// which NearestItem picks the target slot. The drag loop is steered by the globals here: callers
// set allowScroll and allowCursorChange before it starts, and it publishes the mouse in dragMouse.
// Button, clock and waiting go through gTracking, so they can be replaced together.
int16_t allowScroll = 0, allowCursorChange = 0, breakDragging = 0;
Point dragMouse = {0, 0};

namespace {

// Passing false leaves a waiting event in the queue, so the wait does not swallow input meant for
// the window.
void WaitForATick() { ev::ReceiveNextEvent(0, nullptr, 1.0 / 60, false, nullptr); }

const SorterTracking kEventTracking = [] {
  SorterTracking r{};
  r.stillDown = ev::StillDown;
  r.tickCount = ev::TickCount;
  r.waitATick = WaitForATick;
  return r;
}();
// Copies kEventTracking, so it must stay defined after it: objects in one source file are
// initialised from top to bottom.
SorterTracking gTracking = kEventTracking;

bool StillDown() { return gTracking.stillDown(); }
uint32_t TickCount() { return gTracking.tickCount(); }
void WaitATick() { gTracking.waitATick(); }

// Draws in exclusive-or mode, so a second call with the same rectangle removes the outline. Calls
// must come in pairs, with nothing redrawn beneath in between.
void FrameOutline(const Rect& r) {
  gfx::PenNormal();
  gfx::PenPat(gfx::kGrayPat);
  gfx::PenMode(gfx::patXor);
  gfx::FrameRect(r);
  gfx::PenNormal();
}

// Takes the vertical distance first, whereas OffsetRect takes the horizontal one first.
Rect Offset(Rect r, int16_t dv, int16_t dh) {
  gfx::OffsetRect(&r, dh, dv);
  return r;
}

}  // namespace

Point DragSlideOutline(WindowRef window, Rect region, Point click, int16_t axis, DragActionProc action) {
  const WStateData* s = WindowStatePtr(window);
  if (!s) return Point{0, 0};
  // Taken before the drag, because DragScroll can change the origin while the button is held.
  int32_t originBefore = s->originV;
  const Rect slideRect = region;
  gfx::InsetRect(&region, 1, 1);
  const SorterDataRec* list = SorterHeader(gSorterList);
  AdjustDragRgn(&region, slideRect, click, list && (list->flags & kSlideListThumbnails));
  Point offset = SpecialDragGrayRgn(window, region, click, s->contentRect, axis, action);
  s = WindowStatePtr(window);
  // The loop measures movement in window pixels, so rows that scrolled past are added here. If the
  // mouse moved 10 pixels down and the origin advanced by 16 points, the answer is 26.
  offset.v = int16_t(offset.v + (s->originV - originBefore) / kLargeOnePoint);
  return offset;
}

void AdjustDragRgn(Rect* region, const Rect& slideRect, Point click, bool thumbnails) {
  const int16_t inset = int16_t(std::min(5, (slideRect.right - slideRect.left) / 2));
  Rect central = slideRect;
  gfx::InsetRect(&central, inset, inset);
  if (gfx::PtInRect(click, central)) return;
  // For a row from 100 to 116 the region is 101 to 115, centred on 108, and the central part runs
  // from 105 to 111. A click at 102 lies outside it, so dv is -6 and the outline becomes 95 to
  // 109.
  const int16_t dv = int16_t(click.v - (region->top + region->bottom) / 2);
  const int16_t dh = thumbnails ? int16_t(click.h - (region->left + region->right) / 2) : int16_t(0);
  *region = Offset(*region, dv, dh);
}

// Copies the record, so the caller's need not outlive the call, though the functions it points to
// must.
void SetSorterTracking(const SorterTracking* tracking) { gTracking = tracking ? *tracking : kEventTracking; }
const SorterTracking& SorterTrackingNow() { return gTracking; }

Point SpecialDragGrayRgn(WindowRef window, const Rect& start, Point from, const Rect& limit, int16_t axis,
                         DragActionProc action) {
  // selectOrder is one more than the number of slides selected since the last clearing, so below 2
  // means none. With a selection the factor is 2, and a press may rest for 40 ticks instead of 20
  // before it ends the loop.
  uint32_t wait = selectOrder < 2 ? 1 : 2;
  uint32_t began = TickCount(), lastMove = began;
  Rect shown = start;
  FrameOutline(shown);
  dragMouse = from;
  Point last = from, position = from;
  Rect deadZone{int16_t(from.v - 2), int16_t(from.h - 2), int16_t(from.v + 2), int16_t(from.h + 2)};
  bool leftDeadZone = false, cursorSet = false;
  breakDragging = 0;
  while (StillDown() && !breakDragging) {
    win::GetMouse(&dragMouse);
    if (action && action(window)) {
      breakDragging = 1;
      break;
    }
    uint32_t now = TickCount();
    // Compared with the last position that counted as movement, not with the previous turn, so
    // jitter of up to 2 pixels still counts as rest.
    if (std::abs(dragMouse.h - last.h) > kDragTolerance || std::abs(dragMouse.v - last.v) > kDragTolerance) {
      lastMove = now;
      last = dragMouse;
    }
    if (allowScroll && (dragMouse.v < limit.top || dragMouse.v > limit.bottom) && now - lastMove >= kDragRestTicks) {
      // The outline is taken off before the rows scroll and put back after; otherwise the
      // exclusive-or would leave a trace on the moved pixels.
      FrameOutline(shown);
      DragScroll(window, dragMouse.v < limit.top ? 1 : -1);
      FrameOutline(shown);
      // Restarts the rest period, so a mouse held outside the limit scrolls one line per 15 ticks
      // rather than one per turn.
      lastMove = now;
    }
    Point next = dragMouse;
    if (allowCursorChange && !leftDeadZone) {
      if (gfx::PtInRect(dragMouse, deadZone)) {
        // Inside the dead zone the outline stays at its start, so a press that ends here answers a
        // movement of 0, 0. Once the zone has been left, coming back to it has no effect.
        next = from;
        if (now - began > kLongPressTicks * wait) break;  // a long press is no drag
      } else {
        leftDeadZone = true;
      }
    }
    if (next.v != position.v || next.h != position.h) {
      if (allowCursorChange && !cursorSet) {
        ev::SetCursorResource(kSlideDragCursor);
        cursorSet = true;
      }
      FrameOutline(shown);
      int16_t dv = axis == 1 ? 0 : int16_t(next.v - position.v);
      int16_t dh = axis == 2 ? 0 : int16_t(next.h - position.h);
      shown = Offset(shown, dv, dh);
      position = next;
      FrameOutline(shown);
    }
    WaitATick();
  }
  FrameOutline(shown);
  return Point{int16_t(shown.top - start.top), int16_t(shown.left - start.left)};
}

// Goes through the window's own class as a scroll message, so either view scrolls in its own way.
// The request is a local, valid just for the duration of the call.
void DragScroll(WindowRef window, int16_t direction) {
  WindowScrollParams request{window, {0, 0}, uint16_t(direction > 0 ? kScrollLineUp : kScrollLineDown), 0};
  SendWindowMessage(window, kMsgScroll, reinterpret_cast<intptr_t>(&request));
}

void GetSlideUpdateItems(const LargeRect* area, int16_t* first, int16_t* last) {
  int16_t count = SlideListCount(gSorterList);
  *first = *last = -1;
  for (int16_t i = 0; i < count; ++i) {
    const LargeRect f = SlideAt(gSorterList, i)->frame;
    // Touching counts. With rows of 16 points, an area from 20 to 40 gives rows 1 and 2, while one
    // starting at exactly 16 gives row 0 as first. Both stay -1 if the list is empty or ends above
    // the area.
    if (*first < 0 && f.bottom >= area->top) *first = i;
    if (*first >= 0 && f.bottom >= area->bottom) {
      *last = i;
      return;
    }
  }
  if (*first >= 0) *last = int16_t(count - 1);
}

bool NearestItem(LargePoint point, int16_t* index) {
  int16_t first, last;
  // LUpdateRect must be set before the call, since it limits the candidates.
  GetSlideUpdateItems(&LUpdateRect, &first, &last);
  if (first < 0) return false;
  int16_t slot = -1;
  for (int16_t i = first; i <= last; ++i)
    if (const LargeRect frame = SlideAt(gSorterList, i)->frame; LPtInRect(&frame, point)) {
      slot = i;
      break;
    }
  // A point below the last candidate takes that row and one above the first takes the first, so a
  // drop past either end still finds a slot.
  if (slot < 0 && point.v >= SlideAt(gSorterList, last)->frame.bottom) slot = last;
  if (slot < 0 && point.v < SlideAt(gSorterList, first)->frame.top) slot = first;
  if (slot < 0 || slot == *index) return false;
  *index = slot;
  return true;
}

int16_t SorterClick(WindowRef window, WindowClickParams* click) {
  const WStateData* s = WindowStatePtr(window);
  if (!s || !click) return 0;
  gfx::ClipRect(s->contentRect);
  int16_t index = SorterSlideAt(window, click->where);
  if (index < 0) return 0;
  bool shift = (click->modifiers & ev::kShiftKey) != 0;
  SetHilites(window, index, 0, shift);
  if (click->clickCount == 2 && !shift) {
    // Opens the slide's page.
    DisplaySheet(window, int16_t(SlideAt(gSorterList, index)->pageID), -1);
    return 1;
  }
  allowScroll = allowCursorChange = 1;
  uint32_t clicked = TickCount();
  Point offset{0, 0};
  // A shift-click may just have deselected the slide; then there is no drag and offset stays zero.
  if (SlideAt(gSorterList, index)->flags == kSlideHilited) offset = DragSlideOutline(window, SorterRowRect(window, index), click->where, 2);
  gfx::ClipRect(Rect{-32768, -32768, 32767, 32767});
  if (offset.v || offset.h) {
    s = WindowStatePtr(window);
    LargePoint at{s->originV + (int32_t(click->where.v) - s->activeRect.top) * kLargeOnePoint, 0};
    LargePoint dropped{at.v + int32_t(offset.v) * kLargeOnePoint, 0};
    // Spans the press and the drop whichever way the drag went, so NearestItem's candidates
    // include both ends.
    LUpdateRect = LargeRect{std::min(at.v, dropped.v), 0, std::max(at.v, dropped.v), s->drawingWidth};
    int16_t target = index;
    if (NearestItem(dropped, &target)) {
      // A value of 2 means one slide is selected. A slide with a selected family has a higher
      // count and takes the branch that moves several.
      if (selectOrder <= 2) {
        SSaveSlideUndo(window, kSorterUndoAction);
        // The outline moves first, because both IDs are looked up by index and MoveSlide changes
        // what the indexes refer to.
        MoveOutlinerItems(int16_t(SlideAt(gSorterList, index)->slideID), int16_t(SlideAt(gSorterList, target)->slideID));
        MoveSlide(index, target);
        AdjustSlideHeight();
        InvalSlide(window, index, target, 1);
      } else {
        SSaveSlideUndo(GetCurrentDocumentWindow(), kSorterUndoAction);
        MoveSlides(index, target);
        UpdateSorterBounds();
        win::InvalWindowRect(window, gfx::GetPortBounds(win::GetWindowPort(window)));
      }
      // The pages take the new order at once, so the View menu's pages and
      // a save see it.
      SortOutlines();
      SetDirty(1);
    }
  } else if (TickCount() - clicked > kLongPressTicks && gCursor == kSlideNameCursor) {
    // Renaming from the name belongs to the thumbnail view's name cursor.
  }
  return 0;
}

int16_t SorterLabelClick(WindowRef window, WindowClickParams* click) {
  if (!click) return 1;
  for (int16_t i = 0; i < SlideListCount(gSorterList); ++i) {
    Rect cell;
    GetSorterExcludeRect(window, i, &cell);
    if (!gfx::PtInRect(click->where, cell)) continue;
    DrawingRec* d = nullptr;
    if (IDtoPDrawHandle(GetCurrentNoteBook(), int16_t(SlideAt(gSorterList, i)->pageID), &d) && d) {
      // Flips the flag, so a second click includes the page again. If the page cannot be found
      // nothing changes, though the cell is still redrawn.
      d->kind ^= kDrawingExcluded;
      // The show changed: the document is to be saved.
      SetDirty(1);
    }
    gfx::InsetRect(&cell, -1, -1);
    win::InvalWindowRect(window, cell);
    break;
  }
  return 1;
}

void ScaleSorterSlides(int16_t numerator, int16_t denominator) {
  SorterDataRec* h = SorterHeader(gSorterList);
  // The scales are used as divisors below, so zero or negative values are refused before anything
  // changes.
  if (!h || numerator <= 0 || denominator <= 0 || h->scaleNumerator <= 0 || h->scaleDenominator <= 0) return;
  UpdateSlideBounds();
  h = SorterHeader(gSorterList);
  int16_t oldN = h->scaleNumerator, oldD = h->scaleDenominator;
  h->cell.bottom = h->cell.right = 0;
  const int32_t margin = 25 * kLargeOnePoint;
  for (int16_t i = 0; i < SlideListCount(gSorterList); ++i) {
    SlideDataRec* s = SlideAt(gSorterList, i);
    LargeRect f = s->frame;
    int32_t height = f.bottom - f.top - 2 * margin, width = f.right - f.left - 2 * margin;
    // Takes the 25-point margins off, undoes the old scale and applies the new one. A frame 150
    // points high holds 100; going from 1/2 to 1/4 gives 100 * 2 / 1 * 1 / 4 = 50, and the cell
    // becomes 100. The 64-bit product keeps large coordinates from overflowing.
    height = int32_t(int64_t(height) * oldD / oldN * numerator / denominator);
    width = int32_t(int64_t(width) * oldD / oldN * numerator / denominator);
    s->frame = LargeRect{0, 0, height, width};
    h = SorterHeader(gSorterList);
    h->cell.bottom = std::max(h->cell.bottom, height + 2 * margin);
    h->cell.right = std::max(h->cell.right, width + 2 * margin);
  }
  h = SorterHeader(gSorterList);
  h->scaleNumerator = numerator;
  h->scaleDenominator = denominator;
  UpdateSlideThumbNails(true);
  if (SheetRec* sheet = CurrentSheet(GetCurrentNoteBook())) sheet->rowHeight = SorterHeader(gSorterList)->cell.bottom;
  SetDirty(1);
}

int16_t UpdateSlideThumbNails(bool all) {
  Handle list = gSorterList;
  if (!SorterHeader(list)) return 1;
  int8_t state = mem::GetState(list);
  // Locked because s points into the list while pictures are being made; the previous lock state
  // is put back at the end.
  mem::Lock(list);
  int16_t count = SlideListCount(list);
  for (int16_t i = 0; i < count; ++i) {
    SlideDataRec* s = SlideAt(list, i);
    if (!s->pageState || s->pageState == kNoWindowState) continue;
    // An edit of the page marked its state: its picture is stale.
    bool stale = false;
    Handle state(s->pageState);
    if (IsValidHdl(state) && mem::GetSize(state) >= int32_t(sizeof(WStateData))) {
      WStateData* page = reinterpret_cast<WStateData*>(*state);
      stale = page->dirty != 0;
      // Clears the mark as it is read, so one edit causes one remake.
      page->dirty = 0;
    }
    if (s->thumbnail && !all && !stale) continue;
    Handle picture(s->thumbnail);
    if (MakeThumbNailPict(s, &picture) < 0) {
      // When a picture cannot be made, this slide and the rest lose theirs. A zero thumbnail
      // counts as missing, so a later call tries again for slides with a page state.
      for (int16_t k = i; k < count; ++k) {
        SlideDataRec* rest = SlideAt(list, k);
        DeleteHandle(Handle(rest->thumbnail));
        rest->thumbnail = 0;
      }
      break;
    }
    SlideAt(list, i)->thumbnail = picture.ref;
  }
  mem::SetState(list, state);
  return 1;
}
