// The notebook's entries of the window kit and the data sheet (its window
// class, changed mark and display), as the program installs them with the
// others (InstallNotebookServices, in the application above the programs
// that test this layer).
#pragma once

#include "sheet/cell_entry.h"
#include "sheet/data_window.h"
#include "sheet/sheet_display.h"
#include "tests/ui/windows/window_kit_notebook.h"

inline void AddSheetNotebookEntries(NotebookServices& s) {
  AddWindowKitNotebookEntries(s);
  s.dataWindClass = DataWindClass;
  s.setDirty = SetDirty;
  s.displaySheet = DisplaySheet;
}
