// The ogive, pie and scatter options dialogs (see scatter_pie_ogive_dialogs.h).
#include "chart/dialogs/scatter_pie_ogive_dialogs.h"

#include "chart/dialogs/axis_controls.h"
#include "chart/dialogs/bar_placement_dialog.h"
#include "chart/dialogs/binning_dialog.h"
#include "chart/dialogs/chart_dialog_driver.h"
#include "chart/dialogs/chart_option_controls.h"
#include "chart/dialogs/contour_ramp_dialog.h"
#include "chart/dialogs/dialog_menus.h"
#include "chart/dialogs/dialog_records.h"
#include "chart/dialogs/line_options_dialogs.h"
#include "chart/dialogs/option_dialog_pattern.h"
#include "chart/engine/kind_table.h"
#include "foundation/chart_kinds.h"
#include "chart/engine/chart_scripts.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/engine/overlay.h"
#include "chart/kinds/2d/histogram_binning.h"
#include "chart/kinds/round/pie_slices.h"
#include "foundation/messages.h"
#include "platform/controls/controls.h"
#include "ui/dialogs/counters.h"
#include "ui/dialogs/item_state.h"

namespace {

// Fills and saves the options dialogs of ogive, pie and scatter charts. Entry sets the window, the
// shown status and the overlay flag, and the init and save procedures read them from here. Each
// init loads the stored records into the items and each save writes them back. Flags are first
// changed in theGeneral and stored by WriteGeneral near the end, so a save that stops early has
// not stored them. The Show button runs the same save procedure as OK.
WindowRef stc_currentChartWindow = 0;
int16_t stc_shownStatus = 0;
// 1 while a dialog works on the overlay chart. It decides which records are read and written and
// which items are disabled.
int16_t stc_isOverlay = 0;

constexpr int16_t kStoreFailed = 8;
constexpr int16_t kDropLinesItem = 187, kOverlayDropLinesItem = 299;
constexpr int32_t kLinesStep = 12, kDropLinesStep = 15;

// The main chart and the overlay keep their drop lines in separate format items; init and save
// must both ask here.
int16_t DropLinesId() { return stc_isOverlay ? kOverlayDropLinesItem : kDropLinesItem; }

int16_t Entry(const OptionDialogProcs& procs, int16_t level, WindowRef window, int16_t overlay, int16_t title) {
  // Any nonzero argument becomes 1.
  stc_isOverlay = overlay ? 1 : 0;
  const int16_t result =
      EnterOptionDialog(procs, level, window, stc_isOverlay, title, &stc_currentChartWindow, &stc_shownStatus);
  // Cleared after the dialog so that the flag does not outlast it.
  stc_isOverlay = 0;
  return result;
}

// The three dialogs share one Show handler, which finds its save procedure by dialog number. An
// unlisted number gets the scatter one.
ChartDialogSave SaveOf(DialogItemListH items) {
  switch ((*items)->dialogNumber) {
    case kOgiveOptionsDialog: return SaveOgiveOptionsDialog;
    case kPieOptionsDialog: return SavePieOptionsDialog;
    default: return SaveScatterOptionsDialog;
  }
}

int16_t ShowButtonClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  GenericButtonClick(items, item, click);
  return OptionShow(items, SaveOf(items), stc_currentChartWindow, &stc_shownStatus, stc_isOverlay);
}

// Data only and frame exclude each other; the frame is the next item.
int16_t DataOnlyClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  GenericButtonClick(items, item, click);
  // Relies on the frame box having the item number right after the data-only box. Turning data
  // only off does not bring the frame back.
  if (ItemIsOn(items, item)) SetItemValue(items, int16_t(item + 1), 0);
  return 1;
}

// The placement button of an ogive with depth: the bar placement
// sub-dialog on this chart.
int16_t PlacementButtonClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  // 0 means the click was not handled.
  if (ItemIsOff(items, item)) return 0;
  GenericButtonClick(items, item, click);
  // Opens on the same chart and passes the overlay flag along, so the placement applies to the
  // chart this dialog edits.
  BarPlacementDialog(1, stc_currentChartWindow, kPlacementStored, stc_isOverlay, 0);
  return 1;
}

// The scatter frame box stands after its data-only box.
int16_t FrameClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  return ShowFrameClick(items, item, click);
}

