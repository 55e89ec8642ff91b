// Undo records of windows and the Undo menu item.
#include "ui/windows/undo.h"

#include <string>

#include "foundation/handles.h"
#include "foundation/unitext.h"
#include "platform/menus/menus.h"
#include "ui/windows/window_state.h"

namespace {

// Keeps one pending undo record per window, as a handle in the window's state record. NewUndo
// creates and attaches it, DoUndo sends it to the window's class and flips the sign of its state,
// CommitUndo sends the commit message and detaches it, and DisposeComObject frees it with its
// saved data. RecordOf yields null for an invalid handle or one smaller than the fixed 22-byte
// part. Its pointer leads into a movable block, so it must be fetched again after a call that can
// move memory.
UndoRecord* RecordOf(Handle h) {
  if (!IsValidHdl(h) || mem::GetSize(h) < int32_t(sizeof(UndoRecord))) return nullptr;
  return reinterpret_cast<UndoRecord*>(*h);
}

std::string ItemText(int16_t list, int16_t index) {
  unsigned char buffer[256];
  QPGetIndString(buffer, list, index);
  return std::string(reinterpret_cast<const char*>(buffer + 1), buffer[0]);
}

}  // namespace

Handle NewUndo(WindowRef window, int32_t size) {
  WStateData* s = WindowStatePtr(window);
  if (!s) return nullptr;
  if (size < int32_t(sizeof(UndoRecord))) size = sizeof(UndoRecord);
  Handle h = NewZeroHandle(size);
  if (!h) return nullptr;
  UndoRecord* r = RecordOf(h);
  r->window = window;
  r->state = 1;
  s = WindowStatePtr(window);  // memory may have moved
  s->undoRecord = h;
  return h;
}

int16_t DoUndo(WindowRef window) {
  WStateData* s = WindowStatePtr(window);
  if (!s || !RecordOf(s->undoRecord)) return 0;
  Handle h = s->undoRecord;
  int16_t result = SendWindowMessage(window, kMsgUndo, intptr_t(h.ref));
  if (result) {
    // Handling the message may have moved or freed the record, so the handle is checked and
    // dereferenced again.
    UndoRecord* r = RecordOf(h);
    // -32768 has no positive twin; it stands for the same action either way.
    if (r && r->state != INT16_MIN) r->state = int16_t(-r->state);
  }
  return result;
}

void CommitUndo(WindowRef window) {
  WStateData* s = WindowStatePtr(window);
  if (!s || !s->undoRecord) return;
  Handle h = s->undoRecord;
  SendWindowMessage(window, kMsgCommitUndo, intptr_t(h.ref));
  if ((s = WindowStatePtr(window))) s->undoRecord = nullptr;
}

std::string UndoMenuText(bool pending, int16_t state) {
  if (!pending) return ItemText(kUndoMenuStrings, 3);
  std::string text = ItemText(kUndoMenuStrings, state < 0 ? 2 : 1);
  // Widened before negating: state -5 gives redo wording plus item 5, while -32768 becomes 32768
  // and the range test leaves the action name off.
  int32_t action = state < 0 ? -int32_t(state) : state;
  if (action != 0 && action <= 32767) text += ItemText(kUndoActionStrings, int16_t(action));
  return text;
}

bool SetUndoMessage(WindowRef window) {
  WStateData* s = WindowStatePtr(window);
  UndoRecord* r = s ? RecordOf(s->undoRecord) : nullptr;
  std::string text = UndoMenuText(r != nullptr, r ? r->state : 0);
  MenuRef menu = 0;
  MenuItemIndex item = 0;
  if (menus::GetIndMenuItemWithCommandID(0, kUndoCommand, 1, &menu, &item)) menus::SetMenuItemText(menu, item, text);
  return r != nullptr;
}

void DisposeComObject(Handle record) {
  UndoRecord* r = RecordOf(record);
  if (!r) return;
  // A procedure in the record takes charge of the data; without one, non-zero data is freed as a
  // handle. The record goes last because the procedure receives it.
  if (UndoProc dispose = procs::Get<int16_t(Handle)>(r->disposeProc)) {
    dispose(record);
  } else if (r->data) {
    DeleteHandle(Handle(r->data));
  }
  DeleteHandle(record);
}
