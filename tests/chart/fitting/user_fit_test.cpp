// The user-formula fit: symbolic derivatives, the Levenberg-Marquardt
// iteration over a scatter series, weights, the report and formula texts,
// and reuse of the last fit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "chart/engine/format_list.h"
#include "chart/fitting/curve_definitions.h"
#include "chart/fitting/curve_derivatives.h"
#include "chart/fitting/curve_pipeline.h"
#include "chart/fitting/user_fit.h"
#include "chart/fitting/user_iterate.h"
#include "formula/compiler.h"
#include "formula/executor.h"
#include "formula/expression_trees.h"
#include "formula/formula_text.h"
#include "foundation/cellgrid.h"
#include "foundation/handles.h"
#include "tests/chart/fitting/fitting_fixture.h"
#include "tests/formula/locale_fixture.h"

namespace {

std::string TextOf(Handle h) {
  if (!h) return "(none)";
  std::string s(*h, size_t(mem::GetSize(h)));
  const size_t zero = s.find('\0');
  if (zero != std::string::npos) s.resize(zero);
  return s;
}

class UserFormula : public Fitting {
 protected:
  // The token texts the formula text is rebuilt with, in the locale the
  // fixture runs in.
  void SetUp() override {
    Fitting::SetUp();
    StartFormatsIn(cf::CurrentLocale());
  }

  // A scatter series of the points (X in column 2, Y in 3, from row 2) whose
  // curve is the user formula; the weights, when given, in column 4 at the
  // row of each point's category.
  void Scatter(const std::vector<double>& x, const std::vector<double>& y, const std::vector<double>& w = {}) {
    ASSERT_EQ(notebook.Prepare(kScatterKind, 0, 0, int16_t(x.size()), 2), 0);
    for (size_t c = 0; c < x.size(); c++) {
      notebook.SetNumber(int16_t(c + 2), 2, x[c]);
      notebook.SetNumber(int16_t(c + 2), 3, y[c]);
    }
    for (size_t c = 0; c < w.size(); c++)
      if (!std::isnan(w[c])) notebook.SetNumber(int16_t(c + 1), 4, w[c]);  // row c: category c
    StoreInfo(1, Info(kFitUser));
    ASSERT_EQ(notebook.BuildTable(&table), 0);
  }
  // Compiles and stores the definitions the way the define dialog does.
  int16_t Define(const std::string& formula, const std::string& parameters, const std::string& constants = "",
                 uint16_t flags = 0, int16_t maxIterations = 200, double stopBelow = 1e-24,
                 int16_t weightColumn = 0) {
    CurveDefineOptions options{};
    options.flags = flags;
    options.maxIterations = maxIterations;
    options.stopBelow = stopBelow;
    options.weightColumn = weightColumn;
    EXPECT_LE(SetFormat(kUserOptionsItem, 1, 0, &options, sizeof options), 0);
    CurveDefinitionTexts texts{"x", constants, parameters, formula, ""};
    if (int16_t err = CompileCurveDefinitions(1, texts, 0)) return err;
    return UpdateCurveClean(1) ? CompileCurveDefinitions(1, texts, 1) : int16_t(0);
  }
  // The value of a fitted identifier of item -211.
  static double Value(const char* name) {
    Handle table = GetFormatHandle(kUserIdentTableItem, 1, 0, 0, 0);
    double v = NAN;
    const int16_t n = IdentTableCount(table);
    for (int16_t i = 0; i < n; i++) {
      const tFIdentRecord* r = reinterpret_cast<const tFIdentRecord*>(*table) + i;
      if (std::strcmp(r->name, name) == 0) std::memcpy(&v, &r->value, sizeof v);
    }
    DeleteHandle(table);
    return v;
  }
  static std::string Item(int16_t item, int16_t id1 = 1, int16_t id2 = 0) {
    Handle h = GetFormatHandle(item, id1, id2, 0, 0);
    std::string s = TextOf(h);
    DeleteHandle(h);
    return s;
  }
  static std::string Partial(int16_t index) {
    Handle code = GetFormatHandle(kUserPartialItem, -1, int16_t(index + 1), 0, 0);
    Handle table = GetFormatHandle(kUserIdentTableItem, 1, 0, 0, 0);
    Handle text = code ? ReconstructFormulaText(code, table, 0, 0) : nullptr;
    std::string s = TextOf(text);
    DeleteHandle(text);
    DeleteHandle(table);
    DeleteHandle(code);
    return s;
  }
  // The derivative by x of the formula, evaluated at x.
  static double DerivativeAt(double x) {
    CurveBuildRec r;
    r.series = 1;
    double d = NAN;
    EXPECT_EQ(UserDerivative(&r, &x, &d), 0) << x;
    return d;
  }
  static std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    size_t at = 0;
    for (size_t cr; (cr = text.find('\r', at)) != std::string::npos; at = cr + 1) out.push_back(text.substr(at, cr - at));
    out.push_back(text.substr(at));
    return out;
  }
  // Fits again as after a change of the data.
  static int16_t Refit() {
    CurveInfo info = Settings();
    info.flags &= ~kCurveUserCurrent;
    SetFormat(kCurveInfoItem, 1, 0, &info, sizeof info);
    return CalcCurveFormula(1);
  }
  static CurveInfo Settings() {
    CurveInfo info{};
    GetFormat(kCurveInfoItem, 1, 0, &info, sizeof info);
    return info;
  }
};

