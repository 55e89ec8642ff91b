// The built-in fit kinds over a chart's format list: their parameters, the
// formula texts they store, their refusals, and the cubic of numpy's polyfit.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "chart/engine/format_list.h"
#include "chart/fitting/fit_kinds.h"
#include "chart/fitting/formula_text.h"
#include "tests/chart/fitting/fitting_fixture.h"
#include "tests/chart/fitting/polyfit_fixture.h"

namespace {

// The notebook's cells are never filled here. Each test hands its points to a fit through Record,
// and the prepared scatter chart supplies the format list where the fit stores its text and
// Formula reads it back.
class FitKinds : public Fitting {
 protected:
  void SetUp() override {
    Fitting::SetUp();
    ASSERT_EQ(notebook.Prepare(kScatterKind, 0, 0, 6, 2), 0);
  }
};

// A text shorter than the prefix compares unequal, so an empty formula fails the check instead of
// passing it.
bool StartsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

TEST_F(FitKinds, ALinearFitThroughZeroHasAZeroInterceptAndTheSlopeOfSumXYOverSumXX) {
  CurveInfo info = Info(kFitLinear);
  // Clearing bit 0 of freeTerms holds the constant term at zero while the other terms stay free.
  info.freeTerms = ~1u;
  CurveBuildRec r = Record(info, {1, 2, 3, 4}, {2.5, 3.5, 7, 8.5});
  ASSERT_EQ(LinearFit(&r), 0);
  const double* p = GetParametersPtr(&r);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p[1], 0.0);
  // The sum of xy is 2.5 + 7 + 21 + 34 = 64.5 and the sum of xx is 1 + 4 + 9 + 16 = 30, so the
  // slope is 2.15.
  EXPECT_DOUBLE_EQ(p[0], 64.5 / 30);
  double sse = 0, syy = 0;
  for (int i = 0; i < 4; i++) {
    const double e = p[0] * r.firstList[size_t(i)] - r.secondList[size_t(i)];
    sse += e * e, syy += r.secondList[size_t(i)] * r.secondList[size_t(i)];
  }
  // With the intercept held, R^2 measures y about zero and not about its mean, which is why syy
  // sums the plain squares.
  EXPECT_DOUBLE_EQ(p[3], 1 - sse / syy);
  EXPECT_EQ(Formula(1), "y = " + Num(p[0], info.digits) + " x + " + Num(0, info.digits) + "\rR^2 = " +
                            Num(p[3], info.digits));
}

TEST_F(FitKinds, APolynomialOfThreePointsUsesThreeTermsAndStillPrintsTheCubicTerm) {
  CurveInfo info = Info(kFitPolynomial);
  info.degree = 3;
  // Three points determine only three coefficients, so the cubic one must come back as exactly 0
  // while the rest reproduce x^2 + 1. The text still follows the requested degree and opens with
  // the zero x^3 term.
  CurveBuildRec r = Record(info, {1, 2, 3}, {2, 5, 10});  // x^2 + 1
  ASSERT_EQ(PolynomialFit(&r), 0);
  const double* c = GetParametersPtr(&r);
  EXPECT_EQ(c[3], 0.0);
  EXPECT_NEAR(c[2], 1, 1e-12);
  EXPECT_NEAR(c[1], 0, 1e-12);
  EXPECT_NEAR(c[0], 1, 1e-12);
  const std::string text = Formula(1);
  EXPECT_TRUE(StartsWith(text, "y = " + Num(0, info.digits) + " x^3 + ")) << text;
  EXPECT_NE(text.find("R^2(3) = "), std::string::npos) << text;
  EXPECT_NE(text.find("R^2(0) = "), std::string::npos) << text;
}

TEST_F(FitKinds, APolynomialWithTheConstantHeldPassesThroughTheOrigin) {
  CurveInfo info = Info(kFitPolynomial);
  info.degree = 2;
  info.freeTerms = ~1u;
  // Without its constant, x^2 + 2x + 1 can't be matched, and the linear term takes up the
  // difference: the normal equations give c[1] = 8750 / 3220, about 2.717, and c[2] = 2870 / 3220,
  // about 0.891.
  CurveBuildRec r = Record(info, {1, 2, 3, 4, 5}, {4, 9, 16, 25, 36});  // (x + 1)^2
  ASSERT_EQ(PolynomialFit(&r), 0);
  const double* c = GetParametersPtr(&r);
  EXPECT_EQ(c[0], 0.0);
  // Least squares of x and x^2 alone.
  EXPECT_GT(c[1], 2);
  EXPECT_LT(c[2], 1);
}

