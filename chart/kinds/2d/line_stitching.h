// The finishing steps of line-type charts: stitching regroups the drawing
// order so that all parts of one series lie together, series after series
// (filled pieces, line, curve, error bars, symbols, value labels), and the
// depth shift moves fitted curves and the error bars of the value direction
// to their series' depth slots.
#pragma once

#include <cstdint>

// 0, or 4022 when the rearrange list cannot be made.
int16_t RearrangeLineChart();
void AdjustCurveEBForDepth();

// The stitching order of the part ids of one series.
extern const int16_t kStitchOrder[11];
bool IsInterestingID(int16_t id);
bool IsStopRangeID(int16_t newId, int16_t rangeId);
