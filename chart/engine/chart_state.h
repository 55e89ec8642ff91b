// The current chart's variables: the process-wide state every reader of
// chart settings relies on, and the General record re-read from the format
// list. Making a chart current is current_chart.h; a new chart's format list
// is new_chart_format.h; the plot and legend frames are plot_frame.h.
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
extern ChartKind theChartType;
extern Handle theDataTypeList;
extern Handle theGatherList;
extern Handle theInfoList;
extern WindowRef theChartWindow;
extern Handle theEHH;
extern uint16_t gSuppressDirty;
extern uint16_t UsePictoSymbols;
extern int16_t theNumSeries;
extern int16_t theNumCategories;
// Set when a part of the chart being built found its table grown to the
// most records it numbers; cleared when a new chart's build begins.
extern bool thePartTableFilled;
// The pieces the data of the chart being built take at least, as counted
// before its build (0: not counted).
extern int32_t thePiecesNeeded;

// Re-reads the General record (format item 1) of the current format list.
int16_t SetGeneral();
