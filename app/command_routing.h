// Menu commands to their procedures: the handlers of command events, of
// menus opening and of the item under the mouse while the menus are open.
//
// A command with an identifier runs through the command table: its check
// procedure is asked (with no menu), a non-zero answer runs its do
// procedure, a zero answer beeps. A command whose row is not built is
// refused the same way. An identifier in no row is left to the system.
// Commands of the text colour submenu, and commands without identifier, are
// routed by their menu: the layout, sheet, quick-plot, recent items and the
// axis, grid and label submenus. On menu opening and command-status updates
// the check procedures enable, disable and mark the items; an item whose
// row is not built is disabled.
#pragma once

#include <cstdint>

#include "platform/events/events.h"
#include "platform/menus/menus.h"

// Menus routed by their items, set by the code that makes them (0: none);
// the sheet commands and the recent items keep their own submenus.
extern MenuRef gDataSheetButtonMenu;
extern MenuRef gChartSheetButtonMenu;
extern MenuRef gNewChartButtonMenu;
extern MenuRef gAxisOptionsButtonMenu;
extern MenuRef gTicksOptionsButtonMenu;
extern MenuRef gLabelOptionsButtonMenu;

// The menu item last reported under the mouse.
extern int16_t stLastMenu;
extern uint16_t stLastMenuItem;

OSStatus HandleAppMenusCommandEvent(ev::EventHandlerCallRef call, ev::EventRef event, void* userData);
// Runs one command: kNoErr when it was handled, kEventNotHandledErr otherwise.
OSStatus HandleCommandFromMenu(const ev::Command& command);
OSStatus HandleAppMenuUpdateEvents(ev::EventHandlerCallRef call, ev::EventRef event, void* userData);
OSStatus HandleMenuTargetEvents(ev::EventHandlerCallRef call, ev::EventRef event, void* userData);
// The index of a menu item's status text in 'STR#' 6100 and 6110: 0 for
// every item (no item has one).
int16_t findMenuItem(int16_t menuID, uint16_t item);

// A command key whose item is disabled: the handler runs what else there is
// for the key and beeps when nothing took it.
OSStatus HandleRefusedCommandKey(ev::EventHandlerCallRef call, ev::EventRef event, void* userData);

// Makes the command table the source of the items' check procedures.
void InstallCommandChecks();
