// The presentation's services to the notebook and sheet layers (see
// presentation_install.h).
#include "presentation/presentation_install.h"

#include "document/notebook_services.h"
#include "outline/outline_pages.h"
#include "presentation/outliner_class.h"
#include "presentation/slide_class.h"
#include "presentation/slide_list.h"
#include "presentation/sorter_class.h"
#include "sheet/sheet_services.h"
#include "ui/windows/doc_list.h"
#include "ui/windows/scroll_steps.h"
#include "ui/windows/window_services.h"

namespace {

// An opened notebook: the outline is linked first, then the slide list is
// repaired against what the file held.
void FixupOpened(WindowRef window, Handle notebook) {
  FixupOutliner(window, notebook);
  FixUpSorters(notebook);
}

}  // namespace

void InstallPresentation() {
  // The list view scrolls by rows, one slide a row.
  SetSorterLayoutProc([](WindowRef, int16_t* perRow, bool* thumbnails) {
    const SorterDataRec* h = SorterHeader(gSorterList);
    *perRow = h && h->columns > 0 ? h->columns : 1;
    *thumbnails = h && (h->flags & kSlideListThumbnails);
  });
  WindowKitServices kit = WindowKit();
  kit.sorterRows = [](WindowRef) { return SlideListCount(gSorterList); };
  // The thumbnail view scrolls by rows of cells.
  kit.slideRows = [](WindowRef) -> int16_t {
    const SorterDataRec* h = SorterHeader(gSorterList);
    int16_t count = SlideListCount(gSorterList), columns = h && h->columns > 0 ? h->columns : 1;
    return count == 0 ? 0 : int16_t((count - 1) / columns + 1);
  };
  SetWindowKitServices(&kit);
}

namespace sheet_entry {

void FixupOpenedNotebook(WindowRef window, Handle notebook) { FixupOpened(window, notebook); }
int16_t GetASorter() { return ::GetASorter(1); }
bool SlideWindow(WindowRef window) { return window && GetWindowClassProc(window) == ClassProc(SlideClass); }

}  // namespace sheet_entry
