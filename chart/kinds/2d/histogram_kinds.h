// The histogram (kind 49) and Pareto (kind 54) charts draw their bins as
// columns, or bars with the axes switched, with the cumulative line the
// binning may add; the ogive (kind 55) draws the running counts as lines.
// Each kind has its build, format and default-parts procedure.
#pragma once

#include <cstdint>

#include "chart/engine/chart_records.h"

int16_t BuildHistogramChart();
int16_t BuildParetoChart();
int16_t BuildOgiveChart();
int16_t FormatHistogramChart();
int16_t FormatParetoChart();
int16_t FormatOgiveChart();
int16_t DefaultHistogramParts(FormatRequest* request);
int16_t DefaultParetoParts(FormatRequest* request);
int16_t DefaultOgiveParts(FormatRequest* request);
