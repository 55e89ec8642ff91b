// Net points: merging of coincident rows, the level index of each point,
// and the filling of missing table cells.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "chart/kinds/3d/scene.h"
#include "chart/kinds/contour/net_points.h"
#include "tests/chart/kinds/contour/contour_fixture.h"

namespace {

using NetPoints_ = NetTest;

TEST_F(NetPoints_, RowsWithinTheToleranceMergeIntoTheirCountWeightedMean) {
  // Ranges of 10: rows 1e-8 of a range apart are one place, 1e-6 apart two.
  ASSERT_EQ(Points({{0, 0, 1}, {5, 5, 2}, {5 + 5e-8, 5, 4}, {5, 5 - 5e-8, 9}, {10, 10, 0}, {5, 5 + 1e-6, 7}}), 0);
  ASSERT_EQ(c.pointCount, 4);
  const tNetPoint* p = NetPoints(&c);
  // Ordered by X, then Y; the merged run becomes its last row in Y order,
  // with the mean of its three heights.
  EXPECT_EQ(p[1].p.z, 7);
  EXPECT_EQ(p[2].p.x, 5 + 5e-8);
  EXPECT_DOUBLE_EQ(p[2].p.z, 5.0);
  for (int i = 0; i < c.pointCount; i++) EXPECT_EQ(p[i].tick, -2);
}

TEST_F(NetPoints_, EachPointGetsTheIndexOfTheLevelAtOrBelowIt) {
  Levels({0, 1, 2, 3});
  ASSERT_EQ(Points({{0, 0, -0.5}, {1, 0, 0}, {2, 0, 1.5}, {3, 0, 2 + 1e-12}, {4, 0, 3}, {5, 0, 9}}), 0);
  XYZPoints__SetPointTickIndexes(&c);
  const tNetPoint* p = NetPoints(&c);
  struct Want {
    int16_t tick;
    bool onLevel;
  };
  const Want want[] = {{-1, false}, {0, true}, {1, false}, {2, true}, {3, true}, {3, false}};
  for (int i = 0; i < 6; i++) {
    EXPECT_EQ(p[i].tick, want[i].tick) << i;
    EXPECT_EQ((p[i].flags & kPointOnLevel) != 0, want[i].onLevel) << i;
  }
  // The large position comes through the X and Y axes.
  EXPECT_EQ(p[2].lp.h, 2 * 256);
}

// A Z axis without a range, or a tick list without levels, reads no level
// past the list.
TEST_F(NetPoints_, AZeroRangeOrNoLevelsStillGivesEveryPointAnIndex) {
  Levels({2});
  ASSERT_EQ(Points({{0, 0, 1}, {1, 0, 2}, {2, 1, 3}}), 0);
  XYZPoints__SetPointTickIndexes(&c);
  EXPECT_EQ(NetPoints(&c)[0].tick, -1);
  EXPECT_EQ(NetPoints(&c)[1].tick, 0);
  EXPECT_EQ(NetPoints(&c)[2].tick, 0);
  Levels({});
  XYZPoints__SetPointTickIndexes(&c);
  for (int i = 0; i < 3; i++) EXPECT_EQ(NetPoints(&c)[i].tick, -1);
}

TEST_F(NetPoints_, TwoOfThreeRowsCoincidingLeaveTooFewPoints) {
  EXPECT_EQ(Points({{1, 1, 1}, {1, 1, 2}, {3, 4, 5}}), kContourTooFewPoints);
  EXPECT_EQ(c.pointCount, 2);
}

}  // namespace
