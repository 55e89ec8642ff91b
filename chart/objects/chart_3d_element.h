// The three-dimensional chart element (kind 18). Its geometry is a box
// whose three axes (parts -2, series 3, 1 and 5) run from a fixed end to a
// movable end; a press on a movable end lengthens that axis, and a move or
// resize of the element carries the box's reference point and axis lengths
// along. The lengths and the reference point live in the chart's
// three-dimensional options, format item 55. Every message it does not
// handle goes to ChartClass.
#pragma once

#include <cstdint>

#include "chart/engine/options_3d.h"
#include "chart/objects/chart_class.h"
#include "drawkit/element_messages.h"

// Three-dimensional options, format item 55: the engine's record.
using ThreeDOptions = tOptions3d;

constexpr int16_t kAxisPart = -2;

// The axis ends of a box in the order axis 3, axis 1, axis 5: each the
// movable end (the part's bottom-right) then the fixed end (its top-left).
struct AxisEnds {
  LargePoint movable, fixed;
};


// 1 without touching the record when the chart is not three-dimensional;
// else the format read or write (0 found or stored, -1 defaulted or made).
int16_t Get3dOpt(int16_t chartId, ThreeDOptions* out);
int16_t Set3dOpt(int16_t chartId, const ThreeDOptions* options);
// The axis parts found (at most 3); found receives a bit per slot filled.
int16_t FindAxisEnds(WindowRef window, Handle parts, AxisEnds ends[3], uint8_t* found = nullptr);
void SetAxisLength(int16_t chartId, int16_t axis, int32_t oldLength, int32_t newLength);
int16_t New3DResize(WindowRef window, ElementRec* element, const LargeRect* oldRect, const LargeRect* newRect);
int16_t Move3D(int16_t chartId, const LargeRect* oldRect, const LargeRect* newRect, int16_t flag);
// A press on a selected box: 0 when an axis end was hit (dragged or not),
// 1 when the caller resizes the element as usual.
int16_t Resize3DAxis(WindowRef window, int16_t element, int32_t v, int32_t h);
