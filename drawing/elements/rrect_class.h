// The rounded-rectangle element (kind 7): a rectangle whose corners are
// quarter ellipses of the corner size (graphic cornerSize, large units,
// 32 points when new); the radius is at most half the shorter side. In
// reshape mode its one handle at the bottom-right corner drags the corner
// size: each point down makes the corners a point larger, and the size never
// goes below 0.
#pragma once

#include <cstdint>

int32_t RRectClass(int32_t message, intptr_t object, intptr_t parameter);
// The class of the corner-size tracking.
int32_t EditRRectClass(int32_t message, intptr_t object, intptr_t parameter);
