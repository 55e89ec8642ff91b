// Axis values to large coordinates and the numeric helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "chart/engine/chart_state.h"
#include "chart/engine/display_scaling.h"
#include "chart/engine/format_list.h"
#include "foundation/maths.h"
#include "chart_fixture.h"

namespace {

// Maps axis values to large coordinates and back, and checks the rounding helpers beside that. The
// fixture's chart serves the test that goes through stored axes: it writes their ranges to the
// format list, SetDisplayScaling works out scale and offset from the plot frame, and the axes must
// be read again before UserToLarge can use them. The other tests need no chart and set scale and
// offset by hand or call the helpers directly.
class DisplayScaling : public ChartTest {
 protected:
  void SetUp() override {
    ChartTest::SetUp();
    MakeChart(1);
  }
};

TEST_F(DisplayScaling, AxesSpreadOverThePlotFrame) {
  for (int16_t n : {1, 3}) {
    Axis a{};
    ASSERT_EQ(GetFormat(-2, n, 0, &a, sizeof a), 0);
    a.minimum.set(0);
    a.maximum.set(10);
    ASSERT_EQ(SetFormat(-2, n, 0, &a, sizeof a), 0);
  }
  theChart.plotFrame = LargeRect{100, 100, 1100, 1100};
  ASSERT_EQ(SetDisplayScaling(), 0);
  Axis h{}, v{};
  ASSERT_EQ(GetFormat(-2, 3, 0, &h, sizeof h), 0);
  ASSERT_EQ(GetFormat(-2, 1, 0, &v, sizeof v), 0);
  int32_t large;
  // The frame gives 1,000 units to 10 values, so 5 lands at 100 + 5 * 100 = 600. Axis 1 runs the
  // other way, with 0 at 1100 and 10 at 100.
  EXPECT_EQ(UserToLarge(5, &large, &h), 600);
  EXPECT_EQ(UserToLarge(0, &large, &v), 1100);
  EXPECT_EQ(UserToLarge(10, &large, &v), 100);
  double back;
  LargeToUser(&back, 600, &h);
  EXPECT_DOUBLE_EQ(back, 5);
  EXPECT_NEAR(UserToUser(5, 3, 1), 5, 1e-9);
  // A frame without extent in one direction is an error for a flat chart but accepted once the 3D
  // flag is set.
  theChart.plotFrame = LargeRect{100, 100, 100, 1100};
  EXPECT_EQ(SetDisplayScaling(), kChartEmptyFrame);
  theGeneral.flags |= kGeneral3d;
  EXPECT_EQ(SetDisplayScaling(), 0);
}

// Mended: infinities, NaN and values beyond 32 bits no longer truncate
// into undefined integers.
TEST(LargeMapping, TruncatesTowardZeroAndClampsTheRest) {
  Axis a{};
  a.displayScale.set(1);
  a.displayOffset.set(0);
  int32_t large;
  EXPECT_EQ(UserToLarge(2.9, &large, &a), 2);
  EXPECT_EQ(UserToLarge(-2.9, &large, &a), -2);
  EXPECT_EQ(UserToLarge(std::numeric_limits<double>::infinity(), &large, &a), INT32_MAX);
  EXPECT_EQ(UserToLarge(-std::numeric_limits<double>::infinity(), &large, &a), INT32_MIN);
  EXPECT_EQ(UserToLarge(1e12, &large, &a), INT32_MAX);
  a.displayOffset.set(40);
  // A NaN contributes nothing, which leaves the offset of 40.
  EXPECT_EQ(UserToLarge(std::nan(""), &large, &a), 40);
  EXPECT_EQ(large, 40);
}

TEST(NumericHelpers, ToleranceRoundingAndRoots) {
  EXPECT_TRUE(IsClose(1e-301, 0));
  EXPECT_TRUE(IsClose(1.0, 1.0 + 1e-9));
  EXPECT_FALSE(IsClose(1.0, 1.0001));
  int16_t n = 0;
  EXPECT_DOUBLE_EQ(CloseCeiling(2.0000000001, 0.5, &n), 2.0);
  EXPECT_EQ(n, 4);
  // 2.1 / 0.5 is 4.2, which rounds up to 5 steps or 2.5; the value above is so near 4 steps that
  // it stays there.
  EXPECT_DOUBLE_EQ(CloseCeiling(2.1, 0.5, &n), 2.5);
  EXPECT_EQ(n, 5);
  EXPECT_DOUBLE_EQ(CloseFloor(2.9999999999, 1, &n), 3.0);
  EXPECT_EQ(n, 3);
  n = 7;
  // A step of zero returns 0 and leaves the count untouched, hence the 7.
  EXPECT_EQ(CloseFloor(3, 0, &n), 0);
  EXPECT_EQ(n, 7);
  EXPECT_TRUE(std::isinf(chLog10(0)));
  struct Root {
    // Roots go to the nearest integer: 15 gives 4 and 2 gives 1. The largest input gives 65536,
    // which no longer fits 16 bits.
    uint32_t n, root;
  } roots[] = {{0, 0}, {16, 4}, {15, 4}, {2, 1}, {0xFFFFFFFFu, 65536}};
  for (const Root& r : roots) EXPECT_EQ(LongSqrt(r.n), r.root) << r.n;
  double v = 1e-9;
  CorrectNearZero(&v, 1);
  EXPECT_EQ(v, 0);
  EXPECT_EQ(eor(1, 0), 1);
  EXPECT_EQ(eor(2, 3), 0);
}

}  // namespace
