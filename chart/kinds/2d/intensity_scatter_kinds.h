// The intensity scatter kinds (75 with one X column, 76 paired): scatter
// charts whose points take the colour of a third value on axis 5. Their
// build hands the ticks of axis 5 to the colour scale and builds a scatter.
#pragma once

#include <cstdint>

#include "chart/engine/chart_records.h"

// The item that carries axis 5's tick list to the colour scale.
constexpr int16_t kIntensityTicksItem = -231;

int16_t BuildIntensityScatterChart();
int16_t BuildPairedIntensityScatterChart();
int16_t FormatIntensityScatterChart();
int16_t FormatPairedIntensityScatterChart();
int16_t DefaultIntensityScatterParts(FormatRequest* request);
int16_t DefaultPairedIntensityScatterParts(FormatRequest* request);
int16_t CommonIntensityScatterParts(FormatRequest* request);
