// The line, step and area, area, and high-low option dialogs (see
// line_options_dialogs.h).
#include "chart/dialogs/line_options_dialogs.h"

#include "chart/dialogs/axis_controls.h"
#include "chart/dialogs/bar_column_options_dialog.h"
#include "chart/dialogs/bar_placement_dialog.h"
#include "chart/dialogs/chart_dialog_driver.h"
#include "chart/dialogs/chart_option_controls.h"
#include "chart/dialogs/dialog_records.h"
#include "chart/dialogs/option_dialog_pattern.h"
#include "foundation/chart_kinds.h"
#include "chart/engine/data_changes.h"
#include "chart/engine/chart_scripts.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/engine/gather.h"
#include "foundation/messages.h"
#include "ui/dialogs/counters.h"
#include "ui/dialogs/item_state.h"

namespace {

// Three option dialogs share one cycle. An entry function sets the level and passes through Entry,
// which keeps the window and overlay flag in file statics and hands a procedure table to
// OptionDialogEntry. The Init functions fill the items from theGeneral and, for the line dialog,
// the line record; the Save functions put the items back and call WriteGeneral. The Show button
// goes through the same Save function as OK. Since the statics describe a single run, Entry must
// set them before an Init, Save or click procedure reads them.
WindowRef stc_currentChartWindow = 0;
int16_t stc_shownStatus = 0;
// Held as 0 or 1. It decides which line record is read and written and where Kind() looks.
int16_t stc_isOverlay = 0;
// Set by the line dialog's Init from Kind(), and tested as a bit mask by Special().
int16_t OptionDialogType = 1;  // line dialog: 4 kind 62, 2 kind 61, 1 others

constexpr int16_t kStoreFailed = 8;
constexpr int32_t kLinesStep = 12, kFilledStep = 11;

// For an overlay the kind comes from theGeneral, so LoadOverlayGeneral must have run first;
// InitCommon does that.
ChartKind Kind() { return stc_isOverlay ? ChartKindOrNone(theGeneral.kind) : theChartType; }
// Kinds 61 and 62 give 2 and 4, which meet the mask 6; the value 1 for other kinds does not.
bool Special() { return (OptionDialogType & (2 | 4)) != 0; }
bool HasDepth() { return (theGeneral.flags & kGFDepth) != 0; }
int16_t LineOptionsId() { return stc_isOverlay ? kFIOverlayLineOptions : kFILineOptions; }

void Enable(DialogItemListH items, int16_t item, bool on) { EnableAnItem(items, item, on); }
void Show(DialogItemListH items, int16_t item, bool shown) {
  SetItemFlagEX(items, item, kItemHidden, shown ? 3 : 2);
}

// Data only and frame exclude each other.
int16_t DataOnlyClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  // The click is handled first, so the test below sees the box's new state.
  GenericButtonClick(items, item, click);
  // Relies on the frame box being numbered right after the data-only box, as in all three lists
  // here (6 and 7). Renumbering either would clear the wrong item.
  if (ItemIsOn(items, item)) SetItemValue(items, int16_t(item + 1), 0);
  return 1;
}

// One handler serves three dialogs, so the Save function is picked from the dialog number; any
// number other than area or high-low falls through to the line dialog.
int16_t ShowButtonClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  GenericButtonClick(items, item, click);
  ChartDialogSave save = (*items)->dialogNumber == kAreaOptionsDialog  ? SaveAreaOptionsDialog
                         : (*items)->dialogNumber == kHiloOptionsDialog ? SaveHiloOptionsDialog
                                                                        : SaveLineStepAreaOptionsDialog;
  OptionShow(items, save, stc_currentChartWindow, &stc_shownStatus, stc_isOverlay);
  // The area dialog's percentage baseline follows the box at each Show: 1 for on, 0 for off.
  if ((*items)->dialogNumber == kAreaOptionsDialog) stc_originallyPercentage = ItemIsOn(items, kAOPercent) ? 1 : 0;
  return 1;
}

