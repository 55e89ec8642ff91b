// Axes scaled from the data or from their manual settings.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "chart/engine/axis_scaling.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/data_access.h"
#include "chart/engine/format_list.h"
#include "chart/engine/overlay.h"
#include "chart/engine/slick.h"
#include "chart_fixture.h"

namespace {

// A value axis with both ends, the major step and the minor divisions all left to the scaling. A
// test pins one of them by hand by clearing its bit, as ManualEnds does with kAxisAutoMax.
constexpr uint32_t kAuto = kAxisValue | kAxisAutoMin | kAxisAutoMax | kAxisAutoMajor | kAxisAutoMinor;

// Globals, because DoScale takes a plain function pointer that can carry no state. Each test that
// passes FixedExtent sets both first.
double gLo, gHi;
// Takes the place of GetMaxMin, so a test can choose the data extent without gathering cells.
// Answering 0 means the extent was found.
int16_t FixedExtent(ScaleParam* p) {
  p->dataMin = gLo;
  p->dataMax = gHi;
  // With a low end at or below zero the smallest positive value is reported as 1e300, even when
  // the high end is positive: -12..47 gives 1e300, 3..87 gives 3.
  p->smallestPositive = gLo > 0 ? gLo : 1e300;
  return 0;
}

class AxisScaling : public OneChartTest {};

// lo and hi feed FixedExtent, extra is added to kAuto, and index and kind select the axis and
// chart. The remaining fields are the expected scale.
struct ScaleCase {
  double lo, hi;
  uint32_t extra;
  int16_t index;
  ChartKind kind;
  double min, max, step;
  int16_t minor;
};

TEST_F(AxisScaling, ValueAxesFromTheData) {
  const ScaleCase cases[] = {
      {3, 87, 0, 1, kTestKind, 0, 90, 10, 5},
      {3, 87, kAxisFiveIntervals, 1, kTestKind, 0, 100, 20, 4},
      {3, 87, 0, 5, kBubbleKind, 0, 100, 50, 5},  // a bubble chart's axis 5: two intervals
      {-12, 47, 0, 1, kTestKind, -20, 50, 10, 5},
      {0.3, 0.7, 0, 1, kTestKind, 0, 0.7, 0.1, 5},
      {0.3, 0.7, kAxisZeroNotForced, 1, kTestKind, 0.3, 0.7, 0.05, 5},
      {0.001, 0.0042, kAxisZeroNotForced, 1, kTestKind, 0.001, 0.0045, 0.0005, 5},
      {1, 1e6, 0, 1, kTestKind, 0, 1e6, 1e5, 5},
      {0, 0, 0, 1, kTestKind, 0, 1, 0.1, 5},
      {5, 5, kAxisZeroNotForced, 1, kTestKind, 0, 5, 0.5, 5},
      {-5, -5, 0, 1, kTestKind, -5, 0, 0.5, 5},
      {10, 20, kAxisAngle, 1, kTestKind, 0, 360, 30, 3},
  };
  for (const ScaleCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lo << ".." << c.hi << " options " << std::hex << c.extra);
    // The kind reaches DoScale through this global, not as an argument. The bubble row needs it to
    // get 0..100 by 50 from the same 3..87.
    theChartType = c.kind;
    gLo = c.lo;
    gHi = c.hi;
    Axis a{};
    a.options = kAuto | c.extra;
    ASSERT_EQ(DoScale(&a, c.index, 1, FixedExtent), 0);
    EXPECT_NEAR(a.minimum.get(), c.min, 1e-12);
    // The maximum has a wider tolerance than the minimum and step because it reaches 1e6, where
    // neighbouring doubles are about 1.2e-10 apart and 1e-12 would demand an exact match.
    EXPECT_NEAR(a.maximum.get(), c.max, 1e-9);
    EXPECT_NEAR(a.majorStep.get(), c.step, 1e-12);
    EXPECT_EQ(a.minorDivisions, c.minor);
  }
  theChartType = ChartKind(kTestKind);
}

