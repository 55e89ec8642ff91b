#include "io/notebook_print_records.h"

#include <cstring>

#include "document/notebook.h"
#include "document/notebook_services.h"
#include "foundation/handles.h"
#include "prefs/prefs_file.h"

int16_t InitPrintRecords(Handle notebook) {
  NoteBookRec* nb = NoteBookPtr(notebook);
  if (!nb) return 1;
  PackedHandle* records[] = {&nb->oldDrawPrint, &nb->oldSheetPrint, &nb->kept162[0], &nb->kept162[1],
                             &nb->kept162[2]};
  for (PackedHandle* record : records) {
    Handle h = *record;
    *record = Handle();
    if (IsValidHdl(h)) DeleteHandle(h);
  }
  return 1;
}

bool PreferredPageSize(DrawingPageSize* out) {
  if (!currentPrefs || mem::GetSize(currentPrefs) != kPrefsSize) return false;
  const PrefsRecord* p = *currentPrefs;
  if (!(p->flags2 & kPrefsUseDefaultPage)) return false;
  DrawingPageSize page;
  std::memcpy(&page, p->defaultPage, sizeof page);
  // A cleared record would give the new notebook pages of no size.
  if (page.pageHeight <= 0 || page.pageWidth <= 0) return false;
  *out = page;
  return true;
}

void InstallNotebookPrintRecords() {
  NotebookServices notebook = NotebookServicesNow();
  notebook.initPrintRecords = [](Handle h) { InitPrintRecords(h); };
  notebook.preferredPageSize = PreferredPageSize;
  SetNotebookServices(&notebook);
}
