// Panel dialogs (see panels.h).
#include "ui/dialogs/panels.h"
#include "platform/memory/owned_handle.h"

#include <cstddef>
#include <cstring>

#include "foundation/handles.h"
#include "platform/graphics/port.h"
#include "platform/events/input.h"
#include "platform/memory/procs.h"
#include "platform/resources/flippers.h"
#include "platform/resources/resources.h"
#include "ui/dialogs/dialog_items.h"
#include "ui/dialogs/dialog_run.h"
#include "ui/dialogs/item_state.h"
#include "ui/dialogs/popup_items.h"
#include "ui/dialogs/text_items.h"
#include "ui/windows/window_state.h"

DialogItemListH mainDialogData;

namespace {

constexpr int16_t kSelectorItem = 3;

int16_t EntryCount(Handle table) {
  if (!IsValidHdl(table) || mem::GetSize(table) < int32_t(sizeof(PanelTableHeader))) return 0;
  int16_t n = reinterpret_cast<PanelTableHeader*>(*table)->count;
  int32_t room = (mem::GetSize(table) - int32_t(sizeof(PanelTableHeader))) / int32_t(sizeof(PanelEntry));
  return int16_t(n < 0 ? 0 : (n > room ? room : n));
}

PanelEntry* EntryOf(Handle table, int16_t index) {
  if (index < 0 || index >= EntryCount(table)) return nullptr;
  return reinterpret_cast<PanelEntry*>(*table + sizeof(PanelTableHeader)) + index;
}

// The table of a panel dialog's window; null for any other window.
Handle TableOf(WindowRef window) {
  DialogItemListH list = DialogItemsOf(window);
  if (!list || !(*list)->ownsPanelTable) return nullptr;
  return (*list)->panelTable;
}

// Sends a message to the panel procedure for entry index, with the table
// locked so that the entry stays put while the procedure runs; 0 when there
// is no such entry.
int16_t SendPanel(WindowRef window, int16_t index, int16_t message) {
  Handle table = TableOf(window);
  PanelEntry* entry = EntryOf(table, index);
  if (!entry) return 0;
  int8_t state = mem::GetState(table);
  mem::Lock(table);
  auto proc = reinterpret_cast<PanelProc>(procs::Lookup(reinterpret_cast<PanelTableHeader*>(*table)->panelProc));
  int16_t answer = (proc ? proc : DefPanelProc)(window, message, EntryOf(table, index));
  if (IsValidHdl(table)) mem::SetState(table, state);
  return answer;
}

// The current panel's index, or -1 when none is entered.
int16_t CurrentIndex(WindowRef window) {
  DialogItemListH list = DialogItemsOf(window);
  if (!list || !(*list)->ownsPanelTable) return -1;
  uint8_t current = (*list)->currentPanel;
  if (current == kNoPanelYet || current == kNoPanel || current >= EntryCount((*list)->panelTable)) return -1;
  return current;
}

bool SaveAndLeave(WindowRef window) { return SavePanel(window) && ExitPanel(window); }

// Ends the dialog of list with item, or, when the panel would not let go,
// keeps it running (a default or end button has already marked it ended).
void EndOrStay(DialogItemListH list, int16_t item, bool left) {
  if (!IsValidHdl(list)) return;
  (*list)->running = left ? 0 : 1;
  (*list)->resultItem = left ? item : 0;
}

}  // namespace

DialogItemListH PanelListOf(DialogItemListH list) {
  if (!IsValidHdl(list) || !(*list)->ownsPanelTable) return DialogItemListH();
  uint8_t current = (*list)->currentPanel;
  if (current == kNoPanelYet || current == kNoPanel) return DialogItemListH();
  PanelEntry* e = EntryOf((*list)->panelTable, current);
  return e && IsValidHdl(e->items) ? DialogItemListH(e->items) : DialogItemListH();
}

