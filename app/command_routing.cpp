// Command routing (see command_routing.h).
#include "app/command_routing.h"

#include "app/update_check.h"
#include "app/axis_menus.h"
#include "app/chart_menu.h"

#include "app/command_table.h"
#include "app/menu_bars.h"
#include "app/menu_status.h"
#include "app/preferences_dialog.h"
#include "app/recent_items.h"
#include "app/shell_kit_hooks.h"
#include "app/sheet_commands.h"
#include "app/text_commands.h"
#include "foundation/unitext.h"
#include "platform/events/input.h"
#include "platform/menus/menu_events.h"
#include "platform/menus/menu_tracking.h"
#include "chart/engine/chart_creation.h"
#include "sheet/sheet_popups.h"
#include "sheet/sheet_selection.h"

// These six stay 0 until the code that makes the button menus sets them. RouteByMenu compares them
// through Is, which lets a 0 match nothing, so a button menu that was never made takes no
// commands.
MenuRef gDataSheetButtonMenu = 0;
MenuRef gChartSheetButtonMenu = 0;
MenuRef gNewChartButtonMenu = 0;
MenuRef gAxisOptionsButtonMenu = 0;
MenuRef gTicksOptionsButtonMenu = 0;
MenuRef gLabelOptionsButtonMenu = 0;

// HandleMenuTargetEvents keeps the menu's ID and the item here to tell a move to another item from
// a repeat on the same one. It is the ID that is kept, not the menu reference.
int16_t stLastMenu = 0;
uint16_t stLastMenuItem = 0;

namespace {

constexpr MenuCommand kPreferencesCommand = FourCC("pref");
constexpr MenuCommand kAboutCommand = FourCC("abou");
constexpr int16_t kEnabledHelpList = 6100, kDisabledHelpList = 6110;

// The test of the global comes first because a command that came from no menu carries a menuRef of
// 0. Without it, 0 == 0 would match such a command to any menu global not yet set and route it
// there.
bool Is(MenuRef menu, MenuRef global) { return global && menu == global; }

// A refused command: one beep, nothing handled.
int16_t Refuse() {
  // The 0 returned means "not handled". HandleCommandFromMenu can ignore it because its own
  // handled flag is still 0 when it refuses a command.
  ev::SysBeep(1);
  return 0;
}

// Item 1 of a sheet submenu makes a new sheet of the kind; item n shows the
// kind's sheet n - 2.
int16_t SheetMenuItem(int16_t kind, MenuItemIndex item) {
  // The outcome of ChooseNewSheet decides whether the command counts as handled, while picking an
  // existing sheet always counts. PickSheet takes a zero-based index: item 2 gives 0, the kind's
  // first sheet, and item 5 gives 3.
  if (item == 1) return ChooseNewSheet(kind);
  PickSheet(kind, int16_t(item - 2));
  return 1;
}

// Used for commands that carry no identifier, where the menu and the item number are all there is
// to go by. A submenu and the button menu that offers the same choices share one handler, so their
// items must stay in the same order. A menu that matches none of the tests gives 0, and the
// command stays unhandled.
int16_t RouteByMenu(MenuRef menu, MenuItemIndex item) {
  if (Is(menu, gLayoutSubMenu)) {
    // The layout code gets the number of items along with the chosen one. The command counts as
    // handled whatever LayoutsMenuGoTo does with it.
    LayoutsMenuGoTo(5, int16_t(item), int16_t(menus::CountMenuItems(menu)));
    return 1;
  }
  if (Is(menu, gDataSheetsSubMenu) || Is(menu, gDataSheetButtonMenu)) return SheetMenuItem(kMenuKindData, item);
  if (Is(menu, gChartSheetsSubMenu) || Is(menu, gChartSheetButtonMenu)) return SheetMenuItem(kMenuKindPage, item);
  if (Is(menu, gNewChartButtonMenu)) return HandleQuickPlot(int16_t(item));
  if (Is(menu, gRecentItemsMenu)) return OpenRecentFile(int16_t(item));
  if (Is(menu, gAxisSubMenu) || Is(menu, gAxisOptionsButtonMenu))
    return HandleAxisSubMenu(int16_t(item));
  if (Is(menu, gGridSubMenu) || Is(menu, gTicksOptionsButtonMenu))
    return HandleGridSubMenu(int16_t(item));
  if (Is(menu, gLabelsSubMenu) || Is(menu, gLabelOptionsButtonMenu))
    return HandleLabelSubMenu(int16_t(item));
  return 0;
}

// The check procedure the menus ask for a command: the row's, or one that
// disables the item when the row is not built.
int16_t NotBuilt(MenuRef, MenuCommand) { return 0; }
// Three answers are possible: null for a command in no row, NotBuilt for a row that is not built,
// and otherwise the row's own check. NotBuilt answers 0 for whatever it is asked, the same answer
// a check gives to refuse a command.
MenuCheckProc CheckOfCommand(MenuCommand command) {
  const AppCommandEntry* row = FindCommandRow(command);
  if (!row) return nullptr;
  return IsRowBuilt(*row) ? row->check : NotBuilt;
}

// False means that the event carries no command as its direct object. Callers must not act on the
// contents of out then.
bool ReadCommand(ev::EventRef event, ev::Command* out) {
  return ev::GetEventParameter(event, ev::kParamDirectObject, ev::kTypeCommand, nullptr, sizeof *out, nullptr,
                               out) == ev::kNoErr;
}

}  // namespace

