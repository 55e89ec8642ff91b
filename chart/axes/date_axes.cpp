/*
 * Scales axes whose values are dates in seconds and lists their ticks. ScaleTime works on a copy
 * of the axis: it orders the ends, picks the major unit and step or takes the user's, rounds the
 * automatic ends outward, derives the minor unit and writes the results back once every check has
 * passed. TimeTicks later fills one series of major and one of minor dates from that axis and
 * merges them into a tick list. The rounding works on calendar fields through DateRecDifference,
 * TruncDateRec and AdjustDates, where a level from 1 (year) to 6 (second) names the field.
 * InstallDateAxes hooks both entry points into the axis scaling.
 */
#include "chart/axes/date_axes.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "chart/axes/tick_list.h"
#include "chart/engine/axis_scaling.h"
#include "chart/engine/chart_records.h"
#include "formula/executor.h"
#include "formula/frequencies.h"
#include "foundation/cellgrid.h"
#include "foundation/cellpack.h"
#include "platform/memory/owned_handle.h"

namespace {

constexpr int16_t kTooManyDateTicks = 4008;
constexpr int32_t kMaxTicks = 400;
constexpr double kDaySeconds = 86400;

// What a time unit means for estimates (seconds) and for filling a series (fill unit and
// multiplier).
struct UnitRow {
  double seconds;
  int16_t fillUnit;
  int16_t multiplier;
};
// Indexed by the unit constant, so the order must match, with an unused row 0. Lengths are the
// longest of their kind (month 31 days, quarter 93, year 366), so tick counts estimated from them
// tend to be low. A quarter is filled as 3 months, a decade as 10 years.
const UnitRow kUnits[11] = {
    {1, 0, 0},
    {1, kFillSeconds, 1},          {60, kFillMinutes, 1},         {3600, kFillHours, 1},
    {86400, kFillDays, 1},         {604800, kFillWeeks, 1},       {2678400, kFillMonths, 1},
    {8035200, kFillMonths, 3},     {31622400, kFillYears, 1},     {316224000, kFillYears, 10},
    {3162240000.0, kFillYears, 100},
};

bool KnownUnit(int16_t unit) { return unit >= kUnitSecond && unit <= kUnitCentury; }

double Seconds(LongDateRec r) {
  double s = 0;
  DateRecToDouble(&r, &s);
  return s;
}

LongDateRec DateOf(double seconds) {
  LongDateRec r;
  DoubleToDateRec(&seconds, &r);
  return r;
}

// The field that a level rounds, as a pointer so that AdjustDates can change it in place; a level
// outside 1 to 5 means the seconds.
int16_t* Field(LongDateRec* r, int16_t level) {
  switch (level) {
    case 1: return &r->year;
    case 2: return &r->month;
    case 3: return &r->day;
    case 4: return &r->hour;
    case 5: return &r->minute;
    default: return &r->second;
  }
}

// Takes one month from the date (the day kept) and answers the days between
// the two forms of it.
int32_t TakeMonth(LongDateRec* r) {
  // The days come from the difference in seconds, so months count with their true length: 15 March
  // to 15 February 2023 gives 28.
  LongDateRec before = *r;
  if (--r->month < 1) {
    r->month += 12;
    r->year--;
  }
  return int32_t((Seconds(before) - Seconds(*r)) / kDaySeconds);
}

bool AutoMin(const Axis* a) { return a->options & kAxisAutoMin; }
bool AutoMax(const Axis* a) { return a->options & kAxisAutoMax; }

// Sets the automatic ends of the copy from the two dates.
void SetAutoEnds(Axis* a, const LongDateRec& start, const LongDateRec& end) {
  // A manual end is left alone, so the callers may round both dates freely.
  if (AutoMin(a)) a->minimum.set(Seconds(start));
  if (AutoMax(a)) a->maximum.set(Seconds(end));
}

// The axis starts on the Sunday that begins its first week and ends on the
// Sunday after its last one.
void AlignWeeks(const Axis* a, LongDateRec* start, LongDateRec* end, DateDifference* d) {
  if (AutoMin(a)) {
    // When the Sunday lies in the month before, the date first moves there and the day grows by
    // the days in between. Wednesday 1 March 2023 becomes day 29 of February, less 4 plus 1:
    // Sunday the 26th.
    if (start->day - start->dayOfWeek + 1 < 1) start->day = int16_t(start->day + TakeMonth(start));
    start->day = int16_t(start->day - start->dayOfWeek + 1);
    start->dayOfWeek = 1;
    TruncDateRec(start, 3);
  }
  if (AutoMax(a)) {
    // Wednesday 1 March gives day 5, the next Sunday; an end that is already a Sunday moves on a
    // whole week. The day may run past the end of its month.
    end->day = int16_t(end->day + 7 - end->dayOfWeek + 1);
    end->dayOfWeek = 7;
    TruncDateRec(end, 3);
  }
  DateRecDifference(start, end, d, 3);
}

// The difference at a level in that level's unit: years, months, days,
// hours, minutes or seconds.
int32_t AtLevel(const DateDifference& d, int16_t level) {
  switch (level) {
    case 1: return d.year;
    case 2: return d.month;
    case 3: return d.day;
    case 4: return d.hour;
    case 5: return d.minute;
    default: return d.second;
  }
}

// The multiple of the unit for the calendar fields, chosen from the span
// once its ends are rounded out to the unit: a span that rounds out to a
// whole number of larger steps gets them, and its ends stay on the grid.
void AdjustDateMajor(Axis* a, LongDateRec* start, LongDateRec* end, int16_t level, int32_t step) {
  // Step is the unit's size in the level's field (10 years for a decade), while majorStep counts
  // units. A span of 30 years reaches 30 / 2 >= 12 and gets steps of 5; one of 15 years gets steps
  // of 2.
  DateDifference d{};
  a->majorStep.set(1);
  AdjustDates(a, start, end, &d, level, step);
  const int32_t n = AtLevel(d, level);
  if (n / (2 * step) >= 12) {
    AdjustDates(a, start, end, &d, level, 5 * step);
    a->majorStep.set(5);
  } else if (n / step >= 10) {
    AdjustDates(a, start, end, &d, level, 2 * step);
    a->majorStep.set(2);
  }
}

// Days are not rounded to multiples within the month; instead the end is moved out until the span
// divides evenly. 13 days get steps of 2 and end a day later, 27 days get steps of 5 and end three
// days later.
void AdjustDayMajor(Axis* a, LongDateRec* start, LongDateRec* end) {
  DateDifference d{};
  a->majorStep.set(1);
  AdjustDates(a, start, end, &d, 3, 1);
  const int32_t n = d.day;
  if (n >= 10 && n <= 23) {
    a->majorStep.set(2);
    if (n % 2) end->day++;
  } else if (n >= 24) {
    a->majorStep.set(5);
    if (n % 5) end->day = int16_t(end->day + 5 - n % 5);
  }
}

struct Multiple {
  int32_t atLeast, step;
};

// Hours, minutes and seconds: the first multiple whose threshold the
// rounded span reaches.
void AdjustClockMajor(Axis* a, LongDateRec* start, LongDateRec* end, int16_t level,
                      const std::vector<Multiple>& multiples) {
  DateDifference d{};
  a->majorStep.set(1);
  AdjustDates(a, start, end, &d, level, 1);
  const int32_t n = AtLevel(d, level);
  // The first match wins, so the lists must run from the highest threshold down. A span of 30
  // hours passes over 48 and stops at 24, giving steps of 6 hours.
  for (const Multiple& m : multiples) {
    if (n < m.atLeast) continue;
    AdjustDates(a, start, end, &d, level, m.step);
    a->majorStep.set(m.step);
    return;
  }
}

const std::vector<Multiple> kHourMultiples{{48, 12}, {24, 6}, {12, 3}};
const std::vector<Multiple> kTimeMultiples{{120, 30}, {40, 10}, {20, 5}, {10, 2}};

// Reads the dates in column 0 of a grid from row 1 on. row is the next one to read, so row - 1
// dates have been read, and value keeps the last date once done is set. The grid is borrowed: its
// owner must outlive the series.
struct Series {
  Handle grid = nullptr;
  int16_t row = 1;
  bool done = false;
  double value = 0;
  // Moves to the next date; past the end the series is done.
  void Next() {
    tCell cell;
    if (done || CellGet(grid, &cell, row, 0) != 0 || !(cell.flags & kCellValue)) {
      done = true;
      return;
    }
    value = cell.number.value;
    row++;
  }
};

}  // namespace

