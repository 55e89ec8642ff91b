// Older column calculations: the fixed calculation records of older notebooks
// (one of 28 kinds with its source columns and constants), translated into
// formula code that does the same through the built-in functions and
// operators, with the tokens that let it be shown as text.
#pragma once

#include <cstdint>

#include "platform/memory/memory.h"

// Kinds of older calculation records.
enum : int16_t {
  kCalcFilter = 1, kCalcLn = 2, kCalcLog = 3, kCalcExp = 4, kCalcSinDegrees = 5,
  kCalcCosDegrees = 6, kCalcRunningTotal = 7, kCalcPercent = 8, kCalcZScore = 9,
  kCalcFreq = 10, kCalcDiff = 11, kCalcPower = 12, kCalcSmooth = 13, kCalcSum = 14,
  kCalcDifference = 15, kCalcProduct = 16, kCalcQuotient = 17, kCalcFill = 18,
  kCalcDateFill = 19, kCalcFreqBounds = 20, kCalcSqrt = 21, kCalcMod = 22,
  kCalcAvg = 23, kCalcStd = 28,
};

// Field offsets of the record (16-bit fields unless marked as doubles).
enum : int32_t {
  kCalcFlagsAt = 0, kCalcKindAt = 2, kCalcSheetAt = 12, kCalcColumnAt = 14,
  kCalcSecondSheetAt = 20, kCalcSecondColumnAt = 22, kCalcConstantAt = 22,   // double
  kCalcThirdFlagAt = 22, kCalcThirdAt = 24,                                  // double
  kCalcStartAt = 12, kCalcStepAt = 20, kCalcCountAt = 28, kCalcUnitAt = 30,  // doubles, counts
  kCalcCondition1At = 32, kCalcValue1At = 34, kCalcCondition2At = 42, kCalcValue2At = 44,
  kCalcChainConstantFlagAt = 12, kCalcChainConstantAt = 14, kCalcOperandCountAt = 22,
  kCalcOperandsAt = 24,  // 8 bytes each: sheet, column, 4 more
};
enum : uint16_t {
  kCalcFilterOr = 0x0008,
  kCalcBoundsOption = 0x0010,
};

// The code of the record, for a formula of (sheet, column); null when the
// translation failed (out of memory, a fill unit outside 1 to 7, a filter
// condition outside 1 to 6, a record too short for its fields).
Handle ConvertCalcToFormula(Handle record, int16_t sheet, int16_t column);

// Emitters of the translation.
void StuffAFunctionStart(int16_t function);
void StuffAFunctionEnd(int16_t function, int16_t count);
void StuffAnID(int16_t sheet, int16_t column, int16_t ownSheet);
