// Broken axes: an axis whose scale is cut by a break is shown as two
// segments, each with its own scale and sub-frame, separated by a gap and
// marked by break marks. Builders loop over the segments of an axis with
// GetBrokenAxisRecord, which rewrites a copy of the axis record for one
// segment.
#pragma once

#include <cstdint>

#include "chart/axes/axis_records.h"
#include "chart/engine/chart_records.h"

// 0, also when nothing changed; an error reloading the axis record.
int16_t GetBrokenAxisRecord(Axis* axis, int16_t segment);
void CalcAxisBreakRange(int16_t segment, Axis* axis, const AxisBreak* brk, int32_t* hExtent, int32_t* vExtent,
                        int32_t* hOrigin, int32_t* vOrigin);
double GetAxisBreak(int16_t segment, int16_t ascending, const Axis* axis, const AxisBreak* brk);
bool ExcludeValueFromBreak(double value, const Axis* segment);
uint32_t SaveAndSetClipFlag(const Axis* a, const Axis* b);
void SetUpBrokenClipRect(LargeRect* rect, const Axis* vertical, const Axis* horizontal);
void ClearInvalidAxisBreak(Axis* axis);

int16_t BuildOneAxisBreak(int16_t axis, int32_t param, const int32_t* hShift, const int32_t* vShift);
// The half-length of a break mark.
int32_t BreakMarkHalfLength(const AxisBreak& brk);