// The result starts as not handled and turns into kNoErr on any non-zero answer from a procedure.
// A do procedure that returns 0 therefore leaves the event to other handlers, even though it has
// run.
OSStatus HandleCommandFromMenu(const ev::Command& command) {
  OSStatus result = ev::kEventNotHandledErr;
  int16_t handled = 0;
  MenuRef menu = command.menuRef;
  MenuItemIndex item = command.menuItem;
  if (command.commandID != 0) {
    // Tested before the table, so a colour item that carries an identifier is chosen by its item
    // number and no row is looked up for it. An item of this menu without an identifier would not
    // get here: it goes to RouteByMenu, which has no case for the colour menu.
    if (Is(menu, gTextColorMenu)) {
      handled = TextColorItemDo(int16_t(item));
    } else if (const AppCommandEntry* row = FindCommandRow(command.commandID)) {
      // A row that is not built is a command that cannot run yet.
      if (IsRowBuilt(*row) && row->check(0, command.commandID))
        handled = row->doProc(command.commandID);
      else
        Refuse();
    }
  } else {
    // A menuRef of 0 is harmless here, since Is matches no menu for it and the answer is 0.
    handled = RouteByMenu(menu, item);
  }
  if (handled) result = ev::kNoErr;
  // A choice from the two contextual menus is reported as handled even when it was refused with a
  // beep or found in no row, so the event does not travel on to further handlers.
  if (Is(menu, gChartContextualMenu) || Is(menu, gObjectContextualMenu)) result = ev::kNoErr;
  return result;
}

// Takes the command out of the event, deals with Preferences itself and leaves the rest to
// HandleCommandFromMenu. An event without a command is passed on untouched.
OSStatus HandleAppMenusCommandEvent(ev::EventHandlerCallRef, ev::EventRef event, void*) {
  ev::Command command{};
  if (!ReadCommand(event, &command)) return ev::kEventNotHandledErr;
  // Preferences opens its dialog directly: neither ChartMenuCheck nor a check procedure runs, and
  // the event counts as handled whatever the dialog ends with.
  if (command.commandID == kPreferencesCommand) {
    shell_entry::PrefDialog(1);
    return ev::kNoErr;
  }
  // Must come before HandleCommandFromMenu, so that it has run by the time the row's check
  // procedure is asked. A command key can arrive without the chart menu having been opened, so the
  // call made on opening that menu is not enough. About goes without it.
  if (command.commandID != kAboutCommand) ChartMenuCheck();
  return HandleCommandFromMenu(command);
}

