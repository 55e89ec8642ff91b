// The Open Recent submenu of the File menu: the notebooks most recently
// opened or saved, newest first.
//
// The list lives in the preference key "Recent Docs" as an array of
// dictionaries {"Name": the file's name, "Alias": the file's absolute path
// with its links resolved}. A file is one entry however often it is added:
// entries are told apart by the file, not by the name, so two files of the
// same name in different folders both stay. The stored list keeps at most
// kRecentItemsStored entries; the submenu shows the first kRecentItemsShown
// that still name a file. The submenu ends with a separator and the Clear
// Menu command ('ORCM'); the recent items come before them, each carrying
// its file's path as the item property ('RecM', 'File').
#pragma once

#include <cstdint>
#include <string>

#include "platform/events/events.h"
#include "platform/menus/menus.h"

constexpr const char kRecentDocsKey[] = "Recent Docs";
constexpr uint16_t kRecentItemsShown = 8;
constexpr size_t kRecentItemsStored = 32;
constexpr int16_t kRecentFileGoneMessage = 7001;

// OS status answers of the building blocks.
constexpr OSStatus kRecentParamErr = -50;
constexpr OSStatus kRecentPrefsErr = -4960;

// The File menu's recent items submenu (0: none), whose commands the menu
// routing sends by item.
extern MenuRef gRecentItemsMenu;

// Finds the submenu of the File menu item carrying 'OPNR', keeps it in
// gRecentItemsMenu, shows at most kRecentItemsShown and fills it.
void InitRecentItemsMenu();
// Puts the file at the top of the list (preferences written) and rebuilds
// the submenu; 0, or the error of a file that is not there.
OSStatus AddRecentItem(const std::string& path);
// 'ORCM': empties the list; 1.
int16_t ClearRecentItems(MenuCommand command);
// Opens the file of the recent item; the open's answer, 0 when the file is
// gone (the user is told and the submenu rebuilt).
int16_t OpenRecentFile(int16_t item);

OSStatus RecentItems_SetMaxItems(MenuRef menu, uint16_t maximum);
OSStatus RecentItems_GetMaxItems(MenuRef menu, uint16_t* maximum);
OSStatus RecentItems_PopulateMenu(MenuRef menu, const char* key, MenuCommand command);
OSStatus RecentItems_Update(const char* key, const std::string& path, bool synchronize);
OSStatus RecentItems_Clear(const char* key);
OSStatus RecentItems_GetMenuItemFile(MenuRef menu, MenuItemIndex item, std::string* path);
