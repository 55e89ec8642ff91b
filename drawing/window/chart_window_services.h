// What the chart subsystem does in drawing windows: a chart selected by an
// arrow click becomes the window's selected chart, a further click on it (not
// rotated) is a click inside the chart, a press on a handle of a selected
// chart may drag its plot frame (0 when it did), and the charts follow the
// window's view in (with the class of the view left) and out, and the arrow
// tool's mouse shows the value label under it. Null: charts are selected,
// dragged and resized as any element, views change alone and no value is
// shown.
#pragma once

#include <cstdint>

#include "drawkit/element_table.h"
#include "drawkit/large_coords.h"
#include "foundation/dispatch.h"
#include "foundation/entry_call.h"

struct ChartWindowServices {
  void (*selectChart)(WindowRef window, Handle table, int16_t n);
  // The window's selected chart forgotten, with its piece and table controls.
  void (*clearSelectedChart)(WindowRef window);
  int16_t (*clickChart)(WindowRef window, Handle table, int32_t v, int32_t h, WindowClickParams* click);
  int16_t (*resizePlotFrame)(WindowRef window, Handle table, int16_t n, int32_t v, int32_t h);
  void (*viewIn)(WindowRef window, intptr_t leftClass);
  void (*viewOut)(WindowRef window);
  void (*showValueUnderMouse)(WindowRef window, Point local);
  // The chart side of undo (null: charts take no part in undo): a copy of a
  // chart's format list, the exchange of it with a saved one, and the
  // chart's plot frame read and written.
  Handle (*saveChartsFormat)(int16_t chartId);
  int16_t (*swapChartsFormats)(int16_t chartId, Handle* old, Handle replacement, bool dirty);
  bool (*getAPlotFrame)(int16_t chartId, LargeRect* frame);
  bool (*writeChartPlotFrame)(int16_t chartId, const LargeRect& frame);
  // Duplicate: the current chart forgotten before the copies are placed, and
  // the copied charts' records made to name their new elements (null: the
  // copies keep their records as they are).
  void (*forgetCurrentChart)();
  void (*verifyChartData)(WindowRef window, Handle table);
  // The chart of the open append-data window, which Clear spares (-1 none).
  int16_t (*appendingChartId)();
  // A new chart whose frame the user drags out on the page: whether one is
  // awaited, and the making of it in the dragged frame (null: the chart's
  // own frame with its top-left at the click). 0 when it was not made.
  bool (*awaitingChartFrame)();
  int16_t (*makeChartInFrame)(WindowRef window, const LargeRect* dragged, LargePoint click);
  // A table chart's selected cells marked in its part table for the
  // selection summary (false: not the selected table chart, or no cells
  // selected), and unmarked again after (mark false).
  bool (*markSelectedCells)(WindowRef window, ElementRec* chart, bool mark);
  // The chart rebuilt with its baseline flag turned over (null: the key does nothing).
  void (*toggleBaseline)(WindowRef window, int16_t chartId);
};
void SetChartWindowServices(const ChartWindowServices* services);  // null removes them
const ChartWindowServices& ChartWindowServicesNow();
// Calls an entry of the chart window services installed: a missing entry does nothing and
// answers 0, false or null.
template <class Answer, class... Params>
auto CallChartWindow(Answer (*ChartWindowServices::*entry)(Params...), EntryArg<Params>... args) {
  return CallEntry(ChartWindowServicesNow(), entry, std::forward<Params>(args)...);
}
