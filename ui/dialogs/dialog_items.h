// Reading dialog item lists from 'DLGI' resources and installing each item
// as its kind says; the list records and the look-ups every item kind
// shares are item_list.h's.
#pragma once

#include <cstdint>

#include "platform/resources/resources.h"
#include "ui/dialogs/item_list.h"

// A new list read from 'DLGI' number with every item installed in the
// window; null when the resource is missing, damaged or memory is short.
DialogItemListH GetItems(WindowRef window, int16_t number);
// Removes the list's handlers, frees its counter records, the panel table
// when the list owns one, then the list.
void DisposeItems(DialogItemListH list);

// Installs one item as its type says; always 1.
int16_t InstallItem(WindowRef window, DialogItemListH list, int16_t item);

// The 'DLGI' byte-order flipper, for res::InstallFlipper.
int32_t FlipDLGI(ResType domain, ResType type, int16_t id, void* data, int32_t size, bool currentlyNative,
                 void* refCon);
