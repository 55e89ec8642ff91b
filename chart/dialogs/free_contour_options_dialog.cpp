// The free contour options dialog (see free_contour_options_dialog.h).
#include "chart/dialogs/free_contour_options_dialog.h"

#include <cmath>

#include "chart/dialogs/axis_controls.h"
#include "chart/dialogs/chart_dialog_driver.h"
#include "chart/dialogs/dialog_menus.h"
#include "chart/dialogs/dialog_records.h"
#include "chart/dialogs/line_options_dialogs.h"
#include "chart/dialogs/option_dialog_pattern.h"
#include "chart/engine/plot_frame.h"
#include "foundation/chart_kinds.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/contour/contour_context.h"
#include "chart/objects/chart_undo.h"
#include "foundation/messages.h"
#include "ui/dialogs/counters.h"
#include "ui/dialogs/item_state.h"

namespace {

// Edits the contour record and the chart's general flags through the shared option-dialog driver.
// The entry passes Init, Save and Dispose to the driver; Init loads the stored values into the
// items, and Save writes them back. Save also serves the Show button and the cancel path, which it
// tells apart by the item number. The window, the shown status and the plot frame noted by Init
// live in file-level variables, so they describe one dialog at a time.
WindowRef stc_currentChartWindow = 0;
int16_t stc_shownStatus = 0;
LargeRect stc_oldPlotFrame{};

constexpr int16_t kStoreFailed = 8;
// Tick lengths are stored in steps of 1/256, so the limit of 25 becomes at most 25 * 256 = 6400,
// which fits the 16-bit field.
constexpr double kLargest = 1e300, kLongestTick = 25;

int16_t ShowButtonClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  GenericButtonClick(items, item, click);
  return OptionShow(items, SaveFreeContourOptionsDialog, stc_currentChartWindow, &stc_shownStatus, 0);
}

// Data only leaves out the frame and the axes-only choice.
int16_t DataOnlyClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  GenericButtonClick(items, item, click);
  // Only switching on has a side effect: switching off does not bring back the two boxes it
  // cleared.
  if (ItemIsOn(items, item)) {
    SetItemValue(items, kFCFrame, 0);
    SetItemValue(items, kFCAxesOnly, 0);
  }
  return 1;
}

// Touches only the given flag, so the other bits of the word survive a save.
void SetFlag(uint32_t* flags, uint32_t flag, bool on) {
  if (on) *flags |= flag;
  else *flags &= ~flag;
}

}  // namespace

int16_t FreeContourOptionsDialog(int16_t level, WindowRef chartWindow) {
  static const OptionDialogProcs kProcs{InitFreeContourOptionsDialog, SaveFreeContourOptionsDialog,
                                        DisposeFreeContourOptionsDialog, kFreeContourOptionsDialog};
  const ChartKind kind = CurrentOptionKind(chartWindow, 0);
  return EnterOptionDialog(kProcs, level, chartWindow, 0, kind == kNoChartKind ? 0 : kind == kContourLineKind ? 73 : 77,
                           &stc_currentChartWindow, &stc_shownStatus);
}

