// Least squares: the line free and through the origin, the polynomial basis
// solved without losing digits, held parameters, Gauss-Jordan, memory blocks.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "foundation/numeric/numeric_memory.h"
#include "foundation/numeric/regression.h"
#include "platform/memory/memory.h"

namespace {

double P1(double x) { return x; }
double P2(double x) { return x * x; }
double P3(double x) { return x * x * x; }
const BasisFunction kCubic[] = {nullptr, P1, P2, P3};

TEST(LinReg, ThroughTheOriginTheInterceptIsZeroAndRSquaredIsAboutZero) {
  const double x[] = {1, 2, 3, 4}, y[] = {2.5, 3.5, 7.0, 8.5};
  double force = -1.0, a = 1, b = 0;
  int16_t err = 1;
  const double r2 = LinReg(&force, &a, &b, 4, x, y, &err);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(a, 0.0);
  const double sxy = 2.5 + 7 + 21 + 34, sxx = 30;
  EXPECT_DOUBLE_EQ(b, sxy / sxx);
  double sse = 0, syy = 0;
  for (int i = 0; i < 4; i++) sse += (b * x[i] - y[i]) * (b * x[i] - y[i]), syy += y[i] * y[i];
  EXPECT_DOUBLE_EQ(r2, 1 - sse / syy);
}

// NIST's certified values of its two straight lines through the origin.
struct NoIntercept {
  const char* name;
  std::vector<double> x, y;
  double slope, residualSD, rSquared;
};

std::vector<NoIntercept> NistNoIntercept() {
  NoIntercept one{"NoInt1", {}, {}, 2.07438016528926, 3.56753034006338, 0.999365492298663};
  for (int i = 0; i <= 10; i++) one.x.push_back(60 + i), one.y.push_back(130 + i);
  return {one, {"NoInt2", {4, 5, 6}, {3, 4, 4}, 0.727272727272727, 0.369274472937998, 0.993348115299335}};
}

TEST(LinReg, ThroughTheOriginMeetsNistsCertifiedSlopeResidualAndRSquared) {
  for (const NoIntercept& c : NistNoIntercept()) {
    double force = -1.0, a = 1, b = 0;
    int16_t err = 1;
    const double r2 = LinReg(&force, &a, &b, int32_t(c.x.size()), c.x.data(), c.y.data(), &err);
    EXPECT_EQ(err, 0) << c.name;
    EXPECT_NEAR(b / c.slope, 1, 1e-9) << c.name;
    EXPECT_NEAR(force / c.residualSD, 1, 1e-9) << c.name;
    EXPECT_NEAR(r2 / c.rSquared, 1, 1e-9) << c.name;
  }
}

TEST(LinReg, AFreeLineKeepsItsDigitsFarFromTheOriginAndEqualXIsRefused) {
  std::vector<double> x, y;
  for (int i = 0; i < 50; i++) x.push_back(1e8 + i), y.push_back(3 * (1e8 + i) - 7);
  double force = 0, a = 0, b = 0;
  int16_t err = 0;
  EXPECT_NEAR(LinReg(&force, &a, &b, 50, x.data(), y.data(), &err), 1, 1e-12);
  EXPECT_EQ(err, 0);
  EXPECT_NEAR(b, 3, 1e-9);
  EXPECT_NEAR(a, -7, 1e-3);
  const double same[] = {2, 2, 2}, ys[] = {1, 2, 3};
  LinReg(&force, &a, &b, 3, same, ys, &err);
  EXPECT_EQ(err, kFitNotComputable);
  force = -1.0;
  const double zeros[] = {0, 0};
  LinReg(&force, &a, &b, 2, zeros, ys, &err);
  EXPECT_EQ(err, kFitNotComputable);
}

TEST(MultipleLinReg, ACubicOverAMillionKeepsTenDigitsAndDependentColumnsAreSingular) {
  const int32_t n = 2000;
  std::vector<double> x(n), y(n);
  for (int32_t i = 0; i < n; i++) {
    x[size_t(i)] = 1 + i * 500.0;
    const double t = x[size_t(i)];
    y[size_t(i)] = 2e-12 * t * t * t - 3e-6 * t * t + 0.5 * t + 40;
  }
  double c[4] = {};
  int16_t err = 0;
  MultipleLinReg(c, 4, kCubic, n, x.data(), y.data(), &err);
  ASSERT_EQ(err, 0);
  EXPECT_NEAR(c[3] / 2e-12, 1, 1e-10);
  EXPECT_NEAR(c[2] / -3e-6, 1, 1e-10);
  EXPECT_NEAR(c[1] / 0.5, 1, 1e-10);
  EXPECT_NEAR(c[0] / 40, 1, 1e-8);
  const double two[] = {1, 1, 1}, ys[] = {1, 2, 3};
  MultipleLinReg(c, 2, kCubic, 3, two, ys, &err);
  EXPECT_EQ(err, 155);
}

TEST(NMCLinearRegression, HeldParametersStayAndTheOthersAreFitted) {
  // y = 2x + 3x^2 exactly; holding the constant at 0 fits the other two.
  const int32_t n = 6;
  double x[n + 1], y[n + 1], sig[n + 1];
  for (int i = 1; i <= n; i++) x[i] = i, y[i] = 2.0 * i + 3.0 * i * i, sig[i] = 1;
  double a[4] = {0, 0, 0, 0};
  int16_t lista[4] = {0, 2, 3, 0};
  double** covar = matrix(3, 3);
  double chisq = -1;
  EXPECT_EQ(NMCLinearRegression(n, x, y, sig, a, 3, lista, 2, covar, &chisq, NMCXXX), 0);
  EXPECT_EQ(a[1], 0);
  EXPECT_NEAR(a[2], 2, 1e-12);
  EXPECT_NEAR(a[3], 3, 1e-12);
  EXPECT_NEAR(chisq, 0, 1e-18);
  EXPECT_EQ(covar[1][1], 0);
  EXPECT_GT(covar[2][2], 0);
  EXPECT_DOUBLE_EQ(covar[2][3], covar[3][2]);
  int16_t twice[4] = {0, 2, 2, 0};
  EXPECT_EQ(NMCLinearRegression(n, x, y, sig, a, 3, twice, 2, covar, &chisq, NMCXXX), 1);
  EXPECT_EQ(NMCLinearRegression(1, x, y, sig, a, 3, lista, 2, covar, &chisq, NMCXXX), 7);
  free_matrix(covar);
}

TEST(Gaussj, InvertsAndSolvesAndFindsEqualRowsSingular) {
  double** a = matrix(2, 2);
  double** b = matrix(2, 1);
  a[1][1] = 2, a[1][2] = 1, a[2][1] = 1, a[2][2] = 3;
  b[1][1] = 3, b[2][1] = 5;
  ASSERT_EQ(gaussj(a, 2, b, 1), 0);
  EXPECT_NEAR(b[1][1], 0.8, 1e-15);
  EXPECT_NEAR(b[2][1], 1.4, 1e-15);
  EXPECT_NEAR(a[1][1], 0.6, 1e-15);
  EXPECT_NEAR(a[1][2], -0.2, 1e-15);
  a[1][1] = 1, a[1][2] = 2, a[2][1] = 1, a[2][2] = 2;
  const int16_t r = gaussj(a, 2, b, 1);
  EXPECT_TRUE(r == 3 || r == 4) << r;
  free_matrix(a);
  free_matrix(b);
}

TEST(NumericMemory, CallocRaisesAnOddSizeAndClears) {
  char* p = static_cast<char*>(qp_calloc(3, 5));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(mem::GetBlockSize(p), 18);
  for (int i = 0; i < 18; i++) EXPECT_EQ(p[i], 0);
  qp_cfree(p);
  qp_free(nullptr);
}

}  // namespace
