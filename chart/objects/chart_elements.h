// Chart elements in an element table: the flags and message records of the
// chart element class, the state its routines share, and the small routines
// that recognise, find, link and mark chart elements. The class itself is
// declared in chart_class.h.
#pragma once

#include <cstdint>

#include "chart/engine/chart_records.h"
#include "drawkit/element_table.h"
#include "foundation/chart_kinds.h"

// Element flags of chart elements.
enum : uint32_t {
  kChartFromPlaceholder = 0x20000,
  kChartLinked = 0x800000,
  kChartMarkedForUpdate = 0x4000000,
  kChartBaseline = 0x8000000,
};
constexpr int16_t kNoChartList = 4001;

// The parameter of messages 0, 37, 46, 61 and 91 (memory only).
struct ChartMakeRec {
  WindowRef window;
  Handle table;           // 0, 37: the empty part table; 46, 91: the finished one; 61: to throw away
  ChartRec* chart;        // 0: the new chart's record
  ElementRec* element;    // 61: the element, or none
  int16_t elementNumber;  // 46, 91: receives the element made
  int16_t chartId;        // 61: the element kind of the chart rebuilt
};

// Where a chart element was found.
struct ChartPlaceRec {
  int16_t drawingId;
  int16_t chartId;
  WindowRef window;
  int16_t elementNumber;
  Handle table;
  int16_t state;  // 1 found
};

extern int16_t LastChartElemIndex;
extern int16_t LinkForTableChart;
extern int16_t TableChartLink;
extern int16_t DontUnlink;
extern int16_t DontOffsetPlotframe;
extern int16_t ExceptionFlag;
extern int16_t AppendingChartID;  // -1 none

// 0, or -1 when the table or its two chart handles could not be made.
int16_t MakeNewChartElementTable(Handle* where, int16_t size);
void UnlinkTables(WindowRef window, Handle table, int16_t chartId);
bool LookForLinkedChart(WindowRef window, int16_t drawingId, Handle table, int16_t chartId, ChartPlaceRec* out);
bool FindAttachedChart(WindowRef window, int16_t chartId, ChartPlaceRec* out);
int16_t MakeChartFormatDirty(int16_t chartId);