int16_t GetAPanelDialog(int16_t number, Handle table, int16_t first, int16_t value, WindowRef* out) {
  if (out) *out = 0;
  WindowRef w = 0;
  if (!IsValidHdl(table) || !GetADialog(number, &w, value)) return 0;
  if (out) *out = w;
  DialogItemListH list = DialogItemsOf(w);
  mainDialogData = list;
  auto* header = reinterpret_cast<PanelTableHeader*>(*table);
  if (!header->clickProc) header->clickProc = procs::RefOf(DefClickItemProc);
  ProcRef click = header->clickProc;
  for (int16_t i = 1; i <= (*list)->itemCount; ++i) ItemOf(list, i)->clickProc = click;
  (*list)->ownsPanelTable = 1;
  (*list)->panelTable = table;
  (*list)->currentPanel = kNoPanelYet;
  SelectItemOfTabControl(list, kSelectorItem, first);
  // The selector names the panel shown, also when it is not the first.
  SetPanelMenu(first);
  return EnterPanel(w, first);
}

int16_t EnterPanel(WindowRef window, int16_t index) {
  DialogItemListH list = DialogItemsOf(window);
  if (!list || !(*list)->ownsPanelTable) return 0;
  uint8_t before = (*list)->currentPanel;
  gfx::HidePen();
  bool entered = EntryOf((*list)->panelTable, index) && SendPanel(window, index, kPanelEnter);
  (*list)->currentPanel = entered ? uint8_t(index) : kNoPanel;
  if (entered && before != kNoPanelYet) SelectFirstTextItem(PanelListOf(list));
  gfx::ShowPen();
  return CurrentIndex(window) >= 0 ? 1 : 0;
}

int16_t ExitPanel(WindowRef window) {
  int16_t index = CurrentIndex(window);
  if (index < 0) return 1;
  if (!SendPanel(window, index, kPanelExit)) return 0;
  DialogItemListH list = DialogItemsOf(window);
  PanelEntry* entry = EntryOf((*list)->panelTable, index);
  // The list goes with its handlers: the next enter reads a fresh one.
  DisposeItems(DialogItemListH(entry->items));
  entry = EntryOf((*list)->panelTable, index);
  entry->items = nullptr;
  (*list)->currentPanel = kNoPanel;
  dialogTrashed = true;
  return 1;
}

// With no panel entered there is nothing to save or put back: both succeed,
// so that such a dialog can still be ended.
int16_t SavePanel(WindowRef window) {
  int16_t index = CurrentIndex(window);
  return index < 0 ? 1 : SendPanel(window, index, kPanelSave);
}

int16_t RevertPanel(WindowRef window) {
  int16_t index = CurrentIndex(window);
  return index < 0 ? 1 : SendPanel(window, index, kPanelRevert);
}

DialogItemListH GetCurrentPanelData(WindowRef window) { return PanelListOf(DialogItemsOf(window)); }

int16_t DefPanelProc(WindowRef window, int16_t message, PanelEntry* entry) {
  if (!entry) return 0;
  switch (message) {
    case kPanelEnter:
      if (!IsValidHdl(entry->items)) {
        int16_t number = entry->dialogNumber;
        Handle items = GetItems(window, number);
        entry->items = items;
      }
      // A panel whose item list cannot be read is not entered.
      if (!IsValidHdl(entry->items)) return 0;
      (*DialogItemListH(entry->items))->running = 1;
      return 1;
    case kPanelExit:
      ctl::ClearKeyboardFocus(window);
      if (IsValidHdl(entry->items)) (*DialogItemListH(entry->items))->running = 0;
      return 1;
    default: return 0;
  }
}

