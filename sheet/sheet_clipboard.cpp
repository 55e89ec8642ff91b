// Cells on the program clipboard (see sheet_clipboard.h).
#include "sheet/sheet_clipboard.h"
#include "platform/memory/owned_handle.h"

#include <algorithm>

#include "document/notebook.h"
#include "document/notebook_services.h"
#include "sheet/cell_entry.h"
#include "sheet/sheet_drawing.h"
#include "sheet/sheet_geometry.h"
#include "sheet/sheet_services.h"
#include "sheet/sheet_undo.h"
#include "foundation/handles.h"
#include "foundation/memreserve.h"
#include "foundation/messages.h"
#include "ui/windows/clipboard.h"
#include "ui/windows/window_state.h"

namespace {

// Moves cells between the current data sheet and the cell blocks kept on the program clipboard.
// Cut and copy share one opening step, copy the selection into a new block and hand that to the
// clipboard; cut also saves undo first and clears the cells once the block exists. Paste runs the
// other way: it limits the target, grows the grid, saves undo, copies and then redraws. Rectangles
// include both their ends, so a single cell has top equal to bottom.
CellRect SelectionOf(const SheetRec* sheet) {
  return CellRect{sheet->selTop, sheet->selLeft, sheet->selBottom, sheet->selRight};
}

bool LabelsShown() {
  NoteBookRec* nb = NoteBookPtr(GetCurrentNoteBook());
  return nb && (nb->flags & kNotebookLabels);
}

// The column-label strip over a rectangle starting at row 0 and the
// row-label strip beside one starting at column 0, so that label texts taken
// from those cells redraw.
void InvalLabelStrips(WindowRef window, const CellRect& rect) {
  WStateData* s = WindowStatePtr(window);
  if (!s || !LabelsShown()) return;
  // With activeRect.top at 60 and topHeader 16, the strip runs from 44 to 60.
  if (rect.top == 0)
    win::InvalWindowRect(window, Rect{int16_t(s->activeRect.top - s->topHeader), s->activeRect.left,
                                      s->activeRect.top, s->activeRect.right});
  if (rect.left == 0)
    win::InvalWindowRect(window, Rect{s->activeRect.top, int16_t(s->activeRect.left - s->leftHeader),
                                      s->activeRect.bottom, s->activeRect.left});
}

}  // namespace

// A valid handle shorter than 8 bytes counts as no ranges.
bool HasExtraRanges() {
  SheetRec* sheet = CurrentDataSheet();
  return sheet && IsValidHdl(sheet->extra) && mem::GetSize(sheet->extra) >= 8;
}

// Only the bottom and right are drawn in to the data; the top-left corner stays, so empty cells
// before the first value keep their offset. Rows 2 to 500 in a grid ending at row 40, with the
// last value in row 17, become 2 to 17. The rectangle may be changed even when the result is 0, so
// callers pass a copy.
int16_t ClipCellRect(Handle cells, CellRect* rect) {
  int32_t size = CellGetSize(cells);
  // Size 0 is also that of a valid one-cell grid, so it is refused only when the handle is bad
  // too.
  if (!size && !IsValidHdl(cells)) return 0;
  rect->bottom = std::min(rect->bottom, CellSizeRows(size));
  rect->right = std::min(rect->right, CellSizeColumns(size));
  if (rect->top < 0) rect->top = 0;
  if (rect->left < 0) rect->left = 0;
  if (rect->top > rect->bottom || rect->left > rect->right) return 0;
  CellRect used = *rect;
  if (CellLastInRect(cells, kCellHoldsData, &used) != 0 || used.bottom < used.top) return 0;
  rect->bottom = used.bottom;
  rect->right = used.right;
  return 1;
}

