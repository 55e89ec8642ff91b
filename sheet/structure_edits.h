// Edits of a data sheet's structure: column widths dragged at the column
// labels, whole rows and columns inserted and deleted, and the sheet's rows
// and columns exchanged.
#pragma once

#include <cstdint>

#include "platform/graphics/geometry.h"
#include "platform/windows/windows.h"

constexpr int16_t kNarrowestColumn = 4;        // pixels, while dragging
constexpr int16_t kTransposeRowsAlert = 48;
constexpr int16_t kStructureErrorContext = 15;

// 0 off a column boundary of the column-label strip, else the boundary's
// number plus 1 (1 is the row-label strip's right edge).
int16_t IsCursorOnLine(WindowRef window, Point where);
void TrackColWidth(WindowRef window, Point where, int16_t line);
void DrawDragLine(int16_t x, const Rect& rect);
// Sets the width (large coordinates) of column line - 2, that is of the
// column left of boundary line - 1; 1.
int16_t ChangeColWidth(WindowRef window, int16_t line, int32_t width);
// Inserts empty columns (whole columns selected) or rows before the
// selection, the column formulas following their columns; 0 when it was
// refused (said why) and nothing changed, else 1.
int16_t InsertSpace(WindowRef window);
// 0 when done, 1 when there was nothing to delete or the user declined.
int16_t DeleteSpace(WindowRef window);
// Exchanges the rows and columns of the whole sheet, whatever is selected;
// 0 when done, 1 when nothing was done, or the cell store's error.
int16_t Transpose(WindowRef window);
