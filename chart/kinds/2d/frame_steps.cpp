// The shared step sequences; the first error ends each.
#include "chart/kinds/2d/frame_steps.h"

#include "chart/axes/axis_lines.h"
#include "chart/axes/chart_back.h"
#include "chart/axes/grids_ticks.h"
#include "chart/axes/layering.h"
#include "chart/kinds/2d/connector_lines.h"
#include "chart/kinds/2d/later_steps.h"

// Chains build steps so that each runs only after the one before answered 0, and passes the first
// nonzero answer, negative ones included, straight to the caller.
int16_t BuildPlainFrame() {
  if (int16_t err = BuildBack()) return err;
  if (int16_t err = BuildGridsTicks(0)) return err;
  if (int16_t err = BuildGridsTicks(1)) return err;
  return BuildAxes();
}

int16_t BuildAxisTexts(int16_t h) {
  if (int16_t err = RunTickLabels(h)) return err;
  if (int16_t err = RunRotateLabels(0, 2)) return err;
  return RunTitles();
}

int16_t BuildHighLowMarks(int16_t h) {
  if (int16_t err = BuildHighLowLines(h)) return err;
  if (int16_t err = RunSymbols(h)) return err;
  if (int16_t err = RunValues(h)) return err;
  // Reached only after all three steps succeeded, since it reorders what they have built.
  MoveToLast(45);
  return 0;
}
