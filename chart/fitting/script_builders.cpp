/*
 * Fills the table of function pointers behind ScriptSteps, through which the chart scripts reach
 * the code that builds each part of a chart. Every entry is a plain assignment, so installing
 * twice leaves the same table. The entries hold the builders themselves, except the depth set-up,
 * which goes through a small adapter. Installation has to come before a script calls a step
 * through the table.
 */
#include "chart/fitting/script_builders.h"

#include "chart/axes/axis_lines.h"
#include "chart/axes/axis_titles.h"
#include "chart/axes/chart_back.h"
#include "chart/axes/data_symbols.h"
#include "chart/axes/grids_ticks.h"
#include "chart/axes/label_rotation.h"
#include "chart/axes/symbol_values.h"
#include "chart/axes/tick_labels.h"
#include "chart/engine/chart_scripts.h"
#include "chart/fitting/curve_pipeline.h"
#include "chart/kinds/2d/area_builder.h"
#include "chart/kinds/2d/box_builder.h"
#include "chart/kinds/2d/connector_lines.h"
#include "chart/kinds/2d/depth_setup.h"
#include "chart/kinds/2d/error_bars.h"
#include "chart/kinds/2d/filled_lines.h"
#include "chart/kinds/2d/line_builder.h"
#include "chart/kinds/2d/line_stitching.h"
#include "chart/kinds/2d/xy_boxes.h"
#include "chart/kinds/round/bubbles.h"
#include "chart/kinds/special/whisker_chart.h"

namespace {

// Reduces the depth record to an error and one flag; after an error the record is not read and
// *depthOn becomes 0.
int16_t DepthOf(int16_t* depthOn) {
  BuildDepthRec record;
  int16_t err = InitBuildDepth(&record);
  *depthOn = err ? 0 : record.depthOn;
  return err;
}

}  // namespace

void InstallScriptBuilders() {
  // A copy in place of the reference would leave the scripts' table unfilled.
  ScriptBuilders& b = ScriptSteps();
  b.buildChartBack = BuildChartBack;
  b.buildOneAxisGridsTicks = BuildOneAxisGridsTicks;
  b.buildOneAxisTitle = BuildOneAxisTitle;
  b.buildOneAxisTickLabels = BuildOneAxisTickLabels;
  b.buildOneAxis = BuildOneAxis;
  b.rotateLabels = RotateLabels;
  b.buildBoxes = BuildBoxes;
  b.buildFilledLines = BuildFilledLines;
  b.buildLines = BuildLines;
  b.buildCurve = BuildCurve;
  b.buildHighLowLines = BuildHighLowLines;
  b.buildDropLines = BuildDropLines;
  b.buildAreas = BuildAreas;
  b.buildBubbles = BuildBubbles;
  b.buildWhiskers = BuildWhiskers;
  b.buildXYBoxes = BuildXYBoxes;
  b.buildSymbols = BuildSymbols;
  b.buildErrorBars = BuildErrorBars;
  b.buildValues = BuildValues;
  b.rearrangeLineChart = RearrangeLineChart;
  b.adjustCurveEBForDepth = AdjustCurveEBForDepth;
  b.initBuildDepth = DepthOf;
  b.buildBackPlane2 = BuildBackPlane2;
}
