// The small cell operations the derived-data processings share: a number or
// an empty cell, written into a cell grid that grows to hold it, a read that
// takes a cell beyond the grid as empty, and the disposal of a work grid.
#pragma once

#include <cstdint>

#include "foundation/cellpack.h"
#include "platform/memory/memory.h"

tCell NumberCell(double x);
tCell EmptyCell();
// 0 or the cell store's error; the grid grows to hold the cell.
int16_t PutNumber(Handle cells, int16_t row, int16_t column, double x);
int16_t PutEmpty(Handle cells, int16_t row, int16_t column);
// 0 (a cell beyond the grid reads as empty) or the cell store's error.
int16_t GetCellOrEmpty(Handle cells, tCell* cell, int16_t row, int16_t column);
// Disposes a grid or form handle, if any, and clears it.
void DisposeDerived(Handle* h);
