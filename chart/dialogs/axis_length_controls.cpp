// The axis length and offset controls (see axis_length_controls.h).
#include "chart/dialogs/axis_length_controls.h"

#include <cstring>

#include "chart/dialogs/axis_controls.h"
#include "chart/dialogs/chart_dialog_driver.h"
#include "chart/dialogs/dialog_menus.h"
#include "chart/dialogs/dialog_records.h"
#include "chart/engine/plot_frame.h"
#include "foundation/chart_kinds.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "foundation/messages.h"
#include "prefs/prefs_file.h"
#include "ui/dialogs/counters.h"
#include "ui/dialogs/item_state.h"
#include "ui/dialogs/popup_items.h"
#include "ui/dialogs/units_popup.h"

namespace {

// Shows axis lengths and offsets as a units pop-up with a counter right after it, and turns what
// the user enters back into stored lengths. Each conversion between units goes through the stored
// length, with AxisLengthToCounterValue supplying the limits and step for the unit. Setup fills
// the counter in the stored unit, and the 2-D length and the offset then switch to the ruler's
// unit through FollowRulerUnit. On saving, SaveAxisLengthUnits must run before SaveAxisLength,
// because it hands back the unit the pop-up now shows and the counter has to be read in that unit.
constexpr int16_t kStoreFailed = 8;
// The longest and shortest axis, in 1/256 point: 100 and 0.1 inches.
constexpr double kLongest = 100 * 18432.0, kShortest = 0.1 * 18432.0;
// Height of an equilateral triangle over its side: a side of 1000 gives a height of 866.
constexpr double kTriangleHeight = 0.8660254037844386;
// Arrow steps by unit: inch, centimetre, point, pica, cicero.
constexpr double kIncrements[] = {0.5, 0.5, 36.0, 3.0, 2.815315315};
// Byte offsets of the lengths in the 3-D options record.
constexpr int32_t kOptions3dBytes = 144;

// Orientations 3 and 1 have their own fields; every other value falls to the one at byte 16.
int32_t LengthField3D(int16_t orientation) { return orientation == 3 ? 8 : orientation == 1 ? 12 : 16; }

// Keeps a unit usable as an index into the five entries of kIncrements: 4 stays 4, while 7 or -1
// becomes 0, the inch.
int16_t UnitIndex(int16_t unit) { return unit >= 0 && unit <= 4 ? unit : 0; }

// Null when the item is missing, is no counter or has no valid data handle, so callers must test
// the result. The pointer leads into the handle's block, so read it at once and do not keep it.
const CounterRecord* CounterRecordOf(DialogItemListH items, int16_t item) {
  DialogItem* it = ItemOf(items, item);
  if (!it || it->type != kItemCounter || !it->dataHandle) return nullptr;
  Handle h(it->dataHandle);
  return mem::IsHandle(h) ? reinterpret_cast<const CounterRecord*>(*h) : nullptr;
}

// The value starts at 0, so that is the answer when GetCounterValue writes nothing.
double CounterNow(DialogItemListH items, int16_t item) {
  double v = 0;
  GetCounterValue(items, item, &v);
  return v;
}

// A counter set up in its stored unit shown in the rulers' unit instead.
void FollowRulerUnit(DialogItemListH items, int16_t counterItem, int16_t unit);

// By now the pop-up already shows the new choice, so the unit to convert from comes from
// GetOldUnits. The counter is checked while it still has the old unit's limits. Choosing the same
// unit again converts nothing, which spares the value a needless rounding.
int16_t UnitsPopupClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  if (!GenericPopupClick(items, item, click)) return 1;
  int16_t oldUnit = GetOldUnits(item), newUnit = int16_t(ItemValueOf(items, item) - 1);
  if (oldUnit == newUnit) return 1;
  CheckCounter(items, int16_t(item + 1));
  ChangeUnits(items, item, oldUnit, newUnit);
  return 1;
}

int16_t ReadOptions3d(uint8_t* record) { return GetFormat(kFIOptions3d, 0, 0, record, kOptions3dBytes); }

}  // namespace

void AxisLengthToCounterValue(int16_t unit, double length, double* value, double* maximum, double* minimum,
                              double* increment) {
  // The length of one unit scales both limits. A point is 256, so the counter runs from 7.2 to
  // 7200 points; an inch is 18432, giving 0.1 to 100.
  double one = 1;
  CounterValueToLength(UnitIndex(unit), 1, &one);  // large units of one unit
  *maximum = kLongest / one;
  *minimum = kShortest / one;
  *increment = kIncrements[UnitIndex(unit)];
  // The value is not clamped here: a stored length outside the limits comes back outside them.
  LengthToCounterValue(unit, length, value);
}

