#include "io/notebook_print_records.h"

#include <cstring>

#include "document/notebook.h"
#include "document/notebook_services.h"
#include "foundation/handles.h"
#include "platform/memory/memory.h"
#include "platform/memory/owned_handle.h"
#include "platform/print/print.h"
#include "platform/print/print_info.h"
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

namespace notebook_entry {

// The printable area of a notebook's page format: the default one for a
// notebook without a format of its own (0), else the format its handle holds.
bool PageRectOfFormat(uint32_t format, Rect* out) {
  prt::PageFormat f = prt::DefaultPageFormat();
  if (format != 0 && !PageFormatOfHandle(Handle(format), &f)) return false;
  *out = prt::AdjustedPageRect(f);
  return true;
}
// A notebook's print settings and page format where it has none: from its
// old-style print record, else from its paper record, else the defaults.
bool DefaultPrintSetup(bool, Handle oldRecord, const uint8_t* paper, uint32_t* settings, uint32_t* format) {
  QPPrintInfo info;
  if (!(oldRecord && SetPrintInfoWithTHPrint(&info, oldRecord)) && paper) {
    WindowsPageFormat w;
    std::memcpy(&w, paper, sizeof w);
    prt::PageFormat f{double(w.paperWidth), double(w.paperHeight), double(w.left), double(w.top), double(w.right),
                      double(w.bottom)};
    if (w.paperHeight > 0 && w.paperWidth > 0 && f.right > f.left && f.bottom > f.top && f.right <= f.paperWidth &&
        f.bottom <= f.paperHeight) {
      info.format = f;
      info.hasFormat = true;
    }
  }
  if (OpenPrinter(&info) != 0) return false;
  ClosePrinter(&info);
  mem::OwnedHandle pageFormat(NewPageFormatHandle(info.format));
  // The settings the print dialog starts from are the program's own each
  // time: the handle only marks that the notebook has them.
  mem::OwnedHandle printSettings(mem::NewClearHandle(4));
  if (!pageFormat || !printSettings) return false;
  *format = pageFormat.Release().ref;
  *settings = printSettings.Release().ref;
  return true;
}

void InitPrintRecords(Handle notebook) { ::InitPrintRecords(notebook); }

}  // namespace notebook_entry
