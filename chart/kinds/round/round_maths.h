// The guarded arithmetic the bubble and polar kinds share: a ratio that is
// 0 where its divisor is 0 or its result not finite, and a double turned
// into a large coordinate without converting an infinity or NaN.
#pragma once

#include <cmath>
#include <cstdint>

inline double SafeRatio(double a, double b) {
  if (b == 0) return 0;
  const double r = a / b;
  return std::isfinite(r) ? r : 0;
}

// Truncated toward zero; 0 for a NaN, the nearest end beyond 32 bits.
inline int32_t TruncateToLarge(double x) {
  if (std::isnan(x)) return 0;
  if (x >= 2147483647.0) return 2147483647;
  if (x <= -2147483648.0) return -2147483647 - 1;
  return int32_t(x);
}
