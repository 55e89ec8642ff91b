// Elliptical arcs as chains of cubic Bezier points, and the clockwise test
// of large angles (1/256 degree, 0 straight up, growing clockwise as drawn,
// a full turn 92160).
#pragma once

#include <cstdint>

#include "drawkit/element_table.h"
#include "foundation/handles.h"

constexpr int32_t kFullTurn = 92160, kQuarterTurn = 23040;

// The arc of the ellipse inscribed in box from start to end, in pieces of
// at most maxPiece: a new handle of large points -- the centre, the start
// point, then two control points and an end point per piece -- or null
// when start equals end or memory runs out.
Handle CalcDrawSlice(LargeRect box, int32_t start, int32_t end, int32_t maxPiece);
// Whether x lies clockwise from a to b, ends included.
bool IsCWBetween(int32_t a, int32_t x, int32_t b);
