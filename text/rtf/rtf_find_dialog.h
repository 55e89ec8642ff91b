// The rich-text editor's find dialog.
#pragma once

#include <string>

// Asks for the text to find; false when cancelled or empty.
bool AskFindText(std::u16string* text);
