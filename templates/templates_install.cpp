#include "templates/templates_install.h"

#include "chart/objects/kind_chooser.h"
#include "chart/objects/new_chart_dialog.h"
#include "chart/objects/template_collection.h"
#include "drawing/window/drop_receive.h"
#include "drawing/window/page_drops.h"
#include "drawkit/tracking.h"
#include "sheet/sheet_services.h"
#include "templates/library_items.h"
#include "templates/library_open.h"
#include "templates/library_window.h"
#include "ui/windows/window_services.h"

void InstallTemplates() {
  WindowKitServices kit = WindowKit();
  kit.hideShowLibraries = HideShowLibraries;
  kit.isLibraryPalette = IsLibraryWindow;
  SetWindowKitServices(&kit);

  DataSheetServices sheet = DataSheet();
  sheet.showLibraries = [](bool show) { HideShowLibraries(show ? 1 : 0); };
  SetDataSheetServices(&sheet);

  NewChartDialogServices chart = NewChartDialogServicesNow();
  chart.openLibrary = OpenLibraryFromDialog;
  chart.hideShowLibraries = HideShowLibraries;
  SetNewChartDialogServices(&chart);

  TrackingServices tracking = GetTrackingServices();
  tracking.isLibraryWindow = IsLibraryWindow;
  SetTrackingServices(&tracking);

  TemplateLibraryServices templates = TemplateLibraryServicesNow();
  templates.isLibraryWindow = IsLibraryWindow;
  templates.libraryOf = LibraryOfWindow;
  templates.standardLibrary = [] { return StandardLibWindow ? LibraryOfWindow(StandardLibWindow) : Handle(nullptr); };
  SetTemplateLibraryServices(&templates);

  KindChooserServices chooser = KindChooserServicesNow();
  chooser.isUserLibraryWindow = [](WindowRef window) { return window != StandardLibWindow && IsLibraryWindow(window); };
  SetKindChooserServices(&chooser);

  DropServices drops = DropServicesNow();
  drops.libraryDrop = LibraryDrop;
  SetDropServices(&drops);

  PageDropServices page = PageDropServicesNow();
  page.dropLibraryItem = DropTemplate;
  SetPageDropServices(&page);
}