int16_t DefClickItemProc(DialogItemListH list, int16_t item, WindowClickParams* click) {
  if (!IsValidHdl(list)) return 0;
  WindowRef w = click && click->window ? click->window : (*list)->window;
  switch (item) {
    case 1:
      if (GenericButtonClick(list, item, click)) EndOrStay(list, 1, SaveAndLeave(w));
      return 1;
    case 2:
      if (GenericButtonClick(list, item, click)) {
        (*list)->resultItem = 2;  // cancelled from here on: no counter is checked
        RevertPanel(w);
        EndOrStay(list, 2, ExitPanel(w) != 0);
      }
      return 1;
    case kSelectorItem: {
      int16_t answer = GenericPopupClick(list, item, click);
      if (!answer) return 0;
      int16_t next = int16_t(ItemOf(list, item)->value - 1);
      int16_t current = CurrentIndex(w);
      if (next != current && EntryOf((*list)->panelTable, next) && (current < 0 || SaveAndLeave(w))) {
        // Shown first, so that entering can give its first field the focus.
        SelectItemOfTabControl(list, kSelectorItem, next);
        EnterPanel(w, next);
      } else if (next != current) {
        next = current;  // the panel would not let go: the selector shows it again
      }
      if (next >= 0) {
        SetItemValue(list, item, int16_t(next + 1));
        if (DialogItem* it = ItemOf(list, item))
          if (it->control) ctl::SetControlValue(it->control, next + 1);
      }
      return ItemOf(list, item)->value;
    }
    default: return item;
  }
}

void SelectItemOfTabControl(DialogItemListH list, int16_t selector, int16_t index) {
  DialogItem* it = ItemOf(list, selector);
  if (!it || !it->control || !(*list)->ownsPanelTable) return;
  ControlRef tabs = it->control;
  WindowRef w = (*list)->window;
  OSType signature = ctl::GetControlID(tabs).signature;
  Handle table = (*list)->panelTable;
  PanelEntry* target = EntryOf(table, index);
  int16_t targetNumber = target ? target->dialogNumber : 0;
  ControlRef shown = 0;
  for (int16_t i = 0; i < EntryCount(table); ++i) {
    ControlRef pane = 0;
    if (ctl::GetControlByID(w, {signature, EntryOf(table, i)->dialogNumber}, &pane) != ctl::kNoErr) continue;
    if (target && EntryOf(table, i)->dialogNumber == targetNumber) {
      shown = pane;
      continue;
    }
    ctl::ClearKeyboardFocus(w);
    ctl::HideControl(pane);
    ctl::DeactivateControl(pane);
  }
  if (shown) {
    ctl::ActivateControl(shown);
    ctl::ShowControl(shown);
  }
  win::InvalWindowRect(w, ctl::GetControlBounds(tabs));
}

int16_t CloseAPanelDialog(WindowRef window) {
  DialogItemListH list = DialogItemsOf(window);
  if (!list) return 0;
  int16_t result = (*list)->resultItem;
  Handle table = TableOf(window);
  for (int16_t i = 0; i < EntryCount(table); ++i) {
    PanelEntry* entry = EntryOf(table, i);
    DisposeItems(DialogItemListH(entry->items));
    entry = EntryOf(table, i);
    DeleteHandle(entry->data);
    entry = EntryOf(table, i);
    entry->items = nullptr;
    entry->data = nullptr;
  }
  if (mainDialogData == list) mainDialogData = DialogItemListH();
  CloseADialog(window);
  return result;
}

int16_t SetPaneltem(int16_t item, bool enable) {
  EnableAnItem(mainDialogData, item, enable);
  return 1;
}

int16_t DoPanelOK(WindowRef window, DialogItemListH list) {
  if (!SaveAndLeave(window) || !IsValidHdl(list)) return 0;
  (*list)->resultItem = 1;
  (*list)->running = 0;
  return 1;
}

