// The one file a notebook is bound to (see notebook_file.h).
#include "ui/windows/notebook_file.h"

#include "document/notebook.h"
#include "foundation/handles.h"
#include "ui/windows/window_state.h"

namespace {

// Reads and writes a notebook's file spec in the state record behind its sheetState handle. The
// public calls go through SheetViewsState, which gives null for a missing notebook or an invalid
// or undersized handle; a read then yields a cleared spec and a write does nothing.
WStateData* SheetViewsState(Handle notebook) {
  NoteBookRec* nb = NoteBookPtr(notebook);
  if (!nb) return nullptr;
  Handle state = nb->sheetState;
  if (!IsValidHdl(state) || mem::GetSize(state) < int32_t(sizeof(WStateData))) return nullptr;
  return reinterpret_cast<WStateData*>(*state);
}

}  // namespace

files::Spec NotebookFileSpec(Handle notebook) {
  const WStateData* s = SheetViewsState(notebook);
  return s ? files::Spec(s->fileSpec) : files::Spec{};
}

void SetNotebookFileSpec(Handle notebook, const files::Spec& spec) {
  if (WStateData* s = SheetViewsState(notebook)) s->fileSpec = spec;
}

std::string NotebookFilePath(Handle notebook) {
  const files::Spec spec = NotebookFileSpec(notebook);
  // A zero first byte in the name marks a notebook without a file.
  if (spec.name[0] == 0) return std::string();
  return files::SpecPath(spec);
}