void CommonTail(DialogItemListH items, int16_t axis1, int16_t axis3, int16_t grid, int16_t legend) {
  SaveOverlayAxes(items, axis1, 1);
  SaveOverlayAxes(items, axis3, 3);
  // A disabled box says nothing about the stored setting, so it is not saved. InitCommonTail
  // disables it for overlays and for charts with depth.
  if (!ItemDisabled(items, grid)) SaveGridOnTopOfDataCheckbox(items, grid, stc_isOverlay);
  // The box says legend while the stored bit says no legend, so the sense is turned around. This
  // changes theGeneral only; the caller has to write it afterwards.
  ReverseGenericCheckboxSave(items, legend, &theGeneral.flags, kGFNoLegend);
}

int16_t InitCommonTail(DialogItemListH items, int16_t axis1, int16_t axis3, int16_t grid, int16_t legend) {
  // Here a nonzero result is the failure, and the third axis is not tried if the first one fails.
  if (InitOverlayAxes(items, axis1, 1) || InitOverlayAxes(items, axis3, 3)) return 0;
  if (stc_isOverlay || (theGeneral.flags & kGFDepth)) EnableAnItem(items, grid, false);
  else InitGridOnTopOfDataCheckbox(items, grid, 0);
  ReverseGenericCheckboxInit(items, legend, theGeneral.flags, kGFNoLegend);
  return 1;
}

// --- pie --------------------------------------------------------------------------------------

bool StackedPie() { return theChartType == kStackedPieKind; }

int16_t PieDataOnlyClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  GenericButtonClick(items, item, click);
  // A stacked pie has its sum label disabled from the start, and it must stay that way whatever
  // this box says.
  if (StackedPie()) return 1;
  if (ItemIsOn(items, item)) {
    // Data only rules out the sum label, so the label is switched off as well as disabled. Turning
    // data only off makes it available again but leaves it unchecked.
    SetItemValue(items, kPISum, 0);
    EnableAnItem(items, kPISum, false);
  } else {
    EnableAnItem(items, kPISum, true);
  }
  return 1;
}

int16_t DonutClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  GenericButtonClick(items, item, click);
  // The hole size means something only for a donut, so its field follows the box.
  EnableAnItem(items, kPIHole, ItemIsOn(items, item));
  return 1;
}

// The borders box is reached as a control and not through the item helpers; callers skip it when
// there is none.
ControlRef BordersControl(DialogItemListH items) { return ItemControlByID(items, kPIBordersControl); }

// --- scatter ----------------------------------------------------------------------------------

int16_t ScatterConnectedClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  GenericButtonClick(items, item, click);
  // Lines across missing values need connected points, so this box follows the connected box. Its
  // own setting is kept while it is disabled.
  EnableAnItem(items, kSCAcrossMissing, ItemIsOn(items, item));
  return 1;
}

}  // namespace

// For dialogs that install nothing needing removal; the pie dialog has a dispose procedure of its
// own because of its menu.
void DisposeNothing(DialogItemListH) {}

// --- ogive ------------------------------------------------------------------------------------

int16_t OgiveOptionsDialog(int16_t level, WindowRef chartWindow, int16_t overlay) {
  static const OptionDialogProcs kProcs{InitOgiveOptionsDialog, SaveOgiveOptionsDialog, DisposeNothing,
                                        kOgiveOptionsDialog};
  const ChartKind kind = CurrentOptionKind(chartWindow, overlay);
  // Without a chart kind the title index is 0; otherwise 120 is used for an overlay and 121 for
  // the main chart.
  return Entry(kProcs, level, chartWindow, overlay, kind == kNoChartKind ? 0 : overlay ? 120 : 121);
}

int16_t InitOgiveOptionsDialog(DialogItemListH items) {
  InstallClick(items, 3, ShowButtonClick);
  InstallClick(items, kOGSwitch, OgiveSwitchAxesClick);
  InstallClick(items, kOGDataOnly, DataOnlyClick);
  InstallClick(items, kOGFrame, ShowFrameClick);
  InstallClick(items, kOGPlacement, PlacementButtonClick);
  InstallClick(items, kOGBinning, BinningButtonClick);
  InstallClick(items, kOGSum, OgiveSumPopupClick);
  InstallClick(items, kOGSumSwitched, OgiveSumPopupClick);
  // At level 1 the Show button is hidden.
  if (gl_currentLevel == 1) SetItemFlagsTo(items, 3, kItemHidden);
  // Comes before the boxes below, which read theGeneral: it has to hold the overlay's settings by
  // then.
  if (stc_isOverlay && !LoadOverlayGeneral()) return 0;
  if (!InitAxesSwitch(items, kOGSwitch)) return 0;
  InitShowOptions(items, kOGDataOnly, kOGFrame);
  GenericCheckboxInit(items, kOGClip, theGeneral.flags, kGFClip);
  GenericCheckboxInit(items, kOGConnected, theGeneral.flags, kGFConnected);
  uint32_t stats = 0;
  // One 32-bit value holds both the sum setting and the percentage box, so the popup and the box
  // are filled from the same read.
  if (GetFormat(kOgiveOptionsItem, 0, 0, &stats, sizeof stats) > 0) return 0;
  InitOgiveSumPopup(items, kOGSum, kOGSumSwitched, stats);
  InitStatisticalPercentageCheckBox(items, kOGPercent, stats);
  // An overlay cannot change these three, and the save procedure leaves them out in the same way.
  if (stc_isOverlay) DisableItems(items, {kOGSwitch, kOGDataOnly, kOGFrame});
  // Placement applies only to an ogive with depth.
  if (!(theGeneral.flags & kGFDepth)) EnableAnItem(items, kOGPlacement, false);
  return InitCommonTail(items, kOGAxis1, kOGAxis3, kOGGridInFront, kOGLegend);
}

