// The multi-polygon element (kind 48): several polygons sharing one set of
// attributes, in the element's data handle -- the byte size of the records
// and the polygon count (low 16 bits) as two 32-bit words, then for each
// polygon a 16-bit point count and its large points, relative to the
// origin. Where polygons overlap an even number of times the fill leaves a
// hole. Data whose sizes or counts disagree with the handle draws nothing
// and is left as it is by every change.
#pragma once

#include <cstdint>

#include "drawkit/element_table.h"

constexpr int16_t kKindMultiPoly = 48;

int32_t MultiPolyClass(int32_t message, intptr_t object, intptr_t parameter);
// Whether the data's header and every polygon record agree with the handle.
bool ValidMultiPolyData(Handle data);
void SetMultiPolyBounds(Handle table, int16_t n);