// NIST's two straight lines through the origin, fitted as a polynomial of
// degree 1 with the constant held: the certified slope and R^2.
TEST_F(FitKinds, APolynomialHeldThroughTheOriginMeetsNistsCertifiedRSquared) {
  struct Case {
    const char* name;
    std::vector<double> x, y;
    double slope, rSquared;
  };
  Case one{"NoInt1", {}, {}, 2.07438016528926, 0.999365492298663};
  for (int i = 0; i <= 10; i++) one.x.push_back(60 + i), one.y.push_back(130 + i);
  // NoInt2 can be checked by hand: the slope is 56 / 77, and R^2 about zero is 56^2 / (77 * 41),
  // about 0.99335. An R^2 taken about the mean would miss the certified value.
  const Case cases[] = {one, {"NoInt2", {4, 5, 6}, {3, 4, 4}, 0.727272727272727, 0.993348115299335}};
  for (const Case& k : cases) {
    CurveInfo info = Info(kFitPolynomial);
    info.degree = 1;
    info.freeTerms = ~1u;
    CurveBuildRec r = Record(info, k.x, k.y);
    ASSERT_EQ(PolynomialFit(&r), 0) << k.name;
    const double* c = GetParametersPtr(&r);
    EXPECT_EQ(c[0], 0.0) << k.name;
    EXPECT_NEAR(c[1] / k.slope, 1, 1e-9) << k.name;
    // A fit of degree 1 fills two entries. Entry 0 belongs to the whole fitted line, and the text
    // shows it under the label R^2(0).
    double r2[2] = {};
    CalcRSquared(&r, c, r2);
    EXPECT_NEAR(r2[0] / k.rSquared, 1, 1e-9) << k.name;
    EXPECT_NE(Formula(1).find("R^2(0) = " + Num(k.rSquared, info.digits)), std::string::npos) << Formula(1);
  }
}

TEST_F(FitKinds, TheCubicOfFiftyPointsIsNumpysToItsPrintedDigits) {
  CurveInfo info = Info(kFitPolynomial);
  info.degree = 3;
  CurveBuildRec r = Record(info, std::vector<double>(kFixtureX, kFixtureX + kFixturePoints),
                           std::vector<double>(kFixtureY, kFixtureY + kFixturePoints));
  ASSERT_EQ(PolynomialFit(&r), 0);
  const double* c = GetParametersPtr(&r);
  // Dividing by the reference makes the tolerance relative, so small and large coefficients are
  // held to the same number of digits.
  for (int k = 0; k < 4; k++) EXPECT_NEAR(c[k] / kFixtureCubic[k], 1, 1e-11) << "c" << k;
  // A negative coefficient after the first reads " - " and its magnitude.
  auto then = [&](std::string before, double v) {
    // The joining text ends in a plus and a space, so the sign is its second character from the
    // end: " x^3 + " becomes " x^3 - ".
    if (v < 0) before[before.size() - 2] = '-';
    return before + Num(v < 0 ? -v : v, info.digits);
  };
  const std::string want = "y = " + Num(kFixtureCubic[3], info.digits) + then(" x^3 + ", kFixtureCubic[2]) +
                           then(" x^2 + ", kFixtureCubic[1]) + then(" x + ", kFixtureCubic[0]) + "\r";
  EXPECT_TRUE(StartsWith(Formula(1), want)) << Formula(1) << "\nwanted " << want;
}

