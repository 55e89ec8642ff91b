// The whole-column formula functions, run as formulas over sheet columns:
// row-wise aggregates, totals, transforms, the moving average, the choice
// by a condition and the linear and random fills.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "formula_fixture.h"

namespace formula_test {
namespace {

// Each test writes its inputs into sheet columns, runs one formula into a result column and reads
// the rows back with Column or Get. Run answers 0 or an error number, so a refused formula is
// checked by that number alone. kEmpty marks a row without a number, both in the inputs and in the
// expected results. Expected values are mostly compared exactly, so a change in rounding fails
// here too.
class SeriesFunctions : public FormulaSheet {
 protected:
  // Writes the row number into rows 1 to last, not the number one: Ones(A, 10) gives 1 to 10.
  void Ones(int16_t column, int16_t last) {
    std::vector<double> v;
    for (int16_t i = 1; i <= last; i++) v.push_back(i);
    SetColumn(column, v);
  }
};

TEST_F(SeriesFunctions, RowWiseAggregatesSkipRowsWithoutNumbers) {
  SetColumn(A, {1, 2, kEmpty});
  SetColumn(B, {3, kEmpty, kEmpty});
  SetColumn(C, {5, 4});
  ASSERT_EQ(Run("avg(A, B)", D), 0);
  EXPECT_EQ(Column(D, 3), (std::vector<double>{2, 2, kEmpty}));
  ASSERT_EQ(Run("avg(A, B, 100)", D), 0);  // a single value adds nothing row-wise
  EXPECT_EQ(Column(D, 2), (std::vector<double>{2, 2}));
  // Row 1 has 1, 3, 5 with 3 in the middle; row 2 has only 2 and 4, whose midpoint is also 3.
  ASSERT_EQ(Run("median(A, B, C)", D), 0);
  EXPECT_EQ(Column(D, 2), (std::vector<double>{3, 3}));
  ASSERT_EQ(Run("stdev(A, B)", D), 0);
  EXPECT_DOUBLE_EQ(Get(D, 1).value, std::sqrt(2.0));
  EXPECT_TRUE(std::isnan(Get(D, 2).value));  // one number: 0 / 0
  EXPECT_EQ(Run("avg(A)", D), 2854);
}

TEST_F(SeriesFunctions, TotalsOverEveryNumber) {
  SetColumn(A, {1, 2, 3, 4});
  SetText(B, 1, "x");
  ASSERT_EQ(Run("tmedian(A)", D), 0);
  EXPECT_EQ(Column(D, 2), (std::vector<double>{2.5, kEmpty}));
  ASSERT_EQ(Run("tmedian(A) + A", C), 0);  // a one-row column, not a single value
  EXPECT_EQ(Column(C, 2), (std::vector<double>{3.5, kEmpty}));
  // In a total a single value counts as one more number, unlike in the row-wise avg: (1 + 2 + 3 +
  // 4 + 10) / 5 = 4.
  ASSERT_EQ(Run("mean(A, 10)", D), 0);
  EXPECT_EQ(Column(D, 2), (std::vector<double>{4, kEmpty}));
  ASSERT_EQ(Run("max(A, 10)", D), 0);
  EXPECT_EQ(Get(D, 1).value, 10);
  ASSERT_EQ(Run("min(A, 10)", D), 0);
  EXPECT_EQ(Get(D, 1).value, 1);
  ASSERT_EQ(Run("tstdev(A)", D), 0);
  EXPECT_DOUBLE_EQ(Get(D, 1).value, std::sqrt(5.0 / 3.0));
}

TEST_F(SeriesFunctions, TotalsOfNoNumbers) {
  SetText(B, 1, "x");
  // The 9 is an old result: the mean of no numbers succeeds, yet must clear it from row 1.
  SetColumn(D, {9});
  EXPECT_EQ(Run("mean(B)", D), 0);
  EXPECT_FALSE(Get(D, 1).number);
  EXPECT_EQ(Run("tstdev(B)", D), 2856);
  EXPECT_EQ(Run("tmedian(B)", D), 2856);
  // No numbers have no largest or smallest: an error rather than a made-up 0.
  EXPECT_EQ(Run("max(B)", D), 2856);
  EXPECT_EQ(Run("min(B)", D), 2856);
}

TEST_F(SeriesFunctions, RemainderHasTheSignOfTheDividend) {
  SetColumn(A, {7, -7, 7});
  SetColumn(B, {-2, 2, 0});
  ASSERT_EQ(Run("mod(A, B)", C), 0);
  std::vector<double> c = Column(C, 3);
  EXPECT_EQ(c[0], 1);
  EXPECT_EQ(c[1], -1);
  EXPECT_TRUE(std::isnan(c[2]));
}

TEST_F(SeriesFunctions, TransformsOfOneColumn) {
  SetColumn(A, {1, 4, 9});
  // Each row gets the next row minus its own, 4 - 1 and 9 - 4, so the last row has nothing to
  // subtract from and stays empty.
  ASSERT_EQ(Run("diff(A)", C), 0);
  EXPECT_EQ(Column(C, 3), (std::vector<double>{3, 5, kEmpty}));
  ASSERT_EQ(Run("zscore(A)", C), 0);
  double m = 14.0 / 3.0, s = std::sqrt(((1 - m) * (1 - m) + (4 - m) * (4 - m) + (9 - m) * (9 - m)) / 2);
  EXPECT_DOUBLE_EQ(Get(C, 1).value, (1 - m) / s);
  EXPECT_DOUBLE_EQ(Get(C, 3).value, (9 - m) / s);
  SetNumber(B, 1, 1);
  SetText(B, 2, "x");
  SetNumber(B, 3, std::numeric_limits<double>::quiet_NaN());
  SetNumber(B, 4, 2);
  SetNumber(B, 5, HUGE_VAL);
  // Text, NaN and infinity are dropped and the finite numbers close up: rows 1 and 4 of B become
  // rows 1 and 2 of C.
  ASSERT_EQ(Run("squash(B)", C), 0);
  EXPECT_EQ(Column(C, 3), (std::vector<double>{1, 2, kEmpty}));
  for (const char* f : {"diff(3)", "zscore(3)", "squash(3)", "smooth(3, 2)"})
    EXPECT_EQ(Run(f, C), 2853) << f;
}

TEST_F(SeriesFunctions, MovingAverageCentresItsWindow) {
  Ones(A, 10);
  ASSERT_EQ(Run("smooth(A, 3)", C), 0);
  EXPECT_EQ(Column(C, 10), (std::vector<double>{kEmpty, 2, 3, 4, 5, 6, 7, 8, 9, kEmpty}));
  // An even window reaches one row further down than up: row 2 averages rows 1 to 4, giving 2.5,
  // and the last two rows have no full window.
  ASSERT_EQ(Run("smooth(A, 4)", C), 0);
  EXPECT_EQ(Column(C, 10),
            (std::vector<double>{kEmpty, 2.5, 3.5, 4.5, 5.5, 6.5, 7.5, 8.5, kEmpty, kEmpty}));
  // Over ten rows a window of 1 or of all 10 is refused, as is a column in place of the width.
  for (const char* f : {"smooth(A, 1)", "smooth(A, 10)", "smooth(A, B)"})
    EXPECT_EQ(Run(f, C), 2855) << f;
}

TEST_F(SeriesFunctions, MovingAverageOverGapsAveragesTheNumbersInTheWindow) {
  SetColumn(A, {1, kEmpty, 3, 5, kEmpty, kEmpty, kEmpty, 8});
  // The sum is divided by the numbers present, not by 3: row 5 sees only the 5 above it, row 6
  // sees none and stays empty. Rows 1 and 8 are empty because the window would leave the data.
  ASSERT_EQ(Run("smooth(A, 3)", C), 0);
  EXPECT_EQ(Column(C, 8), (std::vector<double>{kEmpty, 2, 4, 4, 5, kEmpty, 8, kEmpty}));
}

TEST_F(SeriesFunctions, FilterChoosesByCondition) {
  SetColumn(A, {1, 0, kEmpty, 2});
  SetNumber(A, 5, std::numeric_limits<double>::quiet_NaN());
  // Zero and an empty cell choose the last argument; NaN is not zero, so row 5 takes 10.
  ASSERT_EQ(Run("filter(A, 10, 20)", C), 0);
  EXPECT_EQ(Column(C, 5), (std::vector<double>{10, 20, 20, 10, 10}));
  ASSERT_EQ(Run("filter(A, 10)", C), 0);
  EXPECT_EQ(Column(C, 5), (std::vector<double>{10, kEmpty, kEmpty, 10, 10}));
  ASSERT_EQ(Run("filter(1, 10)", C), 0);
  EXPECT_FALSE(Get(C, 1).number);
}

TEST_F(SeriesFunctions, LinearFillHasNoBinaryDrift) {
  // The comparison is exact: in doubles 3 * 0.1 is 0.30000000000000004, which would fail against
  // 0.3.
  ASSERT_EQ(Run("fill(0, 0.1, 4)", C), 0);
  EXPECT_EQ(Column(C, 5), (std::vector<double>{0, 0.1, 0.2, 0.3, kEmpty}));
  ASSERT_EQ(Run("fill(0, 0.1, 8)", C), 0);
  EXPECT_EQ(Get(C, 8).value, 0.7);  // 70000000 * 1e-8 would give 0.7000000000000001
  ASSERT_EQ(Run("fill(0.3, -0.1, 4)", C), 0);
  std::vector<double> down = Column(C, 4);
  EXPECT_EQ(down, (std::vector<double>{0.3, 0.2, 0.1, 0}));
  // -0 compares equal to 0, so the vector check above cannot see a negative zero.
  EXPECT_FALSE(std::signbit(down[3]));
  ASSERT_EQ(Run("fill(5, 2, 3)", C), 0);
  EXPECT_EQ(Column(C, 4), (std::vector<double>{5, 7, 9, kEmpty}));
}

TEST_F(SeriesFunctions, FillCountsAndArguments) {
  // The count's range is tested before any fraction is cut: 32000.5 and -0.5 would otherwise pass
  // as 32000 and 0, which are both allowed.
  struct { const char* formula; int16_t error; } cases[] = {
      {"fill(1, 1, 32000)", 0}, {"fill(1, 1, 32000.5)", 2857}, {"fill(1, 1, -0.5)", 2857},
      {"fill(1, 1, 0)", 0},     {"fill(1, 1)", 2854},          {"fill(1, B, 3)", 2856},
      {"fill(1, 0.9, 3, #day)", 2862}, {"fill(1, 1, 3, 9)", 2863},
  };
  for (const auto& c : cases) EXPECT_EQ(Run(c.formula, C), c.error) << c.formula;
  ASSERT_EQ(Run("fill(1, 1, 32000)", C), 0);
  EXPECT_EQ(Get(C, 32000).value, 32000);
}

TEST_F(SeriesFunctions, RandomFillStaysInsideItsRange) {
  ASSERT_EQ(Run("fill(10, 20, 500, #random)", C), 0);
  // Both start outside 10 to 20 on the far side, so the first value replaces them.
  double low = 100, high = 0;
  for (int16_t r = 1; r <= 500; r++) {
    Cell c = Get(C, r);
    ASSERT_TRUE(c.number);
    low = std::min(low, c.value);
    high = std::max(high, c.value);
  }
  EXPECT_GE(low, 10);
  EXPECT_LE(high, 20);
  // With evenly spread values, 500 draws all miss the lowest tenth with a chance of 0.9^500, about
  // 1e-23, so this does not fail by bad luck.
  EXPECT_LT(low, 11);
  EXPECT_GT(high, 19);
}

}  // namespace
}  // namespace formula_test
