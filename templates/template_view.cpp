// The template view and the template menu (see template_view.h).
#include "templates/template_view.h"
#include "platform/memory/owned_handle.h"

#include "document/drawing_table.h"
#include "document/notebook.h"
#include "document/notebook_services.h"
#include "document/sheet_tokens.h"
#include "drawing/window/drawing_class.h"
#include "drawing/window/split_window.h"
#include "drawing/window/status_box.h"
#include "drawkit/element_table.h"
#include "drawkit/large_coords.h"
#include "foundation/dispatch.h"
#include "platform/graphics/port.h"
#include "platform/resources/resources.h"
#include "sheet/sheet_display.h"
#include "sheet/sheet_popups.h"
#include "sheet/sheet_selection.h"
#include "sheet/sheet_services.h"
#include "templates/applicator.h"
#include "templates/template_apply.h"
#include "templates/template_tools.h"
#include "ui/windows/undo.h"
#include "ui/windows/window_state.h"

int16_t TempDirtyFlag = 0;
// Set when the palette is closed and by the menu's show and hide command; ActivateProc and
// ShowTemplateTools read it.
bool HiddenTempTool = false;

namespace {

constexpr int16_t kWindowItems = 1004, kHideToolsItem = 16, kShowToolsItem = 17;

// The drawing window class this one builds on, in the form that suits the window when it is split.
// Messages not handled here go to it unchanged.
ClassProc Base(WindowRef window) { return ChangeClassIfSplit(window, DrawWindClassProc()); }

bool ShowsTemplate(WindowRef window) {
  // The template class comes from the notebook services; while none is registered no window counts
  // as showing a template.
  ClassProc t = NotebookServicesNow().templateWindClass;
  return window && t && ChangeClassIfSplit(window, GetWindowClassProc(window)) == t;
}

int16_t InProc(WindowRef window, intptr_t parameter) {
  // Cleared on the way in, so that OutProc sees only changes made during this stay in the view.
  TempDirtyFlag = 0;
  int16_t result = QPSendMessage(Base(window), kMsgIn, intptr_t(window), parameter);
  int16_t id = ShownDrawingID(window);
  if (id > 0) SetPickerToID(id);
  // The status box says, in red, that a layout is being edited.
  DrawMessageText(nullptr, 0, 1);
  return result;
}

int16_t OutProc(WindowRef window, intptr_t parameter) {
  // Comes before the dirty test below, so that whatever committing marks as changed is still
  // counted.
  CommitUndo(window);
  // The drawing's id and the pending redraw belong to the view being left, so they are read before
  // the base class takes it out.
  int16_t id = ShownDrawingID(window);
  // A change not drawn yet counts as much as one drawn.
  const LargeWindowView* view = GetWindowView(window);
  const bool changed = TempDirtyFlag || (view && view->pendingInvalid);
  int16_t result = QPSendMessage(Base(window), kMsgOut, intptr_t(window), parameter);
  // The pages that follow a changed template follow its change now.
  if (result && id > 0 && changed) FixupAllPages(id);
  TempDirtyFlag = 0;
  return result;
}

int16_t ActivateProc(WindowRef window, intptr_t parameter) {
  int16_t result = QPSendMessage(Base(window), kMsgActivate, intptr_t(window), parameter);
  if (!HiddenTempTool) ShowTemplateTools();
  if (!HiddenApplicator) ShowApplicator();
  return result;
}

}  // namespace

int32_t TemplateWindClass(int32_t message, intptr_t object, intptr_t parameter) {
  WindowRef window = WindowRef(object);
  switch (message) {
    case kMsgNew: {
      QPSendMessage(Base(window), kMsgNew, object, parameter);
      if (TheTemplateFloater) QPSendMessage(TempApplicClass, kMsgSetup, intptr_t(TheTemplateFloater), 0);
      return 1;
    }
    case kMsgIn: return InProc(window, parameter);
    case kMsgOut: return OutProc(window, parameter);
    case kMsgActivate: return ActivateProc(window, parameter);
    default: return QPSendMessage(Base(window), message, object, parameter);
  }
}

// Handles only the show and hide command, and only over a template view. The wording follows
// whether the palette is really visible, not HiddenTempTool.
int16_t TemplateMenuCheck(MenuRef menu, uint32_t command) {
  WindowRef window = GetCurrentDocumentWindow();
  if (!ShowsTemplate(window) || command != FourCC("SHLT")) return 0;
  MenuRef in = 0;
  MenuItemIndex item = 0;
  if (menu && menus::GetIndMenuItemWithCommandID(menu, command, 1, &in, &item))
    menus::SetMenuItemText(in, item,
                           res::GetIndexedString(kWindowItems, TemplateToolsVisible() ? kHideToolsItem : kShowToolsItem));
  return 1;
}

