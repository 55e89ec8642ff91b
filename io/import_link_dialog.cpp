// The import question (see import_link_dialog.h).
#include "io/import_link_dialog.h"

#include "foundation/messages.h"
#include "platform/controls/controls.h"
#include "platform/menus/menu_layouts.h"
#include "platform/menus/menus.h"
#include "platform/nib/nib.h"
#include "platform/nib/nib_windows.h"
#include "platform/windows/modal_loops.h"
#include "prefs/prefs_file.h"

namespace {

// Puts up the modal import question and carries the answers back. The dialog state lives on the
// stack of GetAdditionalImportInfo, and the event handler reaches it through its data pointer, so
// the handler is removed before that function returns. The OK button stores the link choice in the
// request and the place in the preferences; Cancel stores only the cancelled answer. Either button
// ends the modal loop, after which the window and the menu are taken down.
constexpr int32_t kCancelled = -128;
constexpr MenuID kLocationMenu = 141;

struct LinkDialogState {
  WindowRef window;
  ImportInfo* info;
  int32_t result;
};

// A control that cannot be found reads as 0, so a layout without the link box means no link.
int32_t ValueOf(WindowRef window, OSType code) {
  ControlRef control = 0;
  if (ctl::GetControlByID(window, ctl::ControlID{code, 0}, &control) != 0) return 0;
  return ctl::GetControlValue(control);
}

}  // namespace

OSStatus linkDialogEventHandler(ev::EventHandlerCallRef, ev::EventRef event, void* data) {
  auto* state = static_cast<LinkDialogState*>(data);
  ControlRef control = 0;
  if (!state || ev::GetEventParameter(event, ev::kParamDirectObject, ev::kTypeControlRef, nullptr, sizeof control,
                                      nullptr, &control) != 0)
    return ev::kEventNotHandledErr;
  const ctl::ControlID id = ctl::GetControlID(control);
  if (id.signature == FourCC("okok")) {
    if (state->info) {
      state->info->makeLink = int16_t(ValueOf(state->window, FourCC("link")) != 0);
      state->info->linkAnswer = 0;
    }
    if (currentPrefs) (*currentPrefs)->importLocation = int16_t(ValueOf(state->window, FourCC("loca")));
    state->result = 0;
    win::QuitAppModalLoopForWindow(state->window);
    return 0;
  }
  if (id.signature == FourCC("cncl")) {
    if (state->info) state->info->linkAnswer = kCancelled;
    state->result = kCancelled;
    win::QuitAppModalLoopForWindow(state->window);
    return 0;
  }
  // Hits on other controls are left unhandled here, so the pop-up and the link box keep their
  // normal behaviour.
  return ev::kEventNotHandledErr;
}

int32_t GetAdditionalImportInfo(ImportInfo* info) {
  if (ShowNoWindows) return 0;
  nib::NibRef nib = 0;
  if (nib::Open("choosetolink", &nib) != 0) return 0;
  // The result starts as cancelled, so a loop that ends without either button being hit does not
  // count as consent.
  LinkDialogState state{0, info, kCancelled};
  // The pop-up finds its menu among the program's pop-up menus while it is made.
  MenuRef places = 0;
  if (menus::CreateMenuFromNib(nib, "Import Location Menu", &places) != 0) places = 0;
  if (places) menus::InsertMenu(places, menus::kInsertHierarchicalMenu);
  OSStatus err = nib::CreateWindowFromLayout(nib, "choosetolink", &state.window);
  nib::Close(nib);
  // Both ways out after this point must call it, or the menu stays in the menu list. The menu
  // leaves the list before it is disposed of.
  auto dropMenu = [&] {
    if (!places) return;
    menus::DeleteMenu(kLocationMenu);
    menus::DisposeMenu(places);
  };
  // Without a window the question cannot be asked: 0 lets the import go on with the request
  // unchanged.
  if (err != 0 || !state.window) {
    dropMenu();
    return 0;
  }
  ControlRef location = 0;
  if (ctl::GetControlByID(state.window, ctl::ControlID{FourCC("loca"), 0}, &location) == 0) {
    // A place outside the pop-up's four is the top left with all selected, its first item.
    const int16_t place = currentPrefs ? (*currentPrefs)->importLocation : 1;
    ctl::SetControlValue(location, place >= 1 && place <= 4 ? place : 1);
  }
  // The link box starts as the import's file dialog left it.
  ControlRef link = 0;
  if (info && ctl::GetControlByID(state.window, ctl::ControlID{FourCC("link"), 0}, &link) == 0)
    ctl::SetControlValue(link, info->makeLink ? 1 : 0);
  static const ev::EventTypeSpec kHit[] = {{ev::kClassControl, ev::kControlHit}};
  EventHandlerRef handler = 0;
  ev::InstallEventHandler(win::GetWindowEventTarget(state.window), linkDialogEventHandler, 1, kHit, &state,
                          &handler);
  win::ShowWindow(state.window);
  win::SelectWindow(state.window);
  // A loop cancelled from outside never reached the handler's Cancel branch, so the same two
  // answers are set here.
  if (win::RunAppModalLoopForWindow(state.window) == win::kModalLoopCancelledErr) {
    state.result = kCancelled;
    if (info) info->linkAnswer = kCancelled;
  }
  if (handler) ev::RemoveEventHandler(handler);
  ctl::DisposeWindowControls(state.window);
  win::DisposeWindow(state.window);
  dropMenu();
  return state.result;
}
