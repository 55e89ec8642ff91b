// A chart's General record (see chart_general.h).
#include "chart/objects/chart_general.h"

#include "chart/engine/chart_list.h"
#include "foundation/liststore.h"

// Two list reads in a row, the chart's entry and then item 1 of its format list; a failure in
// either answers false.
bool ReadGeneral(int16_t chartId, General* out) {
  Handle charts = GetChartList();
  ChartRec rec{};
  if (!charts || GetListItem(charts, 0, chartId, &rec, sizeof rec) || !rec.formatList) return false;
  return GetListItem(rec.formatList, 0, 1, out, sizeof *out) == 0;
}
