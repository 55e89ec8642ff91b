// The Symbols button of the Preferences dialog's chart panel: the series
// symbol dialog run on a temporary chart of twenty-one series, whose first
// twenty symbols become the default symbols of new charts' series.
#pragma once

#include <cstdint>

// Runs the dialog for the front document window; 1 when the defaults were
// taken over (OK with a change), else 0 with the preferences as they were.
int16_t SymbolPrefButton();
