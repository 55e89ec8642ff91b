// Date and time axes: the calendar unit, step and rounded ends chosen from a
// span of dates, the errors of spans that cannot be scaled, and the tick
// list merged from the major and minor tick dates.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "chart/axes/date_axes.h"
#include "chart/engine/chart_records.h"

namespace {

double At(int16_t year, int16_t month, int16_t day, int16_t hour = 0, int16_t minute = 0, int16_t second = 0) {
  LongDateRec r{};
  r.year = year, r.month = month, r.day = day, r.hour = hour, r.minute = minute, r.second = second;
  double s = 0;
  DateRecToDouble(&r, &s);
  return s;
}

Axis DateAxis(uint32_t autoBits = kAxisAutoMin | kAxisAutoMax | kAxisAutoMajor | kAxisAutoMinor) {
  Axis a{};
  a.options = kAxisDateTime | kAxisValue | autoBits;
  a.present = 1;
  return a;
}

struct Case {
  const char* name;
  double from, to;
  int16_t unit;
  double step;
  int16_t minorUnit, minorStep;
  double minimum, maximum;  // 0: not checked
  int16_t minorTicks;       // 0: not checked
};

TEST(DateAxes, TheUnitStepAndEndsFollowTheSpan) {
  const Case cases[] = {
      {"five years", At(2000, 1, 1), At(2005, 1, 1), kUnitYear, 1, kUnitQuarter, 1, At(2000, 1, 1), At(2005, 1, 1), 21},
      {"thirty years", At(1980, 1, 1), At(2010, 1, 1), kUnitYear, 5, kUnitYear, 1, 0, 0, 0},
      {"250 years", At(1800, 1, 1), At(2050, 1, 1), kUnitDecade, 5, kUnitDecade, 1, At(1800, 1, 1), At(2050, 1, 1), 26},
      {"quarters", At(2001, 2, 15), At(2002, 11, 20), kUnitQuarter, 1, kUnitMonth, 1, At(2000, 12, 1), At(2002, 12, 1), 0},
      {"ten days", At(2001, 3, 1), At(2001, 3, 11), kUnitDay, 2, kUnitDay, 1, At(2001, 3, 1), At(2001, 3, 11), 0},
      {"eleven days", At(2001, 3, 1), At(2001, 3, 12), kUnitDay, 2, kUnitDay, 1, 0, At(2001, 3, 13), 0},
      {"77 hours", At(2001, 3, 1), At(2001, 3, 4, 5), kUnitHour, 12, kUnitHour, 3, At(2001, 3, 1), At(2001, 3, 4, 12), 0},
      // Ends between whole units: the step is chosen from the span rounded
      // out to the unit (1981 to 2005: 24 years, so 5-year steps from 1980;
      // 1 to 12 March: 11 days, so 2-day steps to 13 March).
      {"22 years rounded out", At(1981, 6, 15), At(2004, 3, 10), kUnitYear, 5, kUnitYear, 1, At(1980, 1, 1), At(2005, 1, 1), 0},
      {"ten and a half days", At(2001, 3, 1), At(2001, 3, 11, 12), kUnitDay, 2, kUnitDay, 1, At(2001, 3, 1), At(2001, 3, 13), 0},
      {"90 seconds", At(2001, 3, 1), At(2001, 3, 1, 0, 1, 30), kUnitSecond, 10, kUnitSecond, 2, 0, 0, 0},
      // 7 March 2001 is a Wednesday: the axis starts on Sunday 4 March and
      // ends on the Sunday after the end's week.
      {"five weeks", At(2001, 3, 7, 9), At(2001, 4, 11, 15), kUnitWeek, 1, kUnitDay, 1, At(2001, 3, 4), At(2001, 4, 15), 0},
  };
  for (const Case& c : cases) {
    Axis a = DateAxis();
    ASSERT_EQ(ScaleTime(c.from, c.to, &a), 0) << c.name;
    EXPECT_EQ(a.majorUnit, c.unit) << c.name;
    EXPECT_EQ(a.majorStep.get(), c.step) << c.name;
    EXPECT_EQ(a.minorUnit, c.minorUnit) << c.name;
    EXPECT_EQ(a.minorDivisions, c.minorStep) << c.name;
    EXPECT_EQ(a.valueFormat, int16_t(0x8000)) << c.name;
    if (c.minimum) { EXPECT_EQ(a.minimum.get(), c.minimum) << c.name; }
    if (c.maximum) { EXPECT_EQ(a.maximum.get(), c.maximum) << c.name; }
    if (c.minorTicks) { EXPECT_EQ(a.minorTickCount, c.minorTicks) << c.name; }
  }
}

TEST(DateAxes, SpansThatCannotBeScaledLeaveTheAxisAlone) {
  Axis a = DateAxis();
  a.minimum.set(7);
  Axis before = a;
  EXPECT_EQ(ScaleTime(At(1, 1, 1), At(12002, 1, 1), &a), kChartNotScalable);  // 12001 years
  EXPECT_EQ(std::memcmp(&a, &before, sizeof a), 0);
  Axis manual = DateAxis(kAxisAutoMin | kAxisAutoMax);
  manual.majorStep.set(0.5);
  manual.majorUnit = kUnitDay;
  EXPECT_EQ(ScaleTime(At(2001, 1, 1), At(2001, 2, 1), &manual), kChartNotScalable);
  manual.majorStep.set(1);
  manual.majorUnit = 11;
  EXPECT_EQ(ScaleTime(At(2001, 1, 1), At(2001, 2, 1), &manual), kChartNotScalable);
  // One-second majors over half an hour need 1802 minor ticks.
  manual.majorUnit = kUnitSecond;
  EXPECT_EQ(ScaleTime(At(2001, 1, 1), At(2001, 1, 1, 0, 30), &manual), 4008);
  // A minor unit coarser than the major one.
  Axis coarse = DateAxis(kAxisAutoMin | kAxisAutoMax);
  coarse.majorStep.set(1);
  coarse.majorUnit = kUnitDay;
  coarse.minorUnit = kUnitWeek;
  coarse.minorDivisions = 1;
  EXPECT_EQ(ScaleTime(At(2001, 1, 1), At(2001, 2, 1), &coarse), kChartNotScalable);
}

TEST(DateAxes, AManualMaximumBeforeTheDataReversesTheAxis) {
  Axis a = DateAxis(kAxisAutoMin | kAxisAutoMajor | kAxisAutoMinor);
  a.maximum.set(At(1990, 1, 1));
  ASSERT_EQ(ScaleTime(At(2000, 6, 1), At(2005, 1, 1), &a), 0);
  // Ten years from 1990: two-year steps, the data minimum rounded out to
  // 2002 as the axis's upper end, and the axis running down from there.
  EXPECT_EQ(a.majorUnit, kUnitYear);
  EXPECT_EQ(a.majorStep.get(), 2);
  EXPECT_EQ(a.maximum.get(), At(1990, 1, 1));
  EXPECT_EQ(a.minimum.get(), At(2002, 1, 1));
}

TEST(DateAxes, TheTickListMergesMajorAndMinorDatesOnce) {
  Axis a = DateAxis();
  ASSERT_EQ(ScaleTime(At(2001, 2, 15), At(2002, 11, 20), &a), 0);
  Handle list = nullptr;
  ASSERT_EQ(TimeTicks(&a, &list), 0);
  ASSERT_NE(list, nullptr);
  int16_t count = 0;
  std::memcpy(&count, *list, sizeof count);
  ASSERT_EQ(count, 25);
  std::vector<TickListEntry> entries(static_cast<size_t>(count));
  std::memcpy(entries.data(), *list + 2, entries.size() * sizeof(TickListEntry));
  int majors = 0;
  for (const TickListEntry& e : entries) {
    LongDateRec r;
    double v = e.value.get();
    DoubleToDateRec(&v, &r);
    EXPECT_EQ(r.day, 1);
    EXPECT_EQ(e.kind == 1, (r.month % 3) == 0) << r.year << "-" << r.month;
    majors += e.kind == 1;
  }
  EXPECT_EQ(majors, 9);
  EXPECT_EQ(entries.front().value.get(), At(2000, 12, 1));
  EXPECT_EQ(entries.back().value.get(), At(2002, 12, 1));
  EXPECT_EQ(a.minorTickCount, 26);
  mem::DisposeHandle(list);

  a.minorTickCount = 401;
  EXPECT_EQ(TimeTicks(&a, &list), 4008);
  EXPECT_EQ(list, nullptr);
  double seconds = 0;
  AboutMajor(&a, &seconds);
  EXPECT_EQ(seconds, 8035200);
}

TEST(DateAxes, DifferencesFoldIntoTheLevelAsked) {
  LongDateRec from{}, to{};
  double f = At(2001, 1, 31, 22), t = At(2001, 3, 1, 1);
  DoubleToDateRec(&f, &from);
  DoubleToDateRec(&t, &to);
  DateDifference d{};
  DateRecDifference(&from, &to, &d, 1);
  EXPECT_EQ(d.year, 0);
  EXPECT_EQ(d.month, 0);
  EXPECT_EQ(d.day, 28);  // 31 January 22:00 + 28 days is 28 February 22:00
  EXPECT_EQ(d.hour, 3);
  DateRecDifference(&from, &to, &d, 6);
  EXPECT_EQ(d.second, int32_t((t - f)));
  LongDateRec r = to;
  EXPECT_EQ(TruncDateRec(&r, 3), 1);
  EXPECT_EQ(r.hour, 0);
  EXPECT_EQ(TruncDateRec(&r, 3), 0);
}

}  // namespace
