// Menus on the event layer (see menu_events.h): the event hooks, the command
// event of a choice, the application's menu-bar and command-key handling,
// and the menus of the controls layer's pop-up buttons.
#include "platform/menus/menu_events.h"

#include "platform/controls/controls.h"
#include "platform/events/input.h"
#include "platform/windows/windows.h"

namespace menus {
namespace {

// Commands and their status go where the keys go: to the focused control of
// the focus window first (its handlers may take them), then on to the
// window and the application.
EventTargetRef FocusTarget() {
  WindowRef w = win::GetUserFocusWindow();
  if (!w) return ev::GetApplicationTarget();
  if (ControlRef focus = ctl::GetKeyboardFocus(w)) return ctl::GetControlEventTarget(focus);
  return win::GetWindowEventTarget(w);
}

void SendAndRelease(ev::EventRef e) {
  if (!e) return;
  ev::SendEventToTarget(e, FocusTarget());
  ev::ReleaseEvent(e);
}

ev::EventRef MenuEvent(uint32_t kind, MenuRef menu) {
  ev::EventRef e = nullptr;
  if (ev::CreateEvent(ev::kClassMenu, kind, 0, &e) != ev::kNoErr) return nullptr;
  ev::SetParamUInt32(e, ev::kParamDirectObject, kTypeMenuRef, menu);
  return e;
}

void Opening(MenuRef menu, bool first) {
  ev::EventRef e = MenuEvent(kMenuOpening, menu);
  if (e) {
    uint8_t flag = first ? 1 : 0;
    ev::SetEventParameter(e, kParamMenuFirstOpen, ev::kTypeBoolean, 1, &flag);
  }
  SendAndRelease(e);
}

void UpdateStatus(MenuRef menu, MenuItemIndex item, MenuCommand command) {
  ev::EventRef e = nullptr;
  if (ev::CreateEvent(ev::kClassCommand, ev::kCommandUpdateStatus, 0, &e) != ev::kNoErr) return;
  ev::Command c{kCommandFromMenu, command, menu, item, 0};
  ev::SetEventParameter(e, ev::kParamDirectObject, ev::kTypeCommand, sizeof c, &c);
  SendAndRelease(e);
}

void Targeted(MenuRef menu, MenuItemIndex item) {
  ev::EventRef e = MenuEvent(kMenuTargetItem, menu);
  if (e) ev::SetEventParameter(e, kParamMenuItemIndex, kTypeMenuItemIndex, sizeof item, &item);
  SendAndRelease(e);
}

// The tracking mouse: the event layer's replay of the mouse stream.
bool EventMouse(Point* where) {
  bool down = ev::StillDown();
  ev::GetGlobalMouse(where);
  return down;
}

// The next input while a clicked menu stays open: the event layer's queue.
NextInput EventNextInput(Point* where, char* key) {
  switch (ev::TakeNextInput(where, key)) {
    case ev::kInputPress: return kNextInputPress;
    case ev::kInputMove: return kNextInputMove;
    case ev::kInputKey: return kNextInputKey;
    default: return kNextInputNone;
  }
}

OSStatus AppHandler(ev::EventHandlerCallRef, ev::EventRef e, void*) {
  int32_t choice = 0;
  if (ev::GetEventClass(e) == ev::kClassMouse) {
    uint32_t part = 0;
    ev::GetParamUInt32(e, ev::kParamWindowPartCode, ev::kTypeUInt32, &part);
    if (part != uint32_t(win::kInMenuBar)) return ev::kEventNotHandledErr;
    Point where{0, 0};
    ev::GetParamPoint(e, ev::kParamMouseLocation, &where);
    choice = MenuSelect(where);
    if (choice) SendMenuCommand(choice);
    return ev::kNoErr;  // a press in the bar is the menus' whether or not it chose
  }
  char ch = 0;
  uint32_t modifiers = 0;
  ev::GetEventParameter(e, ev::kParamKeyChar, ev::kTypeChar, nullptr, 1, nullptr, &ch);
  ev::GetParamUInt32(e, ev::kParamKeyModifiers, ev::kTypeUInt32, &modifiers);
  choice = MenuKey(ch, modifiers);
  if (!choice) return ev::kEventNotHandledErr;
  SendMenuCommand(choice);
  return ev::kNoErr;
}

int32_t PopupCount(MenuRef menu) { return CountMenuItems(menu); }
std::string PopupText(MenuRef menu, int32_t item) { return GetMenuItemText(menu, MenuItemIndex(item)); }
int32_t PopupChoose(MenuRef menu, Point global, int32_t current) {
  return ChoiceItem(PopUpMenuSelect(menu, global.v, global.h, MenuItemIndex(current)));
}
MenuRef PopupMenuOfID(int16_t id) { return GetMenuHandle(id); }

}  // namespace

MenuHooks EventMenuHooks() {
  MenuHooks hooks;
  hooks.opening = &Opening;
  hooks.updateStatus = &UpdateStatus;
  hooks.targeted = &Targeted;
  return hooks;
}

OSStatus SendMenuCommand(int32_t choice) {
  MenuRef menu = 0;
  MenuItemIndex item = 0;
  if (!MenuOfChoice(choice, &menu, &item)) return ev::kEventNotHandledErr;
  ev::EventRef e = nullptr;
  if (ev::CreateEvent(ev::kClassCommand, ev::kCommandProcess, 0, &e) != ev::kNoErr) return ev::kMemFullErr;
  ev::Command c{kCommandFromMenu, GetMenuItemCommandID(menu, item), menu, item, 0};
  ev::SetEventParameter(e, ev::kParamDirectObject, ev::kTypeCommand, sizeof c, &c);
  OSStatus result = ev::SendEventToTarget(e, FocusTarget());
  ev::ReleaseEvent(e);
  return result;
}

void InstallMenuEventHandlers() {
  static bool installed = false;
  win::InitWindowServer();  // presses in the bar reach the application through its routing
  SetMouseSource(&EventMouse);
  SetNextInputSource(&EventNextInput);
  ctl::PopupMenuProcs procs{};
  procs.itemCount = &PopupCount;
  procs.itemText = &PopupText;
  procs.popUp = &PopupChoose;
  procs.menuOfID = &PopupMenuOfID;
  ctl::SetPopupMenuProcs(procs);
  if (installed) return;
  installed = true;
  static const ev::EventTypeSpec kTypes[] = {{ev::kClassMouse, ev::kMouseDown}, {ev::kClassKeyboard, ev::kRawKeyDown}};
  ev::InstallEventHandler(ev::GetApplicationTarget(), &AppHandler, 2, kTypes, nullptr, nullptr);
}

}  // namespace menus
