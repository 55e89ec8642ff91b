// The axis break dialog (see axis_break_dialog.h).
#include "chart/dialogs/axis_break_dialog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "chart/axes/axis_records.h"
#include "chart/dialogs/chart_dialog_driver.h"
#include "chart/dialogs/dialog_menus.h"
#include "chart/dialogs/dialog_records.h"
#include "chart/dialogs/value_axis_dialog.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "foundation/dates.h"
#include "foundation/messages.h"
#include "ui/dialogs/counters.h"
#include "ui/dialogs/item_state.h"
#include "ui/dialogs/popup_items.h"
#include "ui/dialogs/text_items.h"
#include "ui/dialogs/units_popup.h"

namespace {

// Fills a dialog from the stored axis and break records, follows its clicks and writes both
// records back. AxisBreakDialog sets the current axis, orientation and level and clears the status
// flags before it hands the init, save and dispose procedures to DoDialog; the helpers read those
// globals, so they work only after that. The save procedure serves OK, the show button and cancel
// alike, and tells the entry of a failed store through stc_storeFailed. Lengths stay in the
// record's own measure and are converted whenever a counter is filled, read or changed to another
// unit.
WindowRef stc_currentChartWindow = 0;
// Written by the show button through ChartDialogShow; the entry returns it when the dialog ends
// with 2.
int16_t stc_shownStatus = 0;
// Set when a save could not store the records: the snapshot is back and
// the entry reports no change.
int16_t stc_storeFailed = 0;

constexpr int16_t kStoreFailed = 8, kBeginAfterEnd = 36;
// Seconds in seven days: 7 x 86400.
constexpr double kWeek = 604800;
constexpr double kLargest = 1.7976931348623157e308;
constexpr uint32_t kAutoStep = 0x1, kAutoDivisions = 0x2;
constexpr uint16_t kDateFormat = 0x8000;

// The counter settings of a break length by unit: inch, centimetre, point,
// pica, cicero.
struct UnitLimits {
  double maximum, minimum, step;
};
// Indexed by unit code, so the order of the rows must not change. The first four maxima are the
// same length or very near it: 2 inches, 5.08 centimetres, 144 points, 12 picas.
constexpr UnitLimits kUnitLimits[] = {
    {2, 0.05, 0.1},
    {5.079785035138487, 0.019685872395833335, 0.5},
    {144, 0.0006944444444444445, 7.2},
    {12, 0.008333333333333335, 0.6},
    {11.26134107224683, 0.008879937065972223, 0.563063063},
};

// Callers take a result above 0 as failure; a negative one still leaves a record they can use.
int16_t ReadAxis(Axis* a) { return GetFormat(kFIAxis, gl_currentOrientation, 0, a, kAxisRecordBytes); }
int16_t ReadBreak(AxisBreak* b) { return GetFormat(kAxisBreakItem, gl_currentOrientation, 0, b, sizeof *b); }

bool DateAxis(const Axis& a) { return (a.options & kAFTime) != 0; }

void Install(DialogItemListH items, int16_t item, ItemClickProc proc) {
  if (DialogItem* it = ItemOf(items, item)) it->clickProc = procs::RefOf(proc);
}

double Value(DialogItemListH items, int16_t item) {
  double v = 0;
  GetCounterValue(items, item, &v);
  return v;
}

void SetCounter(DialogItemListH items, int16_t item, double value, double maximum, double minimum, double step,
                uint16_t format = 0) {
  CounterRecord p{};
  p.value = value;
  p.maximum = maximum;
  p.minimum = minimum;
  p.increment = step;
  p.format = format;
  InitCounter(items, item, &p);
}

// Items 6 to 20 follow the use-break check box; the two counters with an
// automatic box stay off while it is checked.
void EnableBreakItems(DialogItemListH items, bool on) {
  // The loop goes by item number, so the items that depend on the check box must stay within this
  // range.
  for (int16_t i = kABBegin; i <= kABDivisionsAuto; i++) EnableAnItem(items, i, on);
  EnableDisableCheckBox(items, kABUse, on);
  if (!on) return;
  // The loop has just enabled everything, so the counters under a checked automatic box are turned
  // off again afterwards.
  if (ItemIsOn(items, kABStepAuto)) EnableAnItem(items, kABStep, false);
  if (ItemIsOn(items, kABDivisionsAuto)) EnableAnItem(items, kABDivisions, false);
  Axis a{};
  // A date axis does not offer the automatic boxes. If the axis cannot be read they stay as the
  // loop left them.
  if (ReadAxis(&a) <= 0 && DateAxis(a)) {
    EnableAnItem(items, kABStepAuto, false);
    EnableAnItem(items, kABDivisionsAuto, false);
  }
}

// The smaller and larger end of the axis, as the counters show them.
void Ends(const Axis& a, double* lo, double* hi) {
  *lo = std::min(a.minimum.get(), a.maximum.get());
  *hi = std::max(a.minimum.get(), a.maximum.get());
}

// A logarithmic axis keeps its ends as exponents: 2 stands for 100.
double Power(const Axis& a, double x) { return (a.options & kAFLog) ? std::pow(10.0, x) : x; }

// A computed place without the last bits of rounding noise (55, not
// 55.00000000000001).
double Tidy(double x) {
  char text[32];
  std::snprintf(text, sizeof text, "%.12g", x);
  return std::strtod(text, nullptr);
}

double Midnight(double seconds) {
  LongDateRec r{};
  DoubleToDateRec(&seconds, &r);
  r.hour = r.minute = r.second = 0;
  // Starts as the input, so a conversion that writes nothing leaves the time as it was.
  double out = seconds;
  DateRecToDouble(&r, &out);
  return out;
}

// A begin or end counter: its limits, a new break's place at share of the
// axis, the step and (date axis) the date format and free typing.
void InitBreakEdge(DialogItemListH items, int16_t item, const Axis& a, const AxisBreak& b, double stored,
                   double share, bool pulledIn) {
  double lo = 0, hi = 0;
  Ends(a, &lo, &hi);
  const double span = hi - lo;
  // The margin is one hundredth of the span at each end, taken before the powers are raised: an
  // axis from 0 to 200 gives limits of 2 and 198.
  double limLo = pulledIn ? lo + span / 100 : lo, limHi = pulledIn ? hi - span / 100 : hi;
  lo = Power(a, lo), hi = Power(a, hi), limLo = Power(a, limLo), limHi = Power(a, limHi);
  double value = stored;
  // A stored 0 counts as no place yet. The share is taken between the ends as shown, so 0 to 200
  // with a share of 0.45 gives 90.
  if (value == 0) {
    value = Tidy(lo + share * (hi - lo));
    // On a date axis longer than a week a new break starts at the beginning of a day.
    if (DateAxis(a) && std::fabs(a.maximum.get() - a.minimum.get()) > kWeek) value = Midnight(value);
  }
  // Clamped last, because going back to midnight can carry the value below the lower limit. Ends
  // puts the limits in order, which clamp requires.
  if (pulledIn) value = std::clamp(value, limLo, limHi);
  // A break without a step of its own borrows the axis's.
  const double step = b.majorStep.get() != 0 ? b.majorStep.get() : a.majorStep.get();
  uint16_t format = 0;
  if (DateAxis(a)) {
    format = a.valueFormat ? uint16_t(a.valueFormat) : kDateFormat;
    if (DialogItem* it = ItemOf(items, item)) it->handlerSlot = 1;  // any printable character
  }
  SetCounter(items, item, value, limHi, limLo, step, format);
}

void LengthCounter(DialogItemListH items, int16_t item, int16_t unit, double length) {
  double value = 0, maximum = 0, minimum = 0, step = 0;
  AxisBreakLengthToCounterValues(unit, length, &value, &maximum, &minimum, &step);
  // The unit's minimum is replaced by 0, so a length of nothing can be entered. The step is a
  // tenth of the table's: 0.01 for inches.
  SetCounter(items, item, UnitsRound(value), maximum, 0, step / 10);
}

// The counter after a unit pop-up shown in another unit, never below 0.
void BreakChangeUnits(DialogItemListH items, int16_t popup, int16_t oldUnit, int16_t newUnit) {
  // The layout puts each length counter directly after its unit pop-up: 10 and 11, 13 and 14.
  const int16_t counter = int16_t(popup + 1);
  double length = 0, value = 0, maximum = 0, minimum = 0, step = 0;
  // The length is worked out from the old unit before the counter changes.
  CounterValueToLength(oldUnit, Value(items, counter), &length);
  AxisBreakLengthToCounterValues(newUnit, length, &value, &maximum, &minimum, &step);
  minimum = 0;
  // The range goes in before the value: 1 inch becomes 72 points, which lies beyond the old
  // maximum of 2.
  SetCounterRange(items, counter, &maximum, &minimum);
  SetCounterInc(items, counter, &step, ProcRef());
  SetCounterValue(items, counter, &value);
  // Remembered as the unit to convert from at the next change.
  SetOldUnits(popup, newUnit);
}

void InitLengthPopup(DialogItemListH items, int16_t popup, MenuRef menu, int16_t unit, double length) {
  // An unknown unit code falls back to 0. Codes count from 0 and menu items from 1, hence the
  // additions of 1 below.
  unit = unit >= 0 && unit <= 4 ? unit : 0;
  InitUnits(items, popup, menu, int16_t(unit + 1), procs::RefOf(AxisBreakLengthToCounterValues));
  LengthCounter(items, int16_t(popup + 1), unit, length);
  const int16_t ruler = int16_t(theRuler.units);
  // The counter is first filled in the stored unit and then changed to the ruler's, by the
  // conversion a click would use. A ruler unit outside the table leaves the stored one showing.
  if (ruler != unit && ruler >= 0 && ruler <= 4) {
    SetItemValue(items, popup, int16_t(ruler + 1));
    BreakChangeUnits(items, popup, unit, ruler);
  }
}

int16_t BreakShowButtonClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  GenericButtonClick(items, item, click);
  // The save procedure is passed along, so showing stores the dialog's present settings in the
  // chart.
  return ChartDialogShow(items, SaveAxisBreakDialog, stc_currentChartWindow, &stc_shownStatus);
}

}  // namespace

