// Length units and the units pop-up beside a counter: a pop-up of units
// whose choice shows the counter's length again in the new unit.
#pragma once

#include <cstdint>

#include "foundation/dispatch.h"
#include "platform/menus/menus.h"
#include "ui/dialogs/item_list.h"

// Length units: 0 inch, 1 centimetre, 2 point, 3 pica, 4 cicero; lengths in
// large units of 1/256 point. Other unit numbers count as inch.
double UnitsRound(double x);
void LengthToCounterValue(int16_t unit, double length, double* value);
void CounterValueToLength(int16_t unit, double value, double* length);
// The remembered unit of a units pop-up, by item number 0..99; numbers
// outside are ignored (and read as inch).
void SetOldUnits(int16_t item, int16_t unit);
int16_t GetOldUnits(int16_t item);

// A units pop-up: its menu lists the units (menu item = unit + 1) and the
// counter after it (item + 1) shows a length in the chosen unit. The dialog's
// unit-change procedure answers the counter's value and limits in the new
// unit for a length in large units.
typedef void (*UnitChangeProc)(int16_t unit, double length, double* value, double* maximum, double* minimum,
                               double* increment);
// Sets up the pop-up: UnitsClick, the units menu, the current unit as menu
// item (from 1) and the procedure; remembers the unit.
void InitUnits(DialogItemListH list, int16_t item, MenuRef menu, int16_t unit, ProcRef unitChange);
// A new unit chosen: the counter's length in the old unit, shown again in
// the new one with the procedure's limits. Always 1.
int16_t UnitsClick(DialogItemListH list, int16_t item, WindowClickParams* click);
// Initialises a counter with a rounded length value and its limits.
void InitUnitsCounter(DialogItemListH list, const double* value, const double* maximum, const double* minimum,
                      const double* increment, int16_t item);
// The counter's value (checked) as a length in large units, rounded and
// truncated toward zero.
int32_t UnitCounterValueToLength(DialogItemListH list, int16_t item, int16_t unit);
