// Length units and the units pop-up (see units_popup.h).
#include "ui/dialogs/units_popup.h"

#include <climits>
#include <cmath>
#include <cstdint>

#include "ui/dialogs/counters.h"
#include "ui/dialogs/item_state.h"
#include "ui/dialogs/popup_items.h"

namespace {

// Converts between lengths and the numbers a counter shows, and keeps that counter in step with a
// pop-up of units. UnitsClick turns the counter's value back into a length using the unit
// remembered for the pop-up, has the dialog's procedure work out the value and limits in the new
// unit, then remembers that unit. InitUnits has to run first, because it stores both the procedure
// and the starting unit. Units are remembered by item number alone, so dialogs using the same
// number share a slot.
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

}  // namespace

double UnitsRound(double x) {
  if (x == 0) return 0;
  // Rounds away from zero at four decimals, not to the nearest: 1.00001 becomes 10000.1, then
  // 10000.599999 with the addend, and so 1.0001.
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

void InitUnits(DialogItemListH list, int16_t item, MenuRef menu, int16_t unit, ProcRef unitChange) {
  DialogItem* it = ItemOf(list, item);
  if (!it) return;
  it->clickProc = procs::RefOf(UnitsClick);
  if (it->control) {
    ctl::SetControlMenu(it->control, menu);
    ctl::SetControlMaximum(it->control, menus::CountMenuItems(menu));
  }
  SetItemValue(list, item, unit);
  ItemOf(list, item)->secondRef = unitChange;
  // The item's value counts units from 1 but the slot counts from 0, so menu item 3 is remembered
  // as unit 2.
  SetOldUnits(item, int16_t(unit - 1));
}

int16_t UnitsClick(DialogItemListH list, int16_t item, WindowClickParams* click) {
  int16_t old = GetOldUnits(item);
  if (!GenericPopupClick(list, item, click)) return 1;
  DialogItem* it = ItemOf(list, item);
  if (!it) return 1;
  int16_t now = int16_t(it->value - 1);
  if (now == old) return 1;
  auto change = reinterpret_cast<UnitChangeProc>(procs::Lookup(it->secondRef));
  int16_t counter = int16_t(item + 1);
  CheckCounter(list, counter);
  double value = 0, length = 0, maximum = 0, minimum = 0, increment = 0;
  GetCounterValue(list, counter, &value);
  // The old unit must be used here: a counter at 1 in unit 0 is length 18432, which is 72 in unit
  // 2.
  CounterValueToLength(old, value, &length);
  if (change) {
    change(now, length, &value, &maximum, &minimum, &increment);
    SetCounterRange(list, counter, &maximum, &minimum);
    SetCounterInc(list, counter, &increment, 0);
    SetCounterValue(list, counter, &value);
  }
  SetOldUnits(item, now);
  return 1;
}

void InitUnitsCounter(DialogItemListH list, const double* value, const double* maximum, const double* minimum,
                      const double* increment, int16_t item) {
  CounterRecord params{};
  params.value = UnitsRound(*value);
  params.maximum = *maximum;
  params.minimum = *minimum;
  params.increment = *increment;
  InitCounter(list, item, &params);
}

int32_t UnitCounterValueToLength(DialogItemListH list, int16_t item, int16_t unit) {
  CheckCounter(list, item);
  double value = 0, length = 0;
  GetCounterValue(list, item, &value);
  CounterValueToLength(unit, value, &length);
  length = UnitsRound(length);
  // Truncated toward zero, within what 32 bits hold.
  if (!(length > -2147483648.0)) return length < 0 ? INT32_MIN : 0;
  if (length >= 2147483647.0) return INT32_MAX;
  return int32_t(length);
}
