// The build steps of the column, bar and line kinds that other subsystems
// own: error bars, tick labels, label rotation, axis titles, data-point
// symbols, value labels and fitted curves. The Run calls are the kinds' way
// to them (the owners keep the step names for their own procedures). The
// curve step belongs to curve fitting, a layer above, which installs it;
// until then it builds nothing and answers 0.
#pragma once

#include <cstdint>

struct KindLaterSteps {
  int16_t (*buildCurve)();
};
KindLaterSteps& LaterSteps();

int16_t RunErrorBars();
int16_t RunTickLabels(int16_t horizontal);
int16_t RunRotateLabels(int16_t firstAxis, int16_t lastAxis);
int16_t RunTitles();
int16_t RunSymbols(int16_t horizontal);
int16_t RunValues(int16_t horizontal);
int16_t RunCurve();
