// Which axis an axis is drawn against and where it crosses it: the partner
// axis (the primary other axis, or the overlay's additional one) and the
// crossing value on the partner.
#pragma once

#include <cstdint>

#include "chart/engine/chart_records.h"

// Axis options of the crossing.
enum : uint32_t {
  kAxisUserCrossing = 0x40,      // crossing at a set value
  kAxisCrossAtMaximum = 0x100,   // crossing at the partner's maximum
  kAxisOmega = 0x200,            // the axis stands on the far side
  kAxisCrossOnAddAxis = 0x2000000,
};

// The partner's record (axis id set) and id; 0 or the format list's error.
int16_t GetNextAxisAndID(int16_t axis, int16_t overlay, Axis* partner, int16_t* partnerId);
int16_t GetNextAxis(int16_t axis, int16_t overlay, Axis* partner);
// The value on the partner where the axis crosses it, with the records used;
// read errors are not reported. Any out argument may be null.
double GetIntersectEverything(int16_t axis, int16_t overlay, int16_t* crossingId, Axis* crossing,
                              int16_t* partnerId, Axis* partner);
double GetIntersectValue(int16_t axis, int16_t overlay);
