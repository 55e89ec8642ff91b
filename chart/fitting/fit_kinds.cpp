// The built-in fit kinds (see fit_kinds.h).
#include "chart/fitting/fit_kinds.h"
#include "chart/fitting/user_fit.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "chart/engine/format_list.h"
#include "chart/fitting/formula_text.h"
#include "foundation/numeric/cubic_spline.h"
#include "foundation/numeric/numeric_memory.h"

namespace {

// Fits a series' collected points by the chosen kind and then evaluates the fitted curve and its
// slope. The pipeline reaches each kind through three tables indexed by the fit kind. A fit proc
// turns the record's point lists into a formula text, stored as a chart format item, and a block
// of coefficients kept in the record; the node and derivative procs work from that block, so the
// fit must run first. A refused fit stores a text but no block, and the built-in procs then leave
// their outputs alone. The exponential, logarithmic and power fits overwrite point lists with
// their logarithms.
constexpr uint32_t kGeneralXY = 0x10000;
// Any other mask sends the linear fit through the origin and the polynomial fit to
// SpecialPolynomialFit.
constexpr uint32_t kAllTermsFree = 0xFFFFFFFFu;
constexpr uint16_t kWholeNumber = 0x0600;

// Ignores its argument, so the constant term is 1 even at x = 0. The others each multiply by the
// next lower power: Pow3(2) is 2 * Pow2(2) = 8.
double Pow0(double) { return 1; }
double Pow1(double x) { return x; }
double Pow2(double x) { return x * Pow1(x); }
double Pow3(double x) { return x * Pow2(x); }
double Pow4(double x) { return x * Pow3(x); }
double Pow5(double x) { return x * Pow4(x); }
double Pow6(double x) { return x * Pow5(x); }
double Pow7(double x) { return x * Pow6(x); }
double Pow8(double x) { return x * Pow7(x); }
double Pow9(double x) { return x * Pow8(x); }
double Pow10(double x) { return x * Pow9(x); }

bool XYData() { return (theGeneral.flags & kGeneralXY) != 0; }

// Item a normally, b when the curve gives X from Y. A category series is
// always fitted as values of the category, whatever its direction setting
// (the dialog offers the direction for X-Y data only).
int16_t Pick(const CurveBuildRec* rec, int16_t a, int16_t b) { return rec->info.inverse == 1 && XYData() ? b : a; }

void Num(CurveBuildRec* rec, double v) { TackOnFormulaValue(&rec->text, &v, 0, rec->info.digits); }
void Int(CurveBuildRec* rec, int k) {
  // TackOnFormulaValue takes the address of a double, so the exponent is widened first.
  const double v = k;
  TackOnFormulaValue(&rec->text, &v, kWholeNumber, rec->info.digits);
}
void Item(CurveBuildRec* rec, int16_t item) { TackOnFormulaItem(&rec->text, item); }
void RSquaredLine(CurveBuildRec* rec, double r2) {
  TackOnFormulaChar(&rec->text, '\r');
  Item(rec, 8);
  Num(rec, r2);
}

// The common ending: the text as item -102, then the block.
int16_t StoreFit(CurveBuildRec* rec, const double* block, uint32_t size) {
  TackOnFormulaNull(&rec->text);
  int16_t err = SetFormat(kCurveFormulaItem, rec->series, 0, rec->text.data(), int32_t(rec->text.size()));
  // Only a positive result is an error; zero and negative ones go on to store the block.
  if (err > 0) return err;
  // With a null block parametersPresent is not touched. It stays false in a fresh record, and that
  // is how a refused fit is recognised later.
  return block ? SetCurveParameters(rec, block, size) : 0;
}

// A refused fit: its text and no parameters.
int16_t Refuse(CurveBuildRec* rec, int16_t normal, int16_t inverse) {
  // Returns 0 once the text is stored, so a refusal does not stop the build as an error would.
  // Whatever the text held before is dropped.
  rec->text.clear();
  Item(rec, Pick(rec, normal, inverse));
  return StoreFit(rec, nullptr, 0);
}

// The straight line to (x, y) as transformed by the kind: {b, a, residual, R^2}.
int16_t LineBlock(CurveBuildRec* rec, bool throughOrigin, double block[4]) {
  // force works both ways: going in, -1 asks for a line through the origin and 0 for a free one;
  // coming out, it holds the residual.
  double force = throughOrigin ? -1.0 : 0.0, a = 0, b = 0;
  int16_t err = 0;
  const double r2 = LinReg(&force, &a, &b, rec->pointCount, rec->firstList.data(), rec->secondList.data(), &err);
  if (err) return kCurveBadValue;
  // The slope comes first, then the intercept. The node and derivative procs of all four
  // line-based kinds rely on this order.
  block[0] = b, block[1] = a, block[2] = force, block[3] = r2;
  return 0;
}

const double* Block(CurveBuildRec* rec) { return GetParametersPtr(rec); }

}  // namespace