// Two inches become the length 36864 and then 144 points. The sign of the counter's present
// minimum tells an offset from a length, so the counter must be set up before this is called.
void ChangeUnits(DialogItemListH items, int16_t popupItem, int16_t oldUnit, int16_t newUnit) {
  const int16_t counter = int16_t(popupItem + 1);
  const CounterRecord* c = CounterRecordOf(items, counter);
  // An offset counter reaches below zero; a length counter does not.
  const bool offset = c && c->minimum < 0;
  double length = 0, value = 0, maximum = 0, minimum = 0, increment = 0;
  CounterValueToLength(oldUnit, CounterNow(items, counter), &length);
  AxisLengthToCounterValue(newUnit, length, &value, &maximum, &minimum, &increment);
  if (offset) minimum = -maximum;
  // The range goes in ahead of the value: 144 points would lie beyond the 100 that limited the
  // counter in inches.
  SetCounterRange(items, counter, &maximum, &minimum);
  SetCounterInc(items, counter, &increment, ProcRef());
  SetCounterValue(items, counter, &value);
  // The next click converts from this unit, so it has to match what the counter now shows.
  SetOldUnits(popupItem, newUnit);
}

namespace {

// Call it only after the counter has been filled in the given unit, since ChangeUnits reads the
// value back from it. Pop-up, counter and remembered unit move together.
void FollowRulerUnit(DialogItemListH items, int16_t counterItem, int16_t unit) {
  const int16_t ruler = int16_t(theRuler.units), popup = int16_t(counterItem - 1);
  if (ruler == unit) return;
  SetItemValue(items, popup, int16_t(ruler + 1));
  ChangeUnits(items, popup, unit, ruler);
}

}  // namespace

int16_t AxisLengthUnitsClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  return UnitsPopupClick(items, item, click);
}

int16_t AxisOffsetUnitsClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  return UnitsPopupClick(items, item, click);
}

// Returns 0 when the menu cannot be installed or the unit cannot be read. The unit handed back is
// the stored one, which InitAxisLength needs to fill the counter.
int16_t InitAxisLengthUnits(DialogItemListH items, int16_t popupItem, int16_t axis, int16_t* unit) {
  MenuRef menu = InstallChartDialogMenu(kLengthUnitsMenu);
  if (!menu) return 0;
  AttachPopupMenu(items, popupItem, menu);
  int16_t stored = 0;
  if (GetFormat(kFIAxisLengthUnit, axis, 0, &stored, sizeof stored) > 0) return 0;
  *unit = UnitIndex(stored);
  SetItemValue(items, popupItem, int16_t(*unit + 1));
  SetOldUnits(popupItem, *unit);
  return 1;
}

// The offset pop-up uses the same menu, so remove it only when both pop-ups are finished with.
int16_t DeleteAxisLengthUnits() {
  RemoveChartDialogMenu(kLengthUnitsMenu);
  return 1;
}

// Orientations 3 and 4 measure the frame's width and the others its height; a ternary chart uses
// the width as the triangle's side. A frame from 18432 to 92160 across is 4 inches long.
int16_t InitAxisLength(DialogItemListH items, int16_t counterItem, int16_t, int16_t unit) {
  const LargeRect& f = theChart.plotFrame;
  double length;
  if (theChartType == kTernaryKind) length = double(f.right) - f.left;
  else if (gl_currentOrientation == 3 || gl_currentOrientation == 4) length = double(f.right) - f.left;
  else length = double(f.bottom) - f.top;
  double value, maximum, minimum, increment;
  AxisLengthToCounterValue(unit, length, &value, &maximum, &minimum, &increment);
  SetCatPlacementCounter(items, &value, &maximum, &minimum, &increment, counterItem);
  FollowRulerUnit(items, counterItem, unit);
  return 1;
}

int16_t SaveAxisLengthUnits(DialogItemListH items, int16_t popupItem, int16_t axis, int16_t* unit) {
  int16_t stored = 0;
  // The value read is replaced at once; the read only serves to give up when the item is not
  // available.
  if (GetFormat(kFIAxisLengthUnit, axis, 0, &stored, sizeof stored) > 0) return 0;
  stored = int16_t(ItemValueOf(items, popupItem) - 1);
  *unit = stored;
  if (SetFormat(kFIAxisLengthUnit, axis, 0, &stored, sizeof stored) > 0) ShowError(kStoreFailed, 0);
  return 1;
}

// The left and top edges stay put and only the right or bottom edge moves. Fractions of a length
// unit are cut off.
int16_t SaveAxisLength(DialogItemListH items, int16_t counterItem, int16_t orientation, int16_t unit) {
  double length = 0;
  CounterValueToLength(unit, CounterNow(items, counterItem), &length);
  LargeRect f = theChart.plotFrame;
  if (theChartType == kTernaryKind) {
    double old = double(f.right) - f.left;
    // An unchanged side leaves the bottom edge alone, even where the height is not exactly the
    // triangle's. A changed one sets both: from a top of 0, a side of 18432 puts the bottom at
    // 15962.
    if (length != old) {
      f.right = int32_t(f.left + length);
      f.bottom = int32_t(f.top + length * kTriangleHeight);
    }
  } else if (orientation == 3 || orientation == 4) {
    f.right = int32_t(f.left + length);
  } else {
    f.bottom = int32_t(f.top + length);
  }
  // An unchanged frame is not stored again, so that it marks nothing dirty.
  const LargeRect& was = theChart.plotFrame;
  if (f.top != was.top || f.left != was.left || f.bottom != was.bottom || f.right != was.right) SetPlotFrame(f);
  return 1;
}