TEST_F(FitKinds, TheCubicOfAMillionPointsKeepsTenDigits) {
  std::vector<double> x(1000000), y(1000000);
  for (size_t i = 0; i < x.size(); i++) {
    const double t = double(i + 1);
    x[i] = t;
    // The powers of t reach 1e18 beside a constant column of ones, a spread that costs a
    // least-squares solve many digits. The sine adds a small remainder that no cubic can absorb.
    y[i] = 2e-12 * t * t * t - 3e-6 * t * t + 0.5 * t + 40.0 + 0.01 * std::sin(t);
  }
  CurveInfo info = Info(kFitPolynomial);
  info.degree = 3;
  CurveBuildRec r = Record(info, x, y);
  // The cubic falls below zero from about t = 191,000, so Record has set secondNotPositive; both
  // flags are cleared before the fit.
  r.firstNotPositive = r.secondNotPositive = 0;
  ASSERT_EQ(PolynomialFit(&r), 0);
  const double* c = GetParametersPtr(&r);
  // The coefficients run from about 2e-12 to 40, so an absolute tolerance of 1e-10 would accept
  // any tiny cubic term, even zero.
  for (int k = 0; k < 4; k++) EXPECT_NEAR(c[k] / kMillionCubic[k], 1, 1e-10) << "c" << k;
}

TEST_F(FitKinds, AnExponentialFarFromZeroPrintsItsExponentAndZeroYIsRefused) {
  CurveInfo info = Info(kFitExponential);
  std::vector<double> x = {1, 2, 3, 4}, y;
  // The logarithm of y is 300 + 0.5 x, so the fit should find 300 as its constant. The text keeps
  // that constant inside the exponent and doesn't print e^300 as a factor.
  for (double t : x) y.push_back(std::exp(300 + 0.5 * t));
  CurveBuildRec r = Record(info, x, y);
  ASSERT_EQ(ExponentialFit(&r), 0);
  EXPECT_NEAR(GetParametersPtr(&r)[1], 300, 1e-9);
  EXPECT_TRUE(StartsWith(Formula(1), "y = e^(" + Num(300, info.digits) + " + ")) << Formula(1);
  for (int16_t inverse : {0, 1}) {
    info.inverse = inverse;
    CurveBuildRec zero = Record(info, {1, 2, 3}, {1, 0, 3});
    // A refusal is not an error: the fit answers 0, leaves no parameters and stores a message in
    // place of the formula, with separate messages for the normal and inverse forms.
    ASSERT_EQ(ExponentialFit(&zero), 0);
    EXPECT_EQ(GetParametersPtr(&zero), nullptr);
    EXPECT_EQ(Formula(1), CurveString(inverse ? 12 : 30));
  }
  // The same data suit the logarithmic fit: only x is its concern.
  info.inverse = 0;
  CurveBuildRec logs = Record(info, {1, 2, 3}, {1, 0, 3});
  EXPECT_EQ(LogarithmicFit(&logs), 0);
  EXPECT_NE(GetParametersPtr(&logs), nullptr);
}