Handle CellsToBlock(const CellRect* rect) {
  SheetRec* sheet = CurrentDataSheet();
  if (!sheet || !rect) return nullptr;
  Handle cells = sheet->data;
  CellRect r = *rect;
  bool any = ClipCellRect(cells, &r) != 0;
  // The owner deletes the block on the early returns; Release then passes it to the caller.
  mem::OwnedHandle block(CellNewHandle(), &DeleteHandle);
  if (!block) return nullptr;
  if (any && (CellSetSize(block.Get(), int16_t(r.bottom - r.top), int16_t(r.right - r.left)) != 0 ||
              !CellsToCells(cells, block.Get(), &r, 0, 0)))
    return nullptr;
  return block.Release();  // without cells to copy: one empty cell
}

int16_t CellsToCells(Handle source, Handle target, const CellRect* sourceRect, int16_t targetRow,
                     int16_t targetColumn) {
  // Tested before any cell is touched, so low memory at the start leaves the target as it was.
  if (MemOK() != 0) return 0;
  for (int32_t c = sourceRect->left; c <= sourceRect->right; ++c)
    for (int32_t r = sourceRect->top; r <= sourceRect->bottom; ++r) {
      tCell cell{};
      if (CellGet(source, &cell, int16_t(r), int16_t(c)) != 0) continue;  // unreadable: left alone
      int16_t tr = int16_t(targetRow + r - sourceRect->top), tc = int16_t(targetColumn + c - sourceRect->left);
      tCell empty{};
      tCell present{};
      // The old target cell is emptied first, so that an empty source cell clears it. A target
      // with neither flags nor alignment needs no write.
      if (CellGet(target, &present, tr, tc) == 0 && (present.flags || present.alignment))
        if (CellSet(target, &empty, tr, tc) != 0) return 0;
      if ((cell.flags || cell.alignment) && CellFFSet(target, &cell, tr, tc) != 0) return 0;
    }
  return 1;
}

int16_t PasteData(Handle cells, int16_t redraw, int16_t saveUndo) {
  SheetRec* sheet = CurrentDataSheet();
  if (!sheet || !IsValidHdl(cells)) return 0;
  WindowRef window = GetCurrentDocumentWindow();
  int16_t top = sheet->selTop, left = sheet->selLeft;
  int32_t size = CellGetSize(cells);
  CellRect source{0, 0, CellSizeRows(size), CellSizeColumns(size)};
  // A one-cell block takes the extent of the selection: 3 rows by 2 columns give bottom 2 and
  // right 1, and undo, copy and redraw then cover that whole area.
  if (source.bottom == 0 && source.right == 0) {
    source.bottom = int16_t(sheet->selBottom - sheet->selTop);
    source.right = int16_t(sheet->selRight - sheet->selLeft);
  }
  // A block 10 columns wide (right 9) pasted at column 250 would reach 259, so right becomes 254 -
  // 250 = 4. A selection that starts past the limit gives a negative extent, and the paste stops
  // below.
  if (left + source.right > kLastPasteColumn) source.right = int16_t(kLastPasteColumn - left);
  if (top + source.bottom > kLastPasteRow) source.bottom = int16_t(kLastPasteRow - top);
  if (source.right < 0 || source.bottom < 0) return 0;
  CellRect target{top, left, int16_t(top + source.bottom), int16_t(left + source.right)};
  Handle grid = sheet->data;
  int32_t have = CellGetSize(grid);
  if (target.bottom > CellSizeRows(have) || target.right > CellSizeColumns(have)) {
    // The extents are last indices, hence the + 1 on each. The reservation uses the larger of old
    // and new size, so it never asks for a smaller grid.
    int32_t bytes = int32_t(source.bottom + 1) * (source.right + 1) * kStoredFormattedSize;
    CellReserve(grid, std::max(target.bottom, CellSizeRows(have)), std::max(target.right, CellSizeColumns(have)),
                bytes);
    if (CellExpandSize(grid, target.bottom, target.right) != 0) {
      OKAlert(kNoMemoryAlert);
      return 0;
    }
  }
  // Must come before the copy, while the target still holds its old cells.
  if (saveUndo) SaveRectUndo(window, &target, kUndoPaste);
  sheet = CurrentDataSheet();
  // Cells stored before a failure stay in the sheet, so the redraw and the column notice below
  // still run.
  if (!CellsToCells(cells, sheet->data, &source, top, left)) OKAlert(kNoMemoryAlert);
  if (redraw) {
    MoveCellToEdit(window);
    Rect area;
    if (WStateData* s = WindowStatePtr(window)) {
      CellRect shown = target;
      if (CellsToRect(window, &shown, &area)) {
        // Row 0 and column 0 supply the label texts, so the redraw reaches out over the header
        // strips when the paste touches them.
        if (LabelsShown() && target.top == 0) area.top = int16_t(area.top - s->topHeader);
        if (LabelsShown() && target.left == 0) area.left = int16_t(area.left - s->leftHeader);
        win::InvalWindowRect(window, area);
      }
    }
  }
  sheet = CurrentDataSheet();
  SheetColumnsChanged(sheet->id, target.left, target.right);
  CallDataSheet(&DataSheetServices::doAutoChartRecalc);
  return 1;
}

