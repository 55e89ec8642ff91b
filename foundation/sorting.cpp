// The Shell sort and the data-sheet row sort.
//
// The row sort keeps its state in module globals that its compare and swap
// procedures read; rows are exchanged cell by cell with CellSwap, so no cell
// is copied. (The Sort dialog that chooses the keys belongs to the dialog kit
// and calls SortData once it exists.)
#include "foundation/sorting.h"

#include "foundation/maths.h"

namespace {
Handle hCells = nullptr;
CellRect Selection = {0, 0, 0, 0};
int16_t KeyCol[3] = {-1, -1, -1};
int16_t Direction[3] = {1, 1, 1};
}  // namespace

int16_t DoShellSort(int16_t count, SortCompareProc compare, SortSwapProc swap) {
  ShellSortWith(
      count, [compare](int32_t a, int32_t b) { return compare(int16_t(a), int16_t(b)); },
      [swap](int32_t a, int32_t b) { swap(int16_t(a), int16_t(b)); });
  return 0;
}

int16_t DoLongShellSort(int32_t count, LongSortCompareProc compare, LongSortSwapProc swap) {
  ShellSortWith(count, compare, swap);
  return 0;
}

int16_t CSComp(int16_t a, int16_t b) {
  for (int k = 0; k < 3; k++) {
    if (KeyCol[k] < 0) return 0;
    int16_t column = int16_t(Selection.left + KeyCol[k]);
    tCell ca, cb;
    if (CellGet(hCells, &ca, int16_t(Selection.top + a), column)) ca.flags = 0;
    if (CellGet(hCells, &cb, int16_t(Selection.top + b), column)) cb.flags = 0;
    uint8_t ka = ca.flags & (kCellText | kCellValue), kb = cb.flags & (kCellText | kCellValue);
    int16_t result = 0;
    if (ka != kb) {
      if (!ka) return 1;   // an empty cell comes last in either direction
      if (!kb) return -1;
      result = ka == kCellValue ? -1 : 1;  // numbers before texts
    } else if (ka == kCellText) {
      result = CIntcmp(ca.text, cb.text);
    } else if (ka == kCellValue) {
      result = ca.number.value > cb.number.value ? 1 : ca.number.value < cb.number.value ? -1 : 0;
    }
    if (result) return Direction[k] == 2 ? int16_t(-result) : result;
  }
  return 0;
}

void CSSwap(int16_t a, int16_t b) {
  for (int32_t column = Selection.left; column <= Selection.right; column++)
    CellSwap(hCells, int16_t(Selection.top + a), int16_t(column), int16_t(Selection.top + b),
             int16_t(column));
}

int16_t DoSortCells() {
  int32_t rows = Selection.bottom - Selection.top + 1;
  if (rows > 1) DoShellSort(int16_t(rows), CSComp, CSSwap);
  return 0;
}

int16_t SortData(Handle cells, const CellRect* selection, int16_t key1, int16_t key2,
                 int16_t key3, int16_t direction1, int16_t direction2, int16_t direction3) {
  hCells = cells;
  Selection = *selection;
  KeyCol[0] = key1;
  KeyCol[1] = key2;
  KeyCol[2] = key3;
  Direction[0] = direction1;
  Direction[1] = direction2;
  Direction[2] = direction3;
  return DoSortCells();
}
