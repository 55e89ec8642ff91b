/*
 * Fills the shared table of build steps with the functions that carry them out, so that code
 * holding the table can run a step by its slot. The functions are only stored here, not called.
 */
#include "chart/kinds/round/build_steps_install.h"

#include "chart/axes/axis_titles.h"
#include "chart/axes/colour_scale_legend.h"
#include "chart/axes/layering.h"
#include "chart/axes/tick_list.h"
#include "chart/engine/build_state.h"
#include "chart/engine/chart_scripts.h"
#include "chart/kinds/2d/error_bar_settings.h"
#include "chart/kinds/2d/line_kind.h"
#include "chart/kinds/2d/process_data.h"
#include "chart/kinds/round/spider_chart.h"

void InstallChartBuildSteps() {
  // The table is taken by reference, so the assignments change the shared one, and a second call
  // leaves the same pointers in place.
  ChartBuildSteps& steps = BuildSteps();
  steps.setAxisTitles = SetAxisTitles;
  steps.processDataNeedsStart = ProcessDataNeedsStart;
  steps.startProcessData = StartProcessData;
  steps.processDataRequested = ProcessDataRequested;
  steps.processDataStarted = ProcessDataStarted;
  steps.doProcessData = DoProcessData;
  steps.makeChartNeedsRefresh = MakeChartNeedsRefresh;
  steps.cleanProcess = CleanProcess;
  steps.setStandardThings = SetStandardThings;
  steps.makeSpiderAxisFormats = MakeSpiderAxisFormats;
  steps.setTickList = SetTickList;
  steps.moveToLast = MoveToLast;
  steps.buildLegend = BuildChartLegends;
  steps.buildChartFromScript = BuildChartFromScript;
  steps.initChartFromScript = InitChartFromScript;
  steps.buildLineSeries = BuildLineSeries;
}
