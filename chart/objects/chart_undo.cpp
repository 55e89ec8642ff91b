// The chart side of drawing undo (see chart_undo.h).
#include "chart/objects/chart_undo.h"

#include "chart/engine/chart_list.h"
#include "chart/engine/chart_records.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/current_chart.h"
#include "chart/engine/dirty_record.h"
#include "drawing/window/chart_window_services.h"
#include "drawkit/element_loop.h"
#include "drawkit/selection_edits.h"
#include "foundation/dispatch.h"
#include "foundation/handles.h"
#include "foundation/liststore.h"

namespace {

bool ChartEntry(int16_t chartId, ChartRec* out) {
  Handle charts = GetChartList();
  return chartId > 0 && charts && GetListItem(charts, 0, chartId, out, sizeof *out) == 0;
}

bool PutChartEntry(int16_t chartId, const ChartRec& chart) {
  Handle charts = GetChartList();
  return charts && SetListItem(charts, 0, chartId, &chart, sizeof chart) == 0;
}

}  // namespace

Handle SaveChartsFormat(int16_t chartId) {
  ChartRec chart{};
  if (!ChartEntry(chartId, &chart) || !IsValidHdl(chart.formatList)) return Handle();
  return CloneHandle(chart.formatList);
}

int16_t SwapChartsFormats(int16_t chartId, Handle* old, Handle replacement, bool dirty) {
  ChartRec chart{};
  if (!ChartEntry(chartId, &chart)) return 0;
  *old = chart.formatList;
  chart.formatList = replacement;
  if (!PutChartEntry(chartId, chart)) {
    *old = Handle();
    return 0;
  }
  if (dirty && replacement) FilthifyFormat(replacement);
  // The current chart's globals held the list now swapped out (and a 3-D
  // chart its scene from it): the chart is made current again from the new one.
  if (chartId == theChartID) ForgetCurrentChart();
  return 1;
}

bool GetAPlotFrame(int16_t chartId, LargeRect* frame) {
  ChartRec chart{};
  if (!ChartEntry(chartId, &chart)) return false;
  *frame = chart.plotFrame;
  return true;
}

bool WriteChartPlotFrame(int16_t chartId, const LargeRect& frame) {
  ChartRec chart{};
  if (!ChartEntry(chartId, &chart)) return false;
  chart.plotFrame = frame;
  return PutChartEntry(chartId, chart);
}
