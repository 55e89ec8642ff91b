// Gives the chart scripts the builders of the two-dimensional kinds: boxes,
// lines and filled lines, the rearrangement of line charts, the depth of
// curves and error bars, and the depth set-up.
#pragma once

void InstallKindScriptBuilders();