// The index is the exponent, so the coefficient c[k] found with this table belongs to x^k.
const BasisFunction PowerFunctions[11] = {Pow0, Pow1, Pow2, Pow3, Pow4, Pow5, Pow6, Pow7, Pow8, Pow9, Pow10};

// --- None -----------------------------------------------------------------------------
int16_t NoneFit(CurveBuildRec* rec) {
  // The closing null is pushed before the size is taken, so it is stored with the text. No block
  // is set, as this kind has no curve to evaluate.
  std::string text = CurveString(1);
  text.push_back('\0');
  const int16_t err = SetFormat(kCurveFormulaItem, rec->series, 0, text.data(), int32_t(text.size()));
  return err > 0 ? err : 0;
}
void NoneNode(CurveBuildRec*, double*, double*, int16_t) {}
int16_t NoneDerivative(CurveBuildRec*, double*, double*) { return 0; }

// --- Linear ---------------------------------------------------------------------------
int16_t LinearFit(CurveBuildRec* rec) {
  double block[4];
  // The comparison looks at the whole mask, not at bit 0 alone.
  if (int16_t err = LineBlock(rec, rec->info.freeTerms != kAllTermsFree, block)) return err;
  rec->text.clear();
  Item(rec, Pick(rec, 23, 2));
  Num(rec, block[0]);
  Item(rec, Pick(rec, 28, 9));
  Num(rec, block[1]);
  RSquaredLine(rec, block[3]);
  return StoreFit(rec, block, sizeof block);
}
void LinearNode(CurveBuildRec* rec, double* x, double* y, int16_t) {
  // Slope times x plus intercept: with the block {2, 1, ...}, x = 3 gives 7.
  if (const double* p = Block(rec)) *y = p[0] * *x + p[1];
}
int16_t LinearDerivative(CurveBuildRec* rec, double*, double* d) {
  if (const double* p = Block(rec)) *d = p[0];
  return 1;
}

// --- Exponential ----------------------------------------------------------------------
int16_t ExponentialFit(CurveBuildRec* rec) {
  // The logarithm needs y above zero, so one such value in the series refuses the whole fit.
  if (rec->secondNotPositive) return Refuse(rec, 30, 12);
  // Fits ln y = a + b x, which is y = e^a * e^(b x). The list is changed in place, so from here on
  // secondList holds logarithms, and the R^2 printed below is that of the line through them.
  for (double& y : rec->secondList) y = std::log(y);
  double block[4];
  if (int16_t err = LineBlock(rec, false, block)) return err;
  const double a = block[1], b = block[0];
  rec->text.clear();
  Item(rec, Pick(rec, 23, 2));
  // Below the limit the factor e^a is written as a plain number, which keeps it between about
  // 1e-99 and 1e99. Beyond it, a itself is written into the exponent. This affects the text only;
  // the block holds a in both cases.
  if (std::fabs(a) < 228) {
    Num(rec, std::exp(a));
    Item(rec, 10);
    Num(rec, b);
  } else {
    Item(rec, 34);
    Num(rec, a);
    Item(rec, 4);
    Num(rec, b);
  }
  Item(rec, Pick(rec, 29, 11));
  RSquaredLine(rec, block[3]);
  return StoreFit(rec, block, sizeof block);
}
void ExponentialNode(CurveBuildRec* rec, double* x, double* y, int16_t) {
  // Adding inside one exponential avoids overflow in a factor of its own: with p[1] = 800 and a
  // slope term of -790 the result is e^10, though e^800 does not fit a double.
  if (const double* p = Block(rec)) *y = std::exp(p[1] + p[0] * *x);
}
int16_t ExponentialDerivative(CurveBuildRec* rec, double* x, double* d) {
  // The slope of e^(a + b x) is b times the curve's own value.
  if (const double* p = Block(rec)) *d = p[0] * std::exp(p[1] + p[0] * *x);
  return 1;
}