// Awkward extents end with a finite scale holding the data, or with "not
// scalable"; none of them keeps the step halving for ever.
TEST_F(AxisScaling, AwkwardExtentsEndWithAScaleOrNotScalable) {
  const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
  struct Awkward {
    double lo, hi;
    uint32_t extra;
    bool scalable;
  } cases[] = {
      {0, inf, 0, false},
      {-inf, 5, 0, false},
      {nan, 5, 0, false},
      {-1.7e308, 1e308, 0, true},  // a span beyond the largest double between finite ends
      {-1.7e308, 1.7e308, 0, true},
      {0, 1e308, 0, true},
      {-1e308, -1e307, 0, true},
      {1.7e308, 1.7e308, 0, true},  // the end stands at the largest double
      {1.5e308, 1.5e308, 0, true},   // reached at a finer step than the first
      {4.9e-324, 4.9e-324, 0, true},
      {4.9e-324, 1e-320, kAxisZeroNotForced, true},
      {1e6, 1e6 + 1, kAxisZeroNotForced, true},  // far from zero, a step of a tenth
      {1e15, 1e15 + 4, kAxisZeroNotForced, true},
      {-323, 308, kAxisLog, true},  // decades of the smallest and largest doubles
  };
  for (const Awkward& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lo << ".." << c.hi << " options " << std::hex << c.extra);
    gLo = c.lo;
    gHi = c.hi;
    Axis a{};
    a.options = kAuto | c.extra;
    int16_t err = DoScale(&a, 1, 1, FixedExtent);
    if (!c.scalable) {
      // The axis values are not examined after a refusal; only the answer counts.
      EXPECT_EQ(err, kChartNotScalable);
      continue;
    }
    ASSERT_EQ(err, 0);
    double lo = a.minimum.get(), hi = a.maximum.get(), step = a.majorStep.get();
    ASSERT_TRUE(std::isfinite(lo) && std::isfinite(hi));
    EXPECT_GT(step, 0);
    // The checks below are for linear axes. The logarithmic row covers 631 decades, from -323 to
    // 308, so a limit of ten steps cannot apply to it.
    if (c.extra & kAxisLog) continue;  // a logarithmic axis steps by decades
    // At most ten major steps, with 0.0001 for rounding. The subtraction is done in long double
    // because 1.7e308 minus -1.7e308 overflows a double to infinity; a wider long double holds it.
    EXPECT_LE((static_cast<long double>(hi) - lo) / step, 10.0001L);
    // Rows with equal ends or a span among the tiniest doubles skip the containment check. A span
    // that overflows to infinity, such as -1.7e308..1e308, still passes this condition and is
    // checked.
    if (c.hi - c.lo > 1e-290) {
      EXPECT_LE(lo, c.lo);
      EXPECT_GE(hi, c.hi);
    }
  }
}

// Infinities in the cells are skipped as empty cells are: the extent is the
// finite values'.
TEST_F(AxisScaling, InfinitiesInTheCellsAreLeftOut) {
  const double inf = std::numeric_limits<double>::infinity();
  // Here the extent comes from gathered cells through GetMaxMin. Only 3 and 87 should count, which
  // gives the same 0..90 as the first row of the table test.
  GatherAndPassOne({{3, inf, 87, -inf}}, 0, kTestKind);
  Axis a{};
  a.options = kAuto;
  ASSERT_EQ(DoScale(&a, 1, 1, GetMaxMin), 0);
  EXPECT_EQ(a.minimum.get(), 0);
  EXPECT_EQ(a.maximum.get(), 90);
}

