// Column series functions (see series_functions.h).
#include "formula/series_functions.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "formula/builtin_functions.h"
#include "formula/formula_messages.h"
#include "formula/frequencies.h"
#include "formula/function_cells.h"
#include "foundation/cellgrid.h"
#include "foundation/maths.h"

namespace {

// Gathers numbers from the argument values, computes with them and writes the outcome into the
// result. Row-wise functions pass through RowWise, which collects and writes one row at a time,
// while totals first collect everything with TotalNumbers. Arguments lie in reverse, so the first
// one written is entry n. Every routine answers 0 or an error: one of these constants for a fault
// it finds itself, or the number a called routine or cell write handed back.
constexpr int16_t kNeedsColumn = 2853;
constexpr int16_t kBadArgumentCount = 2854;
constexpr int16_t kNoWindow = 2855;
constexpr int16_t kNoNumber = 2856;
constexpr int16_t kBadCount = 2857;
constexpr int16_t kTooManyNumbers = 2864;
// Applies to the total median only; several long columns together can exceed it although no single
// column does.
constexpr int32_t kMaxMedianNumbers = 32767;
constexpr int16_t kRandomFill = 101;

// Every number of the arguments by the total rule, entry 1 first.
void TotalNumbers(const tFValue* arguments, int16_t lastRow, std::vector<double>* numbers) {
  int16_t n = ArgumentCount(arguments);
  for (int16_t k = 1; k <= n; k++) {
    const tFValue* a = &arguments[k];
    double x;
    // A single value keeps its number in row 0, which the row loop below never visits, so it has
    // to be read here.
    if (IsSingle(a)) {
      if (NumberAt(a, 0, &x)) numbers->push_back(x);
      continue;
    }
    // The counter is wider than lastRow: with lastRow at 32767 an int16_t could never pass it and
    // the loop would not end.
    for (int32_t r = 1; r <= lastRow; r++)
      if (NumberAt(a, r, &x)) numbers->push_back(x);
  }
}

// The numbers at row r of every argument (row-wise rule).
void RowNumbers(const tFValue* arguments, int32_t r, std::vector<double>* numbers) {
  // RowWise hands in the same vector for each row, so the numbers of the row before must go first.
  numbers->clear();
  int16_t n = ArgumentCount(arguments);
  double x;
  for (int16_t k = 1; k <= n; k++)
    if (NumberAt(&arguments[k], r, &x)) numbers->push_back(x);
}

// Needs at least one number, since an empty vector would give 0 / 0; callers test for that
// beforehand.
double Mean(const std::vector<double>& x) {
  double sum = 0.0;
  for (double v : x) sum += v;
  return sum / double(x.size());
}

// Sample standard deviation about m: a single number gives 0 / 0.
double Deviation(const std::vector<double>& x, double m) {
  // For 2, 4 and 6 about 4 the squares add up to 8, 8 / 2 is 4 and the answer is 2.
  double sum = 0.0;
  for (double v : x) sum += (v - m) * (v - m);
  return std::sqrt(sum / (double(x.size()) - 1.0));
}

// Has the shape ElementWise calls for. fmod keeps the sign of the first operand, so -7 and 3 give
// -1; a divisor of 0 gives NaN.
double Remainder(const double* x, int16_t) { return std::fmod(x[0], x[1]); }

bool FirstNumber(const tFValue* v, double* x) {
  return FEGetOneNumber(Handle(v->grid), v->column, x) != 0;
}

// Linear fill rounding: the whole part plus the fraction rounded to 8 decimals.
double RoundTo8Decimals(double v) {
  // Splitting first keeps the product with 1e8 small even when v is large. Both parts carry the
  // sign of v: -1.25 becomes -1 and -0.25, and adding them back gives -1.25.
  double whole;
  double fraction = std::modf(v, &whole);
  return whole + ROUND(fraction * 1e8) / 1e8;
}

// A uniform integer from -32767 to 32767, seeded once.
int16_t NextRandom() {
  // The state lives as long as the process and its seed is fixed, so each run of the program draws
  // the same sequence, continued from one fill to the next.
  static uint32_t state = 0x2545F491u;
  uint32_t r;
  // Dropping 0xFFFF leaves the 65535 values 0 to 65534, which the subtraction centres on 0: 0
  // becomes -32767 and 65534 becomes 32767.
  do {
    state = state * 1664525u + 1013904223u;
    r = state >> 16;
  } while (r == 0xFFFF);
  return int16_t(int32_t(r) - 32767);
}

}  // namespace

