// Making a chart current: loading its entry, format list, General record,
// gather and series counts into the current chart's variables
// (chart_state.h), forgetting it again, and the readers that make a chart
// current to answer (its memory, its General and Axis records).
#pragma once

#include <cstdint>

#include "chart/engine/chart_state.h"

// Makes a chart current; a three-dimensional chart (general flag 0x4) then
// loads its scene through the procedure the three-dimensional kinds install.
int16_t SetFormatGlobals(int16_t chartId);
void SetInit3dGlobalsProc(int16_t (*proc)());
bool Init3dGlobalsProcInstalled();
// The bytes a chart holds: its chart-list entry, format list and data type list.
int32_t GetChartMemory(int16_t chartId);
// The General record and the Axis records of axes 1 to 6 (axis n at byte
// 58 + 166 n); 1 when the chart could be made current, else 0.
constexpr int32_t kChartStuffSize = 58 + 166 * 7;
int16_t GetChartStuff(uint8_t* record, int16_t chartId);
// Forgets the current chart (switching documents, deleting charts, tests).
void ForgetCurrentChart();
