// Moving the selection of a drawing window by dragging it within its own
// page: the outline of the selection follows the mouse (snapped to the
// grid) and, when the button goes up inside the page, the selected elements
// move by the snapped distance as one undoable step; the distance is added
// to the offset of the next Duplicate.
//
// This is the drag the arrow tool starts when no other drag facility is
// installed (SetDragElementsProc); a drop of the program's own objects on
// their own page reaches the same move through MoveDroppedSelection.
#pragma once

#include <cstdint>

#include "drawkit/element_table.h"
#include "foundation/dispatch.h"

// Tracks the selection's outline from the click while the button is down:
// 0 when the mouse was released without moving (the press only selected),
// 1 when it moved (whether anything moved then or not).
int16_t DragSelectionInWindow(WindowRef window, Handle table, LargePoint click, WindowClickParams* record);

// Moves the selected elements of the window's table by the distance from
// origin to drop, each snapped to the grid first; with toggleSnap the
// window's snap flags are flipped for each snap (either on: both off, else
// both on). One element gets offset (70) itself, several move as a table.
// Records undo kind 9 and adds the distance to DuplicateOffset. 0 when
// nothing was selected, else 1.
int16_t MoveDroppedSelection(WindowRef window, LargePoint origin, LargePoint drop, bool toggleSnap);

// Moves the table (or its selected elements) so that the top-left corner of
// their bounds lands on (v, h), or by (dv, dh), through MoveATable.
void TableTo(WindowRef window, Handle table, bool selectedOnly, int32_t v, int32_t h);
void OffsetATable(WindowRef window, Handle table, bool selectedOnly, int32_t dv, int32_t dh);
