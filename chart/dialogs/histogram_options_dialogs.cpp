// The histogram and Pareto options dialogs (see histogram_options_dialogs.h).
#include "chart/dialogs/histogram_options_dialogs.h"

#include "chart/dialogs/axis_controls.h"
#include "chart/dialogs/bar_placement_dialog.h"
#include "chart/dialogs/binning_dialog.h"
#include "chart/dialogs/chart_dialog_driver.h"
#include "chart/dialogs/chart_option_controls.h"
#include "chart/dialogs/dialog_records.h"
#include "chart/dialogs/line_options_dialogs.h"
#include "chart/dialogs/option_dialog_pattern.h"
#include "foundation/chart_kinds.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/engine/overlay.h"
#include "chart/kinds/2d/histogram_binning.h"
#include "ui/dialogs/counters.h"
#include "ui/dialogs/item_state.h"

namespace {

// Runs two dialogs with one body of code: the histogram and Pareto entries both go through Entry,
// and their Init and Save wrappers lead to InitStatistics and SaveStatistics, which tell the
// dialogs apart by the dialog number in the item list. Entry notes whether the chart's overlay is
// being edited, and the click, Init and Save procedures read that note while the dialog runs. Init
// fills the items from the general record and the statistics word, and Save puts them back.
WindowRef stc_currentChartWindow = 0;
int16_t stc_shownStatus = 0;
int16_t stc_isOverlay = 0;

bool Pareto(DialogItemListH items) { return (*items)->dialogNumber == kParetoOptionsDialog; }

// The items that differ between the two dialogs.
struct StatItems {
  // The two numberings overlap: item 11 is the axes switch in the histogram dialog but the sort
  // pop-up in the Pareto dialog. Shared code must therefore take these numbers from ItemsOf, not
  // from either dialog's constants.
  int16_t switchAxes, showOgive, sum, sumSwitched, axis3, axis1, grid;
};
StatItems ItemsOf(DialogItemListH items) {
  // Both lists are positional and must follow the field order of StatItems; the fields share one
  // type, so the compiler cannot catch a swap.
  if (Pareto(items)) return {kPASwitch, kPAShowOgive, kPASum, kPASumSwitched, kPAAxis3, kPAAxis1, kPAGridInFront};
  return {kHGSwitch, kHGShowOgive, kHGSum, kHGSumSwitched, kHGAxis3, kHGAxis1, kHGGridInFront};
}

int16_t ShowButtonClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  GenericButtonClick(items, item, click);
  return OptionShow(items, Pareto(items) ? SaveParetoOptionsDialog : SaveHistogramOptionsDialog,
                    stc_currentChartWindow, &stc_shownStatus, stc_isOverlay);
}

int16_t PlacementButtonClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  if (ItemIsOff(items, item)) return 0;
  GenericButtonClick(items, item, click);
  BarPlacementDialog(1, stc_currentChartWindow, kPlacementStored, stc_isOverlay, 1);
  return 1;
}

// Data parts only leaves the frame out. (The frame box is the next item;
// the additional-axis box ten items on is left alone.)
int16_t DataOnlyClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  GenericButtonClick(items, item, click);
  // Relies on the frame box following directly: items 6 and 7 in both dialogs.
  if (ItemIsOn(items, item)) SetItemValue(items, int16_t(item + 1), 0);
  return 1;
}

// The Pareto sort pop-ups show one value.
int16_t ParetoSortPopupClick(DialogItemListH items, int16_t item, WindowClickParams*) {
  if (ItemIsOff(items, item)) return 0;
  // Save reads whichever of the pair is not hidden, so each choice has to be copied to the other
  // at once.
  const int16_t other = item == kPASort ? kPASortSwitched : kPASort;
  SetItemValue(items, other, int16_t(ItemValueOf(items, item)));
  return 1;
}

