// Net points: merging of coincident rows, the level index of each point,
// and the filling of missing table cells.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "chart/kinds/3d/scene.h"
#include "chart/kinds/contour/net_points.h"
#include "tests/chart/kinds/contour/contour_fixture.h"

namespace {

using NetPoints_ = NetTest;

TEST_F(NetPoints_, RowsWithinTheToleranceMergeIntoTheirCountWeightedMean) {
  // Ranges of 10: rows 1e-8 of a range apart are one place, 1e-6 apart two.
  ASSERT_EQ(Points({{0, 0, 1}, {5, 5, 2}, {5 + 5e-8, 5, 4}, {5, 5 - 5e-8, 9}, {10, 10, 0}, {5, 5 + 1e-6, 7}}), 0);
  ASSERT_EQ(+c.pointCount, 4);
  const tNetPoint* p = NetPoints(&c);
  // Ordered by X, then Y; the merged run becomes its last row in Y order,
  // with the mean of its three heights.
  EXPECT_EQ(+p[1].p.z, 7);
  EXPECT_EQ(+p[2].p.x, 5 + 5e-8);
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
  EXPECT_EQ(+p[2].lp.h, 2 * 256);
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
  EXPECT_EQ(+c.pointCount, 2);
}

// Points on one line, however far apart, hold no triangle; a single point
// off the line does.
TEST(PointsInOneLine, AnswersWhetherAnyTriangleCanBeMade) {
  constexpr double kBig = 1.7e308;
  struct Case {
    std::vector<std::array<double, 2>> xy;
    bool inLine;
  };
  const Case cases[] = {
      {{{-3, -5}, {-4, -6}, {-5, -7}, {-6, -8}}, true},
      {{{2, 1}, {2, 7}, {2, -3}}, true},
      {{{1, 1}, {1, 1}, {1, 1}}, true},
      {{{-kBig, -kBig}, {0, 0}, {kBig, kBig}, {1e300, 1e300}}, true},
      {{{-3, -5}, {-4, -6}, {-5, -7}, {-6, -7.5}}, false},
      {{{-kBig, kBig}, {kBig, kBig}, {0, -kBig}}, false},
      {{{0, 0}, {4.9e-324, 0}, {0, 4.9e-324}}, false},
  };
  for (const Case& k : cases) {
    std::vector<tNetPoint> points(k.xy.size());
    for (size_t i = 0; i < k.xy.size(); i++) points[i].p = MakePoint3d(k.xy[i][0], k.xy[i][1], 1);
    EXPECT_EQ(PointsInOneLine(points.data(), int32_t(points.size())), k.inLine)
        << k.xy[0][0] << "," << k.xy[0][1] << " ... " << k.xy.back()[0] << "," << k.xy.back()[1];
  }
}

}  // namespace

#include "chart/engine/chart_state.h"
#include "chart/kinds/contour/net_edges.h"

namespace {

// A 3 x 4 table (series x categories) as its points, series-major; NaN
// marks a missing cell.
class TablePoints : public NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    keptSeries = theNumSeries, keptCategories = theNumCategories;
  }
  void TearDown() override {
    theNumSeries = keptSeries, theNumCategories = keptCategories;
    NetTest::TearDown();
  }
  void Table(int16_t series, int16_t categories, const std::vector<double>& z) {
    theNumSeries = series, theNumCategories = categories;
    std::vector<tNetPoint> points(z.size());
    for (size_t i = 0; i < z.size(); i++) {
      points[i].p = MakePoint3d(double(i / size_t(categories)), double(i % size_t(categories)), std::isnan(z[i]) ? 0 : z[i]);
      points[i].flags = std::isnan(z[i]) ? uint16_t(kPointMissing | kPointWasMissing) : uint16_t(0);
    }
    c.points = mem::NewHandle(int32_t(points.size() * sizeof(tNetPoint)));
    std::memcpy(*c.points, points.data(), points.size() * sizeof(tNetPoint));
    c.pointCount = int32_t(points.size());
  }
  int16_t keptSeries = 0, keptCategories = 0;
};

TEST_F(TablePoints, MissingCellsAreFilledFromTheirRowAndColumn) {
  const double _ = std::numeric_limits<double>::quiet_NaN();
  Table(3, 4, {1, 2, 3, 4,  //
               5, _, 7, 8,  //
               9, 10, _, _});
  XYZPoints__InterpolateTablePoints(&c);
  const tNetPoint* p = NetPoints(&c);
  // (1, 1): the row between 5 and 7, the column between 2 and 10.
  EXPECT_DOUBLE_EQ(p[5].p.z, (6.0 + 6.0) / 2);
  EXPECT_EQ(p[5].flags & kPointMissing, 0);
  EXPECT_EQ(p[5].flags & kPointWasMissing, kPointWasMissing);
  // (2, 2), at the table's edge: its one adjacent valid neighbour in the row
  // (10) and in the column (7); then (2, 3) takes the cell just filled and
  // its column neighbour 8.
  EXPECT_DOUBLE_EQ(p[10].p.z, 8.5);
  EXPECT_DOUBLE_EQ(p[11].p.z, (8.5 + 8) / 2);
  for (int i : {10, 11}) EXPECT_EQ(p[i].flags & kPointMissing, 0) << i;
}

TEST_F(TablePoints, TheDiagonalAvoidsAMissingCornerElseJoinsTheLargerSum) {
  const double _ = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    std::vector<double> z;  // a, d (series 0), b, e (series 1)
    bool ae;
  };
  const Case cases[] = {
      {{1, 5, 5, 1}, false},  // b + d larger
      {{5, 1, 1, 5}, true},   // a + e larger
      {{3, 3, 3, 3}, false},  // equal sums join b and d
      {{_, 1, 1, 9}, false},  // a missing
      {{9, 1, _, 9}, true},   // b missing
      {{_, 1, _, 9}, true},   // a and b missing: the sums decide
  };
  for (const Case& k : cases) {
    XYZEdges__Destroy(&c);
    Table(2, 2, k.z);
    EXPECT_EQ(TableDiagonalJoinsAE(NetPoints(&c), 0, 2, 1, 3), k.ae) << k.z[0] << " " << k.z[1];
  }
}

}  // namespace
