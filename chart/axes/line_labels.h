// Labels laid along a line, and flat labels shifted or turned beside an
// anchor. A label element that AddChartLabel has just laid out (defining
// rectangle (0, 0, height, width)) is turned about a pivot of its box and
// moved so that the pivot lands on a point of a line; a turned label keeps
// three of its turned corners: the defining rectangle's top-left slot holds
// the turned top-left corner, its bottom-right slot the turned top-right
// corner and the origin the turned bottom-left corner. The ternary and
// spider charts, the free-angle value labels and the three-dimensional
// labels place their text through these.
#pragma once

#include <cstdint>

#include "drawkit/large_coords.h"

// Turns label element n of theEHH to lie along the line from a toward b,
// its pivot at `distance` (large units) from a; angle is the label's own
// angle (0, 90, 180, 270). It reads left to right: the flip is 0 when b lies
// to the right of a or straight above it, else 180. 0 or the label list's
// error, which leaves the element unchanged.
int16_t BuildProjectedLabels(int16_t element, LargePoint a, LargePoint b, int32_t distance, int16_t angle);

// The turn itself, with the flip given. The pivot in the label's box is
// chosen by flip + angle: 0 the left edge two thirds down to the baseline,
// 90 the middle of the bottom edge, 180 the right edge two thirds down, 270
// the middle of the top edge. A line of no length leaves the label unturned
// with its pivot on a.
int16_t RotateLabelsOnLine(int16_t element, LargePoint a, LargePoint b, int32_t distance, int16_t angle,
                           int16_t flip);

// The same with the direction of the text given as a sine and cosine (the
// side titles of the ternary chart choose their own).
int16_t RotateLabelOnLineToward(int16_t element, LargePoint a, LargePoint b, int32_t distance, int16_t angle,
                                int16_t flip, double sine, double cosine);

// The direction RotateLabelsOnLine takes: the line's, turned so that it
// points right, or straight up for a vertical line; false for a line of no
// length (the direction is then (0, 1)).
bool LineDirection(LargePoint a, LargePoint b, double* sine, double* cosine);

// (v, h) turned about (cv, ch) by the angle of the sine and cosine.
void RotatePoint(double v, double h, double cv, double ch, double sine, double cosine, double* outV, double* outH);

// From the direction of the line from p2 to p1 and a position code 1 to 10:
// a shift in per cent of the label's size and a fixed shift in large units
// (both v first). Answers 0.
int16_t GetLabelShifts(LargePoint p1, LargePoint p2, int16_t code, LargePoint* percent, LargePoint* fixed);

// Turns label element n by a quarter (code 2 reads down, any other code but
// 3 reads up) or half turn (3) and places it by the shifts beside the
// anchor. Answers 0.
int16_t RotateAFlatLabel(int16_t element, int16_t turn, LargePoint fixed, LargePoint percent, LargePoint anchor);
