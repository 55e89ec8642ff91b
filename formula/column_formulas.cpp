// Column formulas (see column_formulas.h).
#include "formula/column_formulas.h"

#include "foundation/cellgrid.h"

int16_t CalcClearColumn(Handle grid, int16_t column, int16_t firstRow) {
  constexpr uint8_t kNumberOrText = kCellText | kCellValue;
  int16_t last = CellLastInColumn(grid, column, kNumberOrText, 1, 32767);
  if (last >= 0 && last >= firstRow)
    CellClearData(grid, firstRow, last, column, column, kNumberOrText);
  return 0;
}
