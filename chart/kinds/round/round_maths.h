// The guarded arithmetic the round kinds share: a ratio that is 0 where
// its divisor is 0 or its result not finite, and a double turned into a
// large coordinate without converting an infinity or NaN; and the value
// axis record their defaults answer.
#pragma once

#include <cmath>
#include <cstdint>

#include "chart/engine/chart_records.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/default_formats.h"
#include "chart/kinds/2d/column_bar_kinds.h"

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

// A value axis from 0 to maximum by step with four minor divisions, the
// default line (colour 112 with the special colours), as a default answer.
inline void RoundValueAxisDefault(FormatRequest* r, uint32_t options, double maximum, double step) {
  Axis a{};
  a.options = options;
  a.maximum.set(maximum);
  a.minimum.set(0);
  a.majorStep.set(step);
  a.minorDivisions = 4;
  a.crossing.set(0);
  a.present = 1;
  GetDefaultGraphic(a.line, 0);
  if (theGeneral.flags & kGeneralSpecialColors) a.line[3] = 112;
  AnswerRecord(r, &a, sizeof a);
}
