// The area chart (kind 4): its build procedure, the format items a new
// area chart gets and the defaults of its General and Axis records, its
// area fronts and its depth faces.
#pragma once

#include <cstdint>

#include "chart/engine/chart_records.h"
#include "chart/kinds/2d/column_bar_kinds.h"

int16_t BuildAreaChart();
int16_t FormatAreaChart();
int16_t DefaultAreaParts(FormatRequest* request);
// The Axis default of a kind whose categories sit on the ticks: the
// category axis ends at the last category's tick.
void CategoryEndsOnLastTick(FormatRequest* request, const AxisDefaultStyle& style);
