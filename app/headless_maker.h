// What the build's headless makers share (the welcome notebook, the user
// guide's pictures of its first steps): the program's own start-up in a
// scratch home of their own, so that no preferences of whoever builds take
// part; the menus' commands chosen as a menu chooses them; cells typed into
// the edit line as the keyboard types them; and alerts named on standard
// error with their default answer, since nobody is there to answer them.
#pragma once

#include <cstdint>
#include <string>

#include "platform/events/events.h"

// The maker's one argument, the folder it writes into, with a slash after
// it; false, the usage said on standard error, when it is not given.
bool FolderArgument(int argc, char** argv, std::string* folder);
// Makes the scratch home, points the program's folders at it and starts the
// program; false when either fails. `name` begins the alerts' lines.
bool StartHeadlessMaker(const char* name, std::string* home);
// Removes the scratch home.
void EndHeadlessMaker(const std::string& home);
// The menu command of the four-character code, chosen as its menu item is.
OSStatus ChooseMenuCommand(const char (&code)[5]);
// Types the text into the cell's edit line and presses Return; false when
// no data sheet is in front or the sheet refuses the key.
bool TypeIntoCell(int16_t row, int16_t column, const std::string& text);
