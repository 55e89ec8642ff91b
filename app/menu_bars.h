// The program's menu bars, one per kind of front window, and the menus made
// beside them at start-up: the chart submenus, the contextual menus of
// drawing windows and the graphics pop-ups (colour, text colour, pattern,
// line weight and the two tool pop-ups).
//
// InstallMenuBars builds five bars from the nib "menubars": each is the base
// bar "Base MenuBar" with the menus of its window class inserted before the
// Window menu (ID 800). The bars share their menu objects, so an item's
// enabled state and marks carry over when the bar changes. The bars are
// kept by name in gQPMenuBars; QPSetMenuBar installs the one for a window's
// class when that window comes to the front. Nothing here reports an error:
// a missing nib or nib object leaves its menu or bar absent, and a missing
// bar leaves the installed one in place.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "platform/menus/menus.h"
#include "platform/windows/windows.h"

// The bars by name ("Chart MenuBar", "Data MenuBar", "Slide MenuBar",
// "Template MenuBar", "Background MenuBar"). The handles are never freed.
typedef std::map<std::string, Handle> MenuBarDictionary;
extern MenuBarDictionary* gQPMenuBars;  // null until the first InstallMenuBars

// Menus of the nib "menubars" that other code fills and attaches.
extern MenuRef gChartMenu;
extern MenuRef gChartOptionsSubMenu;
extern MenuRef gChartShowValuesSubMenu;
extern MenuRef gAxisSubMenu;
extern MenuRef gLabelsSubMenu;
extern MenuRef gGridSubMenu;
// The contextual menus of drawing windows (nib "DrawWindowPopups").
extern MenuRef gChartContextualMenu;
extern MenuRef gObjectContextualMenu;
// The graphics pop-ups.
extern MenuRef gTextColorMenu;   // ID 55, the submenu of the 'TEXC' item
extern MenuRef gLineWeightMenu;  // ID 56
extern MenuRef gColorMenu;       // ID 57
extern MenuRef gPatternMenu;     // ID 58
extern MenuRef gToolRectMenu;    // ID 105
extern MenuRef gToolEyeMenu;     // ID 106

// The command of item (from 1) of the text colour submenu: item - 256 as an
// unsigned 32-bit number, so that a choice there arrives as a command with
// an identifier and from that menu.
inline MenuCommand TextColorItemCommand(int16_t item) { return MenuCommand(int32_t(item) - 256); }

// The start-up entry: builds the bars and lets the window kit install the
// front window's bar on activation.
void InstallStandardMBar();
void InstallMenuBars();
void CreateSpecialMenus();
void InstallCustomMenus();

// Installs the bar stored under name; nothing changes when there is none.
void SetQPMenuBar(const std::string& name);
// Installs the bar of a program window's class: data and text windows the
// data bar, drawing windows the chart bar, sorter and slide windows the
// slide bar, background and template windows their own; any other window
// leaves the installed bar.
void QPSetMenuBar(WindowRef window);
