// The window's selected chart (see selected_chart.h).
#include "chart/objects/selected_chart.h"

#include "chart/objects/chart_elements.h"
#include "chart/objects/click_history.h"
#include "chart/objects/table_controls.h"

// Records a drawing window's selected chart in the window's other-info handle and keeps a table
// chart's border controls in step with it. SelectionSummary returns a raw pointer into that
// handle, so it is fetched again after a call that may move memory. Table charts also pass through
// DropTableControls and TableBorderInval, which read the fields written here.
OtherDrawData* SelectionSummary(WindowRef window) {
  Handle h = WindowOtherInfo(window);
  return h && mem::GetSize(h) >= int32_t(sizeof(OtherDrawData)) ? reinterpret_cast<OtherDrawData*>(*h) : nullptr;
}

void SelectChart(WindowRef window, Handle table, int16_t n) {
  OtherDrawData* d = SelectionSummary(window);
  const ElementRec* e = ElementAt(table, n);
  if (!d || !e || !IsItAChart(e->kind)) return;
  // Another chart's table controls go; a live table chart shows its own.
  const bool showsControls = IsTableLikeChart(ChartKindOrNone(e->category)) && e->kind != kKindUnchart;
  // This has to precede the writes below: DropTableControls finds the band to invalidate from the
  // chart still recorded as selected.
  if (TableSelection(window) && (!showsControls || d->selectedChartId != e->seriesId)) {
    DropTableControls(window);
    d = SelectionSummary(window);
  }
  d->selectedChart = n;
  d->selectedChartId = e->seriesId;
  d->selectedSubChart = -1;
  d->selectedPart = -1;
  d->subChartTable = table == WindowElementTable(window) ? Handle() : table;
  ClearClicks();
  // Runs last because it looks up the element through the fields just written.
  if (showsControls) TableBorderInval(window, 0);
}

void SelectTableChart(WindowRef window, Handle table, int16_t n) {
  OtherDrawData* d = SelectionSummary(window);
  const ElementRec* e = ElementAt(table, n);
  if (!d || !e || !IsItAChart(e->kind)) return;
  if (e->kind == kKindUnchart) {
    DropTableControls(window);
    return;
  }
  // Just the element index is refreshed; selectedChartId and subChartTable keep what SelectChart
  // recorded.
  d->selectedChart = n;
  if (IsTableLikeChart(ChartKindOrNone(e->category))) TableBorderInval(window, 0);
}

void ClearSelectedChart(WindowRef window) {
  if (!SelectionSummary(window)) return;
  // A table chart's border controls go with it (85 with 1, the record disposed of).
  if (TableSelection(window)) DropTableControls(window);
  OtherDrawData* d = SelectionSummary(window);
  d->selectedChart = -1;
  d->selectedChartId = -1;
  d->selectedSubChart = -1;
  d->selectedPart = -1;
  d->subChartTable = Handle();
  d->partData = Handle();
  ClearClicks();
}

int16_t GetSelectedChart(WindowRef window) {
  const OtherDrawData* d = window ? SelectionSummary(window) : nullptr;
  return d ? d->selectedChartId : int16_t(-1);
}
