// The current chart: the process-wide variables every reader of chart
// settings relies on, making a chart current, making a new chart's format
// list, and keeping the General record in step with the plot frame.
#pragma once

#include <cstdint>

#include "chart/engine/chart_records.h"
#include "chart/engine/kind_table.h"
#include "platform/memory/memory.h"

typedef uint32_t WindowRef;

extern int16_t theChartID;  // -1: none
extern Handle theChartList;
extern ChartRec theChart;
extern Handle theFormatList;
extern General theGeneral;
extern int16_t theChartType;
extern Handle theDataTypeList;
extern Handle theGatherList;
extern Handle theInfoList;
extern WindowRef theChartWindow;
extern Handle theEHH;
extern uint16_t gSuppressDirty;
extern uint16_t UsePictoSymbols;
extern int16_t theNumSeries;
extern int16_t theNumCategories;

// Makes a chart current; a three-dimensional chart (general flag 0x4) then
// loads its scene through the procedure the three-dimensional kinds install.
int16_t SetFormatGlobals(int16_t chartId);
void SetInit3dGlobalsProc(int16_t (*proc)());
bool Init3dGlobalsProcInstalled();
int16_t InitChFormat(int16_t kind, ChartRec* chart);
int16_t SetGeneral();
int16_t SetUsesSpecialColors();
int16_t SetLegendFrame();
int16_t SetPlotFrame(const LargeRect& frame);
// Maps the plot frame of chart |id| from one rectangle to another (the chart
// element moved or resized); 0, 4001 or the list store's error.
int16_t SetNewPlotFrame(int16_t chartId, const LargeRect& source, const LargeRect& destination);
// The bytes a chart holds: its chart-list entry, format list and data type list.
int32_t GetChartMemory(int16_t chartId);
// The General record and the Axis records of axes 1 to 6 (axis n at byte
// 58 + 166 n); 1 when the chart could be made current, else 0.
constexpr int32_t kChartStuffSize = 58 + 166 * 7;
int16_t GetChartStuff(uint8_t* record, int16_t chartId);
void InitChartGlobals();
// Forgets the current chart (switching documents, deleting charts, tests).
void ForgetCurrentChart();
