// The area chart (kind 4): its build procedure, the format items a new
// area chart gets and the defaults of its General and Axis records, its
// area fronts and its depth faces.
#pragma once

#include <cstdint>

#include "chart/engine/chart_records.h"

int16_t BuildAreaChart();
int16_t FormatAreaChart();
int16_t DefaultAreaParts(FormatRequest* request);
