// Makes the outliner and the slide sorter reachable from the rest of the
// program: the notebook's window classes for the outline and the sorter
// sheet, the initialisation of new sorter sheets, the slide list made on
// first use, and the repair of an opened notebook's slide list.
#pragma once

#include "sheet/sheet_services.h"

void InstallPresentation();

// Entries of the DataSheetServices this file defines.
namespace sheet_entry {
void FixupOpenedNotebook(WindowRef window, Handle notebook);
int16_t GetASorter();
bool SlideWindow(WindowRef window);

}  // namespace sheet_entry