// --- Logarithmic ----------------------------------------------------------------------
int16_t LogarithmicFit(CurveBuildRec* rec) {
  if (rec->firstNotPositive) return Refuse(rec, 27, 7);
  // Fits y = b ln x + a as a straight line over ln x. firstList holds logarithms afterwards,
  // whereas the node proc takes x itself.
  for (double& x : rec->firstList) x = std::log(x);
  double block[4];
  if (int16_t err = LineBlock(rec, false, block)) return err;
  rec->text.clear();
  Item(rec, Pick(rec, 23, 2));
  Num(rec, block[0]);
  Item(rec, Pick(rec, 26, 6));
  Num(rec, block[1]);
  RSquaredLine(rec, block[3]);
  return StoreFit(rec, block, sizeof block);
}
void LogarithmicNode(CurveBuildRec* rec, double* x, double* y, int16_t) {
  // At x = 1 the logarithm is 0, so the curve passes through the intercept p[1] there.
  if (const double* p = Block(rec)) *y = p[0] * std::log(*x) + p[1];
}
int16_t LogarithmicDerivative(CurveBuildRec* rec, double* x, double* d) {
  const double* p = Block(rec);
  if (!p) return 0;
  // The slope p[0] / x has no finite value at 0. The coefficient is handed back in its place,
  // keeping the sign of the slope, and the result 1 marks the case.
  if (*x == 0) {
    *d = p[0];
    return 1;
  }
  *d = p[0] / *x;
  return 0;
}

// --- Power ----------------------------------------------------------------------------
int16_t PowerFit(CurveBuildRec* rec) {
  // Both coordinates go through the logarithm, so a value at or below zero in either list refuses
  // the fit.
  if (rec->firstNotPositive || rec->secondNotPositive) return Refuse(rec, 32, 15);
  // Fits ln y = b ln x + a, which is y = e^a * x^b. The points (1, 3) and (2, 12) give b = 2 and a
  // = ln 3, about 1.0986, and the curve 3x^2.
  for (double& x : rec->firstList) x = std::log(x);
  for (double& y : rec->secondList) y = std::log(y);
  double block[4];
  if (int16_t err = LineBlock(rec, false, block)) return err;
  rec->text.clear();
  Item(rec, Pick(rec, 23, 2));
  Item(rec, 35);
  Item(rec, Pick(rec, 31, 13));
  Num(rec, block[0]);
  Item(rec, 14);
  TackOnFormulaChar(&rec->text, ',');
  TackOnFormulaChar(&rec->text, '\r');
  Item(rec, 36);
  // The text shows a, the logarithm of the factor, not the factor e^a.
  Num(rec, block[1]);
  Item(rec, 14);
  RSquaredLine(rec, block[3]);
  return StoreFit(rec, block, sizeof block);
}
void PowerNode(CurveBuildRec* rec, double* x, double* y, int16_t) {
  // With b = 2 and a = 1.0986, x = 2 gives exp(1.0986 + 2 * 0.6931), which is 12.
  if (const double* p = Block(rec)) *y = std::exp(p[1] + p[0] * std::log(*x));
}
int16_t PowerDerivative(CurveBuildRec* rec, double* x, double* d) {
  const double* p = Block(rec);
  if (!p) return 0;
  *d = std::exp(p[1] + p[0] * std::log(*x)) * p[0] / *x;
  // The result 1 tells the caller that x was 0 and that *d came out of a division by zero.
  return *x == 0 ? 1 : 0;
}

