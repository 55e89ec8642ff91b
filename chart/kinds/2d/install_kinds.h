// Installs the column, bar and line kinds into entries 1 to 3 of the chart
// engine's kind tables, and the stacked-kind test of the axes.
#pragma once

void InstallTwoDimensionalKinds();
void RemoveTwoDimensionalKinds();
