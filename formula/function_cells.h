// Reading and writing the cells of function arguments and results.
//
// An argument array holds the list-end record at entry 0 (its column is the
// argument count) and the arguments in reverse written order from entry 1.
// A single value keeps its number in row 0; a column its data from row 1.
#pragma once

#include <cstdint>

#include "formula/run_values.h"
#include "foundation/cellpack.h"

inline bool IsSingle(const tFValue* v) { return (v->flags & kValueSingle) != 0; }
inline int16_t ArgumentCount(const tFValue* arguments) { return arguments[0].column; }

// The last row of the value's grid.
int16_t LastRowOf(const tFValue* v);
// True when the cell of v at row holds a number; cell (when given) receives
// the record read.
bool NumberAt(const tFValue* v, int32_t row, double* x, tCell* cell = nullptr);
// Writes x at row of the result's column as a number without format of its own.
int16_t WritePlain(tFValue* result, int32_t row, double x);
// Makes the result the single value x.
int16_t SetSingle(tFValue* result, double x);
// Gives a column result its rows at once rather than as they are written.
void SizeForRows(tFValue* result, int32_t lastRow);

typedef double (*Compute)(const double* x, int16_t op);
// The row rule over n operands (1 or 2) and rows 0 to lastRow: each operand is
// read at the row (a single value at row 0), a row where any operand holds no
// number is skipped, the cell written is the first operand's record with the
// computed value. All single operands give a single result; otherwise rows
// from 1 up are written.
int16_t ElementWise(const tFValue* const* operands, int n, tFValue* result, int32_t lastRow,
                    Compute compute, int16_t op);
