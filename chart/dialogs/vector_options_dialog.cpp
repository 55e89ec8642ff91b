// The vector options dialog (see vector_options_dialog.h).
//
// A counter whose text is not a number when OK is pressed keeps the stored
// value: error 10 is reported and the dialog stays open.
#include "chart/dialogs/vector_options_dialog.h"

#include <cmath>

#include "chart/dialogs/axis_controls.h"
#include "chart/dialogs/chart_dialog_driver.h"
#include "chart/dialogs/dialog_menus.h"
#include "chart/dialogs/dialog_records.h"
#include "chart/dialogs/option_dialog_pattern.h"
#include "foundation/chart_kinds.h"
#include "chart/engine/chart_scripts.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/round/bubble_kind.h"
#include "chart/kinds/special/vector_chart.h"
#include "foundation/messages.h"
#include "ui/dialogs/counters.h"
#include "ui/dialogs/item_state.h"
#include "ui/dialogs/popup_items.h"

namespace {

// Edits the options of the vector chart kinds, which are spread over three records: the general
// flags, the vector options and the bubble options that hold the legend's layout. Init loads the
// records, installs the click and key procedures and enables the items that suit the kind and its
// data type. The click procedures keep dependent items in step while the dialog is open. The two
// counters also keep their last good numbers in refAngleValue and percentValue, which init sets,
// clicks and keys update, and save writes out. Save checks both counters before it stores
// anything.
WindowRef stc_currentChartWindow = 0;
int16_t stc_shownStatus = 0;
double refAngleValue = 0, percentValue = 0;

constexpr int16_t kBadNumber = 10;
constexpr int32_t kFrameStep = 3;

// Two dialogs share this code, and the one for grid vectors lacks the magnitude item. Ask this
// before touching kVOMagnitude where either dialog may be open.
bool HasMagnitudeItem(DialogItemListH items) { return (*items)->dialogNumber == kVectorOptionsDialog; }
bool XY() { return theChartType == kXYVectorKind; }

// The record as last stored, not the state of the items. A failed read is not reported; the caller
// then works with what the zeroed record holds.
VectorOptions Stored() {
  VectorOptions o{};
  ReadVectorOptions(&o);
  return o;
}

// Kinds 43 and 50, and X-Y vectors of radius and angle, have a pivot and a
// reference angle.
bool IsPivotPointType() {
  // Judges by the stored data type, not by what the pop-up shows at the moment.
  VectorOptions o{};
  if (ReadVectorOptions(&o) > 0) return false;
  return !XY() || o.dataType == 3;
}

void EnableRange(DialogItemListH items, int16_t first, int16_t last, bool on) {
  for (int16_t i = first; i <= last; i++) EnableAnItem(items, i, on);
}

int16_t ShowButtonClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  GenericButtonClick(items, item, click);
  return OptionShow(items, SaveVectorOptionsDialog, stc_currentChartWindow, &stc_shownStatus, 0);
}

// Data only excludes the frame and the legend. Turning it on clears both here, and FrameClick and
// LegendClick clear it in return; turning it off brings nothing back. A disabled legend box is
// left as it is.
int16_t DataOnlyClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  if (!GenericButtonClick(items, item, click)) return 0;
  if (ItemIsOn(items, item)) {
    SetItemValue(items, kVOFrame, 0);
    if (!ItemDisabled(items, kVOLegend)) SetItemValue(items, kVOLegend, 0);
  }
  return 1;
}

int16_t FrameClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  if (!GenericButtonClick(items, item, click)) return 0;
  if (ItemIsOn(items, item)) SetItemValue(items, kVODataOnly, 0);
  return 1;
}

// A radio of a pair: clicking one turns it on and the other off.
int16_t PairedRadioClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  if (!GenericButtonClick(items, item, click)) return 0;
  // Relies on the item numbers: the two radios of a pair must be neighbours, with the clockwise,
  // horizontal and right ones first. A new pair needs its first radio added to this test.
  const int16_t other = (item == kVOClockwise || item == kVOHorizontal || item == kVORight) ? int16_t(item + 1)
                                                                                          : int16_t(item - 1);
  SetItemValue(items, item, 1);
  SetItemValue(items, other, 0);
  return 1;
}

int16_t LegendClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  if (!GenericButtonClick(items, item, click)) return 0;
  const bool on = ItemIsOn(items, item);
  if (on) SetItemValue(items, kVODataOnly, 0);
  // Items 21 to 27 are the details of the legend and can be used just while the legend is on.
  EnableRange(items, 21, 27, on);
  return 1;
}

