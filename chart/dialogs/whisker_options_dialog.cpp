// The whisker options dialog (see whisker_options_dialog.h).
#include "chart/dialogs/whisker_options_dialog.h"

#include "chart/dialogs/axis_controls.h"
#include "chart/dialogs/bar_placement_dialog.h"
#include "chart/dialogs/chart_dialog_driver.h"
#include "chart/dialogs/dialog_menus.h"
#include "chart/dialogs/dialog_records.h"
#include "chart/dialogs/option_dialog_pattern.h"
#include "foundation/chart_kinds.h"
#include "chart/engine/chart_scripts.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/special/whisker_chart.h"
#include "foundation/messages.h"
#include "platform/memory/procs.h"
#include "ui/dialogs/counters.h"
#include "ui/dialogs/item_state.h"
#include "ui/dialogs/units_popup.h"

namespace {

// Runs the options dialog of the whisker family of charts. WhiskerOptionsDialog resets the shared
// state and hands the init, save and dispose procedures to OptionDialogEntry.
// InitWhiskerOptionsDialog fills the items from theGeneral.flags and the WhiskerOptions record and
// installs the click procedures, which keep the items consistent while the dialog is up;
// SaveWhiskerOptionsDialog carries the items back into the same two places. theChartType decides
// which items apply, so the branches of init and save must agree. The window and shown status kept
// here link the Show button with a later save or cancel.
WindowRef stc_currentChartWindow = 0;
int16_t stc_shownStatus = 0;

constexpr int32_t kFrameStep = 3, kMeanStep = 22;
constexpr uint32_t kGFHideMean = 0x10;

bool Hidden(DialogItemListH items, int16_t item) { return ItemHidden(items, item); }
void Hide(DialogItemListH items, int16_t item) { SetItemFlagEX(items, item, kItemHidden, 2); }
bool TickKind() { return theChartType == kWhiskerKind || theChartType == kVolumeWhiskerKind; }

// The legend or mean checkbox the kind shows.
int16_t KindCheckbox() {
  // Kinds other than the tick kinds and the candle fall through to the mean checkbox, which init
  // leaves visible for the box kind alone.
  return TickKind() ? kWOTickLegend : theChartType == kCandleKind ? kWOCandleLegend : kWOShowMean;
}

int16_t CapUnit(DialogItemListH items) {
  // Menu items count from 1 and units from 0, so item 3 gives unit 2. A value outside 1 to 5 gives
  // unit 0.
  const int32_t v = ItemValueOf(items, kWOCapUnits);
  return v >= 1 && v <= 5 ? int16_t(v - 1) : int16_t(0);
}

// Shows the chart with the current settings by passing the save procedure to OptionShow, which is
// why that procedure accepts kWOShow as well as item 1. The status goes by address so that a later
// cancel or save knows what has been shown.
int16_t ShowButtonClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  GenericButtonClick(items, item, click);
  return OptionShow(items, SaveWhiskerOptionsDialog, stc_currentChartWindow, &stc_shownStatus, 0);
}

// Data parts only leaves out the frame and the kind's legend or mean.
int16_t DataOnlyClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  if (!GenericButtonClick(items, item, click)) return 0;
  // Turning the box on clears the frame and the legend or mean; turning it off does not bring them
  // back.
  if (ItemIsOn(items, item)) {
    SetItemValue(items, kWOFrame, 0);
    SetItemValue(items, KindCheckbox(), 0);
  }
  return 1;
}

int16_t ExcludesDataOnlyClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  // Init installs this procedure on the checkboxes of all kinds and then hides those that do not
  // apply, so a hidden item is turned away before its click is handled.
  if (Hidden(items, item)) return 0;
  if (!GenericButtonClick(items, item, click)) return 0;
  // The other half of the exclusion in DataOnlyClick: switching on a part that is not data ends
  // data parts only.
  if (ItemIsOn(items, item)) SetItemValue(items, kWODataOnly, 0);
  return 1;
}

