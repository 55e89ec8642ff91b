// The chart being built: its shared variables and the installed steps.
#include "chart/engine/build_state.h"

Handle theTickList = nullptr;
int16_t theFirstTime = 0;

namespace {
ChartBuildSteps gSteps;
}  // namespace

ChartBuildSteps& BuildSteps() { return gSteps; }
