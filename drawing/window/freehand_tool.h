// The freehand tool: a stroke dragged out with the mouse becomes one
// selected Bezier element. The stroke is sampled every 6 points of the
// drawing (measured in its large coordinates, so finer on screen at small
// zoom), thinned to the points before and inside its sharp turns, and
// fitted with cubic segments by the drawing core's curve fitter.
#pragma once

#include <cstdint>

#include "drawkit/element_table.h"

// Direction units: an angle in radians times 28, a full turn 176 units.
constexpr double kDirectionScale = 28.0;
constexpr int16_t kFullTurn = 176;
constexpr int64_t kSampleDistanceSquared = 2359296;   // (6 points in large units)^2

void DoFreehand(WindowRef window, Point localClick);
// Appends the point to the stroke being sampled: 1, or 0 when it cannot grow.
int16_t PutAPoint(const LargePoint* point);
void DrawAPoint(WindowRef window, LargePoint point, int16_t first);
int64_t LSquare(int32_t value);
// The turn from direction b to a, wrapped into the turn's range.
int16_t CalcCurvature(int16_t a, int16_t b);
// The stroke thinned to its end points and its corners (the input is freed
// when a new handle is answered); strokes of six points or fewer come back as they are.
Handle FilterPts(Handle points, int16_t count);
// A selected Bezier element of the fitted points: its number, or -1.
int16_t CreateFreeBezier(WindowRef window, Handle fitted);

