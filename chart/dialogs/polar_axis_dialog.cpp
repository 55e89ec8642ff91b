// The polar axis dialog (see polar_axis_dialog.h).
#include "chart/dialogs/polar_axis_dialog.h"

#include <cmath>

#include "chart/dialogs/axis_controls.h"
#include "chart/dialogs/chart_dialog_driver.h"
#include "chart/dialogs/dialog_records.h"
#include "chart/dialogs/title_index.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/round/polar_chart.h"
#include "foundation/messages.h"
#include "ui/dialogs/counters.h"
#include "ui/dialogs/item_state.h"
#include "ui/dialogs/text_items.h"

namespace {

// Edits the angle axis of a polar chart, axis record 1, together with the polar options record.
// Init fills the counters and boxes from both records, and Save reads them afresh, checks the
// entries and stores both only when every check has passed. Show runs the same save, then refills
// the axis items from the stored record. The variables here carry the window, the shown state and
// the opening shape of the circle between those procedures, so only one such dialog can be open at
// a time.
WindowRef stc_currentChartWindow = 0;
int16_t stc_shownStatus = 0;
// Set once by InitPolarAxisDialog and not renewed by Show, so each save compares the new range
// with the one at opening.
int16_t stc_initiallyPartial = 0;

constexpr int16_t kStoreFailed = 8, kBadValue = 10, kStartAfterEnd = 36;
// Where the radius axes stand on a full circle (0x1 to 0x8) and on a
// partial one (0x10, 0x20).
constexpr uint32_t kFullPositions = 0x1 | 0x2 | 0x4 | 0x8, kPartialPositions = 0x10 | 0x20;

// The automatic box of each counter.
struct CounterAuto {
  int16_t counter, box;
  uint32_t flag;
};
// Ties each counter to its automatic box and to the axis option behind that box. Init, the click
// procedures and the save all loop over this table, so a new pair needs only a row here besides
// its own value handling.
constexpr CounterAuto kAutos[] = {
    {kPAMajor, kPAMajorAuto, kAFAutoMajor},
    {kPAMinor, kPAMinorAuto, kAFAutoMinor},
    {kPAStart, kPAStartAuto, kAFAutoMin},
    {kPAEnd, kPAEndAuto, kAFAutoMax},
};

// The range is partial when it spans less than 360: 0 to 270 is, while -90 to 270 and 90 to 450
// are full circles. Equal ends span 0 and count as partial.
bool Partial(const Axis& a) { return a.maximum.get() - a.minimum.get() < 360; }

// As with GetFormat, a result above 0 means that the read failed.
int16_t ReadAngleAxis(Axis* a) { return GetFormat(kFIAxis, 1, 0, a, kAxisRecordBytes); }
int16_t ReadOptions(PolarOptions* p) { return GetFormat(kPolarOptionsItem, 0, 0, p, sizeof *p); }

double Value(DialogItemListH items, int16_t item) {
  double v = 0;
  GetCounterValue(items, item, &v);
  return v;
}

// The maximum comes before the minimum in the arguments. The values are passed on by address,
// which is why they are taken as local copies.
void SetCounter(DialogItemListH items, int16_t item, double value, double maximum, double minimum) {
  double step = 5;
  SetCatPlacementCounter(items, &value, &maximum, &minimum, &step, item);
}

void Install(DialogItemListH items, int16_t item, ItemClickProc proc) {
  if (DialogItem* it = ItemOf(items, item)) it->clickProc = procs::RefOf(proc);
}

// A counter's field is active while its automatic box is off.
void AutoCompanion(DialogItemListH items, int16_t box) { EnableDisableCheckBox(items, box, !ItemIsOn(items, box)); }

// Fills all four counters and their boxes from one axis record, both at opening and after Show.
// The limit of 1e300 leaves start and end practically unbounded above, so a range such as 90 to
// 450 can be entered.
void FillFromAxis(DialogItemListH items, const Axis& a) {
  SetCounter(items, kPAMajor, a.majorStep.get(), 360, -360);
  SetCounter(items, kPAMinor, a.minorDivisions, 200, 1);
  SetCounter(items, kPAStart, a.minimum.get(), 1e300, -360);
  SetCounter(items, kPAEnd, a.maximum.get(), 1e300, -360);
  for (const CounterAuto& c : kAutos) {
    GenericCheckboxInit(items, c.box, a.options, c.flag);
    // Depends on the box's value, so it has to follow the line that sets it.
    AutoCompanion(items, c.box);
  }
}

int16_t StartEndClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  return MajorMinorClick(items, item, click);
}

