// The later steps of the kinds. Tick labels, their rotation, the axis titles,
// the data symbols and the value labels belong to the chart-text library and
// are installed from the start; error bars and fitted curves have no owner
// yet and answer 0 until one installs its step.
#include "chart/kinds/2d/later_steps.h"

#include "chart/axes/axis_titles.h"
#include "chart/axes/data_symbols.h"
#include "chart/axes/label_rotation.h"
#include "chart/axes/symbol_values.h"
#include "chart/axes/tick_labels.h"
#include "foundation/entry_call.h"

namespace {
KindLaterSteps gSteps = [] {
  KindLaterSteps r{};
  r.buildTickLabels = BuildTickLabels;
  r.rotateLabels = RotateLabels;
  r.buildTitles = BuildTitles;
  r.buildSymbols = BuildSymbols;
  r.buildValues = BuildValues;
  return r;
}();
}  // namespace

KindLaterSteps& LaterSteps() { return gSteps; }

int16_t RunErrorBars() { return CallEntry(gSteps, &KindLaterSteps::buildErrorBars); }
int16_t RunTickLabels(int16_t h) { return CallEntry(gSteps, &KindLaterSteps::buildTickLabels, h); }
int16_t RunRotateLabels(int16_t a, int16_t b) { return CallEntry(gSteps, &KindLaterSteps::rotateLabels, a, b); }
int16_t RunTitles() { return CallEntry(gSteps, &KindLaterSteps::buildTitles); }
int16_t RunSymbols(int16_t h) { return CallEntry(gSteps, &KindLaterSteps::buildSymbols, h); }
int16_t RunValues(int16_t h) { return CallEntry(gSteps, &KindLaterSteps::buildValues, h); }
int16_t RunCurve() { return CallEntry(gSteps, &KindLaterSteps::buildCurve); }
