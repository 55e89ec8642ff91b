// Installs the three-dimensional kinds into the chart engine's kind tables
// and the loading of the scene whenever a three-dimensional chart becomes
// current.
#pragma once

void InstallThreeDimensionalKinds();
void RemoveThreeDimensionalKinds();
