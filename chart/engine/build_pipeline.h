// The build pipeline: a chart's parts are rebuilt from scratch into its own
// element table by MakeChart, which makes the chart current, reads its data,
// scales its axes, makes the tick lists and hands over to the chart script
// or the build procedure of its kind, then layers the labels over the data.
#pragma once

#include <cstdint>

#include "chart/engine/chart_records.h"
#include "foundation/entry_call.h"
#include "platform/memory/memory.h"

typedef uint32_t WindowRef;

int16_t MakeChart(int16_t chartId, WindowRef window, ChartRec* chart, Handle* table, int16_t rebuild);
// A part that found no record left in the table answers a store that
// failed: when the table had grown to the most records it numbers, that
// limit is what the chart met (kChartTooManyParts), not memory. Any other
// error is answered as it is.
int16_t PartLimitOr(int16_t err, Handle table);
int16_t BuildParts(Handle* table);
int16_t FixIntersect();
int16_t ClearGatherDirty();
int16_t MakeOldChart(int16_t chartId, WindowRef window, Handle* table);
int16_t MakeNewChart(int16_t chartId, WindowRef window, ChartRec* chart, Handle* table);
