// Date numbers (seconds since 1 January 1904) and long date records.
#include "foundation/dates.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// Days from 1 January 1970 of a proleptic Gregorian date, and back.
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
  y -= m <= 2;
  int64_t era = (y >= 0 ? y : y - 399) / 400;
  int64_t yoe = y - era * 400;
  int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int64_t* y, int64_t* m, int64_t* d) {
  z += 719468;
  int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  int64_t doe = z - era * 146097;
  int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  int64_t mp = (5 * doy + 2) / 153;
  *d = doy - (153 * mp + 2) / 5 + 1;
  *m = mp < 10 ? mp + 3 : mp - 9;
  *y = yoe + era * 400 + (*m <= 2);
}

const int64_t kEpoch1904 = DaysFromCivil(1904, 1, 1);

int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b) != 0 && ((a < 0) != (b < 0))); }

}  // namespace

int64_t DoubleToWide(double x) {
  double a = std::fabs(x);
  double high = std::trunc(a / MaxUnsignedLong);
  uint32_t low = uint32_t(a - high * MaxUnsignedLong);
  int64_t wide = int64_t((uint64_t(high) << 32) | low);
  return x < 0 ? -wide : wide;
}

double WideToDouble(uint32_t low, int32_t high) {
  int64_t wide = int64_t((uint64_t(uint32_t(high)) << 32) | low);
  bool negative = wide < 0;
  uint64_t magnitude = negative ? uint64_t(0) - uint64_t(wide) : uint64_t(wide);
  double r = double(magnitude >> 32) * MaxUnsignedLong + double(uint32_t(magnitude));
  return negative ? -r : r;
}

void LongSecondsToDate(int64_t seconds, LongDateRec* r) {
  int64_t days = FloorDiv(seconds, 86400);
  int64_t rest = seconds - days * 86400;
  int64_t y, m, d;
  CivilFromDays(days + kEpoch1904, &y, &m, &d);
  std::memset(r, 0, sizeof *r);
  r->year = int16_t(y);
  r->month = int16_t(m);
  r->day = int16_t(d);
  r->hour = int16_t(rest / 3600);
  r->minute = int16_t(rest / 60 % 60);
  r->second = int16_t(rest % 60);
  r->dayOfWeek = int16_t((days % 7 + 7 + 5) % 7 + 1);  // 1 January 1904 was a Friday
  int64_t jan1 = DaysFromCivil(y, 1, 1) - kEpoch1904;
  r->dayOfYear = int16_t(days - jan1 + 1);
  int64_t jan1Weekday = (jan1 % 7 + 7 + 5) % 7;  // 0 Sunday
  r->weekOfYear = int16_t((r->dayOfYear - 1 + jan1Weekday) / 7 + 1);
  r->pm = r->hour >= 12;
}

int64_t LongDateToSeconds(const LongDateRec* r) {
  int64_t y = r->year, m = r->month;
  int64_t shift = FloorDiv(m - 1, 12);
  y += shift;
  m -= shift * 12;
  int64_t days = DaysFromCivil(y, m, 1) - kEpoch1904 + (r->day - 1);
  return days * 86400 + int64_t(r->hour) * 3600 + int64_t(r->minute) * 60 + r->second;
}

void DoubleToDateRec(const double* seconds, LongDateRec* record) {
  LongSecondsToDate(DoubleToWide(*seconds), record);
}

int16_t DateRecToDouble(LongDateRec* record, double* seconds) {
  record->era = 0;
  std::memset(record->reserved, 0, sizeof record->reserved);
  int64_t wide = LongDateToSeconds(record);
  *seconds = WideToDouble(uint32_t(uint64_t(wide)), int32_t(uint64_t(wide) >> 32));
  return 0;
}

void ZeroDateRec(LongDateRec* r) {
  std::memset(r, 0, sizeof *r);
  r->year = 1904;
  r->month = 1;
  r->day = 1;
  r->dayOfWeek = 6;
  r->dayOfYear = 1;
  r->weekOfYear = 1;
}
