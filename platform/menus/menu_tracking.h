// Choosing from menus: tracking the mouse through the menu bar, pop-up menus
// and their submenus, and command keys.
//
// A choice is answered as (menu ID << 16) | item, 0 when nothing was chosen.
// While a menu is shown its definition receives the size, pop-up, draw, find
// and hilite messages of menu_defs.h, drawn into a port of the menu's own.
//
// The mouse comes from a mouse source: it answers the current global
// position and whether the button is still down, so a tracking loop replays
// a drag point by point. The display backend and the event layer install
// theirs; tests script one.
//
// The program learns of the menus through menu hooks: a menu is opening
// (first: the first time since tracking began), an item with a command is
// about to be shown or matched by its command key and may be enabled or
// disabled now (status update), and the item under the mouse changed
// (target). Hooks are optional.
#pragma once

#include <cstdint>

#include "platform/menus/menu_defs.h"

namespace menus {

typedef bool (*MouseSource)(Point* where);
void SetMouseSource(MouseSource source);  // null: no mouse, tracking ends at once

// A click on a title of the bar (pressed and released there) leaves its menu
// open, as on the desktop: tracking then follows the mouse with the button
// up and takes the next press from the next-input source, which waits for
// the next press, move or key press and answers its kind, the mouse and
// the key's character (kNextInputNone when none can come). A press on an
// item chooses it at release; on another title opens that menu; on the
// open title, outside the menus, or Escape closes them. The event layer
// installs its source; with none, a click closes the menu again.
enum NextInput { kNextInputNone = 0, kNextInputPress = 1, kNextInputMove = 2, kNextInputKey = 3 };
typedef NextInput (*NextInputSource)(Point* where, char* key);
void SetNextInputSource(NextInputSource source);

// What a menu tells while it tracks: it opens (first: the first time this
// tracking), an item's status is wanted, the item under the mouse changed.
// The program runs with the menu events' hooks (EventMenuHooks), which post
// these as events.
struct MenuHooks {
  void (*opening)(MenuRef menu, bool first) = nullptr;
  void (*updateStatus)(MenuRef menu, MenuItemIndex item, MenuCommand command) = nullptr;
  void (*targeted)(MenuRef menu, MenuItemIndex item) = nullptr;
};
// Replaces the hooks (seam for tests: they watch the hooks called directly).
void SetMenuHooks(const MenuHooks& hooks);
const MenuHooks& MenuHooksNow();

inline MenuID ChoiceMenuID(int32_t choice) { return MenuID(choice >> 16); }
inline MenuItemIndex ChoiceItem(int32_t choice) { return MenuItemIndex(choice & 0xFFFF); }

// Shows the menu with item popUpItem at (top, left) of the screen and tracks
// the mouse until the button goes up. Hierarchical items open their submenus
// beside them. The choice is the enabled item under the mouse at release.
int32_t PopUpMenuSelect(MenuRef menu, int16_t top, int16_t left, MenuItemIndex popUpItem);

// The menu bar's titles: where each title lies on the screen (index from 1).
Rect GetMenuTitleRect(uint16_t index);
// Tracks a press in the menu bar at start: the menu under the mouse opens
// below its title, moving to another title opens that menu; a click leaves
// it open (see SetNextInputSource).
int32_t MenuSelect(Point start);

// The item of the installed bar (and its submenus) whose command key is key
// with exactly these modifiers (ev modifier bits: 0x100 Command, 0x200
// Shift, 0x800 Option, 0x1000 Control). Its status is updated first; a
// disabled item or menu answers 0.
int32_t MenuKey(char key, uint32_t modifiers);
// The item the key would choose were it enabled, as a choice; 0 when no item
// has that command key. Asks no status update.
int32_t FindMenuKeyItem(char key, uint32_t modifiers);

// The menus shown while tracking, outermost first (index from 0): each one's
// menu, rectangle on the screen and the port it is drawn in. The display
// backend presents them; false past the last.
bool GetShownMenu(uint16_t index, MenuRef* menu, Rect* bounds, gfx::Port* port);

// The menu and item of a choice (the menu list is searched by ID; submenus
// of the bar too).
bool MenuOfChoice(int32_t choice, MenuRef* outMenu, MenuItemIndex* outItem);

}  // namespace menus
