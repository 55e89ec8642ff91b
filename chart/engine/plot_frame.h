// The plot and legend frames of the current chart, kept in step with its
// General record.
#pragma once

#include <cstdint>

#include "drawkit/large_coords.h"

int16_t SetLegendFrame();
int16_t SetPlotFrame(const LargeRect& frame);
// Maps the plot frame of chart |id| from one rectangle to another (the chart
// element moved or resized); 0, 4001 or the list store's error.
int16_t SetNewPlotFrame(int16_t chartId, const LargeRect& source, const LargeRect& destination);
