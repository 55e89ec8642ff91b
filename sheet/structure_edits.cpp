// Edits of a data sheet's structure (see structure_edits.h).
#include "sheet/structure_edits.h"
#include "platform/memory/owned_handle.h"

#include <algorithm>
#include <vector>

#include "document/notebook.h"
#include "document/notebook_services.h"
#include "sheet/cell_entry.h"
#include "sheet/sheet_clipboard.h"
#include "sheet/sheet_display.h"
#include "sheet/sheet_geometry.h"
#include "sheet/sheet_services.h"
#include "sheet/sheet_undo.h"
#include "drawkit/large_coords.h"
#include "drawkit/update_area.h"
#include "foundation/dispatch.h"
#include "foundation/handles.h"
#include "foundation/messages.h"
#include "formula/column_formulas.h"
#include "platform/events/input.h"
#include "platform/graphics/quickdraw.h"
#include "ui/windows/root_window.h"
#include "ui/windows/undo.h"
#include "ui/windows/window_state.h"

namespace {

// Changes the layout of the current data sheet: column widths by dragging, inserted or deleted
// rows and columns, and the exchange of rows with columns. A header hit yields a line number that
// the drag turns into an edge and then into a width change. Structural edits ask about dependent
// charts or formulas before cells move, then report the changed columns and redraw. The sheet is
// fetched again after alerts and other calls that may move it.
constexpr int32_t kBoundarySlop = 512;  // 2 points either side of an edge

bool WholeColumns(const SheetRec* sheet) { return sheet->selTop == 0 && sheet->selBottom == kLastSheetRow; }

// The user is asked only when charts use these columns; false means the edit was declined.
bool ChartsAgree(int16_t sheetId, int16_t left, int16_t right) {
  if (!SheetColumnsCharted(sheetId, left, right)) return true;
  return YesNoAlert(kChartsUseColumnsAlert, "");
}

// The cells with the row numbers and column letters beside them: rows or
// columns that moved take their labels (titles, when the sheet shows them)
// along, so the strips are redrawn too.
void InvalActive(WindowRef window) {
  if (!WindowStatePtr(window)) return;
  Rect r;
  GetActiveRect(window, &r, 1);
  win::InvalWindowRect(window, r);
}

// The mouse position is given in the current port's local coordinates, so the window's port is set
// first.
Point MouseIn(WindowRef window) {
  Point p;
  gfx::SetPort(win::GetWindowPort(window));
  win::GetMouse(&p);
  return p;
}

}  // namespace

int16_t IsCursorOnLine(WindowRef window, Point where) {
  WStateData* s = WindowStatePtr(window);
  SheetRec* sheet = CurrentDataSheet();
  if (!s || !sheet) return 0;
  if (!(where.v < s->contentRect.top && s->contentRect.top - where.v < s->topHeader)) return 0;
  LargePoint p;
  LocalToLarge(window, where, &p);
  int32_t from = p.h - kBoundarySlop;
  for (int16_t i = 0; i <= kLastSheetColumn; ++i) {
    // Edges run left to right, so the first one past the lower bound decides. With the mouse at
    // 20000 the bound is 19488: an edge at 20400 is a hit, one at 20600 lies beyond 20512 and
    // gives 0.
    if (sheet->columnEdges[i] > from) return sheet->columnEdges[i] > p.h + kBoundarySlop ? 0 : int16_t(i + 1);
  }
  return 0;
}

// Draws with the pen as set by the caller; in xor mode a second call at the same place removes the
// line.
void DrawDragLine(int16_t x, const Rect& rect) {
  gfx::MoveTo(x, rect.top);
  gfx::LineTo(x, rect.bottom);
}

