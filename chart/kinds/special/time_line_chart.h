// The time-line chart (kind 21): dated events along one date axis through
// the middle of a squashed plot frame, with major and minor ticks, the
// engine's tick labels and titles, and every event shown as a text label
// joined to its date by a bent event tick. This file holds the kind's three
// table entries, the order of the build, the frame, the axis line and its
// ticks, the making of the event labels and the sorting of the events along
// the axis that both label placements walk.
#pragma once

#include <cstdint>

#include "chart/engine/chart_records.h"
#include "chart/kinds/special/time_line_records.h"

// The build's answer when no event has a date while row titles hold
// numbers: the dates were put where the event names go.
constexpr int16_t kTimeLineDatesInRowTitles = 4051;

int16_t BuildTimeLineChart();
// Whether no event of any series has a date while some event's name (a row
// title) is a number: the dates stand in the row titles.
bool TimeLineDatesInRowTitles();
int16_t FormatTimeLineChart();
int16_t DefaultTimeLineParts(FormatRequest* request);

int16_t SquashThePlotFrame();
int16_t BuildTimeLineGridsTicks(TimeLineBuildState* state);
int16_t BuildTimeLineAxes(TimeLineBuildState* state);
int32_t InitUserTickLength(int16_t item, int16_t axis);
int16_t InitGridTickLoop(int16_t axis, int16_t item, TimeLineBuildState* state, const Axis* record,
                         const GridTick* gridTick, int32_t length);
int16_t DoGridTickLoop(TimeLineBuildState* state, const Axis* record, int16_t axis);
int16_t TickPoints(TimeLineBuildState* state, const Axis* record, int16_t axis, const double* value);
int16_t BuildEventLabels(Handle matrix, TimeLineBuildState* state);
// Fills state->positions and state->sorted; *count the number of matrix
// indexes. 0, or the first error (an axis served from defaults included).
int16_t LoadIndexHandlesAndSort(int32_t* count, TimeLineBuildState* state);
