// The status of menu items from their check procedures (see menu_status.h).
#include "app/menu_status.h"

#include "platform/events/events.h"
#include "platform/menus/menu_events.h"

namespace {

constexpr MenuCommand kAboutCommand = FourCC("abou");
constexpr MenuCommand kPreferencesCommand = FourCC("pref");

MenuCheckLookup gLookup = nullptr;

}  // namespace

OSStatus UpdateCommandStatus(ev::EventRef event) {
  ev::Command command{};
  if (ev::GetEventParameter(event, ev::kParamDirectObject, ev::kTypeCommand, nullptr, sizeof command,
                            nullptr, &command) != ev::kNoErr)
    return ev::kEventNotHandledErr;
  // Preferences is settled by its command alone, ahead of the menu test, so an update that names
  // no menu item still enables it.
  if (command.commandID == kPreferencesCommand) {
    menus::EnableMenuCommand(0, kPreferencesCommand);
    return ev::kNoErr;
  }
  // Updates that come from no menu item are their owners' business.
  if (!(command.attributes & menus::kCommandFromMenu)) return ev::kEventNotHandledErr;
  return UpdateMenuItemStatus(command.menuRef, command.menuItem, command.commandID) ? ev::kNoErr
                                                                                    : ev::kEventNotHandledErr;
}

void SetMenuCheckLookup(MenuCheckLookup lookup) { gLookup = lookup; }

bool UpdateMenuItemStatus(MenuRef menu, MenuItemIndex item, MenuCommand command) {
  // With no lookup installed the command counts as having no procedure, and nothing is called
  // through a null pointer.
  MenuCheckProc check = gLookup ? gLookup(command) : nullptr;
  if (!check) return false;
  bool wasEnabled = menus::IsMenuItemEnabled(menu, item);
  // The procedure stands first in the test so that it runs for About too: its answer is overridden
  // there, but the marks or texts it sets are still wanted.
  bool enable = check(menu, command) != 0 || command == kAboutCommand;
  // The item is touched only when its state really changes.
  if (enable && !wasEnabled) menus::EnableMenuItem(menu, item);
  if (!enable && wasEnabled) menus::DisableMenuItem(menu, item);
  return true;
}