// An unknown unit counts as seconds.
double AboutTime(double count, int16_t unit) { return count * (KnownUnit(unit) ? kUnits[unit].seconds : 1.0); }

// On an axis that is not a date axis the step is already a plain number and is given unchanged.
int16_t AboutMajor(const Axis* axis, double* seconds) {
  const double step = axis->majorStep.get();
  *seconds = (axis->options & kAxisDateTime) ? AboutTime(step, axis->majorUnit) : step;
  return 0;
}

// The minor step for a major step of n of the same unit: 12 hours get minors of 3, 30 minutes get
// minors of 10.
int16_t MinorMajorDivision(int16_t, int32_t n) {
  if (n <= 5) return 1;
  if (n <= 10) return 2;
  if (n <= 12) return 3;
  if (n <= 100) return 10;
  return 100;
}

int16_t TimeAxisFormat(Axis* axis) {
  axis->valueFormat = kDateFormatCode;
  return 1;
}

void LocalZeroDateRec(LongDateRec* record) { std::memset(record, 0, sizeof *record); }

// Subtracts field by field from the seconds up, borrowing from the next field, then folds the
// larger fields into the one at the level. From must not be later than to. For 15 January to 10
// March 2023 the plain result is 1 month 23 days; at level 3 it is 54 days.
int16_t DateRecDifference(const LongDateRec* from, const LongDateRec* to, DateDifference* d, int16_t level) {
  LongDateRec f = *from, t = *to;
  *d = DateDifference{};
  d->second = t.second - f.second;
  if (d->second < 0) d->second += 60, t.minute--;
  d->minute = t.minute - f.minute;
  if (d->minute < 0) d->minute += 60, t.hour--;
  d->hour = t.hour - f.hour;
  if (d->hour < 0) d->hour += 24, t.day--;
  d->day = t.day - f.day;
  while (d->day < 0) d->day += TakeMonth(&t);
  d->month = t.month - f.month;
  if (d->month < 0) d->month += 12, t.year--;
  d->year = t.year - f.year;
  // Each fold needs the one before it: the years must be in the months before the months turn into
  // days, and so on down to the seconds.
  if (level >= 2) d->month += d->year * 12, d->year = 0;
  if (level >= 3) {
    // Stepping the copy t back month by month gives each month its true length.
    for (; d->month > 0; d->month--) d->day += TakeMonth(&t);
  }
  if (level >= 4) d->hour += d->day * 24, d->day = 0;
  if (level >= 5) d->minute += d->hour * 60, d->hour = 0;
  if (level >= 6) d->second += d->minute * 60, d->minute = 0;
  return 0;
}

