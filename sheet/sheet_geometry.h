// Where the cells of a data sheet lie: a cell's large rectangle (row r from
// r x row height to (r + 1) x row height, column c from column edge c to
// edge c + 1) and its rectangle in the document window, the cell under a
// point, the cells the window shows, and the column and row labels.
//
// The calls without a sheet argument use the current sheet of the current
// notebook, and those without a window the current document window.
#pragma once

#include <cstdint>

#include "document/notebook_records.h"
#include "drawkit/large_coords.h"
#include "foundation/cellgrid.h"
#include "platform/graphics/geometry.h"

// A cell address: row, then column.
struct SheetCell {
  int16_t row;
  int16_t column;
};

constexpr int16_t kLastSheetRow = 31999;
constexpr int16_t kLastSheetColumn = 255;
constexpr int16_t kSheetLabelList = 1299;   // 'STR#' of the sheet texts
constexpr int16_t kTitleLabelItem = 20;     // the label of row 0 and column 0

// The current sheet of the current notebook; null when there is none.
SheetRec* CurrentDataSheet();

// The current notebook locked while it lives, so that its current sheet
// stays put; the lock state is restored afterwards.
class LockedCurrentSheet {
 public:
  LockedCurrentSheet();
  ~LockedCurrentSheet();
  LockedCurrentSheet(const LockedCurrentSheet&) = delete;
  LockedCurrentSheet& operator=(const LockedCurrentSheet&) = delete;
  SheetRec* sheet() const { return sheet_; }

 private:
  Handle notebook_;
  int8_t state_ = 0;
  SheetRec* sheet_ = nullptr;
};

void CellToLRect(SheetCell cell, LargeRect* out);
void SheetCellToLRect(const SheetRec* sheet, SheetCell cell, LargeRect* out);
// The cell's window rectangle, bottom and right reduced by 1.
void CellToRect(WindowRef window, SheetCell cell, Rect* out);
void SheetCellToRect(WindowRef window, const SheetRec* sheet, SheetCell cell, Rect* out);
// The window rectangle of a range cut to the active rectangle; 1 when
// anything of it is left.
int16_t CellsToRect(WindowRef window, const CellRect* cells, Rect* out);
void LPointToCell(WindowRef window, int32_t v, int32_t h, SheetCell* out);
// Snaps a large horizontal position to the nearest column edge strictly left
// (direction 0) or right of it; 0 when there is none.
int16_t ScanForColumn(const SheetRec* sheet, int32_t* position, int16_t direction);
// The cells under the current document window's view, bottom and right
// exclusive.
void GetVisibleCells(const SheetRec* sheet, CellRect* out);
void GetWindowVisibleCells(WindowRef window, const SheetRec* sheet, CellRect* out);
void MakeCellsRect(const CellRect* cells, Rect* out);

// Label texts (UTF-8, zero-terminated, at most 255 bytes); the length.
int16_t GetColumnLabel(int16_t column, char* text);
int16_t GetRowLabel(int16_t row, char* text);
// The text of a label cell of the sheet at 1-based position sheetNumber:
// column 0 of row index - 1 by rows, else row 0 of column index - 1; 1 when
// the text is not empty.
int16_t ReturnALabel(int16_t sheetNumber, bool byRows, int16_t index, char* text);
