// Axis lines of two-dimensional charts, axes moved away from the plot frame
// by their offset, and the dragging of an axis to set that offset.
#pragma once

#include <cstdint>

#include "chart/engine/chart_records.h"
#include "foundation/chart_kinds.h"
#include "drawkit/element_table.h"

bool ItIsANSAxis(int16_t axis);
bool ItIsAnEWAxis(int16_t axis);
bool IsInAlphaHalf(const Axis* axis, const Axis* partner, int16_t id, double crossing);
void GetAxisOffset(const Axis* axis, const Axis* partner, double crossing, int32_t* hShift, int32_t* vShift);
void AddAxisOffset(const Axis* axis, const Axis* partner, double crossing, ElementRec* element,
                   int32_t* hShift, int32_t* vShift);

int16_t BuildAxes();
int16_t BuildOneAxis(int16_t axis, int32_t param);

// Whether the kind is of the stacked family.
bool ItIsAStackedTypeChart(ChartKind kind);

int16_t DragAxis(WindowRef window, int16_t unused, Handle table, int16_t element, LargePoint mouse,
                 int16_t unused2, int16_t unused3);