// The depth placement button: the bar placement sub-dialog on this chart.
int16_t DepthPlacementButtonClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  // Returns before the button is handled, so the sub-dialog does not open from a button that is
  // off.
  if (ItemIsOff(items, item)) return 0;
  GenericButtonClick(items, item, click);
  // The overlay flag goes along, so the sub-dialog is told which of the two charts it is placing.
  BarPlacementDialog(1, stc_currentChartWindow, kPlacementStored, stc_isOverlay, 0);
  return 1;
}

// Bridging missing points makes sense only with connected, unfilled lines. Turning the lines off
// clears and greys that box; turning them on frees it unless the kind is special or Filled is on.
// The cleared mark does not come back by itself.
int16_t ConnectedClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  GenericButtonClick(items, item, click);
  if (!ItemIsOn(items, item)) {
    SetItemValue(items, kLOAcrossMissing, 0);
    Enable(items, kLOAcrossMissing, false);
  } else if (!Special() && !ItemIsOn(items, kLOFilled)) {
    Enable(items, kLOAcrossMissing, true);
  }
  return 1;
}

// Filled rules out both bridging missing points and depth placement. Switching it on clears and
// greys the first, hides the second and frees the filled option; switching it off reverses this,
// except that the cleared mark stays cleared.
int16_t FilledClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  GenericButtonClick(items, item, click);
  if (ItemIsOn(items, item)) {
    SetItemValue(items, kLOAcrossMissing, 0);
    Enable(items, kLOAcrossMissing, false);
    Enable(items, kLOFilledOption, true);
    Show(items, kLOPlacement, false);
  } else {
    Enable(items, kLOFilledOption, false);
    // With Filled off, the box still depends on Connected, so an area without lines does not free
    // it.
    Enable(items, kLOAcrossMissing, ItemIsOn(items, kLOConnected));
    // Without the depth flag the button stays hidden. The flag is read from theGeneral at the time
    // of the click, and saving with Filled on clears it.
    if (HasDepth()) Show(items, kLOPlacement, true);
  }
  return 1;
}

// The high-low list has no Filled box, so the missing-points box simply follows Connected: cleared
// and greyed when off, freed but left unmarked when on.
int16_t HiloConnectedClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  GenericButtonClick(items, item, click);
  const bool on = ItemIsOn(items, item);
  if (!on) SetItemValue(items, kHOAcrossMissing, 0);
  Enable(items, kHOAcrossMissing, on);
  return 1;
}

int16_t Entry(const OptionDialogProcs& procs, int16_t level, WindowRef window, int16_t overlay, int16_t title) {
  stc_currentChartWindow = window;
  gl_currentChartWindow = window;
  stc_shownStatus = 0;
  // Any nonzero overlay argument becomes 1, so the flag can be passed on as a plain 0 or 1.
  stc_isOverlay = overlay ? 1 : 0;
  // The status is passed by address because Show updates it during the run, and CancelRun later
  // hands its value to OptionCancel.
  return OptionDialogEntry(procs, level, window, stc_isOverlay, title, &stc_shownStatus);
}

// What every dialog here opens with: the overlay's general record, the
// Show button (hidden at level 1), the axes switch and the show options.
int16_t InitCommon(DialogItemListH items, int16_t switchItem, int16_t dataOnly, int16_t frame) {
  // Must come before anything reads theGeneral: the checkboxes, HasDepth() and Kind() would
  // otherwise describe the base chart. A failed load ends the Init with 0.
  if (stc_isOverlay && !LoadOverlayGeneral()) return 0;
  // The literal 3 works for all three dialogs because kLOShow, kAOShow and kHOShow are all 3.
  InstallClick(items, 3, ShowButtonClick);
  InstallClick(items, dataOnly, DataOnlyClick);
  InstallClick(items, frame, ShowFrameClick);
  if (gl_currentLevel == 1) SetItemFlagsTo(items, 3, kItemHidden);
  if (!InitAxesSwitch(items, switchItem)) return 0;
  if (stc_isOverlay) DisableItems(items, {switchItem, dataOnly, frame});
  return 1;
}

// With depth or on an overlay the box is greyed and never filled in. SaveGrid tests that same
// disabled state, so an unfilled box is not written back.
void InitGrid(DialogItemListH items, int16_t item) {
  if (HasDepth() || stc_isOverlay) EnableAnItem(items, item, false);
  else InitGridOnTopOfDataCheckbox(items, item, 0);
}

