// Mouse selection and the default button commands (see sheet_selection.h).
#include "sheet/sheet_selection.h"

#include <algorithm>
#include <cstring>

#include "document/notebook.h"
#include "document/notebook_services.h"
#include "document/drawing_table.h"
#include "sheet/cell_entry.h"
#include "sheet/sheet_display.h"
#include "sheet/sheet_drawing.h"
#include "sheet/sheet_geometry.h"
#include "sheet/sheet_popups.h"
#include "sheet/sheet_services.h"
#include "sheet/sheet_undo.h"
#include "document/sheet_tokens.h"
#include "drawkit/large_coords.h"
#include "drawkit/update_area.h"
#include "foundation/handles.h"
#include "platform/controls/controls.h"
#include "platform/events/input.h"
#include "platform/graphics/quickdraw.h"
#include "ui/windows/root_window.h"
#include "ui/windows/undo.h"
#include "ui/windows/window_state.h"

namespace {

enum Strip { kInGrid, kInColumnLabels, kInRowLabels };

// The label strips lie just outside activeRect. With top 40, left 50 and topHeader 16, a point at
// v 24 to 39 and h 50 or more is in the column labels. The corner where both strips meet belongs
// to neither and counts as grid.
Strip StripOf(const WStateData* s, Point p) {
  const Rect& a = s->activeRect;
  if (p.v < a.top && p.v >= a.top - s->topHeader && p.h >= a.left) return kInColumnLabels;
  if (p.h < a.left && p.h >= a.left - s->leftHeader && p.v >= a.top) return kInRowLabels;
  return kInGrid;
}

// Points beyond the sheet answer the nearest edge cell, so callers always get a valid row and
// column.
SheetCell CellAt(WindowRef window, Point p) {
  LargePoint l;
  LocalToLarge(window, p, &l);
  SheetCell cell;
  LPointToCell(window, l.v, l.h, &cell);
  cell.row = std::clamp<int16_t>(cell.row, 0, kLastSheetRow);
  cell.column = std::clamp<int16_t>(cell.column, 0, kLastSheetColumn);
  return cell;
}

// In a label strip the far end is stretched to the last row or column; the caller must have put
// the anchor at row or column 0 for whole columns or rows. An anchor at row 0, column 2 dragged to
// column 5 of the column labels selects columns 2 to 5 entirely. Taking minimum and maximum lets a
// drag run up or left.
CellRect Span(SheetCell anchor, SheetCell to, Strip strip) {
  if (strip == kInColumnLabels) to.row = kLastSheetRow;
  if (strip == kInRowLabels) to.column = kLastSheetColumn;
  CellRect r{std::min(anchor.row, to.row), std::min(anchor.column, to.column), std::max(anchor.row, to.row),
             std::max(anchor.column, to.column)};
  r.top = std::max<int16_t>(r.top, 0);
  r.left = std::max<int16_t>(r.left, 0);
  return r;
}

bool SameRect(const CellRect& a, const CellRect& b) {
  return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}

// Each further range is one 8-byte CellRect, so a 24-byte handle holds 3; an invalid handle counts
// as none.
int16_t RangeCount(Handle ranges) { return IsValidHdl(ranges) ? int16_t(mem::GetSize(ranges) / 8) : 0; }

bool AnyWindow(WindowRef window) { return window != 0; }

// Shows the sheet of a family by the notebook's remembered ID at offset,
// else the first of the family, else offers a new one.
int16_t ShowRememberedOrFirst(WindowRef window, bool data) {
  Handle notebook = GetCurrentNoteBook();
  NoteBookRec* nb = NoteBookPtr(notebook);
  if (!nb) return 0;
  if (data) {
    // The remembered ID may name a sheet that is no longer in the notebook, so it is looked up
    // before use.
    int16_t id = nb->lastDataSheetId;
    if (id < 0 || !SheetToPtr(notebook, id)) id = FirstSheet(notebook);
    if (id < 0) return ChooseNewSheet(kMenuKindData) ? 1 : 0;
    return DisplaySheet(window, id, 1);
  }
  int16_t id = nb->lastPageId;
  if (id < 0 || !IDtoPDrawHandle(notebook, id, nullptr)) id = GetFirstDrawing(0);
  if (id < 0) return ChooseNewSheet(kMenuKindPage) ? 1 : 0;
  return DisplaySheet(window, id, -1);
}

// Pop-ups open one pixel below and inside the button's left edge: bottom 30, left 100 gives v 31,
// h 101.
Point BelowLeft(const SheetButton* button) {
  return Point{int16_t(button->rect.bottom + 1), int16_t(button->rect.left + 1)};
}

}  // namespace

