// The tick-label lines that end the back stage of a three-dimensional
// chart: the ticks and label runs of each axis, placed on the box edges that
// the shown walls choose.
#pragma once

#include <cstdint>

struct WallSet;

// 0 or an error. Placing ticks and labels on the box edges comes with the
// three-dimensional tick labels; until then there are none to place.
int16_t BuildTickLabelLines(const WallSet* walls);
