// Radio groups and item interactions.
//
// A radio table has one signed 16-bit entry per item from item 1, ended by
// -1: 0 not a radio button, 1 a button that is off, 2 or more one that is
// on. A run of non-zero entries is one group. The table is the caller's and
// is kept up to date in place; one table is current at a time.
//
// An interaction table (one of ten slots) is a null-terminated array of
// rows; a row is the controlling item, then the items it enables, ended by
// 0. A negative controlled number names an item that is always disabled.
#pragma once

#include <cstdint>

#include "ui/dialogs/item_list.h"

extern int16_t* radioData;
extern DialogItemListH rDialogData;
constexpr int kInteractionSlots = 10;
extern const int16_t* const* interactions[kInteractionSlots];

// Makes the table current and gives its radio items RadioButtonClick; the
// last item set on, 0 when none.
int16_t InitRadioButtons(DialogItemListH list, int16_t* table);
int16_t RadioButtonClick(DialogItemListH list, int16_t item, WindowClickParams* click);
// Turns on the button at position (from 1) of the group starting at first.
void SetRadioButton(int16_t position, int16_t first);
// The position of the button on in the group starting at first; *position
// is left alone when none is.
void ReadRadioButton(int16_t* position, int16_t first);

void InitRadioButtonInteractions(const int16_t* const* table, int16_t slot);
// Enables the items of the selected radio button's rows, disables those of
// every other row of the slot.
void EnableRadioButtionItems(DialogItemListH list, int16_t selected, int16_t slot);
// Enables the check box's items when it is on, else disables them.
void EnableRadioButtionItems2(DialogItemListH list, int16_t checkBox, int16_t slot);