TEST_F(FitKinds, TheInverseFormsUseTheirOwnItems) {
  struct Case {
    CurveFitProc fit;
    std::vector<int16_t> normal, inverse;
  };
  const std::vector<Case> cases = {
      {LinearFit, {23, 28, 8}, {2, 9, 8}},
      {LogarithmicFit, {23, 26}, {2, 6}},
      {ExponentialFit, {23, 10, 29}, {2, 10, 11}},
      {PowerFit, {23, 35, 31, 14, 36}, {2, 35, 13, 14, 36}},
  };
  for (const Case& c : cases)
    for (int16_t inverse : {0, 1}) {
      CurveInfo info = Info(kFitLinear);
      info.inverse = inverse;
      CurveBuildRec r = Record(info, {1, 2, 3, 4}, {4, 5, 7, 11});  // every term positive
      ASSERT_EQ(c.fit(&r), 0);
      const std::string text = Formula(1);
      size_t at = 0;
      for (int16_t item : inverse ? c.inverse : c.normal) {
        // Each search starts where the previous item was found, so the items must appear in the
        // listed order and not merely somewhere in the text.
        at = text.find(CurveString(item), at);
        EXPECT_NE(at, std::string::npos) << "item " << item << " in " << text;
      }
    }
  CurveInfo info = Info(kFitPolynomial);
  info.inverse = 1;
  info.degree = 2;
  CurveBuildRec r = Record(info, {1, 2, 3, 4}, {2, 3, 5, 9});
  ASSERT_EQ(PolynomialFit(&r), 0);
  EXPECT_TRUE(StartsWith(Formula(1), "x = ")) << Formula(1);
  EXPECT_NE(Formula(1).find(" y^"), std::string::npos);
  // A category series is fitted as values of its categories whatever the
  // direction setting says.
  theGeneral.flags &= ~0x10000u;
  CurveBuildRec category = Record(info, {1, 2, 3, 4}, {2, 3, 5, 9});
  ASSERT_EQ(PolynomialFit(&category), 0);
  EXPECT_TRUE(StartsWith(Formula(1), "y = ")) << Formula(1);
  // The refusals below expect different texts for the two directions, so the flag that lets the
  // inverse setting count has to be back on.
  theGeneral.flags |= 0x10000u;
  struct Refusal {
    CurveFitProc fit;
    int16_t normal, inverse;
  };
  for (Refusal f : {Refusal{LogarithmicFit, 27, 7}, Refusal{PowerFit, 32, 15}})
    for (int16_t inv : {0, 1}) {
      CurveInfo i2 = Info(kFitLinear);
      i2.inverse = inv;
      // The zero lies in the first list for both directions, so the inverse forms of these two
      // fits also refuse by the first values.
      CurveBuildRec z = Record(i2, {0, 1, 2}, {1, 2, 3});
      ASSERT_EQ(f.fit(&z), 0);
      EXPECT_EQ(Formula(1), CurveString(inv ? f.inverse : f.normal));
    }
}

TEST_F(FitKinds, ASplineHasANodePerPointAndStoresIt) {
  CurveInfo info = Info(kFitSpline);
  // Seven is deliberately not the point count: the fit must replace it with 3 and write that back
  // to the series' stored settings.
  info.nodeCount = 7;
  StoreInfo(1, info);
  theGeneral.flags &= ~0x10000u;  // category data: one spline of the first values
  CurveBuildRec r = Record(info, {0, 1, 2}, {0, 1, 0});
  ASSERT_EQ(SplineFit(&r), 0);
  CurveInfo stored{};
  GetFormat(kCurveInfoItem, 1, 0, &stored, sizeof stored);
  EXPECT_EQ(stored.nodeCount, 3);
  const double* p = GetParametersPtr(&r);
  // Each piece has four coefficients in rising powers of the distance from its first point. The
  // second derivative is 0 at both ends and -3 at the middle, so the first piece is 1.5 t - 0.5
  // t^3 and the second is 1 - 1.5 t^2 + 0.5 t^3.
  EXPECT_DOUBLE_EQ(p[1], 1.5);
  EXPECT_DOUBLE_EQ(p[2 + 4], -1.5);
  double t = 1, d = 0;
  SplineDerivative(&r, &t, &d);
  // At t = 1 the first piece has slope 1.5 - 3 * 0.5 = 0.
  EXPECT_NEAR(d, 0, 1e-15);  // the piece ending at the point
  EXPECT_EQ(Formula(1), CurveString(1));
  CurveBuildRec one = Record(info, {1}, {1});
  // One point leaves no piece to build, and this is reported as an error code, unlike the refusals
  // that answer 0 with a message.
  EXPECT_EQ(SplineFit(&one), kCurveBadValue);
}

TEST_F(FitKinds, ALineOfEqualXCannotBeFitted) {
  // With no spread in x the slope has a zero divisor.
  CurveBuildRec r = Record(Info(kFitLinear), {2, 2, 2}, {1, 2, 3});
  EXPECT_EQ(LinearFit(&r), kCurveBadValue);
}

// Equal y values leave R^2 at 0/0: the text names it the locale's way, with
// no sign before it.
TEST_F(FitKinds, EqualYGiveAFlatLineAndAnRSquaredOfNaN) {
  CurveBuildRec r = Record(Info(kFitLinear), {1, 2, 3}, {4, 4, 4});
  ASSERT_EQ(LinearFit(&r), 0);
  const std::string text = Formula(1);
  EXPECT_NE(text.find("R^2 = NaN"), std::string::npos) << text;
  EXPECT_EQ(text.find("-NaN"), std::string::npos) << text;
}

}  // namespace
