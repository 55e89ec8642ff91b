// Clicks and drags in the thumbnail view (see slide_clicks.h).
#include "presentation/slide_clicks.h"

#include <algorithm>
#include <cstring>

#include "document/drawing_table.h"
#include "document/notebook.h"
#include "document/notebook_services.h"
#include "document/sheet_tokens.h"
#include "drawing/tools/name_dialog.h"
#include "drawing/window/drop_tracking.h"
#include "outline/outline_families.h"
#include "outline/outline_pages.h"
#include "platform/events/events.h"
#include "platform/drag/drag.h"
#include "platform/events/input.h"
#include "platform/graphics/port.h"
#include "platform/graphics/quickdraw.h"
#include "platform/memory/owned_handle.h"
#include "presentation/slide_class.h"
#include "presentation/slide_copy.h"
#include "presentation/slide_drawing.h"
#include "presentation/slide_list.h"
#include "presentation/sorter_class.h"
#include "presentation/sorter_clicks.h"
#include "presentation/sorter_drawing.h"
#include "presentation/sorter_undo.h"
#include "sheet/cell_entry.h"
#include "sheet/sheet_display.h"
#include "ui/windows/doc_list.h"
#include "ui/windows/window_state.h"

namespace {

// Turns a press in the grid into one of several actions, tried in a fixed order by SlideClick:
// exclude box, selection, opening the page, renaming, dragging. A drag that ends in the same
// window reorders slides and outline together through MoveDraggedSlides. One that reaches another
// window goes to SlideDropper, which runs the platform's drag and then has CopySlide do the
// copying. The two paths share gDraggedCell and gHandedOver, and the receiving window answers
// through slidesDroppedOn and libraryItem.
constexpr int16_t kPageTitleSize = 65;   // 64 bytes and the count

// Frames are in large document coordinates, so a window point must go through LocalToLarge first.
// The result is -1 when no cell holds the point, as in the free space after the last slide.
int16_t SlideAtPoint(LargePoint p) {
  for (int16_t i = 0; i < SlideListCount(gSorterList); ++i)
    if (LPtInRect(&SlideAt(gSorterList, i)->frame, p)) return i;
  return -1;
}

Rect CellRect(WindowRef window, int16_t index) {
  Rect r{0, 0, 0, 0};
  if (const SlideDataRec* s = SlideAt(gSorterList, index)) LargeRectToRect(window, &s->frame, &r);
  return r;
}

// The cells from one index to another, every cell between them included.
void InvalCells(WindowRef window, int16_t from, int16_t to) {
  for (int16_t i = std::min(from, to); i <= std::max(from, to); ++i) {
    Rect r = CellRect(window, i);
    gfx::InsetRect(&r, -1, -1);
    win::InvalWindowRect(window, r);
  }
}

void ToggleExclusion(WindowRef window, int16_t index, const Rect& box) {
  DrawingRec* d = nullptr;
  // The page's drawing record holds the exclusion, not the slide, and the XOR flips that one bit
  // of kind. If the page isn't found nothing changes, though the box is still redrawn.
  if (IDtoPDrawHandle(GetCurrentNoteBook(), int16_t(SlideAt(gSorterList, index)->pageID), &d) && d) {
    d->kind ^= kDrawingExcluded;
    // The show changed: the document is to be saved.
    SetDirty(1);
  }
  Rect r = box;
  gfx::InsetRect(&r, -2, -2);
  win::InvalWindowRect(window, r);
}

// Follows the press on the name; true when it was let go over the name.
bool TrackName(WindowRef window, int16_t index) {
  Rect name;
  SlideNameBox(window, index, &name);
  // A button released before the loop starts counts as inside, because the press itself was on the
  // name.
  bool inside = true;
  while (ev::StillDown()) {
    Point mouse;
    win::GetMouse(&mouse);
    inside = gfx::PtInRect(mouse, name);
    SendWindowMessage(window, kMsgIdle, 0);
    // Waits up to a sixtieth of a second without taking an event, so that the loop does not spin
    // while the button is held.
    ev::ReceiveNextEvent(0, nullptr, 1.0 / 60, false, nullptr);
  }
  return inside;
}

// The cell of the slide being dragged (window pixels), the bounds the
// platform's drag starts from, and whether the drag went to another window.
Rect gDraggedCell{0, 0, 0, 0};
bool gHandedOver = false;

// While the mouse is over another window that takes slides, the drag goes
// on there.
int16_t SlideScrollManager(WindowRef window) {
  WindowRef under = AnotherWindowUnderMouse(window);
  if (!under || !TakesDroppedSlides(under)) return 0;
  SlideDropper(window);
  return 1;
}

void MoveDraggedSlides(WindowRef window, int16_t index, int16_t target) {
  // A single slide is moved here in the outline and in the list. The undo state is saved before
  // either changes, and the outline move comes first because it looks up both slide IDs by index,
  // which MoveSlide then shifts.
  if (selectOrder <= 2) {
    SSaveSlideUndo(window, kSorterUndoAction);
    MoveOutlinerItems(int16_t(SlideAt(gSorterList, index)->slideID), int16_t(SlideAt(gSorterList, target)->slideID));
    MoveSlide(index, target);
    InvalCells(window, index, target);
  } else {
    SSaveSlideUndo(GetCurrentDocumentWindow(), kSorterUndoAction);
    MoveSlides(index, target);
    if (const WStateData* s = WindowStatePtr(window)) win::InvalWindowRect(window, s->contentRect);
  }
  UpdateSlideBounds();
  // The pages take the new order at once, so the View menu's pages and a
  // save see it.
  SortOutlines();
  SetDirty(1);
}

}  // namespace