bool OverlayWithoutValueAxis() {
  OverlayInfo info{};
  // An unreadable record answers false, which leaves the percentage box as it was.
  if (GetFormat(kFIOverlayAxes, 0, 0, &info, sizeof info) > 0) return false;
  return info.kind != StoredChartKind(kNoChartKind) && !(info.flags & kOverlayAxis2);
}

int16_t Entry(const OptionDialogProcs& procs, int16_t level, WindowRef window, int16_t overlay, int16_t title) {
  // Any nonzero overlay argument becomes 1.
  stc_isOverlay = overlay ? 1 : 0;
  const int16_t result =
      EnterOptionDialog(procs, level, window, stc_isOverlay, title, &stc_currentChartWindow, &stc_shownStatus);
  // Reset only after the driver has returned, since the dialog's procedures read it until then.
  stc_isOverlay = 0;
  return result;
}

int16_t InitStatistics(DialogItemListH items) {
  const bool pareto = Pareto(items);
  const StatItems s = ItemsOf(items);
  InstallClick(items, 3, ShowButtonClick);
  InstallClick(items, kHODataOnlyItem, DataOnlyClick);
  InstallClick(items, kHOFrameItem, ShowFrameClick);
  InstallClick(items, kHOPlacement, PlacementButtonClick);
  InstallClick(items, kHOBinning, BinningButtonClick);
  InstallClick(items, s.switchAxes, OgiveSwitchAxesClick);
  InstallClick(items, s.showOgive, ShowOgiveClick);
  InstallClick(items, s.sum, OgiveSumPopupClick);
  InstallClick(items, s.sumSwitched, OgiveSumPopupClick);
  if (pareto) {
    InstallClick(items, kPASort, ParetoSortPopupClick);
    InstallClick(items, kPASortSwitched, ParetoSortPopupClick);
  }
  if (gl_currentLevel == 1) SetItemFlagsTo(items, 3, kItemHidden);
  // An overlay has its own general record, so this must come before the lines below that read
  // theGeneral.
  if (stc_isOverlay && !LoadOverlayGeneral()) return 0;
  if (!InitAxesSwitch(items, s.switchAxes)) return 0;
  GenericCheckboxInit(items, kHOClipItem, theGeneral.flags, kGFClip);
  InitShowOptions(items, kHODataOnlyItem, kHOFrameItem);
  uint32_t stats = 0;
  // One 32-bit word holds the percentage, ogive and sum choices; the three calls below each pick
  // out their part.
  if (GetFormat(kOgiveOptionsItem, 0, 0, &stats, sizeof stats) > 0) return 0;
  InitStatisticalPercentageCheckBox(items, kHOPercent, stats);
  InitOgiveSumPopup(items, s.sum, s.sumSwitched, stats);
  InitShowOgive(items, s.showOgive, stats);
  if (pareto && !InitParetoSortPopup(items)) return 0;
  // Save mirrors this by leaving out SaveShowOptions for an overlay.
  if (stc_isOverlay) DisableItems(items, {kHODataOnlyItem, kHOFrameItem, kHOPlacement});
  // The test does not look at stc_isOverlay, so the box can be disabled while the main chart is
  // edited too.
  if (OverlayWithoutValueAxis()) EnableAnItem(items, kHOPercent, false);
  // InitOverlayAxes reports failure with a nonzero result, the reverse of InitAxesSwitch and
  // InitParetoSortPopup, where zero is the failure.
  if (InitOverlayAxes(items, s.axis1, 1) || InitOverlayAxes(items, s.axis3, 3)) return 0;
  if (pareto) {
    InitGridOnTopOfDataCheckbox(items, s.grid, 0);
    // The flag says that there is no legend while the box stands for showing one, hence the
    // reversed helpers here and in Save.
    ReverseGenericCheckboxInit(items, kPALegend, theGeneral.flags, kGFNoLegend);
  } else if (!(theGeneral.flags & kGFDepth) && !stc_isOverlay) {
    InitGridOnTopOfDataCheckbox(items, s.grid, 0);
  } else {
    EnableAnItem(items, s.grid, false);
  }
  return 1;
}

