// The item list's event handlers (see item_handlers.h).
#include "ui/dialogs/item_handlers.h"

#include "foundation/handles.h"
#include "foundation/uitools.h"
#include "platform/windows/modal_loops.h"
#include "ui/dialogs/text_items.h"
#include "ui/windows/clip_window.h"
#include "ui/windows/window_state.h"

namespace {

constexpr int32_t kNotHandled = ev::kEventNotHandledErr;

WindowClickParams ClickRecord(ev::EventRef e, WindowRef w, bool withCount) {
  // Fields that the event does not supply keep their initial values; clickCount is filled only
  // when withCount is set.
  WindowClickParams click{};
  Point global{0, 0};
  ev::GetParamPoint(e, ev::kParamMouseLocation, &global);
  click.where = win::GlobalToLocal(w, global);
  uint32_t modifiers = 0, count = 1;
  ev::GetParamUInt32(e, ev::kParamKeyModifiers, ev::kTypeUInt32, &modifiers);
  click.modifiers = uint16_t(modifiers);
  click.when = ev::EventTimeToTicks(ev::GetEventTime(e));
  click.window = w;
  if (withCount && ev::GetParamUInt32(e, ev::kParamClickCount, ev::kTypeUInt32, &count) == ev::kNoErr)
    click.clickCount = int32_t(count);
  return click;
}

ControlRef DirectControl(ev::EventRef e) {
  uint32_t c = 0;
  ev::GetParamUInt32(e, ev::kParamDirectObject, ev::kTypeControlRef, &c);
  return c;
}

}  // namespace

OSStatus GenericClickHandler(ev::EventHandlerCallRef, ev::EventRef event, void* data) {
  DialogItemListH list = ListOfData(data);
  if (!IsValidHdl(list) || !(*list)->window) return ev::kNoErr;
  WindowRef w = (*list)->window;
  // Remembered before any click procedure runs, so that the modal loop is ended only by the event
  // that takes running from 1 to 0.
  bool wasRunning = (*list)->running == 1;
  if (ev::GetEventClass(event) != ev::kClassControl) return kNotHandled;
  ControlRef c = DirectControl(event);
  if (!c) return kNotHandled;
  ctl::ControlID id = ctl::GetControlID(c);
  if (ev::GetEventKind(event) == ev::kControlHit) {
    if (id.signature == FourCC("1379") && id.id == 80) return kNotHandled;
    if (id.id == 5000) {
      ev::EventRef help = nullptr;
      if (ev::CreateEvent(FourCC("help"), FourCC("help"), 0, &help) == ev::kNoErr) {
        // The help event carries the dialog's number. It goes to the application target, where the
        // Help menu's handler receives it, and this dialog stays open.
        int32_t number = (*list)->dialogNumber;
        ev::SetEventParameter(help, FourCC("help"), FourCC("help"), 4, &number);
        ev::SendEventToTarget(help, ev::GetApplicationTarget());
        ev::ReleaseEvent(help);
      }
    } else {
      // Controls whose signature belongs to another dialog number are left to other handlers.
      if (id.signature != ProcIDToSignature((*list)->dialogNumber)) return kNotHandled;
      // IDs above 1000 stand for the item 1000 lower: 1012 is item 12. The result item keeps the
      // full ID, 1012.
      int16_t item = int16_t(id.id > 1000 ? id.id - 1000 : id.id);
      DialogItem* it = ItemOf(list, item);
      if (!it) return ev::kNoErr;
      if (it->type != kItemDefaultButton) (*list)->changed = 1;
      // The dialog is marked as ended before its click procedure runs, so a procedure that sets
      // running back to 1 keeps it open.
      if ((it->flags & kItemEndsDialog) || it->type == kItemDefaultButton || it->type == kItemEndButton) {
        (*list)->resultItem = int16_t(id.id);
        (*list)->running = 0;
      }
      // Stored before the call, so the click procedure finds the control's new value in the item.
      it->value = ctl::GetControlValue(c);
      WindowClickParams click = ClickRecord(event, w, false);
      if (auto proc = reinterpret_cast<ItemClickProc>(procs::Lookup(it->clickProc))) {
        // The procedure may have disposed of the list, hence the test before touching it. A
        // non-zero return in a dialog that is ending makes this item the result, over anything the
        // procedure set itself.
        if (proc(list, item, &click) && IsValidHdl(list) && (*list)->running == 0) (*list)->resultItem = int16_t(id.id);
      }
    }
  } else if (ev::GetEventKind(event) == ev::kControlClick) {
    int16_t item = int16_t(id.id >= 1001 ? id.id - 1000 : id.id);
    DialogItem* it = ItemOf(list, item);
    if (it && it->type != kItemDefaultButton) (*list)->changed = 1;
    WindowClickParams click = ClickRecord(event, w, true);
    auto proc = it ? reinterpret_cast<ItemClickProc>(procs::Lookup(it->clickProc)) : nullptr;
    // Without a click procedure the event is passed on, so the control's normal handling of the
    // press can go ahead.
    if (proc) proc(list, item, &click);
    else return kNotHandled;
  }
  // Uses the window saved at the start, as the list may no longer be valid here.
  if (wasRunning && IsValidHdl(list) && (*list)->running == 0) win::QuitAppModalLoopForWindow(w);
  return ev::kNoErr;
}