WindowRef AnotherWindowUnderMouse(WindowRef window) {
  Point global;
  ev::GetGlobalMouse(&global);
  WindowRef under = 0;
  // Only the content part counts: over a title bar or the desktop the result is 0.
  if (win::FindWindow(global, &under) != win::kInContent || under == window) return 0;
  return under;
}

int16_t SlideDropper(WindowRef window) {
  gHandedOver = true;
  const mem::Owned<drag::DragRef> owned(drag::NewDrag(), &drag::DisposeDrag);
  const drag::DragRef d = owned.Get();
  // The flavor's data is just the sending window's reference. It means nothing outside this
  // program, hence the sender-only flag.
  const uint32_t sender = window;
  drag::AddDragItemFlavor(d, 1, kFlavorSlides, &sender, int32_t(sizeof sender), drag::kFlavorSenderOnly);
  Point topLeft = win::LocalToGlobal(window, Point{gDraggedCell.top, gDraggedCell.left});
  Rect bounds = gDraggedCell;
  // Drag bounds are global: a cell at left 10 whose corner lies at screen position 310 is shifted
  // by 300.
  gfx::OffsetRect(&bounds, int16_t(topLeft.h - bounds.left), int16_t(topLeft.v - bounds.top));
  drag::SetDragItemBounds(d, 1, bounds);
  slidesDroppedOn = 0;
  libraryItem = -1;
  // Scrolling is switched off while the platform tracks the mouse, and the caller's setting is put
  // back afterwards.
  const int16_t scrolls = allowScroll;
  allowScroll = 0;
  const OSErr err = drag::TrackDrag(d, window);
  allowScroll = scrolls;
  const WindowRef target = slidesDroppedOn;
  slidesDroppedOn = 0;
  int16_t copied = 0;
  // The target is checked again because the window may have gone since the drop was recorded.
  // libraryItem is cleared only after the copy, as CopyDocToLib reads the insertion place from it.
  if (err == 0 && target && win::IsValidWindow(target) && TakesDroppedSlides(target)) {
    // The drop may have bound another window's slide list.
    SetSorterGlobals(window);
    copied = CopySlide(window, target);
  }
  libraryItem = -1;
  breakDragging = 0;
  return copied;
}

// No nearest cell is searched for: a point outside the cells gives 0, and so does one in the cell
// *index names, so such a drop moves nothing.
int16_t NearestSlide(LargePoint point, int16_t* index) {
  int16_t at = SlideAtPoint(point);
  if (at < 0 || at == *index) return 0;
  *index = at;
  return 1;
}

// The search includes start, so a caller walks the selection by passing the last result plus one.
// The sorter sheet is brought to the front for each search and stays there when nothing more is
// found.
int16_t FindTheSlide(WindowRef window, int16_t start) {
  Handle notebook = GetCurrentNoteBook();
  SetFrontSheet(window, notebook, ASheetToken{GetSorterID(notebook), kTokenSorter});
  gfx::SetPort(win::GetWindowPort(window));
  SetSorterGlobals(window);
  for (int16_t i = std::max<int16_t>(start, 0); i < SlideListCount(gSorterList); ++i) {
    const SlideDataRec* s = SlideAt(gSorterList, i);
    if (!(s->flags & kSlideHilited)) continue;
    SetFrontSheet(window, notebook, ASheetToken{int16_t(s->pageID), kTokenDrawing});
    return i;
  }
  return -1;
}