// Declared ahead because DataTypeClick calls it before its definition.
void InitOrientationBox(DialogItemListH items);

// Type 3 is the one with a pivot, a reference angle and a legend, so their items are opened for it
// and closed for the others. The legend details need both stored flags, the magnitude and the
// legend itself.
int16_t DataTypeClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  if (!SPopupClick(items, item, click)) return 0;
  const int32_t type = ItemValueOf(items, item);
  const VectorOptions o = Stored();
  if (type == 3) {
    for (int16_t i : {kVOLegend, kVOPivot, kVOLegendGroup, kVOMagnitude}) EnableAnItem(items, i, true);
    EnableRange(items, 21, 27, (o.flags & kVectorMagnitudeOnLegend) && (o.flags & kVectorLegend));
  } else {
    for (int16_t i : {kVOLegend, kVOPivot, kVOLegendGroup}) EnableAnItem(items, i, false);
    EnableRange(items, 21, HasMagnitudeItem(items) ? 28 : 27, false);
  }
  // Runs after the pop-up has taken its new value, which InitOrientationBox reads to choose
  // between the two layouts.
  InitOrientationBox(items);
  return 1;
}

int16_t MagnitudeClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  if (!GenericButtonClick(items, item, click)) return 0;
  const bool on = ItemIsOn(items, item);
  for (int16_t i : {kVOLegend, kVOPivot, kVOLegendGroup}) EnableAnItem(items, i, on);
  // Three conditions open the legend details: the magnitude just turned on, the legend flag in the
  // stored options, and the legend box as it now stands.
  EnableRange(items, 21, 27, on && (Stored().flags & kVectorLegend) && ItemIsOn(items, kVOLegend));
  return 1;
}

void SetUpCounter(DialogItemListH items, int16_t item, double value, double maximum, double minimum) {
  const double step = 5;
  SetCatPlacementCounter(items, &value, &maximum, &minimum, &step, item);
}

// The typed number against the limits; false when the text is no number.
bool CounterSet(DialogItemListH items, int16_t item, double maximum, double minimum, double* value) {
  // Text that is no number, or is not finite, leaves *value alone and answers false without a
  // message, since this also runs after each key, when a number may be half typed. A number beyond
  // a limit is replaced by that limit in the counter, reported with error 10 and still accepted:
  // -5 typed as the percentage becomes 0 and answers true.
  double typed = 0;
  if (!TypedNumber(items, item, &typed) || !std::isfinite(typed)) return false;
  if (typed > maximum || typed < minimum) {
    typed = typed > maximum ? maximum : minimum;
    SetCounterValue(items, item, &typed);
    ShowError(kBadNumber, 0);
  }
  *value = typed;
  return true;
}

int16_t CounterWithKeys(DialogItemListH items, int16_t item, WindowClickParams* click) {
  if (!CounterClick(items, item, click)) return 0;
  double v = 0;
  GetCounterValue(items, item, &v);
  (item == kVORefAngle ? refAngleValue : percentValue) = v;
  return 1;
}

void InitRefAngleCounter(DialogItemListH items) {
  SetUpCounter(items, kVORefAngle, refAngleValue, kRefAngleLimit, -kRefAngleLimit);
}

// Sets the pivot, the angle and the direction for the data type in the pop-up; kinds other than
// X-Y count as type 3. The pivot and the direction come from the stored options, the angle from
// refAngleValue, so a number entered since opening is kept.
void InitOrientationBox(DialogItemListH items) {
  const int32_t type = XY() ? ItemValueOf(items, kVODataType) : 3;
  if (type == 1 || type == 2) {
    EnableRange(items, 9, 13, false);
    // The counter is set up even when unused, so it shows its number, and is disabled after that.
    InitRefAngleCounter(items);
    EnableAnItem(items, kVORefAngle, false);
    return;
  }
  EnableRange(items, 9, 14, true);
  const VectorOptions o = Stored();
  // A stored pivot other than 1 or 2 is shown as entry 3.
  SetItemValue(items, kVOPivot, o.pivot == 1 || o.pivot == 2 ? o.pivot : int16_t(3));
  InitRefAngleCounter(items);
  const bool clockwise = (o.flags & kVectorClockwise) != 0;
  SetItemValue(items, kVOClockwise, clockwise ? 1 : 0);
  SetItemValue(items, kVOCounterclockwise, clockwise ? 0 : 1);
}

