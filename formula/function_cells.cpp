// Cells of function arguments and results (see function_cells.h).
#include "formula/function_cells.h"

#include <cstring>

#include "foundation/cellgrid.h"

int16_t LastRowOf(const tFValue* v) { return CellSizeRows(CellGetSize(Handle(v->grid))); }

bool NumberAt(const tFValue* v, int32_t row, double* x, tCell* cell) {
  tCell local;
  tCell* c = cell ? cell : &local;
  if (row < 0 || row > 32767) return false;
  if (CellGet(Handle(v->grid), c, int16_t(row), v->column) != 0 || !(c->flags & kCellValue))
    return false;
  *x = c->number.value;
  return true;
}

int16_t WritePlain(tFValue* result, int32_t row, double x) {
  tCell cell;
  std::memset(&cell, 0, sizeof cell);
  cell.flags = kCellValue;
  cell.number.value = x;
  return CellBufferSet(Handle(result->grid), &cell, int16_t(row), result->column);
}

int16_t SetSingle(tFValue* result, double x) {
  tCell cell;
  std::memset(&cell, 0, sizeof cell);
  cell.flags = kCellValue;
  cell.number.value = x;
  result->flags |= kValueSingle;
  return CellSet(Handle(result->grid), &cell, 0, result->column);
}

void SizeForRows(tFValue* result, int32_t lastRow) {
  if (lastRow <= 0) return;
  CellReserve(Handle(result->grid), int16_t(lastRow), result->column, lastRow * kStoredValueSize);
  CellExpandSize(Handle(result->grid), int16_t(lastRow), result->column);
}

int16_t ElementWise(const tFValue* const* operands, int n, tFValue* result, int32_t lastRow,
                    Compute compute, int16_t op) {
  bool allSingle = true;
  for (int i = 0; i < n; i++) allSingle = allSingle && IsSingle(operands[i]);
  if (allSingle) lastRow = 0;
  else SizeForRows(result, lastRow);
  tCell cells[2];
  for (int32_t r = 0; r <= lastRow; r++) {
    double x[2];
    bool numbers = true;
    for (int i = 0; i < n && numbers; i++)
      numbers = NumberAt(operands[i], IsSingle(operands[i]) ? 0 : r, &x[i], &cells[i]);
    if (!numbers) continue;
    cells[0].number.value = compute(x, op);
    if (allSingle) {
      result->flags |= kValueSingle;
      return CellSet(Handle(result->grid), &cells[0], 0, 0);
    }
    if (r >= 1)
      if (int16_t err = CellBufferSet(Handle(result->grid), &cells[0], int16_t(r), 0)) return err;
  }
  return 0;
}
