// Freehand strokes to Bezier curves: the sampled points of a stroke become
// the control points of a smooth curve through every point, a pair of natural
// cubic splines x(t) and y(t) over the point index converted exactly into one
// cubic Bezier segment per pair of neighbouring points.
#pragma once

#include <cstdint>

#include "platform/memory/memory.h"

// points: n >= 1 large points (v, h). *out receives a new handle of 3n large
// points, per input point its incoming control, the point, its outgoing
// control (the layout of a Bezier element's data). Answers 0, or the memory
// error with *out untouched; kParamErr for an empty or invalid input.
OSErr Pt2Bez(Handle points, Handle* out);
