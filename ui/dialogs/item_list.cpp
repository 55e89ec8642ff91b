// Dialog item lists: the records, the look-ups and the handlers each
// list keeps (see item_list.h).
#include "ui/dialogs/item_list.h"

#include <map>
#include <vector>

#include "foundation/handles.h"
#include "platform/layouts/layouts.h"
#include "ui/dialogs/dialog_class.h"
#include "ui/windows/window_state.h"

namespace {

void* ListData(DialogItemListH list) { return reinterpret_cast<void*>(uintptr_t(Handle(list).ref)); }

// The handlers installed for each list, by the list's handle, removed when
// the list goes so that no control keeps calling with a freed list.
std::map<uint32_t, std::vector<EventHandlerRef>>& HandlersOfLists() {
  static std::map<uint32_t, std::vector<EventHandlerRef>> handlers;
  return handlers;
}

}  // namespace

DialogItem* ItemOf(DialogItemListH list, int16_t item) {
  if (!IsValidHdl(list) || item < 1) return nullptr;
  DialogItemList* l = *list;
  if (item > l->itemCount) return nullptr;
  return reinterpret_cast<DialogItem*>(reinterpret_cast<uint8_t*>(l) + sizeof(DialogItemList)) + (item - 1);
}

uint32_t ProcIDToSignature(int16_t number) { return nib::DialogSignature(number); }

ControlRef ItemControlByID(DialogItemListH list, int32_t id) {
  if (!IsValidHdl(list)) return 0;
  ControlRef c = 0;
  if (ctl::GetControlByID((*list)->window, {ProcIDToSignature((*list)->dialogNumber), id}, &c) != ctl::kNoErr) return 0;
  return c;
}

int16_t GetCurrentTextItem(DialogItemListH list) {
  if (!IsValidHdl(list) || !(*list)->window) return 0;
  ControlRef focus = ctl::GetKeyboardFocus((*list)->window);
  return focus ? int16_t(ctl::GetControlID(focus).id) : 0;
}

DialogItemListH DialogItemsOf(WindowRef window) {
  if (!WindowState(window) || GetWindowClassProc(window) != &DialogWindClass) return DialogItemListH();
  Handle h(WindowStatePtr(window)->elementTable);
  return IsValidHdl(h) ? DialogItemListH(h) : DialogItemListH();
}

void InstallItemHandler(ControlRef control, ev::EventHandlerProc proc, uint32_t count, const ev::EventTypeSpec* types,
                        DialogItemListH list) {
  InstallListHandler(ctl::GetControlEventTarget(control), proc, count, types, list);
}

void InstallListHandler(EventTargetRef target, ev::EventHandlerProc proc, uint32_t count,
                        const ev::EventTypeSpec* types, DialogItemListH list) {
  EventHandlerRef ref = 0;
  if (ev::InstallEventHandler(target, proc, count, types, ListData(list), &ref) == ev::kNoErr && ref)
    HandlersOfLists()[Handle(list).ref].push_back(ref);
}

void RemoveListHandlers(DialogItemListH list) {
  auto found = HandlersOfLists().find(Handle(list).ref);
  if (found == HandlersOfLists().end()) return;
  for (EventHandlerRef ref : found->second) ev::RemoveEventHandler(ref);
  HandlersOfLists().erase(found);
}
