// The chart dialogs as the shell offers them: the chart menu's dialog
// commands, the curve files, the symbol dialog's pictures and the chart's
// arrow heads.
#pragma once

// The chart menu's value axis, category axis, label, grid, options, depth,
// overlay, 3-D, curve fitting, error bar, show values, symbol and legend
// commands, and the lookups they need.
void InstallChartMenuDialogs();
// The curve define dialog's Load and Save read and write curve files.
void InstallCurveFiles();
// The symbol dialog's picture pop-up lists the open libraries' symbols.
void InstallSymbolPictures();
