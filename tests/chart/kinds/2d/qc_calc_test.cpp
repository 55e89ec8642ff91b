// Quality-control statistics and limits against factors and limits
// computed independently (numpy, scipy) from their definitions and seeded
// subgroups, the choice of range or deviation, proportion and defect
// variants, and subgroups that hold no values.
#include "chart/kinds/2d/qc_calc.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "chart/engine/format_list.h"
#include "chart/kinds/2d/qc_attributes.h"
#include "tests/chart/kinds/2d/derived_data_fixture.h"
#include "tests/chart/kinds/2d/derived_stats_fixture.h"

namespace {

using namespace derived_fixture;

// Columns of the derived cells.
enum : int16_t { kCount = 1, kMean = 2, kSpread = 3, kUCL = 4, kUWL = 5, kCL = 6, kLWL = 7, kLCL = 8 };

// Drives the calculation from gathered columns to derived cells. A test gathers its data, may
// store options, and calls Process; it then reads the cells by row and column, the form entries
// that say which column each series plots, and the options, into which the calculation writes its
// lines and flags. Options have to be stored before Process to take effect.
class QualityControl : public DerivedDataTest {
 protected:
  QCOptions Options() {
    QCOptions o{};
    // Zero and negative results both pass; only a positive one counts as a failure.
    EXPECT_LE(GetFormat(kQCOptionsItem, 0, 0, &o, sizeof o), 0);
    return o;
  }
  void SetOptions(const QCOptions& o) { Store(kQCOptionsItem, 0, &o, sizeof o); }
  QCOptions Defaults() {
    QCOptions o;
    GetDefaultQCOptions(&o);
    return o;
  }
  // Subgroups as rows of observations, gathered one observation a series.
  void GatherSubgroups(const std::vector<std::vector<double>>& groups, int16_t kind) {
    size_t width = 0;
    for (const auto& g : groups) width = std::max(width, g.size());
    // Turns the rows into series, with NAN, which is gathered as an empty cell, where a group is
    // shorter than the widest. For example {1, 3}, {NAN, NAN}, {5, 7} becomes the series {1, NAN,
    // 5} and {3, NAN, 7}.
    std::vector<std::vector<double>> series(width, std::vector<double>(groups.size(), NAN));
    for (size_t r = 0; r < groups.size(); r++)
      for (size_t i = 0; i < groups[r].size(); i++) series[i][r] = groups[r][i];
    Gather(series, 0, ChartKindOrNone(kind));
  }
  static std::vector<std::vector<double>> Seeded() {
    std::vector<std::vector<double>> groups;
    for (const auto& g : kSubgroups) groups.emplace_back(std::begin(g), std::end(g));
    return groups;
  }
};

// The decimals a factor is printed with.
int Decimals(double v) {
  // Finds the fewest decimals that reproduce the value. For 1.88, no decimals give 2 and one gives
  // 1.9, so the answer is 2 and the factor may differ from the exact one by 0.005.
  for (int d = 0; d < 6; d++)
    if (std::fabs(std::round(v * std::pow(10, d)) / std::pow(10, d) - v) < 1e-12) return d;
  return 6;
}

TEST_F(QualityControl, TheFactorTableAgreesWithTheDefinitionsToItsPrintedDigits) {
  for (const auto& row : kFactors) {
    const int n = int(row[0]);
    const struct {
      int column;
      double exact;
    } checks[] = {{kA2, row[1]}, {kA3, row[2]}, {kC4, row[3]}, {kD2, row[4]}, {kD3, row[5]}};
    for (const auto& c : checks) {
      const double printed = XBarFactor(n, c.column);
      // Half a unit in the last printed decimal is the most that correct rounding can be off; the
      // 1e-12 absorbs floating-point error.
      EXPECT_NEAR(printed, c.exact, 0.5 * std::pow(10, -Decimals(printed)) + 1e-12) << "n " << n << " column " << c.column;
    }
    // The factors read elsewhere follow from c4.
    const double c4 = row[3], spread = 3 * std::sqrt(1 - c4 * c4);
    // For n = 5, c4 is about 0.9400 and spread about 1.0235, which gives 2.089 for B4 and 1.964
    // for B6. B5 would be -0.084 and is held at 0, since a deviation cannot be negative.
    const double more[][2] = {{XBarFactor(n, kA1), 3 / (c4 * std::sqrt(n - 1.0))},
                              {XBarFactor(n, kB4), 1 + spread / c4},
                              {XBarFactor(n, kB5), std::max(0.0, c4 - spread)},
                              {XBarFactor(n, kB6), c4 + spread}};
    for (const auto& m : more) EXPECT_NEAR(m[0], m[1], 0.5 * std::pow(10, -Decimals(m[0])) + 1e-12) << "n " << n;
  }
  // A single observation has no spread, so every factor for n = 1 is 0.
  for (int column = 0; column < 9; column++) EXPECT_EQ(XBarFactor(1, column), 0);
}

TEST_F(QualityControl, SeededSubgroupsOfFiveGiveTheFixtureLimitsInSixSeries) {
  GatherSubgroups(Seeded(), 57);
  ASSERT_EQ(Process(4), 0);
  const int16_t subgroups = int16_t(sizeof kSubgroups / sizeof kSubgroups[0]);
  for (int16_t r = 1; r <= subgroups; r++) {
    EXPECT_EQ(Number(r, kCount), 5);
    EXPECT_NEAR(Number(r, kMean), kSubgroupMeans[r - 1], 1e-12);
    EXPECT_NEAR(Number(r, kSpread), kSubgroupRanges[r - 1], 1e-12);
    EXPECT_NEAR(Number(r, kUCL), kUpperControl, 1e-12);
    EXPECT_NEAR(Number(r, kUWL), kUpperWarning, 1e-12);
    EXPECT_NEAR(Number(r, kCL), kGrandMean, 1e-12);
    EXPECT_NEAR(Number(r, kLWL), kLowerWarning, 1e-12);
    EXPECT_NEAR(Number(r, kLCL), kLowerControl, 1e-12);
  }
  EXPECT_EQ(SeriesCount(), 6);
  // The plotted columns in series order. The count and the spread are derived too but not plotted
  // by this kind, so series and column numbers do not run in step.
  const int16_t columns[6] = {kMean, kUCL, kUWL, kCL, kLWL, kLCL};
  for (int16_t s = 1; s <= 6; s++) {
    const FormEntry e = Entry(int16_t(0x1000 + s));
    EXPECT_EQ(e.column, columns[s - 1]);
    EXPECT_EQ(e.count, subgroups);
  }
  EXPECT_EQ(Text(0, 3), "UCL");
  EXPECT_EQ(Text(0, 7), "LCL");
  EXPECT_EQ(Entry(0x4000).count, 6);
  const QCOptions o = Options();
  EXPECT_NEAR(o.line[kQCCentre].value.get(), kGrandMean, 1e-12);
  EXPECT_NE(o.line[kQCCentre].flags & kQCLineCentreComputed, 0u);
  EXPECT_NEAR(o.line[kQCUpperControl].value.get(), kUpperControl, 1e-12);
  // The range stays possible because the subgroups hold 5 observations, below the 26 from which
  // only the deviation is used.
  EXPECT_EQ(o.flags & (kQCValuesInLabels | kQCRangePossible), kQCValuesInLabels | kQCRangePossible);
}

// Kind 58 plots the spread: the range up to 9 observations, the deviation
// from 10, and from 26 on the deviation even when the range was chosen.
// The item is kept with 144 bytes; the calculation reads and writes the
// first 128 and leaves the rest as it was.
TEST_F(QualityControl, TheLastSixteenBytesOfTheOptionsStayAsTheyWere) {
  GatherSubgroups(Seeded(), 57);
  uint8_t stored[kQCOptionsStoredSize];
  QCOptions o = Defaults();
  std::memcpy(stored, &o, sizeof o);
  // Each byte holds its own index, so a shifted copy shows as well as an overwritten one.
  for (int i = 128; i < kQCOptionsStoredSize; i++) stored[i] = uint8_t(i);
  Store(kQCOptionsItem, 0, stored, sizeof stored);
  ASSERT_EQ(Process(4), 0);
  uint8_t after[kQCOptionsStoredSize] = {};
  ASSERT_EQ(GetFormat(kQCOptionsItem, 0, 0, after, sizeof after), 0);
  for (int i = 128; i < kQCOptionsStoredSize; i++) EXPECT_EQ(after[i], uint8_t(i)) << i;
  EXPECT_NE(std::memcmp(after, stored, 128), 0);  // the computed values went in
}

TEST_F(QualityControl, TheLargestSubgroupChoosesRangeOrDeviation) {
  // For this kind the first variant asks for the range and the second for the deviation. The sizes
  // lie on both sides of the two switches, at 10 and at 26.
  struct Case {
    int size;
    uint32_t flags;
    bool deviation;
  } cases[] = {{9, 0, false}, {10, 0, true}, {10, kQCFirstVariant, false}, {5, kQCSecondVariant, true},
               {26, kQCFirstVariant, true}};
  for (const Case& c : cases) {
    std::vector<double> first, second;
    // The first subgroup is 1 to n and the second its double, so the expected spread of the first
    // has a closed form.
    for (int i = 1; i <= c.size; i++) first.push_back(i), second.push_back(2.0 * i);
    std::vector<std::vector<double>> series;
    for (int i = 0; i < c.size; i++) series.push_back({first[size_t(i)], second[size_t(i)]});
    GatherWide(series, kQCRSKind);
    QCOptions o = Defaults();
    o.flags |= c.flags;
    SetOptions(o);
    ASSERT_EQ(Process(4), 0);
    // The sample deviation of 1 to n, with n - 1 as divisor. For n = 10 it is the root of 110 /
    // 12, about 3.03, against a range of 9, so the two choices cannot be confused.
    const double n = c.size, sd = std::sqrt(n * (n + 1) / 12.0);
    EXPECT_NEAR(Number(1, kSpread), c.deviation ? sd : n - 1, 1e-12) << c.size;
    EXPECT_EQ(Entry(0x1001).column, kSpread);
    const QCOptions after = Options();
    EXPECT_EQ((after.flags & kQCRangePossible) != 0, c.size < 26) << c.size;
    if (c.size >= 26) {
      // The choice of the range is also taken back in the stored options, not just ignored.
      EXPECT_EQ(after.flags & kQCFirstVariant, 0u);
    }
    Reset();
  }
}

TEST_F(QualityControl, ASubgroupOfThirtyUsesThreeOverTheRootOfThirty) {
  std::vector<std::vector<double>> series;
  // The two subgroups get different values, so the limits depend on averaging both spreads and
  // both means.
  for (int i = 0; i < 30; i++) series.push_back({double(i % 7), double((i * 3) % 11)});
  GatherWide(series, kQCXBarKind);
  ASSERT_EQ(Process(4), 0);
  const double sBar = (Number(1, kSpread) + Number(2, kSpread)) / 2;
  const double xBar = (Number(1, kMean) + Number(2, kMean)) / 2;
  // Uses 3 / sqrt(30), about 0.548, without dividing by c4, which would give about 0.553. Both
  // rows carry the same limits, so one line is checked in each.
  EXPECT_NEAR(Number(1, kUCL), xBar + 3 / std::sqrt(30.0) * sBar, 1e-12);
  EXPECT_NEAR(Number(2, kLCL), xBar - 3 / std::sqrt(30.0) * sBar, 1e-12);
}

// A lower line at or below zero lies just above the axis (1e-16) without
// the above-zero flag, a lower line of exactly 0 too; allowing zero and
// negative limits draws the value itself.
TEST_F(QualityControl, LowerLinesAtOrBelowZeroAreDrawnJustAboveTheAxis) {
  struct Case {
    uint32_t flags;
    // NAN stands for the computed limit, which depends on the fixture's mean range and is worked
    // out in the loop.
    double lowerControl, lowerWarning;
    bool aboveZero;
  } cases[] = {{0, 1e-16, 1e-16, false}, {kQCAllowZero, NAN, 0, true}};
  for (const Case& c : cases) {
    GatherSubgroups(Seeded(), 58);
    QCOptions o = Defaults();
    o.flags |= c.flags;
    o.line[kQCLowerWarning].flags = kQCLineShown | kQCLineAboveZero;  // a stored value of 0
    o.line[kQCLowerWarning].value.set(0);
    SetOptions(o);
    ASSERT_EQ(Process(4), 0);
    // For subgroups of five the factor is 1 - 3 * 0.864 / 2.326, about -0.114, so the lower
    // control limit of a range chart falls below zero.
    const double rBar = kMeanRange, stored = rBar - 3 * 0.864 / 2.326 * rBar;
    EXPECT_NEAR(Number(1, kLCL), std::isnan(c.lowerControl) ? stored : c.lowerControl, 1e-12);
    // Compared exactly, because 1e-16 and 0 lie closer together than the tolerance of 1e-12.
    EXPECT_EQ(Number(1, kLWL), c.lowerWarning);
    const QCOptions after = Options();
    EXPECT_EQ((after.line[kQCLowerControl].flags & kQCLineAboveZero) != 0, c.aboveZero);
    EXPECT_EQ((after.line[kQCLowerWarning].flags & kQCLineAboveZero) != 0, c.aboveZero);
    // The options keep the real negative limit in both cases; only the value drawn from the cells
    // is raised.
    EXPECT_LT(after.line[kQCLowerControl].value.get(), 0);
    Reset();
  }
}

// An empty subgroup shows no point and no limits and does not count as a
// mean of 0 in the grand means.
TEST_F(QualityControl, AnEmptySubgroupIsLeftOutOfTheGrandMeansRatherThanCountedAsZero) {
  GatherSubgroups({{1, 3}, {NAN, NAN}, {5, 7}}, 57);
  ASSERT_EQ(Process(4), 0);
  // The means 2 and 6 average to 4; counting the empty subgroup as 0 would give 8 / 3.
  EXPECT_EQ(Number(1, kCL), 4);
  EXPECT_TRUE(IsEmpty(2, kMean));
  for (int16_t column : {kUCL, kUWL, kLWL, kLCL}) EXPECT_TRUE(IsEmpty(2, column)) << column;
  // Both remaining ranges are 2, and 1.88 is the factor for subgroups of two, so the limit is
  // 7.76.
  EXPECT_NEAR(Number(3, kUCL), 4 + 1.88 * 2, 1e-12);
}

TEST_F(QualityControl, WithOneSubgroupTheComputedLinesStayEmpty) {
  GatherSubgroups({{1, 3, 4}}, 57);
  ASSERT_EQ(Process(4), 0);
  EXPECT_EQ(Number(1, kMean), 8.0 / 3);
  // The subgroup still has its mean, but neither the centre nor a limit is computed from it alone.
  for (int16_t column : {kUCL, kUWL, kCL, kLWL, kLCL}) EXPECT_TRUE(IsEmpty(1, column)) << column;
  EXPECT_EQ(Options().line[kQCCentre].flags & kQCLineCentreComputed, 0u);
}

TEST_F(QualityControl, AProportionChartOfVaryingSizesMatchesTheFixture) {
  const size_t n = sizeof kSizes / sizeof kSizes[0];
  // The first series holds the subgroup sizes and the second the defectives found in them.
  Gather({std::vector<double>(kSizes, kSizes + n), std::vector<double>(kDefectives, kDefectives + n)}, 0, kQCPKind);
  ASSERT_EQ(Process(4), 0);
  EXPECT_EQ(Entry(0x1001).column, kSpread);
  for (int16_t r = 1; r <= int16_t(n); r++) {
    EXPECT_NEAR(Number(r, kSpread), kPercentDefective[r - 1], 1e-12);
    EXPECT_NEAR(Number(r, kCL), kPercentCentre, 1e-12);
    EXPECT_NEAR(Number(r, kUCL), kProportionUpper[r - 1], 1e-9);
    // A limit at or below zero is raised to 1e-16, as for the range chart. The control limits
    // differ from row to row because the sizes do.
    EXPECT_EQ(Number(r, kLCL), kProportionLower[r - 1] > 0 ? kProportionLower[r - 1] : 1e-16);
  }
  EXPECT_EQ(Options().flags & kQCFirstVariant, 0u);
}

TEST_F(QualityControl, SizesAllFiftyMakeANumberOfDefectivesChart) {
  Gather({{50, 50, 50, 50}, {2, 4, 3, 5}}, 0, kQCPKind);
  QCOptions o = Defaults();
  o.flags |= kQCSecondVariant;
  SetOptions(o);
  ASSERT_EQ(Process(4), 0);
  EXPECT_EQ(Entry(0x1001).column, kMean);
  // 14 defectives among 200 items give p = 0.07 and 50 * 0.07 = 3.5 a subgroup, so the upper limit
  // is 3.5 + 3 * sqrt(3.5 * 0.93), about 8.91.
  const double np = 3.5, p = 14.0 / 200;
  EXPECT_EQ(Number(1, kCL), np);
  EXPECT_NEAR(Number(1, kUCL), np + 3 * std::sqrt(np * (1 - p)), 1e-12);
  // For this kind the first variant marks the chart of numbers; it comes back set although the
  // second variant was stored.
  EXPECT_EQ(Options().flags & (kQCFirstVariant | kQCValuesInLabels), kQCFirstVariant | kQCValuesInLabels);
}

// An empty size repeats the one before; a size of 0 gives no point and no
// limits; a chart without a first size cannot be calculated.
TEST_F(QualityControl, SubgroupSizesThatAreEmptyOrZero) {
  Gather({{40, NAN, 0, 40}, {4, 2, 3, 6}}, 0, kQCPKind);
  ASSERT_EQ(Process(4), 0);
  EXPECT_EQ(Number(2, kCount), 40);
  EXPECT_EQ(Number(2, kMean), 2);
  EXPECT_TRUE(IsEmpty(3, kMean));
  EXPECT_TRUE(IsEmpty(3, kUCL));
  // The sizes count as 40, 40 and 40, and the 3 defectives of the subgroup of size 0 are dropped
  // with it, leaving 4 + 2 + 6 = 12 of 120, or 10 percent.
  EXPECT_EQ(Number(4, kCL), 100.0 * 12 / 120);  // sizes vary: percent defective
  Reset();
  Gather({{NAN, 40}, {4, 2}}, 0, kQCPKind);
  // There is no earlier size to repeat, so Process returns the error instead of cells.
  EXPECT_EQ(Process(4), kQCNoFirstSize);
}

TEST_F(QualityControl, ADefectChartOfConstantUnitsCountsDefects) {
  Gather({{10, 10, 10}, {2, 5, 8}}, 0, kQCUCKind);
  ASSERT_EQ(Process(4), 0);
  EXPECT_EQ(Entry(0x1001).column, kMean);
  EXPECT_EQ(Number(1, kCL), 5);
  // The mean count is 5, and the spread of a count is the root of its mean, so the limit is about
  // 11.71.
  EXPECT_NEAR(Number(1, kUCL), 5 + 3 * std::sqrt(5.0), 1e-12);
  // The defects per unit, 5 / 10, are still derived although the constant units make the chart
  // plot the counts.
  EXPECT_EQ(Number(2, kSpread), 0.5);
}

}  // namespace
