// Installs the special chart kinds (the time line, the vector and the whisker
// kinds) into the chart engine's kind tables and build steps.
#pragma once

void InstallSpecialChartKinds();
void RemoveSpecialChartKinds();
