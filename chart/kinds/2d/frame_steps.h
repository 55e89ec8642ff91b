// Build steps that several kinds run in the same order: the plain frame
// (back, both grids and the axes), the axis texts (tick labels, their
// rotation and the titles) and the marks over the data (high-low lines,
// symbols, values with value labels last).
#pragma once

#include <cstdint>

int16_t BuildPlainFrame();
int16_t BuildAxisTexts(int16_t horizontal);
int16_t BuildHighLowMarks(int16_t horizontal);
