// The current outline item and the outliner window refresh (see
// outline_current.h).
#include "outline/outline_current.h"

#include <algorithm>
#include <cstdlib>

#include "document/notebook.h"
#include "document/notebook_services.h"
#include "document/sheet_tokens.h"
#include "drawkit/update_area.h"
#include "foundation/messages.h"
#include "outline/outline_texts.h"
#include "platform/events/input.h"
#include "platform/graphics/port.h"
#include "platform/graphics/quickdraw.h"
#include "text/packed_text.h"
#include "text/text_selection.h"
#include "ui/windows/scroll_window.h"
#include "ui/windows/window_services.h"
#include "ui/windows/window_state.h"

namespace {

// One point in the 24.8 fixed-point units of tops, heights and text rectangles; 0x2C00, for
// instance, is 44.0 points.
constexpr int32_t kOnePoint = 0x100;
constexpr uint32_t kNoSelectionFrame = 0x800;   // window state flag
constexpr int16_t kStoreItemContext = 4;        // writing the document
constexpr uint32_t kSheetItemsHighlighted = 0x8; // sheet flag: outline items are highlighted

bool FrameShown(WindowRef window) {
  // The flag is a negative one: the frame counts as shown while the bit is clear, and never
  // without a window or its state.
  const WStateData* state = window ? WindowStatePtr(window) : nullptr;
  return state && !(state->flags & kNoSelectionFrame);
}

// Moves both rectangles of the text down by dv.
void OffsetText(TxHandle tx, int32_t dv) {
  TxRecord& rec = **tx;
  // View and destination move by the same amount, so the text keeps its position within its view.
  rec.rects.view.top += dv;
  rec.rects.view.bottom += dv;
  rec.rects.dest.top += dv;
  rec.rects.dest.bottom += dv;
}

// The window's visible content in large coordinates.
LargeRect VisibleArea(WindowRef window) {
  const WStateData* state = WindowStatePtr(window);
  LargeRect area{};
  RectToLargeRect(window, &state->contentRect, &area);
  return area;
}

// Clips first..last to the rows the window shows; false when none of them
// is shown.
bool ClipToVisible(WindowRef window, int16_t* first, int16_t* last) {
  LargeRect area = VisibleArea(window);
  int16_t shownFirst = -1, shownLast = -1;
  GetUpdateItems(gOut, &area, &shownFirst, &shownLast);
  // GetUpdateItems answers -1 when no row meets the area. Otherwise the range is cut to the shown
  // one: rows 3 to 10 with 5 to 8 shown become 5 to 8. This also pulls a last index beyond the
  // outline back to an existing item.
  if (shownFirst < 0 || *last < shownFirst || *first > shownLast) return false;
  *first = std::max(*first, shownFirst);
  *last = std::min(*last, shownLast);
  return true;
}

// Neither item pointer is tested here, so both indexes must name existing items; the callers make
// sure of that by running ClipToVisible first.
LargeRect RowsRect(int16_t first, int16_t last, int32_t right) {
  const OutlineItemRec* a = OutlineItemAt(gOut, first);
  const OutlineItemRec* b = OutlineItemAt(gOut, last);
  return LargeRect{a->top, 0, b->top + b->height, right};
}

}  // namespace

// Besides answering messages, the address of this function identifies a text window:
// DrawSelectionFrame compares a window's class function with it.
int32_t TXWindowClass(int32_t, intptr_t, intptr_t) { return 0; }

bool ShowsOutliner(WindowRef window) {
  if (!window) return false;
  ASheetToken front{-1, -1};
  GetFrontSheet(window, &front);
  return front.kind == kTokenOutliner;
}

int16_t SelectOutlineItem(Handle outline, int16_t index, bool draw) {
  int16_t count = OutlineItemCount(outline);
  if (count == 0) return 0;  // nothing to make current
  // With four items, index 9 becomes 3 and -1 becomes 0. The empty outline has to be ruled out
  // before this, since a clamp whose upper bound is below its lower one is undefined.
  index = std::clamp<int16_t>(index, 0, int16_t(count - 1));
  OutlineItemRec* item = OutlineItemAt(outline, index);
  item->flags |= kOutlineEditing;
  OutlineDataRec* header = OutlineHeader(outline);
  header->editIndex = index;
  WindowRef window = GetCurrentDocumentWindow();
  TxHandle tx = GetTxItem(window, int16_t(item->itemID), Handle(header->textList));
  if (!tx) return 0;
  // Unpacking the text can allocate memory and so move the outline's block; both pointers are
  // fetched anew before they are used again.
  item = OutlineItemAt(outline, index);
  header = OutlineHeader(outline);
  header->editTX = Handle(tx).ref;
  (*tx)->flags |= kTxEditing;
  (*tx)->caretShown = 0;
  (*tx)->caretPlaced = 0;
  // The text was unpacked with a vertical origin of 0. For an item whose top is 0x2C00 it moves
  // down to 0x2D00, one point below the row's top edge; SaveOutlineItem takes this shift out again
  // before storing.
  OffsetText(tx, item->top + kOnePoint);
  if (draw && FrameShown(window)) DrawSelectionFrame(window, tx);
  return 1;
}