// Rectangles are inclusive, so equal edges mean a single cell; null answers 0.
int16_t MoreThanOneCellSelected(const CellRect* r) {
  return r && (r->top != r->bottom || r->left != r->right) ? 1 : 0;
}

// Without append the last range is overwritten, which lets a drag keep reshaping the range it
// started. An empty list grows either way. At 16 bytes, append 0 rewrites the second range and
// append 1 adds a third at offset 16. If the handle cannot grow, the list stays as it was.
void AddToSelection(Handle ranges, const CellRect* rect, int16_t append) {
  if (!IsValidHdl(ranges) || !rect) return;
  int32_t size = mem::GetSize(ranges);
  if (append || size < 8) {
    if (mem::SetSize(ranges, size + 8) != 0) return;
    size += 8;
  }
  std::memcpy(*ranges + size - 8, rect, 8);
}

// A negative top or left means 0, a negative bottom or right means as far as the data goes.
// Corners may come in either order. A selection equal to the present one returns early, so the
// edit cell is not moved.
int16_t SetCellSelection(SheetRec* sheet, int16_t top, int16_t left, int16_t bottom, int16_t right) {
  if (!sheet) return -50;
  if (top < 0) top = 0;
  if (left < 0) left = 0;
  // The open end is replaced before the swap; otherwise a top of 5 with a bottom of -1 would be
  // exchanged.
  if (bottom < 0) bottom = 32000;
  if (right < 0) right = 32000;
  if (top > bottom) std::swap(top, bottom);
  if (left > right) std::swap(left, right);
  int32_t size = CellGetSize(sheet->data);
  bottom = std::min(bottom, CellSizeRows(size));
  right = std::min(right, CellSizeColumns(size));
  // A start past the data is pulled back to its edge, so the rectangle never turns inside out.
  top = std::min(top, bottom);
  left = std::min(left, right);
  CellRect r{top, left, bottom, right};
  if (SameRect(r, CellRect{sheet->selTop, sheet->selLeft, sheet->selBottom, sheet->selRight})) return 0;
  CellRect used = r;
  // The selection shrinks to the part this search reports, but only when it succeeds and leaves at
  // least one row.
  if (CellLastInRect(sheet->data, 0xC0, &used) == 0 && used.bottom >= used.top) r = used;
  MoveCellSelectionTo(&r, 1, 1);
  MoveCellToEdit(GetCurrentDocumentWindow());
  return 0;
}

