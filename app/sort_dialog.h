// The Sort command's dialog (2001): three key pop-ups listing the
// selection's columns, each with a direction, and the row sort of the
// selection by the keys chosen.
#pragma once

#include <cstdint>

#include "foundation/cellgrid.h"
#include "platform/menus/menus.h"
#include "platform/windows/windows.h"

enum : int16_t {
  kSortDialog = 2001,
  kSortFirstKeyItem = 3,   // items 3 to 5: the keys
  kSortFirstDirectionItem = 6,  // items 6 to 8: 1 ascending, 2 descending
};
// What SortCells answers.
enum : int16_t {
  kSortDone = 0,        // sorted, or nothing to sort
  kSortCancelled = 1,
  kSortNoDialog = 2,    // the dialog could not be made: nothing changed
};

// Appends one item per column of the selection, left to right, with the
// column's label; the number appended.
int16_t BuildColNameMenu(MenuRef menu, const CellRect* selection);
// Runs the dialog and sorts the selection's rows (row 0 never moves) of
// the current data window's cells.
int16_t SortCells(Handle cells, const CellRect* selection);

// Called with the prepared dialog before it runs (tests answer it so).
void SetSortDialogHook(void (*hook)(WindowRef dialog));