void SaveGrid(DialogItemListH items, int16_t item) {
  if (!ItemDisabled(items, item)) SaveGridOnTopOfDataCheckbox(items, item, stc_isOverlay);
}

// The Cancel path of the overlay variant.
int16_t CancelRun(Handle snapshot) {
  // All three Save functions come here for any item other than OK and Show, with or without an
  // overlay.
  return OptionCancel(snapshot, stc_shownStatus);
}

// The overlay-axis items of the line dialog: (axis 1 item, axis 3 item).
void LineAxisItems(int16_t* axis1, int16_t* axis3) {
  // Picks which pair of boxes stands for axes 1 and 3: items 21 and 20 for the special kinds, 16
  // and 17 for an overlay on a bar chart, 17 and 16 otherwise. Init and Save both ask here, so a
  // box is saved to the axis it was filled from. The comma joins both assignments under one
  // condition.
  if (Special()) *axis1 = kLOSpecialAxis1, *axis3 = kLOSpecialAxis3;
  else if (stc_isOverlay && theChartType == kBarKind) *axis1 = kLOAxisA, *axis3 = kLOAxisB;
  else *axis1 = kLOAxisB, *axis3 = kLOAxisA;
}

}  // namespace

void SaveClipDataCheckbox(DialogItemListH items, int16_t item) {
  // The call below is given just the clip bit, so comparing the whole word detects a change of
  // that bit. The flag is changed in theGeneral alone; the caller must still call WriteGeneral
  // afterwards.
  const uint32_t before = theGeneral.flags;
  GenericCheckboxSave(items, item, &theGeneral.flags, kGFClip);
  if (theGeneral.flags != before) SetChartDirty(theChartID);
}

// No chart gives 0, the X-Y column and survival kinds have their own pairs, and other kinds share
// 2 for an overlay and 21 for the base chart.
int16_t LineTitleIndex(ChartKind kind, int16_t overlay) {
  if (kind == kNoChartKind) return 0;
  if (kind == kXYColumnKind) return overlay ? 139 : 138;
  if (kind == kSurvivalKind) return overlay ? 137 : 136;
  return overlay ? 2 : 21;
}

// --- line, step and area --------------------------------------------------------------------

int16_t LineStepAreaOptionsDialog(int16_t level, WindowRef chartWindow, int16_t overlay) {
  static const OptionDialogProcs kProcs{InitLineStepAreaOptionsDialog, SaveLineStepAreaOptionsDialog,
                                        DisposeLineOptionsDialog, kLineOptionsDialog};
  // Set before Entry because InitCommon reads the level to decide whether to hide Show.
  gl_currentLevel = level;
  return Entry(kProcs, level, chartWindow, overlay, LineTitleIndex(CurrentOptionKind(chartWindow, overlay), overlay));
}