int16_t SaveOgiveOptionsDialog(DialogItemListH items, int16_t item, Handle snapshot) {
  if (item != 1 && item != 3) return OptionCancel(snapshot, stc_shownStatus);
  gl_transferItem = 1;
  // The switch is saved only where it was enabled, and a failure stops the save before anything
  // else is changed.
  if (!ItemDisabled(items, kOGSwitch) && !SaveAxesSwitch(items, kOGSwitch, stc_isOverlay)) return 0;
  SaveClipDataCheckbox(items, kOGClip);
  GenericCheckboxSave(items, kOGConnected, &theGeneral.flags, kGFConnected);
  // Follows the line that updates the flag, because it passes on the new value of the connected
  // bit.
  SaveScriptItem(theGeneral.flags, kGFConnected, StoredChartKind(theChartType), stc_isOverlay, Handle(), kLinesStep);
  if (!stc_isOverlay) SaveShowOptions(items, kOGDataOnly, kOGFrame, stc_isOverlay);
  uint32_t stats = 0;
  // Read again so that bits this dialog does not edit keep their stored values.
  if (GetFormat(kOgiveOptionsItem, 0, 0, &stats, sizeof stats) > 0) return 0;
  SaveStatisticalPercentageCheckBox(items, kOGPercent, &stats);
  // There are two sum popups, one for each axis arrangement, and only the visible one holds the
  // user's choice.
  SaveOgiveSumPopup(items, ItemHidden(items, kOGSum) ? kOGSumSwitched : kOGSum, &stats);
  if (SetFormat(kOgiveOptionsItem, 0, 0, &stats, sizeof stats) > 0) return 0;
  CommonTail(items, kOGAxis1, kOGAxis3, kOGGridInFront, kOGLegend);
  // Comes last because CommonTail still changes the legend bit in theGeneral.
  WriteGeneral(stc_isOverlay);
  ForgetShowWhenUntouched(items, &stc_shownStatus);
  return 1;
}

// --- pie --------------------------------------------------------------------------------------

int16_t PieOptionsDialog(int16_t level, WindowRef chartWindow) {
  static const OptionDialogProcs kProcs{InitPieOptionsDialog, SavePieOptionsDialog, DisposePieOptionsDialog,
                                        kPieOptionsDialog};
  const ChartKind kind = CurrentOptionKind(chartWindow, 0);
  return Entry(kProcs, level, chartWindow, 0, kind == kNoChartKind ? 0 : kind == kPieKind ? 22 : 98);
}

