// The scatter kinds (9 scatter, 26 one X and n Y, 27 scatter line, 28
// scatter line with one X) and the range kind (20): build procedures,
// format items and defaults.
#pragma once

#include <cstdint>

#include "chart/engine/chart_records.h"
#include "foundation/chart_kinds.h"

// Item 1 of the kinds that write only their kind and flags into the
// caller's General record.
void KindAndFlagsOnly(FormatRequest* request, ChartKind kind, uint32_t flags);
// The value-axis fields of the scatter and pie axes: 0 to 10 by 2, four
// minor divisions, crossing at 0, present.
void PlainValueAxis(Axis* axis);

int16_t BuildScatterChart();
int16_t FormatScatterChart();
int16_t DefaultScatterParts(FormatRequest* request);
int16_t DefaultScatter1XnYChartParts(FormatRequest* request);
int16_t DefaultScatterLineChartParts(FormatRequest* request);
int16_t DefaultScatterLine1XnYChartParts(FormatRequest* request);

int16_t BuildRangeChart();
int16_t FormatRangeChart();
int16_t DefaultRangeParts(FormatRequest* request);
