// Making an organization chart element on a drawing page from the page's
// outline family: a new chart of kind 31 whose gather names the page and
// the family's ordinal among the page's organization families.
#pragma once

#include <cstdint>

#include "drawkit/large_coords.h"

typedef uint32_t WindowRef;

// The chart for the page (its drawing ID; -1 the page of the window) over
// the bounds (null: the default frame), showing its ordinal-th organization
// family. 1 made, else 0 (LastChartError says why).
int16_t GenerateOrgChart(WindowRef window, int16_t pageID, const LargeRect* bounds, int16_t ordinal);
