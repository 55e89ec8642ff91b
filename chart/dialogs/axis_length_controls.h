// The axis length and axis offset controls of the axis dialogs: a units
// pop-up (item n, over the length units menu, value = unit + 1) and a
// counter (item n + 1) that shows a stored length (1/256 point) in the
// chosen unit. The length goes into the chart's plot frame (2-D) or the
// 3-D options record, the offset and its unit into the axis record.
//
// Lengths stay between 0.1 and 100 inches in every unit; offsets between
// minus and plus 100 inches.
#pragma once

#include <cstdint>

#include "chart/engine/chart_records.h"
#include "ui/dialogs/dialog_items.h"

struct WindowClickParams;

// The counter's value for a length in a unit, with the unit's limits and step.
void AxisLengthToCounterValue(int16_t unit, double length, double* value, double* maximum, double* minimum,
                              double* increment);
// Shows counter (popup + 1) in the new unit, with the new unit's limits;
// the new unit is remembered for the pop-up.
void ChangeUnits(DialogItemListH items, int16_t popupItem, int16_t oldUnit, int16_t newUnit);
int16_t AxisLengthUnitsClick(DialogItemListH items, int16_t item, WindowClickParams* click);
int16_t AxisOffsetUnitsClick(DialogItemListH items, int16_t item, WindowClickParams* click);

int16_t InitAxisLengthUnits(DialogItemListH items, int16_t popupItem, int16_t axis, int16_t* unit);
int16_t DeleteAxisLengthUnits();
int16_t InitAxisLength(DialogItemListH items, int16_t counterItem, int16_t axis, int16_t unit);
int16_t SaveAxisLengthUnits(DialogItemListH items, int16_t popupItem, int16_t axis, int16_t* unit);
int16_t SaveAxisLength(DialogItemListH items, int16_t counterItem, int16_t orientation, int16_t unit);
int16_t Init3DAxisLength(DialogItemListH items, int16_t counterItem, int16_t orientation, int16_t unit);
int16_t Save3DAxisLength(DialogItemListH items, int16_t counterItem, int16_t orientation, int16_t unit);

int16_t InitAxisOffsetUnits(DialogItemListH items, int16_t popupItem, int16_t axis);
int16_t InitAxisOffset(DialogItemListH items, int16_t counterItem, int16_t axis);
int16_t SaveAxisOffsetUnits(DialogItemListH items, int16_t popupItem, int16_t axis, Axis* record);
int16_t SaveAxisOffset(DialogItemListH items, int16_t counterItem, int16_t axis, Axis* record);