TEST_F(UserFormula, DerivativesAreSimplifiedAndStoredPerParameterAndVariable) {
  Scatter({1, 2, 3}, {1, 2, 3});
  struct { const char* formula; const char* parameters; std::vector<std::string> partials; } cases[] = {
      // identifiers: x 0, a 1, b 2, y 3
      {"y = a*x+b", "a = 1; b = 1", {"a", "x", "1"}},
      {"y = x^2", "a = 1", {"x*2", "0"}},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(Define(c.formula, c.parameters), 0);
    CurveBuildRec rec;
    rec.series = 1;
    UserFitRec ufr;
    ufr.formulaCode = GetFormatHandle(kUserFormulaCodeItem, 1, 0, 0, 0);
    ufr.identTable = GetFormatHandle(kUserIdentTableItem, 1, 0, 0, 0);
    ufr.identCount = IdentTableCount(ufr.identTable);
    ASSERT_EQ(CalcSymbolicDerivatives(&rec, &ufr), 0) << c.formula;
    for (size_t i = 0; i < c.partials.size(); i++) EXPECT_EQ(Partial(int16_t(i)), c.partials[i]) << c.formula << " " << i;
    EXPECT_EQ(LogInDerivatives, std::string(c.formula) == "y = x^2" ? 1 : 0);
    DeleteHandle(ufr.formulaCode);
    DeleteHandle(ufr.identTable);
  }
}

TEST_F(UserFormula, NegativePowersAndInverseFunctionsDifferentiateForEverySign) {
  Scatter({1, 2, 3}, {1, 2, 3});
  struct { const char* formula; double (*exact)(double, double); std::vector<double> at; } cases[] = {
      {"y = a*x^-2", [](double x, double a) { return a * -2 / (x * x * x); }, {0.5, 2, -3}},
      {"y = a*asec(x)", [](double x, double a) { return a / (std::fabs(x) * std::sqrt(x * x - 1)); }, {2, -2, 5, -5}},
      {"y = a*acsc(x)", [](double x, double a) { return -a / (std::fabs(x) * std::sqrt(x * x - 1)); }, {2, -2}},
      {"y = a*acsch(x)", [](double x, double a) { return -a / (std::fabs(x) * std::sqrt(1 + x * x)); }, {2, -2}},
      {"y = a*ln(x)+sin(x)/x", [](double x, double a) { return a / x + (x * std::cos(x) - std::sin(x)) / (x * x); }, {0.5, 2}},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(Define(c.formula, "a = 1"), 0);
    ASSERT_EQ(CalcCurveFormula(1), 0) << c.formula;
    for (double x : c.at) EXPECT_NEAR(DerivativeAt(x), c.exact(x, Value("a")), 1e-9) << c.formula << " at " << x;
  }
  ASSERT_EQ(Define("y = x^-2+a", "a = 1"), 0);
  ASSERT_EQ(CalcCurveFormula(1), 0);
  EXPECT_EQ(Partial(0), "1/x^3*-2");  // (1 / (x ^ 3)) × -2
}

TEST_F(UserFormula, FormulasWithoutDerivativeRulesAreRefused) {
  Scatter({1, 2, 3}, {1, 2, 3});
  struct { const char* formula; int16_t error; } cases[] = {
      {"y = a*abs(x)", 4032},       {"y = a*runtotal(x)", 4032}, {"y = a*x+abs(-2)", 0},
      {"y = a*(x>1)", 4027},        {"y = a*x+(a==1)", 4027},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(Define(c.formula, "a = 1"), 0) << c.formula;
    CurveBuildRec rec;
    rec.series = 1;
    UserFitRec ufr;
    ufr.formulaCode = GetFormatHandle(kUserFormulaCodeItem, 1, 0, 0, 0);
    ufr.identTable = GetFormatHandle(kUserIdentTableItem, 1, 0, 0, 0);
    ufr.identCount = IdentTableCount(ufr.identTable);
    EXPECT_EQ(CalcSymbolicDerivatives(&rec, &ufr), c.error) << c.formula;
    DeleteHandle(ufr.formulaCode);
    DeleteHandle(ufr.identTable);
  }
}

