// Text items and length units (see text_items.h).
#include "ui/dialogs/text_items.h"

#include <cmath>
#include <cstring>
#include <string>

#include "foundation/handles.h"
#include "platform/events/input.h"

namespace {

constexpr int kOldUnitSlots = 100;
int16_t s_OldUnits[kOldUnitSlots] = {};

double LargeUnitsPer(int16_t unit) {
  switch (unit) {
    case 1: return 7257;
    case 2: return 256;
    case 3: return 3072;
    case 4: return 3273.5;
    default: return 18432;
  }
}

std::string ItemText(const DialogItem* it) { return std::string(reinterpret_cast<const char*>(it->text + 1), it->text[0]); }

}  // namespace

void SelectTextItem(DialogItemListH list, int16_t item, bool selectAll) {
  DialogItem* it = ItemOf(list, item);
  if (!it || !it->control) return;
  WindowRef w = (*list)->window;
  ControlRef c = it->control;
  if (ctl::GetKeyboardFocus(w) == c) return;
  ctl::SetKeyboardFocus(w, c, ctl::kEditTextPart);
  if (selectAll) ctl::SetEditSelection(c, 0, 255);
  else ctl::SetEditSelection(c, 0, 0);
  win::InvalWindowRect(w, ctl::GetControlBounds(c));
}

int16_t SelectFirstTextItem(DialogItemListH list) {
  if (!IsValidHdl(list)) return 0;
  for (int16_t i = 1; i <= (*list)->itemCount; ++i) {
    DialogItem* it = ItemOf(list, i);
    if ((it->type == kItemEditText || it->type == kItemCounter) && !(it->flags & (kItemHidden | kItemDisabled))) {
      SelectTextItem(list, i, true);
      return 1;
    }
  }
  return 0;
}

void SaveCurrentTextItem(DialogItemListH list) {
  if (IsValidHdl(list)) SaveTextItem(list, GetCurrentTextItem(list));
}

void SaveTextItem(DialogItemListH list, int16_t item) {
  DialogItem* it = ItemOf(list, item);
  if (!it || !it->control || ctl::GetControlKind(it->control) != ctl::kEditText) return;
  std::string text = ctl::GetEditText(it->control);
  it = ItemOf(list, item);
  if (text.size() > 127) {
    ev::SysBeep(1);
    ctl::SetEditText(it->control, ItemText(it));
    return;
  }
  it->text[0] = uint8_t(text.size());
  std::memcpy(it->text + 1, text.data(), text.size());
}

void SetNewText(DialogItemListH list, int16_t item, const unsigned char* text, uint8_t) {
  if (!IsValidHdl(list) || !text) return;
  DialogItem* it = ItemOf(list, item);
  ControlRef c = it ? it->control : ItemControlByID(list, item);
  if (!c) return;
  std::string utf8(reinterpret_cast<const char*>(text + 1), text[0]);
  if (ctl::GetControlKind(c) == ctl::kEditText) ctl::SetEditText(c, utf8);
  else ctl::SetControlTitle(c, utf8);
  win::InvalWindowRect((*list)->window, ctl::GetControlBounds(c));
}

double UnitsRound(double x) {
  if (x == 0) return 0;
  if (x > 0) return std::round(x * 10000 + 0.499999) / 10000;
  return std::round(x * 10000 - 0.499999) / 10000;
}

void LengthToCounterValue(int16_t unit, double length, double* value) {
  *value = UnitsRound(length / LargeUnitsPer(unit));
}

void CounterValueToLength(int16_t unit, double value, double* length) { *length = value * LargeUnitsPer(unit); }

void SetOldUnits(int16_t item, int16_t unit) {
  if (item >= 0 && item < kOldUnitSlots) s_OldUnits[item] = unit;
}

int16_t GetOldUnits(int16_t item) { return item >= 0 && item < kOldUnitSlots ? s_OldUnits[item] : 0; }
