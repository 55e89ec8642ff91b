// Start-up of templates and backgrounds (see template_pages_install.h).
#include "templates/template_pages_install.h"

#include "document/notebook_services.h"
#include "drawing/elements/element_drawing.h"
#include "drawing/window/draw_update.h"
#include "drawing/window/page_drops.h"
#include "drawkit/element_table.h"
#include "foundation/dispatch.h"
#include "sheet/sheet_display.h"
#include "sheet/sheet_popups.h"
#include "sheet/sheet_services.h"
#include "templates/applicator.h"
#include "templates/backgrounds.h"
#include "templates/masters.h"
#include "templates/template_apply.h"
#include "templates/template_tools.h"
#include "templates/template_view.h"
#include "ui/windows/doc_list.h"
#include "ui/windows/window_services.h"
#include "ui/windows/window_state.h"
#include "ui/windows/window_storage.h"

namespace {

bool ShowsBackgroundSheet(WindowRef window) {
  ClassProc proc = NotebookServicesNow().backgroundWindClass;
  return window && proc && GetWindowClassProc(window) == proc;
}

void PageSize(WindowRef window, int32_t* height, int32_t* width) {
  const WStateData* s = WindowStatePtr(window);
  *height = s ? s->pageHeight : 0;
  *width = s ? s->pageWidth : 0;
}

// A graphic placeholder, or a rectangle that was one, is the one selected.
bool GraphicTemplateSelected(WindowRef window) {
  Handle table = WindowElementTable(window);
  const ElementTableHeader* h = TableHeader(table);
  int16_t selected = 0;
  bool graphic = false;
  for (int16_t n = h ? h->first : -1; n >= 0;) {
    const ElementRec* e = ElementAt(table, n);
    if (!e) break;
    if (e->flags & kElemSelected) {
      ++selected;
      graphic = e->kind == kPlaceholderGraphic || ((e->flags & kElemFromTemplate) && LinkKind(e) == kMasterGraphic);
    }
    n = e->next;
  }
  return selected == 1 && graphic;
}

// A click on another notebook's window leaves the background being edited;
// palettes and the notebook's own window do not.
int16_t LeaveBackgroundFor(WindowRef window) {
  if (!window || window == GetCurrentDocumentWindow() || GetDocumentIndexForQPDocWindow(window) < 0) return 0;
  return CheckBackgroundLink(-1, 0, true);
}

}  // namespace

void InstallTemplatePages() {
  InstallMasterClasses();
  SetAnyBackgroundProc([](WindowRef window, bool background) { return UpdateAnyBackground(window, background); });

  NotebookServices notebook = NotebookServicesNow();
  notebook.backgroundWindClass = BackgroundWindClass;
  notebook.templateWindClass = TemplateWindClass;
  notebook.tempApplicClass = TempApplicClass;
  SetNotebookServices(&notebook);

  DataSheetServices sheet = DataSheet();
  sheet.templateToolClass = TemplateToolClass;
  sheet.tempApplicClass = TempApplicClass;
  sheet.applicatorHiddenByUser = [] { return HiddenApplicator; };
  SetDataSheetServices(&sheet);

  WindowKitServices kit = WindowKit();
  kit.templateFloater = [] { return TheTemplateFloater; };
  kit.templateToolPalette = [] { return TemplateToolWindow; };
  kit.templateToolBounds = [](int16_t tool, Rect* out) { return ToolBoundN(tool, out); };
  kit.editingBackground = &EditingBackground;
  kit.checkBackgroundLink = LeaveBackgroundFor;
  SetWindowKitServices(&kit);

  ElementDrawServices draw = ElementServices();
  draw.showsBackgroundSheet = ShowsBackgroundSheet;
  draw.pageSize = PageSize;
  SetElementDrawServices(&draw);

  PageDropServices drops = PageDropServicesNow();
  drops.graphicTemplateSelected = GraphicTemplateSelected;
  SetPageDropServices(&drops);
}

// A palette that cannot be made is left out; the program runs on without it.
int MakeTemplateToolPalette() {
  TemplateToolClass(kMsgNew, 0, 0);
  return 0;
}

int MakeTemplateApplicator() {
  MakeApplicator();
  return 0;
}

void DisposeTemplatePalettes() {
  DisposeApplicator();
  if (TemplateToolWindow) DisposeOfAWindow(TemplateToolWindow);
  TemplateToolWindow = 0;
  HiddenTempTool = false;
}
