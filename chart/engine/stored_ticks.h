// Stored tick positions: for the chart kinds that can show pictographs, the
// positions of the ticks of axes 1 to 4, in large coordinates from the plot
// frame's top (axes 1, 2) or left (axes 3, 4), kept in container -262 of the
// format list for the pictograph drawing.
#pragma once

#include <cstdint>

#include "foundation/chart_kinds.h"
#include "platform/memory/memory.h"

bool IsPictoChartType(ChartKind kind);
// 0, or 4022 when the positions cannot be kept.
int16_t SetLCSTickList();
// A new handle with the axis's stored positions (one i32 per tick); 0 for
// other kinds or when there are none.
Handle GetLCSTickList(int16_t axis);
