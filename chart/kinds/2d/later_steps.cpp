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

namespace {
KindLaterSteps gSteps{nullptr, BuildTickLabels, RotateLabels, BuildTitles, BuildSymbols, BuildValues, nullptr};
}  // namespace

KindLaterSteps& LaterSteps() { return gSteps; }

int16_t RunErrorBars() { return gSteps.buildErrorBars ? gSteps.buildErrorBars() : 0; }
int16_t RunTickLabels(int16_t h) { return gSteps.buildTickLabels ? gSteps.buildTickLabels(h) : 0; }
int16_t RunRotateLabels(int16_t a, int16_t b) { return gSteps.rotateLabels ? gSteps.rotateLabels(a, b) : 0; }
int16_t RunTitles() { return gSteps.buildTitles ? gSteps.buildTitles() : 0; }
int16_t RunSymbols(int16_t h) { return gSteps.buildSymbols ? gSteps.buildSymbols(h) : 0; }
int16_t RunValues(int16_t h) { return gSteps.buildValues ? gSteps.buildValues(h) : 0; }
int16_t RunCurve() { return gSteps.buildCurve ? gSteps.buildCurve() : 0; }
