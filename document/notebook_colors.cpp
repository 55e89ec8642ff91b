// The notebook as the drawing layer's colour source. See notebook_colors.h.
#include "document/notebook_colors.h"

#include "document/notebook.h"
#include "document/notebook_services.h"
#include "drawkit/colors.h"

namespace {

// Returns false and leaves out untouched when there is no current notebook.
bool CurrentColors(NotebookColors* out) {
  NoteBookRec* nb = NoteBookPtr(GetCurrentNoteBook());
  if (!nb) return false;
  *out = NotebookColors{nb->colorList, nb->colorTable, nb->userColorValues, nb->userSpotColors};
  return true;
}

// Takes ownership of table: it ends up in the notebook header or, with no notebook to hold it, is
// disposed here, so callers must not free it afterwards.
void SetCurrentColorTable(Handle table) {
  NoteBookRec* nb = NoteBookPtr(GetCurrentNoteBook());
  if (!nb) {
    mem::DisposeHandle(table);
    return;
  }
  Handle old = nb->colorTable;
  nb->colorTable = table;
  // Passing the handle already stored must not free it, or the header would keep naming a disposed
  // table.
  if (old && old != table) mem::DisposeHandle(old);
}

}  // namespace

void InstallNotebookColors() {
  static NotebookColorsAccess access{};
  access.get = CurrentColors;
  access.setColorTable = SetCurrentColorTable;
  SetNotebookColorsAccess(&access);
}
