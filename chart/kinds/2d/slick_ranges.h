// Two uses of a chart's gathered ranges beside the slick itself: copying one
// more gathered data type into the current slick (the variable error-bar
// amounts), and the sheet cells a series value was gathered from (for the
// chart objects to highlight).
#pragma once

#include <cstdint>

#include "platform/memory/memory.h"
#include "foundation/chart_kinds.h"

// Copies the gathered data type of the current chart into the current
// slick; 0, or 4103 on any failure.
int16_t SetSlickFakeError(int16_t dataType);

// Appends to rects (8-byte rectangles: top row, left column, bottom row,
// right column) the sheet cells from which the series' value at the
// category was gathered; category 0 appends every range of the series.
// The pie kinds (11, 19, 38) exchange series and category.
void GetRangeRectForSeriesAndCategory(int16_t chartId, ChartKind chartKind, int16_t series, int16_t category,
                                      Handle rects);