namespace {

// Writes the statistic of the numbers of each data row (row-wise rule); rows
// without a number receive nothing, and a statistic that answers false too.
int16_t RowWise(const tFValue* arguments, tFValue* result, int16_t lastRow, int16_t least,
                bool (*statistic)(std::vector<double>*, double*)) {
  // least is the smallest number of arguments the calling function accepts; there is no upper
  // check here.
  if (ArgumentCount(arguments) < least) return kBadArgumentCount;
  SizeForRows(result, lastRow);
  std::vector<double> x;
  for (int32_t r = 1; r <= lastRow; r++) {
    RowNumbers(arguments, r, &x);
    double v;
    // The emptiness test must come first, because the statistics divide by the count or expect a
    // number to be there.
    if (x.empty() || !statistic(&x, &v)) continue;
    if (int16_t err = WritePlain(result, r, v)) return err;
  }
  return 0;
}

bool RowMean(std::vector<double>* x, double* v) { return *v = Mean(*x), true; }
// PercentileOfNumbers gets the vector itself rather than a copy; RowWise refills it for the next
// row, so its order need not survive.
bool RowMedian(std::vector<double>* x, double* v) { return PercentileOfNumbers(x, 0.5, v); }
bool RowDeviation(std::vector<double>* x, double* v) { return *v = Deviation(*x, Mean(*x)), true; }

}  // namespace

int16_t FEAvgFunction(const tFValue* arguments, tFValue* result, int16_t lastRow) {
  return RowWise(arguments, result, lastRow, 2, RowMean);
}

int16_t FEMedFunction(const tFValue* arguments, tFValue* result, int16_t lastRow) {
  return RowWise(arguments, result, lastRow, 1, RowMedian);
}

int16_t FEStdFunction(const tFValue* arguments, tFValue* result, int16_t lastRow) {
  // A row where just one argument holds a number still reaches Deviation, and 0 / 0 is then
  // written as NaN.
  return RowWise(arguments, result, lastRow, 2, RowDeviation);
}

int16_t FETAvgFunction(const tFValue* arguments, tFValue* result, int16_t lastRow) {
  if (ArgumentCount(arguments) < 1) return kBadArgumentCount;
  std::vector<double> x;
  TotalNumbers(arguments, lastRow, &x);
  // With no number at all this answers 0 and leaves the result as it was, where the other totals
  // answer kNoNumber.
  return x.empty() ? 0 : SetSingle(result, Mean(x));
}

int16_t FETMedFunction(const tFValue* arguments, tFValue* result, int16_t lastRow) {
  if (ArgumentCount(arguments) < 1) return kBadArgumentCount;
  std::vector<double> x;
  TotalNumbers(arguments, lastRow, &x);
  if (int32_t(x.size()) > kMaxMedianNumbers) return kTooManyNumbers;
  double m;
  if (x.empty() || !PercentileOfNumbers(&x, 0.5, &m)) return kNoNumber;
  // The median goes to row 1 as a column entry, while the other totals store theirs with
  // SetSingle.
  return WritePlain(result, 1, m);
}

int16_t FETStdFunction(const tFValue* arguments, tFValue* result, int16_t lastRow) {
  if (ArgumentCount(arguments) < 1) return kBadArgumentCount;
  std::vector<double> x;
  TotalNumbers(arguments, lastRow, &x);
  if (x.empty()) return kNoNumber;
  return SetSingle(result, Deviation(x, Mean(x)));
}

