/*
 * Connects the template libraries and the applicator to the rest of the program by filling tables
 * of function pointers that other layers call. InstallTemplates does this in one pass, with small
 * lambdas where a caller's arguments differ from those of the library functions. Tables shared
 * with others are fetched, changed and set again, so entries filled in earlier survive, while the
 * text, slide and item tables start out empty. The functions in the namespaces at the end are
 * plain entries that pass straight on to library code.
 */
#include "templates/templates_install.h"

#include <string>

#include "chart/engine/chart_creation.h"
#include "chart/objects/kind_chooser.h"
#include "chart/objects/new_chart_dialog.h"
#include "chart/objects/template_collection.h"
#include "drawing/tools/library_item_dialog.h"
#include "drawing/window/drop_receive.h"
#include "drawing/window/page_drops.h"
#include "drawkit/tracking.h"
#include "foundation/dispatch.h"
#include "platform/events/input.h"
#include "platform/graphics/port.h"
#include "presentation/slide_copy.h"
#include "sheet/sheet_popups.h"
#include "sheet/sheet_services.h"
#include "templates/applicator.h"
#include "templates/library_items.h"
#include "templates/library_open.h"
#include "templates/library_record.h"
#include "templates/library_window.h"
#include "templates/masters.h"
#include "templates/resource_library.h"
#include "text/elements/text_class.h"
#include "platform/windows/windows.h"
#include "ui/windows/window_services.h"
#include "ui/windows/window_state.h"

void InstallTemplates() {
  // A text element emptied by an edit goes back to the placeholder it came from.
  TextElementServices text{};
  text.restoreProtoToMaster = RestoreProtoToMaster;
  SetTextElementServices(&text);

  WindowKitServices kit = WindowKit();
  kit.hideShowLibraries = HideShowLibraries;
  kit.showApplicator = [] {
    // The applicator stays away when the user has hidden it and while a background is being
    // edited.
    if (!HiddenApplicator && EditingBackground < 1) ShowApplicator();
  };
  kit.isLibraryPalette = IsLibraryWindow;
  kit.setPickerToID = SetPickerToID;
  // Sends the show message whatever HiddenApplicator says, then brings the window to the front.
  kit.showNewLayout = [] {
    if (!TheTemplateFloater) return;
    TempApplicClass(kMsgShow, intptr_t(TheTemplateFloater), 0);
    win::SelectWindow(TheTemplateFloater);
  };
  SetWindowKitServices(&kit);

  NewChartDialogServices chart = NewChartDialogServicesNow();
  chart.openLibrary = OpenLibraryFromDialog;
  chart.hideShowLibraries = HideShowLibraries;
  SetNewChartDialogServices(&chart);

  TrackingServices tracking = GetTrackingServices();
  tracking.isLibraryWindow = IsLibraryWindow;
  SetTrackingServices(&tracking);

  // Slides dropped on a library window: the first selected slide's page
  // becomes a new item before the item the drop tracking found under the
  // mouse, or at the end.
  SlideLibraryServices slides{};
  slides.isLibraryWindow = IsLibraryWindow;
  slides.storePage = [](WindowRef source, WindowRef library, int16_t position) {
    const int16_t stored = StorePage(source, library, position < 0 ? int16_t(9999) : position);
    if (stored) {
      // The new item is selected, as an item dropped in is.
      const LibraryRec* h = LibHeader(LibraryOfWindow(library));
      // The header is read after the page was stored, so the count includes the new item. In a
      // library that now has 5 items, a drop without a position selects item 4, and a drop at 2
      // selects 2.
      const int16_t last = h ? int16_t(h->itemCount - 1) : int16_t(-1);
      SelectLibItem(library, position < 0 || position > last ? last : position);
      SendWindowMessage(library, kMsgSizeStructure, 0);
      win::InvalWindowRect(library, gfx::GetPortBounds(win::GetWindowPort(library)));
    }
    return stored;
  };
  SetSlideLibraryServices(&slides);

  TemplateLibraryServices templates = TemplateLibraryServicesNow();
  templates.isLibraryWindow = IsLibraryWindow;
  templates.libraryOf = LibraryOfWindow;
  // Gives null while there is no standard library window, so callers must test the result.
  templates.standardLibrary = [] { return StandardLibWindow ? LibraryOfWindow(StandardLibWindow) : Handle(nullptr); };
  SetTemplateLibraryServices(&templates);


  LibraryItemServices items{};
  items.isLocked = [](WindowRef library) {
    const LibraryRec* h = LibHeader(LibraryOfWindow(library));
    // A window without a library record counts as locked.
    return !h || h->isReadOnly != 0;
  };
  // The name is a Pascal string: its first byte is the length and the text follows. The index is
  // written only when a match is found.
  items.checkForDupLibName = [](WindowRef library, const uint8_t* name, int16_t* index) {
    const int16_t found =
        FindLibItemNamed(LibraryOfWindow(library), std::string(reinterpret_cast<const char*>(name + 1), name[0]));
    if (found >= 0 && index) *index = found;
    return found >= 0;
  };
  SetLibraryItemServices(&items);


}

namespace sheet_entry {

void ShowLibraries(bool show) { HideShowLibraries(show ? 1 : 0); }

}  // namespace sheet_entry

namespace kind_chooser_entry {

// The standard library's window is a library window too, so it has to be ruled out by itself.
bool IsUserLibraryWindow(WindowRef window) { return window != StandardLibWindow && IsLibraryWindow(window); }

}  // namespace kind_chooser_entry

namespace drop_entry {

void LibrarySlide(WindowRef library, int16_t index, WindowRef window) { LibraryItemAsSlide(library, index, window); }

}  // namespace drop_entry