int16_t InitFreeContourOptionsDialog(DialogItemListH items) {
  InstallClick(items, 3, ShowButtonClick);
  InstallClick(items, kFCDataOnly, DataOnlyClick);
  InstallClick(items, kFCFrame, ShowFrameClickToo);
  InstallClick(items, kFCAxesOnly, ShowAxesOnlyClick);
  const bool table = theChartType == kContourLineKind;
  if (table) DisableItems(items, {kFCEdges, kFCSymbols});
  // If no frame can be read, the empty rectangle tells the cancel path in Save that there is
  // nothing to put back.
  if (!GetAPlotFrame(theChartID, &stc_oldPlotFrame)) stc_oldPlotFrame = LargeRect{};
  InitSymbolShowOptions(items, kFCDataOnly, kFCFrame, kFCSymbols);
  // Axes only has no flag of its own here: it is the state with both other flags clear. This
  // follows InitSymbolShowOptions, which is given the same two items, so that these values stand
  // last.
  if (!(theGeneral.flags & (kGFDataOnly | kGFFrame))) {
    SetItemValue(items, kFCAxesOnly, 1);
    SetItemValue(items, kFCDataOnly, 0);
    SetItemValue(items, kFCFrame, 0);
  }
  FreeContourOptions o{};
  if (GetFormat(kContourOptionsItem, 0, 0, &o, sizeof o) > 0) return 0;
  InitPlainCounter(items, kFCLabelSpacing, o.labelSpacing.get(), 0, kLargest, 1);
  InitPlainCounter(items, kFCTickSpacing, o.tickSpacing.get(), 0, kLargest, 0.125);
  // A stored 640 shows as 2.5.
  InitPlainCounter(items, kFCTickLength, o.tickLength / 256.0, 0, kLongestTick, 1);
  GenericCheckboxInit(items, kFCDTicks, o.bits, kContourDTicks);
  GenericCheckboxInit(items, kFCSquare, o.bits, kContourSquare);
  GenericCheckboxInit(items, kFCEdges, o.bits, kContourEdges);
  MenuRef menu = InstallChartDialogMenu(kContourLabelMenu);
  if (!menu) return 0;
  AttachPopupMenu(items, kFCLabels, menu);
  // A placement outside 1 to 5 falls back to 1. Save stores 0 when labels are off; the pop-up then
  // shows kNoContourLabels because the flag is clear, not because of the 0.
  const int16_t placement = o.labelPlacement >= 1 && o.labelPlacement < kNoContourLabels ? int16_t(o.labelPlacement) : 1;
  SetItemValue(items, kFCLabels, (o.bits & kContourLabels) ? placement : kNoContourLabels);
  if (table) EnableAnItem(items, kFCClip, false);
  else GenericCheckboxInit(items, kFCClip, theGeneral.flags, kGFClip);
  if (gl_currentLevel == 1) SetItemFlagsTo(items, 3, kItemHidden);
  return 1;
}

int16_t SaveFreeContourOptionsDialog(DialogItemListH items, int16_t item, Handle snapshot) {
  // Items 1 and 3 store the settings; any other item is handled as a cancel.
  if (item != 1 && item != 3) {
    gl_transferItem = 1;
    OptionCancel(snapshot, stc_shownStatus);
    if (stc_oldPlotFrame.right > stc_oldPlotFrame.left) SetPlotFrame(stc_oldPlotFrame);
    return 1;
  }
  gl_transferItem = 1;
  // Checked before anything is written, so a refused counter returns 0 with the stored record
  // unchanged.
  if (!CheckAllCounters(items)) return 0;
  // The record is read afresh and edited in place, so bits without a checkbox here keep their
  // stored values.
  FreeContourOptions o{};
  if (GetFormat(kContourOptionsItem, 0, 0, &o, sizeof o) > 0) return 0;
  double spacing = 0, tickSpacing = 0, tick = 0;
  GetCounterValue(items, kFCLabelSpacing, &spacing);
  GetCounterValue(items, kFCTickSpacing, &tickSpacing);
  GetCounterValue(items, kFCTickLength, &tick);
  o.labelSpacing.set(spacing);
  o.tickSpacing.set(tickSpacing);
  // The fraction is cut, not rounded: 0.3 * 256 = 76.8 is stored as 76 and reads back as 0.296875.
  o.tickLength = uint16_t(std::trunc(tick * 256));
  SetFlag(&o.bits, kContourDTicks, ItemIsOn(items, kFCDTicks));
  SetFlag(&o.bits, kContourSquare, ItemIsOn(items, kFCSquare));
  // Init disables this box for kContourLineKind; skipping it then keeps the stored bit.
  if (!ItemDisabled(items, kFCEdges)) SetFlag(&o.bits, kContourEdges, ItemIsOn(items, kFCEdges));
  SaveSymbolShowOptions(items, kFCDataOnly, kFCFrame, kFCSymbols, 0);
  const int32_t choice = ItemValueOf(items, kFCLabels);
  SetFlag(&o.bits, kContourLabels, choice != kNoContourLabels);
  o.labelPlacement = uint16_t(choice != kNoContourLabels ? choice : 0);
  // A failed store is reported, and the save still goes on to the clip and general settings.
  if (SetFormat(kContourOptionsItem, 0, 0, &o, sizeof o) > 0) ShowError(kStoreFailed, 0);
  if (!ItemDisabled(items, kFCClip)) SaveClipDataCheckbox(items, kFCClip);
  WriteGeneral(0);
  ForgetShowWhenUntouched(items, &stc_shownStatus);
  return 1;
}

void DisposeFreeContourOptionsDialog(DialogItemListH) { RemoveChartDialogMenu(kContourLabelMenu); }
