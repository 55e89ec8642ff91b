// Layering of chart parts: every element of one part moved to the end (drawn
// last, on top) or the start of the element list being built, keeping the
// order among them.
#pragma once

#include <cstdint>

void MoveToLast(int16_t partId);
void MoveToFirst(int16_t partId);
