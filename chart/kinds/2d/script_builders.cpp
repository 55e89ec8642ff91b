#include "chart/kinds/2d/script_builders.h"

#include "chart/engine/chart_scripts.h"
#include "chart/kinds/2d/box_builder.h"
#include "chart/kinds/2d/depth_setup.h"
#include "chart/kinds/2d/filled_lines.h"
#include "chart/kinds/2d/line_builder.h"
#include "chart/kinds/2d/line_stitching.h"

namespace {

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
  b.rearrangeLineChart = RearrangeLineChart;
  b.adjustCurveEBForDepth = AdjustCurveEBForDepth;
  b.initBuildDepth = DepthOf;
}