// --- Polynomial -----------------------------------------------------------------------
int16_t SpecialPolynomialFit(CurveBuildRec* rec, double* coef, const double* x, const double* y) {
  const int32_t n = rec->pointCount;
  std::vector<double> x1, y1, sig;
  try {
    // The regression counts from 1, so each list has an unused slot 0. A sigma of 1 for every
    // point gives them equal weight.
    x1.assign(size_t(n) + 1, 0), y1.assign(size_t(n) + 1, 0), sig.assign(size_t(n) + 1, 1.0);
  } catch (const std::bad_alloc&) {
    return 5;
  }
  for (int32_t i = 0; i < n; i++) x1[size_t(i) + 1] = x[i], y1[size_t(i) + 1] = y[i];
  // The 12-slot arrays below need a degree of at most 10, which PolynomialFit ensures before
  // calling.
  const int16_t d = rec->info.degree;
  // No more coefficients than points: degree 3 over 10 points gives 4, over 2 points it gives 2.
  const int16_t m = int16_t(d < n ? d + 1 : n);
  double a[12] = {};
  int16_t list[12] = {};
  int16_t count = 0;
  for (int16_t k = 1; k <= m; k++) {
    a[k] = coef[k - 1];
    // Positions count from 1, so position k stands for x^(k - 1). With degree 2, enough points and
    // the mask 0xFFFFFFFE, the list is {2, 3} and the constant stays fixed.
    if (rec->info.freeTerms & (1u << (k - 1))) list[++count] = k;
  }
  double** covar = matrix(m, m);
  if (!covar) return 5;
  double chisq = 0;
  const int16_t result = NMCLinearRegression(n, x1.data(), y1.data(), sig.data(), a, m, list, count, covar, &chisq, NMCXXX);
  free_matrix(covar);
  // Copied back whatever the result, so coef is meaningful only when 0 is returned.
  for (int16_t k = 1; k <= m; k++) coef[k - 1] = a[k];
  return result;
}

// Fills d + 1 values: r2[0] for the whole curve, and r2[k] for how well x^k alone goes with y. The
// caller must provide that much room.
int16_t CalcRSquared(const CurveBuildRec* rec, const double* c, double* r2) {
  const int32_t n = rec->pointCount;
  const int16_t d = rec->info.degree;
  const double* x = rec->firstList.data();
  const double* y = rec->secondList.data();
  const double ybar = Average(y, n);
  double s = 0, a0 = 0, b0 = 0, residuals = 0, squares = 0;
  std::vector<double> mean(size_t(d) + 1, 0);
  for (int32_t i = 0; i < n; i++) {
    // Horner's scheme from the highest coefficient down: with c = {1, 2, 3} and x = 2, 3 becomes 8
    // and then 17.
    double yhat = c[d];
    for (int16_t k = int16_t(d - 1); k >= 0; k--) yhat = yhat * x[i] + c[k];
    const double dy = y[i] - ybar;
    s += dy * dy;
    a0 += (yhat - ybar) * dy;
    b0 += (yhat - ybar) * (yhat - ybar);
    residuals += (y[i] - yhat) * (y[i] - yhat);
    squares += y[i] * y[i];
    double p = 1;
    // Sums the powers for now; the means exist only after the division below, which is why the
    // deviations need a second pass over the points.
    for (int16_t k = 1; k <= d; k++) p *= x[i], mean[size_t(k)] += p;
  }
  // A curve held through the origin has no mean to explain the data about:
  // its R^2 compares the residuals with the data's own squares, as the
  // straight line through the origin does.
  const bool throughOrigin = (rec->info.freeTerms & 1u) == 0;
  // The free case is the squared correlation of fitted and actual values. Held through the origin,
  // y = {2, 4} fitted as {2, 3.5} gives 1 - 0.25 / 20 = 0.9875.
  r2[0] = throughOrigin ? 1 - residuals / squares : a0 * a0 / (b0 * s);
  for (int16_t k = 1; k <= d; k++) mean[size_t(k)] /= n;
  std::vector<double> A(size_t(d) + 1, 0), B(size_t(d) + 1, 0);
  for (int32_t i = 0; i < n; i++) {
    const double dy = y[i] - ybar;
    double p = 1;
    for (int16_t k = 1; k <= d; k++) {
      p *= x[i];
      const double dp = p - mean[size_t(k)];
      A[size_t(k)] += dp * dy;
      B[size_t(k)] += dp * dp;
    }
  }
  // The squared correlation of x^k with y. For x = 1, 2, 3 and y = 1, 2, 4, A is 3, B is 2 and s
  // is 14/3, so r2[1] is 27/28, about 0.964.
  for (int16_t k = 1; k <= d; k++) r2[k] = A[size_t(k)] * A[size_t(k)] / (B[size_t(k)] * s);
  return 0;
}