int16_t TemplateMenuDo(uint32_t command) {
  WindowRef window = GetCurrentDocumentWindow();
  if (command == FourCC("DLYT")) {
    Handle nbHandle = GetCurrentNoteBook();
    Handle table = WindowElementTable(window);
    if (!window || !TableHeader(table)) return 0;
    // The elements are copied before ChooseNewSheet, because that call moves the window on to the
    // new template and its table.
    Handle copy;
    if (!CloneTable(window, table, &copy, false, kCopyKeepMasters)) return 0;
    // Until Release below, leaving early disposes the copied table. After it the new drawing's
    // record owns the table, and copy still names the same handle.
    mem::Owned<Handle> owned(copy, &DisposeElemTable);
    if (!ChooseNewSheet(kMenuKindTemplate)) return 0;
    DrawingRec* made = nullptr;
    if (!IDtoPDrawHandle(nbHandle, ShownDrawingID(window), &made) || !made) return 0;
    DisposeElemTable(Handle(made->table));
    made->table = owned.Release();
    // The drawing record, the view state and the window state each hold the table. All three must
    // get the new one, since the table they held before has just been disposed.
    SheetViewState view{};
    if (ReadViewState(window, &view)) {
      view.elementTable = copy;
      WriteViewState(window, view);
    }
    if (WStateData* s = WindowStatePtr(window)) s->elementTable = copy.ref;
    win::InvalWindowRect(window, gfx::GetPortBounds(win::GetWindowPort(window)));
    return 1;
  }
  if (command == FourCC("SHLT")) {
    ToggleTemplateTools();
    // Taken from the result of the toggle, so the next activation of a template view keeps to what
    // the user chose.
    HiddenTempTool = !TemplateToolsVisible();
    return 1;
  }
  return 0;
}

int16_t TemplateMenuGoTo(int16_t kind, int16_t item, int16_t itemCount) {
  if (kind != kMenuKindTemplate) return 0;
  WindowRef window = GetCurrentDocumentWindow();
  NoteBookRec* nb = NoteBookPtr(GetCurrentNoteBook());
  if (!window || !nb) return 0;
  if (item == 1) return ChooseNewSheet(kMenuKindTemplate);
  if (item == 2 || item == 3) return 0;  // template files: LayoutsMenuGoTo in the program
  // Must be tested before the range from 5 up, or the last item would be taken for a template.
  // With 8 items, 5 to 7 pick templates 1 to 3 and 8 opens the default background.
  if (item == itemCount) {
    if (nb->defaultBackgroundId < 1) return 0;
    // The sheet and drawing now shown are noted before DisplaySheet replaces them; afterwards they
    // could no longer be read from the window.
    GetFrontSheet(window, &fromSheet);
    PageID = ShownDrawingID(window);
    EditingBackground = 3;
    BackgroundID = nb->defaultBackgroundId;
    DisplaySheet(window, BackgroundID, -1);
    return 1;
  }
  if (item >= 5) {
    PickSheet(kMenuKindTemplate, int16_t(item - 4));
    return 1;
  }
  return 0;
}

// A shown template is chosen itself, and a page gives the template it follows. A background, an
// empty window or a page with no template falls back to the first template, and if there is none
// the picker stays as it was.
void SetTemplateFloater(WindowRef window) {
  Handle nbHandle = GetCurrentNoteBook();
  int16_t id = -1;
  DrawingRec d;
  int16_t shown = window ? ShownDrawingID(window) : -1;
  if (shown > 0 && IDtoDrawHandle(nbHandle, shown, &d)) {
    if (d.kind & kDrawingTemplate) {
      id = shown;
    } else if (!(d.kind & kDrawingBackground)) {
      Handle info = Handle(d.otherInfo);
      // A block shorter than OtherDrawData is not read, as the template id could lie beyond its
      // end.
      if (info && mem::GetSize(info) >= int32_t(sizeof(OtherDrawData)))
        id = reinterpret_cast<OtherDrawData*>(*info)->templateId;
    }
  }
  if (id < 1) id = GetFirstDrawing(kDrawingTemplate);
  if (id >= 1) SetPickerToID(id);
}

int16_t LayoutDo(uint32_t) {
  WindowRef window = GetCurrentDocumentWindow();
  if (!window || !TheTemplateFloater) return 0;
  // Asking for the applicator undoes an earlier hiding, so later activations show it too. The
  // template is set before the window appears, so it opens on the right one.
  HiddenApplicator = false;
  SetTemplateFloater(window);
  ShowApplicator();
  return 1;
}
