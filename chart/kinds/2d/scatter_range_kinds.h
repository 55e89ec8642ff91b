// The scatter kinds (9 scatter, 26 one X and n Y, 27 scatter line, 28
// scatter line with one X) and the range kind (20): build procedures,
// format items and defaults.
#pragma once

#include <cstdint>

#include "chart/engine/chart_records.h"

int16_t BuildScatterChart();
int16_t FormatScatterChart();
int16_t DefaultScatterParts(FormatRequest* request);
int16_t DefaultScatter1XnYChartParts(FormatRequest* request);
int16_t DefaultScatterLineChartParts(FormatRequest* request);
int16_t DefaultScatterLine1XnYChartParts(FormatRequest* request);

int16_t BuildRangeChart();
int16_t FormatRangeChart();
int16_t DefaultRangeParts(FormatRequest* request);
