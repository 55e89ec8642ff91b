// Tick lists: for every axis of the chart being built, the ordered values at
// which its tick marks, grid lines and tick labels stand, each major or
// minor, made once per build after axis scaling and read by every builder.
#pragma once

#include <cstdint>

#include "chart/axes/axis_records.h"
#include "chart/engine/chart_records.h"
#include "platform/memory/memory.h"

// A scale that would need more entries than the count can hold is refused;
// a category or series axis whose minor ticks overflow keeps its majors.
constexpr int16_t kTooManyTicks = 4013;
constexpr int32_t kMaxTickEntries = 32767;

// Replaces theTickList with the lists of every present axis; 0 or an error.
int16_t SetTickList();
// The tick list of one axis (axis id set) in a new handle: an i16 count and
// the entries.
int16_t MakeTickHandle(Axis* axis, Handle* out);
// The calendar tick lists; until they are installed a date and time axis
// gets the numeric list.
typedef int16_t (*TimeTicksProc)(Axis* axis, Handle* out);
void SetTimeTicksProc(TimeTicksProc proc);
bool TimeTicksProcInstalled();

// The entries of an axis in theTickList (count 0 and null when none).
const TickListEntry* TickEntriesOf(int16_t axis, int16_t* count);

int16_t TruncateDown(double value);
double GetRangeAxisMajorValue(const Axis* axis, double majorStep);
int16_t DoRangeOmegaAuto(Axis* axis, double value);

// log10(10 - k) for k = 1..8, 0 at both ends.
extern const double logMinorTable[10];
