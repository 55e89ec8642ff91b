// Text items of dialogs (edit texts and counters): focus, selection, the
// text kept in the item beside its control, and the length units.
#pragma once

#include <cstdint>

#include "platform/menus/menus.h"
#include "ui/dialogs/item_list.h"
#include "ui/dialogs/text_pane.h"

void SelectTextItem(DialogItemListH list, int16_t item, bool selectAll);
int16_t SelectFirstTextItem(DialogItemListH list);
void SaveCurrentTextItem(DialogItemListH list);
// Copies the control's text into the item; a text over 127 bytes of UTF-8 is
// refused with a beep and the control shows the item's text again.
void SaveTextItem(DialogItemListH list, int16_t item);
// Sets the control's text (the item's own text follows at the next save).
void SetNewText(DialogItemListH list, int16_t item, const unsigned char* text, uint8_t ignored = 0);
// SetNewText, unless the item shows that text already (nothing is redrawn).
void SetChangedText(DialogItemListH list, int16_t item, const unsigned char* text);
// Saves the focused text item and takes the focus from the edit line of the
// focus window's state record when that line has it.
void CloseCurrentTextItem(DialogItemListH list);
// A text pane item's whole text replaced by the bytes in the encoding;
// nothing for other items.
void SetNewTEText(DialogItemListH list, int16_t item, const char* bytes, int32_t count, TextEncoding encoding);
// A text pane item's whole text as bytes of one encoding (the preferred one
// when given and able to hold it): a new handle the caller disposes of, and
// noErr; other items answer 0 with no handle.
OSStatus GetTEText(DialogItemListH list, int16_t item, Handle* text, const TextEncoding* preferred,
                   TextEncoding* used);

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

// The cursor over a text field: the I-beam when it is active, the arrow
// when it is not.
OSStatus EditTextCursorHandler(ev::EventHandlerCallRef call, ev::EventRef event, void* list);
