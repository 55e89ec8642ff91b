// Gives the chart scripts the builders of the two-dimensional kinds: boxes,
// lines and filled lines, high-low and drop lines, areas, X-Y boxes, error
// bars, the rearrangement of line charts, the depth of curves and error
// bars, and the depth set-up. Curves, bubbles and whiskers come with their
// kinds (curve fitting, the vector kinds, the whisker kinds).
#pragma once

void InstallKindScriptBuilders();
