// Box-plot statistics: for every category, the 10th, 25th, 50th, 75th and
// 90th percentiles and the mean of the values the chart's series hold in
// it, laid out as a derived slick of one series with six data types.
#pragma once

#include <cstdint>

#include "chart/engine/slick.h"

// Percentiles (of their plotting positions N * p - 0.5) and means into a
// cleared pair of handles; 0, 4022 when a grid or the form cannot be made,
// 4102 when a percentile row cannot be made, or a cell or form error. Both
// handles are disposed and cleared on failure.
int16_t DoProcBox(SlickHandles* out);