int16_t PolynomialFit(CurveBuildRec* rec) {
  // All eleven slots start at 0 and are stored whatever the degree, so terms that are not fitted,
  // for too few points or a cleared bit, evaluate as zero.
  double c[11] = {};
  const int32_t n = rec->pointCount;
  const int16_t d = rec->info.degree < 1 ? 1 : rec->info.degree > 10 ? 10 : rec->info.degree;
  // Written back because PolynomialNode and PolynomialDerivative index the block by this degree.
  rec->info.degree = d;
  const int16_t m = int16_t(d < n ? d + 1 : n);
  int16_t err = 0;
  if (rec->info.freeTerms == kAllTermsFree)
    MultipleLinReg(c, m, PowerFunctions, n, rec->firstList.data(), rec->secondList.data(), &err);
  else
    err = SpecialPolynomialFit(rec, c, rec->firstList.data(), rec->secondList.data());
  if (err) return kCurveBadValue;
  std::vector<double> r2(size_t(d) + 1, 0);
  CalcRSquared(rec, c, r2.data());
  rec->text.clear();
  Item(rec, Pick(rec, 23, 2));
  // Terms run from the highest power down to the square. The linear and constant terms follow
  // separately, as they carry no exponent; at degree 1 the loop does not run.
  for (int16_t k = d; k >= 2; k--) {
    Num(rec, c[k]);
    Item(rec, Pick(rec, 24, 3));
    Int(rec, k);
    Item(rec, 4);
  }
  Num(rec, c[1]);
  Item(rec, Pick(rec, 25, 5));
  Item(rec, 4);
  Num(rec, c[0]);
  TackOnFormulaChar(&rec->text, '\r');
  // Highest power first, ending with entry 0, the value for the whole curve.
  for (int16_t k = d; k >= 0; k--) {
    Item(rec, 16);
    Int(rec, k);
    Item(rec, 17);
    Num(rec, r2[size_t(k)]);
    if (k > 0) TackOnFormulaChar(&rec->text, ',');
  }
  return StoreFit(rec, c, sizeof c);
}
void PolynomialNode(CurveBuildRec* rec, double* x, double* y, int16_t) {
  const double* c = Block(rec);
  if (!c) return;
  double v = c[rec->info.degree];
  for (int16_t k = int16_t(rec->info.degree - 1); k >= 0; k--) v = v * *x + c[k];
  *y = v;
}
int16_t PolynomialDerivative(CurveBuildRec* rec, double* x, double* d) {
  const double* c = Block(rec);
  if (!c) return 0;
  // Horner's scheme on the derivative, whose coefficients are k * c[k]. With c = {1, 2, 3} and x =
  // 2, 6 becomes 6 * 2 + 2 = 14, the slope of 3x^2 + 2x + 1. The constant drops out, so the loop
  // ends at 1.
  double v = rec->info.degree * c[rec->info.degree];
  for (int16_t k = int16_t(rec->info.degree - 1); k >= 1; k--) v = v * *x + k * c[k];
  *d = v;
  return 0;
}

