// The installed later steps, each answering 0 while it is missing.
#include "chart/kinds/2d/later_steps.h"

namespace {
KindLaterSteps gSteps;
}  // namespace

KindLaterSteps& LaterSteps() { return gSteps; }

int16_t RunErrorBars() { return gSteps.buildErrorBars ? gSteps.buildErrorBars() : 0; }
int16_t RunTickLabels(int16_t h) { return gSteps.buildTickLabels ? gSteps.buildTickLabels(h) : 0; }
int16_t RunRotateLabels(int16_t a, int16_t b) { return gSteps.rotateLabels ? gSteps.rotateLabels(a, b) : 0; }
int16_t RunTitles() { return gSteps.buildTitles ? gSteps.buildTitles() : 0; }
int16_t RunSymbols(int16_t h) { return gSteps.buildSymbols ? gSteps.buildSymbols(h) : 0; }
int16_t RunValues(int16_t h) { return gSteps.buildValues ? gSteps.buildValues(h) : 0; }
int16_t RunCurve() { return gSteps.buildCurve ? gSteps.buildCurve() : 0; }
