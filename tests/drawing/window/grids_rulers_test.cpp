// The grid's snap and lines, ruler units and labels: pure rules on ruler records.
#include <gtest/gtest.h>

#include <vector>

#include "drawing/window/grids.h"
#include "drawing/window/rulers.h"

namespace {

// The whole and exact spacings are given apart so that a case can make them disagree, as the 3629
// and 3628.5 pair does; both axes get the same values.
RulerRec Rulers(uint8_t flags, int32_t whole, double exact) {
  RulerRec r{};
  r.guideFlags = flags;
  WriteGridSpacing(&r, exact, exact);
  r.gridH = r.gridV = whole;
  return r;
}

TEST(GridSnap, GoesToTheNearestMultipleOfTheTruncatedExactSpacing) {
  struct Case {
    uint8_t flags;
    int32_t whole;
    double exact;
    // Points are written {v, h}, so kSnapHorizontal turns {12345, 2304} into {12345, 4608}.
    LargePoint in, out;
  };
  const uint8_t both = kSnapHorizontal | kSnapVertical;
  // The truncated spacing decides the third case: 10000 / 3628 is about 2.76, which rounds to 3
  // and gives 10884.
  for (const Case& c : {
           Case{both, 4608, 4608, {2303, 2304}, {0, 4608}},        // half-way goes away from zero
           Case{both, 4608, 4608, {-2304, -2303}, {-4608, 0}},
           Case{both, 3629, 3628.5, {0, 10000}, {0, 10884}},       // 3 x 3628, not 3 x 3628.5
           Case{kSnapHorizontal, 4608, 4608, {12345, 2304}, {12345, 4608}},  // v left alone
           Case{kSnapVertical, 4608, 4608, {2304, 12345}, {4608, 12345}},
           Case{0, 4608, 4608, {1, 1}, {1, 1}},
       }) {
    LargePoint p = c.in;
    SnapToGrid(Rulers(c.flags, c.whole, c.exact), &p);
    EXPECT_EQ(p.v, c.out.v) << c.in.v << "," << c.in.h;
    EXPECT_EQ(p.h, c.out.h) << c.in.v << "," << c.in.h;
  }
}

TEST(GridSnap, SpacingsFromADocumentAreClampedOnRead) {
  // A zero or negative spacing would divide by zero and never end the grid walk.
  for (int32_t bad : {0, -5}) {
    RulerRec r = Rulers(kSnapHorizontal | kSnapVertical, bad, double(bad));
    GridSpacing g = ReadGridSpacing(r);
    EXPECT_EQ(g.wholeH, kSmallestGridSpacing);
    EXPECT_EQ(g.exactV, double(kSmallestGridSpacing));
    // One spacing is the right answer only while 1000 rounds to a single step, so this holds for a
    // smallest spacing from 667 to 2000.
    LargePoint p{1000, 1000};
    SnapToGrid(r, &p);
    EXPECT_EQ(p.h, kSmallestGridSpacing);
    // Both ends of the range count: multiples 0 to 10 make 11 lines.
    EXPECT_EQ(GridPositions(r, false, 0, 0, 10 * kSmallestGridSpacing).size(), 11u);
  }
  RulerRec r = Rulers(kSnapHorizontal, 4608, 0.0 / 0.0);   // a NaN exact spacing takes the whole one
  EXPECT_EQ(ReadGridSpacing(r).exactH, 4608.0);
}

TEST(GridLines, StandAtEachSpacingInsideTheUpdateArea) {
  RulerRec r = Rulers(kGridVerticalLines, 4608, 4608);
  // 4608 falls before 5000 and 23040 after 20000, so three lines remain.
  EXPECT_EQ(GridPositions(r, false, 0, 5000, 20000), (std::vector<int32_t>{9216, 13824, 18432}));
  RulerRec metric = Rulers(kGridVerticalLines, 3629, 3628.5);
  // Lines step from 7257 by the whole spacing: 7257 + 3629 = 10886, then 14515. Steps of 3628.5
  // would end at 14514.
  EXPECT_EQ(GridPositions(metric, true, 7257, 7257, 15000), (std::vector<int32_t>{7257, 10886, 14515}));
}

TEST(RulerUnits, LengthsAndLabels) {
  EXPECT_DOUBLE_EQ(LCSToRuler(9216, kUnitsInches), 0.5);
  EXPECT_DOUBLE_EQ(LCSToRuler(9216, kUnitsCentimetres), 9216.0 / 7257.0);
  // 6547 / 3273.5 is exactly 2, which a cicero rounded to a whole number of units would miss.
  EXPECT_DOUBLE_EQ(LCSToRuler(3273 * 2 + 1, kUnitsCiceros), 6547.0 / 3273.5);

  struct Case {
    uint8_t units;
    std::vector<const char*> labels;
  };
  for (const Case& c : {Case{kUnitsPoints, {"0", "72", "144"}}, Case{kUnitsPicas, {"0", "6", "12"}},
                        Case{kUnitsInches, {"0", "1", "2"}}}) {
    RulerScale scale = RulerScaleOf(c.units);
    RulerDrawRec r{};
    r.multiplier = scale.multiplier;
    // The label number counts major marks, not units: mark 2 reads 144 in points but 12 in picas.
    for (int16_t k = 0; k < 3; ++k) {
      r.labelNumber = k;
      EXPECT_EQ(RulerLabel(&r), c.labels[size_t(k)]) << int(c.units);
    }
  }
  RulerDrawRec zoomedOut{};
  zoomedOut.multiplier = 1;
  zoomedOut.zoomedOut = 1;
  zoomedOut.labelNumber = 3;
  EXPECT_EQ(RulerLabel(&zoomedOut), "");   // only even marks are labelled below 1:1
  zoomedOut.labelNumber = 4;
  EXPECT_EQ(RulerLabel(&zoomedOut), "4");
}

TEST(RulerUnits, EachTickTableCoversOneMajorUnit) {
  struct Case {
    uint8_t units;
    int32_t covered;
  };
  // The cicero table covers 19641 units of its 19644-unit major mark.
  for (Case c : {Case{kUnitsInches, 18432}, Case{kUnitsCentimetres, 7257}, Case{kUnitsPoints, 18432},
                 Case{kUnitsCiceros, 19641}}) {
    int32_t sum = 0;
    // An entry with level zero ends each table, and its step is not added.
    for (const RulerTick* t = RulerScaleOf(c.units).ticks; t->level; ++t) sum += t->step;
    EXPECT_EQ(sum, c.covered) << int(c.units);
  }
  // -20000 / 18432 truncates to -1; rounding down would give -36864 instead.
  EXPECT_EQ(MajorMark(-20000, 18432), -18432);   // toward zero
  EXPECT_EQ(MajorMark(40000, 18432), 36864);
}

}  // namespace
