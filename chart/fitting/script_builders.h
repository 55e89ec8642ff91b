// Gives the chart scripts every builder they call: the chart back and back
// planes, grids and tick marks, axis lines, tick labels and their rotation,
// axis titles, data symbols and value labels; the two-dimensional kinds'
// boxes, lines, filled lines, high-low and drop lines, areas, X-Y boxes,
// error bars, the rearrangement of line charts, the depth of curves and
// error bars and the depth set-up; bubbles, whiskers and curves.
#pragma once

void InstallScriptBuilders();