// Sets the fields below the level to their first value and answers 1 when one of them was above
// it, that is when the date did not lie on a boundary of the level. Level 6 has nothing below it.
int16_t TruncDateRec(LongDateRec* r, int16_t level) {
  bool changed = false;
  auto reset = [&](int16_t* field, int16_t to) {
    if (*field > to) changed = true;
    *field = to;
  };
  if (level >= 1 && level <= 5) {
    if (level == 1) reset(&r->month, 1);
    if (level <= 2) reset(&r->day, 1);
    if (level <= 3) reset(&r->hour, 0);
    if (level <= 4) reset(&r->minute, 0);
    reset(&r->second, 0);
  }
  if (level < 4) r->pm = 0;
  return changed ? 1 : 0;
}

// Rounds the automatic start down and the automatic end up to a multiple of step in the level's
// field; manual ends stay. By 5 years, 2003 becomes 2000 and 2011 becomes 2015.
int16_t AdjustDates(const Axis* axis, LongDateRec* start, LongDateRec* end, DateDifference* difference,
                    int16_t level, int32_t step) {
  // Keeps the remainders below from dividing by zero.
  if (step < 1) step = 1;
  if (AutoMin(axis)) {
    int16_t* f = Field(start, level);
    *f = int16_t(*f - *f % step);
    TruncDateRec(start, level);
  }
  if (AutoMax(axis)) {
    // Truncating first tells whether anything lay below the field: the very start of 2010 stays
    // with a step of 5, but 2 January 2010 goes on to 2015.
    int16_t t = TruncDateRec(end, level);
    int16_t* f = Field(end, level);
    int32_t r = *f % step;
    // The field can pass its range (hour 22 with a step of 6 gives 24); the conversion back to
    // seconds has to carry it over.
    if (r != 0 || t) *f = int16_t(*f + step - r);
  }
  return DateRecDifference(start, end, difference, level);
}