void AxisBreakLengthToCounterValues(int16_t unit, double length, double* value, double* maximum, double* minimum,
                                    double* increment) {
  // Only the limits fall back to the first row for an unknown unit; the conversion below still
  // gets the code as given.
  const UnitLimits& u = kUnitLimits[unit >= 0 && unit <= 4 ? unit : 0];
  *maximum = u.maximum;
  *minimum = u.minimum;
  *increment = u.step;
  LengthToCounterValue(unit, length, value);
}

int16_t AxisBreakDialog(uint16_t orientation, uint16_t axis, uint16_t level, WindowRef chartWindow) {
  gl_currentAxis = int16_t(axis);
  gl_currentOrientation = int16_t(orientation);
  gl_currentLevel = int16_t(level);
  stc_currentChartWindow = chartWindow;
  stc_shownStatus = 0;
  stc_storeFailed = 0;
  int16_t r = DoDialog(InitAxisBreakDialog, SaveAxisBreakDialog, DisposeAxisBreakDialog, kAxisBreakDialogId,
                       level != 1 ? 1 : 0, chartWindow, kAxisBreakTitle);
  // Tested before the result, because a failed store also ends the dialog with 1.
  if (stc_storeFailed) return 0;
  return r == 1 ? 1 : r == 2 ? stc_shownStatus : 0;
}