// Handles a press from start to release. It sets the current cell, gives a drag of existing cells
// the first chance, then follows the mouse. Shift extends from the current cell, and command adds
// a further range in the sheet's extra handle and leaves the main selection alone. The answer is 0
// on every path.
int16_t CellSelection(WindowRef window, const WindowClickParams* click) {
  WStateData* s = WindowStatePtr(window);
  SheetRec* sheet = CurrentDataSheet();
  if (!s || !sheet || !click) return 0;
  Point where{int16_t(click->where.v), int16_t(click->where.h)};
  uint16_t modifiers = click->modifiers;
  bool shift = modifiers & ev::kShiftKey, command = modifiers & ev::kCmdKey;
  Strip strip = StripOf(s, where);
  if (strip == kInColumnLabels && click->clickCount == 2 && !shift && !command) {
    ev::SetThemeCursor(ev::kThemeWatchCursor);
    CallDataSheet(&DataSheetServices::formulaItemDo, 0);
    return 0;
  }
  gfx::SetPort(win::GetWindowPort(window));
  SheetCell clicked = CellAt(window, where);
  // With shift the anchor stays at the current cell, so the range grows from there to the mouse.
  SheetCell anchor = shift ? SheetCell{sheet->currentRow, sheet->currentColumn} : clicked;
  if (strip == kInColumnLabels) anchor.row = 0;
  if (strip == kInRowLabels) anchor.column = 0;
  gfx::ClipRect(s->activeRect);
  // The frame is drawn once before and once after the current cell changes, so the first call
  // still refers to the old cell. The assignments must stay between the two.
  DrawEditCellFrame(window);
  sheet = CurrentDataSheet();
  sheet->currentRow = anchor.row;
  sheet->currentColumn = anchor.column;
  DrawEditCellFrame(window);

  const gfx::OwnedRgn beforeRgn = gfx::NewOwnedRgn(), afterRgn = gfx::NewOwnedRgn(), changeRgn = gfx::NewOwnedRgn();
  const RgnHandle before = beforeRgn.Get(), after = afterRgn.Get(), change = changeRgn.Get();
  MakeSelection(window, before);
  CellRect selection{sheet->selTop, sheet->selLeft, sheet->selBottom, sheet->selRight};
  // Only an unshifted press inside a selection of several cells can start a drag. If dragStuff is
  // missing or answers 0, the press goes on as an ordinary selection.
  if (!shift && gfx::PtInRgn(where, before) && MoreThanOneCellSelected(&selection) &&
      CallDataSheet(&DataSheetServices::dragStuff, window, before, click)) {
    gfx::ClipRect(wideOpen);
    return 0;
  }
  bool appended = false;
  CellRect last = selection;
  s = WindowStatePtr(window);
  // The mouse is pinned to the active area, widened by the label strip the press began in so that
  // a drag along the labels stays there.
  Rect pinArea = s->activeRect;
  pinArea.top = int16_t(pinArea.top - (strip == kInColumnLabels ? s->topHeader : 0));
  pinArea.left = int16_t(pinArea.left - (strip == kInRowLabels ? s->leftHeader : 0));
  Point mouse = where;
  bool first = true;
  // The first pass uses the press itself without asking for the button, so a click released at
  // once still selects its cell.
  while (first || ev::StillDown()) {
    if (!first) win::GetMouse(&mouse);
    first = false;
    // The far edges are exclusive, hence the - 1: a bottom of 400 pins the mouse at 399.
    mouse.v = std::clamp(mouse.v, pinArea.top, int16_t(pinArea.bottom - 1));
    mouse.h = std::clamp(mouse.h, pinArea.left, int16_t(pinArea.right - 1));
    SheetCell to = CellAt(window, mouse);
    CellRect r = Span(anchor, to, strip);
    sheet = CurrentDataSheet();
    CellRect current{sheet->selTop, sheet->selLeft, sheet->selBottom, sheet->selRight};
    // With command the first pass always counts as a change, because the new range is not in the
    // list yet. Without it, leftover further ranges also count, so a plain click on the selected
    // cell still clears them.
    bool changed = command ? !SameRect(r, last) || !appended : !SameRect(r, current) || RangeCount(sheet->extra) > 0;
    if (!changed) continue;
    MakeSelection(window, before);
    if (command) {
      if (!IsValidHdl(sheet->extra)) {
        // The handle is made before the sheet is looked up for the store, so the allocation cannot
        // leave a stale sheet pointer behind.
        Handle ranges = NewZeroHandle(0);
        CurrentDataSheet()->extra = ranges;
      }
      // The first pass appends a range and later ones replace it, so one drag adds exactly one
      // range however far it moves.
      AddToSelection(CurrentDataSheet()->extra, &r, appended ? 0 : 1);
      appended = true;
      last = r;
    } else {
      sheet->selTop = r.top;
      sheet->selLeft = r.left;
      sheet->selBottom = r.bottom;
      sheet->selRight = r.right;
      if (IsValidHdl(sheet->extra)) mem::SetSize(sheet->extra, 0);
    }
    MakeSelection(window, after);
    // Only cells in one of the two regions, those just selected or just dropped, are inverted;
    // cells that stay selected are not redrawn. An inactive window gets the new selection without
    // this highlighting.
    gfx::XorRgn(before, after, change);
    if (win::IsWindowActive(window)) gfx::InvertRgn(change);
  }
  gfx::ClipRect(wideOpen);
  return 0;
}