namespace {

// The largest (sign 1) or smallest (sign -1) number; the first number met
// stays unless a later one is strictly beyond it, so a NaN met first stays.
int16_t Extreme(const tFValue* arguments, tFValue* result, int16_t lastRow, int sign) {
  // Serves both FETMaxFunction and FETMinFunction, which differ only in the sign they pass.
  if (ArgumentCount(arguments) < 1) return kBadArgumentCount;
  std::vector<double> x;
  TotalNumbers(arguments, lastRow, &x);
  if (x.empty()) return kNoNumber;  // not 0.0: no numbers have no extreme
  double best = x[0];
  for (double v : x)
    if (sign > 0 ? v > best : v < best) best = v;
  return SetSingle(result, best);
}

}  // namespace

int16_t FETMaxFunction(const tFValue* arguments, tFValue* result, int16_t lastRow) {
  return Extreme(arguments, result, lastRow, 1);
}

int16_t FETMinFunction(const tFValue* arguments, tFValue* result, int16_t lastRow) {
  return Extreme(arguments, result, lastRow, -1);
}

int16_t FEModFunction(const tFValue* arguments, tFValue* result, int16_t lastRow) {
  if (ArgumentCount(arguments) != 2) return kBadArgumentCount;
  // Entry 2 is the argument written first, so swapping the entries makes it the dividend: mod(7,
  // 3) reaches Remainder as 7, 3.
  const tFValue* operands[] = {&arguments[2], &arguments[1]};
  return ElementWise(operands, 2, result, lastRow, Remainder, 0);
}

int16_t FEZScoreFunction(const tFValue* arguments, tFValue* result, int16_t lastRow) {
  if (ArgumentCount(arguments) != 1) return kBadArgumentCount;
  std::vector<double> x;
  // With one argument the total rule yields just that column's numbers, so mean and deviation
  // describe the column being scored.
  TotalNumbers(arguments, lastRow, &x);
  if (x.empty()) return kNoNumber;
  double m = Mean(x);
  double s = Deviation(x, m);
  const tFValue* a = &arguments[1];
  if (IsSingle(a)) return kNeedsColumn;
  int16_t rows = LastRowOf(a);
  SizeForRows(result, rows);
  tCell cell;
  double v;
  for (int32_t r = 1; r <= rows; r++) {
    // NumberAt also fills the cell, and only its number is replaced before it is stored, so
    // whatever else the cell carries goes along. Rows without a number are left out.
    if (!NumberAt(a, r, &v, &cell)) continue;
    // A column of equal numbers has a deviation of 0, so each of its scores becomes 0 / 0, a NaN.
    cell.number.value = (v - m) / s;
    if (int16_t err = CellBufferSet(Handle(result->grid), &cell, int16_t(r), 0)) return err;
  }
  return 0;
}

int16_t FEDiffFunction(const tFValue* arguments, tFValue* result, int16_t lastRow) {
  if (ArgumentCount(arguments) != 1) return kBadArgumentCount;
  const tFValue* a = &arguments[1];
  if (IsSingle(a)) return kNeedsColumn;
  SizeForRows(result, lastRow);
  tCell cell, next;
  double x0, x1;
  for (int32_t r = 0; r < lastRow; r++) {
    // Both neighbours must hold numbers, so one gap costs two differences. The difference lands on
    // the upper row of the pair: 10 in row 3 and 13 in row 4 give 3 in row 3, in a copy of row 3's
    // cell.
    if (!NumberAt(a, r, &x0, &cell) || !NumberAt(a, r + 1, &x1, &next)) continue;
    cell.number.value = x1 - x0;
    if (int16_t err = CellBufferSet(Handle(result->grid), &cell, int16_t(r), 0)) return err;
  }
  return 0;
}

