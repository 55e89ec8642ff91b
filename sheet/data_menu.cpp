// The data window's Edit menu commands and moves (see data_menu.h).
#include "sheet/sheet_services.h"
#include "sheet/data_menu.h"

#include <algorithm>

#include "document/notebook.h"
#include "document/notebook_services.h"
#include "sheet/cell_entry.h"
#include "sheet/sheet_clipboard.h"
#include "sheet/sheet_drawing.h"
#include "sheet/sheet_setup.h"
#include "sheet/sheet_text.h"
#include "sheet/sheet_undo.h"
#include "drawkit/large_coords.h"
#include "drawkit/update_area.h"
#include "foundation/dispatch.h"
#include "foundation/handles.h"
#include "foundation/messages.h"
#include "platform/controls/controls.h"
#include "platform/graphics/quickdraw.h"
#include "ui/windows/clip_window.h"
#include "ui/windows/clipboard.h"
#include "ui/windows/scroll_steps.h"
#include "ui/windows/undo.h"
#include "ui/windows/window_state.h"
#include "ui/windows/window_storage.h"

namespace {

// Runs the Edit menu commands of the data sheet and moves its current cell. Most branches turn on
// the sheet's kSheetEditDirty flag: with an entry pending, cut, copy and clear return 0 and so
// leave the work to the edit line, otherwise they act on the selected cells. Both pastes call
// ScrapToClip first and then choose between the program's own cells and text to be cut into cells.
// A move draws its frames before and after the change and ends in ScrollCellIntoView. The sheet
// pointer is fetched again after drawing calls instead of being kept across them.
constexpr uint32_t kVerticalBarNumber = 1;
constexpr uint32_t kHorizontalBarNumber = 2;

// The kind alone is not enough: a clipboard marked as cells whose handle is not valid counts as
// having none, so PasteData is not given a bad handle.
bool ProgramClipHasCells() { return ourClipBoard.kind == kClipCells && IsValidHdl(ourClipBoard.data); }
bool ScrapHasText() {
  return QPHasScrapFlavor(scrap::kUnicodeTextFlavor) || QPHasScrapFlavor(scrap::kTextFlavor);
}

// Asks before a change of columns that charts gather; false when the user
// says No.
bool ChartsAgree(int16_t sheetId, int16_t left, int16_t right) {
  // The question is put only when a chart uses one of the columns; otherwise the change goes ahead
  // without an alert.
  if (!SheetColumnsCharted(sheetId, left, right)) return true;
  return YesNoAlert(kChartsUseColumnsAlert, "");
}

void RefreshClipboardWindow() { RefreshClipWindow(); }

// The paste of the program clipboard, or of the clipboard's text cut at the
// delimiter (first when textFirst: the user asked for text); 1 when the
// command was taken.
int16_t PasteSomething(char delimiter, bool textFirst) {
  // Asking for text passes over the program's cells only if there is text to take instead. With
  // cells alone on the clipboard, a text paste still pastes the cells.
  if (ProgramClipHasCells() && !(textFirst && ScrapHasText())) {
    PasteData(ourClipBoard.data, 1, 1);
    return 1;
  }
  if (!ScrapHasText()) return 0;
  // A clipboard request taken by CheckQPRH ends the command as handled, and its text is not pasted
  // as cells.
  if (CheckQPRH()) return 1;
  // The converted text arrives in the program clipboard, which is why that is tested again before
  // the paste. The result is 1 even when the conversion fails, so the command is not passed on to
  // the edit line as well.
  if (ConvertTextToCells(delimiter) && ProgramClipHasCells()) PasteData(ourClipBoard.data, 1, 1);
  return 1;
}

// Program cells are pasted into the sheet even while an entry is pending. Text is left to the edit
// line by returning 0, with the entry marked as changed beforehand.
int16_t PasteWhileEditing() {
  if (ProgramClipHasCells()) {
    PasteData(ourClipBoard.data, 1, 1);
    return 1;
  }
  if (ScrapHasText()) MakeEditDirty();
  return 0;
}

}  // namespace

void SelectAll(WindowRef window, bool drawn) {
  SheetRec* sheet = CurrentDataSheet();
  if (!sheet) return;
  // The rectangle starts at the full size of the cell data, and CellLastInRect gets its address,
  // so bottom is tested only after that call.
  int32_t size = CellGetSize(sheet->data);
  CellRect all{0, 0, CellSizeRows(size), CellSizeColumns(size)};
  // A sheet without text or values gets its first cell.
  if (CellLastInRect(sheet->data, 0xC0, &all) != 0 || all.bottom < 0) all = CellRect{0, 0, 0, 0};
  MoveCellSelectionTo(&all, drawn, drawn);
  // The edit line is loaded after the selection has moved, because it shows the current cell,
  // which the move may have changed.
  MoveCellToEdit(window);
}

