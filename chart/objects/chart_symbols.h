// What the symbol elements read of the chart they are drawn in: the label
// class they build on, the chart's kind (an intensity scatter fills each
// symbol with its ramp step) and the chart's format items (each point's own
// symbol record). Installed into the symbol elements at start-up.
#pragma once

#include <cstdint>

#include "foundation/chart_kinds.h"

// The kind of the chart being drawn; kNoChartKind when no chart is being
// drawn, its format cannot be read or its stored kind names none.
ChartKind DrawnChartKind(int16_t chartId);
// A format item of chart chartId, read without making it the current chart:
// 0 read, -1 a default filled in, a positive error otherwise.
int16_t ReadChartFormat(int16_t chartId, int16_t item, int16_t series, int16_t category, void* buffer,
                        int16_t length);

void InstallChartSymbols();