int16_t InitLineStepAreaOptionsDialog(DialogItemListH items) {
  // Has to run first, since Kind() on the next line reads the overlay's record that it loads.
  if (!InitCommon(items, kLOSwitch, kLODataOnly, kLOFrame)) return 0;
  const ChartKind kind = Kind();
  OptionDialogType = kind == kXYColumnKind ? 4 : kind == kSurvivalKind ? 2 : 1;
  InstallClick(items, kLOConnected, ConnectedClick);
  InstallClick(items, kLOFilled, FilledClick);
  InstallClick(items, kLOPlacement, DepthPlacementButtonClick);
  uint32_t line = 0;
  // A result above zero counts as failure. On any other result the flags start from the 0 set
  // above unless GetFormat fills them.
  if (GetFormat(LineOptionsId(), 0, 0, &line, sizeof line) > 0) return 0;
  InitSymbolShowOptions(items, kLODataOnly, kLOFrame, kLOSymbols);
  GenericCheckboxInit(items, kLOClip, theGeneral.flags, kGFClip);
  const bool connected = GenericCheckboxInit(items, kLOConnected, theGeneral.flags, kGFConnected) != 0;
  const bool filled = GenericCheckboxInit(items, kLOFilled, line, kLineFilled) != 0;
  GenericCheckboxInit(items, kLOFilledOption, line, kLineFilledOption);
  if (!Special()) GenericCheckboxInit(items, kLOAcrossMissing, theGeneral.flags, kGFAcrossMissing);
  // Clears the mark on screen; theGeneral is not touched until Save.
  if (!connected) SetItemValue(items, kLOAcrossMissing, 0);
  Enable(items, kLOAcrossMissing, connected && !filled);
  if (!connected) Enable(items, kLOAcrossMissing, false);
  Enable(items, kLOFilledOption, filled);
  // Depth placement is offered when the chart has depth, is not filled and is not a special kind,
  // matching what FilledClick keeps up afterwards.
  Show(items, kLOPlacement, HasDepth() && !filled && !Special());
  if (kind == kXYColumnKind) {
    // Base and overlay use different bits of the line record, 0x10 and 0x20; Save must make the
    // same choice.
    GenericCheckboxInit(items, kLOXYColumn, line, stc_isOverlay ? kLineXYColumnOverlay : kLineXYColumn);
    // Save skips a disabled Connected box, so for this kind the stored connected flag survives OK.
    DisableItems(items, {kLOAcrossMissing, kLOConnected});
  } else {
    Enable(items, kLOXYColumn, false);
  }
  // Greys the axis pair that LineAxisItems will not choose, so the user cannot mark a box that
  // nobody saves.
  if (Special()) DisableItems(items, {kLOFilled, kLOFilledOption, kLOAxisA, kLOAxisB});
  else DisableItems(items, {kLOSpecialAxis1, kLOSpecialAxis3});
  int16_t axis1, axis3;
  LineAxisItems(&axis1, &axis3);
  // A nonzero result means failure here, the opposite of most Init calls in this function.
  if (InitOverlayAxes(items, axis1, 1) || InitOverlayAxes(items, axis3, 3)) return 0;
  InitGrid(items, kLOGridInFront);
  // The flag means "no legend", so the box is on when the bit is clear.
  ReverseGenericCheckboxInit(items, kLOLegend, theGeneral.flags, kGFNoLegend);
  return 1;
}

int16_t SaveLineStepAreaOptionsDialog(DialogItemListH items, int16_t item, Handle snapshot) {
  // Item 1 and Show store the settings; anything else takes the cancel path with the snapshot.
  if (item != 1 && item != kLOShow) return CancelRun(snapshot);
  gl_transferItem = 1;
  if (!CheckAllCounters(items)) return 0;
  uint32_t line = 0;
  // The record is read again rather than built from zero, so bits without a box in this dialog
  // survive the store below.
  if (GetFormat(LineOptionsId(), 0, 0, &line, sizeof line) > 0) return 0;
  // A disabled box (kinds 61 and 62) leaves its flag as it was.
  if (!ItemDisabled(items, kLOAcrossMissing) || !Special())
    GenericCheckboxSave(items, kLOAcrossMissing, &theGeneral.flags, kGFAcrossMissing);
  if (!SaveAxesSwitch(items, kLOSwitch, stc_isOverlay)) return 0;
  SaveClipDataCheckbox(items, kLOClip);
  if (!ItemDisabled(items, kLOConnected)) {
    GenericCheckboxSave(items, kLOConnected, &theGeneral.flags, kGFConnected);
    // Takes the flag after the checkbox has been saved, so the script step gets the new state.
    SaveScriptItem(theGeneral.flags, kGFConnected, StoredChartKind(theChartType), stc_isOverlay, Handle(), kLinesStep);
  }
  SaveSymbolShowOptions(items, kLODataOnly, kLOFrame, kLOSymbols, stc_isOverlay);
  // The Filled boxes are disabled for the special kinds, so their bits in the line record are kept
  // as read.
  if (!Special()) {
    GenericCheckboxSave(items, kLOFilled, &line, kLineFilled);
    SaveScriptItem(line, kLineFilled, StoredChartKind(theChartType), stc_isOverlay, Handle(), kFilledStep);
    // Filling takes away depth, which is why the placement button hides when Filled is on.
    // Unmarking Filled in a later save does not set the flag again.
    if (line & kLineFilled) theGeneral.flags &= ~uint32_t(kGFDepth);
    GenericCheckboxSave(items, kLOFilledOption, &line, kLineFilledOption);
  }
  // InitGrid greys this box for depth and overlays; the script order is then left alone too.
  if (!ItemHidden(items, kLOGridInFront) && !ItemDisabled(items, kLOGridInFront)) {
    if (ItemIsOn(items, kLOGridInFront)) SetScriptItemOnTopOfData(Handle(), StoredChartKind(theChartType), stc_isOverlay, kLinesStep);
    else SetScriptItemBehindData(Handle(), StoredChartKind(theChartType), stc_isOverlay, kLinesStep);
  }
  if (Kind() == kXYColumnKind)
    GenericCheckboxSave(items, kLOXYColumn, &line, stc_isOverlay ? kLineXYColumnOverlay : kLineXYColumn);
  int16_t axis1, axis3;
  LineAxisItems(&axis1, &axis3);
  SaveOverlayAxes(items, axis1, 1);
  SaveOverlayAxes(items, axis3, 3);
  SaveGrid(items, kLOGridInFront);
  ReverseGenericCheckboxSave(items, kLOLegend, &theGeneral.flags, kGFNoLegend);
  // Must follow every change to theGeneral above; a flag changed after this call would not be part
  // of this write.
  WriteGeneral(stc_isOverlay);
  // The line record is stored separately from the general one. If this fails the user sees an
  // error, but the function still returns 1.
  if (SetFormat(LineOptionsId(), 0, 0, &line, sizeof line) > 0) ShowError(kStoreFailed, 0);
  return 1;
}

