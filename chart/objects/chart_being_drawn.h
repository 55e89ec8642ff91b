// The chart element being drawn: its chart id and its bounds on the page,
// for what is drawn inside it without the element at hand.
#pragma once

#include <cstdint>

#include "drawkit/large_coords.h"

extern int16_t ChartIDBeingDrawn;
extern LargeRect ChartBoundBeingDrawn;
