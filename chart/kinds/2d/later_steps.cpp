// The later steps of the kinds. Error bars, tick labels, their rotation, the
// axis titles, the data symbols and the value labels are called directly;
// fitted curves belong to curve fitting, a layer above, and answer 0 until
// it installs its step.
#include "chart/kinds/2d/later_steps.h"

#include "chart/axes/axis_titles.h"
#include "chart/axes/data_symbols.h"
#include "chart/axes/label_rotation.h"
#include "chart/axes/symbol_values.h"
#include "chart/axes/tick_labels.h"
#include "chart/kinds/2d/error_bars.h"
#include "foundation/entry_call.h"

namespace {
KindLaterSteps gSteps{};
}  // namespace

KindLaterSteps& LaterSteps() { return gSteps; }

int16_t RunErrorBars() { return BuildErrorBars(); }
int16_t RunTickLabels(int16_t h) { return BuildTickLabels(h); }
int16_t RunRotateLabels(int16_t a, int16_t b) { return RotateLabels(a, b); }
int16_t RunTitles() { return BuildTitles(); }
int16_t RunSymbols(int16_t h) { return BuildSymbols(h); }
int16_t RunValues(int16_t h) { return BuildValues(h); }
int16_t RunCurve() { return CallEntry(gSteps, &KindLaterSteps::buildCurve); }