// Serves two sorts of event: those of the menu class, which are only watched, and command-status
// updates, which are answered. Status updates end either in an item disabled here or in
// UpdateCommandStatus.
OSStatus HandleAppMenuUpdateEvents(ev::EventHandlerCallRef, ev::EventRef event, void*) {
  if (ev::GetEventClass(event) == ev::kClassMenu) {
    // Both values start at 0, which stands for "not the chart menu" and "not the first opening",
    // so without the parameters ChartMenuCheck is not called.
    uint32_t menu = 0;
    uint8_t first = 0;
    ev::GetParamUInt32(event, ev::kParamDirectObject, menus::kTypeMenuRef, &menu);
    ev::GetEventParameter(event, menus::kParamMenuFirstOpen, ev::kTypeBoolean, nullptr, 1, nullptr, &first);
    // The first-open flag keeps this to once per round of menu tracking, rather than each time the
    // mouse returns to the menu. The event is still reported as not handled, so the menu opens as
    // usual.
    if (Is(menu, gChartMenu) && first) ChartMenuCheck();
    return ev::kEventNotHandledErr;
  }
  // A command that cannot run yet shows disabled, whatever its row's rules.
  ev::Command command{};
  // The attribute test guards menuRef and menuItem, which are used below to disable the item: they
  // mean something only when the command came from a menu. Other status requests go straight to
  // UpdateCommandStatus.
  if (ReadCommand(event, &command) && (command.attributes & menus::kCommandFromMenu)) {
    const AppCommandEntry* row = FindCommandRow(command.commandID);
    // A command in no row counts as built at this point and is left to UpdateCommandStatus. The
    // update-check test that follows looks at the identifier alone, so it works with or without a
    // row.
    bool notBuilt = row && !IsRowBuilt(*row);
    // Check for Updates needs a configured feed.
    if (command.commandID == FourCC("ckup") && !UpdateFeedConfigured()) notBuilt = true;
    if (notBuilt) {
      // Returning right after this keeps UpdateCommandStatus from deciding the item's state as
      // well; falling through to it could undo the disabling.
      menus::DisableMenuItem(command.menuRef, command.menuItem);
      return ev::kNoErr;
    }
  }
  return UpdateCommandStatus(event);
}

// Both parameters are ignored. While this answers 0, HandleMenuTargetEvents reads no string from
// either list and draws its message with a length of zero.
int16_t findMenuItem(int16_t, uint16_t) { return 0; }

// Shows the status text for the item under the mouse. It only observes: both ways out report the
// event as not handled, so menu tracking goes on as it would without it.
OSStatus HandleMenuTargetEvents(ev::EventHandlerCallRef, ev::EventRef event, void*) {
  uint32_t menu = 0;
  MenuItemIndex item = 0;
  ev::GetParamUInt32(event, ev::kParamDirectObject, menus::kTypeMenuRef, &menu);
  ev::GetEventParameter(event, menus::kParamMenuItemIndex, menus::kTypeMenuItemIndex, nullptr, sizeof item,
                        nullptr, &item);
  int16_t id = menus::GetMenuID(menu);
  // Tracking can report the same item over and over, and this skips the redraw for repeats. Going
  // from item 3 to item 4, or to item 3 of a menu with another ID, gets past the test.
  if (id == stLastMenu && item == stLastMenuItem) return ev::kEventNotHandledErr;
  stLastMenu = id;
  stLastMenuItem = item;
  // A Pascal string: one length byte and room for 255 characters. Zeroing it gives a length of 0,
  // which is what gets drawn when no text is found below.
  unsigned char text[256] = {0};
  // An item of 0 means that the mouse is on no item. The lookup is skipped then but the drawing
  // below is not, so the text of the item just left does not stay on show.
  if (id > 0 && item != 0 && menus::IsValidMenu(menu)) {
    // An index stands for the same item in both lists; only the list differs, so that a disabled
    // item can have a text of its own. The two lists must be kept in step.
    int16_t list = menus::IsMenuItemEnabled(menu, item) ? kEnabledHelpList : kDisabledHelpList;
    int16_t index = findMenuItem(id, item);
    if (index > 0) QPGetIndString(text, list, index);
  }
  shell_entry::DrawMessageText(text);
  return ev::kEventNotHandledErr;
}

OSStatus HandleRefusedCommandKey(ev::EventHandlerCallRef call, ev::EventRef event, void*) {
  // The rest of the chain goes first, so a key that another handler takes never beeps. Any result
  // other than "not handled", errors included, is returned as it is.
  OSStatus result = ev::CallNextEventHandler(call, event);
  if (result != ev::kEventNotHandledErr) return result;
  char key = 0;
  uint32_t modifiers = 0;
  ev::GetEventParameter(event, ev::kParamKeyChar, ev::kTypeChar, nullptr, 1, nullptr, &key);
  ev::GetParamUInt32(event, ev::kParamKeyModifiers, ev::kTypeUInt32, &modifiers);
  // Only a key that belongs to a menu item is refused here. For any other key the event stays
  // unhandled, with no beep, and later handling can still have it.
  if (!menus::FindMenuKeyItem(key, modifiers)) return result;
  ev::SysBeep(1);
  // Reporting the key as handled after the beep stops it here, so it is not passed on, for
  // instance to be taken as typing.
  return ev::kNoErr;
}

// Hands over a function, not a table, so each lookup goes through FindCommandRow at the time it is
// made and follows a later UseCommandTable.
void InstallCommandChecks() { SetMenuCheckLookup(CheckOfCommand); }
