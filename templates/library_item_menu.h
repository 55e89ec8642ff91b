// The library window's small menu and what it does to the selected item:
// Rename… asks for a new name, Delete takes the item out. Both are off when
// nothing is selected or the library is read-only. A change the library file
// cannot take beeps and leaves the file and the window as they were.
#pragma once

#include <cstdint>
#include <string>

#include "platform/graphics/geometry.h"
#include "platform/windows/windows.h"

enum : int16_t { kLibMenuRename = 1, kLibMenuDelete = 2 };

// Whether the small menu's items are on for the window as it is.
bool LibMenuItemOn(WindowRef window, int16_t item);
// 1 when the item was renamed, or deleted, and the window shows it; else 0.
int16_t RenameLibItem(WindowRef window, int16_t index, const std::string& name);
int16_t DeleteLibItem(WindowRef window, int16_t index);
// Carries out a choice of the small menu on the selected item.
void DoLibMenuChoice(WindowRef window, int16_t item);
// Pops the small menu up under its title and carries out the choice.
void TrackLibMenu(WindowRef window);
