// Menu items enabled and marked by their commands' check procedures.
//
// Every menu item with a command has a check procedure: asked with the
// item's menu and the command, it answers non-zero when the command may run
// and may set the marks or texts of items on the way. The procedures belong
// to the commands' owners; the command table hands them out through the
// lookup installed here. Whenever the menus show an item or match its
// command key, the status handler asks the item's procedure and enables the
// item on a non-zero answer and disables it on zero. The About item stays
// enabled whatever its procedure answers, and the Preferences item is
// enabled wherever it is.
#pragma once

#include <cstdint>

#include "platform/events/events.h"
#include "platform/menus/menus.h"

typedef int16_t (*MenuCheckProc)(MenuRef menu, MenuCommand command);
// The check procedure of a command, null when it has none.
typedef MenuCheckProc (*MenuCheckLookup)(MenuCommand command);

// Installs the lookup; null: no command has a check procedure.
void SetMenuCheckLookup(MenuCheckLookup lookup);

// Asks the check procedure of the item's command and enables or disables
// the item by its answer. False when the command has no check procedure
// (the item is left as it is).
bool UpdateMenuItemStatus(MenuRef menu, MenuItemIndex item, MenuCommand command);

// Handles a command-status update event as above: kNoErr when it enabled or
// disabled the item (or enabled Preferences), else kEventNotHandledErr. The
// menu update handler of the command routing passes it the updates of rows
// that are built.
OSStatus UpdateCommandStatus(ev::EventRef event);
