/*
 * Cells are zero-filled before any member is set, so an empty cell is all zero bytes, and the
 * writers and the tolerant read share these two constructors.
 */
#include "chart/kinds/2d/derived_cells.h"

#include <cstring>

#include "foundation/cellgrid.h"

tCell NumberCell(double x) {
  tCell c;
  std::memset(&c, 0, sizeof c);
  c.flags = kCellValue;
  c.number.value = x;
  return c;
}

tCell EmptyCell() {
  tCell c;
  std::memset(&c, 0, sizeof c);
  return c;
}

int16_t PutNumber(Handle cells, int16_t row, int16_t column, double x) {
  tCell c = NumberCell(x);
  return CellBufferSet(cells, &c, row, column);
}

int16_t PutEmpty(Handle cells, int16_t row, int16_t column) {
  tCell c = EmptyCell();
  return CellBufferSet(cells, &c, row, column);
}

int16_t GetCellOrEmpty(Handle cells, tCell* cell, int16_t row, int16_t column) {
  int16_t err = CellGet(cells, cell, row, column);
  if (err == kCellOutside) {
    *cell = EmptyCell();
    return 0;
  }
  return err;
}

void DisposeDerived(Handle* h) {
  // Clearing the handle afterwards makes a second call on it harmless.
  if (*h && mem::IsHandle(*h)) mem::DisposeHandle(*h);
  *h = nullptr;
}
