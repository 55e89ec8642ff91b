// The notebook's entries of the window kit (view states, the current
// document, untitled numbering), as the program installs them with the
// others (InstallNotebookServices, in the application above the programs
// that test this layer).
#pragma once

#include "document/notebook_services.h"
#include "ui/windows/doc_list.h"
#include "ui/windows/window_kit_entries.h"

inline void AddWindowKitNotebookEntries(NotebookServices& s) {
  s.readViewState = notebook_entry::ReadState;
  s.writeViewState = notebook_entry::WriteState;
  s.disposeViewState = notebook_entry::DisposeState;
  s.currentNotebook = notebook_entry::CurrentNotebook;
  s.currentDocumentWindow = notebook_entry::CurrentWindow;
  s.nextDocumentNumber = notebook_entry::NextDocumentNumber;
}
