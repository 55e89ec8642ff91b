// Item values and flags, and the generic click procedures of items.
#include "ui/dialogs/item_state.h"

#include "foundation/handles.h"
#include "ui/dialogs/counters.h"

namespace {

void Invalidate(DialogItemListH list, const DialogItem* it) { win::InvalWindowRect((*list)->window, it->rect); }

bool Usable(const DialogItem* it) { return !(it->flags & (kItemHidden | kItemDisabled)); }

}  // namespace

int16_t SetItemValue(DialogItemListH list, int16_t item, int16_t value) {
  DialogItem* it = ItemOf(list, item);
  if (!it) return 0;
  if (it->type == kItemCheckBox || it->type == kItemRadio) {
    value = value ? 1 : 0;
    if (it->control && ctl::GetControlValue(it->control) != value) ctl::SetControlValue(it->control, value);
  } else if (it->type == kItemPopup || it->type == kItemGraphicPopup || it->type == kItemStringPopup ||
             it->type == kItemColourPopup) {
    if (it->control) ctl::SetControlValue(it->control, value);
  }
  it = ItemOf(list, item);
  it->value = value;
  return value;
}

void ToggleItemValue(DialogItemListH list, int16_t item, int16_t source) {
  DialogItem* from = ItemOf(list, source);
  DialogItem* it = ItemOf(list, item);
  if (!from || !it) return;
  int16_t v = from->value == 0 ? 1 : 0;
  it->value = v;
  if ((it->type == kItemCheckBox || it->type == kItemRadio) && it->control) ctl::SetControlValue(it->control, v);
  Invalidate(list, ItemOf(list, item));
}

void SetItemFlagEX(DialogItemListH list, int16_t item, uint8_t mask, int16_t operation) {
  DialogItem* it = ItemOf(list, item);
  if (!it) return;
  uint8_t old = it->flags;
  if (operation == 3) it->flags = uint8_t(old & ~mask);
  else if (operation == 2) it->flags = uint8_t(old | mask);
  else if (operation == 1) it->flags = mask;
  else return;
  uint8_t now = it->flags;
  Invalidate(list, it);
  ControlRef controls[2] = {it->control, it->type == kItemCounter ? ControlRef(it->secondRef) : ControlRef(0)};
  for (ControlRef c : controls) {
    if (!c || !ctl::IsValidControl(c)) continue;
    if ((old ^ now) & kItemHidden) ctl::SetControlVisibility(c, !(now & kItemHidden));
    if ((old ^ now) & kItemDisabled) {
      if (now & kItemDisabled) {
        ctl::HiliteControl(c, ctl::kHiliteInactive);
        ctl::DeactivateControl(c);
      } else {
        ctl::HiliteControl(c, ctl::kHiliteNormal);
        ctl::ActivateControl(c);
      }
    }
  }
}

void EnableAnItem(DialogItemListH list, int16_t item, bool enable) {
  DialogItem* it = ItemOf(list, item);
  if (!it) return;
  bool disabled = it->flags & kItemDisabled;
  if (enable && disabled) SetItemFlagEX(list, item, kItemDisabled, 3);
  else if (!enable && !disabled) SetItemFlagEX(list, item, kItemDisabled, 2);
}

void EnableDisableCheckBox(DialogItemListH list, int16_t item, bool enable) {
  ControlRef c = ItemControlByID(list, item + 100);
  if (!c) return;
  if (enable) ctl::ActivateControl(c);
  else ctl::DeactivateControl(c);
}

int16_t GenericButtonClick(DialogItemListH, int16_t, WindowClickParams*) { return 1; }

int16_t GenericItemClick(DialogItemListH list, int16_t item, WindowClickParams*) {
  DialogItem* it = ItemOf(list, item);
  if (!it || !Usable(it) || !(it->flags & kItemEndsDialog)) return 0;
  (*list)->resultItem = item;
  (*list)->running = 0;
  return 1;
}

int16_t BorderItemClick(DialogItemListH, int16_t, WindowClickParams*) { return 0; }

int16_t OKProc(DialogItemListH list, int16_t item, WindowClickParams*) {
  if (!CheckAllCounters(list)) return 0;
  (*list)->resultItem = item;
  (*list)->running = 0;
  return 1;
}