TEST_F(AxisScaling, ManualEnds) {
  gLo = 3;
  gHi = 87;
  Axis down{};
  down.options = kAuto & ~kAxisAutoMax;
  down.maximum.set(-10);  // below all data and below zero
  // The manual end goes into both fields: maximum is the end as shown, unreversedMax the end
  // before any swap for a reversed axis.
  down.unreversedMax.set(-10);
  ASSERT_EQ(DoScale(&down, 1, 1, FixedExtent), 0);
  // With the maximum held at -10, under the data 3..87, the automatic minimum moves to the other
  // side of the data, 90, so the axis runs downwards.
  EXPECT_EQ(down.minimum.get(), 90);
  EXPECT_EQ(down.maximum.get(), -10);

  // Two manual ends of 4 leave no span to divide, so the axis must be refused. It is stored first
  // so that the format list can be compared afterwards.
  Axis equal{};
  equal.options = kAxisValue | kAxisAutoMajor;
  equal.minimum.set(4);
  equal.maximum.set(4);
  equal.present = 1;
  // SetFormat answers at or below zero count as success here, hence LE and not EQ.
  ASSERT_LE(SetFormat(-2, 1, 0, &equal, sizeof equal), 0);
  Axis work = equal;
  // A marker in the working copy only. If ScaleOneAxis wrote the refused axis back, the stored
  // step would no longer read 0.
  work.majorStep.set(99);
  EXPECT_EQ(ScaleOneAxis(&work, 1, 1), kChartNotScalable);
  Axis stored{};
  ASSERT_EQ(GetFormat(-2, 1, 0, &stored, sizeof stored), 0);
  EXPECT_EQ(stored.majorStep.get(), 0);  // nothing stored
}

TEST_F(AxisScaling, ReversedAxesKeepTheirUnswappedEnds) {
  gLo = 3;
  gHi = 87;
  Axis a{};
  a.options = kAuto | kAxisReversed;
  // Reversal swaps the shown ends, 0..90 becoming 90..0, while the unreversed pair keeps the order
  // from before the swap.
  ASSERT_EQ(DoScale(&a, 1, 1, FixedExtent), 0);
  EXPECT_EQ(a.minimum.get(), 90);
  EXPECT_EQ(a.maximum.get(), 0);
  EXPECT_EQ(a.unreversedMin.get(), 0);
  EXPECT_EQ(a.unreversedMax.get(), 90);
  // With this bit also set the ends are not swapped, although kAxisReversed is still on. The
  // second call starts from the swapped 90 and 0 left by the first and must not carry them over.
  a.options |= 0x10000000;
  ASSERT_EQ(DoScale(&a, 1, 1, FixedExtent), 0);
  EXPECT_EQ(a.minimum.get(), 0);
}

TEST_F(AxisScaling, LogarithmicAxesWorkInDecades) {
  GatherAndPassOne({{2, 8}}, 0, kTestKind);
  Axis a{};
  a.options = kAuto | kAxisLog;
  // The ends of a logarithmic axis are exponents. 2 and 8 lie between 10^0 and 10^1, so the axis
  // runs from 0 to 1 with a step of one decade.
  ASSERT_EQ(DoScale(&a, 1, 1, GetMaxMin), 0);
  EXPECT_EQ(a.minimum.get(), 0);
  EXPECT_EQ(a.maximum.get(), 1);
  EXPECT_EQ(a.majorStep.get(), 1);
  EXPECT_EQ(a.minorDivisions, 9);
}

TEST_F(AxisScaling, LogarithmicAxisWithoutPositiveData) {
  GatherAndPassOne({{-2, -8}}, 0, kTestKind);
  Axis a{};
  a.options = kAuto | kAxisLog;
  // Neither -2 nor -8 has a real logarithm, so nothing in the data can set the ends. The axis
  // falls back to the single decade 0..1.
  ASSERT_EQ(DoScale(&a, 1, 1, GetMaxMin), 0);
  EXPECT_TRUE(std::isfinite(a.minimum.get()));
  EXPECT_TRUE(std::isfinite(a.maximum.get()));
  EXPECT_EQ(a.minimum.get(), 0);
  EXPECT_EQ(a.maximum.get(), 1);
}

TEST_F(AxisScaling, StackedChartsScaleToTheCategorySums) {
  // Each inner list is a series, so the category sums are 30 + 40 = 70 and 10 + 5 = 15. The
  // largest single value, 40, would give too short an axis.
  GatherAndPassOne({{30, 10}, {40, 5}}, kGeneralStacked, kTestKind);
  Axis a{};
  a.options = kAuto;
  ASSERT_EQ(DoScale(&a, 1, 1, GetMaxMin), 0);
  EXPECT_EQ(a.maximum.get(), 70);
}

