// Start-up of templates and backgrounds (see template_pages_install.h).
#include "templates/template_pages_install.h"

#include "document/drawing_table.h"
#include "document/notebook_services.h"
#include "document/sheet_tokens.h"
#include "drawing/elements/element_drawing.h"
#include "drawing/window/draw_update.h"
#include "drawing/window/page_drops.h"
#include "drawing/window/pictograph_commands.h"
#include "drawkit/element_table.h"
#include "foundation/dispatch.h"
#include "outline/outline_pages.h"
#include "sheet/sheet_display.h"
#include "sheet/sheet_popups.h"
#include "sheet/sheet_services.h"
#include "text/text_drawing.h"
#include "templates/applicator.h"
#include "templates/backgrounds.h"
#include "templates/bullet_master.h"
#include "templates/masters.h"
#include "templates/template_apply.h"
#include "templates/template_tools.h"
#include "templates/template_view.h"
#include "ui/windows/doc_list.h"
#include "ui/windows/window_services.h"
#include "ui/windows/window_state.h"
#include "ui/windows/window_storage.h"

namespace {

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
      graphic = e->kind == kKindGraphicPlaceholder || ((e->flags & kElemFromTemplate) && LinkKind(e) == kMasterGraphic);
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

  WindowKitServices kit = WindowKit();
  kit.templateFloater = [] { return TheTemplateFloater; };
  kit.templateToolPalette = [] { return TemplateToolWindow; };
  kit.templateToolBounds = [](int16_t tool, Rect* out) { return ToolBoundN(tool, out); };
  kit.editingBackground = &EditingBackground;
  kit.checkBackgroundLink = LeaveBackgroundFor;
  SetWindowKitServices(&kit);



  BulletPictureServices pictures{};
  pictures.extractAPicto = [](Handle ruler, int16_t level) {
    return ExtractLevelPicto(ruler, level, GetCurrentDocumentWindow());
  };
  SetBulletPictureServices(&pictures);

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

namespace element_draw_entry {

bool ShowsBackgroundSheet(WindowRef window) {
  ClassProc proc = NotebookServicesNow().backgroundWindClass;
  return window && proc && GetWindowClassProc(window) == proc;
}

}  // namespace element_draw_entry

namespace element_draw_entry {

void PageSize(WindowRef window, int32_t* height, int32_t* width) {
  const WStateData* s = WindowStatePtr(window);
  *height = s ? s->pageHeight : 0;
  *width = s ? s->pageWidth : 0;
}

}  // namespace element_draw_entry

namespace outline_entry {

// A new page takes the layout of the page before it: the page is shown for
// the length of the application so that its elements are laid out in the
// notebook's window.
int16_t CopyLayoutToNewPage(Handle notebook, int16_t pageId, int16_t layoutId, bool copyNewItems) {
  WindowRef window = GetCurrentDocumentWindow();
  DrawingRec layout;
  DrawingRec* page = nullptr;
  if (!window || !IDtoDrawHandle(notebook, layoutId, &layout) || !layout.table ||
      !IDtoPDrawHandle(notebook, pageId, &page) || !page)
    return 0;
  if (Handle info = Handle(page->otherInfo); info && mem::GetSize(info) >= int32_t(sizeof(OtherDrawData)))
    reinterpret_cast<OtherDrawData*>(*info)->templateWindow = Handle(layout.state);
  ASheetToken front{-1, -1};
  GetFrontSheet(window, &front);
  SetFrontSheet(window, notebook, ASheetToken{pageId, kTokenDrawing});
  IDtoPDrawHandle(notebook, pageId, &page);
  Handle table = page ? Handle(page->table) : Handle();
  const WStateData* s = WindowStatePtr(window);
  bool done = table && CopyTemplateTo(window, &table, s ? s->pageHeight : 0, pageId, Handle(layout.table), copyNewItems);
  SetFrontSheet(window, notebook, front);
  return done ? 1 : 0;
}

}  // namespace outline_entry

namespace sheet_entry {

bool ApplicatorHiddenByUser() { return HiddenApplicator; }

}  // namespace sheet_entry

namespace page_drop_entry {

bool TemplateGraphicSelected(WindowRef window) { return ::GraphicTemplateSelected(window); }

}  // namespace page_drop_entry

namespace picto_command_entry {

void CopyPictoToBulletMaster(WindowRef window, ElementRec* master, Handle table) {
  ::CopyPictoToBulletMaster(window, master, table);
}

}  // namespace picto_command_entry
