// Cells written out as text (see cell_text.h).
#include "io/cell_text.h"

#include "formula/format_value.h"
#include "foundation/cellgrid.h"
#include "platform/files/files.h"
#include "sheet/sheet_text.h"

// Builds the whole text in memory, walking from row 0 and column 0 to the last cell that holds a
// text or value, and CellToFile then writes it in one call. Missing cells still get their tab, so
// columns stay aligned.
void CellToString(Handle cells, std::string* out) {
  out->clear();
  int32_t size = CellGetSize(cells);
  CellRect rect{0, 0, CellSizeRows(size), CellSizeColumns(size)};
  if (!cells || CellLastInRect(cells, kCellText | kCellValue, &rect) != 0) return;
  for (int16_t r = 0; r <= rect.bottom; r++) {
    for (int16_t c = 0; c <= rect.right; c++) {
      if (c > 0) *out += '\t';
      tCell cell{};
      if (CellGetIfThereIsOne(cells, &cell, r, c) != 0) continue;
      if (cell.flags & kCellValue) {
        FormatNumber(&cell);
        *out += cell.text;
      } else if (cell.flags & kCellText) {
        cell.text[255] = 0;
        *out += TextAsField(cell.text);
      }
    }
    *out += '\n';
  }
}

int16_t CellToFile(Handle cells, int16_t refNum) {
  std::string text;
  CellToString(cells, &text);
  // An empty grid counts as success and leaves the file untouched.
  if (text.empty()) return 0;
  int32_t count = int32_t(text.size());
  return files::Write(refNum, &count, text.data());
}