TEST_F(UserFormula, AnExponentialIsRecoveredFromNoiselessDataStartedWithinAFactorOfTwo) {
  std::vector<double> x, y;
  for (int i = 0; i < 12; i++) x.push_back(0.5 * i), y.push_back(2.5 * std::exp(0.4 * 0.5 * i));
  Scatter(x, y);
  ASSERT_EQ(Define("y = a*exp(b*x)", "a = 1.5; b = 0.7", "", kUserShowPartials), 0);
  ASSERT_EQ(CalcCurveFormula(1), 0);
  EXPECT_NEAR(Value("a"), 2.5, 1e-6);
  EXPECT_NEAR(Value("b"), 0.4, 1e-6);
  const std::string formula = Formula(1);
  EXPECT_EQ(Item(kUserSavedFormulaItem), formula);
  const std::vector<std::string> lines = Lines(formula);
  ASSERT_EQ(lines.size(), 2u) << formula;
  EXPECT_EQ(lines[1], "R^2 = " + Num(1, Settings().digits));
  const std::string report = Item(kUserReportItem);
  EXPECT_NE(report.find("\xE2\x88\x82y/\xE2\x88\x82" "a = exp(b*x)"), std::string::npos) << report;
  EXPECT_NE(report.find("\xE2\x88\x82y/\xE2\x88\x82x = "), std::string::npos) << report;
  EXPECT_EQ(Settings().flags & 0x6, 0x6u);
  // With numbers the fitted values stand in the derivatives.
  ASSERT_EQ(Define("y = a*exp(b*x)", "a = 1.5; b = 0.7", "", kUserShowPartials | kUserPartialsWithNumbers), 0);
  ASSERT_EQ(CalcCurveFormula(1), 0);
  const std::string numbered = Item(kUserReportItem);
  EXPECT_EQ(numbered.find("\xE2\x88\x82y/\xE2\x88\x82" "a = exp(b*x)"), std::string::npos) << numbered;
  EXPECT_NE(numbered.find("\xE2\x88\x82y/\xE2\x88\x82" "a = exp("), std::string::npos) << numbered;
}

TEST_F(UserFormula, TheIterationLogFollowsTheStopRules) {
  std::vector<double> x{1, 2, 3, 4, 5}, y;
  for (double v : x) y.push_back(3 * v + 1);
  Scatter(x, y);
  // No step at all: one entry numbered 0 with the start values.
  ASSERT_EQ(Define("y = a*x+b", "a = 2; b = 0", "", 0, 0), 0);
  ASSERT_EQ(CalcCurveFormula(1), 0);
  std::vector<std::string> log = Lines(Item(kUserReportItem));
  ASSERT_GE(log.size(), 5u);
  EXPECT_EQ(log[0], "0:");
  const int16_t digits = Settings().digits;
  EXPECT_EQ(log[1], "a = " + Num(2, digits));
  EXPECT_EQ(log[2], "b = " + Num(0, digits));
  EXPECT_EQ(log[3], "Chi squared = " + Num(90, digits));  // the residuals 2, 3, 4, 5, 6
  EXPECT_EQ(Value("a"), 2);
  // A stop level no χ² reaches after one step.
  ASSERT_EQ(Define("y = a*x+b", "a = 2; b = 0", "", 0, 50, 1e300), 0);
  ASSERT_EQ(CalcCurveFormula(1), 0);
  log = Lines(Item(kUserReportItem));
  EXPECT_EQ(log[0], "1:");
  // A linear model is exact after one step; the run stops at χ² = 0.
  ASSERT_EQ(Define("y = a*x+b", "a = 2; b = 0", "", kUserLogEvery, 50, 1e-300), 0);
  ASSERT_EQ(CalcCurveFormula(1), 0);
  const std::string report = Item(kUserReportItem);
  EXPECT_NEAR(Value("a"), 3, 1e-9);
  EXPECT_NEAR(Value("b"), 1, 1e-9);
  EXPECT_EQ(report.find("50:"), std::string::npos) << report;
  EXPECT_NE(report.find("Chi squared = " + Num(0, Settings().digits) + "\r"), std::string::npos) << report;
}

