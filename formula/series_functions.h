// The formula functions that work on whole columns: row-wise aggregates over
// several argument columns, totals over every number of every argument, the
// remainder, transforms of one column (standard scores, differences, moving
// average, packing), the row-wise choice by a condition and the generated
// series of fill.
//
// Each takes the argument array (entry 1 the last argument written), the
// result entry and, where it needs one, the last row L holding a number in
// any argument. Row-wise functions read every argument at the row itself, so
// a single value adds nothing; totals take a single value's number once and
// a column's rows 1 to L. Each answers 0 or an error number; on an error the
// executor frees the result.
#pragma once

#include <cstdint>

#include "formula/run_values.h"

int16_t FEAvgFunction(const tFValue* arguments, tFValue* result, int16_t lastRow);
int16_t FETAvgFunction(const tFValue* arguments, tFValue* result, int16_t lastRow);
int16_t FEMedFunction(const tFValue* arguments, tFValue* result, int16_t lastRow);
int16_t FETMedFunction(const tFValue* arguments, tFValue* result, int16_t lastRow);
int16_t FEStdFunction(const tFValue* arguments, tFValue* result, int16_t lastRow);
int16_t FETStdFunction(const tFValue* arguments, tFValue* result, int16_t lastRow);
int16_t FEModFunction(const tFValue* arguments, tFValue* result, int16_t lastRow);
int16_t FEZScoreFunction(const tFValue* arguments, tFValue* result, int16_t lastRow);
int16_t FEDiffFunction(const tFValue* arguments, tFValue* result, int16_t lastRow);
int16_t FEFilterFunction(const tFValue* arguments, tFValue* result, int16_t lastRow);
int16_t FESquashFunction(const tFValue* arguments, tFValue* result, int16_t lastRow);
int16_t FETMaxFunction(const tFValue* arguments, tFValue* result, int16_t lastRow);
int16_t FETMinFunction(const tFValue* arguments, tFValue* result, int16_t lastRow);
// Moving average of the column (first argument) over a window of the second
// argument's number of rows, kept as a running sum.
int16_t FESmoothFunction(const tFValue* arguments, tFValue* result);
// fill(start, step or upper end, count [, kind]).
int16_t FEFillFunction(const tFValue* arguments, tFValue* result);

// Whether the function number is one of these; runs it.
bool IsSeriesFunction(int16_t function);
int16_t FESeriesFunction(int16_t function, const tFValue* arguments, tFValue* result,
                         int16_t lastRow);