int16_t AutoClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  GenericButtonClick(items, item, click);
  AutoCompanion(items, item);
  return 1;
}

// Keeps exactly one direction on. If the click left the item on, the other goes off; if it left
// the item off, the other comes on. The item's state is read before either is set.
int16_t DirectionClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  GenericButtonClick(items, item, click);
  const int16_t other = item == kPAClockwise ? kPAAnticlockwise : kPAClockwise;
  const bool on = ItemIsOn(items, item);
  SetItemValue(items, on ? item : other, 1);
  SetItemValue(items, on ? other : item, 0);
  return 1;
}

}  // namespace

int16_t PolarAxisDialog(uint16_t level, WindowRef chartWindow) {
  gl_currentLevel = int16_t(level);
  gl_thingsHaveChanged = 0;
  stc_currentChartWindow = chartWindow;
  stc_shownStatus = 0;
  int16_t r = DoDialog(InitPolarAxisDialog, SavePolarAxisDialog, DisposePolarAxisDialog, kPolarAxisDialogId,
                       level != 1 ? 1 : 0, chartWindow, FindTitleIndex(1, chartWindow, kTitleAxis));
  // A cancel after Show counts as a change too, since the chart had already been redrawn.
  if (r == 1 || (r == 2 && stc_shownStatus)) gl_thingsHaveChanged = 1;
  // A transfer destination other than 1 takes the place of the changed or unchanged result, so
  // callers must be ready for values besides 0 and 1.
  if (gl_transferDestination != 1) return gl_transferDestination;
  return gl_thingsHaveChanged ? 1 : 0;
}

int16_t InitPolarAxisDialog(DialogItemListH items) {
  Install(items, kPAShow, PolarShowButtonClick);
  Install(items, kPAMajor, MajorMinorClick);
  Install(items, kPAMinor, MajorMinorClick);
  Install(items, kPAStart, StartEndClick);
  Install(items, kPAEnd, StartEndClick);
  for (const CounterAuto& c : kAutos) Install(items, c.box, AutoClick);
  Install(items, kPAClockwise, DirectionClick);
  Install(items, kPAAnticlockwise, DirectionClick);
  Axis a{};
  if (ReadAngleAxis(&a) > 0) return 0;
  // Has to be taken from the stored axis before the user can change the range; SavePolarAxisDialog
  // relies on it.
  stc_initiallyPartial = Partial(a) ? 1 : 0;
  FillFromAxis(items, a);
  PolarOptions p{};
  if (ReadOptions(&p) > 0) return 0;
  GenericCheckboxInit(items, kPAStartLabel, p.flags, kPolarFirstTick);
  GenericCheckboxInit(items, kPAEndLabel, p.flags, kPolarLastTick);
  double reference = p.referenceAngle.get(), maximum = 360, minimum = -360, step = 5;
  SetCatPlacementCounter(items, &reference, &maximum, &minimum, &step, kPAReference);
  // Both direction buttons come from the one flag, the second reversed, so they start out
  // opposite. The save reads only the clockwise button.
  GenericCheckboxInit(items, kPAClockwise, p.flags, kPolarClockwise);
  ReverseGenericCheckboxInit(items, kPAAnticlockwise, p.flags, kPolarClockwise);
  return 1;
}

int16_t MajorMinorClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  // A click that the counter reports as without effect leaves the automatic box on.
  if (!CounterClick(items, item, click)) return 1;
  for (const CounterAuto& c : kAutos)
    if (c.counter == item && ItemIsOn(items, c.box)) {
      SetItemValue(items, c.box, 0);
      AutoCompanion(items, c.box);
    }
  return 1;
}