// Picks the largest unit that the span holds often enough, measuring again at a finer level as the
// chain goes down. 50 days are less than 3 months but 7 whole weeks, so the axis gets weeks; 50
// years get decades. Spans above 12000 years are refused.
int16_t ScaleMajorTime(Axis* a) {
  LongDateRec start = DateOf(a->minimum.get()), end = DateOf(a->maximum.get());
  DateDifference d{};
  DateRecDifference(&start, &end, &d, 0);
  const int32_t y = d.year;
  if (y > 12000) return kChartNotScalable;
  if (y >= 4) {
    const int16_t unit = y >= 400 ? kUnitCentury : y >= 40 ? kUnitDecade : kUnitYear;
    a->majorUnit = unit;
    AdjustDateMajor(a, &start, &end, 1, unit == kUnitCentury ? 100 : unit == kUnitDecade ? 10 : 1);
  } else if (DateRecDifference(&start, &end, &d, 2), d.month / 3 >= 4) {
    a->majorUnit = kUnitQuarter;
    AdjustDateMajor(a, &start, &end, 2, 3);
  } else if (d.month >= 3) {
    a->majorUnit = kUnitMonth;
    AdjustDateMajor(a, &start, &end, 2, 1);
  } else if (DateRecDifference(&start, &end, &d, 3), d.day / 7 >= 3) {
    a->majorUnit = kUnitWeek;
    a->majorStep.set(1);
    AlignWeeks(a, &start, &end, &d);
  } else if (d.day >= 4) {
    a->majorUnit = kUnitDay;
    AdjustDayMajor(a, &start, &end);
  } else if (DateRecDifference(&start, &end, &d, 4), d.hour >= 4) {
    a->majorUnit = kUnitHour;
    AdjustClockMajor(a, &start, &end, 4, kHourMultiples);
  } else if (DateRecDifference(&start, &end, &d, 5), d.minute >= 4) {
    a->majorUnit = kUnitMinute;
    AdjustClockMajor(a, &start, &end, 5, kTimeMultiples);
  } else {
    DateRecDifference(&start, &end, &d, 6);
    a->majorUnit = kUnitSecond;
    AdjustClockMajor(a, &start, &end, 6, kTimeMultiples);
  }
  SetAutoEnds(a, start, end);
  return 0;
}

// Keeps the user's major unit and step and just rounds the automatic ends to them; the fraction of
// the step is ignored in the rounding.
int16_t ScaleTimeEnds(Axis* a) {
  LongDateRec start = DateOf(a->minimum.get()), end = DateOf(a->maximum.get());
  DateDifference d{};
  const double step = a->majorStep.get();
  const int32_t k = int32_t(step);
  switch (a->majorUnit) {
    case kUnitSecond: AdjustDates(a, &start, &end, &d, 6, k); break;
    case kUnitMinute: AdjustDates(a, &start, &end, &d, 5, k); break;
    case kUnitHour: AdjustDates(a, &start, &end, &d, 4, k); break;
    case kUnitDay: AdjustDates(a, &start, &end, &d, 3, k); break;
    case kUnitWeek: {
      AlignWeeks(a, &start, &end, &d);
      const int32_t days = 7 * k;
      // Stretches the end to a whole number of steps: with 2 weeks per step, 21 days leave a
      // remainder of 7 and get 7 more.
      if (step > 1.0 && days > 0 && d.day % days) end.day = int16_t(end.day + days - d.day % days);
      break;
    }
    case kUnitMonth: AdjustDates(a, &start, &end, &d, 2, k); break;
    case kUnitQuarter: AdjustDates(a, &start, &end, &d, 2, k * 3); break;
    case kUnitYear: AdjustDates(a, &start, &end, &d, 1, k); break;
    case kUnitDecade: AdjustDates(a, &start, &end, &d, 1, k * 10); break;
    case kUnitCentury: AdjustDates(a, &start, &end, &d, 1, k * 100); break;
    default: return kChartNotScalable;
  }
  SetAutoEnds(a, start, end);
  return 0;
}

