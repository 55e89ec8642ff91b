/*
 * Fills the shared table of build steps with this library's functions, so the chart scripts reach
 * them through that table; nothing is built here.
 */
#include "chart/axes/script_builders.h"

#include "chart/axes/axis_lines.h"
#include "chart/axes/axis_titles.h"
#include "chart/axes/chart_back.h"
#include "chart/axes/data_symbols.h"
#include "chart/axes/grids_ticks.h"
#include "chart/axes/label_rotation.h"
#include "chart/axes/symbol_values.h"
#include "chart/axes/tick_labels.h"
#include "chart/engine/chart_scripts.h"

void InstallAxisScriptBuilders() {
  // Held by reference: assigning to a copy would leave the table that ScriptSteps hands out
  // unchanged.
  ScriptBuilders& b = ScriptSteps();
  b.buildChartBack = BuildChartBack;
  b.buildBackPlane2 = BuildBackPlane2;
  b.buildOneAxisGridsTicks = BuildOneAxisGridsTicks;
  b.buildOneAxis = BuildOneAxis;
  b.buildOneAxisTickLabels = BuildOneAxisTickLabels;
  b.rotateLabels = RotateLabels;
  b.buildOneAxisTitle = BuildOneAxisTitle;
  b.buildValues = BuildValues;
  b.buildSymbols = BuildSymbols;
}
