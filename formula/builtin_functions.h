// The built-in operators and the one-argument element-wise functions of
// formulas.
//
// Element-wise routines walk rows 0 to a last row: each operand's cell is read
// at the row (a single value always at row 0); a row where any operand holds
// no number is skipped. When every operand is a single value the result is a
// single value at row 0; otherwise each computed row from 1 up is written,
// keeping the flags and format of the left operand's cell (a date minus a
// number stays a date). Undefined results are the IEEE infinities and NaNs
// they produce, never errors. A routine never frees its operands; on an
// error the executor frees the result.
#pragma once

#include <cstdint>

#include "formula/run_values.h"

// Function numbers are the items of keyword list 2091.
enum : int16_t {
  kFnFill = 3, kFnAvg = 4, kFnTAvg = 5, kFnMedian = 6, kFnTMedian = 7, kFnStd = 8,
  kFnTStd = 9, kFnLn = 10, kFnLog10 = 11, kFnExp = 12, kFnSin = 13, kFnCos = 14, kFnSqrt = 15,
  kFnMod = 16, kFnRunningTotal = 17, kFnZScore = 18, kFnDiff = 19, kFnSmooth = 20,
  kFnFilter = 21, kFnFreq = 22, kFnFreqLabels = 23, kFnTan = 41, kFnAsin = 42, kFnAcos = 43,
  kFnAtan = 44, kFnSinh = 45, kFnCosh = 46, kFnTanh = 47, kFnAsinh = 48, kFnAcosh = 49,
  kFnAtanh = 50, kFnCot = 51, kFnCsc = 52, kFnSec = 53, kFnAcot = 54, kFnAcsc = 55,
  kFnAsec = 56, kFnCoth = 57, kFnCsch = 58, kFnSech = 59, kFnAcoth = 60, kFnAcsch = 61,
  kFnAsech = 62, kFnSquash = 63, kFnAbs = 69, kFnTMax = 70, kFnTMin = 71,
};

extern const double dcZero;
extern const double dcOne;

// Negate (7), percent (11), not (21).
int16_t FEUnaryMathOps(const tFValue* operand, tFValue* result, int16_t op);
// + - * / ^ and the comparisons and logical operators.
int16_t FEBinaryMathOps(const tFValue* left, const tFValue* right, tFValue* result, int16_t op);
// column[index]: the cell at the row the index names, as a single value.
int16_t FEUnarySubScript(const tFValue* column, const tFValue* index, tFValue* result, int16_t op);
// Functions 10 to 15, 17, 41 to 62 and 69 over arguments[1], rows 0 to lastRow.
int16_t FEUnaryFunctions(const tFValue* arguments, tFValue* result, int16_t function,
                         int16_t lastRow);
// Whether FEUnaryFunctions computes the function.
bool IsUnaryFunction(int16_t function);
