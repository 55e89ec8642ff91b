// Cell geometry and labels of a data sheet (see sheet_geometry.h).
#include "sheet/sheet_geometry.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "document/notebook.h"
#include "document/notebook_services.h"
#include "document/sheet_tokens.h"
#include "formula/format_value.h"
#include "foundation/resstrings.h"
#include "ui/windows/window_state.h"

namespace {

// Converts between cells, 32-bit sheet coordinates and window pixels. Rows share one height, so a
// row's top is a product, while column c spans columnEdges c to c + 1. Rectangles are built in
// sheet coordinates, pass through ToWindow, and lose a pixel at the bottom and right for the grid
// line. The cell conversions that take no sheet use the current one and give an empty rectangle or
// -1 when there is none.
int32_t RowTop(const SheetRec* sheet, int32_t row) { return row * sheet->rowHeight; }

// Window rectangle of a large rectangle, kept within 16 bits.
void ToWindow(WindowRef window, LargeRect r, Rect* out) {
  LargeWindowView* view = GetWindowView(window);
  if (view) {
    // Far outside the view the conversion would overflow 16 bits: pin the
    // rectangle to a margin around what is shown.
    int32_t margin = 1 << 20;
    int32_t top = view->scrollOrigin.v - margin, bottom = view->scrollOrigin.v + 2 * margin;
    int32_t left = view->scrollOrigin.h - margin, right = view->scrollOrigin.h + 2 * margin;
    // Both edges of a row far beyond a limit land on the same value, so its rectangle becomes
    // empty.
    r.top = std::clamp(r.top, top, bottom);
    r.bottom = std::clamp(r.bottom, top, bottom);
    r.left = std::clamp(r.left, left, right);
    r.right = std::clamp(r.right, left, right);
  }
  LargeRectToRect(window, &r, out);
}

void CopyText(const std::string& s, char* text) {
  size_t n = std::min<size_t>(s.size(), 255);
  std::memcpy(text, s.data(), n);
  text[n] = 0;
}

}  // namespace

// Does not check the kind of sheet; MakeSelection tests IsDataSheet itself.
SheetRec* CurrentDataSheet() { return CurrentSheet(GetCurrentNoteBook()); }

LockedCurrentSheet::LockedCurrentSheet() : notebook_(GetCurrentNoteBook()) {
  if (!CurrentSheet(notebook_)) return;
  state_ = mem::GetState(notebook_);
  mem::Lock(notebook_);
  // Fetched again once the block is locked, so the pointer holds for the life of this object.
  sheet_ = CurrentSheet(notebook_);
}

LockedCurrentSheet::~LockedCurrentSheet() {
  // Restores the saved state instead of unlocking, so a lock held by an outer object outlasts this
  // one.
  if (sheet_) mem::SetState(notebook_, state_);
}

void SheetCellToLRect(const SheetRec* sheet, SheetCell cell, LargeRect* out) {
  // Keeps c + 1 within columnEdges; rows need no such limit because their edges are computed.
  int16_t c = std::clamp<int16_t>(cell.column, 0, kLastSheetColumn);
  *out = LargeRect{RowTop(sheet, cell.row), sheet->columnEdges[c], RowTop(sheet, cell.row + 1),
                   sheet->columnEdges[c + 1]};
}

void CellToLRect(SheetCell cell, LargeRect* out) {
  *out = LargeEmptyRect;
  if (SheetRec* sheet = CurrentDataSheet()) SheetCellToLRect(sheet, cell, out);
}

void SheetCellToRect(WindowRef window, const SheetRec* sheet, SheetCell cell, Rect* out) {
  LargeRect lr;
  SheetCellToLRect(sheet, cell, &lr);
  ToWindow(window, lr, out);
  // With rows of 16 at one pixel per unit, row 2 spans 32 to 48 and its bottom becomes 47.
  // QuickDraw leaves out that pixel row, which is where DrawHLines puts the line.
  out->bottom = int16_t(out->bottom - 1);
  out->right = int16_t(out->right - 1);
}

void CellToRect(WindowRef window, SheetCell cell, Rect* out) {
  *out = Rect{0, 0, 0, 0};
  if (SheetRec* sheet = CurrentDataSheet()) SheetCellToRect(window, sheet, cell, out);
}

int16_t CellsToRect(WindowRef window, const CellRect* cells, Rect* out) {
  *out = Rect{0, 0, 0, 0};
  SheetRec* sheet = CurrentDataSheet();
  WStateData* s = WindowStatePtr(window);
  if (!sheet || !s) return 0;
  int16_t right = std::min<int16_t>(cells->right, 254);
  LargeRect lr{RowTop(sheet, cells->top), sheet->columnEdges[std::clamp<int16_t>(cells->left, 0, 255)],
               RowTop(sheet, cells->bottom + 1), sheet->columnEdges[std::clamp<int16_t>(right, -1, 255) + 1]};
  CellRect shown;
  GetWindowVisibleCells(window, sheet, &shown);
  // Cutting to the shown rows before the conversion keeps a range of whole columns from reaching
  // far outside the window.
  lr.top = std::max(lr.top, RowTop(sheet, shown.top));
  lr.bottom = std::min(lr.bottom, RowTop(sheet, shown.bottom + 1));
  Rect r;
  ToWindow(window, lr, &r);
  r.bottom = int16_t(r.bottom - 1);
  r.right = int16_t(r.right - 1);
  return gfx::SectRect(r, s->activeRect, out) ? 1 : 0;
}