void InitVectorLegendBox(DialogItemListH items, const VectorOptions& o, const BubbleOptions& b) {
  // Multiplies into each setting below as 0 or 1. With the magnitude flag clear, both radios of a
  // pair are off; with it set, exactly one is on.
  const int16_t e = (o.flags & kVectorMagnitudeOnLegend) ? 1 : 0;
  const bool horizontal = (b.flags & kBubbleLegendHorizontal) != 0;
  SetItemValue(items, kVOHorizontal, horizontal ? e : 0);
  SetItemValue(items, kVOVertical, horizontal ? 0 : e);
  const bool right = (b.flags & kBubbleLabelsAfter) != 0;
  SetItemValue(items, kVORight, right ? e : 0);
  SetItemValue(items, kVOLeft, right ? 0 : e);
  SetItemValue(items, kVOAutoFrame, (b.flags & kBubbleFrameAutoSize) ? e : 0);
  // The label of the group stays closed for X-Y vectors of types 1 and 2, which have no legend,
  // even when the magnitude flag is set.
  EnableAnItem(items, kVOLegendGroup, e && !(XY() && (o.dataType == 1 || o.dataType == 2)));
  EnableRange(items, 21, 27, (o.flags & kVectorLegend) && e);
}

bool SaveVectorField(const VectorOptions& o) { return StoreVectorOptions(o) <= 0; }

// A counter's value for the save: false (reported) when its text is not a
// number, so the stored value stays.
bool CounterForSave(DialogItemListH items, int16_t item, double maximum, double minimum, double* value) {
  // Tests the text before CounterSet does, because CounterSet is silent about text that is no
  // number and a save has to report it. A number beyond the limits passes, moved to the limit.
  double typed;
  if (!TypedNumber(items, item, &typed) || !std::isfinite(typed)) {
    ShowError(kBadNumber, 0);
    return false;
  }
  if (!CounterSet(items, item, maximum, minimum, value)) return false;
  return true;
}

}  // namespace

// The result is dropped on purpose: while the text is not a number, refAngleValue keeps the last
// good one.
void RefAngleCounterSet(DialogItemListH items, int16_t item) {
  CounterSet(items, item, kRefAngleLimit, -kRefAngleLimit, &refAngleValue);
}

void PercentCounterSet(DialogItemListH items, int16_t item) {
  CounterSet(items, item, kPercentLimit, 0, &percentValue);
}

// Turns the legend's line by a quarter about its centre when it does not yet run the way the flag
// says. A vertical line at 50 from 10 to 30, with horizontal chosen, gives b 10, c 50 and m 20, so
// it becomes a line at height 20 from 40 to 60. A line that already fits is returned unchanged.
// Halves are whole numbers, so an odd length loses one unit.
void AdjustAxisPosition(uint32_t flags, LargeRect* l) {
  const bool horizontal = (flags & kBubbleLegendHorizontal) != 0;
  if (horizontal && l->top == l->bottom) return;
  if (!horizontal && l->left == l->right) return;
  const int32_t a = (l->right - l->left) / 2, b = (l->bottom - l->top) / 2;
  const int32_t c = (l->left + l->right) / 2, m = (l->top + l->bottom) / 2;
  *l = LargeRect{m - a, c - b, m + a, c + b};
}

int16_t VectorOptionsDialog(int16_t level, WindowRef chartWindow, int16_t) {
  gl_currentLevel = level;
  stc_currentChartWindow = chartWindow;
  gl_currentChartWindow = chartWindow;
  stc_shownStatus = 0;
  gl_shownStatus = 0;
  gl_thingsHaveChanged = 0;
  const ChartKind kind = CurrentOptionKind(chartWindow, 0);
  // The grid vector has its own dialog, without the magnitude item; the other kinds share one and
  // differ in the title.
  const int16_t id = kind == kVectorKind ? kGridVectorOptionsDialog : kVectorOptionsDialog;
  const int16_t title = kind == kNoChartKind ? 0 : kind == kVectorKind ? 112 : kind == kXYVectorKind ? 113 : 126;
  const OptionDialogProcs procs{InitVectorOptionsDialog, SaveVectorOptionsDialog, DisposeVectorOptionsDialog, id};
  return OptionDialogEntry(procs, level, chartWindow, 0, title, &stc_shownStatus);
}