OSStatus GenericKeyHandler(ev::EventHandlerCallRef, ev::EventRef event, void* data) {
  DialogItemListH list = ListOfData(data);
  if (!IsValidHdl(list) || !(*list)->window) return kNotHandled;
  WindowRef w = (*list)->window;
  OSType cls = ev::GetEventClass(event);
  uint32_t kind = ev::GetEventKind(event);
  // Every path of this handler answers "not handled", so the key or focus change still reaches the
  // control. A key press therefore only marks the dialog changed; the text is saved on release,
  // once the key has taken effect.
  if (cls == ev::kClassKeyboard && kind == ev::kRawKeyDown) {
    (*list)->changed = 1;
  } else if (cls == ev::kClassKeyboard && kind == ev::kRawKeyUp) {
    if (ControlRef focus = ctl::GetKeyboardFocus(w)) {
      int16_t item = int16_t(ctl::GetControlID(focus).id);
      // Saved first, so the key-up procedure works with the current text. The item is looked up
      // afterwards.
      SaveTextItem(list, item);
      DialogItem* it = ItemOf(list, item);
      if (it)
        if (auto up = reinterpret_cast<ItemKeyUpProc>(procs::Lookup(it->keyUpProc))) up(list, item);
    }
  } else if (cls == ev::kClassControl && kind == ev::kControlSetFocusPart) {
    // Starts at -1 so that an event lacking the part is not taken for part 0, the loss of focus
    // that saves the text.
    int16_t part = -1;
    ev::GetEventParameter(event, ctl::kParamControlPart, ev::kTypeSInt16, nullptr, 2, nullptr, &part);
    ControlRef c = DirectControl(event);
    if (part == 0 && c && WindowState(w)) SaveTextItem(list, int16_t(ctl::GetControlID(c).id));
  }
  return kNotHandled;
}

OSStatus CutCopyPasteHandler(ev::EventHandlerCallRef, ev::EventRef event, void* data) {
  DialogItemListH list = ListOfData(data);
  if (!IsValidHdl(list) || !(*list)->window) return kNotHandled;
  WindowRef w = (*list)->window;
  ControlRef focus = ctl::GetKeyboardFocus(w);
  if (!focus || ctl::GetControlKind(focus) != ctl::kEditText) return kNotHandled;
  ctl::ControlID id = ctl::GetControlID(focus);
  DialogItem* it = ItemOf(list, int16_t(id.id));
  // Only the list whose text item has the focus (a panel's or the dialog's).
  if (id.signature != ProcIDToSignature((*list)->dialogNumber) || !it || it->control != focus) return kNotHandled;
  ev::Command command{};
  if (ev::GetEventParameter(event, ev::kParamDirectObject, ev::kTypeCommand, nullptr, sizeof command, nullptr,
                            &command) != ev::kNoErr)
    return kNotHandled;
  int16_t item = int16_t(id.id);
  Rect bounds = ctl::GetControlBounds(focus);
  switch (command.commandID) {
    case FourCC("sall"): ctl::EditSelectAll(focus); break;
    // Copying alters neither text nor selection, so it returns at once, without the redraw and
    // save below.
    case FourCC("copy"): ctl::EditCopy(focus); RefreshClipWindow(); return ev::kNoErr;
    case FourCC("past"): ctl::EditPasteFromScrap(focus); break;
    case FourCC("cut "): ctl::EditCut(focus); RefreshClipWindow(); break;
    default: return kNotHandled;
  }
  win::InvalWindowRect(w, bounds);
  // Selecting all needs the redraw but leaves the text as it was; only paste and cut mark the
  // dialog changed and save the item.
  if (command.commandID != FourCC("sall") && IsValidHdl(list)) {
    (*list)->changed = 1;
    SaveTextItem(list, item);
  }
  return ev::kNoErr;
}

void InstallTabHandler(ControlRef tabs, DialogItemListH list) {
  if (!tabs) return;
  static const ev::EventTypeSpec kHit[] = {{ev::kClassControl, ev::kControlHit}};
  InstallItemHandler(tabs, GenericClickHandler, 1, kHit, list);
  // Item 3's stored value decides which tab is selected at first. Later hits go through
  // GenericClickHandler, like those of other controls.
  if (DialogItem* third = ItemOf(list, 3)) ctl::SetControlValue(tabs, third->value);
}
