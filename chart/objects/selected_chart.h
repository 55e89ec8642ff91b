// The window's selected chart: which chart element of a drawing window is
// selected, kept in the window's selection summary.
#pragma once

#include <cstdint>

#include "drawkit/element_table.h"

// The window's selection summary; null without one.
OtherDrawData* SelectionSummary(WindowRef window);
// Makes element n of the table the window's selected chart (the selection
// summary's chart fields) with no piece selected, and empties the click
// history.
void SelectChart(WindowRef window, Handle table, int16_t n);
// As SelectChart for a table-like chart whose table is already recorded:
// it becomes the element whose border controls show (a placeholder only
// loses its cell selection).
void SelectTableChart(WindowRef window, Handle table, int16_t n);
// The window has no selected chart any more: no chart id, element, piece or
// sub-chart, a table chart's border controls dropped, the click history
// emptied. Every loss of the selection comes here.
void ClearSelectedChart(WindowRef window);
// The window's selected chart id; -1 without a window or a selection.
int16_t GetSelectedChart(WindowRef window);
