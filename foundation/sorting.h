// Sorting: one in-place Shell sort over caller-supplied compare and swap
// procedures, and the row sort of a cell grid by up to three key columns.
#pragma once

#include <cstdint>

#include "foundation/cellgrid.h"

// compare(a, b) is positive when element a must come after element b.
typedef int16_t (*SortCompareProc)(int16_t a, int16_t b);
typedef void (*SortSwapProc)(int16_t a, int16_t b);

int16_t DoShellSort(int16_t count, SortCompareProc compare, SortSwapProc swap);

// The Shell sort itself, over any compare and swap of indexes from 0 (Knuth's
// gaps 1, 4, 13, ...): for a caller whose compare and swap are cheap enough
// that a call through a procedure pointer would cost more than they do. It
// makes the same exchanges as DoShellSort given the same answers.
template <typename Compare, typename Swap>
void ShellSortWith(int32_t count, Compare compare, Swap swap) {
  int32_t h = 1;
  do h = 3 * h + 1; while (h < count);
  do {
    h /= 3;
    for (int32_t i = h + 1; i <= count; i++) {
      for (int32_t j = i; j > h; j -= h) {
        if (compare(j - h - 1, j - 1) <= 0) break;
        swap(j - h - 1, j - 1);
      }
    }
  } while (h > 1);
}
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