namespace {

// Runs an ending with mainDialogData as the window's item list.
int16_t WithMainList(WindowRef window, int16_t item) {
  if (!IsValidHdl(mainDialogData) || !WindowState(window)) return 0;
  WStateData* s = WindowStatePtr(window);
  uint32_t own = s->elementTable;
  s->elementTable = Handle(mainDialogData).ref;
  bool ended;
  if (item == 1) {
    ended = DoPanelOK(window, mainDialogData);
  } else {
    RevertPanel(window);
    ended = ExitPanel(window) != 0;
    if (ended) {
      (*mainDialogData)->resultItem = 2;
      (*mainDialogData)->running = 0;
    }
  }
  if (WindowState(window)) WindowStatePtr(window)->elementTable = own;
  // Called from a panel's own item (a double click in a list), the ending
  // has already freed the item list whose handler is running, so that
  // handler cannot see the dialog end: its modal loop is ended here.
  if (ended) win::QuitAppModalLoopForWindow(window);
  return ended ? 1 : 0;
}

}  // namespace

int16_t PanelOK(WindowRef window) { return WithMainList(window, 1); }

// Cancel puts the panel's values back rather than saving them.
int16_t PanelCancel(WindowRef window) { return WithMainList(window, 2); }

void SetPanelMenu(int16_t index) {
  SetItemValue(mainDialogData, kSelectorItem, int16_t(index + 1));
  if (DialogItem* it = ItemOf(mainDialogData, kSelectorItem))
    if (it->control) ctl::SetControlValue(it->control, index + 1);
}

int16_t KillPanel() {
  if (!IsValidHdl(mainDialogData)) return 1;
  (*mainDialogData)->running = 0;
  // The modal loop of the dialog ends with it.
  WindowRef w = (*mainDialogData)->window;
  if (w && win::GetModalWindow() == w) win::QuitAppModalLoopForWindow(w);
  return 1;
}

int32_t FlipPNEL(ResType domain, ResType type, int16_t, void* data, int32_t size, bool currentlyNative, void*) {
  if (domain != res::kResourceDomain || type != FourCC("PNEL") || size < int32_t(sizeof(PanelTableHeader)))
    return res::kFlipperDeclined;
  uint8_t* p = static_cast<uint8_t*>(data);
  int16_t count;
  std::memcpy(&count, p, 2);
  if (!currentlyNative) count = int16_t((p[0] << 8) | p[1]);
  if (count < 0 || size < int32_t(sizeof(PanelTableHeader)) + int32_t(sizeof(PanelEntry)) * count)
    return res::kFlipperSizeErr;
  SwapBytes16(p);
  SwapBytes32(p + 14);
  SwapBytes32(p + 18);
  for (int16_t i = 0; i < count; ++i) {
    uint8_t* e = p + sizeof(PanelTableHeader) + sizeof(PanelEntry) * size_t(i);
    SwapBytes16(e + offsetof(PanelEntry, dialogNumber));
    SwapBytes32(e + offsetof(PanelEntry, value));
    for (int k = 0; k < 4; ++k) {
      uint8_t* slot = e + offsetof(PanelEntry, owner) + 4 * k;
      if (!currentlyNative) {
        // Stored as a 16-bit number in the slot's first two bytes.
        int32_t v = int16_t((slot[0] << 8) | slot[1]);
        std::memcpy(slot, &v, 4);
      } else {
        int32_t v;
        std::memcpy(&v, slot, 4);
        slot[0] = uint8_t(uint16_t(v) >> 8);
        slot[1] = uint8_t(v);
        slot[2] = slot[3] = 0;
      }
    }
  }
  return kNoErr;
}

Handle LoadPanelTable(int16_t id, PanelProc proc, int32_t least) {
  Handle table = res::Get(res::FourCC("PNEL"), id);
  if (!table) return Handle();
  res::Detach(table);
  mem::OwnedHandle owned(table, &DeleteHandle);  // detached: this copy is ours
  mem::SetPurgeable(table, false);
  if (mem::GetSize(table) < least) return Handle();
  auto* header = reinterpret_cast<PanelTableHeader*>(*table);
  header->panelProc = procs::RefOf(proc);
  header->clickProc = 0;
  return owned.Release();
}
