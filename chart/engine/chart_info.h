// The info list of a notebook: for every chart, where its chart element lives
// (drawing, element table, element number) and which data sheet it reads, so
// that a change of data finds the charts to redraw and a chart id finds its
// element without a search. Entries at a chart id hold the ChartDataRec; the
// entry at minus a sheet id is a container of the ids of the charts reading
// that sheet. A stale record repairs itself by a search of the drawings.
#pragma once

#include <cstdint>

#include "chart/engine/chart_records.h"
#include "platform/memory/memory.h"

typedef uint32_t WindowRef;
struct ElementRec;

#pragma pack(push, 2)
struct ChartDataRec {
  int16_t kind;           // 0: the first four bytes of the General record
  uint16_t generalFlags;  // 2
  int16_t word4;
  int16_t chartId;        // 6
  int16_t multiChart;     // 8: nonzero for a sub-chart of a multi-chart
  int16_t drawingId;      // 10
  int16_t sheetId;        // 12
  uint32_t formatList;    // 14: a copy of the chart-list entry, handles as references
  LargeRect plotFrame;    // 18
  uint32_t dataTypeList;  // 34
  uint32_t table;         // 38: the element table holding the chart element
  int32_t element;        // 42: its number; -1 not yet known
  uint32_t partTable;     // 46: the chart element's part table
  uint32_t gatherOffset;  // 50
};
#pragma pack(pop)
static_assert(sizeof(ChartDataRec) == 54, "ChartDataRec is 54 bytes");

// One chart element found in the notebook's drawings (16 bytes).
#pragma pack(push, 2)
struct ChartLocator {
  uint16_t drawingId;
  int16_t chartId;
  uint32_t window;
  uint16_t element;
  uint32_t table;
  uint16_t flags;  // bit 0: made
};
#pragma pack(pop)
static_assert(sizeof(ChartLocator) == 16, "ChartLocator is 16 bytes");

// The drawing whose charts are being collected; -1 otherwise.
extern int16_t theCollectDrawingId;

// The record's offset in the info list, or 0; a positive id repairs a stale record first.
int32_t GetChartData(int16_t chartId, ChartDataRec* out);
int32_t GetChartDataPtr(int16_t chartId);
int32_t FindChartInfo(int16_t chartId, int16_t drawingId, ChartDataRec* out);
int16_t SearchDrawLoop(WindowRef window, Handle table, int16_t chartId);
// The chart element of chart id in the table (a negative number or no table:
// the info record's); null when not found. Valid until the table changes.
ElementRec* FindChartElement(Handle table, int16_t element, int16_t chartId);
int16_t VerifyChartData(WindowRef window, Handle table);
int16_t UpdateChartData(int16_t chartId, int32_t element, Handle table, Handle partTable);
int16_t CollectChartData(int16_t chartId, int32_t element, Handle table, Handle partTable);
// 1 when the chart or sheet id is below 1, else 0 or the list store's error.
int16_t AddChartData(ChartDataRec* record);
int16_t SetChartData(int16_t chartId, int32_t offset, const ChartDataRec* record);
void SetHardChartData(ChartDataRec* record, int16_t chartId);
void UpdateZeroSheetID(ChartDataRec* record);
int16_t DeleteChartData(int16_t chartId);
int32_t GetNextChartID(int16_t sheetId, int16_t* chartId);
// Rebuilds the current notebook's info list from the charts of its drawings.
int16_t CreateChartData();

// Every chart element of the current notebook's drawings shown in the window
// (all for 0): a handle of ChartLocator records the caller owns, 0 for none.
// Kept with the chart selection (chart_selection.h).
Handle FindCharts(WindowRef window);
