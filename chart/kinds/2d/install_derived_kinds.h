// Installs the kinds that draw derived data into the chart engine's kind
// tables: the histogram, Pareto and ogive kinds and the quality-control
// kinds with the variable chart's layout.
#pragma once

void InstallDerivedDataKinds();
void RemoveDerivedDataKinds();
