#include "chart/axes/install_steps.h"

#include "chart/axes/axis_titles.h"
#include "chart/axes/colour_scale_legend.h"
#include "chart/axes/date_axes.h"
#include "chart/axes/label_drawing.h"
#include "chart/axes/layering.h"
#include "chart/axes/legends.h"
#include "chart/axes/tick_list.h"
#include "chart/engine/build_state.h"

void InstallAxisBuildSteps() {
  InstallLabelDrawing();
  BuildSteps().setTickList = SetTickList;
  BuildSteps().moveToLast = MoveToLast;
  BuildSteps().buildLegend = BuildChartLegends;
  BuildSteps().setAxisTitles = SetAxisTitles;
  InstallDateAxes();
}
