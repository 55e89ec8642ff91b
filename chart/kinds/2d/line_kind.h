// The line chart (kind 3): its build procedure, the format items of a new
// line chart and the defaults it answers, also used by the kinds built as
// line charts.
#pragma once

#include <cstdint>

#include "chart/engine/chart_records.h"

int16_t BuildLineChart();
int16_t FormatLineChart();
int16_t DefaultLineParts(FormatRequest* request);
// The data parts of the series GetFirstSeries to GetLastSeries, in the
// order BuildLineChart makes them.
int16_t BuildLineSeries(int16_t switched);