int16_t PlacementButtonClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  if (!GenericButtonClick(items, item, click)) return 0;
  BarPlacementDialog(1, gl_currentChartWindow, kPlacementStored, 0, 0);
  return 1;
}

// The cap length and its unit can be edited only while caps are on; their values stay as they were
// when caps go off.
int16_t CapsClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  if (!GenericButtonClick(items, item, click)) return 0;
  const bool on = ItemIsOn(items, item);
  EnableAnItem(items, kWOCapLength, on);
  EnableAnItem(items, kWOCapUnits, on);
  return 1;
}

// Gives the units popup a procedure that works out the counter's new value and limits when the
// user picks another unit.
void UnitChange(int16_t unit, double length, double* value, double* maximum, double* minimum, double* increment) {
  WhiskerLengthToCounterValues(unit, length, value, maximum, minimum, increment);
}

void InitBoxCaps(DialogItemListH items, const WhiskerOptions& o) {
  // Caps belong to the box plot; for other kinds the whole group is disabled and the units menu is
  // not installed.
  if (theChartType != kBoxKind) {
    EnableAnItem(items, kWOCapsGroup, false);
    DisableItems(items, {kWOCaps, kWOCapUnits, kWOCapLength});
    return;
  }
  const bool on = GenericCheckboxInit(items, kWOCaps, o.flags, kWhiskerCaps) != 0;
  MenuRef menu = InstallChartDialogMenu(kLengthUnitsMenu);
  if (menu) {
    AttachPopupMenu(items, kWOCapUnits, menu);
    // The dialog opens in the ruler's unit when that is 0 to 4, otherwise in unit 0. The popup
    // counts from 1, so ruler unit 2 selects item 3, while the counter conversion below still
    // takes 2.
    const int16_t unit = theRuler.units <= 4 ? int16_t(theRuler.units) : int16_t(0);
    InitUnits(items, kWOCapUnits, menu, int16_t(unit + 1), procs::RefOf(UnitChange));
    double value, maximum, minimum, increment;
    WhiskerLengthToCounterValues(unit, o.capLength, &value, &maximum, &minimum, &increment);
    InitUnitsCounter(items, &value, &maximum, &minimum, &increment, kWOCapLength);
  }
  EnableAnItem(items, kWOCapLength, on);
  EnableAnItem(items, kWOCapUnits, on);
}

}  // namespace

void WhiskerLengthToCounterValues(int16_t unit, double length, double* value, double* maximum, double* minimum,
                                  double* increment) {
  struct Limits {
    double maximum, minimum, increment;
  };
  static const Limits kLimits[5] = {
      {2.0, 0.05, 0.1},
      {5.079785035138487, 0.019685872395833335, 0.5},
      {144.0, 0.0006944444444444445, 7.2},
      {12.0, 0.008333333333333335, 0.6},
      {11.26134107224683, 0.008879937065972223, 0.563063063},
  };
  // An unknown unit falls back to inches before the table is indexed. Unit 2 gives a maximum of
  // 144 and an increment of 7.2, a twentieth of it; the centimetre row has the rounder increment
  // 0.5 instead.
  const int16_t u = unit >= 0 && unit <= 4 ? unit : int16_t(0);
  LengthToCounterValue(u, length, value);
  *maximum = kLimits[u].maximum;
  *minimum = kLimits[u].minimum;
  *increment = kLimits[u].increment;
}

