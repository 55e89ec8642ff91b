// What a chart's rebuild reaches of the data ranges, the
// edition publishers and the quality-control layout, installed at start-up.
#include <cstring>

#include "chart/engine/chart_fonts.h"
#include "chart/engine/chart_info.h"
#include "chart/kinds/2d/qc_layout.h"
#include "chart/kinds/2d/slick_ranges.h"
#include "chart/objects/chart_element.h"
#include "chart/objects/chart_updating.h"
#include "chart/objects/multi_chart.h"
#include "chart/objects/placeholder_element.h"
#include "chart/objects/plot_frame_resize.h"
#include "document/notebook_services.h"
#include "drawing/window/selection_summary.h"
#include "drawkit/element_table.h"
#include "foundation/messages.h"
#include "platform/memory/procs.h"
#include "sheet/sheet_services.h"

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

void UpdateAllCharts() { UpdateAll(1, 1); }
void CreateChartDataOf(Handle) { CreateChartData(); }
void MoviesNotCopied() { OKAlert(kMoviesNotCopiedMessage); }

}  // namespace

void InstallQCLayoutServices() {
  static QCLayoutServices layout{};
  layout.resetPlotFrame = [](int16_t chartId, const LargeRect* frame) { ResetPlotFrame(chartId, frame); };
  layout.makeNewChartElementTable = [](Handle* table) { return MakeNewChartElementTable(table, 1) == 0 && *table; };
  layout.chartClass = RemakeChart;
  layout.findChartElements = FindLabels;
  SetQCLayoutServices(&layout);
}

void InstallChartCopyServices() {
  ElementCopyServices copies = ElementCopyServicesNow();
  copies.duplicateChart = DuplicateChartRecords;
  copies.unChartClass = procs::RefOf(UnChartClass);
  // Movies stay behind when elements are copied; the user is told once a copy.
  copies.movieAlert = MoviesNotCopied;
  SetElementCopyServices(&copies);
}

namespace sheet_entry {

void UpdateAll() { UpdateAllCharts(); }
void CreateChartData(Handle notebook) { CreateChartDataOf(notebook); }

}  // namespace sheet_entry

