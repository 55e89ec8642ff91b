// The handlers that route an item list's control events back to the list:
// hits and clicks to the item's click procedure, keys to its text, and edit
// commands to the focused text item.
#pragma once

#include <cstdint>

#include "platform/events/events.h"
#include "ui/dialogs/item_list.h"

OSStatus GenericClickHandler(ev::EventHandlerCallRef call, ev::EventRef event, void* list);
OSStatus GenericKeyHandler(ev::EventHandlerCallRef call, ev::EventRef event, void* list);
// Edit commands (select all, cut, copy, paste) in the list's focused text
// item.
OSStatus CutCopyPasteHandler(ev::EventHandlerCallRef call, ev::EventRef event, void* list);
void InstallTabHandler(ControlRef tabs, DialogItemListH list);
