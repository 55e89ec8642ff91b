// 16.16 fixed-point arithmetic.
#include "drawkit/fixed_point.h"

#include <cstdlib>

// Does its arithmetic in 64 bits and adds half a unit before dropping the extra fraction bits.
Fixed FixMul(Fixed a, Fixed b) {
  int64_t p = int64_t(a) * int64_t(b);
  return Fixed((p + 0x8000) >> 16);
}

Fixed FixRatio(int16_t numerator, int16_t denominator) {
  if (denominator == 0) return numerator < 0 ? Fixed(-0x7FFFFFFF) : Fixed(0x7FFFFFFF);
  // 1/3 gives 43690 here, then 21845.
  int64_t scaled = int64_t(numerator) * 0x20000 / denominator;  // 17 fraction bits
  return Fixed((scaled + 1) >> 1);
}

int16_t FixRound(Fixed value) { return int16_t((int64_t(value) + 0x8000) >> 16); }

double Fix2X(Fixed value) { return double(value) / 65536.0; }