// The negative inset grows the control's bounds by 8 pixels on each side: left 100, right 180
// becomes 92 to 188. Without a valid edit control the answer is an empty rectangle.
Rect GetEditorRect(WindowRef window) {
  WStateData* s = WindowStatePtr(window);
  if (!s || !s->editText || !ctl::IsValidControl(ControlRef(s->editText))) return Rect{0, 0, 0, 0};
  Rect r = ctl::GetControlBounds(ControlRef(s->editText));
  gfx::InsetRect(&r, -8, -8);
  return r;
}

// Token kinds without a pop-up menu of their own give kMenuKindNone, which is how
// DefaultCheckButton disables button 11008.
int16_t ReturnSheetItemType(WindowRef window) {
  ASheetToken token;
  GetFrontSheet(window, &token);
  switch (token.kind) {
    case kTokenDataSheet: return kMenuKindData;
    case kTokenTextSheet: return kMenuKindText;
    case kTokenDrawing: return kMenuKindPage;
    case kTokenBackground: return kMenuKindBackground;
    case kTokenTemplate: return kMenuKindTemplate;
    default: return kMenuKindNone;
  }
}

// Answers whether a button is enabled. Most commands just need a window; the shell's commands
// follow its check and are disabled while that entry is missing. A new command needs a case here
// and its action in DefaultDoButton.
int16_t DefaultCheckButton(WindowRef window, const SheetButton* button) {
  if (!button) return 0;
  int16_t id = button->id;
  auto shell = [&](int16_t command) -> int16_t { return CallDataSheet(&DataSheetServices::shellCommandCheck, command); };
  auto drawingOrSlide = [&]() -> int16_t {
    return window && (CallDataSheet(&DataSheetServices::drawOrBackWindow, window) ||
                      CallDataSheet(&DataSheetServices::slideWindow, window));
  };
  switch (id) {
    case 10240: case 10243: case 10245: case 10246:
    case 10274: case 10275: case 10281: case 10282:
    case 10496: case 10497: case 10499: case 10500: return AnyWindow(window);
    case 10244: return 1;
    case 10247: case 10252: case 10253: case 10277: case 10279: return shell(id);
    case 10251: case 11264: case 11265: return drawingOrSlide();
    case 11008: return window && ReturnSheetItemType(window) != kMenuKindNone;
    default: return id >= 10752 && id <= 10758 ? AnyWindow(window) : 0;
  }
}

// Runs a button's command. Commands ending in return 1 count as handled even if nothing was chosen
// or made, while the others pass on their own result. An ID without a case answers 0.
int16_t DefaultDoButton(WindowRef window, const SheetButton* button) {
  if (!button) return 0;
  // This precedes the switch, so pending undo is committed for every button, even one not handled
  // below.
  CommitUndo(window);
  Point at = BelowLeft(button);
  switch (button->id) {
    case 10240: DoPickSheetMenus(kMenuKindData); return 1;
    case 10243: DoPickSheetMenus(kMenuKindPage); return 1;
    case 10281: DoPickSheetMenus(kMenuKindTemplate); return 1;
    case 10282: DoPickSheetMenus(kMenuKindBackground); return 1;
    case 11008: DoPickSheetMenusUp(ReturnSheetItemType(window), at); return 1;
    case 10251: return DoScalePopUp(window, at, button->rect);
    case 10274:
    case 10755: DoSorterPopUp(0, at); return 1;
    case 10496: ChooseNewSheet(kMenuKindPage); return 1;
    case 10497: ChooseNewSheet(kMenuKindData); return 1;
    case 10499: ChooseNewSheet(kMenuKindTemplate); return 1;
    case 10500: ChooseNewSheet(kMenuKindBackground); return 1;
    case 10752: ShowRememberedOrFirst(window, true); return 1;
    case 10753: ShowRememberedOrFirst(window, false); return 1;
    case 10756: return PreviousOrNextSheet(-1);
    case 10757: return PreviousOrNextSheet(1);
    case 10758: {
      // The splitter is an installed class; without it the button does nothing and answers 0.
      ClassProc split = NotebookServicesNow().splitWindClass;
      return split ? int16_t(QPSendMessage(split, kMsgNew, window, 0)) : 0;
    }
    case 11264: ShiftScale(1, nullptr); return 1;
    case 11265: ShiftScale(-1, nullptr); return 1;
    default: return 0;
  }
}