int16_t ScaleMinorTime(Axis* a) {
  // A manual minor step is kept; when it has no unit it becomes one major unit.
  if (!(a->options & kAxisAutoMinor)) {
    if (a->minorUnit < 1) {
      a->minorUnit = a->majorUnit;
      a->minorDivisions = 1;
    }
    return 0;
  }
  const int32_t n = int32_t(a->majorStep.get());
  // A major step of several units is divided in the same unit; a single unit needs the smaller one
  // from the table below.
  if (n > 1) {
    a->minorUnit = a->majorUnit;
    a->minorDivisions = MinorMajorDivision(a->majorUnit, n);
    return 0;
  }
  // The minor unit and step under one major unit.
  static const int16_t kMinor[11][2] = {{0, 0},
                                        {kUnitSecond, 1}, {kUnitMinute, 1}, {kUnitHour, 1},   {kUnitDay, 1},
                                        {kUnitDay, 1},    {kUnitWeek, 1},   {kUnitMonth, 1},  {kUnitQuarter, 1},
                                        {kUnitYear, 2},   {kUnitDecade, 2}};
  // The unit is used as the table's index, so it is tested first.
  if (!KnownUnit(a->majorUnit)) return kChartNotScalable;
  a->minorUnit = kMinor[a->majorUnit][0];
  a->minorDivisions = kMinor[a->majorUnit][1];
  return 0;
}

// Works on a copy, so the axis is unchanged when an error is returned. The code below needs
// minimum <= maximum, so an axis whose ends run backward is scaled forward and turned round again
// at the end.
int16_t ScaleTime(double dataMinimum, double dataMaximum, Axis* axis) {
  Axis c = *axis;
  bool autoMin = AutoMin(&c), autoMax = AutoMax(&c), reversed = false;
  const double manualMin = c.minimum.get(), manualMax = c.maximum.get();
  if (autoMin && autoMax) {
    c.minimum.set(dataMinimum);
    c.maximum.set(dataMaximum);
  } else if (autoMin) {
    c.minimum.set(dataMinimum);
    // With a manual maximum of 2010 and data starting in 2015 the copy runs from 2010 to 2015. The
    // automatic flag moves along with the data's end, so that end is rounded and the user's 2010
    // is kept.
    if (dataMinimum > manualMax) {
      reversed = true;
      c.maximum.set(dataMinimum);
      c.minimum.set(manualMax);
      autoMin = false, autoMax = true;
    }
  } else if (autoMax) {
    c.maximum.set(dataMaximum);
    if (manualMin > dataMaximum) {
      reversed = true;
      c.minimum.set(dataMaximum);
      c.maximum.set(manualMin);
      autoMin = true, autoMax = false;
    }
  } else if (manualMin > manualMax) {
    reversed = true;
    c.minimum.set(manualMax);
    c.maximum.set(manualMin);
  }
  uint32_t options = c.options & ~uint32_t(kAxisAutoMin | kAxisAutoMax);
  // The flags are rewritten in the copy alone; the axis keeps the user's options.
  c.options = options | (autoMin ? uint32_t(kAxisAutoMin) : 0u) | (autoMax ? uint32_t(kAxisAutoMax) : 0u);
  int16_t err;
  if (!(c.options & kAxisAutoMajor)) {
    if (c.majorStep.get() < 1.0) return kChartNotScalable;
    err = ScaleTimeEnds(&c);
  } else {
    err = ScaleMajorTime(&c);
  }
  if (err) return err;
  if ((err = ScaleMinorTime(&c))) return err;
  const double count = (c.maximum.get() - c.minimum.get()) / AboutTime(c.minorDivisions, c.minorUnit) + 2.0;
  // Written as a negated comparison so that a count that is not a number, as a minor step of zero
  // can give, is refused too. The test also comes before the narrowing to 16 bits.
  if (!(count <= kMaxTicks)) return kTooManyDateTicks;
  c.minorTickCount = int16_t(count);
  // The unit constants grow with the length of the unit, so comparing them refuses minor steps
  // coarser than the major ones; the next line does the same within one unit.
  if (c.majorUnit < c.minorUnit) return kChartNotScalable;
  if (c.majorUnit == c.minorUnit && c.minorDivisions > c.majorStep.get()) return kChartNotScalable;
  TimeAxisFormat(&c);
  axis->majorStep = c.majorStep;
  axis->minorDivisions = c.minorDivisions;
  axis->minorTickCount = c.minorTickCount;
  axis->majorUnit = c.majorUnit;
  axis->minorUnit = c.minorUnit;
  axis->valueFormat = c.valueFormat;
  axis->minimum = reversed ? c.maximum : c.minimum;
  axis->maximum = reversed ? c.minimum : c.maximum;
  return 0;
}