// Ends editing in a fixed order: caret and selection are reset, the frame is taken off while the
// text still stands at its row, the text is stored, and only after a successful store is the text
// record disposed of and the header cleared.
void DeSelectOutlineItem() {
  OutlineDataRec* header = OutlineHeader(gOut);
  if (!header || !header->editTX) return;
  TxHandle tx(Handle(header->editTX));
  (*tx)->caretShown = 0;
  (*tx)->selStart = (*tx)->selEnd = 0;
  WindowRef window = GetCurrentDocumentWindow();
  if (FrameShown(window)) {
    // Xor drawing over the frame's own pixels takes them off the screen. The pen is set back to
    // normal afterwards, or later drawing would be inverted too.
    gfx::PenMode(gfx::patXor);
    DrawSelectionFrame(window, tx);
    gfx::PenNormal();
  }
  if (!SaveOutlineItem()) {
    // The item keeps its text and stays current: nothing typed is lost.
    ShowError(kStoreItemContext, kMemFullErr);
    return;
  }
  // Storing the text may have moved the outline's block, so the header and the item are looked up
  // again.
  header = OutlineHeader(gOut);
  if (OutlineItemRec* item = OutlineItemAt(gOut, header->editIndex)) item->flags &= ~uint32_t(kOutlineEditing);
  TXDispose(tx);
  header->editTX = 0;
  header->editIndex = -1;
}

// Brings the editing text to the stored form, with both rectangles starting at 0, packs it, and
// puts it back at its row. A destination from 0x2D00 to 0x3900 is stored as 0 to 0xC00. The shift
// back is made whether or not storing succeeded, so the text can go on being edited.
int16_t SaveOutlineItem() {
  OutlineDataRec* header = OutlineHeader(gOut);
  if (!header) return 0;
  const OutlineItemRec* item = OutlineItemAt(gOut, header->editIndex);
  if (header->editIndex == -1 || !header->editTX || !item) return 1;
  TxHandle tx(Handle(header->editTX));
  int32_t top = (*tx)->rects.dest.top;
  TxRecord& rec = **tx;
  // Each bottom is reduced before its top is zeroed; the other way round the height would be lost.
  rec.rects.view.bottom -= rec.rects.view.top;
  rec.rects.view.top = 0;
  rec.rects.dest.bottom -= rec.rects.dest.top;
  rec.rects.dest.top = 0;
  int16_t stored = SetTxItem(int16_t(item->itemID), tx, Handle(header->textList));
  OffsetText(tx, top);
  return stored;
}

void DrawSelectionFrame(WindowRef window, TxHandle tx) {
  // Windows of another class are left alone. The frame lies one point outside the text's
  // destination rectangle on all four sides.
  if (!window || !tx || GetWindowClassProc(window) != TXWindowClass) return;
  LargeRect around = (*tx)->rects.dest;
  around.top -= kOnePoint;
  around.left -= kOnePoint;
  around.bottom += kOnePoint;
  around.right += kOnePoint;
  Rect frame;
  LargeRectToRect(window, &around, &frame);
  gfx::FrameRect(frame);
}

// Hidden items add nothing to the sum. Without a window only the header is updated; with one, the
// drawing height becomes the sum plus the current sheet's row height, if there is a sheet, plus
// one point.
void SetOutlineTotalHeight(WindowRef window, Handle outline) {
  int32_t total = 0;
  int16_t count = OutlineItemCount(outline);
  for (int16_t i = 0; i < count; ++i) {
    const OutlineItemRec* item = OutlineItemAt(outline, i);
    if (!(item->flags & kOutlineHidden)) total += item->height;
  }
  if (OutlineDataRec* header = OutlineHeader(outline)) header->totalHeight = total;
  if (!window) return;
  WStateData* state = WindowStatePtr(window);
  const SheetRec* sheet = CurrentSheet(GetCurrentNoteBook());
  if (!state) return;
  state->drawingHeight = total + (sheet ? sheet->rowHeight : 0) + kOnePoint;
  // The active rectangle is only ever extended here, down to the bottom of the content, and never
  // shortened.
  if (state->contentRect.bottom > state->activeRect.bottom) state->activeRect.bottom = state->contentRect.bottom;
  CleanupDrawing();
}