// Moves the radius axis positions when the range changes between partial and full, since each
// shape has its own set of bits. Partial to full turns 0x52 into 0x48: both sets are cleared and
// 0x8 is set. Full to partial turns 0x45 into 0x70: the full set is cleared and both partial bits
// are set. Without a change of shape the flags stay as they are.
uint32_t UpdateFullPartialLabelPositions(uint32_t flags, bool partialAtOpening, bool partialNow) {
  if (partialAtOpening && !partialNow) return (flags & ~(kFullPositions | kPartialPositions)) | 0x8;
  if (!partialAtOpening && partialNow) return (flags & ~kFullPositions) | kPartialPositions;
  return flags;
}

int16_t SavePolarAxisDialog(DialogItemListH items, int16_t hitItem, Handle snapshot) {
  if (hitItem != 1 && hitItem != kPAShow) return RestoreOnCancel(snapshot, stc_shownStatus);
  gl_transferItem = 1;
  PolarOptions p{};
  Axis a{};
  // Both records are read again so that fields without an item in this dialog survive the save.
  if (ReadOptions(&p) > 0 || ReadAngleAxis(&a) > 0) return 0;
  if (!CheckAllCounters(items)) return 0;
  a.majorStep.set(Value(items, kPAMajor));
  // The division count is a whole number in the record, so 4.9 is stored as 4.
  a.minorDivisions = int16_t(std::trunc(Value(items, kPAMinor)));
  a.minimum.set(Value(items, kPAStart));
  a.maximum.set(Value(items, kPAEnd));
  // The option bits must be up to date before the check of the major step, which applies only when
  // that step is not automatic.
  for (const CounterAuto& c : kAutos) GenericCheckboxSave(items, c.box, &a.options, c.flag);
  // A step of 0 or below would never reach the end of the circle.
  if (!(a.options & kAFAutoMajor) && a.majorStep.get() <= 0) {
    SelectTextItem(items, kPAMajor, true);
    ShowError(kBadValue, 0);
    return 0;
  }
  // Equal ends pass. Like the check before it, this one selects the offending field and returns
  // before anything is stored.
  if (a.minimum.get() > a.maximum.get()) {
    SelectTextItem(items, kPAStart, true);
    ShowError(kStartAfterEnd, 0);
    return 0;
  }
  GenericCheckboxSave(items, kPAStartLabel, &p.flags, kPolarFirstTick);
  GenericCheckboxSave(items, kPAEndLabel, &p.flags, kPolarLastTick);
  p.referenceAngle.set(Value(items, kPAReference));
  GenericCheckboxSave(items, kPAClockwise, &p.flags, kPolarClockwise);
  // Uses the new minimum and maximum, so it has to come after they are set and their order is
  // checked.
  p.flags = UpdateFullPartialLabelPositions(p.flags, stc_initiallyPartial != 0, Partial(a));
  // The two stores are independent: if the options fail, the axis is still written. Each failure
  // is reported, but the save returns 1.
  if (SetFormat(kPolarOptionsItem, 0, 0, &p, sizeof p) > 0) ShowError(kStoreFailed, 0);
  if (SetFormat(kFIAxis, 1, 0, &a, kAxisRecordBytes) > 0) ShowError(kStoreFailed, 0);
  ForgetShowWhenUntouched(items, &stc_shownStatus);
  return 1;
}

// Nothing to release, since the init procedure builds no menu or buffer; DoDialog still takes a
// dispose procedure.
void DisposePolarAxisDialog(DialogItemListH) {}

// Replaces what the axis counters and boxes show with the stored record. A failed read leaves the
// items untouched.
void UpdateAngleAxisAuto(DialogItemListH items) {
  Axis a{};
  if (ReadAngleAxis(&a) > 0) return;
  FillFromAxis(items, a);
}

int16_t PolarShowButtonClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  GenericButtonClick(items, item, click);
  ChartDialogShow(items, SavePolarAxisDialog, stc_currentChartWindow, &stc_shownStatus);
  // Runs whatever the outcome of Show, so the counters then match the stored axis, including any
  // values that changed there during the redraw.
  UpdateAngleAxisAuto(items);
  return 1;
}
