// Item state and the click procedures that installation gives the items:
// values, flags, enabling, and the generic button and item clicks (the
// pop-ups' are in popup_items.h).
#pragma once

#include <cstdint>

#include "foundation/dispatch.h"
#include "ui/dialogs/item_list.h"

int16_t SetItemValue(DialogItemListH list, int16_t item, int16_t value);
void ToggleItemValue(DialogItemListH list, int16_t item, int16_t source);
// Operation 1 sets the flags to mask, 2 sets the mask bits, 3 clears them.
void SetItemFlagEX(DialogItemListH list, int16_t item, uint8_t mask, int16_t operation);
void EnableAnItem(DialogItemListH list, int16_t item, bool enable);
void EnableDisableCheckBox(DialogItemListH list, int16_t item, bool enable);

int16_t GenericButtonClick(DialogItemListH list, int16_t item, WindowClickParams* click);
int16_t GenericItemClick(DialogItemListH list, int16_t item, WindowClickParams* click);
int16_t BorderItemClick(DialogItemListH list, int16_t item, WindowClickParams* click);
// OK buttons: ends the dialog with this item only when every counter is valid.
int16_t OKProc(DialogItemListH list, int16_t item, WindowClickParams* click);
