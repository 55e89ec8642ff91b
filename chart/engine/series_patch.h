// Rebuilding only the series whose values changed. A line chart rebuilt
// after changes that reached nothing but the values of some series takes
// over the part table of its last build and makes again only those series'
// data parts, when everything else its parts are made from reads as it did
// at the end of that build: the format list, the data extents, the tick
// lists, the plot frame, the series' names and categories, and the table
// itself untouched since. The table it makes is the one a full build makes,
// element for element and byte for byte; whenever that cannot be told
// beforehand, or the series' new parts do not take the old ones' places,
// the chart is built in full.
#pragma once

#include <cstdint>

#include "platform/memory/memory.h"

// Called by the build once the data pass is done, before the parts are
// built: 0 when *table (new and empty) was made from oldTable; -1 when the
// chart is to be built in full (nothing changed then); or an error.
int16_t PatchChangedSeries(Handle oldTable, Handle* table);
// A build starts: nothing it did not end is noted.
void NoteBuildStart();
// Notes the state a successful build ends in (its data extents and tick
// lists), before the tick lists go.
void NoteBuildEnd(int16_t chartId);
// Notes the part table a rebuild leaves with the chart, with the chart's
// format list as it stands then: the next rebuild may patch that table.
void NoteChartTableBuilt(int16_t chartId, Handle table);