namespace {

// The start of cut and copy: one range only, both clipboards emptied; the
// selection, or false when the command stops.
bool StartClipboardCommand(CellRect* selection) {
  // Tested before KillScraps, so a refused command leaves both clipboards as they were.
  if (HasExtraRanges()) {
    OKAlert(kMultipleRangesAlert);
    return false;
  }
  KillScraps();
  SheetRec* sheet = CurrentDataSheet();
  if (!sheet) return false;
  *selection = SelectionOf(sheet);
  return true;
}

}  // namespace

int16_t CutData() {
  CellRect selection;
  if (!StartClipboardCommand(&selection)) return 0;
  WindowRef window = GetCurrentDocumentWindow();
  SaveRectUndo(window, &selection, kUndoCutClear);
  Handle block = CellsToBlock(&selection);
  // Nothing has been cleared yet, so a cut that cannot make its block leaves the cells in place.
  if (!block) {
    OKAlert(kNoMemoryAlert);
    return 0;
  }
  ClearSelectedCells(&selection);
  MoveCellToEdit(window);
  // The clipboard takes the block over; it is not deleted here.
  SetOurClip(kClipCells, block, 0);
  ClipToScrap(false);  // other programs have the cells at once
  return 1;
}

int16_t CopyData() {
  CellRect selection;
  if (!StartClipboardCommand(&selection)) return 0;
  Handle block = CellsToBlock(&selection);
  if (!block) {
    OKAlert(kNoMemoryAlert);
    return 0;
  }
  SetOurClip(kClipCells, block, 0);
  ClipToScrap(false);
  return 1;
}

void ClearData(int16_t saveUndo) {
  SheetRec* sheet = CurrentDataSheet();
  if (!sheet) return;
  WindowRef window = GetCurrentDocumentWindow();
  CellRect selection = SelectionOf(sheet);
  if (saveUndo) SaveRectUndo(window, &selection, kUndoCutClear);
  ClearSelectedCells(&selection);
  // The grid is trimmed only on the path with undo; otherwise it keeps its size. The sheet is
  // looked up again because clearing came in between.
  if (saveUndo && (sheet = CurrentDataSheet())) CellTrim(sheet->data);
  MoveCellToEdit(window);
}

// Clears just the part that ClipCellRect finds filled, but redraws the selection and the label
// strips by the full rectangle. The result is 1 on every path.
int16_t ClearSelectedCells(const CellRect* rect) {
  SheetRec* sheet = CurrentDataSheet();
  if (!sheet || !rect) return 1;
  WindowRef window = GetCurrentDocumentWindow();
  CellRect r = *rect;
  if (ClipCellRect(sheet->data, &r)) {
    CellClearCells(sheet->data, r.top, r.bottom, r.left, r.right);
    SheetColumnsChanged(sheet->id, r.left, r.right);
  }
  if (window) {
    InvalSelection(window);
    InvalLabelStrips(window, *rect);
  }
  return 1;
}