void GetUpdateItems(Handle outline, const LargeRect* area, int16_t* first, int16_t* last) {
  *first = *last = -1;
  int16_t count = OutlineItemCount(outline);
  if (count == 0) return;
  const OutlineItemRec* item = OutlineItemAt(outline, 0);
  int32_t bottom = item->top + item->height;
  for (int16_t i = 0; i < count; ++i) {
    if (i > 0) {
      item = OutlineItemAt(outline, i);
      if (item->flags & kOutlineHidden) continue;
      bottom += item->height;
    }
    if (*first < 0) {
      // An item that ends exactly at the area's top does not meet it; its bottom must lie below
      // that edge.
      if (bottom > area->top) *first = i;
      else continue;
    }
    if (bottom > area->bottom) {
      *last = i;
      return;
    }
  }
  // The items ended before the area did, so the range runs to the last item of the outline, even
  // if that one is hidden.
  if (*first >= 0) *last = int16_t(count - 1);
}

// The rectangle is drawn in by 1/256 point at top and bottom so that it does not touch the
// neighbouring rows. For item 1 among rows of 0x1400 it runs from 0x1401 to 0x27FF, for which
// GetUpdateItems answers just item 1. The output stays untouched when an item is missing.
void UpdateLUpdateRect(Handle outline, int16_t first, int16_t last, LargeRect* out) {
  const OutlineItemRec* a = OutlineItemAt(outline, first);
  const OutlineItemRec* b = OutlineItemAt(outline, last);
  const OutlineDataRec* header = OutlineHeader(outline);
  if (!a || !b || !header) return;
  *out = LargeRect{a->top + 1, 0, b->top + b->height - 1, header->rightEdge};
}

void InvalOutlineItems(WindowRef window, int16_t first, int16_t last) {
  if (!window || !WindowStatePtr(window) || OutlineItemCount(gOut) == 0) return;
  // The sign of last selects the path and has to be read before it is removed: 5 invalidates in
  // large coordinates, -5 names the same item but goes through window coordinates and the active
  // rectangle.
  bool shortcut = last >= 0;
  last = int16_t(std::abs(last));
  if (!ClipToVisible(window, &first, &last)) return;
  const WStateData* state = WindowStatePtr(window);
  LargeRect rows = RowsRect(first, last, int32_t(state->contentRect.right) * kOnePoint);
  // This window has no margin column of outline numbers.
  if (shortcut) {
    InvalLRect(window, &rows);
    return;
  }
  Rect r;
  LargeRectToRect(window, &rows, &r);
  Rect active = WindowStatePtr(window)->activeRect;
  r.top = std::max(r.top, active.top);
  r.left = std::max(r.left, active.left);
  r.bottom = std::min(r.bottom, active.bottom);
  r.right = std::min(r.right, active.right);
  // Rows that lie wholly outside the active rectangle leave an empty or reversed intersection,
  // which must not be invalidated.
  if (r.bottom > r.top && r.right > r.left) win::InvalWindowRect(window, r);
}

void EraseOutlineItems(WindowRef window, int16_t first, int16_t last) {
  if (!window || !WindowStatePtr(window) || OutlineItemCount(gOut) == 0) return;
  if (!ClipToVisible(window, &first, &last)) return;
  // The header needs no test, because an item count above 0 already implies a valid one. Erasing
  // stops at the right edge of the item texts, while InvalOutlineItems reaches across the content.
  LargeRect rows = RowsRect(first, last, OutlineHeader(gOut)->rightEdge);
  Rect r;
  LargeRectToRect(window, &rows, &r);
  gfx::EraseRect(r);
}

