// Exact 64-bit integer arithmetic on the comp type, for the side-of-line and
// segment-intersection tests of the three-dimensional and surface charts.
#pragma once

#include <cstdint>

// A signed 64-bit integer as two words: the signed high word, then the low.
struct comp {
  int32_t hi;
  uint32_t lo;
};
static_assert(sizeof(comp) == 8, "comp is 8 bytes");

double compToDouble(comp c);
comp longToComp(int32_t n);
int16_t compZeroComp(comp c);
comp compNegate(comp c);
bool compLessThan(comp a, comp b);
bool compLessThanEqual(comp a, comp b);
comp compSub(comp a, comp b);
comp longToCompMultiply(int32_t a, int32_t b);
bool compDivideIsInZeroToOne(comp a, comp b);
