// The chart element: a chart on a drawing page is one element whose data
// handle is a second element table, the chart's part table, filled by the
// chart engine with the chart's pieces. The element keeps the chart id (its
// series word), the chart kind (its category word), its bounds on the page
// and the link to a table chart that shows the same data. It draws nothing
// of its own: it draws its part table, hit-tests it and highlights it.
//
// ChartClass is the class of live two-dimensional charts (kind 10); its
// moves, resizes and view changes are in chart_moves.cpp, the rebuild in
// chart_updating.cpp, the clicks on its pieces in chart_clicks.cpp.
#pragma once

#include <cstdint>

#include "chart/engine/chart_records.h"
#include "foundation/chart_kinds.h"
#include "drawkit/element_table.h"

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

int32_t ChartClass(int32_t message, intptr_t object, intptr_t parameter);

void SetChartType(ElementRec* element, uint32_t generalFlags, int16_t message);
bool IsItAChart(int16_t elementKind);
// 0, or -1 when the table or its two chart handles could not be made.
int16_t MakeNewChartElementTable(Handle* where, int16_t size);
void UnlinkTables(WindowRef window, Handle table, int16_t chartId);
bool LookForLinkedChart(WindowRef window, int16_t drawingId, Handle table, int16_t chartId, ChartPlaceRec* out);
bool FindAttachedChart(WindowRef window, int16_t chartId, ChartPlaceRec* out);
int16_t MakeChartFormatDirty(int16_t chartId);

// Makes element n of the table the window's selected chart (the selection
// summary's chart fields) with no piece selected, and empties the click
// history.
void SelectChart(WindowRef window, Handle table, int16_t n);
// As SelectChart for a table-like chart whose table is already recorded:
// it becomes the element whose border controls show (a placeholder only
// loses its cell selection).
void SelectTableChart(WindowRef window, Handle table, int16_t n);
// The window has no selected chart any more: no chart id, element, piece or
// sub-chart, a table chart's border controls dropped, the click history
// emptied. Every loss of the selection comes here.
void ClearSelectedChart(WindowRef window);
// The window's selected chart id; -1 without a window or a selection.
int16_t GetSelectedChart(WindowRef window);

// Sends 46 (91 for a placeholder) to ChartClass for the front document
// window, selects the new element; its number + 1, or 0.
int16_t InstallTheChart(int16_t chartId, Handle table, ChartKind kind, int16_t placeholder);