int16_t SaveStatistics(DialogItemListH items, int16_t item, Handle snapshot) {
  // OK (1) and Show (3) store; any other item goes to the cancel path with the snapshot.
  if (item != 1 && item != 3) return OptionCancel(snapshot, stc_shownStatus);
  const bool pareto = Pareto(items);
  const StatItems s = ItemsOf(items);
  gl_transferItem = 1;
  if (!SaveAxesSwitch(items, s.switchAxes, stc_isOverlay)) return 0;
  SaveClipDataCheckbox(items, kHOClipItem);
  if (!stc_isOverlay) SaveShowOptions(items, kHODataOnlyItem, kHOFrameItem, stc_isOverlay);
  // The pop-up in use depends on the axes switch, so the visible one is read.
  if (pareto && !SaveParetoSortPopup(items, ItemHidden(items, kPASort) ? kPASortSwitched : kPASort)) return 0;
  uint32_t stats = 0;
  // Read again before the helpers change it, so that bits they do not handle are written back as
  // stored.
  if (GetFormat(kOgiveOptionsItem, 0, 0, &stats, sizeof stats) > 0) return 0;
  SaveStatisticalPercentageCheckBox(items, kHOPercent, &stats);
  SaveOgiveSumPopup(items, s.sum, &stats);
  SaveShowOgive(items, s.showOgive, &stats);
  if (SetFormat(kOgiveOptionsItem, 0, 0, &stats, sizeof stats) > 0) return 0;
  ForgetShowWhenUntouched(items, &stc_shownStatus);
  SaveOverlayAxes(items, s.axis1, 1);
  SaveOverlayAxes(items, s.axis3, 3);
  // A disabled box (a histogram with depth, an overlay) leaves the grid
  // where it stands.
  if (!ItemDisabled(items, s.grid)) SaveGridOnTopOfDataCheckbox(items, s.grid, stc_isOverlay);
  if (pareto) ReverseGenericCheckboxSave(items, kPALegend, &theGeneral.flags, kGFNoLegend);
  // Must follow the legend line, which changes theGeneral only in memory.
  WriteGeneral(stc_isOverlay);
  return 1;
}

}  // namespace

int16_t HistogramChartOptionsDialog(int16_t level, WindowRef chartWindow, int16_t overlay) {
  static const OptionDialogProcs kProcs{InitHistogramOptionsDialog, SaveHistogramOptionsDialog,
                                        DisposeHistogramOptionsDialog, kHistogramOptionsDialog};
  const ChartKind kind = CurrentOptionKind(chartWindow, overlay);
  // The title number is 0 without a chart kind, 122 for an overlay and 115 for the main chart.
  return Entry(kProcs, level, chartWindow, overlay, kind == kNoChartKind ? 0 : overlay ? 122 : 115);
}

int16_t ParetoOptionsDialog(int16_t level, WindowRef chartWindow, int16_t overlay) {
  static const OptionDialogProcs kProcs{InitParetoOptionsDialog, SaveParetoOptionsDialog,
                                        DisposeHistogramOptionsDialog, kParetoOptionsDialog};
  const ChartKind kind = CurrentOptionKind(chartWindow, overlay);
  // Here the overlay takes 123 and the main chart 124.
  return Entry(kProcs, level, chartWindow, overlay, kind == kNoChartKind ? 0 : overlay ? 123 : 124);
}

int16_t InitHistogramOptionsDialog(DialogItemListH items) { return InitStatistics(items); }
int16_t SaveHistogramOptionsDialog(DialogItemListH items, int16_t item, Handle snapshot) {
  return SaveStatistics(items, item, snapshot);
}
int16_t InitParetoOptionsDialog(DialogItemListH items) { return InitStatistics(items); }
int16_t SaveParetoOptionsDialog(DialogItemListH items, int16_t item, Handle snapshot) {
  return SaveStatistics(items, item, snapshot);
}
// Both dialogs name this procedure, so anything added here would also run for the Pareto dialog.
void DisposeHistogramOptionsDialog(DialogItemListH) {}
