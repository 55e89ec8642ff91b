// Pass one over a gathered chart and the readers of values and categories.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "chart/engine/chart_list.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/data_access.h"
#include "chart/engine/gather.h"
#include "chart/engine/overlay.h"
#include "chart/engine/slick.h"
#include "chart_fixture.h"

namespace {

class DataAccess : public OneChartTest {
 protected:
  void Chart(const std::vector<std::vector<double>>& values, uint32_t flags = 0, int16_t kind = kTestKind) {
    GatherAndPassOne(values, flags, kind);
  }
  // GetValue's answer and value for series s, category c.
  int16_t Value(int16_t s, int16_t c, double* v, const Axis* axis = nullptr) {
    DataAccessRec r{};
    int16_t err = InitGetValue(&r, 0x1000, s, axis);
    if (err) return err;
    tCell cell{};
    err = GetValue(&r, c, &cell);
    *v = cell.number.value;
    return err;
  }
};

const double kEmpty = NAN;

TEST_F(DataAccess, PassOneFindsTheExtentsAndCounts) {
  Chart({{3, -2, 8}, {5, 1, 0.5, 7}});
  EXPECT_EQ(theNumSeries, 2);
  EXPECT_EQ(theNumCategories, 4);  // the longest series
  double lo, hi, pos;
  ASSERT_EQ(GetDataExtent(0x1000, 0, &lo, &hi, &pos), 0);
  EXPECT_EQ(lo, -2);
  EXPECT_EQ(hi, 8);
  EXPECT_EQ(pos, 0.5);
  // The overlay's extent saw nothing.
  ASSERT_EQ(GetDataExtent(0x1000, 1, &lo, &hi, &pos), 0);
  EXPECT_EQ(lo, 1e300);
  EXPECT_EQ(hi, -1e300);
  EXPECT_EQ(theChart.dataTypeList, theDataTypeList);
}

TEST_F(DataAccess, MissingAndPastTheEnd) {
  Chart({{1, 2, kEmpty, 4, 5}});
  double v;
  EXPECT_EQ(Value(1, 1, &v), 0);
  EXPECT_EQ(v, 1);
  EXPECT_EQ(Value(1, 3, &v), 1);  // an empty cell
  EXPECT_EQ(uint16_t(Value(1, 6, &v)), 65535);
  DataAccessRec r{};
  EXPECT_EQ(InitGetValue(&r, 0x1000, 2, nullptr), 2003);  // no such series
}

TEST_F(DataAccess, PercentPlotsShares) {
  Chart({{2, 0}, {6, 0}}, 0x400);
  double v;
  ASSERT_EQ(Value(1, 1, &v), 0);
  EXPECT_DOUBLE_EQ(v, 0.25);
  ASSERT_EQ(Value(2, 1, &v), 0);
  EXPECT_DOUBLE_EQ(v, 0.75);
  // A category summing to zero is a missing point, not NaN or infinity.
  EXPECT_EQ(Value(1, 2, &v), 1);
}

TEST_F(DataAccess, KindsRejectNonPositiveValues) {
  struct Case {
    int16_t kind;
    uint32_t flags;
    int16_t expected;
  } cases[] = {{11, 0, 1}, {kTestKind, 0, 0}, {kTestKind, kGeneralStacked, 1},
               {kTestKind, kGeneralStacked | kGeneralStackedMayBeNegative, 0}};
  for (const Case& c : cases) {
    Chart({{-3, 4}}, c.flags, c.kind);
    double v;
    EXPECT_EQ(Value(1, 1, &v), c.expected) << c.kind << " " << c.flags;
    CleanStackedMax();
  }
}

TEST_F(DataAccess, LogarithmicAxisPlotsExponents) {
  Chart({{100, 0}});
  Axis log{};
  log.options = kAxisLog;
  double v;
  ASSERT_EQ(Value(1, 1, &v, &log), 0);
  EXPECT_DOUBLE_EQ(v, 2);
  EXPECT_EQ(Value(1, 2, &v, &log), 1) << "a zero has no logarithm: skipped, not plotted at infinity";
}

TEST_F(DataAccess, XSortOrdersCategoriesByDescendingX) {
  Chart({{3, 1, 2}}, 0x40000);
  DataAccessRec r{};
  ASSERT_EQ(InitGetCategory(&r, 0x1000, 1), 0);
  std::vector<double> got;
  for (int16_t c = 1; c <= 3; c++) {
    tCell cell;
    ASSERT_EQ(GetCategory(&r, c, &cell), 0);
    got.push_back(double(cell.number.value));
  }
  // Categories 1, 3, 2.
  EXPECT_EQ(got, (std::vector<double>{3, 2, 1}));
}

TEST_F(DataAccess, StackedSumsByCategory) {
  Chart({{2, -1}, {3, -4}}, kGeneralStacked | kGeneralStackedMayBeNegative);
  Handle sums;
  ASSERT_EQ(GetStackedMax2(&sums, 0), 0);
  const double* a = reinterpret_cast<const double*>(*sums);
  EXPECT_EQ(a[0], 5);
  EXPECT_EQ(a[1], 0);
  EXPECT_EQ(a[theNumCategories + 1], -5);
  CleanStackedMax();
  // The floating stacked kinds leave the first series' negatives out.
  Chart({{2, -1}, {3, -4}}, kGeneralStacked | kGeneralStackedMayBeNegative, 72);
  ASSERT_EQ(GetStackedMax2(&sums, 0), 0);
  a = reinterpret_cast<const double*>(*sums);
  EXPECT_EQ(a[theNumCategories + 1], -4);
}

TEST_F(DataAccess, SumSeriesAddsMagnitudes) {
  Chart({{2, -3, kEmpty, 4}});
  double sum;
  EXPECT_EQ(SumSeries(0x1000, 1, &sum), 0);
  EXPECT_EQ(sum, 9);
  EXPECT_EQ(GetDataSheetID(), 1);
}

TEST_F(DataAccess, AreaChartsNeedTwoCategories) {
  Chart({{2}});
  theChartType = kAreaKind;
  EXPECT_EQ(SetNumCategories(), kTooFewCategories);
  theChartType = ChartKind(kTestKind);
}

}  // namespace