void LPointToCell(WindowRef, int32_t v, int32_t h, SheetCell* out) {
  *out = SheetCell{-1, -1};
  SheetRec* sheet = CurrentDataSheet();
  if (!sheet || sheet->rowHeight <= 0) return;
  out->row = int16_t(std::clamp<int32_t>(v / sheet->rowHeight, -32768, 32767));
  int16_t column = -1;
  // A point on an edge belongs to the column that starts there. With edges 0, 80, 80, 160 an h of
  // 80 gives column 2, passing the zero-width column 1; left of the first edge the result stays
  // -1.
  for (int16_t c = 0; c <= kLastSheetColumn && sheet->columnEdges[c] <= h; ++c) column = c;
  out->column = column;
}

// Moves position to the nearest edge strictly before it (direction 0) or after it, so repeated
// calls keep stepping: from 80 in 0, 80, 160 to 0 or to 160. With no such edge it returns 0 and
// leaves position alone.
int16_t ScanForColumn(const SheetRec* sheet, int32_t* position, int16_t direction) {
  if (direction == 0) {
    for (int16_t c = 256; c >= 0; --c)
      if (sheet->columnEdges[c] < *position) return *position = sheet->columnEdges[c], 1;
    return 0;
  }
  for (int16_t c = 0; c <= kLastSheetColumn; ++c)
    if (sheet->columnEdges[c] > *position) return *position = sheet->columnEdges[c], 1;
  return 0;
}

void GetWindowVisibleCells(WindowRef window, const SheetRec* sheet, CellRect* out) {
  *out = CellRect{0, 0, 0, 0};
  WStateData* s = WindowStatePtr(window);
  if (!s || sheet->rowHeight <= 0) return;
  LargePoint origin{s->originV, s->originH};
  int32_t height = QDtoLCS(window, int16_t(s->activeRect.bottom - s->activeRect.top));
  int32_t width = QDtoLCS(window, int16_t(s->activeRect.right - s->activeRect.left));
  out->top = int16_t(std::clamp<int32_t>(origin.v / sheet->rowHeight, 0, 32767));
  out->bottom = int16_t(std::clamp<int32_t>((origin.v + height) / sheet->rowHeight + 1, 0, 32767));
  int16_t c = 0;
  while (c < 256 && sheet->columnEdges[c + 1] <= origin.h) ++c;
  out->left = c;
  while (c < 256 && sheet->columnEdges[c] < origin.h + width) ++c;
  // With edges 0, 80, 160, 240, an origin of 100 and a width of 100, left is 1 and the scan stops
  // at 3, so right becomes 4, one past the exclusive end of the visible columns.
  out->right = int16_t(c + 1);
}

void GetVisibleCells(const SheetRec* sheet, CellRect* out) {
  GetWindowVisibleCells(GetCurrentDocumentWindow(), sheet, out);
}

// Takes the last row and column as included and does not cut to the view, which AddCells relies on
// VisiblePart to have done.
void MakeCellsRect(const CellRect* cells, Rect* out) {
  *out = Rect{0, 0, 0, 0};
  SheetRec* sheet = CurrentDataSheet();
  if (!sheet) return;
  int16_t right = std::clamp<int16_t>(std::min<int16_t>(cells->right, 254), -1, 255);
  LargeRect lr{RowTop(sheet, cells->top), sheet->columnEdges[std::clamp<int16_t>(cells->left, 0, 255)],
               RowTop(sheet, cells->bottom + 1), sheet->columnEdges[right + 1]};
  ToWindow(GetCurrentDocumentWindow(), lr, out);
  out->bottom = int16_t(out->bottom - 1);
  out->right = int16_t(out->right - 1);
}

int16_t GetColumnLabel(int16_t column, char* text) {
  if (column <= 0) {
    CopyText(GetCString(kSheetLabelList, kTitleLabelItem), text);
    return int16_t(std::strlen(text));
  }
  // Column 1 is A; column 26 gives n = 25 and Z; column 27 gives n = 26, so 26 / 26 adds a leading
  // A and the label is AA.
  int n = column - 1, i = 0;
  if (n / 26) text[i++] = char(64 + n / 26);
  text[i++] = char(65 + n % 26);
  text[i] = 0;
  return int16_t(i);
}

int16_t GetRowLabel(int16_t row, char* text) {
  if (row == 0) {
    CopyText(GetCString(kSheetLabelList, kTitleLabelItem), text);
    return int16_t(std::strlen(text));
  }
  return int16_t(std::snprintf(text, 256, "%d", row));
}

int16_t ReturnALabel(int16_t sheetNumber, bool byRows, int16_t index, char* text) {
  text[0] = 0;
  SheetRec* sheet = SheetAtIndex(GetCurrentNoteBook(), int16_t(sheetNumber - 1));
  if (!sheet || index < 1) return 0;
  tCell cell{};
  // index counts from 1 and includes the corner: index 4 by rows reads row 3 of column 0,
  // otherwise column 3 of row 0.
  int16_t row = byRows ? int16_t(index - 1) : 0, column = byRows ? 0 : int16_t(index - 1);
  if (CellGet(sheet->data, &cell, row, column) != 0) return 0;
  if (cell.flags & (kCellValue | kCellDate))
    FormatNumber(&cell);
  else if (!(cell.flags & kCellText))
    return 0;
  std::memcpy(text, cell.text, 255);
  text[255] = 0;
  return text[0] ? 1 : 0;
}