TEST_F(AxisScaling, CategoryAndSeriesAxesAreCounted) {
  // The counts are set directly, as these axes are scaled from the number of categories or series
  // and not from cell values.
  theNumCategories = 12;
  theNumSeries = 3;
  struct Case {
    uint32_t options;
    // Twelve categories give 0..12 by default, 0..11 with 0x20000 and 1..12 with 0x10.
    double min, max;
  } cases[] = {{0, 0, 12}, {0x20000, 0, 11}, {0x10, 1, 12}};
  for (const Case& c : cases) {
    Axis a{};
    a.options = c.options;
    ASSERT_EQ(ScaleCategoryAxis(&a), 0);
    EXPECT_EQ(a.minimum.get(), c.min);
    EXPECT_EQ(a.maximum.get(), c.max);
    EXPECT_EQ(a.majorStep.get(), 1);
  }
  Axis counted{};
  counted.options = 0x10;
  ScaleCategoryAxis(&counted);
  EXPECT_EQ(counted.crossing.get(), 12);
  // One category with 0x20000 would follow the 0..11 pattern down to 0..0. The maximum stays at 1
  // so that the axis keeps a length.
  theNumCategories = 1;
  Axis one{};
  one.options = 0x20000;
  ScaleCategoryAxis(&one);
  EXPECT_EQ(one.maximum.get(), 1);
  Axis series{};
  series.options = kAxisSeries | kAxisReversed;
  ScaleSeriesAxis(&series);
  // Three series, reversed, run from 3 to 0.
  EXPECT_EQ(series.minimum.get(), 3);
  EXPECT_EQ(series.maximum.get(), 0);
}

TEST_F(AxisScaling, ThinningCountsLabelsPerTwentyFourPoints) {
  theChart.plotFrame = LargeRect{0, 0, 10000, 73728};
  Axis a{};
  SetGridThinning(&a, 3, 100);
  EXPECT_EQ(a.thinning, 7);
  // The same frame needs no thinning for 10 labels. The 7 left by the call before must be
  // overwritten with 0.
  SetGridThinning(&a, 3, 10);
  EXPECT_EQ(a.thinning, 0);
  // An axis of no length shows every label instead of dividing by zero.
  theChart.plotFrame = LargeRect{0, 0, 0, 0};
  // Starting from 5 shows that the call writes the 0 itself.
  a.thinning = 5;
  SetGridThinning(&a, 3, 100);
  EXPECT_EQ(a.thinning, 0);
}

TEST_F(AxisScaling, AllPresentAxesAreScaledAndStored) {
  GatherAndPassOne({{3, 87}}, 0, kTestKind);
  // Runs the scaling over the chart's stored axes. The results are read back from the format list,
  // not from a local axis.
  ASSERT_EQ(DoAxisScaling(1), 0);
  Axis value{}, category{};
  ASSERT_EQ(GetFormat(-2, 1, 0, &value, sizeof value), 0);
  ASSERT_EQ(GetFormat(-2, 3, 0, &category, sizeof category), 0);
  EXPECT_EQ(value.maximum.get(), 90);
  EXPECT_EQ(value.majorStep.get(), 10);
  // Two cells in the one series make two categories, so the category axis ends at 2.
  EXPECT_EQ(category.maximum.get(), 2);
}

TEST_F(AxisScaling, AnAdditionalAxisRepeatsItsBase) {
  Axis base{};
  // The stored axis is read and changed, not replaced, so its other settings stay as the fixture
  // left them.
  ASSERT_EQ(GetFormat(-2, 1, 0, &base, sizeof base), 0);
  base.options |= 0x20000000 | kAxisLog;
  base.minimum.set(-1);
  base.maximum.set(3);
  ASSERT_LE(SetFormat(-2, 1, 0, &base, sizeof base), 0);
  Axis extra{};
  extra.options = kAxisValue;
  // An answer of 1 means the axis was slaved: axis 2 takes the scale and logarithmic flag of axis
  // 1 but is given its own id. Axis 3 is not slaved and answers 0.
  EXPECT_EQ(SlaveAdditionalAxis(&extra, 2), 1);
  EXPECT_EQ(extra.maximum.get(), 3);
  EXPECT_TRUE(extra.options & kAxisLog);
  EXPECT_EQ(extra.axisId, 2);
  EXPECT_EQ(SlaveAdditionalAxis(&extra, 3), 0);
}

}  // namespace