int16_t WhiskerOptionsDialog(int16_t level, WindowRef chartWindow, int16_t) {
  static const OptionDialogProcs kProcs{InitWhiskerOptionsDialog, SaveWhiskerOptionsDialog,
                                        DisposeWhiskerOptionsDialog, kWhiskerOptionsDialog};
  // The globals outlive a dialog, so the level, window and statuses are all set anew before the
  // driver runs. Init reads gl_currentLevel, and PlacementButtonClick reads gl_currentChartWindow.
  gl_currentLevel = level;
  stc_currentChartWindow = chartWindow;
  gl_currentChartWindow = chartWindow;
  stc_shownStatus = 0;
  gl_shownStatus = 0;
  gl_thingsHaveChanged = 0;
  // The kind is asked of the window and picks the title; without a kind the title is 0.
  const ChartKind kind = CurrentOptionKind(chartWindow, 0);
  const int16_t title = kind == kNoChartKind                               ? 0
                        : KindIn(kind, {kWhiskerKind, kVolumeWhiskerKind}) ? 110
                        : kind == kCandleKind                              ? 111
                                                                           : 125;
  return OptionDialogEntry(kProcs, level, chartWindow, 0, title, &stc_shownStatus);
}

int16_t InitWhiskerOptionsDialog(DialogItemListH items) {
  WhiskerOptions o{};
  // Only a positive result stops the dialog; after zero or a negative one init goes on with the
  // record, which started out zeroed.
  if (ReadWhiskerOptions(&o) > 0) return 0;
  InstallClick(items, kWOShow, ShowButtonClick);
  InstallClick(items, kWODataOnly, DataOnlyClick);
  InstallClick(items, kWOTickLegend, ExcludesDataOnlyClick);
  InstallClick(items, kWOCandleLegend, ExcludesDataOnlyClick);
  InstallClick(items, kWOShowMean, ExcludesDataOnlyClick);
  InstallClick(items, kWOFrame, ExcludesDataOnlyClick);
  InstallClick(items, kWOPlacement, PlacementButtonClick);
  InstallClick(items, kWOCaps, CapsClick);
  GenericCheckboxInit(items, kWODataOnly, theGeneral.flags, kGFDataOnly);
  GenericCheckboxInit(items, kWOClip, theGeneral.flags, kGFClip);
  GenericCheckboxInit(items, kWOFrame, theGeneral.flags, kGFFrame);
  if (!InitAxesSwitch(items, kWOSwitch)) return 0;
  const bool ticks = TickKind();
  if (ticks) {
    GenericCheckboxInit(items, kWOOpenCloseSwitch, o.flags, kWhiskerOpenCloseSwitch);
    GenericCheckboxInit(items, kWOHideOpen, o.flags, kWhiskerHideOpen);
    GenericCheckboxInit(items, kWOHideClose, o.flags, kWhiskerHideClose);
  } else {
    DisableItems(items, {kWOOpenCloseSwitch, kWOHideOpen, kWOHideClose});
  }
  // The flag stores the hiding of the mean while the checkbox shows it, hence the reversed init
  // here and the reversed save later.
  if (theChartType == kBoxKind) ReverseGenericCheckboxInit(items, kWOShowMean, theGeneral.flags, kGFHideMean);
  else Hide(items, kWOShowMean);
  InitBoxCaps(items, o);
  if (ticks) {
    GenericCheckboxInit(items, kWOTickLegend, o.flags, kWhiskerLegendShown);
    Hide(items, kWOCandleLegend);
  } else if (theChartType == kCandleKind) {
    GenericCheckboxInit(items, kWOCandleLegend, o.flags, kWhiskerLegendShown);
    Hide(items, kWOTickLegend);
  } else {
    Hide(items, kWOTickLegend);
    Hide(items, kWOCandleLegend);
  }
  // At level 1 the dialog has no Show button.
  if (gl_currentLevel == 1) Hide(items, kWOShow);
  if (InitOverlayAxes(items, kWOAxis1, 1) || InitOverlayAxes(items, kWOAxis3, 3)) return 0;
  // Save skips axis 1 and the axes switch when they are disabled, so this also keeps a volume
  // whisker chart's settings for them unwritten.
  if (theChartType == kVolumeWhiskerKind) DisableItems(items, {kWOAxis1, kWOSwitch});
  // With depth the checkbox is disabled and not filled in; save tests for that and leaves the grid
  // setting alone.
  if (theGeneral.flags & kGFDepth) EnableAnItem(items, kWOGridInFront, false);
  else InitGridOnTopOfDataCheckbox(items, kWOGridInFront, 0);
  ReverseGenericCheckboxInit(items, kWOLegend, theGeneral.flags, kGFNoLegend);
  return 1;
}

