// Installs the round chart kinds' builders: the pie and stacked-pie steps
// that the two-dimensional pie kinds sequence, the multi-pie kind (38), the
// bubble kind (39) with its size legend and the polar kind (22) with its
// polar mapping for the line and symbol builders.
#pragma once

#include "chart/kinds/round/pie_slices.h"

void InstallRoundChartKinds();
void RemoveRoundChartKinds();
