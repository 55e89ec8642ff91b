// Automatic placement of a time-line chart's event labels. Walking the
// events in sorted order, the labels alternate between an outer row and an
// inner row nearer the axis, on the chosen side of the date axis. Across the
// axis each row keeps a fixed distance from the centre line, its deepest
// text touching the row limit; along the axis the labels are strung out from
// the first with a minimum spacing, then either centred on their own events
// (when the string is shorter than the axis and no two labels overlap) or
// centred as a whole on the plot frame. The result is stored as format item
// 155 (one AutoMoveInfo per matrix index) and as each label's stored offset
// (its meeting point from its event's anchor), which the placement at stored
// offsets reuses once the user turns automatic placement off.
#pragma once

#include <cstdint>
#include <vector>

#include "chart/kinds/special/time_line_records.h"

// The row maxima: A largest text extent and B largest descent of the inner
// row, C and D the same of the outer row, E largest width of the inner row.
struct RowMaxima {
  int32_t A = 0, B = 0, C = 0, D = 0, E = 0;
};

int16_t AutoMovement2(Handle matrix, TimeLineBuildState* state);
int16_t InitializeAutoInfoHandle(Handle matrix, const TimeLineBuildState& state, std::vector<AutoMoveInfo>* entries,
                                 RowMaxima* maxima);
int16_t PositionLabels(Handle matrix, const TimeLineBuildState& state, std::vector<AutoMoveInfo>* entries,
                       int32_t* total, int16_t angle, const RowMaxima& maxima);
int16_t CompareLabelsLengthToAxis(int32_t total, int16_t* fits);
// Whether any two labels overlap (touching edges do not count).
int16_t CheckLabelsForIntersection(Handle matrix, const TimeLineBuildState& state, int16_t* overlap);
// The text extent of a label: from the top of its text to its last baseline.
int32_t TextExtent(const LabelRecord& label);