int16_t InitPieOptionsDialog(DialogItemListH items) {
  InstallClick(items, 3, ShowButtonClick);
  InstallClick(items, kPIDataOnly, PieDataOnlyClick);
  InstallClick(items, kPIDonut, DonutClick);
  if (gl_currentLevel == 1) SetItemFlagsTo(items, 3, kItemHidden);
  PieOptions pie{};
  if (GetFormat(kPieOptionsItem, 0, 0, &pie, sizeof pie) > 0) return 0;
  // The menu is installed for this dialog and taken out again in DisposePieOptionsDialog.
  MenuRef menu = InstallChartDialogMenu(kPieLabelDirectionMenu);
  if (!menu) return 0;
  AttachPopupMenu(items, kPIDirection, menu);
  const int16_t direction = pie.seriesLabelsDirection;
  // Directions are stored from 0 and menu entries count from 1, so 2 selects entry 3. A stored
  // value outside 0 to 4, such as 7, selects the first entry.
  SetItemValue(items, kPIDirection, int16_t(direction >= 0 && direction <= 4 ? direction + 1 : 1));
  InitPlainCounter(items, kPIAngle, pie.referenceAngle.get(), -360, 360, 10);
  InitPlainCounter(items, kPIHole, pie.holeSize.get(), 0, 100, 5);
  const bool dataOnly = GenericCheckboxInit(items, kPIDataOnly, theGeneral.flags, kGFDataOnly) != 0;
  const bool donut = GenericCheckboxInit(items, kPIDonut, pie.flags, kPieDonut) != 0;
  GenericCheckboxInit(items, kPISum, pie.flags, kPieSumLabel);
  ReverseGenericCheckboxInit(items, kPILegend, theGeneral.flags, kGFNoLegend);
  // The stored bit hides the borders, and the control is on when it is set, so no reversal is
  // needed here.
  if (ControlRef borders = BordersControl(items))
    ctl::SetControlValue(borders, (pie.flags & kPieHideBorders) ? 1 : 0);
  // A stacked pie has no sum label and group 108 is inactive, while an ordinary pie has no label
  // direction and its hole follows the donut box.
  if (StackedPie()) {
    EnableAnItem(items, kPISum, false);
    ActivateGroup(items, 108, false);
  } else {
    EnableAnItem(items, kPIDirection, false);
    EnableAnItem(items, kPIHole, donut);
    // Gives the same state as a click on the data-only box would.
    if (dataOnly) {
      SetItemValue(items, kPISum, 0);
      EnableAnItem(items, kPISum, false);
    }
  }
  return 1;
}

int16_t SavePieOptionsDialog(DialogItemListH items, int16_t item, Handle snapshot) {
  if (item != 1 && item != 3) return OptionCancel(snapshot, stc_shownStatus);
  gl_transferItem = 1;
  // Checked before the record is read, so a bad number leaves everything as it was.
  if (!CheckAllCounters(items)) return 0;
  PieOptions pie{};
  if (GetFormat(kPieOptionsItem, 0, 0, &pie, sizeof pie) > 0) return 0;
  double angle = 0, hole = 0;
  GetCounterValue(items, kPIAngle, &angle);
  GetCounterValue(items, kPIHole, &hole);
  pie.referenceAngle.set(angle);
  pie.holeSize.set(hole);
  // The reverse of the conversion in init: menu entry 3 is stored as 2.
  pie.seriesLabelsDirection = int16_t(ItemValueOf(items, kPIDirection) - 1);
  uint32_t flags = pie.flags;
  GenericCheckboxSave(items, kPIDonut, &flags, kPieDonut);
  GenericCheckboxSave(items, kPISum, &flags, kPieSumLabel);
  if (ControlRef borders = BordersControl(items)) {
    // This box is saved by hand, so the old flags are kept to tell whether the dialog has to be
    // marked as changed.
    const uint32_t before = flags;
    if (ctl::GetControlValue(borders)) flags |= kPieHideBorders;
    else flags &= ~uint32_t(kPieHideBorders);
    if (flags != before) (*items)->changed = 1;
  }
  // The flags were widened to 32 bits for the checkbox helpers and go back to the record's 16 bits
  // here.
  pie.flags = uint16_t(flags);
  // A failed store is reported, and the general settings below are still written.
  if (SetFormat(kPieOptionsItem, 0, 0, &pie, sizeof pie) > 0) ShowError(kStoreFailed, 0);
  GenericCheckboxSave(items, kPIDataOnly, &theGeneral.flags, kGFDataOnly);
  ReverseGenericCheckboxSave(items, kPILegend, &theGeneral.flags, kGFNoLegend);
  WriteGeneral(0);
  return 1;
}

void DisposePieOptionsDialog(DialogItemListH) { RemoveChartDialogMenu(kPieLabelDirectionMenu); }

// --- scatter ----------------------------------------------------------------------------------

int16_t FindScatterTitleIndex(WindowRef chartWindow, int16_t overlay) {
  const ChartKind kind = CurrentOptionKind(chartWindow, overlay);
  // 0 stands for no title, as there is no row to look up without a kind.
  if (kind == kNoChartKind) return 0;
  if (overlay) {
    // The pointer to member picks the column of the kind table, so an overlay and a main chart of
    // the same kind can have different titles.
    return KindFact(kind, &ChartKindRow::overlayOptionsTitle);
  }
  return KindFact(kind, &ChartKindRow::optionsTitle);
}

int16_t ScatterOptionsDialog(int16_t level, WindowRef chartWindow, int16_t overlay) {
  static const OptionDialogProcs kProcs{InitScatterOptionsDialog, SaveScatterOptionsDialog, DisposeNothing,
                                        kScatterOptionsDialog};
  return Entry(kProcs, level, chartWindow, overlay, FindScatterTitleIndex(chartWindow, overlay));
}