int16_t InitVectorOptionsDialog(DialogItemListH items) {
  VectorOptions o{};
  if (ReadVectorOptions(&o) > 0) return 0;
  BubbleOptions b{};
  if (ReadBubbleOptions(&b) > 0) return 0;
  // Both have to be set before InitOrientationBox and SetUpCounter run, which show them. The scale
  // is stored as a fraction and shown as a percentage: 0.25 appears as 25.
  refAngleValue = o.refAngle.get();
  percentValue = o.scale.get() * 100;
  const bool magnitudeItem = HasMagnitudeItem(items);
  InstallClick(items, kVOShow, ShowButtonClick);
  InstallClick(items, kVODataOnly, DataOnlyClick);
  InstallClick(items, kVOFrame, FrameClick);
  InstallClick(items, kVOClockwise, PairedRadioClick);
  InstallClick(items, kVOCounterclockwise, PairedRadioClick);
  InstallClick(items, kVORefAngle, CounterWithKeys);
  InstallKeyUp(items, kVORefAngle, RefAngleCounterSet);
  InstallClick(items, kVOPercent, CounterWithKeys);
  InstallKeyUp(items, kVOPercent, PercentCounterSet);
  const bool legendKinds = theChartType != kVectorKind;
  if (legendKinds) {
    InstallClick(items, kVOLegend, LegendClick);
    InstallClick(items, kVODataType, DataTypeClick);
    for (int16_t i : {kVOHorizontal, kVOVertical, kVORight, kVOLeft}) InstallClick(items, i, PairedRadioClick);
  }
  if (magnitudeItem) InstallClick(items, kVOMagnitude, MagnitudeClick);
  // The menus of the two pop-ups.
  if (MenuRef pivots = InstallChartDialogMenu(kPivotPointMenu)) AttachPopupMenu(items, kVOPivot, pivots);
  // Like the pivot menu above, this has to be attached before the values of the pop-ups are set,
  // and DisposeVectorOptionsDialog removes both.
  if (MenuRef types = InstallChartDialogMenu(kVectorDataTypeMenu)) AttachPopupMenu(items, kVODataType, types);
  GenericCheckboxInit(items, kVODataOnly, theGeneral.flags, kGFDataOnly);
  GenericCheckboxInit(items, kVOClip, theGeneral.flags, kGFClip);
  GenericCheckboxInit(items, kVOFrame, theGeneral.flags, kGFFrame);
  if (!InitAxesSwitch(items, kVOSwitch)) return 0;
  if (magnitudeItem) GenericCheckboxInit(items, kVOMagnitude, o.flags, kVectorMagnitudeOnLegend);
  if (XY()) EnableAnItem(items, kVOSquareGrids, false);
  else GenericCheckboxInit(items, kVOSquareGrids, o.flags, kVectorSquareGrids);
  if (!XY() && magnitudeItem) EnableAnItem(items, kVOMagnitude, false);
  if (legendKinds) {
    if (o.dataType == 3) {
      // The legend can be chosen only when the magnitude goes on it, so the box follows that flag.
      EnableAnItem(items, kVOLegend, (o.flags & kVectorMagnitudeOnLegend) != 0);
      GenericCheckboxInit(items, kVOLegend, o.flags, kVectorLegend);
    } else {
      EnableAnItem(items, kVOLegend, false);
    }
    // Closed for all legend kinds first, then opened again below for X-Y vectors of type 3.
    if (magnitudeItem) EnableAnItem(items, kVOMagnitude, false);
    if (XY()) {
      const int16_t type = o.dataType == 1 || o.dataType == 2 ? o.dataType : int16_t(3);
      SetItemValue(items, kVODataType, type);
      if (type == 3 && magnitudeItem) EnableAnItem(items, kVOMagnitude, true);
    } else {
      SetItemValue(items, kVODataType, 3);
      EnableAnItem(items, kVODataType, false);
    }
    InitVectorLegendBox(items, o, b);
  } else {
    // The grid vector has no legend.
    SetItemValue(items, kVODataType, 3);
    EnableAnItem(items, kVODataType, false);
    EnableRange(items, 19, 27, false);
  }
  // Comes after the data type pop-up has its value, because for X-Y vectors the layout is chosen
  // from it.
  InitOrientationBox(items);
  if (XY()) {
    EnableAnItem(items, kVOPercentLabel, false);
    EnableAnItem(items, kVOPercent, false);
  } else {
    EnableAnItem(items, kVOPercentLabel, true);
    SetUpCounter(items, kVOPercent, percentValue, kPercentLimit, 0);
  }
  if (gl_currentLevel == 1) SetItemFlagEX(items, kVOShow, kItemHidden, 2);
  return 1;
}

