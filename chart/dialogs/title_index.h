// Which title (an item of string list 4023) an axis dialog takes: by the
// chart kind, the axis's type and its orientation, for the ticks and grids
// (kind 1), labels (2) and axis (3) dialogs; and the type of an axis from
// its flags.
#pragma once

#include <cstdint>

#include "platform/windows/windows.h"

enum : int16_t { kTitleTicksGrids = 1, kTitleLabels = 2, kTitleAxis = 3 };

// 3 series axis, 5 and 4 the special types, 1 value axis, 2 category axis.
int16_t FindAxisType(uint32_t flags);
// The title index, the window's chart made current first; 0 where no rule
// gives one (the dialog keeps its own title).
int16_t FindTitleIndex(int16_t orientation, WindowRef chartWindow, int16_t kind);
// The same for the current chart.
int16_t TitleIndexForCurrentChart(int16_t orientation, int16_t kind);
