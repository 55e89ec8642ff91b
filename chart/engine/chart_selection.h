// Charts found in the notebook's drawings, the charts to recalculate after
// a change of data, and the showing of a chart again after a change. The
// drawing window's selection and the rebuild of one chart element belong
// to the drawing window and the chart element, which install them.
#pragma once

#include <cstdint>

#include "drawkit/element_loop.h"
#include "foundation/entry_call.h"
#include "platform/memory/memory.h"

typedef uint32_t WindowRef;

// Element flag: the chart element is to be rebuilt from its data.
constexpr uint32_t kElemRecalcChart = 0x4000000;
// Preference flag: charts recalculate when their data change.
constexpr uint32_t kPrefsAutoChartRecalc = 0x20000;

struct ChartShowServices {
  // Rebuilds one chart element of the window (mode 1 shown, 0 recalculated).
  int16_t (*updateOne)(WindowRef window, int16_t chartId, int16_t mode);
  // The selected chart of a drawing window; -1 none.
  int16_t (*selectedChart)(WindowRef window);
  // Whether the window is a split window of a data pane and a drawing pane.
  bool (*isSplitDataAndDrawing)(WindowRef window);
  // Prepares the drawing pane, walks its chart elements with the callback
  // and releases the pane.
  void (*walkCharts)(WindowRef window, ElementLoopProc callback);
  // The token of the window's front sheet.
  uint32_t (*frontSheetToken)(WindowRef window);
};
void SetChartShowServices(const ChartShowServices* services);  // null removes them
const ChartShowServices& ChartShowServicesNow();
// Calls an entry of the chart show services installed: a missing entry does
// nothing and answers 0, false or null.
template <class Answer, class... Params>
auto CallChartShow(Answer (*ChartShowServices::*entry)(Params...), EntryArg<Params>... args) {
  return CallEntry(ChartShowServicesNow(), entry, std::forward<Params>(args)...);
}

// Appends the locators of the charts in one table, and of groups and
// multi-charts inside it.
void LookForCharts(WindowRef window, int16_t drawingId, Handle table, Handle* buffer);
// FindCharts(0) with the made flag cleared on every chart whose gather changed.
Handle MyCalcUpdate();
// Marks the chart elements whose gather changed, of the charts that read
// the sheet (0 all), to be rebuilt.
void CalcAutoUpdate(int16_t sheetId);
int16_t DoAutoChartRecalc();
int16_t UpdateChartFromData(WindowRef window, LoopRec* loop);
int16_t UShowTheChart(WindowRef window, int16_t chartId, int16_t honourShift);
int16_t ShowTheChart(WindowRef window);