TEST_F(UserFormula, ParametersThatCannotBeFittedAreReported) {
  Scatter({0, 1, 2, 3, 4}, {0, 1, 4, 9, 16});
  // A power fitted where the smallest x is 0: the logarithm of x cannot be
  // taken, so the message names it; the failed fit is not kept as a success.
  ASSERT_EQ(Define("y = a*x^b", "a = 1; b = 1.5"), 0);
  EXPECT_EQ(CalcCurveFormula(1), 4043);
  EXPECT_EQ(Settings().flags & 0x6, 0u);
  EXPECT_EQ(Item(kUserSavedFormulaItem), "(none)");
  // Defined but unused: keeps its start value, its derivative (0) is listed.
  ASSERT_EQ(Define("y = a*x^2", "a = 3; c = 7", "", kUserShowPartials), 0);
  ASSERT_EQ(CalcCurveFormula(1), 0);
  EXPECT_NEAR(Value("a"), 1, 1e-9);
  EXPECT_EQ(Value("c"), 7);
  EXPECT_NE(Item(kUserReportItem).find("/\xE2\x88\x82" "c = 0"), std::string::npos);
  // No parameter in the formula.
  ASSERT_EQ(Define("y = 2*x", "a = 1"), 0);
  EXPECT_EQ(CalcCurveFormula(1), 4040);
}

TEST_F(UserFormula, AnUnchangedRefitReusesTheSavedText) {
  Scatter({1, 2, 3, 4}, {2, 4, 6, 8});
  ASSERT_EQ(Define("y = a*x", "a = 1"), 0);
  ASSERT_EQ(CalcCurveFormula(1), 0);
  Handle marker = mem::NewHandle(6);
  std::memcpy(*marker, "saved", 6);
  ASSERT_LE(SetFormatHandle(marker, kUserSavedFormulaItem, 1, 0, 0), 0);
  DeleteHandle(marker);
  ASSERT_EQ(CalcCurveFormula(1), 0);
  EXPECT_EQ(Formula(1), "saved");
  // Changed definitions fit again.
  ASSERT_EQ(Define("y = a*x", "a = 2"), 0);
  ASSERT_EQ(CalcCurveFormula(1), 0);
  EXPECT_NE(Formula(1), "saved");
}

TEST_F(UserFormula, WeightsComeFromTheRowOfEachPointsCategory) {
  // The last point is off the line; a large sigma there leaves the line.
  const double nan = NAN;
  Scatter({1, 2, 3, 4, 5}, {3, 5, 7, 9, 40}, {1, nan, 1, 1, 1e9});
  ASSERT_EQ(Define("y = a*x+b", "a = 1; b = 0", "", kUserWeighted, 50, 1e-300, 3), 0);  // column D
  ASSERT_EQ(CalcCurveFormula(1), 0);
  EXPECT_NEAR(Value("a"), 2, 1e-6);
  EXPECT_NEAR(Value("b"), 1, 1e-6);
  // A zero weight is refused.
  notebook.SetNumber(3, 4, 0);
  EXPECT_EQ(Refit(), 4035);
}

TEST_F(UserFormula, RSquaredCentresOnTheModelsMean) {
  Scatter({1, 2, 3}, {1, 2, 3});
  ASSERT_EQ(Define("y = x+a", "a = 1"), 0);
  Handle table = GetIdentTable(1, 1);
  ASSERT_TRUE(table);
  UserFitRec ufr;
  ufr.formulaCode = GetFormatHandle(kUserFormulaCodeItem, 1, 0, 0, 0);
  // a = 1 from the definitions: the model is x + 1, its mean 3.
  Handle parameters = GetFormatHandle(kUserParameterCodeItem, 1, 0, 0, 0);
  ASSERT_EQ(ExecuteFormula(parameters, nullptr, table, 1, -1), 0);
  double r2 = -1;
  ASSERT_EQ(CalcUserRSquared(1, &ufr, {1, 2, 3}, {1, 2, 3}, table, &r2), 0);
  // a = (-1, 0, 1), b = (-2, -1, 0): Sab 2, Saa 2, Sbb 5.
  EXPECT_NEAR(r2, 4.0 / 10.0, 1e-12);
  for (Handle h : {table, ufr.formulaCode, parameters}) DeleteHandle(h);
}

TEST_F(UserFormula, TheFittedCurveIsDrawnThroughThePoints) {
  std::vector<double> x, y;
  for (int i = 1; i <= 8; i++) x.push_back(i), y.push_back(0.5 * i * i - i);
  Scatter(x, y);
  ASSERT_EQ(Define("y = a*x^2+b*x", "a = 1; b = 1"), 0);
  ASSERT_EQ(notebook.BuildTable(&table), 0);
  const std::vector<const ElementRec*> curves = Part(kCurveLineItem);
  ASSERT_EQ(curves.size(), 1u);
  EXPECT_NEAR(Value("a"), 0.5, 1e-9);
  EXPECT_NEAR(Value("b"), -1, 1e-9);
}

}  // namespace
