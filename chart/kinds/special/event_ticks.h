// Event ticks: the bent line of three segments that joins every event label
// of a time-line chart to its date on the date axis. The near segment leaves
// the axis at right angles, the mid segment slants away from the axis and
// along it to the label's level, the far segment reaches the label at right
// angles to the axis and stops 2 points short of it. Where the tick meets
// its label decides the far end; a label that stands on the other side of
// the axis (beyond mid) or across it gets its tick switched to that side.
#pragma once

#include <cstdint>

#include "chart/engine/chart_records.h"
#include "chart/kinds/special/time_line_records.h"

int16_t BuildEventTicks(Handle matrix, TimeLineBuildState* state);
// Whether a label with these bounds reaches into the band of width mid
// beside the centre line on its own side.
bool LabelTooClose(const LargeRect& bounds, const TimeLineOptions& options);
// The point along the axis where a tick meets a label spanning lo..hi along
// it, moved by half a descent for turned text. Both placements use it.
int32_t MeetingAlongAxis(int16_t angle, int32_t lo, int32_t hi, int32_t descent);
// *switched is only ever set; the caller clears it. 0 or a read error.
int16_t FindWhereLabelMeetsTick(int16_t axis, int16_t angle, LargePoint* meeting, int32_t top, int32_t left,
                                int32_t bottom, int32_t right, int16_t* switched, int32_t descent,
                                bool tooClose);
int16_t KinkyTickPoints(TimeLineBuildState* state, const Axis* record, int16_t axis, const double* date,
                        int32_t meetingV, int32_t meetingH, int16_t switched);