int16_t InitAxisBreakDialog(DialogItemListH items) {
  Axis a{};
  if (ReadAxis(&a) > 0) return 0;
  if (gl_currentLevel == 1) GetAxisRange(&a);  // the scale being typed in the value axis dialog
  AxisBreak b{};
  if (ReadBreak(&b) > 0) return 0;
  // Over the value axis dialog the show button is hidden, so its click procedure is installed only
  // at the top level.
  if (gl_currentLevel == 1) SetItemFlagEX(items, kABShow, kItemHidden, 2);
  else Install(items, kABShow, BreakShowButtonClick);
  MenuRef units = InstallChartDialogMenu(kLengthUnitsMenu);
  MenuRef marks = InstallChartDialogMenu(kBreakMarksMenu);
  if (!units || !marks) return 0;
  Install(items, kABUse, UseBreakClick);
  const bool date = DateAxis(a);
  // On an axis from 0 to 100 a new break runs from 45 to 55. Only the begin is held off the ends,
  // between 1 and 99; the end may reach them.
  InitBreakEdge(items, kABBegin, a, b, b.start.get(), 0.45, true);
  InitBreakEdge(items, kABEnd, a, b, b.end.get(), 0.55, false);
  // The step: the break's own unless automatic, else the axis's; never
  // below 0, which would leave the tick loop no way forward.
  const bool autoStep = (b.options & kAutoStep) != 0, autoDivisions = (b.options & kAutoDivisions) != 0;
  const double step = b.majorStep.get() != 0 && !autoStep ? b.majorStep.get() : a.majorStep.get();
  SetCounter(items, kABStep, std::max(step, 0.0), kLargest, 0, step);
  // While automatic, the counter shows the axis's divisions and not the break's stored ones.
  SetCounter(items, kABDivisions, autoDivisions ? a.minorDivisions : b.minorDivisions, 200, 0, 1);
  SetItemValue(items, kABStepAuto, autoStep ? 1 : 0);
  SetItemValue(items, kABDivisionsAuto, autoDivisions ? 1 : 0);
  // On a date axis the automatic boxes get no click procedure, which agrees with EnableBreakItems
  // keeping them off.
  if (!date) {
    Install(items, kABStepAuto, AutoButtonClick);
    Install(items, kABDivisionsAuto, AutoButtonClick);
    Install(items, kABBegin, CounterClick);
    Install(items, kABEnd, CounterClick);
  }
  // Shown within its limits, so that a record without a place still opens
  // on one the dialog accepts.
  SetCounter(items, kABPercent, std::clamp(b.position.get() * 100, 5.0, 95.0), 95, 5, 5);
  const LargeRect& f = theChart.plotFrame;
  // Orientation 3 measures the frame's width, the others its height. The gap shown is at most nine
  // tenths of that: 900 for a frame of 1000.
  const double frame = gl_currentOrientation == 3 ? f.right - f.left : f.bottom - f.top;
  const double gap = b.gap > 0.9 * frame ? 0.9 * frame : b.gap;
  InitLengthPopup(items, kABGapUnits, units, b.gapUnit, gap);
  AttachPopupMenu(items, kABMarks, marks);
  SetItemValue(items, kABMarks, int16_t(b.markStyle + 1));
  InitLengthPopup(items, kABMarkUnits, units, b.markLengthUnit, b.markLength);
  const bool on = a.broken > 0;
  SetItemValue(items, kABUse, on ? 1 : 0);
  // Must come after the automatic boxes have their values, since it reads them to decide which
  // counters stay off.
  EnableBreakItems(items, on);
  return 1;
}

