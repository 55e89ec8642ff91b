// The library window's small menu and what it does to the selected item:
// Rename… asks for a new name, Delete asks and takes the item out; below a
// separator, one item a library item jumps to it. Rename and Delete are off
// when nothing is selected or the library is read-only. A change the library
// file cannot take beeps and leaves the file and the window as they were.
#pragma once

#include <cstdint>
#include <string>

#include "platform/graphics/geometry.h"
#include "platform/windows/windows.h"

// Menu items: 3 is the separator, library item i is menu item i + 4.
enum : int16_t { kLibMenuRename = 1, kLibMenuDelete = 2, kLibMenuSeparator = 3, kLibMenuFirstItem = 4 };
// The question before an item is deleted (Yes / No, the item's name as ^1).
constexpr int16_t kDeleteLibItemMessage = 62;
// The alert of a name that an item of the library already bears.
constexpr int16_t kDuplicateLibItemNameMessage = 89;

// Whether the small menu's items are on for the window as it is.
bool LibMenuItemOn(WindowRef window, int16_t item);
// 1 when the item was renamed and the window shows it; else 0.
int16_t RenameLibItem(WindowRef window, int16_t index, const std::string& name);
// Deletes the item at once (no question): the number of items left, or -1
// when nothing was deleted.
int16_t DeleteLibItem(WindowRef window, int16_t index);
// Asks for an item's name with the name dialog dialogId (name: length-
// prefixed, in and out, in a buffer of size bytes, at most 256). A name that
// an item of the window's library already bears, the renamed item's own
// current name included, shows alert 89 and the dialog stays open for
// another. 1 when a name was accepted, 0 when the dialog was cancelled or
// could not be opened.
int16_t NameLibDialog(WindowRef window, int16_t dialogId, unsigned char* name, int16_t size);
// Carries out a choice of the small menu: Rename or Delete on the selected
// item, or the jump to a library item.
void DoLibMenuChoice(WindowRef window, int16_t item);
// Pops the small menu up under its title and carries out the choice.
void TrackLibMenu(WindowRef window);
