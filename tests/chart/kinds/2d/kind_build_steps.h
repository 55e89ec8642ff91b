// The build steps of the axes and the two-dimensional kinds as the program
// installs them (InstallChartBuildSteps, a layer above the programs that
// build these pages): the spider chart's axis formats and the chart scripts
// are left out, so the kinds build through their own procedures.
#pragma once

#include "chart/kinds/2d/error_bar_settings.h"
#include "chart/kinds/2d/line_kind.h"
#include "chart/kinds/2d/process_data.h"
#include "tests/chart/axes/axis_build_steps.h"

inline ChartBuildSteps KindBuildSteps() {
  ChartBuildSteps steps = AxisBuildSteps();
  steps.processDataNeedsStart = ProcessDataNeedsStart;
  steps.startProcessData = StartProcessData;
  steps.processDataRequested = ProcessDataRequested;
  steps.processDataStarted = ProcessDataStarted;
  steps.doProcessData = DoProcessData;
  steps.makeChartNeedsRefresh = MakeChartNeedsRefresh;
  steps.cleanProcess = CleanProcess;
  steps.setStandardThings = SetStandardThings;
  steps.buildLineSeries = BuildLineSeries;
  return steps;
}