int16_t CheckForScroll(WindowRef window, TxHandle tx, int16_t extraRows) {
  WStateData* state = window ? WindowStatePtr(window) : nullptr;
  if (!state || !tx) return 0;
  Rect text;
  LargeRectToRect(window, &(*tx)->rects.view, &text);
  Rect active = state->activeRect;
  int16_t scroll = 0;
  // Touching an edge counts as being outside, hence the extra pixel in the distances below. With
  // an active area from 0 to 300, a text from 290 to 310 gives a scroll of -11.
  if (text.bottom >= active.bottom || text.top <= active.top) {
    Rect target = text;
    if (text.bottom - text.top > active.bottom - active.top) {
      // Taller than the view: the caret's line is what must show.
      TXCalcCaret(tx);
      LargeRectToRect(window, &(*tx)->caretRect, &target);
    }
    if (target.bottom >= active.bottom)
      scroll = int16_t(-(target.bottom - active.bottom + 1));
    else if (target.top <= active.top)
      scroll = int16_t(active.top - target.top + 1);
  }
  (void)extraRows;
  if (scroll == 0) return 0;
  // A shown caret is taken down before its text moves, not left behind.
  if ((*tx)->caretShown) {
    (*tx)->lastBlink = ev::TickCount() - ev::GetCaretTime();
    TXIdle(tx);
  }
  state = WindowStatePtr(window);
  // A negative scroll raises the origin and moves the text up; a positive one lowers it, but not
  // below the document's start at 0.
  state->originV = std::max(0, state->originV - QDtoLCS(window, scroll));
  SetAScrollBar(window, 1, 0);
  win::InvalWindowRect(window, WindowStatePtr(window)->contentRect);
  return 1;
}

// The origin is rounded down only for the SetupDrawing call: one at 13 pixels is set to 8 for it.
// The exact values are put back afterwards so that the scroll position does not drift.
void TXWSetupDrawing(WindowRef window, bool setup) {
  WStateData* state = window ? WindowStatePtr(window) : nullptr;
  if (!state || !setup) return;
  int32_t v = state->originV, h = state->originH;
  // Whole multiples of 8 pixels keep patterns aligned while drawing.
  state->originV -= QDtoLCS(window, int16_t(LCStoQD(window, v) % 8));
  state->originH -= QDtoLCS(window, int16_t(LCStoQD(window, h) % 8));
  SetupDrawing(window, false);
  state = WindowStatePtr(window);
  state->originV = v;
  state->originH = h;
}

void UnHiliteAllItems(WindowRef window) {
  if (!window) return;
  if (SheetRec* sheet = CurrentSheet(GetCurrentNoteBook())) sheet->flags &= ~uint32_t(kSheetItemsHighlighted);
  LargeRect area = WindowStatePtr(window) ? VisibleArea(window) : LargeRect{};
  int16_t first = -1, last = -1;
  // The shown range is found once, before the loop. Marks are cleared on rows scrolled out of view
  // as well, but only rows in this range are inverted; hidden items keep their mark.
  GetUpdateItems(gOut, &area, &first, &last);
  int16_t count = OutlineItemCount(gOut);
  for (int16_t i = 0; i < count; ++i) {
    OutlineItemRec* item = OutlineItemAt(gOut, i);
    if ((item->flags & kOutlineHidden) || !(item->flags & kOutlineSelected)) continue;
    item->flags &= ~uint32_t(kOutlineSelected);
    if (i >= first && i <= last) HiliteSymbolBox(window, i, true, item);
  }
}

// Inverting is its own undo: a second call on the same box removes the highlight, so it must be
// called once per change of the mark. Without invert the box is only framed.
void HiliteSymbolBox(WindowRef window, int16_t index, bool invert, const OutlineItemRec*) {
  WStateData* state = window ? WindowStatePtr(window) : nullptr;
  if (!state) return;
  gfx::PenNormal();
  LargeRect box{};
  GetSymbolBox(index, &box);
  Rect r;
  LargeRectToRect(window, &box, &r);
  if (IsOutlinerWindow(window)) ++r.top;
  if (invert) {
    // The box is cut at the content's bottom so that a partly shown last row does not invert
    // pixels below it.
    r.bottom = std::min(r.bottom, state->contentRect.bottom);
    gfx::InvertRect(r);
  } else {
    gfx::FrameRect(r);
  }
}

void GetSymbolBox(int16_t index, LargeRect* out) {
  const OutlineItemRec* item = OutlineItemAt(gOut, index);
  const OutlineDataRec* header = OutlineHeader(gOut);
  if (!item || !header) return;
  // Each level shifts the column by 22.0 points. With a left edge of 22.0, level 0 gives 0 to 22
  // and level 2 gives 44 to 66.
  int32_t right = header->leftEdge + item->level * kOutlineLevelStep;
  *out = LargeRect{item->top, right - kOutlineLevelStep, item->top + item->height, right};
}