int16_t DoDataMenus(const DataMenuCommand* record) {
  if (!record) return 0;
  WindowRef window = WindowRef(record->window);
  SheetRec* sheet = CurrentDataSheet();
  if (!sheet) return 0;
  if (window) gfx::SetPort(win::GetWindowPort(window));
  // Read once, before the command runs, so that a change of the flag on the way cannot switch the
  // command from one branch to the other.
  bool editing = (sheet->flags & kSheetEditDirty) != 0;
  uint32_t command = record->command;
  // Commands that change the sheet close the previous undo step first. Select all changes no cell,
  // and a text paste waits until a delimiter is chosen, so that giving up the choice leaves the
  // last undo in place.
  if (command != kCmdSelectAll && command != kCmdPasteText) CommitUndo(window);
  int16_t result = 0;
  switch (command) {
    case kCmdCut:
      if (editing) {
        KillScraps();
        MakeEditDirty();
      } else {
        // A No answer returns 1, not 0: the command is finished, and the edit line must not carry
        // it out instead.
        if (!ChartsAgree(sheet->id, sheet->selLeft, sheet->selRight)) return 1;
        CutData();
        result = 1;
      }
      SetDirty(1);
      RefreshClipboardWindow();
      return result;
    case kCmdCopy:
      if (editing) {
        KillScraps();
      } else {
        CopyData();
        result = 1;
      }
      RefreshClipboardWindow();
      return result;
    case kCmdPaste:
      ScrapToClip();  // the newest clipboard, whoever wrote it
      if (editing) {
        // With nothing to paste the command ends here, before the document is marked as changed.
        if (!ProgramClipHasCells() && !ScrapHasText()) return 0;
        result = PasteWhileEditing();
      } else {
        result = PasteSomething(kTabDelimiter, false);
      }
      SetDirty(1);
      return result;
    case kCmdPasteText: {
      ScrapToClip();
      char delimiter = ChooseDelimiter();
      if (!delimiter) {
        SetDirty(1);
        return 0;
      }
      // The undo step held back above is closed now that the paste is certain to be tried.
      CommitUndo(window);
      if (editing)
        result = PasteWhileEditing();
      else
        result = PasteSomething(delimiter, true);
      SetDirty(1);
      return result;
    }
    case kCmdClear:
      if (editing) {
        MakeEditDirty();
      } else {
        if (!ChartsAgree(sheet->id, sheet->selLeft, sheet->selRight)) return 1;
        ClearData(1);
        result = 1;
      }
      SetDirty(1);
      return result;
    case kCmdSelectAll:
      // Returning 0 leaves the command to the edit line, so the entry being typed is what gets
      // selected and not the sheet.
      if (editing) return 0;
      SelectAll(window);
      return 1;
    default: return 0;
  }
}

int16_t CheckDataMenus(uint32_t command) {
  switch (command) {
    case kCmdSelectAll: return 1;
    case kCmdClear:
    case kCmdCopy:
    // Cut, copy and clear share one condition, a range that is not empty.
    case kCmdCut: return isRangeEmpty() ? 0 : 1;
    case kCmdPaste:
    case kCmdPasteText:
      ScrapToClip();  // another program's clipboard outdates the program's cells
      return ProgramClipHasCells() || ScrapHasText() ? 1 : 0;
    default: return 0;
  }
}

// Only the current cell is brought back into 0 to kLastPasteRow and 0 to kLastPasteColumn. The
// selection's four edges are not touched, so a caller that moves them sets them from the clamped
// cell afterwards.
void ClampSelection() {
  SheetRec* sheet = CurrentDataSheet();
  if (!sheet) return;
  sheet->currentColumn = std::clamp<int16_t>(sheet->currentColumn, 0, kLastPasteColumn);
  sheet->currentRow = std::clamp<int16_t>(sheet->currentRow, 0, kLastPasteRow);
}

