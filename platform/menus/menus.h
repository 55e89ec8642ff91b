// Menus, the menu list and menu bars.
//
// A menu is a 32-bit reference (MenuRef) into this layer's menu table, so
// records may hold it. It has a 16-bit ID, a UTF-8 title and numbered items
// (from 1); item 0 stands for the menu as a whole where an enabled state or a
// property is asked for. Each item carries UTF-8 text, a four-character
// command identifier (0 for none), an enabled state, a mark character (18 is
// the check mark), a command key with its modifiers, an optional submenu, a
// separator flag, and properties stored under (creator, tag).
//
// The menu list holds the menus of the installed menu bar, in order, and the
// hierarchical menus (submenus and pop-ups) that were inserted beside them.
// A menu bar is a memory Handle holding the references of the bar's menus:
// GetMenuBar answers a copy of the installed one, SetMenuBar installs one,
// and a bar handle may be duplicated like any handle. Bars share their menu
// objects, so an item's state carries over from one bar to the next.
//
// Custom menu definitions, tracking, pop-ups and the menu events live in
// menu_defs.h and menu_tracking.h.
#pragma once

#include <cstdint>
#include <string>

#include "platform/graphics/geometry.h"
#include "platform/memory/fourcc.h"  // OSType
#include "platform/memory/memory.h"

typedef uint32_t MenuRef;
typedef int16_t MenuID;
typedef uint16_t MenuItemIndex;
typedef uint32_t MenuCommand;

