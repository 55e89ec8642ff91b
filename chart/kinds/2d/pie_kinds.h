// The pie kind (11) and the stacked pie kind (19): their build procedures
// sequence the round charts' part builders over the shared build record,
// their format lists and their defaults.
#pragma once

#include <cstdint>

#include "chart/engine/chart_records.h"

// The four words of the round charts' build record that a pie build sets
// before the slices are made.
struct PieBuildWords {
  int16_t word[4];
};
PieBuildWords& PieBuildRecord();

// The round charts' part builders. They belong to the round-chart library,
// which installs them; until then a step builds nothing and answers 0.
struct PieBuildSteps {
  int16_t (*buildPieSlices)();
  int16_t (*moveAllTopFaces)();
  int16_t (*buildPieLabels)();
  int16_t (*buildPieDepth)();
  int16_t (*buildDonutHole)();
  int16_t (*buildSumLabel)();
  int16_t (*buildStackedSeriesLabels)();
};
PieBuildSteps& PieSteps();

int16_t BuildPieChart();
int16_t FormatPieChart();
int16_t DefaultPieParts(FormatRequest* request);

int16_t BuildStackedPieChart();
int16_t FormatStackedPieChart();
int16_t DefaultStackedPieParts(FormatRequest* request);
