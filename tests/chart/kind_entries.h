// A kind's procedures as the chart engine reaches them (its own, or those
// its row of the kind table passes on to), gathered into one entry that a
// test changes a field of and installs in the kind's place.
#pragma once

#include "chart/engine/kind_table.h"

inline ChartKindEntry KindEntryOf(ChartKind kind) {
  return ChartKindEntry{FormatCharts(kind), DefaultParts(kind), BuildFunctions(kind), ResizeParts(kind)};
}
