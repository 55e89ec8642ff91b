// Contour labels and depression ticks: the level's value written along the
// lines of labelled levels at a fixed spacing, and short strokes across the
// lines that lie inside a closed depression (a hollow that would fill
// before spilling over its lowest rim point). Distances run along the lines
// in large units.
#pragma once

#include <cstdint>

#include "chart/kinds/contour/contour_context.h"
#include "drawkit/large_coords.h"

int16_t XYZContourLine__BuildContourLabels(tContourStuff* c);
// The length of the element's polygon; negative when its last point equals
// its first (closed).
int32_t XYZContourLine__GetPolyLength(tContourStuff* c, int16_t element);
int16_t XYZContourLine__FindContourLabelPlace(tContourStuff* c, int16_t element);
// p2 may be null.
int16_t XYZContourLine__BuildAContourLabel(tContourStuff* c, const LargePoint* p1, const LargePoint* p2,
                                           int32_t distance, int16_t level);
int16_t XYZContourLine__BuildDTicks(tContourStuff* c, int16_t element);

// The spacing of the labels on a line of length n (large units) with the
// label spacing S: false when the line is too short for a label; else the
// step between labels and the distance to the first.
bool ContourLabelSpacing(int32_t n, bool closed, int32_t S, int32_t* step, int32_t* first);
// The squared length of a segment, in 64 bits (a 32-bit square overflows
// past 181 points), and the segment's length rounded to nearest.
int64_t lSquare(int32_t d);
int32_t SegmentLength(const LargePoint& a, const LargePoint& b);
// A distance option in large units (unit index + 1 as the ruler unit).
int32_t OptionDistance(const tContourStuff* c, double value);