bool SetSlideName(WindowRef window, int16_t index) {
  const SlideDataRec* slide = SlideAt(gSorterList, index);
  if (!slide) return false;
  uint8_t title[256] = {0};
  int16_t page = int16_t(slide->pageID);
  GetOutlinerPTitle(title, kPageTitleSize - 1, page);
  int8_t state = mem::GetState(gSorterList);
  // The list stays locked while the dialog runs, and its former state is restored rather than
  // simply unlocked, in case a caller had locked it.
  mem::Lock(gSorterList);
  bool named = NameDialog(kNameDialog, title, kPageTitleSize);
  mem::SetState(gSorterList, state);
  if (!named) return false;
  SetOutlinerPTitle(title, kPageTitleSize - 1, page);
  if (SlideDataRec* s = SlideAt(gSorterList, index)) {
    // The first byte is the length. The slide's copy is cut at 32 bytes: a 40-byte title stays
    // whole in the outline, while the slide shows its first 32.
    s->name[0] = std::min<uint8_t>(title[0], 32);
    std::memcpy(s->name + 1, title + 1, s->name[0]);
  }
  Rect r = CellRect(window, index);
  win::InvalWindowRect(window, r);
  SetDirty(1);
  return true;
}

int16_t SlideClick(WindowRef window, WindowClickParams* click) {
  const WStateData* s = WindowStatePtr(window);
  if (!s || !click) return 0;
  gfx::ClipRect(s->contentRect);
  LargePoint at;
  LocalToLarge(window, click->where, &at);
  int16_t index = SlideAtPoint(at);
  if (index < 0) return 0;
  Rect box;
  SlideExcludeHitBox(window, index, &box);
  // Tested before the selection, so that ticking the box leaves the selected slides as they are.
  if (gfx::PtInRect(click->where, box)) {
    ToggleExclusion(window, index, box);
    return 1;
  }
  bool shift = (click->modifiers & ev::kShiftKey) != 0;
  SetHilites(window, index, kSlideHiliteInset, shift);
  if (click->clickCount == 2 && !shift) {
    // Remembers the slide so that the next entry into the thumbnail view remakes its picture after
    // the page was edited.
    whichSlideModified = index;
    DisplaySheet(window, int16_t(SlideAt(gSorterList, index)->pageID), -1);
    return 1;
  }
  gfx::ClipRect(Rect{-32768, -32768, 32767, 32767});
  gfx::PenNormal();
  // An exact comparison: a slide that a shift click has just deselected stops here and can't be
  // renamed or dragged.
  if (SlideAt(gSorterList, index)->flags != kSlideHilited) return 0;
  if (gCursor == kSlideNameCursor) {
    // The cursor is tested again since the idle messages sent while tracking may have changed it.
    if (TrackName(window, index) && gCursor == kSlideNameCursor) {
      SetSlideName(window, index);
      return 1;
    }
    return 1;
  }
  allowCursorChange = 0;
  allowScroll = 1;
  if (!ev::StillDown()) return 0;
  gDraggedCell = CellRect(window, index);
  gHandedOver = false;
  Point offset = DragSlideOutline(window, gDraggedCell, click->where, 0, SlideScrollManager);
  if (gHandedOver) return 0;
  // Let go over another window before the loop saw it there: the drop is
  // the platform's all the same.
  if (WindowRef under = AnotherWindowUnderMouse(window); under && TakesDroppedSlides(under)) {
    SlideDropper(window);
    return 0;
  }
  if (offset.v || offset.h) {
    // The offset is in pixels and is scaled to large units before it is added to the point
    // pressed. The target is therefore the cell under the mouse, not the one under the outline's
    // corner.
    LargePoint dropped{at.v + int32_t(offset.v) * kLargeOnePoint, at.h + int32_t(offset.h) * kLargeOnePoint};
    int16_t target = index;
    if (NearestSlide(dropped, &target)) MoveDraggedSlides(window, index, target);
  }
  return 0;
}
