// Text items of dialogs (edit texts and counters): focus, selection, the
// text kept in the item beside its control, and the length units.
#pragma once

#include <cstdint>

#include "ui/dialogs/dialog_items.h"

void SelectTextItem(DialogItemListH list, int16_t item, bool selectAll);
int16_t SelectFirstTextItem(DialogItemListH list);
void SaveCurrentTextItem(DialogItemListH list);
// Copies the control's text into the item; a text over 127 bytes of UTF-8 is
// refused with a beep and the control shows the item's text again.
void SaveTextItem(DialogItemListH list, int16_t item);
// Sets the control's text (the item's own text follows at the next save).
void SetNewText(DialogItemListH list, int16_t item, const unsigned char* text, uint8_t ignored = 0);

// Length units: 0 inch, 1 centimetre, 2 point, 3 pica, 4 cicero; lengths in
// large units of 1/256 point. Other unit numbers count as inch.
double UnitsRound(double x);
void LengthToCounterValue(int16_t unit, double length, double* value);
void CounterValueToLength(int16_t unit, double value, double* length);
// The remembered unit of a units pop-up, by item number 0..99; numbers
// outside are ignored (and read as inch).
void SetOldUnits(int16_t item, int16_t unit);
int16_t GetOldUnits(int16_t item);
