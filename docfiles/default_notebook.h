// The default notebook and the welcome notebook: documents that File New and
// the first launch open as new, untitled documents. The default notebook is
// the user's own in the user's data folder, else the one kept beside the
// application package; the welcome notebook stands beside the package or (the
// one the program ships) in its Resources folder. The default notebook's name is item 5 of string list
// 4000, the welcome notebook's item 27 (titled by item 28); a list without
// the name, or no such file, opens nothing.
#pragma once

#include <cstdint>

// Opens the welcome notebook while the welcome flag is set (and clears it),
// else the default notebook; 1 opened, 0 not.
int16_t OpenDefault();
// The flag that asks for the welcome notebook, which the start-up owns
// (set on the program's first launch for the user); null: never.
void SetWelcomeDocumentFlag(bool* flag);
