// The installed neighbour services of the notebook and the small wrappers that
// read them (see notebook_services.h).
#include "document/notebook_services.h"

#include "platform/windows/windows.h"

namespace {
// Holds one table of entry points that other subsystems fill in. WindowStateOf finds a window's
// state handle, and the read and write wrappers pass it on to the table only when it is not null.
NotebookServices gServices{};
}

void SetNotebookServices(const NotebookServices* services) {
  // Replaces the whole table, so an entry from an earlier call is lost unless the new record
  // repeats it.
  gServices = services ? *services : NotebookServices{};
}

const NotebookServices& NotebookServicesNow() { return gServices; }

Handle WindowStateOf(WindowRef window) {
  if (window == 0 || !win::IsValidWindow(window)) return nullptr;
  return Handle(win::GetWRefCon(window));
}

bool ReadViewState(WindowRef window, SheetViewState* out) {
  Handle state = WindowStateOf(window);
  return state && CallNotebook(&NotebookServices::readViewState, state, out);
}

void WriteViewState(WindowRef window, const SheetViewState& in) {
  Handle state = WindowStateOf(window);
  if (state) CallNotebook(&NotebookServices::writeViewState, state, &in);
}

Handle GetCurrentNoteBook() {
  return CallNotebook(&NotebookServices::currentNotebook);
}

WindowRef GetCurrentDocumentWindow() {
  return CallNotebook(&NotebookServices::currentDocumentWindow);
}