// --- Spline ---------------------------------------------------------------------------
int16_t SplineFit(CurveBuildRec* rec) {
  const int32_t n = rec->pointCount;
  int16_t err = 0;
  std::vector<double> block;
  // A category series gets one spline of y over x. X-Y data gets two, x and y each over the point
  // number, so the curve may turn back in x.
  if (!XYData()) {
    double* s = CreateCubicSpline(n, rec->firstList.data(), rec->secondList.data(), &err);
    if (!s) return err ? err : int16_t(kCurveBadValue);
    // Each of the n - 1 pieces has four coefficients. They are copied so that the spline's own
    // memory can be freed at once.
    block.assign(s, s + 4 * size_t(n - 1));
    qp_cfree(s);
  } else {
    double* s1 = CreateCubicSpline(n, rec->pointNumbers.data(), rec->firstList.data(), &err);
    if (!s1) return err ? err : int16_t(kCurveBadValue);
    double* s2 = CreateCubicSpline(n, rec->pointNumbers.data(), rec->secondList.data(), &err);
    if (!s2) {
      qp_cfree(s1);
      return err ? err : int16_t(kCurveBadValue);
    }
    block.assign(s1, s1 + 4 * size_t(n - 1));
    // The y pieces follow the x pieces: with 5 points each half is 16 doubles, and y starts at
    // index 16. SplineDerivative depends on this order.
    block.insert(block.end(), s2, s2 + 4 * size_t(n - 1));
    qp_cfree(s1);
    qp_cfree(s2);
  }
  rec->text.clear();
  Item(rec, 1);  // CalcSplineFormula: a spline has no formula
  if ((err = StoreFit(rec, block.data(), uint32_t(block.size() * sizeof(double))))) return err;
  // Sets one node per point, which SplineNode needs for X-Y data because it looks points up by
  // node number. The changed settings are also written back to the series.
  rec->info.nodeCount = int16_t(n);
  err = SetFormat(kCurveInfoItem, rec->series, 0, &rec->info, sizeof rec->info);
  return err > 0 ? err : 0;
}
void SplineNode(CurveBuildRec* rec, double* x, double* y, int16_t node) {
  const double* p = Block(rec);
  if (!p) return;
  // A category series evaluates the spline at *x. For X-Y data *x is an output too: node, counted
  // from 1, picks the collected point itself, and a number out of range changes nothing.
  if (!XYData()) {
    *y = ComputeCubicSpline(rec->pointCount, *x, rec->firstList.data(), p);
  } else if (node >= 1 && node <= rec->pointCount) {
    *x = rec->firstList[size_t(node - 1)];
    *y = rec->secondList[size_t(node - 1)];
  }
}
int16_t SplineDerivative(CurveBuildRec* rec, double* t, double* d) {
  const double* p = Block(rec);
  const int32_t n = rec->pointCount;
  if (!p || n < 2) return 0;
  // t is a point number for X-Y data and an x value for a category series, matching what the
  // spline was built over.
  const double* abscissae = XYData() ? rec->pointNumbers.data() : rec->firstList.data();
  int32_t i = GetRangeIndex(t, abscissae, n) - 1;
  // A t before the first point is carried on from the first piece.
  if (i < 0) i = 0;
  // Selector 0 asks for the derivative of y and so skips the x half; any other value stays with x.
  if (XYData() && rec->derivativeSelector == 0) p += 4 * size_t(n - 1);
  const double* piece = p + 4 * size_t(i);
  // Each piece is a cubic in the distance from its left point. The piece {1, 2, 3, 4} at u = 2 has
  // the slope 2 + 12 + 48 = 62.
  const double u = *t - abscissae[i];
  *d = piece[1] + 2 * piece[2] * u + 3 * piece[3] * u * u;
  return 0;
}

// --- the tables -----------------------------------------------------------------------
// Entry 7 is the user formula (user_fit.h).
CurveFitProc CurveFitProcTable[kFitKinds] = {NoneFit, LinearFit, PolynomialFit, ExponentialFit,
                                             LogarithmicFit, SplineFit, PowerFit, UserFit};
// All three tables follow the order of the fit kind enum, 2 being the polynomial and 5 the spline.
// A kind must sit at the same index in each, since its node and derivative procs read the block
// layout of its own fit.
CurveNodeProc CurveNodeProcTable[kFitKinds] = {NoneNode, LinearNode, PolynomialNode, ExponentialNode,
                                               LogarithmicNode, SplineNode, PowerNode, UserNode};
CurveDerivativeProc CurveDerivativeProcTable[kFitKinds] = {NoneDerivative, LinearDerivative, PolynomialDerivative,
                                                           ExponentialDerivative, LogarithmicDerivative,
                                                           SplineDerivative, PowerDerivative, UserDerivative};

int16_t SetCurveParameters(CurveBuildRec* rec, const void* block, uint32_t size) {
  // Replaces any earlier block and rounds the size down to whole doubles. The values are copied,
  // so callers may pass a local array.
  rec->parameters.assign(size / sizeof(double), 0);
  if (size) std::memcpy(rec->parameters.data(), block, size / sizeof(double) * sizeof(double));
  rec->parametersPresent = true;
  return 0;
}

double* GetParametersPtr(CurveBuildRec* rec) {
  // An empty block also gives null, though it counts as present. The pointer leads into the
  // record's vector and holds only until SetCurveParameters is called again.
  return rec->parametersPresent && !rec->parameters.empty() ? rec->parameters.data() : nullptr;
}
