// Frequencies by distinct value and by bounds, their labels, percentiles of
// grid columns and the date-time fill.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "formula/frequencies.h"
#include "foundation/cellgrid.h"
#include "foundation/dates.h"
#include "foundation/handles.h"
#include "formula_fixture.h"

namespace formula_test {
namespace {

// Tests counting and labelling through whole formulas, and calls the label, percentile and
// date-time fill functions directly where a case needs a mode or a grid that it sets up itself.
// Formula tests write data to the fixture's sheet, run into column C and read the result back with
// Column or Texts. The direct tests create their own grids and free them. The fill tests convert
// dates to seconds with Date, run Fill and compare the cells it reads back as Day values.
class Frequencies : public FormulaSheet {
 protected:
  std::vector<std::string> Texts(int16_t column, int16_t rows) {
    std::vector<std::string> out;
    for (int16_t r = 1; r <= rows; r++) out.push_back(Get(column, r).string);
    return out;
  }
};

TEST_F(Frequencies, DistinctValuesCountInAscendingOrder) {
  SetColumn(A, {3, 1, 3, 2, 1.0000000001, kEmpty, 1});
  SetText(A, 6, "x");
  ASSERT_EQ(Run("freq(A)", C), 0);
  // 1.0000000001 counts as 1, so 1 occurs three times, 2 once and 3 twice. The text in row 6 is
  // not counted.
  EXPECT_EQ(Column(C, 4), (std::vector<double>{3, 1, 2, kEmpty}));
  ASSERT_EQ(Run("freqlabels(A)", C), 0);
  EXPECT_EQ(Texts(C, 3), (std::vector<std::string>{"[1]", "[2]", "[3]"}));
}

TEST_F(Frequencies, BoundsCloseBinsBelowOrAbove) {
  SetColumn(A, {5, 10, 15, 20, 25});
  SetColumn(B, {10, 20});
  ASSERT_EQ(Run("freq(A, B)", C), 0);
  // Two bounds make three bins. A value equal to a bound belongs to the bin above it: 5 | 10, 15 |
  // 20, 25.
  EXPECT_EQ(Column(C, 4), (std::vector<double>{1, 2, 2, kEmpty}));
  ASSERT_EQ(Run("freq(A, B, 1)", C), 0);
  // With a third argument of 1 a bound closes the bin below it: 5, 10 | 15, 20 | 25.
  EXPECT_EQ(Column(C, 4), (std::vector<double>{2, 2, 1, kEmpty}));
  ASSERT_EQ(Run("freqlabels(A, B)", C), 0);
  // The literal is split because a hex escape takes every hex digit after it, so "20" would
  // otherwise join the last byte.
  EXPECT_EQ(Texts(C, 3), (std::vector<std::string>{"<10", "[10,20)", "\xE2\x89\xA5" "20"}));
  ASSERT_EQ(Run("freqlabels(A, B, 1)", C), 0);
  EXPECT_EQ(Texts(C, 3), (std::vector<std::string>{"\xE2\x89\xA4" "10", "(10,20]", ">20"}));
}

TEST_F(Frequencies, BadBoundsAndArgumentCounts) {
  SetColumn(A, {1, 2});
  SetColumn(B, {10, 10});
  // Bounds must rise strictly: equal ones fail here and falling ones below.
  EXPECT_EQ(Run("freq(A, B)", C), 2856);
  SetColumn(B, {20, 10});
  EXPECT_EQ(Run("freq(A, B)", C), 2856);
  EXPECT_EQ(Run("freq(A, D)", C), 2856);   // no bounds at all
  SetColumn(B, {10, 20});
  EXPECT_EQ(Run("freq(A, B, D)", C), 2856);  // no closed side
  EXPECT_EQ(Run("freq(A, B, 1, 2)", C), 2854);
  // An empty data column is no error, unlike an empty bounds column.
  EXPECT_EQ(Run("freq(D)", C), 0);
}

TEST_F(Frequencies, LabelModesOfTheCharts) {
  SetColumn(A, {5, 15});
  SetColumn(B, {10, 20, 40});
  // The arguments run backwards: the end marker, then the bounds in B, then the data in A. The
  // count of 3 includes the marker.
  tFValue arguments[3] = {{kValueListEnd, 0, 2}, {0, Grid().ref, B}, {0, Grid().ref, A}};
  auto Labels = [&](int16_t mode) {
    tFValue result{kValueTemporary, CellNewHandle().ref, 0};
    EXPECT_EQ(FEFreqLFunction(arguments, &result, 3, mode), 0);
    std::vector<std::string> out;
    for (int16_t r = 1; r <= 4; r++) {
      tCell cell;
      out.push_back(CellGet(Handle(result.grid), &cell, r, 0) == 0 && (cell.flags & kCellText)
                        ? cell.text : "");
    }
    DeleteHandle(Handle(result.grid));
    return out;
  };
  EXPECT_EQ(Labels(1)[1], "10,20");
  // Mode 2 labels a bin by its middle: the third one runs from 20 to 40, giving 30.
  EXPECT_EQ(Labels(2)[2], "30");
  std::vector<std::string> worded = Labels(3);
  EXPECT_NE(worded[1].find("10 \xE2\x89\xA4 "), std::string::npos) << worded[1];
  EXPECT_NE(worded[1].find(" < 20"), std::string::npos) << worded[1];
}

TEST(Percentiles, PlottingPositionInterpolates) {
  // The expected values fit a position of n * p + 0.5 among the sorted values, held within 1 to n:
  // four values at 0.25 give position 1.5, and so 1.5 between 1 and 2. At 0.0 and 1.0 the result
  // is the smallest and the largest value.
  struct { std::vector<double> x; double p; double want; } cases[] = {
      {{4, 1, 3, 2}, 0.5, 2.5}, {{7}, 0.5, 7}, {{1, 2, 3, 4}, 0.25, 1.5},
      {{3, 1, 4, 2}, 0.0, 1},   {{3, 1, 4, 2}, 1.0, 4},
  };
  for (const auto& c : cases) {
    Handle grid = CellNewHandle();
    for (size_t i = 0; i < c.x.size(); i++) {
      tCell cell{};
      cell.flags = kCellValue;
      cell.number.value = c.x[i];
      // Rows and columns start at 0 in this grid, while the formula tests put their data in rows
      // from 1.
      ASSERT_EQ(CellBufferSet(grid, &cell, int16_t(i), 0), 0);
    }
    tCell text{};
    text.flags = kCellText;
    std::strcpy(text.text, "only text");
    ASSERT_EQ(CellBufferSet(grid, &text, 0, 1), 0);
    Handle out = ComputePercentiles(grid, 0, c.p);
    ASSERT_TRUE(out);
    tCell cell;
    ASSERT_EQ(CellGet(out, &cell, 0, 0), 0);
    EXPECT_EQ(cell.flags, kCellValue);
    EXPECT_DOUBLE_EQ(double(cell.number.value), c.want) << c.p;
    EXPECT_TRUE(CellGet(out, &cell, 0, 1) != 0 || cell.flags == 0);  // the text column has none
    DeleteHandle(out);
    DeleteHandle(grid);
  }
}

// --- date-time fill -------------------------------------------------------------------

double Date(int16_t year, int16_t month, int16_t day, int16_t hour = 0) {
  LongDateRec rec;
  ZeroDateRec(&rec);
  rec.year = year, rec.month = month, rec.day = day, rec.hour = hour;
  double seconds;
  DateRecToDouble(&rec, &seconds);
  return seconds;
}

// A date and hour read back from a filled cell. Equality leaves out dayOfWeek, which is why the
// expected values can put 0 there.
struct Day {
  int16_t year, month, day, dayOfWeek, hour;
  bool operator==(const Day& o) const {
    return year == o.year && month == o.month && day == o.day && hour == o.hour;
  }
};

// GoogleTest finds this by argument-dependent lookup and uses it to print a Day when a comparison
// fails.
void PrintTo(const Day& d, std::ostream* os) {
  *os << d.year << "-" << d.month << "-" << d.day << " " << d.hour << "h";
}

std::vector<Day> Fill(double start, double step, double end, int16_t count, int16_t unit,
                      int16_t* error = nullptr, uint16_t* format = nullptr) {
  tFValue result{kValueTemporary, CellNewHandle().ref, 0};
  int16_t err = FEFillDT(&result, start, step, end, count, unit);
  if (error) *error = err;
  std::vector<Day> out;
  tCell cell;
  // Reading stops at the first row without a number, so the size of the list is the number of
  // values written in an unbroken run from row 1.
  for (int16_t r = 1; CellGet(Handle(result.grid), &cell, r, 0) == 0 && (cell.flags & kCellValue); r++) {
    LongDateRec rec;
    const double value = cell.number.value;
    DoubleToDateRec(&value, &rec);
    out.push_back({rec.year, rec.month, rec.day, rec.dayOfWeek, rec.hour});
    EXPECT_EQ(cell.flags & 0x70, 0x70);
    // Each row overwrites this, so the caller gets the format of the last one.
    if (format) *format = uint16_t(cell.number.formatCode);
  }
  DeleteHandle(Handle(result.grid));
  return out;
}

TEST(DateTimeFill, MonthsKeepTheLastDayOfTheMonth) {
  // Each month is reckoned from the starting day, not from the previous result: after 28 February
  // comes 31 March, not 28 March.
  EXPECT_EQ(Fill(Date(2023, 1, 31, 9), 1, 0, 4, kFillMonths),
            (std::vector<Day>{{2023, 1, 31, 0, 9}, {2023, 2, 28, 0, 9}, {2023, 3, 31, 0, 9},
                              {2023, 4, 30, 0, 9}}));
  EXPECT_EQ(Fill(Date(2024, 1, 31), 1, 0, 2, kFillMonths)[1], (Day{2024, 2, 29, 0, 0}));
  EXPECT_EQ(Fill(Date(2024, 3, 30), -1, 0, 3, kFillMonths),
            (std::vector<Day>{{2024, 3, 30, 0, 0}, {2024, 2, 29, 0, 0}, {2024, 1, 30, 0, 0}}));
  EXPECT_EQ(Fill(Date(2024, 2, 29), 1, 0, 2, kFillYears)[1], (Day{2025, 2, 28, 0, 0}));
}

TEST(DateTimeFill, WeekdaysSkipWeekendsBothWays) {
  // 5 January 2024 was a Friday, 6 January a Saturday.
  EXPECT_EQ(Fill(Date(2024, 1, 5), 1, 0, 3, kFillWeekdays),
            (std::vector<Day>{{2024, 1, 5, 0, 0}, {2024, 1, 8, 0, 0}, {2024, 1, 9, 0, 0}}));
  // A start on a weekend is itself moved, from Saturday the 6th to Monday the 8th.
  EXPECT_EQ(Fill(Date(2024, 1, 6), 1, 0, 1, kFillWeekdays)[0], (Day{2024, 1, 8, 0, 0}));
  // A negative step goes back, over the weekend, rather than standing still.
  EXPECT_EQ(Fill(Date(2024, 1, 9), -1, 0, 3, kFillWeekdays),
            (std::vector<Day>{{2024, 1, 9, 0, 0}, {2024, 1, 8, 0, 0}, {2024, 1, 5, 0, 0}}));
  // Two weekdays back from Monday the 8th are Friday the 5th and Thursday the 4th.
  EXPECT_EQ(Fill(Date(2024, 1, 8), -2, 0, 2, kFillWeekdays)[1], (Day{2024, 1, 4, 0, 0}));
}

TEST(DateTimeFill, EndModeWritesTheFirstValueBeyondTheEnd) {
  // A count of -1 lets the end date stop the fill. The 21st is still before the 25th, so one more
  // step is written, the 31st, and the fill ends there.
  EXPECT_EQ(Fill(Date(2024, 1, 1), 10, Date(2024, 1, 25), -1, kFillDays),
            (std::vector<Day>{{2024, 1, 1, 0, 0}, {2024, 1, 11, 0, 0}, {2024, 1, 21, 0, 0},
                              {2024, 1, 31, 0, 0}}));
}

TEST(DateTimeFill, SecondStepsBeyond32BitsDoNotWrap) {
  // 4000 weeks is 2419200000 s, beyond a signed 32-bit product.
  std::vector<Day> weeks = Fill(Date(1950, 1, 1), 4000, 0, 2, kFillWeeks);
  ASSERT_EQ(weeks.size(), 2u);
  EXPECT_EQ(weeks[1], (Day{2026, 8, 30, 0, 0}));
  // 700000 hours back is -2520000000 s, below the signed 32-bit minimum, and close to 80 years
  // before 2000.
  std::vector<Day> hours = Fill(Date(2000, 1, 1), -700000, 0, 2, kFillHours);
  EXPECT_EQ(hours[1].year, 1920);
}

TEST(DateTimeFill, StepsUnitsAndFormats) {
  int16_t error;
  uint16_t format = 0;
  // A step of 0.9 is refused with 2862, and below a unit of 9 with 2863.
  Fill(0, 0.9, 0, 3, kFillDays, &error);
  EXPECT_EQ(error, 2862);
  Fill(0, 1, 0, 3, 9, &error);
  EXPECT_EQ(error, 2863);
  struct { int16_t unit; uint16_t format; } units[] = {
      {kFillSeconds, 0xA000}, {kFillHours, 0xA000}, {kFillDays, 0x8100}, {kFillWeeks, 0x8500},
      {kFillMonths, 0x8100}, {kFillWeekdays, 0x8100}};
  for (const auto& u : units) {
    Fill(Date(2024, 1, 1), 1, 0, 2, u.unit, &error, &format);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(format, u.format) << u.unit;
  }
  // 90 minutes after 23:00 is 00:30 the next day; Day keeps no minutes, so only hour 0 is
  // compared.
  EXPECT_EQ(Fill(Date(2024, 1, 1, 23), 90, 0, 2, kFillMinutes)[1], (Day{2024, 1, 2, 0, 0}));
}

}  // namespace
}  // namespace formula_test
