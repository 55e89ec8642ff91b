// Installs the special chart kinds (the time line) into the chart engine's
// kind tables.
#pragma once

void InstallSpecialChartKinds();
void RemoveSpecialChartKinds();
