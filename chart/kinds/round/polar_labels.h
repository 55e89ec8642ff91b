// The number labels of a polar chart: one at every major tick of the radius
// axis beside each radius axis shown, the centre's once, and one at every
// major tick of the angle axis outside the circle, with a degree sign.
#pragma once

#include <cstdint>

struct PolarContext;

int16_t BuildPolarLabels(PolarContext* context);
// The region rule: shifts and placement code from two coordinate pairs.
void PolarRegionCase(PolarContext* context, int32_t a, int32_t b, int32_t c, int32_t d);
