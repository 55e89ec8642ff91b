// The layout of the quality-control variable chart (kind 56): a chart of
// two sub-charts, an X-bar chart and a range or deviation chart, stacked in
// its plot frame (or side by side when the frame is wider than high), each
// given a new plot frame and made again into a new part table.
#pragma once

#include <cstdint>

#include "drawkit/element_table.h"
#include "drawkit/large_coords.h"
#include "platform/memory/memory.h"

// The record of the chart class's message 37: the sub-chart to make again
// and the part table to make it into.
struct RemakeChartRecord {
  int16_t chartId;
  Handle partTable;
};
constexpr int16_t kRemakeChartMessage = 37;

// What the label room of a sub-chart is measured from: the count of its
// elements of a part, the tallest and the widest of them and the first.
struct FoundElements {
  int16_t count;
  LargeRect tallest, widest;
  const ElementRec* first;
};

// The chart objects' calls the layout makes a sub-chart again with.
struct QCLayoutServices {
  // Gives the chart its plot frame.
  void (*resetPlotFrame)(int16_t chartId, const LargeRect* frame);
  // A new empty part table; false when none can be made.
  bool (*makeNewChartElementTable)(Handle* table);
  // The chart class's message (37: make the chart again); 0 on success.
  int32_t (*chartClass)(int16_t message, WindowRef window, const RemakeChartRecord* record);
  void (*findChartElements)(Handle partTable, int16_t partId, FoundElements* found);
};
void SetQCLayoutServices(const QCLayoutServices* services);
const QCLayoutServices& QCLayoutServicesNow();

// The entry of the resize table for kind 56: a negative mode fits the
// sub-charts' frames to the plot frame, any other inside it. 1 laid out, 0
// when the part table (theEHH) does not start with two sub-charts.
int16_t ResizeQCVariableParts(int16_t mode);
void ResizeVerticalInsidePlotFrame(int16_t a, int16_t b);
void ResizeVerticalToPlotFrame(int16_t a, int16_t b);
void ResizeHorizontalInsidePlotFrame(int16_t a, int16_t b);
void ResizeHorizontalToPlotFrame(int16_t a, int16_t b);
// Moves the frame by the change from the old to the new rectangle and
// makes room for turned axis labels.
void ResizeChartFrame(Handle partTable, const LargeRect* oldRect, const LargeRect* newRect, LargeRect* frame);
// Gives the sub-chart the frame and makes it again; false when it could
// not be made (its old frame and parts are kept).
bool ResizeQCChart(int16_t parentId, int16_t subId, const LargeRect* frame, Handle partTable, int16_t element);
// The part id of axis 3's tick labels.
void SetAxisInfo(int16_t* partId);
