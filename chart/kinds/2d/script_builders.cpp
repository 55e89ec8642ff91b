/*
 * Fills entries of the shared ScriptSteps table with the two-dimensional builders, so that chart
 * scripts reach them through function pointers. Entries not assigned here keep their values, and
 * installation must come before a script calls these.
 */
#include "chart/kinds/2d/script_builders.h"

#include "chart/engine/chart_scripts.h"
#include "chart/kinds/2d/area_builder.h"
#include "chart/kinds/2d/box_builder.h"
#include "chart/kinds/2d/connector_lines.h"
#include "chart/kinds/2d/depth_setup.h"
#include "chart/kinds/2d/error_bars.h"
#include "chart/kinds/2d/filled_lines.h"
#include "chart/kinds/2d/line_builder.h"
#include "chart/kinds/2d/line_stitching.h"
#include "chart/kinds/2d/xy_boxes.h"

namespace {

// Adapts InitBuildDepth to the script entry: only depthOn is passed on, as 0 when the set-up
// fails.
int16_t DepthOf(int16_t* depthOn) {
  BuildDepthRec record;
  int16_t err = InitBuildDepth(&record);
  *depthOn = err ? 0 : record.depthOn;
  return err;
}

}  // namespace

void InstallKindScriptBuilders() {
  ScriptBuilders& b = ScriptSteps();
  b.buildBoxes = BuildBoxes;
  b.buildFilledLines = BuildFilledLines;
  b.buildLines = BuildLines;
  b.buildHighLowLines = BuildHighLowLines;
  b.buildDropLines = BuildDropLines;
  b.buildAreas = BuildAreas;
  b.buildXYBoxes = BuildXYBoxes;
  b.buildErrorBars = BuildErrorBars;
  b.rearrangeLineChart = RearrangeLineChart;
  b.adjustCurveEBForDepth = AdjustCurveEBForDepth;
  b.initBuildDepth = DepthOf;
}
