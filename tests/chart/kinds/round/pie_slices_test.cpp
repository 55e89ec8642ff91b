// Pie slices: sweeps by share of the series total, hidden zero slices, the
// rings of a stacked pie, the reference angle, skipped categories and the
// explode along the middle radius.
#include <gtest/gtest.h>

#include <cmath>

#include "drawing/elements/arc_class.h"
#include "drawkit/arc_curves.h"
#include "tests/chart/kinds/round/pie_fixture.h"

namespace {

// Builds small pies through the fixture, reads the finished slices back and checks their angles,
// radii and origins against the plot frame. Settings such as the reference angle go in the
// callback handed to Make, and the slices are read once Make has returned 0. Angles are in 1/256
// degree, clockwise from 12 o'clock.
constexpr double kNaN = NAN;
// The arc accessors take a non-const element because they also serve for writing; the cast lets
// these helpers read through the const pointers the tests hold.
int32_t Start(const ElementRec* e) { return ArcStart(const_cast<ElementRec*>(e)); }
int32_t End(const ElementRec* e) { return ArcEnd(const_cast<ElementRec*>(e)); }
int32_t RadiusH(const ElementRec* e) { return ArcRadiusH(const_cast<ElementRec*>(e)); }
int32_t RadiusV(const ElementRec* e) { return ArcRadiusV(const_cast<ElementRec*>(e)); }

TEST_F(PieTest, OneNonZeroValueMakesAFullDiscAndHidesTheZeroSlices) {
  ASSERT_EQ(Make(kPieKind, {{0, 5, 0, 0}}), 0);
  auto slices = Slices();
  ASSERT_EQ(slices.size(), 4u);
  for (size_t i = 0; i < slices.size(); i++) {
    const ElementRec* e = slices[i];
    EXPECT_EQ(e->seriesId, int16_t(i + 1));  // the category
    EXPECT_EQ(e->category, 0);               // series 0 on the plain pie
    EXPECT_TRUE(e->flags & kElemSheetData);
    if (i == 1) {
      EXPECT_EQ(End(e) - Start(e), kFullTurn);
      // Compared with both bits, since a plain truth test would pass with just one of the two
      // radii left out.
      EXPECT_EQ(e->flags & (kElemNoStartRadius | kElemNoEndRadius), kElemNoStartRadius | kElemNoEndRadius);
      EXPECT_FALSE(e->flags & kElemArcHidden);
    } else {
      EXPECT_TRUE(e->flags & kElemArcHidden) << i;
    }
  }
}

TEST_F(PieTest, SweepsFollowTheSharesClockwiseFromTheReferenceAngle) {
  // Negative values count by their size; text makes no slice and no gap.
  ASSERT_EQ(Make(kPieKind, {{1, -1, kNaN, 2}}, 0, [this] { SetOptions(90, 0); }), 0);
  auto slices = Slices();
  ASSERT_EQ(slices.size(), 3u);
  EXPECT_EQ(Start(slices[0]), kQuarterTurn);  // 3 o'clock
  EXPECT_EQ(End(slices[0]), kQuarterTurn + kFullTurn / 4);
  EXPECT_EQ(Start(slices[1]), End(slices[0]));
  EXPECT_EQ(Start(slices[2]), End(slices[1]));
  // The text at category 3 makes no slice, yet the next slice keeps its own category number.
  EXPECT_EQ(slices[2]->seriesId, 4);
  // Sizes 1, 1 and 2 total 4, so the slices run 90 to 180, 180 to 270 and 270 to 450 degrees; the
  // last end is not brought back below a full turn.
  EXPECT_EQ(End(slices[2]), kQuarterTurn + kFullTurn);
  const LargeRect f = Frame();
  EXPECT_EQ(slices[0]->origin.h, (f.left + f.right) / 2);
  EXPECT_EQ(RadiusH(slices[0]), (f.right - f.left) / 2);
  EXPECT_EQ(RadiusV(slices[0]), (f.bottom - f.top) / 2);
}

TEST_F(PieTest, AStackedPieMakesItsOuterRingFirst) {
  ASSERT_EQ(Make(kStackedPieKind, {{1, 2}, {3, 4}, {5, 6}}), 0);
  auto slices = Slices();
  ASSERT_EQ(slices.size(), 6u);
  const int32_t half = (Frame().right - Frame().left) / 2;
  const int16_t series[] = {3, 3, 2, 2, 1, 1};
  for (size_t i = 0; i < 6; i++) {
    EXPECT_EQ(slices[i]->category, series[i]);
    // Series s reaches s/3 of the half width: all of it, then two thirds, then one third.
    EXPECT_NEAR(RadiusH(slices[i]), half * series[i] / 3.0, 1);
  }
}

TEST_F(PieTest, AnExplodedSliceMovesAlongItsMiddleRadiusStretchedToTheFrame) {
  // Two equal slices from 12 o'clock: the first's middle is 3 o'clock.
  int32_t explode = 2560;
  ASSERT_EQ(Make(kPieKind, {{1, 1}}, 0, [&] { SetExplode(1, 0, explode); }), 0);
  auto slices = Slices();
  const LargeRect f = Frame();
  const int32_t ch = (f.left + f.right) / 2, cv = (f.top + f.bottom) / 2;
  // The explode is measured against the shorter side: in a frame twice as wide as high the stretch
  // is 2, and 2560 becomes a move of 5120.
  const double stretch = double(f.right - f.left) / std::min(f.right - f.left, f.bottom - f.top);
  EXPECT_NEAR(slices[0]->origin.h - ch, explode * stretch, 2);
  EXPECT_NEAR(slices[0]->origin.v, cv, 1);
  EXPECT_EQ(slices[1]->origin.h, ch);
}

TEST_F(PieTest, ASeriesOfZerosHidesEverySliceAtTheReferenceAngle) {
  ASSERT_EQ(Make(kPieKind, {{0, 0}}, 0, [this] { SetOptions(45, 0); }), 0);
  for (const ElementRec* e : Slices()) {
    EXPECT_TRUE(e->flags & kElemArcHidden);
    EXPECT_EQ(Start(e), 45 * 256);
    EXPECT_EQ(End(e), 45 * 256);
  }
}

}  // namespace