int16_t Init3DAxisLength(DialogItemListH items, int16_t counterItem, int16_t, int16_t unit) {
  uint8_t options[kOptions3dBytes];
  if (ReadOptions3d(options) > 0) return 0;
  int32_t length;
  std::memcpy(&length, options + LengthField3D(gl_currentOrientation), 4);
  double value, maximum, minimum, increment;
  AxisLengthToCounterValue(unit, length, &value, &maximum, &minimum, &increment);
  SetCatPlacementCounter(items, &value, &maximum, &minimum, &increment, counterItem);
  return 1;
}

int16_t Save3DAxisLength(DialogItemListH items, int16_t counterItem, int16_t orientation, int16_t unit) {
  uint8_t options[kOptions3dBytes];
  // The whole record is read first so that replacing four bytes leaves the other 3-D options as
  // they were.
  if (ReadOptions3d(options) > 0) return 0;
  double length = 0;
  CounterValueToLength(unit, CounterNow(items, counterItem), &length);
  int32_t whole = int32_t(length);
  std::memcpy(options + LengthField3D(orientation), &whole, 4);
  if (SetFormat(kFIOptions3d, 0, 0, options, kOptions3dBytes) > 0) ShowError(kStoreFailed, 0);
  return 1;
}

int16_t InitAxisOffsetUnits(DialogItemListH items, int16_t popupItem, int16_t axis) {
  // Only looks the menu up, so it must already be installed, as InitAxisLengthUnits does.
  MenuRef menu = menus::GetMenuHandle(kLengthUnitsMenu);
  if (!menu) return 0;
  AttachPopupMenu(items, popupItem, menu);
  Axis record{};
  int16_t r = GetFormat(kFIAxis, axis, 0, &record, kAxisRecordBytes);
  if (r > 0) return r;
  SetOldUnits(popupItem, UnitIndex(record.offsetUnits));
  int16_t shown = UnitIndex(record.offsetUnits);
  // Zero is the same offset in every unit, so the pop-up can open in the preferred ruler unit
  // instead of the stored one.
  if (record.axisOffset == 0 && currentPrefs) shown = UnitIndex((*currentPrefs)->rulers.units);
  SetItemValue(items, popupItem, int16_t(shown + 1));
  return 1;
}

int16_t InitAxisOffset(DialogItemListH items, int16_t counterItem, int16_t axis) {
  Axis record{};
  int16_t r = GetFormat(kFIAxis, axis, 0, &record, kAxisRecordBytes);
  if (r > 0) return r;
  const int16_t unit = UnitIndex(record.offsetUnits);
  double value, maximum, minimum, increment;
  AxisLengthToCounterValue(unit, record.axisOffset, &value, &maximum, &minimum, &increment);
  // The negative minimum also marks the counter as an offset for later calls of ChangeUnits.
  minimum = -maximum;
  increment /= 10;
  SetCatPlacementCounter(items, &value, &maximum, &minimum, &increment, counterItem);
  FollowRulerUnit(items, counterItem, unit);
  return 1;
}

// Given a record, it only changes that record and the caller must store it. With null it reads the
// axis, changes the one field and stores the axis itself.
int16_t SaveAxisOffsetUnits(DialogItemListH items, int16_t popupItem, int16_t axis, Axis* record) {
  const int16_t unit = int16_t(ItemValueOf(items, popupItem) - 1);
  if (record) {
    record->offsetUnits = unit;
    return 1;
  }
  Axis own{};
  int16_t r = GetFormat(kFIAxis, axis, 0, &own, kAxisRecordBytes);
  if (r > 0) return r;
  own.offsetUnits = unit;
  SetFormat(kFIAxis, axis, 0, &own, kAxisRecordBytes);
  return 1;
}

int16_t SaveAxisOffset(DialogItemListH items, int16_t counterItem, int16_t axis, Axis* record) {
  // The unit comes from the pop-up, not from the record, so this works before or after
  // SaveAxisOffsetUnits. Half an inch is stored as 9216, minus half an inch as -9216.
  const int16_t unit = int16_t(ItemValueOf(items, int16_t(counterItem - 1)) - 1);
  double length = 0;
  CounterValueToLength(unit, CounterNow(items, counterItem), &length);
  if (record) {
    record->axisOffset = int32_t(length);
    return 1;
  }
  Axis own{};
  int16_t r = GetFormat(kFIAxis, axis, 0, &own, kAxisRecordBytes);
  if (r > 0) return r;
  own.axisOffset = int32_t(length);
  SetFormat(kFIAxis, axis, 0, &own, kAxisRecordBytes);
  return 1;
}