int16_t FESmoothFunction(const tFValue* arguments, tFValue* result) {
  if (ArgumentCount(arguments) != 2) return kBadArgumentCount;
  const tFValue* column = &arguments[2];
  if (IsSingle(column)) return kNeedsColumn;
  int32_t rows = LastRowOf(column);
  double window;
  if (!FirstNumber(&arguments[1], &window)) return kNoWindow;
  window = std::trunc(window);
  // Written with negations so that a NaN window is refused too. The window must also be shorter
  // than the column: 5 rows allow windows of 2 to 4.
  if (!(window >= 2.0) || !(window < double(rows))) return kNoWindow;
  int32_t w = int32_t(window), h = w / 2;
  // Averages are stored h rows above the window's last row, so the last one falls on rows - h and
  // nothing is written below it.
  SizeForRows(result, rows - h);
  double sum = 0.0, x;
  int32_t count = 0;
  for (int32_t r = 1; r <= rows; r++) {
    // The row leaving the window is taken out under the same test that let it in, which keeps sum
    // and count in step across gaps.
    if (r > w && NumberAt(column, r - w, &x)) {
      sum -= x;
      count--;
    }
    if (NumberAt(column, r, &x)) {
      sum += x;
      count++;
    }
    // The first average waits for a full window, and gaps are left out of the divisor. With a
    // window of 3, h is 1 and rows 1 to 3 go to row 2; with 4, h is 2 and rows 1 to 4 also go to
    // row 2.
    if (r >= w && count >= 1)
      if (int16_t err = WritePlain(result, r - h, sum / count)) return err;
  }
  return 0;
}

int16_t FEFilterFunction(const tFValue* arguments, tFValue* result, int16_t lastRow) {
  int16_t n = ArgumentCount(arguments);
  if (n != 2 && n != 3) return kBadArgumentCount;
  // The condition is the argument written first, then the value for true and, with three
  // arguments, the value for false.
  const tFValue* condition = &arguments[n];
  const tFValue* then = &arguments[n - 1];
  const tFValue* otherwise = n == 3 ? &arguments[1] : nullptr;
  SizeForRows(result, lastRow);
  for (int32_t r = 1; r <= lastRow; r++) {
    double c;
    // A condition without a number counts as false. Single values are read from row 0 for each
    // row, so a constant can serve as condition or as either choice.
    if (!NumberAt(condition, IsSingle(condition) ? 0 : r, &c)) c = 0.0;
    const tFValue* taken = c != 0.0 ? then : otherwise;
    double x;
    // Nothing is written when the chosen side is absent or has no number there; the other side is
    // not tried instead.
    if (!taken || !NumberAt(taken, IsSingle(taken) ? 0 : r, &x)) continue;
    if (int16_t err = WritePlain(result, r, x)) return err;
  }
  return 0;
}

int16_t FESquashFunction(const tFValue* arguments, tFValue* result, int16_t lastRow) {
  if (ArgumentCount(arguments) != 1) return kBadArgumentCount;
  const tFValue* a = &arguments[1];
  if (IsSingle(a)) return kNeedsColumn;
  int32_t out = 1;
  double x;
  for (int32_t r = 1; r <= lastRow; r++) {
    // out moves on only after a number is kept, so numbers in rows 2, 5 and 6 end up in rows 1, 2
    // and 3. Numbers that NaNCheck reports are dropped like gaps.
    if (!NumberAt(a, r, &x) || NaNCheck(x) != 0) continue;
    if (int16_t err = WritePlain(result, out++, x)) return err;
  }
  return 0;
}