// --- area --------------------------------------------------------------------------------------------

int16_t AreaOptionsDialog(int16_t level, WindowRef chartWindow, int16_t overlay) {
  static const OptionDialogProcs kProcs{InitAreaOptionsDialog, SaveAreaOptionsDialog, DisposeLineOptionsDialog,
                                        kAreaOptionsDialog};
  gl_currentLevel = level;
  const ChartKind kind = CurrentOptionKind(chartWindow, overlay);
  // Title 118 is for an overlay, 119 for the base chart, and 0 when there is no current kind.
  return Entry(kProcs, level, chartWindow, overlay, kind != kNoChartKind ? (overlay ? 118 : 119) : 0);
}

int16_t InitAreaOptionsDialog(DialogItemListH items) {
  if (!InitCommon(items, kAOSwitch, kAODataOnly, kAOFrame)) return 0;
  InstallClick(items, kAOFromAxis, ClickStackFromAxis);
  InstallClick(items, kAOFromZero, ClickStackFromZero);
  InitShowOptions(items, kAODataOnly, kAOFrame);
  GenericCheckboxInit(items, kAOClip, theGeneral.flags, kGFClip);
  InitPercentageCheckBox(items, kAOPercent, 0);
  // The zero button is passed before the axis button, though their item numbers run the other way
  // (12 and 11). Save uses the same order; swapping one call would invert the choice.
  InitStackFrom(items, kAOFromZero, kAOFromAxis);
  if (InitOverlayAxes(items, kAOAxis1, 1) || InitOverlayAxes(items, kAOAxis3, 3)) return 0;
  InitGrid(items, kAOGridInFront);
  ReverseGenericCheckboxInit(items, kAOLegend, theGeneral.flags, kGFNoLegend);
  return 1;
}

int16_t SaveAreaOptionsDialog(DialogItemListH items, int16_t item, Handle snapshot) {
  if (item != 1 && item != kAOShow) return CancelRun(snapshot);
  gl_transferItem = 1;
  if (!SaveAxesSwitch(items, kAOSwitch, stc_isOverlay)) return 0;
  SaveClipDataCheckbox(items, kAOClip);
  SaveOverlayAxes(items, kAOAxis1, 1);
  SaveOverlayAxes(items, kAOAxis3, 3);
  SaveGrid(items, kAOGridInFront);
  ReverseGenericCheckboxSave(items, kAOLegend, &theGeneral.flags, kGFNoLegend);
  // Clip, axes, grid and legend must be in theGeneral by now. The percentage, stacking and show
  // options are saved by their own calls below.
  WriteGeneral(stc_isOverlay);
  // A refused percentage ends the save with 0 before the stacking and show options are touched.
  if (!SavePercentageCheckBox(items, kAOPercent, stc_isOverlay)) return 0;
  SaveStackFrom(items, kAOFromZero, kAOFromAxis);
  SaveShowOptions(items, kAODataOnly, kAOFrame, stc_isOverlay);
  return 1;
}