void TrackColWidth(WindowRef window, Point where, int16_t line) {
  WStateData* s = WindowStatePtr(window);
  SheetRec* sheet = CurrentDataSheet();
  if (!s || !sheet || line < 1) return;
  int16_t b = int16_t(line - 1);
  int16_t leftLimit = kNarrowestColumn;
  if (b > 0) {
    Rect cell;
    SheetCellToRect(window, sheet, SheetCell{0, int16_t(b - 1)}, &cell);
    // Keeps the column at least the narrowest width, measured from its own left edge.
    leftLimit = int16_t(cell.left + kNarrowestColumn);
  }
  int16_t rightLimit = s->contentRect.right;
  Rect span{int16_t(s->contentRect.top - s->topHeader), 0, s->contentRect.bottom, 0};
  gfx::SetPort(win::GetWindowPort(window));
  gfx::ClipRect(wideOpen);
  gfx::PenNormal();
  gfx::PenPat(gfx::kGrayPat);
  gfx::PenMode(gfx::patXor);
  int16_t x = std::clamp(where.h, leftLimit, rightLimit);
  DrawDragLine(x, span);
  while (ev::StillDown()) {
    int16_t next = std::clamp(MouseIn(window).h, leftLimit, rightLimit);
    // Redrawn only after a move, so a resting mouse does not make the line flicker.
    if (next != x) {
      DrawDragLine(x, span);
      x = next;
      DrawDragLine(x, span);
    }
  }
  // The mouse may have moved since the last pass, so its position is read once more. The line is
  // then removed at the old x, where it was drawn, before x changes.
  int16_t last = std::clamp(MouseIn(window).h, leftLimit, rightLimit);
  DrawDragLine(x, span);
  x = last;
  if (b == 0) {
    // The label width is kept in both the window state and the sheet, and the two must agree.
    s->leftHeader = x;
    CurrentDataSheet()->rowLabelWidth = x;
    CalcSheetLooks(window);
    SendWindowMessage(window, kMsgSizeStructure, 0);
    InvalActive(window);
  } else {
    LargePoint p;
    LocalToLarge(window, Point{where.v, x}, &p);
    sheet = CurrentDataSheet();
    int16_t column = int16_t(b - 1);
    int32_t width = p.h - sheet->columnEdges[column];
    // With whole columns selected and the dragged one among them, the selected columns all get the
    // same width. Column c is passed as line c + 2, which ChangeColWidth turns back into c.
    if (WholeColumns(sheet) && column >= sheet->selLeft && column <= sheet->selRight) {
      for (int16_t c = sheet->selLeft; c <= sheet->selRight && c <= kLastSheetColumn; ++c) ChangeColWidth(window, int16_t(c + 2), width);
    } else {
      ChangeColWidth(window, line, width);
    }
  }
  gfx::PenNormal();
}

int16_t ChangeColWidth(WindowRef window, int16_t line, int32_t width) {
  SheetRec* sheet = CurrentDataSheet();
  WStateData* s = WindowStatePtr(window);
  int16_t c = int16_t(line - 2);
  if (!sheet || c < 0 || c > kLastSheetColumn) return 1;
  int32_t d = width - (sheet->columnEdges[c + 1] - sheet->columnEdges[c]);
  for (int16_t i = int16_t(c + 1); i <= 256; ++i) sheet->columnEdges[i] += d;
  if (s) {
    s->drawingWidth += d;
    Rect bounds = gfx::GetPortBounds(win::GetWindowPort(window));
    // Covers the header strip and the full window width, as the column letters move too.
    win::InvalWindowRect(window, Rect{int16_t(s->contentRect.top - s->topHeader), 0, bounds.bottom, bounds.right});
  }
  LargePoint pad;
  CalcPadSize(sheet, &pad);
  SendWindowMessage(window, kMsgSetScroll, 0);
  return 1;
}

// Inserts as many columns or rows as are selected. Returns 0 only after an error; no sheet or no
// room for the insertion also gives 1.
int16_t InsertSpace(WindowRef window) {
  SheetRec* sheet = CurrentDataSheet();
  if (!sheet) return 1;
  int32_t size = CellGetSize(sheet->data);
  int16_t top = sheet->selTop, left = sheet->selLeft, bottom = sheet->selBottom, right = sheet->selRight;
  int16_t err = 0;
  if (WholeColumns(sheet)) {
    // The last used column plus the inserted ones must stay within 255: with the last at 250, five
    // fit and six do not, and then nothing is inserted.
    if (CellSizeColumns(size) + (right - left + 1) < 256) {
      // The column formulas must be able to follow their columns before
      // any cell moves: a formula or a reference pushed past the last
      // column refuses the insertion, which then changes nothing.
      err = ColumnsCanBeAdded(sheet->id, left, right);
      if (!err) err = CellColInsert(CurrentDataSheet()->data, left, right);
      if (!err && (err = ColumnsAdded(CurrentDataSheet()->id, left, right)) != 0)
        CellColDelete(CurrentDataSheet()->data, left, right);  // only memory fails it now: the cells go back
      if (err) ShowError(kStructureErrorContext, err);
      InvalActive(window);
    }
  } else if (CellSizeRows(size) + (bottom - top + 1) < 32000) {
    // Likewise the last used row stays at 31999 or below.
    if ((err = CellRowInsert(sheet->data, top, bottom)) != 0) ShowError(kStructureErrorContext, err);
    InvalActive(window);
  }
  MoveCellToEdit(window);
  return err ? 0 : 1;
}

