// Gives the chart scripts the builders of this library: the chart back and
// back planes, grids and tick marks, axis lines, tick labels and their
// rotation, axis titles, data symbols and value labels.
#pragma once

void InstallAxisScriptBuilders();
