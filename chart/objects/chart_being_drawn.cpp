// The chart element being drawn (see chart_being_drawn.h).
#include "chart/objects/chart_being_drawn.h"

int16_t ChartIDBeingDrawn = 0;
LargeRect ChartBoundBeingDrawn{};