int16_t InitScatterOptionsDialog(DialogItemListH items) {
  InstallClick(items, 3, ShowButtonClick);
  InstallClick(items, kSCConnected, ScatterConnectedClick);
  InstallClick(items, kSCDataOnly, DataOnlyClick);
  InstallClick(items, kSCFrame, FrameClick);
  InstallClick(items, kSCRamp, RampClick);
  if (gl_currentLevel == 1) SetItemFlagsTo(items, 3, kItemHidden);
  // Needed before the first checkbox is filled, since the overlay's flags replace the main chart's
  // in theGeneral.
  if (stc_isOverlay && !LoadOverlayGeneral()) return 0;
  if (!InitAxesSwitch(items, kSCSwitch)) return 0;
  const bool connected = GenericCheckboxInit(items, kSCConnected, theGeneral.flags, kGFConnected) != 0;
  InitSymbolShowOptions(items, kSCDataOnly, kSCFrame, kSCSymbols);
  GenericCheckboxInit(items, kSCAcrossMissing, theGeneral.flags, kGFAcrossMissing);
  // Sets up the same dependence that ScatterConnectedClick keeps while the dialog is open.
  EnableAnItem(items, kSCAcrossMissing, connected);
  GenericCheckboxInit(items, kSCClip, theGeneral.flags, kGFClip);
  // The drop lines item is read as 16 bits, and the size passed must match this variable.
  uint16_t drop = 0;
  if (GetFormat(DropLinesId(), 0, 0, &drop, sizeof drop) > 0) return 0;
  GenericCheckboxInit(items, kSCDropX, drop, kDropLinesX);
  GenericCheckboxInit(items, kSCDropY, drop, kDropLinesY);
  if (stc_isOverlay) DisableItems(items, {kSCSwitch, kSCDataOnly, kSCFrame});
  // The ramp button is available if either the kind in the general record or the current chart
  // type uses intensity.
  EnableAnItem(items, kSCRamp, IntensityKind(ChartKindOrNone(theGeneral.kind)) || IntensityKind(theChartType));
  return InitCommonTail(items, kSCAxis1, kSCAxis3, kSCGridInFront, kSCLegend);
}

int16_t SaveScatterOptionsDialog(DialogItemListH items, int16_t item, Handle snapshot) {
  if (item != 1 && item != 3) return OptionCancel(snapshot, stc_shownStatus);
  gl_transferItem = 1;
  GenericCheckboxSave(items, kSCAcrossMissing, &theGeneral.flags, kGFAcrossMissing);
  // Skipped for an overlay, where init disabled the switch.
  if (!ItemDisabled(items, kSCSwitch) && !SaveAxesSwitch(items, kSCSwitch, stc_isOverlay)) return 0;
  GenericCheckboxSave(items, kSCConnected, &theGeneral.flags, kGFConnected);
  SaveScriptItem(theGeneral.flags, kGFConnected, StoredChartKind(theChartType), stc_isOverlay, Handle(), kLinesStep);
  SaveClipDataCheckbox(items, kSCClip);
  SaveSymbolShowOptions(items, kSCDataOnly, kSCFrame, kSCSymbols, stc_isOverlay);
  uint16_t drop = 0;
  // A failed read ends the save here, before WriteGeneral, so the flags changed above are not
  // stored.
  if (GetFormat(DropLinesId(), 0, 0, &drop, sizeof drop) > 0) return 0;
  // The checkbox helper works on 32 bits, so the value is widened for the two boxes and narrowed
  // again before it is stored.
  uint32_t flags = drop;
  GenericCheckboxSave(items, kSCDropX, &flags, kDropLinesX);
  GenericCheckboxSave(items, kSCDropY, &flags, kDropLinesY);
  drop = uint16_t(flags);
  if (SetFormat(DropLinesId(), 0, 0, &drop, sizeof drop) > 0) ShowError(kStoreFailed, 0);
  // Passes on both drop line bits at once, taken from the value just stored and not from the
  // general flags.
  SaveScriptItem(drop, kDropLinesX | kDropLinesY, StoredChartKind(theChartType), stc_isOverlay, Handle(), kDropLinesStep);
  CommonTail(items, kSCAxis1, kSCAxis3, kSCGridInFront, kSCLegend);
  // Stores all the flag changes made above in one go, to the overlay's record or the main chart's.
  WriteGeneral(stc_isOverlay);
  ForgetShowWhenUntouched(items, &stc_shownStatus);
  return 1;
}