namespace menus {

// Mark characters.
enum : uint8_t { kNoMark = 0, kCheckMark = 18, kDiamondMark = 19 };

// Modifiers of an item's command key. 0 means the Command key alone.
enum : uint8_t {
  kMenuNoModifiers = 0,
  kMenuShiftModifier = 1,
  kMenuOptionModifier = 2,
  kMenuControlModifier = 4,
  kMenuNoCommandModifier = 8,  // the key works without Command
};

// InsertMenu's beforeID for a hierarchical (submenu or pop-up) menu.
constexpr MenuID kInsertHierarchicalMenu = -1;

// --- menus ---------------------------------------------------------------------
// A new empty, enabled menu; 0 when the table is full.
MenuRef NewMenu(MenuID id, const std::string& titleUtf8);
// Takes the menu out of the menu list and every bar's use, sends a custom
// definition its dispose message, and frees it. Items whose submenu it was
// lose their submenu.
void DisposeMenu(MenuRef menu);
bool IsValidMenu(MenuRef menu);
MenuID GetMenuID(MenuRef menu);  // 0 for a stale reference
void SetMenuID(MenuRef menu, MenuID id);
std::string GetMenuTitle(MenuRef menu);

// --- items ---------------------------------------------------------------------------
uint16_t CountMenuItems(MenuRef menu);
// Appends an item; answers its index (0 when the menu is stale).
MenuItemIndex AppendMenuItem(MenuRef menu, const std::string& textUtf8, MenuCommand command = 0);
MenuItemIndex AppendSeparator(MenuRef menu);
// Inserts an item after item afterItem (0: at the start); answers its index.
MenuItemIndex InsertMenuItem(MenuRef menu, MenuItemIndex afterItem, const std::string& textUtf8,
                             MenuCommand command = 0);
void DeleteMenuItem(MenuRef menu, MenuItemIndex item);
// Appends empty items or deletes items from the end until the menu has count.
void SetMenuItemCount(MenuRef menu, uint16_t count);

std::string GetMenuItemText(MenuRef menu, MenuItemIndex item);
void SetMenuItemText(MenuRef menu, MenuItemIndex item, const std::string& textUtf8);
MenuCommand GetMenuItemCommandID(MenuRef menu, MenuItemIndex item);
void SetMenuItemCommandID(MenuRef menu, MenuItemIndex item, MenuCommand command);
bool IsSeparator(MenuRef menu, MenuItemIndex item);
void SetSeparator(MenuRef menu, MenuItemIndex item, bool separator);

// Item 0 enables or disables the whole menu. A disabled menu keeps its items'
// own states; none of them can be chosen while it is disabled.
void EnableMenuItem(MenuRef menu, MenuItemIndex item);
void DisableMenuItem(MenuRef menu, MenuItemIndex item);
// The item's own state (item 0: the menu's).
bool IsMenuItemEnabled(MenuRef menu, MenuItemIndex item);
// The item can be chosen: it exists, is no separator, it and its menu are enabled.
bool IsMenuItemSelectable(MenuRef menu, MenuItemIndex item);

uint8_t GetItemMark(MenuRef menu, MenuItemIndex item);
void SetItemMark(MenuRef menu, MenuItemIndex item, uint8_t mark);
void CheckMenuItem(MenuRef menu, MenuItemIndex item, bool checked);  // kCheckMark or none

// The command key is a character ('S'); letters match either case.
char GetItemCommandKey(MenuRef menu, MenuItemIndex item);  // 0 for none
void SetItemCommandKey(MenuRef menu, MenuItemIndex item, char key);
uint8_t GetMenuItemModifiers(MenuRef menu, MenuItemIndex item);
void SetMenuItemModifiers(MenuRef menu, MenuItemIndex item, uint8_t modifiers);

MenuRef GetMenuItemHierarchicalMenu(MenuRef menu, MenuItemIndex item);  // 0 for none
void SetMenuItemHierarchicalMenu(MenuRef menu, MenuItemIndex item, MenuRef submenu);

// Properties of an item (item 0: of the menu itself) under (creator, tag).
// Get answers false when there is none or it does not fit bufferSize (the
// size it has is then in *outSize when outSize is not null).
bool SetMenuItemProperty(MenuRef menu, MenuItemIndex item, OSType creator, OSType tag,
                         uint32_t size, const void* data);
bool GetMenuItemProperty(MenuRef menu, MenuItemIndex item, OSType creator, OSType tag,
                         uint32_t bufferSize, uint32_t* outSize, void* buffer);

// --- commands ----------------------------------------------------------------------
// The index-th (from 1) item carrying command, in the menu and then its
// submenus depth first; with menu 0, in the menus of the menu list in order
// (bar menus first, then hierarchical menus) and their submenus. Answers
// false when there is none.
bool GetIndMenuItemWithCommandID(MenuRef menu, MenuCommand command, uint16_t index,
                                 MenuRef* outMenu, MenuItemIndex* outItem);
// Act on every item carrying the command, searched as above.
void EnableMenuCommand(MenuRef menu, MenuCommand command);
void DisableMenuCommand(MenuRef menu, MenuCommand command);
// Act on the first item carrying the command.
bool IsMenuCommandEnabled(MenuRef menu, MenuCommand command);
void SetMenuCommandMark(MenuRef menu, MenuCommand command, uint8_t mark);
uint8_t GetMenuCommandMark(MenuRef menu, MenuCommand command);

// --- the menu list and menu bars ------------------------------------------------
// Inserts the menu into the menu bar before the menu whose ID is beforeID
// (at the end when there is none, or for 0), or among the hierarchical menus
// for kInsertHierarchicalMenu. A menu that is in the list already stays where
// it is.
void InsertMenu(MenuRef menu, MenuID beforeID);
// Takes the menu with this ID out of the menu list (bar or hierarchical).
void DeleteMenu(MenuID id);
// The menu of the list with this ID (bar menus first), or 0.
MenuRef GetMenuHandle(MenuID id);
bool IsMenuInList(MenuRef menu);
// Empties the menu bar (the hierarchical menus stay).
void ClearMenuBar();
uint16_t CountMenuBarMenus();
MenuRef GetMenuBarMenu(uint16_t index);  // from 1; 0 past the end

// A new handle holding the installed bar's menus and hierarchical menus.
Handle GetMenuBar();
// Installs a bar handle made by GetMenuBar (or a duplicate of one); the
// handle stays the caller's. Stale menus in it are skipped. Answers false for
// a handle that is not a menu bar.
bool SetMenuBar(Handle bar);
// A new bar handle of the given menus (no hierarchical menus), for code that
// composes bars without installing them.
Handle NewMenuBar(const MenuRef* menus, uint16_t count);
// The menus a bar handle holds, in order (bar menus only).
uint16_t CountBarMenus(Handle bar);
MenuRef GetBarMenu(Handle bar, uint16_t index);  // from 1

// The Help menu, made on first use with the title "Help" and kHelpMenuID. It
// has no items of the system's here, so the program's own start at
// *firstCustomItem (may be null). Once made it is the last menu of every
// installed bar: InsertMenu at the end puts menus before it.
constexpr MenuID kHelpMenuID = -16490;
MenuRef GetHelpMenu(MenuItemIndex* firstCustomItem);

// Disposes every menu and forgets the menu bar (tests).
void ResetMenus();

}  // namespace menus
