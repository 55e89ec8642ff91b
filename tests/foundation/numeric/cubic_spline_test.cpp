// The natural cubic spline: its coefficients, continuity, evaluation outside
// the data and the refusals.
#include <gtest/gtest.h>

#include <vector>

#include "foundation/numeric/cubic_spline.h"
#include "foundation/numeric/numeric_memory.h"
#include "foundation/numeric/regression.h"

namespace {

double Slope(const double* p, double u) { return p[1] + 2 * p[2] * u + 3 * p[3] * u * u; }

TEST(CubicSpline, ThreeAndFourPointsGiveTheirCoefficientsWithContinuousSlopes) {
  struct Case {
    std::vector<double> x, y, c;
    std::vector<double> b;  // b of the pieces, when checked
  };
  for (const Case& k : {Case{{0, 1, 2}, {0, 1, 0}, {0, -1.5, 0}, {1.5, 0}},
                        Case{{0, 1, 2, 3}, {0, 1, 0, 1}, {0, -2, 2, 0}, {}}}) {
    const int32_t n = int32_t(k.x.size());
    int16_t err = 77;
    double* s = CreateCubicSpline(n, k.x.data(), k.y.data(), &err);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(err, 77);
    for (int32_t i = 0; i + 1 < n; i++) {
      EXPECT_NEAR(s[4 * i + 2], k.c[size_t(i)], 1e-14) << "c" << i;
      if (!k.b.empty()) {
        EXPECT_NEAR(s[4 * i + 1], k.b[size_t(i)], 1e-14) << "b" << i;
      }
      const double h = k.x[size_t(i) + 1] - k.x[size_t(i)];
      EXPECT_NEAR(ComputeCubicSpline(n, k.x[size_t(i) + 1] - 1e-12, k.x.data(), s), k.y[size_t(i) + 1], 1e-9);
      if (i + 2 < n) {
        EXPECT_NEAR(Slope(s + 4 * i, h), Slope(s + 4 * (i + 1), 0), 1e-12);
      }
    }
    qp_cfree(s);
  }
}

TEST(CubicSpline, TwoPointsAreTheLineAndOutsideValuesUseTheEndPieces) {
  const double x[] = {1, 3}, y[] = {2, 6};
  int16_t err = 0;
  double* s = CreateCubicSpline(2, x, y, &err);
  ASSERT_NE(s, nullptr);
  EXPECT_DOUBLE_EQ(ComputeCubicSpline(2, 2, x, s), 4);
  EXPECT_DOUBLE_EQ(ComputeCubicSpline(2, 5, x, s), 10);
  EXPECT_DOUBLE_EQ(ComputeCubicSpline(2, 0, x, s), 0);
  qp_cfree(s);
}

TEST(CubicSpline, OnePointOrXNotAscendingIsRefused) {
  const double x[] = {1, 1}, y[] = {2, 3};
  int16_t err = 0;
  EXPECT_EQ(CreateCubicSpline(1, x, y, &err), nullptr);
  EXPECT_EQ(err, kFitNotComputable);
  err = 0;
  EXPECT_EQ(CreateCubicSpline(2, x, y, &err), nullptr);
  EXPECT_EQ(err, kFitNotComputable);
}

TEST(GetRangeIndex, FindsAnEqualElementOrTheFirstAboveAtMostTheLast) {
  const double list[] = {1, 2, 4, 8};
  struct Case {
    double t;
    int32_t index;
  };
  for (Case c : {Case{2, 1}, Case{3, 2}, Case{0, 0}, Case{9, 3}, Case{8, 3}, Case{1, 0}})
    EXPECT_EQ(GetRangeIndex(&c.t, list, 4), c.index) << c.t;
}

}  // namespace
