// The built-in operators and one-argument functions (see builtin_functions.h).
#include "formula/builtin_functions.h"

#include <cmath>
#include <cstring>

#include "formula/formula_messages.h"
#include "formula/function_cells.h"
#include "foundation/cellgrid.h"
#include "foundation/maths.h"

const double dcZero = 0.0;
const double dcOne = 1.0;

namespace {

constexpr int16_t kBadNumber = 2898;
constexpr int16_t kBadArgumentCount = 2854;
constexpr int16_t kBadSubscript = 2861;

double FlipSign(double x) {
  uint64_t bits;
  std::memcpy(&bits, &x, 8);
  bits ^= uint64_t(1) << 63;
  std::memcpy(&x, &bits, 8);
  return x;
}

double UnaryOp(const double* x, int16_t op) {
  switch (op) {
    case 7: return FlipSign(x[0]);
    case 11: return x[0] / 100.0;
    default: return x[0] == 0.0 ? dcOne : dcZero;  // 21, not
  }
}

double BinaryOp(const double* x, int16_t op) {
  const double a = x[0], b = x[1];
  switch (op) {
    case 2: return a + b;
    case 3: return a - b;
    case 4: return a * b;
    case 5: return a / b;
    case 9: return std::pow(a, b);
    case 13: return (a == 0.0 || b == 0.0) ? dcZero : dcOne;
    case 14: return (a != 0.0 || b != 0.0) ? dcOne : dcZero;
    case 15: return a != b ? dcOne : dcZero;
    case 16: return a == b ? dcOne : dcZero;
    case 17: return a <= b ? dcOne : dcZero;
    case 18: return a >= b ? dcOne : dcZero;
    case 19: return a < b ? dcOne : dcZero;
    default: return a > b ? dcOne : dcZero;  // 20
  }
}

double OneArgument(const double* x, int16_t function) {
  const double v = x[0];
  switch (function) {
    case kFnLn: return std::log(v);
    case kFnLog10: return std::log10(v);
    case kFnExp: return std::exp(v);
    case kFnSin: return std::sin(v);
    case kFnCos: return std::cos(v);
    case kFnSqrt: return std::sqrt(v);
    case kFnTan: return std::tan(v);
    case kFnAsin: return std::asin(v);
    case kFnAcos: return std::acos(v);
    case kFnAtan: return std::atan(v);
    case kFnSinh: return std::sinh(v);
    case kFnCosh: return std::cosh(v);
    case kFnTanh: return std::tanh(v);
    case kFnAsinh: return std::asinh(v);
    case kFnAcosh: return std::acosh(v);
    case kFnAtanh: return std::atanh(v);
    case kFnCot: return COT(v);
    case kFnCsc: return CSC(v);
    case kFnSec: return SEC(v);
    case kFnAcot: return ACOT(v);
    case kFnAcsc: return ACSC(v);
    case kFnAsec: return ASEC(v);
    case kFnCoth: return COTH(v);
    case kFnCsch: return CSCH(v);
    case kFnSech: return SECH(v);
    case kFnAcoth: return ACOTH(v);
    case kFnAcsch: return ACSCH(v);
    case kFnAsech: return ASECH(v);
    default: return 0.0 > v ? v * -1.0 : v;  // kFnAbs: -0.0 stays -0.0
  }
}

int16_t RunningTotal(const tFValue* argument, tFValue* result, int16_t lastRow) {
  tCell cell;
  if (IsSingle(argument)) {
    if (CellGet(Handle(argument->grid), &cell, 0, argument->column) != 0 || !(cell.flags & kCellValue))
      return 0;
    result->flags |= kValueSingle;
    return CellSet(Handle(result->grid), &cell, 0, 0);
  }
  double total = 0.0;
  SizeForRows(result, lastRow);
  for (int32_t r = 1; r <= lastRow; r++) {
    if (CellGet(Handle(argument->grid), &cell, int16_t(r), argument->column) != 0 ||
        !(cell.flags & kCellValue))
      continue;
    total += cell.number.value;
    cell.number.value = total;
    if (int16_t err = CellBufferSet(Handle(result->grid), &cell, int16_t(r), 0)) return err;
  }
  return 0;
}

}  // namespace

int16_t FEUnaryMathOps(const tFValue* operand, tFValue* result, int16_t op) {
  if (op != 7 && op != 11 && op != 21) return kBadNumber;
  const tFValue* operands[] = {operand};
  return ElementWise(operands, 1, result, LastRowOf(operand), UnaryOp, op);
}

int16_t FEBinaryMathOps(const tFValue* left, const tFValue* right, tFValue* result, int16_t op) {
  bool known = (op >= 2 && op <= 5) || op == 9 || (op >= 13 && op <= 20);
  if (!known) return kBadNumber;
  const tFValue* operands[] = {left, right};
  int16_t lastRow = LastRowOf(left) > LastRowOf(right) ? LastRowOf(left) : LastRowOf(right);
  return ElementWise(operands, 2, result, lastRow, BinaryOp, op);
}

int16_t FEUnarySubScript(const tFValue* column, const tFValue* index, tFValue* result, int16_t) {
  double x;
  if (!FEGetOneNumber(Handle(index->grid), index->column, &x) || x < 0.0) return kBadSubscript;
  if (!std::isfinite(x) || x >= 32768.0) return kBadSubscript;
  int16_t row = int16_t(std::trunc(x));
  if (row > LastRowOf(column)) return kBadSubscript;
  tCell cell;
  if (CellGet(Handle(column->grid), &cell, row, column->column) != 0) cell.flags = 0, cell.alignment = 0;
  result->flags |= kValueSingle;
  return CellSet(Handle(result->grid), &cell, 0, 0);
}

bool IsUnaryFunction(int16_t function) {
  return (function >= kFnLn && function <= kFnSqrt) || function == kFnRunningTotal ||
         (function >= kFnTan && function <= kFnAsech) || function == kFnAbs;
}

int16_t FEUnaryFunctions(const tFValue* arguments, tFValue* result, int16_t function,
                         int16_t lastRow) {
  if (arguments[0].column != 1) return kBadArgumentCount;
  if (!IsUnaryFunction(function)) return kBadNumber;
  const tFValue* argument = &arguments[1];
  if (function == kFnRunningTotal) return RunningTotal(argument, result, lastRow);
  const tFValue* operands[] = {argument};
  return ElementWise(operands, 1, result, lastRow, OneArgument, function);
}
