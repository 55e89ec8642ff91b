// The line builder: every series becomes one chart poly-line element (part
// -22) whose point pairs are its segments, straight or as steps (pre-, post-
// or mid-step), per axis-break segment and clipped to the segment while the
// General clip flag is set. Missing values break the line unless the chart
// bridges them. Under pseudo-3-D depth the lines of line and step charts are
// shifted to their series' depth slots and given depth pieces.
#pragma once

#include <cstdint>

#include "drawkit/large_coords.h"

enum : int16_t { kLineOptionsSize = 4, kSeriesLinePart = -22 };

int16_t BuildLines(int16_t switched);

// Adds the segment p1 to p2 to the open poly-list item, clipped to the
// rectangle when clip is set (Cohen-Sutherland): a segment wholly beyond one
// side adds nothing. 0, or -1 when a point cannot be added.
int16_t ClipAndAddPolyList(LargePoint p1, LargePoint p2, const LargeRect& rect, bool clip);
// The midpoint of a mid-step: the sum shifted right by one (arithmetic).
int32_t MidStep(int32_t a, int32_t b);
