#include "foundation/dates.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(Dates, EpochAndLeapDayBothWays) {
  LongDateRec zero;
  ZeroDateRec(&zero);
  double seconds = -1;
  ASSERT_EQ(DateRecToDouble(&zero, &seconds), 0);
  EXPECT_EQ(seconds, 0.0);
  LongDateRec back;
  DoubleToDateRec(&seconds, &back);
  EXPECT_EQ(std::memcmp(&back, &zero, sizeof back), 0);

  LongDateRec leap{};
  leap.year = 2024;
  leap.month = 2;
  leap.day = 29;
  leap.hour = 13;
  leap.minute = 5;
  leap.second = 9;
  leap.era = 7;  // cleared by the conversion
  ASSERT_EQ(DateRecToDouble(&leap, &seconds), 0);
  EXPECT_EQ(leap.era, 0);
  // 1904-01-01 to 2024-02-29: 43889 days.
  EXPECT_EQ(seconds, 43889.0 * 86400 + 13 * 3600 + 5 * 60 + 9);
  DoubleToDateRec(&seconds, &back);
  EXPECT_EQ(back.year, 2024);
  EXPECT_EQ(back.month, 2);
  EXPECT_EQ(back.day, 29);
  EXPECT_EQ(back.hour, 13);
  EXPECT_EQ(back.second, 9);
  EXPECT_EQ(back.dayOfWeek, 5);  // a Thursday
  EXPECT_EQ(back.dayOfYear, 60);
  EXPECT_EQ(back.pm, 1);

  LongDateRec early{};
  early.year = 1903;
  early.month = 12;
  early.day = 31;
  DateRecToDouble(&early, &seconds);
  EXPECT_EQ(seconds, -86400.0);
  DoubleToDateRec(&seconds, &back);
  EXPECT_EQ(back.year, 1903);
  EXPECT_EQ(back.dayOfWeek, 5);
}

TEST(Dates, WideConversionsStayInverse) {
  for (double x : {0.0, 1.0, 4294967294.0, 4294967295.0, 5e9, -5e9, -1.0}) {
    int64_t w = DoubleToWide(x);
    EXPECT_EQ(WideToDouble(uint32_t(uint64_t(w)), int32_t(uint64_t(w) >> 32)), x) << x;
  }
  EXPECT_EQ(DoubleToWide(4294967295.0), int64_t(1) << 32);
}

}  // namespace