// Returns 0 once the deletion has been tried, even if an error was shown, and 1 when it stopped
// earlier. This differs from InsertSpace, where 1 is the result without an error.
int16_t DeleteSpace(WindowRef window) {
  SheetRec* sheet = CurrentDataSheet();
  if (!sheet) return 1;
  int32_t size = CellGetSize(sheet->data);
  bool columns = WholeColumns(sheet);
  int16_t top = sheet->selTop, left = sheet->selLeft;
  int16_t bottom = sheet->selBottom, right = sheet->selRight;
  if (columns) {
    if (left > CellSizeColumns(size)) return 1;
    // The selection may reach past the used cells, so it is cut to them; one that lies wholly
    // outside leaves nothing to delete.
    right = std::min(right, CellSizeColumns(size));
  } else {
    if (top > CellSizeRows(size)) return 1;
    bottom = std::min(bottom, CellSizeRows(size));
  }
  int16_t id = sheet->id;
  // Columns to the right of a deleted one move as well, so charts on them are counted too.
  if (!ChartsAgree(id, left, kLastSheetColumn)) return 1;
  // The column formulas must be able to follow before any cell goes; only
  // a lack of memory refuses them, and then nothing is deleted.
  if (columns) {
    if (int16_t err = ColumnsCanBeDeleted(id, left, right)) {
      ShowError(kStructureErrorContext, err);
      return 1;
    }
  }
  sheet = CurrentDataSheet();
  int16_t err = columns ? CellColDelete(sheet->data, left, right) : CellRowDelete(sheet->data, top, bottom);
  // For this result the selected cells are cleared instead and the grid is trimmed, without an
  // alert.
  if (err == kCellOutside) {
    ClearData(0);
    CellTrim(CurrentDataSheet()->data);
  } else if (err) {
    ShowError(kStructureErrorContext, err);
  }
  if (columns) {
    // Column formulas move with their columns only when the columns went.
    if (!err) ColumnsDeleted(id, left, right);
    SheetColumnsChanged(id, left, right);
  } else {
    // Removing rows can alter the values of columns across the sheet, so the full range is
    // reported.
    SheetColumnsChanged(id, 0, kLastSheetColumn);
  }
  InvalActive(window);
  MoveCellToEdit(window);
  return 0;
}

// Returns 0 when done, 1 when stopped or declined, and otherwise the cell error.
int16_t Transpose(WindowRef window) {
  // Text still being typed goes into its cell first, so that the transposed grid includes it.
  if (MoveEditToCell(window) != 0) return 1;
  SetDirty(1);
  CommitUndo(window);
  SheetRec* sheet = CurrentDataSheet();
  if (!sheet) return 1;
  int16_t id = sheet->id;
  if (!ChartsAgree(id, 0, kLastSheetColumn)) return 1;
  sheet = CurrentDataSheet();
  int32_t size = CellGetSize(sheet->data);
  int16_t rows = CellSizeRows(size), columns = CellSizeColumns(size);
  // Rows become columns, of which there are fewer; the surplus rows are left out only if the user
  // agrees.
  if (rows > kLastPasteColumn) {
    rows = kLastPasteColumn;
    if (!YesNoAlert(kTransposeRowsAlert, "")) return 1;
  }
  // The new grid is built apart from the sheet, so an error on the way leaves the old cells in
  // place and the owner frees the unfinished grid.
  mem::OwnedHandle owned(CellNewHandle(), &DeleteHandle);
  const Handle flipped = owned.Get();
  if (!flipped) return kCellNoMemory;
  sheet = CurrentDataSheet();
  // The extents trade places: last row 9 and last column 3 reserve 40 cells in a grid whose last
  // row is 3 and last column 9.
  int16_t err = CellReserve(flipped, columns, rows, int32_t(rows + 1) * (columns + 1) * kStoredFormattedSize);
  if (!err) err = CellSetSize(flipped, columns, rows);
  for (int16_t c = 0; c <= columns && !err; ++c)
    for (int16_t r = 0; r <= rows && !err; ++r) {
      tCell cell{};
      if (CellGet(sheet->data, &cell, r, c) != 0) continue;  // unreadable: arrives empty
      // An empty cell with an alignment is carried over too, so its formatting is kept.
      if (cell.flags || cell.alignment) err = CellSet(flipped, &cell, c, r);
    }
  if (err) return err;
  // The whole old list is the undo: Undo swaps it back in.
  if (SaveRectUndo(window, nullptr, kUndoTranspose)) {
    Handle undo = WindowStatePtr(window)->undoRecord;
    CellUndoRecord* r = reinterpret_cast<CellUndoRecord*>(*undo);
    // SaveRectUndo stored a clone of the list. The clone is dropped and the record takes the old
    // list itself, which the sheet gives up just below.
    DeleteHandle(Handle(uint32_t(r->head.data)));
    r->head.data = Handle(CurrentDataSheet()->data).ref;
  } else {
    // No undo could be saved, so the old list has no further owner and is freed; the transposition
    // still goes ahead.
    DeleteHandle(CurrentDataSheet()->data);
  }
  CurrentDataSheet()->data = owned.Release();
  if (WStateData* s = WindowStatePtr(window)) win::InvalWindowRect(window, s->contentRect);
  MoveCellToEdit(window);
  // Comes after the new list is in place, so that what depends on the columns reads the transposed
  // cells.
  SheetColumnsChanged(id, 0, kLastSheetColumn);
  return 0;
}
