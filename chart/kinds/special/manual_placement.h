// Placement of a time-line chart's event labels at their stored offsets,
// used while automatic placement is off (the user dragged a label or turned
// it off in the options dialog). Each label is turned to its angle and moved
// so that the point where its tick meets it lands at its stored offset from
// its event's anchor on the centre line; tick lengths changed since the last
// automatic placement move every label away from the axis by the change.
#pragma once

#include <cstdint>

#include "chart/kinds/special/time_line_records.h"

int16_t ManualMovement(Handle matrix, TimeLineBuildState* state);
void RotateLabelInCorner(int16_t label, int16_t angle, int16_t series, int16_t category);
int16_t WillTickBeSwitched(int16_t axis, int16_t* first, int16_t* edge, int32_t targetV, int32_t targetH,
                           int32_t width, int32_t height);
int16_t GetLabelMeetsTickPoint(int16_t axis, int16_t angle, LargePoint* meeting, const LargeRect& bounds,
                               int16_t edge, int32_t descent);
