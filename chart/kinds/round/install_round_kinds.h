// Installs the round chart kinds' builders: the pie and stacked-pie steps
// that the two-dimensional pie kinds sequence, and the multi-pie kind (38).
#pragma once

#include "chart/kinds/round/pie_slices.h"

void InstallRoundChartKinds();
void RemoveRoundChartKinds();
// The build record of the pie being built, set from the pie kinds' words
// when its slices are made.
PieBuildState& CurrentPieBuild();
