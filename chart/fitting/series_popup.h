// The series pop-up menu of the curve fit and error bar dialogs: one entry
// per series, each a space and the series label; on a chart with an
// overlay a separator entry ("-") stands at the overlay's first series and
// the overlay's series follow it. gl_baseOverlayDivision (the chart dialog
// driver's) holds where the overlay begins, 0 without one.
#pragma once

#include <cstdint>

#include "platform/menus/menus.h"

// Reads item 108; 1 when served (the division set), else 0.
int16_t SetUpBaseOverlayMenuLine();
void AddCurveFitMenuItems(MenuRef menu);
// The text of entry |index| as a length-prefixed string (255 bytes at most).
int16_t GetCurveFitMenuString(MenuRef menu, int16_t unused, int16_t index, uint8_t* buffer);
// The series an entry stands for: entries above the separator stand for the
// series before them.
int16_t SeriesOfCurveFitEntry(int16_t entry);
// Whether an entry of the error bars series pop-up may be chosen.
int16_t EnableErrorBarsMenuItem(MenuRef menu, int16_t entry);
