// Connector lines of data points: drop lines join each point of an XY
// series to the axes (one poly-line per series and direction), high-low
// lines join a category's first value to its second (one line each).
#pragma once

#include <cstdint>

#include "drawkit/large_coords.h"

enum : int16_t { kDropVerticalPart = -185, kDropHorizontalPart = -186, kHighLowPart = -66 };

int16_t BuildDropLines(int16_t switched);
int16_t BuildHighLowLines(int16_t switched);
// Holds a line (top, left = start; bottom, right = end) to the clip
// rectangle: 1 when wholly outside; else 0 with the line's coordinates
// ordered smaller first and cut along its run.
int16_t ClipLineRect(LargeRect* line, const LargeRect& clip);