// Stores the dialog for OK and Show; other items go to OptionCancel. The general record is written
// first, then the vector options, then the legend's layout. A 0 means that a counter was refused
// or a record could not be read or stored.
int16_t SaveVectorOptionsDialog(DialogItemListH items, int16_t item, Handle snapshot) {
  if (item != 1 && item != kVOShow) return OptionCancel(snapshot, stc_shownStatus);
  gl_transferItem = 1;
  // The counters first: a text that is no number keeps the dialog open
  // with nothing stored.
  double angle = refAngleValue, percent = percentValue;
  // A disabled angle is not checked, so text in an unused counter cannot hold up the save. Both
  // numbers go to local copies and reach the shared ones after both have passed.
  if (IsPivotPointType() && !ItemDisabled(items, kVORefAngle) &&
      !CounterForSave(items, kVORefAngle, kRefAngleLimit, -kRefAngleLimit, &angle))
    return 0;
  if (!XY() && !CounterForSave(items, kVOPercent, kPercentLimit, 0, &percent)) return 0;
  refAngleValue = angle;
  percentValue = percent;
  GenericCheckboxSave(items, kVODataOnly, &theGeneral.flags, kGFDataOnly);
  if (!SaveAxesSwitch(items, kVOSwitch, 0)) return 0;
  GenericCheckboxSave(items, kVOFrame, &theGeneral.flags, kGFFrame);
  // Takes the frame flag from theGeneral, so it follows the save of the check box.
  SaveScriptItem(theGeneral.flags, kGFFrame, StoredChartKind(theChartType), 0, Handle(), kFrameStep);
  GenericCheckboxSave(items, kVOClip, &theGeneral.flags, kGFClip);
  WriteGeneral(0);
  VectorOptions o{};
  if (ReadVectorOptions(&o) > 0) return 0;
  if (XY()) {
    const int32_t type = ItemValueOf(items, kVODataType);
    // A pop-up value outside 1 to 3 leaves the stored type in place.
    if (type >= 1 && type <= 3) o.dataType = int16_t(type);
  }
  // X-Y vectors of types 1 and 2 skip this, so the pivot and angle stored earlier are still there
  // when type 3 is chosen again.
  if (!XY() || o.dataType == 3) {
    const int32_t pivot = ItemValueOf(items, kVOPivot);
    if (pivot >= 1 && pivot <= 3) o.pivot = int16_t(pivot);
    o.refAngle.set(refAngleValue);
  }
  if (!XY()) {
    GenericCheckboxSave(items, kVOSquareGrids, &o.flags, kVectorSquareGrids);
    // The reverse of the step at opening: 25 is stored as 0.25.
    o.scale.set(percentValue / 100);
  }
  if (XY() && HasMagnitudeItem(items)) GenericCheckboxSave(items, kVOMagnitude, &o.flags, kVectorMagnitudeOnLegend);
  if (!ItemDisabled(items, kVOClockwise) || !XY()) GenericCheckboxSave(items, kVOClockwise, &o.flags, kVectorClockwise);
  if (theChartType != kVectorKind && o.dataType == 3 && !ItemDisabled(items, kVOLegend))
    GenericCheckboxSave(items, kVOLegend, &o.flags, kVectorLegend);
  if (!SaveVectorField(o)) return 0;
  if (theChartType != kVectorKind && !ItemDisabled(items, kVOLegendGroup)) {
    BubbleOptions b{};
    if (ReadBubbleOptions(&b) > 0) return 0;
    GenericCheckboxSave(items, kVOHorizontal, &b.flags, kBubbleLegendHorizontal);
    GenericCheckboxSave(items, kVORight, &b.flags, kBubbleLabelsAfter);
    // Reads the horizontal flag from b.flags, so it must come after that flag has been saved from
    // the radio.
    AdjustAxisPosition(b.flags, &b.axisLine);
    GenericCheckboxSave(items, kVOAutoFrame, &b.flags, kBubbleFrameAutoSize);
    if (StoreBubbleOptions(b) > 0) return 0;
  }
  ForgetShowWhenUntouched(items, &stc_shownStatus);
  return 1;
}

void DisposeVectorOptionsDialog(DialogItemListH) {
  RemoveChartDialogMenu(kPivotPointMenu);
  RemoveChartDialogMenu(kVectorDataTypeMenu);
}
