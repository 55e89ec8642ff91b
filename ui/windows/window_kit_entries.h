// The entries the window kit installs in the layers below it: the window
// view the large-coordinate conversions read, the tool a window has chosen,
// where the tool palette is, and the notebook's access to view states.
#pragma once

#include "document/notebook_services.h"

void InstallWindowKitEntries();

// Entries of the NotebookServices this file defines: a window's stored
// state record read, written and freed.
namespace notebook_entry {
bool ReadState(Handle state, SheetViewState* out);
void WriteState(Handle state, const SheetViewState* in);
void DisposeState(Handle state);
}  // namespace notebook_entry
