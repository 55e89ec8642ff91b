// The matrix routines: pivoting rules, their refusals, row order, inversion
// and back substitution.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "foundation/numeric/matrix.h"

namespace {

struct Owned {
  Matrix m{0, 0, nullptr};
  Owned(std::initializer_list<std::vector<double>> rows) {
    int16_t err = 0;
    AllocateM(&m, int16_t(rows.size()), int16_t(rows.begin()->size()), &err);
    int16_t i = 0;
    for (const auto& r : rows) {
      for (size_t j = 0; j < r.size(); j++) m.data[i][j] = r[j];
      i++;
    }
  }
  Owned() = default;
  ~Owned() {
    int16_t err = 0;
    DeallocateM(&m, &err);
  }
};

TEST(MatrixReduction, RuleZeroRefusesARowExchangeTheOthersMakeOneAndNegateTheSign) {
  Owned a{{0, 1, 2}, {3, 4, 5}};
  struct Case {
    int16_t rule, err, sign;
  };
  for (Case c : {Case{kPivotNone, kMatNoPivoting, 1}, Case{kPivotSimple, 0, -1}, Case{kPivotPartial, 0, -1}}) {
    Owned out;
    int16_t sign = 1, err = -1;
    RowReductionM(&out.m, &a.m, 1e-12, c.rule, &sign, kReduceEchelon, &err);
    EXPECT_EQ(err, c.err) << "rule " << c.rule;
    EXPECT_EQ(sign, c.sign) << "rule " << c.rule;
    if (!c.err) {
      EXPECT_DOUBLE_EQ(out.m.data[0][0], 3);  // rows in reduced order
      EXPECT_DOUBLE_EQ(out.m.data[1][0], 0);
      EXPECT_DOUBLE_EQ(out.m.data[1][1], 1);
    }
  }
}

TEST(MatrixReduction, PartialPivotingKeepsTheUpperOfEqualRows) {
  Owned a{{-2, 1, 0}, {2, 5, 1}};
  int16_t perm[2] = {0, 1}, sign = 1, err = 0;
  EXPECT_EQ(PartialPivotM(&a.m, 1, 1, 1e-12, perm, &sign, &err), 1);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(perm[0], 0);
  EXPECT_EQ(sign, 1);
}

TEST(MatrixReduction, RefusalsComeInTheirOrder) {
  Owned square{{1, 2}, {3, 4}}, wide{{1, 2, 3}, {4, 5, 6}};
  Owned empty, out;
  int16_t sign = 1, err = 0;
  RowReductionM(&out.m, &wide.m, 1e-12, kPivotPartial, &sign, kReduceInvert, &err);
  EXPECT_EQ(err, kMatNotSquare);
  RowReductionM(&out.m, &square.m, 1e-12, 4, &sign, kReduceEchelon, &err);
  EXPECT_EQ(err, kMatUnknownRule);
  RowReductionM(&out.m, &empty.m, 1e-12, kPivotPartial, &sign, kReduceEchelon, &err);
  EXPECT_EQ(err, kMatNoStorage);
  RowReductionM(&out.m, &empty.m, 1e-12, kPivotPartial, &sign, 7, &err);
  EXPECT_EQ(err, kMatUnknownKind);
  Owned dependent{{1, 2}, {2, 4}};
  RowReductionM(&out.m, &dependent.m, 1e-12, kPivotPartial, &sign, kReduceEchelon, &err);
  EXPECT_EQ(err, kMatSingular);
  Owned smallRow{{1e-20, 0}, {1, 1}};
  RowReductionM(&out.m, &smallRow.m, 1e-12, kPivotScaled, &sign, kReduceEchelon, &err);
  EXPECT_EQ(err, kMatScaleTooSmall);
}

TEST(MatrixReduction, InversionGivesTheInverseInRowOrder) {
  Owned a{{0, 2}, {4, 0}}, out;
  int16_t sign = 1, err = 0;
  RowReductionM(&out.m, &a.m, 1e-12, kPivotPartial, &sign, kReduceInvert, &err);
  ASSERT_EQ(err, 0);
  EXPECT_DOUBLE_EQ(out.m.data[0][1], 0.25);
  EXPECT_DOUBLE_EQ(out.m.data[1][0], 0.5);
  EXPECT_DOUBLE_EQ(out.m.data[0][0], 0);
}

TEST(MatrixBacksub, SolvesAnAugmentedTriangleAndRefusesOtherShapes) {
  Owned u{{2, 1, 5}, {0, 4, 8}}, x;
  int16_t err = 0;
  BacksubM(&x.m, &u.m, &err);
  ASSERT_EQ(err, 0);
  EXPECT_DOUBLE_EQ(x.m.data[1][0], 2);
  EXPECT_DOUBLE_EQ(x.m.data[0][0], 1.5);
  Owned square{{1, 2, 3}, {0, 1, 2}, {0, 0, 1}};
  BacksubM(&x.m, &square.m, &err);
  EXPECT_EQ(err, kMatNotAugmented);
  Owned zero{{0, 1, 1}, {0, 1, 1}};
  BacksubM(&x.m, &zero.m, &err);
  EXPECT_EQ(err, kMatSingular);
}

TEST(MatrixStorage, AllocatingTheSameSizeKeepsTheContentsAnotherClearsThem) {
  Owned a{{1, 2}, {3, 4}};
  int16_t err = 0;
  AllocateM(&a.m, 2, 2, &err);
  EXPECT_DOUBLE_EQ(a.m.data[1][1], 4);
  AllocateM(&a.m, 3, 2, &err);
  EXPECT_EQ(err, 0);
  EXPECT_DOUBLE_EQ(a.m.data[1][1], 0);
  AllocateM(&a.m, 0, 2, &err);
  EXPECT_EQ(err, kMatNoStorage);
  EXPECT_EQ(a.m.data, nullptr);
  int16_t perm[2] = {0, 2};
  Owned b{{1, 2}, {3, 4}}, out;
  SwitchRowsM(&out.m, &b.m, perm, &err);
  EXPECT_EQ(err, kMatBadPermutation);
}

}  // namespace
