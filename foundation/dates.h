// Date numbers and long date records.
//
// A date or time is a double counting seconds since 1 January 1904, 00:00.
// The conversions to the 64-bit seconds count use 4294967295 (not 2^32) as
// the unit of the high half, which is the form stored dates have.
#pragma once

#include <cstdint>

constexpr double MaxUnsignedLong = 4294967295.0;

struct LongDateRec {
  int16_t era, year, month, day, hour, minute, second;
  int16_t dayOfWeek;  // 1 Sunday .. 7 Saturday
  int16_t dayOfYear, weekOfYear, pm;
  int16_t reserved[3];
};
static_assert(sizeof(LongDateRec) == 28, "fourteen 16-bit fields");

int64_t DoubleToWide(double x);
double WideToDouble(uint32_t low, int32_t high);
void DoubleToDateRec(const double* seconds, LongDateRec* record);
int16_t DateRecToDouble(LongDateRec* record, double* seconds);
void ZeroDateRec(LongDateRec* record);
// The calendar of the 64-bit seconds count (proleptic Gregorian, no time zone).
void LongSecondsToDate(int64_t seconds, LongDateRec* record);
int64_t LongDateToSeconds(const LongDateRec* record);