namespace {

// Runs GetMaxMin alone, so the tests see the raw extent before DoScale rounds it to steps. EXPECT
// is used because ASSERT cannot return from a function with a result.
Extent ExtentOf(int16_t index) {
  Axis a{};
  a.options = kAuto;
  ScaleParam p{};
  p.axis = &a;
  p.index = index;
  EXPECT_EQ(GetMaxMin(&p), 0);
  return Extent{p.dataMin, p.dataMax, p.smallestPositive};
}

TEST_F(AxisScaling, SpiderSpokesScaleAloneOrTogether) {
  GatherAndPassOne({{1, 20, 3}, {4, 5, 60}}, 0, kSpiderKind);
  uint8_t options[20] = {};
  ASSERT_LE(SetFormat(172, 0, 0, options, sizeof options), 0);  // the spider kind's defaults
  // Spoke 2 alone holds the second value of each series, 20 and 5. With bit 0x4 set, all six
  // values count and the extent becomes 1..60.
  Extent e = ExtentOf(2);
  EXPECT_EQ(e.minimum, 5);
  EXPECT_EQ(e.maximum, 20);
  uint32_t together = 0x4;
  // The flags are the first four bytes of the record. Copying them avoids reading a byte array
  // through a wider pointer.
  std::memcpy(options, &together, 4);
  ASSERT_LE(SetFormat(172, 0, 0, options, sizeof options), 0);
  e = ExtentOf(2);
  EXPECT_EQ(e.minimum, 1);
  EXPECT_EQ(e.maximum, 60);
}

TEST_F(AxisScaling, VectorsWidenTheAxesByTheirLength) {
  // One series of X, Y and Z columns.
  GatherAndPassOne({{1, 4}, {0, 0}, {-2, 3}}, 0x80 | 0x100, kXYVectorKind);
  uint8_t options[32] = {};
  int16_t form = 3;
  std::memcpy(options + 4, &form, 2);
  ASSERT_LE(SetFormat(280, 0, 0, options, sizeof options), 0);
  // X runs from 1 to 4 and the longest vector measures 3, so axis 3 needs 1 - 3 = -2 to 4 + 3 = 7.
  // On axis 5 the -2 does not pull the minimum below 0.
  Extent e = ExtentOf(3);
  EXPECT_EQ(e.minimum, -2);
  EXPECT_EQ(e.maximum, 7);
  e = ExtentOf(5);
  EXPECT_EQ(e.minimum, 0);
  EXPECT_EQ(e.maximum, 3);
}

TEST_F(AxisScaling, TernarySidesShareAxisOneAndKeepTheirLines) {
  Axis first{}, third{};
  first.maximum.set(100);
  // Axes 1 and 3 get different line values and different maxima, so that the checks can tell a
  // shared scale from a copied line.
  first.line[3] = 2;
  third.line[3] = 5;  // a red line
  third.maximum.set(1);
  ASSERT_LE(SetFormat(-2, 1, 0, &first, sizeof first), 0);
  ASSERT_LE(SetFormat(-2, 3, 0, &third, sizeof third), 0);
  ASSERT_EQ(GetTriAxisFormats(), 0);
  for (int16_t n : {3, 5}) {
    Axis a{};
    ASSERT_EQ(GetFormat(-2, n, 0, &a, sizeof a), 0);
    EXPECT_EQ(a.maximum.get(), 100);
    // Both sides take the maximum 100 of axis 1. Axis 3 keeps its own line value 5, and axis 5
    // shows 0, so the 2 of axis 1 was not copied along.
    EXPECT_EQ(a.line[3], n == 3 ? 5 : 0);
  }
}

}  // namespace
