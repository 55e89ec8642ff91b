// Puts the template libraries in place for the layers below: the window
// kit, the data sheet and the New Chart panel show, hide and open library
// windows through it. Called from the program's start-up.
#pragma once

#include "chart/objects/kind_chooser.h"
#include "sheet/sheet_services.h"

void InstallTemplates();

// Entries of the DataSheetServices this file defines.
namespace sheet_entry {
void ShowLibraries(bool show);

}  // namespace sheet_entry

// Entries of the KindChooserServices this file defines.
namespace kind_chooser_entry {
bool IsUserLibraryWindow(WindowRef window);
}  // namespace kind_chooser_entry

// Entries of the DropServices this file defines.
namespace drop_entry {
// A library item dropped on the outline or a sorter view, made a new slide.
void LibrarySlide(WindowRef library, int16_t index, WindowRef window);
}  // namespace drop_entry