// A single selected cell moves together with its selection. In a larger selection the edges stay
// and only the current cell walks through them, wrapping at the sides.
void MoveCellSelection(WindowRef window, int16_t columnStep, int16_t rowStep) {
  if (!columnStep && !rowStep) return;
  SheetRec* sheet = CurrentDataSheet();
  WStateData* s = WindowStatePtr(window);
  if (!sheet || !s) return;
  gfx::SetPort(win::GetWindowPort(window));
  // Drawing is limited to the cell area during the move; the clip is opened again at the end.
  gfx::ClipRect(s->activeRect);
  DrawEditCellFrame(window);
  DrawSubscriberFrame(window);
  sheet = CurrentDataSheet();
  SheetCell old{sheet->currentRow, sheet->currentColumn};
  // The sums are kept in 32 bits, as 32767 + 1 would not fit the sheet's 16-bit fields.
  int32_t row = sheet->currentRow + rowStep, column = sheet->currentColumn + columnStep;
  if (sheet->selTop == sheet->selBottom && sheet->selLeft == sheet->selRight) {
    // Held to -1 to 32767 before narrowing, so the cast keeps the value. A step up from row 0
    // gives -1, which ClampSelection turns back into 0.
    sheet->currentRow = int16_t(std::clamp<int32_t>(row, -1, 32767));
    sheet->currentColumn = int16_t(std::clamp<int32_t>(column, -1, 32767));
    ClampSelection();
    // The order matters: this call still finds the old selection edges, and the one after the
    // assignments finds the new ones.
    DrawCellSelection(window);
    sheet = CurrentDataSheet();
    sheet->selTop = sheet->selBottom = sheet->currentRow;
    sheet->selLeft = sheet->selRight = sheet->currentColumn;
    DrawCellSelection(window);
  } else {
    int32_t top = sheet->selTop, left = sheet->selLeft, bottom = sheet->selBottom, right = sheet->selRight;
    // In a selection of rows 2 to 4 and columns 1 to 3, a step right from row 2, column 3 gives
    // column 4, so the cell becomes row 3, column 1. From row 4, column 3 the row wraps too, back
    // to row 2, column 1. Steps up and down wrap in the same way from column to column.
    if (column > right) {
      column = left;
      if (++row > bottom) row = top;
    } else if (column < left) {
      column = right;
      if (--row < top) row = bottom;
    } else if (row > bottom) {
      row = top;
      if (++column > right) column = left;
    } else if (row < top) {
      row = bottom;
      if (--column < left) column = right;
    }
    // When the selection spans the sheet from its first to its last column or row, a wrap would
    // jump across the whole sheet. The cell then stays where it was, with row and column both
    // restored, as the wrap may have changed both.
    bool crossed = (old.column == kLastPasteColumn && column == 0) || (old.column == 0 && column >= kLastPasteColumn) ||
                   (old.row == kLastPasteRow && row == 0) || (old.row == 0 && row >= kLastPasteRow);
    if (crossed) {
      row = old.row;
      column = old.column;
    }
    sheet->currentRow = int16_t(row);
    sheet->currentColumn = int16_t(column);
    ClampSelection();
  }
  DrawEditCellFrame(window);
  DrawSubscriberFrame(window);
  sheet = CurrentDataSheet();
  ScrollCellIntoView(window, SheetCell{sheet->currentRow, sheet->currentColumn}, columnStep, rowStep);
  gfx::ClipRect(wideOpen);
}

// Compares the cell with the visible area in large coordinates and picks one of two ways to
// scroll: one line by message for a cell close by, or both scroll bars set to the cell for one far
// away.
void ScrollCellIntoView(WindowRef window, SheetCell cell, int16_t columnStep, int16_t rowStep) {
  WStateData* s = WindowStatePtr(window);
  if (!s) return;
  gfx::ClipRect(wideOpen);
  LargeRect cellRect;
  CellToLRect(cell, &cellRect);
  Rect active = s->activeRect;
  LargePoint topLeft, bottomRight;
  LocalToLarge(window, Point{active.top, active.left}, &topLeft);
  LocalToLarge(window, Point{active.bottom, active.right}, &bottomRight);
  LargeRect view{topLeft.v, topLeft.h, bottomRight.v, bottomRight.h};
  if (LinL(&cellRect, &view)) return;
  SheetCell first, last;
  LPointToCell(window, topLeft.v, topLeft.h, &first);
  LPointToCell(window, bottomRight.v, bottomRight.h, &last);
  // Close by means within about two cells of the view. With first row 10 and last row 30, rows 8
  // to 31 qualify; the columns must pass the same test.
  bool near = cell.row >= first.row - 2 && cell.row < last.row + 2 && cell.column >= first.column - 2 &&
              cell.column < last.column + 2;
  ControlRef vertical = FindAControl(window, kVerticalBarNumber);
  ControlRef horizontal = FindAControl(window, kHorizontalBarNumber);
  if (near) {
    WindowScrollParams request{};
    request.window = window;
    // Only a single step along one axis becomes a line scroll. A near cell reached in another way
    // returns without scrolling.
    if (rowStep == 0 && (columnStep == 1 || columnStep == -1)) {
      request.direction = columnStep > 0 ? kScrollLineRight : kScrollLineLeft;
      request.control = horizontal;
    } else if (columnStep == 0 && (rowStep == 1 || rowStep == -1)) {
      request.direction = rowStep > 0 ? kScrollLineDown : kScrollLineUp;
      request.control = vertical;
    } else {
      return;
    }
    SendWindowMessage(window, kMsgScroll, reinterpret_cast<intptr_t>(&request));
    return;
  }
  Rect area = s->activeRect;
  // Both DScrollThumb calls write into the same pair of distances, so the window is scrolled once
  // for both directions.
  int16_t dh = 0, dv = 0;
  WindowScrollParams request{};
  request.window = window;
  request.direction = kScrollThumb;
  if (vertical) {
    ctl::SetControlValue(vertical, cell.row);
    request.control = vertical;
    DScrollThumb(&request, &area, &dh, &dv);
  }
  if (horizontal) {
    // The vertical bar takes the row number as it is, but the column is scaled to the horizontal
    // bar's range: with a maximum of 508, column 127 gives 508 * 127 / 254 = 254. The product is
    // formed in 64 bits so that it cannot overflow.
    ctl::SetControlValue(horizontal, int32_t(int64_t(ctl::GetControlMaximum(horizontal)) * cell.column / 254));
    request.control = horizontal;
    DScrollThumb(&request, &area, &dh, &dv);
  }
  ScrollTheWindow(window, &s->activeRect, Point{dv, dh}, false);
  gfx::ClipRect(wideOpen);
}
