// Drags inside the selected chart that a press on a selected piece starts
// (chart_clicks.cpp chooses them by part): titles, tick labels and value
// labels dragged to a new place, legends moved or resized, the pie labels,
// the multi-pie target frame and the bubble size legend. Each drag shows
// outline feedback, saves one chart undo step once the mouse really moved,
// stores the result in the chart's format (as the pressed piece's exception
// while ExceptionFlag is set) and then moves the pieces in place or has the
// chart rebuilt.
#pragma once

#include <cstdint>

#include "drawkit/element_table.h"
#include "platform/graphics/quartz.h"

// Moves the pressed label and the labels that go with it; 1 when moved.
// rebuild: the chart is rebuilt afterwards instead of moving the pieces.
int16_t DragLabelsAround(WindowRef window, Handle chartTable, Handle parts, int16_t piece, int32_t v, int32_t h,
                         int16_t chartId, int16_t rebuild);
// A new path holding, in window coordinates, the box of every piece that
// matches the pressed label (only the pressed one when exceptionOnly); the
// caller releases it. Empty for a negative piece number.
gfx::CGPathRef CreateMatchRgn(WindowRef window, Handle parts, int16_t piece, int16_t chartId, int16_t exceptionOnly);
// Moves the label records of the matching pieces by the drag.
void OffsetMovedLabels(WindowRef window, Handle parts, int16_t piece, int16_t chartId, int32_t dy, int32_t dx,
                       int16_t exceptionOnly);
// Moves the legend frame, or resizes it from a handle; 1 when changed.
int16_t ModifyLegend(WindowRef window, Handle chartTable, Handle parts, int16_t piece, int32_t v, int32_t h,
                     int16_t part, int16_t kind);

// The pie label, multi-pie frame and bubble size legend drags below store
// their result through the round kinds' format code.
// Moves a pie label (part 70) in place; 1 when moved.
int16_t DragPieLabel(WindowRef window, Handle parts, int16_t piece, int32_t v, int32_t h, int16_t kind);
// Resizes the multi-pie target frame from a handle and rebuilds; 1 when changed.
int16_t ModifyMultiPie(WindowRef window, Handle parts, int16_t piece, int32_t v, int32_t h);
// Resizes the bubble size legend (its axis line or its bubble) from a
// handle and rebuilds; 1 when changed.
int16_t ModifyBigBubble(WindowRef window, Handle parts, int16_t piece, int32_t v, int32_t h);

// The drags as the chart clicks start them, on the window's selected chart.
int16_t DragLabelsService(WindowRef window, Handle parts, int16_t piece, int32_t v, int32_t h, int16_t rebuild);
int16_t ModifyLegendService(WindowRef window, Handle parts, int16_t piece, int32_t v, int32_t h);
int16_t DragPieLabelService(WindowRef window, Handle parts, int16_t piece, int32_t v, int32_t h);
