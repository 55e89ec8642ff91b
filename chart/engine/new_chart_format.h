// Making a new chart's format list: the dirty item, the General flags from
// the preferences, the default text and colours, and the kind's own format
// items (from its chart script or its format procedure).
#pragma once

#include <cstdint>

#include "chart/engine/chart_records.h"
#include "foundation/chart_kinds.h"

// Makes the format list of a new chart of |kind| into |chart|; 0, or
// kChartBadKind, kChartNoMemory or the first failing step's error.
int16_t InitChFormat(ChartKind kind, ChartRec* chart);
// Sets the General record's special-colours flag from the preferences.
int16_t SetUsesSpecialColors();
