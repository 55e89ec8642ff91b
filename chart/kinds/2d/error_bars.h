// Error-bar elements: for every direction, half, series and category one
// chart poly-line element holding the bar and its caps, as point pairs.
#pragma once

#include <cstdint>

int16_t BuildErrorBars();
// Runs over directions, halves and series: precalculate stores the
// statistics the settings need, otherwise the bars are made. 0 or an error.
int16_t ErrorBarPasses(bool precalculate);
// The part id of a bar of the direction (0 first, 1 second) under the mode.
int16_t ErrorBarPart(int16_t direction, int16_t mode);