int16_t SaveWhiskerOptionsDialog(DialogItemListH items, int16_t item, Handle snapshot) {
  // Any item but item 1 and Show counts as a cancel, which gets the snapshot and the shown status
  // to undo with.
  if (item != 1 && item != kWOShow) return OptionCancel(snapshot, stc_shownStatus);
  gl_transferItem = 1;
  // Counters are checked before the first flag is written, so a refused entry leaves the chart's
  // settings as they were.
  if (!CheckAllCounters(items)) return 0;
  // The record is read again, so fields that this kind has no items for keep their stored values
  // when it is written back.
  WhiskerOptions o{};
  if (ReadWhiskerOptions(&o) > 0) return 0;
  GenericCheckboxSave(items, kWODataOnly, &theGeneral.flags, kGFDataOnly);
  GenericCheckboxSave(items, kWOClip, &theGeneral.flags, kGFClip);
  if (!ItemDisabled(items, kWOSwitch) && !SaveAxesSwitch(items, kWOSwitch, 0)) return 0;
  GenericCheckboxSave(items, kWOFrame, &theGeneral.flags, kGFFrame);
  SaveScriptItem(theGeneral.flags, kGFFrame, StoredChartKind(theChartType), 0, Handle(), kFrameStep);
  if (TickKind()) {
    GenericCheckboxSave(items, kWOOpenCloseSwitch, &o.flags, kWhiskerOpenCloseSwitch);
    GenericCheckboxSave(items, kWOHideOpen, &o.flags, kWhiskerHideOpen);
    GenericCheckboxSave(items, kWOHideClose, &o.flags, kWhiskerHideClose);
    GenericCheckboxSave(items, kWOTickLegend, &o.flags, kWhiskerLegendShown);
  } else if (theChartType == kCandleKind) {
    GenericCheckboxSave(items, kWOCandleLegend, &o.flags, kWhiskerLegendShown);
  } else if (theChartType == kBoxKind) {
    ReverseGenericCheckboxSave(items, kWOShowMean, &theGeneral.flags, kGFHideMean);
    // The mean's step runs only while the mean shows.
    SaveScriptItem(theGeneral.flags & kGFHideMean ? 0u : 1u, 1, StoredChartKind(theChartType), 0, Handle(), kMeanStep);
    GenericCheckboxSave(items, kWOCaps, &o.flags, kWhiskerCaps);
    // With the length item hidden the stored length stays. Otherwise the counter is converted back
    // using the unit now chosen in the popup, which may differ from the one at opening.
    if (!Hidden(items, kWOCapLength)) o.capLength = UnitCounterValueToLength(items, kWOCapLength, CapUnit(items));
  }
  if (!ItemDisabled(items, kWOAxis1)) SaveOverlayAxes(items, kWOAxis1, 1);
  SaveOverlayAxes(items, kWOAxis3, 3);
  if (!ItemDisabled(items, kWOGridInFront)) SaveGridOnTopOfDataCheckbox(items, kWOGridInFront, 0);
  ReverseGenericCheckboxSave(items, kWOLegend, &theGeneral.flags, kGFNoLegend);
  // Must follow the last change to theGeneral.flags, the legend just above, or that change would
  // not be written.
  WriteGeneral(0);
  if (StoreWhiskerOptions(o)) return 0;
  ForgetShowWhenUntouched(items, &stc_shownStatus);
  return 1;
}

// Undoes the menu installation of InitBoxCaps; it runs for every kind, though only the box kind
// installs the menu.
void DisposeWhiskerOptionsDialog(DialogItemListH) { RemoveChartDialogMenu(kLengthUnitsMenu); }