// The major or minor dates of the axis as a one-column grid that the caller must release. Null
// stands for an unknown unit, a zero step, too many ticks and a failed fill alike.
Handle GetTickSeries2(const Axis* axis, int16_t major) {
  const int16_t unit = major ? axis->majorUnit : axis->minorUnit;
  double step = major ? axis->majorStep.get() : double(axis->minorDivisions);
  if (!KnownUnit(unit)) return nullptr;
  const double minimum = axis->minimum.get(), maximum = axis->maximum.get();
  // An axis that runs backward is filled with a negative step; span and step then share a sign, so
  // the estimate below stays positive.
  if (minimum > maximum) step = -step;
  const double about = AboutTime(step, unit);
  if (about == 0 || !((maximum - minimum) / about <= kMaxTicks)) return nullptr;
  mem::OwnedHandle ownedGrid(CellNewHandle());
  const Handle grid = ownedGrid.Get();
  if (!grid) return nullptr;
  tFValue value{kValueTemporary, grid.ref, 0};
  // Two quarters are filled as steps of 6 months. On failure ownedGrid frees the grid; on success
  // Release passes it on.
  if (FEFillDT(&value, minimum, step * kUnits[unit].multiplier, maximum, -1, kUnits[unit].fillUnit)) return nullptr;
  return ownedGrid.Release();
}

// Merges the two series in axis order into one list, where a date in both appears once, as a major
// tick. The caller owns the list.
int16_t TimeTicks(Axis* axis, Handle* out) {
  *out = nullptr;
  if (axis->minorTickCount > kMaxTicks) return kTooManyDateTicks;
  const double minimum = axis->minimum.get(), maximum = axis->maximum.get();
  const bool descending = minimum > maximum;
  Series majors, minors;
  const mem::OwnedHandle ownedMajors(majors.grid = GetTickSeries2(axis, 1));
  const mem::OwnedHandle ownedMinors(minors.grid = GetTickSeries2(axis, 0));
  // A null series is reported as lack of memory, whatever its cause.
  if (!majors.grid || !minors.grid) return kChartNoMemory;
  CellTrim(majors.grid);
  CellTrim(minors.grid);
  auto beyond = [&](double v) { return descending ? v < maximum : v > maximum; };
  auto first = [&](double a, double b) { return descending ? a > b : a < b; };
  std::vector<TickListEntry> entries;
  majors.Next();
  minors.Next();
  int16_t err = 0;
  while (!majors.done || !minors.done) {
    // Trips once more than 400 dates have been read from either series, since the estimate made
    // before filling is a rough one.
    if (majors.row > kMaxTicks + 1 || minors.row > kMaxTicks + 1) {
      err = kChartNotScalable;
      break;
    }
    TickListEntry e{};
    const double M = majors.value, m = minors.value;
    const bool takeMajor = minors.done || (!majors.done && (M == m || first(M, m)));
    e.value.set(takeMajor ? M : m);
    e.kind = takeMajor ? 1 : 0;
    // The first date past the axis end stops the merge and is not listed.
    if (beyond(e.value.get())) break;
    entries.push_back(e);
    if (takeMajor) {
      // A shared date is consumed from both series, or the minor tick would follow at the same
      // place.
      if (M == m) minors.Next();
      majors.Next();
    } else {
      minors.Next();
    }
    if ((majors.done || beyond(majors.value)) && (minors.done || beyond(minors.value))) break;
  }
  // The number of minor dates read, which can include one past the axis end; it replaces the
  // estimate that ScaleTime stored.
  const int16_t minorPosition = int16_t(minors.row - 1);
  if (err) return err;


  const int16_t count = int16_t(entries.size());
  // The list is a 16-bit count directly followed by the entries. They need not be aligned there,
  // hence the byte copies.
  Handle list = mem::NewHandle(int32_t(sizeof count + entries.size() * sizeof(TickListEntry)));
  if (!list) return kChartNoMemory;
  std::memcpy(*list, &count, sizeof count);
  if (count) std::memcpy(*list + sizeof count, entries.data(), entries.size() * sizeof(TickListEntry));
  axis->minorTickCount = minorPosition;
  *out = list;
  return 0;
}

void InstallDateAxes() {
  SetScaleTimeProc(ScaleTime);
  SetTimeTicksProc(TimeTicks);
}
