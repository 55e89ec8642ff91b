// XY boxes, the columns of the XY column kind: each box spans the positions
// of two neighbouring points of a series with the height of the first, so
// that a series looks like a histogram with columns of free widths.
#pragma once

#include <cstdint>

// Chart-script step 21; horizontal is 1 when the boxes run across.
int16_t BuildXYBoxes(int16_t horizontal);
