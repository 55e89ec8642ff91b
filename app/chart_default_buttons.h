// The chart-default buttons of the Preferences dialog's chart panel, each
// running the program's own chart dialog on a temporary chart: Symbols,
// the series symbol dialog on a chart of twenty-one series, whose first
// twenty symbols become the default symbols of new charts' series; Ticks
// and Grids, the value axis's ticks and grids dialog, whose grids, ticks and
// tick lengths become those of new charts' axes.
#pragma once

#include <cstdint>

// Runs the dialog for the front document window; 1 when the defaults were
// taken over (OK with a change), else 0 with the preferences as they were.
int16_t SymbolPrefButton();
int16_t TickGridPrefButton();
