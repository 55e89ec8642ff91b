// Change of chart kind: a chart becomes another kind while keeping its data,
// formats and exceptions. The axes are switched when the new kind lies the
// other way, the general flags and axis records follow the new kind, and a
// few other items are adjusted. The change is made on a copy of the chart's
// format list, which replaces the chart's own only when every step worked.
#pragma once

#include <cstdint>

#include "foundation/chart_kinds.h"
#include "platform/memory/memory.h"

// 0, 4001 without a chart list, 4022 when the copy cannot be made, or the
// error of the first step that failed (the chart is then unchanged).
int16_t ChangeChartType(int16_t chartId, ChartKind newKind);
int16_t DoAxesNeedSwitching(ChartKind newKind);
int16_t FiddleGeneralBits(ChartKind newKind);
int16_t FiddleAxisBits(ChartKind newKind, uint8_t* stuff, ChartKind oldKind);
int16_t FiddleOtherFormats(ChartKind newKind, ChartKind oldKind);
// Switches axes 1 and 3, and 2 and 4, of the current list in place; 0, or
// 4022 (the list is then unchanged).
int16_t SwitchAxes();
// A new list like the given one with the entries of axes a and b traded in
// every per-axis container; 0 when it cannot be made.
Handle CopySwitchedFormat(Handle formatList, int16_t a, int16_t b);
int16_t SwitchFormatSeries(Handle source, Handle destination, int16_t containerId, int16_t a, int16_t b);
// One item, or a whole container, copied under a new id: 0, a list store
// error, or 1 when a plain item and a container are mixed.
int16_t CopyFormats(Handle source, int32_t sourceContainer, int16_t sourceId, Handle destination,
                    int32_t destinationContainer, int16_t destinationId);
