// Frequencies, percentiles and the date-time fill: the numeric machinery that
// the formula functions and the charts' histograms, box plots and date axes
// share.
#pragma once

#include <cstdint>
#include <vector>

#include "formula/run_values.h"
#include "platform/memory/memory.h"

// freq(data [, bounds [, closed above]]): the count of each distinct value in
// ascending order, or of each bin between bounds.
int16_t FEFreqFunction(const tFValue* arguments, tFValue* result, int16_t lastRow);
// The labels of the same bins; labelMode 0 bracketed, 1 bare, 2 midpoints
// (bounds only), 3 worded ranges.
int16_t FEFreqLFunction(const tFValue* arguments, tFValue* result, int16_t lastRow,
                        int16_t labelMode);
int16_t FEFreqNoBounds(const tFValue* arguments, tFValue* result, int16_t lastRow, int16_t labels,
                       int16_t labelMode);
int16_t FEFreqBounds(const tFValue* arguments, tFValue* result, int16_t lastRow, int16_t labels,
                     int16_t labelMode);

// Adds one to the counter of value's bin among the count ascending entries of
// list. side 0: only a value close to an entry counts, in that entry's
// counter. side -1 (bins closed below) or +1 (closed above): count + 1 bins,
// a value close to entry k going to bin k + 1 or k.
void PutInABin(const double* list, uint16_t* counts, int32_t count, double value, int16_t side);
// The order of the sorted double lists: 1 when value is above entry index and
// not close to it, -1 below, 0 close; with no value, the byte offset of entry
// index.
int32_t doubleInsertComp(Handle list, const void* value, int16_t index);

// The p percentile of the numbers by the plotting position (i - 0.5) / count,
// sorting them first; false when there are none.
bool PercentileOfNumbers(std::vector<double>* numbers, double p, double* percentile);
// A new one-row grid holding in column c the p percentile of column c of grid
// (nothing for a column without numbers); unless alreadySorted, each column is
// first sorted in place. Null when memory or the cell store fails.
Handle ComputePercentiles(Handle grid, int16_t alreadySorted, double p);

// Date-time units of FEFillDT.
enum : int16_t {
  kFillSeconds = 1, kFillMinutes, kFillHours, kFillDays, kFillWeeks, kFillMonths, kFillYears,
  kFillWeekdays,
};
// Writes count dates (seconds since 1904) from start by step whole units into
// rows 1 up of the result; a negative count runs until the first value
// beyond end. 0, 2862 for a step that truncates to 0, 2863 for an unknown unit.
int16_t FEFillDT(tFValue* result, double start, double step, double end, int16_t count,
                 int16_t unit);
