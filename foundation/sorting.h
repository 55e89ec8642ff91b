// Sorting: one in-place Shell sort over caller-supplied compare and swap
// procedures, and the row sort of a cell grid by up to three key columns.
#pragma once

#include <cstdint>

#include "foundation/cellgrid.h"

// compare(a, b) is positive when element a must come after element b.
typedef int16_t (*SortCompareProc)(int16_t a, int16_t b);
typedef void (*SortSwapProc)(int16_t a, int16_t b);

int16_t DoShellSort(int16_t count, SortCompareProc compare, SortSwapProc swap);
// The same sort over more elements than 16-bit indexes reach.
typedef int32_t (*LongSortCompareProc)(int32_t a, int32_t b);
typedef void (*LongSortSwapProc)(int32_t a, int32_t b);
int16_t DoLongShellSort(int32_t count, LongSortCompareProc compare, LongSortSwapProc swap);

// Key columns are offsets from the selection's left column (negative ends the
// keys); directions are 1 ascending, 2 descending. Sorts rows top..bottom.
int16_t SortData(Handle cells, const CellRect* selection, int16_t key1, int16_t key2,
                 int16_t key3, int16_t direction1, int16_t direction2, int16_t direction3);
int16_t DoSortCells();
int16_t CSComp(int16_t a, int16_t b);
void CSSwap(int16_t a, int16_t b);
