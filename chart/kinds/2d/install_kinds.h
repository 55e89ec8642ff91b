// Installs the two-dimensional kinds into the chart engine's kind tables,
// the stacked-kind test of the axes and the error-bar steps.
#pragma once

void InstallTwoDimensionalKinds();
void RemoveTwoDimensionalKinds();
