// Colour-scale legends: for charts that colour their data by a third value,
// a framed bar cut into colour bands at the ticks of the value axis 5, each
// band in the ramp colour of its range, with the values of the major ticks
// written along the bar. Kept in the base legend's record (item 96).
#pragma once

#include <cstdint>

#include "foundation/chart_kinds.h"

// Whether the kind shows a colour scale (the intensity kinds beside their
// series legend).
bool HasColourScale(ChartKind kind);
// 0 when the legend is hidden, else 0 or the first error.
int16_t BuildCLegend();
// The legend step of the build: the colour scale and the series legend of
// the kinds that have them.
int16_t BuildChartLegends();
