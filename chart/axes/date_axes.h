// Date and time axes: an axis holding seconds since 1904 is scaled in
// calendar units (seconds up to centuries) instead of decimal steps, its ends
// rounded out to whole units, and its tick list made by stepping through the
// calendar with the formula engine's date fill.
#pragma once

#include <cstdint>

#include "chart/axes/axis_records.h"
#include "foundation/dates.h"
#include "platform/memory/memory.h"

// Calendar units, as stored in an axis's major and minor units.
enum : int16_t {
  kUnitSecond = 1, kUnitMinute, kUnitHour, kUnitDay, kUnitWeek,
  kUnitMonth, kUnitQuarter, kUnitYear, kUnitDecade, kUnitCentury,
};

// A difference of two dates, field by field (wide enough for any span folded
// to seconds).
struct DateDifference {
  int32_t year, month, day, hour, minute, second;
};

int16_t ScaleTime(double dataMinimum, double dataMaximum, Axis* axis);
int16_t ScaleMajorTime(Axis* axis);
int16_t ScaleTimeEnds(Axis* axis);
int16_t ScaleMinorTime(Axis* axis);
double AboutTime(double count, int16_t unit);
int16_t AboutMajor(const Axis* axis, double* seconds);
int16_t MinorMajorDivision(int16_t unit, int32_t n);
int16_t TimeAxisFormat(Axis* axis);
// Levels: 1 year, 2 month, 3 day, 4 hour, 5 minute, 6 second; 0 no folding.
int16_t DateRecDifference(const LongDateRec* from, const LongDateRec* to, DateDifference* difference,
                          int16_t level);
int16_t TruncDateRec(LongDateRec* record, int16_t level);
void LocalZeroDateRec(LongDateRec* record);
int16_t AdjustDates(const Axis* axis, LongDateRec* start, LongDateRec* end, DateDifference* difference,
                    int16_t level, int32_t step);
// The tick list of a date axis (a TickListItem), or an error and none.
int16_t TimeTicks(Axis* axis, Handle* out);
// A new cell grid with the major (or minor) tick dates in column 0 from row
// 1, ending with the first date beyond the axis; null when there is none.
Handle GetTickSeries2(const Axis* axis, int16_t major);

// Makes the axis scaling and the tick lists use these for date axes.
void InstallDateAxes();