int16_t UseBreakClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  // The click has to change the box first, as the next line reads its new state.
  GenericButtonClick(items, item, click);
  EnableBreakItems(items, ItemIsOn(items, kABUse));
  return 1;
}

int16_t AutoButtonClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  GenericButtonClick(items, item, click);
  EnableAnItem(items, item == kABStepAuto ? kABStep : kABDivisions, !ItemIsOn(items, item));
  return 1;
}

int16_t SaveAxisBreakDialog(DialogItemListH items, int16_t hitItem, Handle snapshot) {
  // Item 1 and the show button store; any other item that ends up here is treated as a cancel.
  if (hitItem != 1 && hitItem != kABShow) return RestoreOnCancel(snapshot, stc_shownStatus);
  const bool on = ItemIsOn(items, kABUse);
  // The counters are checked only while the break is in use, so a bad entry cannot hold up turning
  // it off.
  if (on && !CheckAllCounters(items)) return 0;
  Axis a{};
  AxisBreak b{};
  // Both records are read afresh, so fields this dialog does not show keep their stored values.
  if (ReadAxis(&a) > 0 || ReadBreak(&b) > 0) return 0;
  const double begin = Value(items, kABBegin), end = Value(items, kABEnd);
  // A begin beyond its end would leave a break of negative length.
  if (on && begin > end) {
    // Refused before either record or the shown status is touched, with the begin selected for
    // correction.
    SelectTextItem(items, kABBegin, true);
    ShowError(kBeginAfterEnd, 0);
    return 0;
  }
  ForgetShowWhenUntouched(items, &stc_shownStatus);
  a.broken = on ? 1 : 0;
  // Only ever set here: turning the break off leaves this option as it is.
  if (on) a.options |= kAFRangeScale;
  // The two options are saved first because the step and divisions below depend on them. An
  // automatic one leaves the stored number alone.
  GenericCheckboxSave(items, kABStepAuto, &b.options, kAutoStep);
  GenericCheckboxSave(items, kABDivisionsAuto, &b.options, kAutoDivisions);
  // The place is kept even when the break is off.
  b.start.set(begin);
  b.end.set(end);
  if (!(b.options & kAutoStep)) b.majorStep.set(Value(items, kABStep));
  // A fraction is cut off: 4.9 gives 4.
  if (!(b.options & kAutoDivisions)) b.minorDivisions = int16_t(std::trunc(Value(items, kABDivisions)));
  b.position.set(Value(items, kABPercent) / 100);
  // The unit must be set before the length is read, since the conversion uses it. Menu items count
  // from 1, codes from 0.
  b.gapUnit = int16_t(ItemValueOf(items, kABGapUnits) - 1);
  b.gap = UnitCounterValueToLength(items, kABGap, b.gapUnit);
  b.markStyle = int16_t(ItemValueOf(items, kABMarks) - 1);
  b.markLengthUnit = int16_t(ItemValueOf(items, kABMarkUnits) - 1);
  b.markLength = UnitCounterValueToLength(items, kABMarkLength, b.markLengthUnit);
  // If the axis record cannot be stored, the break record is not tried.
  if (SetFormat(kFIAxis, gl_currentOrientation, 0, &a, kAxisRecordBytes) > 0 ||
      SetFormat(kAxisBreakItem, gl_currentOrientation, 0, &b, sizeof b) > 0) {
    // Nothing half stored: the chart goes back to what it was and the
    // dialog ends reporting no change.
    ShowError(kStoreFailed, 0);
    // Without a snapshot there is nothing to go back to, so the save is simply refused.
    if (!snapshot) return 0;
    RestoreOldChartFormat(snapshot, stc_shownStatus);
    stc_storeFailed = 1;
    return 1;
  }
  return 1;
}

// Takes out the two menus that the init put in, last one first.
void DisposeAxisBreakDialog(DialogItemListH) {
  RemoveChartDialogMenu(kBreakMarksMenu);
  RemoveChartDialogMenu(kLengthUnitsMenu);
}
