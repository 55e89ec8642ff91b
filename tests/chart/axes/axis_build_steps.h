// The build steps of the axes as the program installs them with the kinds'
// (InstallChartBuildSteps, a layer above this test program): every other
// step is left out.
#pragma once

#include "chart/axes/axis_titles.h"
#include "chart/axes/colour_scale_legend.h"
#include "chart/axes/layering.h"
#include "chart/axes/tick_list.h"
#include "chart/engine/build_state.h"

inline ChartBuildSteps AxisBuildSteps() {
  ChartBuildSteps steps{};
  steps.setAxisTitles = SetAxisTitles;
  steps.setTickList = SetTickList;
  steps.moveToLast = MoveToLast;
  steps.buildLegend = BuildChartLegends;
  return steps;
}
