// What a chart's rebuild reaches of the axis titles, the data ranges, the
// edition publishers and the quality-control layout, installed at start-up.
#include <cstring>

#include "chart/axes/axis_titles.h"
#include "chart/kinds/2d/qc_layout.h"
#include "chart/kinds/2d/slick_ranges.h"
#include "chart/objects/chart_element.h"
#include "chart/objects/chart_updating.h"
#include "chart/objects/plot_frame_resize.h"
#include "document/notebook_services.h"
#include "drawing/window/selection_summary.h"

namespace {

// Message 37 of the chart class: the sub-chart made again from its format
// list into the record's part table.
int32_t RemakeChart(int16_t message, WindowRef window, const RemakeChartRecord* record) {
  ChartMakeRec make{};
  make.window = window;
  make.table = record->partTable;
  make.chartId = record->chartId;
  return ChartClass(message, intptr_t(window), intptr_t(&make));
}

void FindLabels(Handle partTable, int16_t partId, FoundElements* found) {
  LargeRect all{};
  int16_t first = -1;
  found->count = FindChartElements(0, partTable, &all, partId, &found->tallest, &found->widest, &first);
  found->first = found->count > 0 ? ElementAt(partTable, first) : nullptr;
}

}  // namespace

void InstallChartUpdateServices() {
  ChartUpdateServices update = ChartUpdateServicesNow();
  update.writeAxisLabels = [](int16_t chartId) { UpdateAxisLabels(chartId); };
  update.rangeRectForSeriesAndCategory = GetRangeRectForSeriesAndCategory;
  update.setPubsAfterChartCalc = [] {
    if (WindowRef window = GetCurrentDocumentWindow()) SetPubsAfterChartCalc(window, WindowElementTable(window));
  };
  SetChartUpdateServices(&update);
  static const QCLayoutServices layout = {
      [](int16_t chartId, const LargeRect* frame) { ResetPlotFrame(chartId, frame); },
      [](Handle* table) { return MakeNewChartElementTable(table, 1) == 0 && *table; },
      RemakeChart,
      FindLabels,
  };
  SetQCLayoutServices(&layout);
}