int16_t FEFillFunction(const tFValue* arguments, tFValue* result) {
  int16_t n = ArgumentCount(arguments);
  if (n != 3 && n != 4) return kBadArgumentCount;
  double a, step, count;
  if (!FirstNumber(&arguments[n], &a) || !FirstNumber(&arguments[n - 1], &step) ||
      !FirstNumber(&arguments[n - 2], &count))
    return kNoNumber;
  // Stated as a range that must hold, so a NaN count fails as well. It also makes the conversion
  // to int16_t below fit; 3.9 gives 3 rows.
  if (!(count >= 0.0 && count <= 32000.0)) return kBadCount;
  int16_t rows = int16_t(std::trunc(count));
  int16_t kind = 0;
  if (n == 4) {
    double k;
    if (!FirstNumber(&arguments[1], &k)) return kNoNumber;
    k = std::trunc(k);
    // The range is tested before converting, since converting a double that does not fit is
    // undefined; such a kind, or a NaN, becomes 0.
    kind = (k >= -32768.0 && k <= 32767.0) ? int16_t(k) : 0;
    // Every kind but the random one is handed to FEFillDT, so below this point n == 4 means a
    // random fill.
    if (kind != kRandomFill) return FEFillDT(result, a, step, 0.0, rows, kind);
  }
  // The column is grown once before the numbers are written. A count of 0 skips this and both
  // loops, and answers 0.
  if (rows > 0)
    if (int16_t err = CellExpandSize(Handle(result->grid), rows, result->column)) return err;
  if (n == 4) {
    // Here the second argument is the upper end, not a step. From 0 to 65535 the scale is 1 and
    // mid is 32767.5, so the draws -32767 and 32767 give 1 and 65535: the upper end can occur, the
    // lower one cannot.
    const double b = step, scale = (b - a) / 65535.0, mid = 0.5 * (a + b);
    for (int32_t i = 1; i <= rows; i++)
      if (int16_t err = WritePlain(result, i, (NextRandom() + 0.5) * scale + mid)) return err;
    return 0;
  }
  const double epsilon = std::fabs(step * 1e-8);
  const bool rounding = std::fabs(step) > 1e-8 && std::fabs(step) < 1.0;
  for (int32_t i = 1; i <= rows; i++) {
    double v = a;
    if (i > 1) {
      // Each entry is worked out from the start instead of from the one before, so rounding errors
      // do not pile up. Steps of 0.1 from 0 make row 4 0.30000000000000004, which the rounding
      // brings back to 0.3.
      v = a + double(i - 1) * step;
      if (rounding) v = RoundTo8Decimals(v);
      // Turns the tiny remainder left where a series crosses zero into exactly 0. The start value
      // in row 1 is neither rounded nor cleared.
      if (std::fabs(v) < epsilon) v = 0.0;
    }
    if (int16_t err = WritePlain(result, i, v)) return err;
  }
  return 0;
}

// Must list the same functions as the switch in FESeriesFunction; a function added to only one of
// them is never run or runs as the minimum.
bool IsSeriesFunction(int16_t function) {
  switch (function) {
    case kFnFill: case kFnAvg: case kFnTAvg: case kFnMedian: case kFnTMedian: case kFnStd:
    case kFnTStd: case kFnMod: case kFnZScore: case kFnDiff: case kFnSmooth: case kFnFilter:
    case kFnFreq: case kFnFreqLabels: case kFnSquash: case kFnTMax: case kFnTMin:
      return true;
    default:
      return false;
  }
}

// Call only with a number that IsSeriesFunction accepts: the default branch runs FETMinFunction
// for kFnTMin and for any number not named here.
int16_t FESeriesFunction(int16_t function, const tFValue* arguments, tFValue* result,
                         int16_t lastRow) {
  switch (function) {
    case kFnFill: return FEFillFunction(arguments, result);
    case kFnAvg: return FEAvgFunction(arguments, result, lastRow);
    case kFnTAvg: return FETAvgFunction(arguments, result, lastRow);
    case kFnMedian: return FEMedFunction(arguments, result, lastRow);
    case kFnTMedian: return FETMedFunction(arguments, result, lastRow);
    case kFnStd: return FEStdFunction(arguments, result, lastRow);
    case kFnTStd: return FETStdFunction(arguments, result, lastRow);
    case kFnMod: return FEModFunction(arguments, result, lastRow);
    case kFnZScore: return FEZScoreFunction(arguments, result, lastRow);
    case kFnDiff: return FEDiffFunction(arguments, result, lastRow);
    case kFnSmooth: return FESmoothFunction(arguments, result);
    case kFnFilter: return FEFilterFunction(arguments, result, lastRow);
    case kFnFreq: return FEFreqFunction(arguments, result, lastRow);
    case kFnFreqLabels: return FEFreqLFunction(arguments, result, lastRow, 0);
    case kFnSquash: return FESquashFunction(arguments, result, lastRow);
    case kFnTMax: return FETMaxFunction(arguments, result, lastRow);
    default: return FETMinFunction(arguments, result, lastRow);
  }
}