// --- high-low ------------------------------------------------------------------------------------------

int16_t HiloOptionsDialog(int16_t level, WindowRef chartWindow, int16_t overlay) {
  static const OptionDialogProcs kProcs{InitHiloOptionsDialog, SaveHiloOptionsDialog, DisposeLineOptionsDialog,
                                        kHiloOptionsDialog};
  gl_currentLevel = level;
  const ChartKind kind = CurrentOptionKind(chartWindow, overlay);
  // Title 4 is for an overlay, 24 for the base chart, and 0 when there is no current kind.
  return Entry(kProcs, level, chartWindow, overlay, kind != kNoChartKind ? (overlay ? 4 : 24) : 0);
}

int16_t InitHiloOptionsDialog(DialogItemListH items) {
  if (!InitCommon(items, kHOSwitch, kHODataOnly, kHOFrame)) return 0;
  InstallClick(items, kHOConnected, HiloConnectedClick);
  InitSymbolShowOptions(items, kHODataOnly, kHOFrame, kHOSymbols);
  const bool connected = GenericCheckboxInit(items, kHOConnected, theGeneral.flags, kGFConnected) != 0;
  // The plain high-low kind shows the box but does not let it change; Save then skips it and the
  // stored flag stays.
  if (Kind() == kHiLoKind) EnableAnItem(items, kHOConnected, false);
  GenericCheckboxInit(items, kHOClip, theGeneral.flags, kGFClip);
  GenericCheckboxInit(items, kHOAcrossMissing, theGeneral.flags, kGFAcrossMissing);
  // Uses the stored flag, not the box's enabled state, so a high-low chart with a fixed Connected
  // box still gets the right missing-points state.
  if (!connected) {
    SetItemValue(items, kHOAcrossMissing, 0);
    EnableAnItem(items, kHOAcrossMissing, false);
  }
  if (InitOverlayAxes(items, kHOAxis1, 1) || InitOverlayAxes(items, kHOAxis3, 3)) return 0;
  InitGrid(items, kHOGridInFront);
  ReverseGenericCheckboxInit(items, kHOLegend, theGeneral.flags, kGFNoLegend);
  return 1;
}

int16_t SaveHiloOptionsDialog(DialogItemListH items, int16_t item, Handle snapshot) {
  if (item != 1 && item != kHOShow) return CancelRun(snapshot);
  gl_transferItem = 1;
  if (!SaveAxesSwitch(items, kHOSwitch, stc_isOverlay)) return 0;
  // Neither the flag nor the script step is written when the box is disabled, which keeps the two
  // in agreement.
  if (!ItemDisabled(items, kHOConnected)) {
    GenericCheckboxSave(items, kHOConnected, &theGeneral.flags, kGFConnected);
    SaveScriptItem(theGeneral.flags, kGFConnected, StoredChartKind(theChartType), stc_isOverlay, Handle(), kLinesStep);
  }
  // Off and disabled with the lines off, the box leaves the setting alone.
  if (!ItemDisabled(items, kHOAcrossMissing))
    GenericCheckboxSave(items, kHOAcrossMissing, &theGeneral.flags, kGFAcrossMissing);
  SaveClipDataCheckbox(items, kHOClip);
  SaveSymbolShowOptions(items, kHODataOnly, kHOFrame, kHOSymbols, stc_isOverlay);
  SaveOverlayAxes(items, kHOAxis1, 1);
  SaveOverlayAxes(items, kHOAxis3, 3);
  SaveGrid(items, kHOGridInFront);
  ReverseGenericCheckboxSave(items, kHOLegend, &theGeneral.flags, kGFNoLegend);
  WriteGeneral(stc_isOverlay);
  return 1;
}

// The Init functions here keep no memory of their own, but the three procedure tables need an
// entry to point at.
void DisposeLineOptionsDialog(DialogItemListH) {}
