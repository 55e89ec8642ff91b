// The bar and column options dialog (see bar_column_options_dialog.h).
#include "chart/dialogs/bar_column_options_dialog.h"

#include <cstring>

#include "chart/axes/axis_breaks.h"
#include "chart/dialogs/axis_controls.h"
#include "chart/dialogs/bar_placement_dialog.h"
#include "chart/dialogs/chart_dialog_driver.h"
#include "chart/dialogs/chart_option_controls.h"
#include "chart/dialogs/dialog_records.h"
#include "chart/dialogs/option_dialog_pattern.h"
#include "chart/engine/current_chart.h"
#include "foundation/chart_kinds.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/engine/kind_table.h"
#include "chart/engine/overlay.h"
#include "foundation/messages.h"
#include "ui/dialogs/counters.h"
#include "ui/dialogs/item_state.h"

// Lets the user set stacking, percentage, legend, frame and grid options of bar, column,
// segmentation and cake charts, or of an overlay. The entry function notes window, level and
// overlay in shared variables, then hands the init, save and dispose procedures to
// OptionDialogEntry. Init fills the boxes mainly from theGeneral, and save writes them back there
// and into the axis and format items. The Show button goes through the same save procedure while
// the dialog is open. This variable holds the percentage state last loaded or shown, so that a
// save touches the axis limits only when the state has changed.
int16_t stc_originallyPercentage = 0;

namespace {

WindowRef stc_currentChartWindow = 0;
// Cleared when the dialog begins and passed to OptionShow; on cancelling, OptionCancel receives it
// along with the snapshot.
int16_t stc_shownStatus = 0;
int16_t stc_isOverlay = 0;

constexpr int16_t kStoreFailed = 8;
// A set bit means hidden, so the checkbox shows its opposite.
constexpr uint32_t kSizeLegendHidden = 0x10;
// A byte offset that is not a multiple of four, which is why the word is copied with memcpy.
constexpr int32_t kSizeLegendWord = 22;

bool StackedKind(ChartKind kind) { return KindHas(kind, kStackedFamily); }
bool SegmentationKind(ChartKind kind) { return KindHas(kind, kSegmentationFamily); }

// Rule A: the stacked kinds whose stacking the dialog may change (of a
// chart's own kind, the stacked bars, columns and segmentations: not the
// stacked cake or the floating stacked kinds).
bool RuleA() {
  // An overlay passes with any stacked kind; the cake and floating families are ruled out only for
  // the chart's own kind.
  return stc_isOverlay ? StackedKind(ChartKindOrNone(theGeneral.kind))
                       : StackedKind(theChartType) && !KindHasAny(theChartType, kCakeFamily | kFloatingFamily);
}

// For an overlay the kind comes from theGeneral, so LoadOverlayGeneral must have run before this
// or RuleA is asked.
ChartKind Kind() { return stc_isOverlay ? ChartKindOrNone(theGeneral.kind) : theChartType; }

// The caller supplies a buffer of at least 64 bytes and gets the whole record, so it can change
// the word and store the rest untouched.
int16_t ReadSegmentWord(uint32_t* word, uint8_t* record) {
  if (GetFormat(kFIBubbleOptions, 0, 0, record, 64) > 0) return 0;
  std::memcpy(word, record + kSizeLegendWord, 4);
  return 1;
}

int16_t ShowButtonClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  GenericButtonClick(items, item, click);
  OptionShow(items, SaveBarColumnOptionsDialog, stc_currentChartWindow, &stc_shownStatus, stc_isOverlay);
  // The shown state becomes the new starting point. If percentage was switched on and shown, a
  // later OK finds no change and does not set the limits to 0 and 1 a second time.
  stc_originallyPercentage = ItemIsOn(items, kBCPercent) ? 1 : 0;
  return 1;
}

int16_t PlacementButtonClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  if (ItemIsOff(items, item)) return 0;
  GenericButtonClick(items, item, click);
  BarPlacementDialog(1, stc_currentChartWindow, kPlacementStored, stc_isOverlay, 1);
  return 1;
}

int16_t ShowDataOnlyClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  GenericButtonClick(items, item, click);
  // Switching data only on clears the three boxes it excludes; switching it off brings none of
  // them back.
  if (ItemIsOn(items, item))
    for (int16_t i : {kBCFrame, kBCLegend, kBCSizeLegend}) SetItemValue(items, i, 0);
  return 1;
}

int16_t ShowLegendClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  GenericButtonClick(items, item, click);
  // An overlay skips this because its data-only box is disabled during setup.
  if (ItemIsOn(items, item) && !stc_isOverlay) SetItemValue(items, kBCDataOnly, 0);
  return 1;
}

// Percentage and negative values stacked apart exclude each other.
int16_t PercentNegativeCheck(DialogItemListH items, int16_t item, WindowClickParams* click) {
  GenericButtonClick(items, item, click);
  const int16_t other = item == kBCPercent ? kBCNegativeApart : kBCPercent;
  const bool on = ItemIsOn(items, item);
  if (on) SetItemValue(items, other, 0);
  // The negative box stays off on a chart that is not stacked.
  if (other == kBCNegativeApart && !(theGeneral.flags & kGFStacked)) return 1;
  // The other box is usable only while this one is off, so both cannot be switched on by clicking.
  EnableAnItem(items, other, !on);
  return 1;
}

}  // namespace

// The first row holding the kind decides. A stacked bar gives 94, or 93 as an overlay; a kind in
// no row gives 20 or 1, and no kind at all gives 0.
int16_t BarColumnTitleIndex(ChartKind kind, int16_t overlay) {
  struct Row { ChartKind a, b; int16_t over, base; };  // the two kinds of a title (or one kind twice)
  static const Row kTitles[] = {{kColumnSegmentationKind, kBarSegmentationKind, 132, 130}, {kStackedColumnSegmentationKind, kStackedBarSegmentationKind, 133, 131}, {kStackedBarKind, kStackedColumnKind, 93, 94}, {kFloatingStackedColumnKind, kFloatingStackedBarKind, 93, 94},
                                {kFloatingColumnKind, kFloatingBarKind, 135, 134}, {kCakeKind, kCakeKind, 141, 140}, {kStackedCakeKind, kStackedCakeKind, 146, 145}};
  if (kind == kNoChartKind) return 0;
  for (const Row& r : kTitles)
    if (kind == r.a || kind == r.b) return overlay ? r.over : r.base;
  return overlay ? 1 : 20;
}

// Must run before the init or save procedure, since both read these variables instead of taking
// parameters.
void BeginBarColumnOptions(WindowRef chartWindow, int16_t overlay) {
  stc_currentChartWindow = chartWindow;
  stc_shownStatus = 0;
  stc_isOverlay = overlay ? 1 : 0;
}

int16_t BarColumnOptionsDialog(int16_t level, WindowRef chartWindow, int16_t overlay) {
  BeginBarColumnOptions(chartWindow, overlay);
  // Set before the dialog opens because init reads it to decide whether the Show button is hidden.
  gl_currentLevel = level;
  int16_t title = BarColumnTitleIndex(CurrentOptionKind(chartWindow, 0), stc_isOverlay);
  static const OptionDialogProcs kProcs{InitBarColumnOptionsDialog, SaveBarColumnOptionsDialog,
                                        DisposeBarColumnOptionsDialog, kBCOptionsDialog};
  return OptionDialogEntry(kProcs, level, chartWindow, stc_isOverlay, title, &stc_shownStatus);
}

void InitPercentageCheckBox(DialogItemListH items, int16_t percentItem, int16_t negativeItem) {
  int16_t on = GenericCheckboxInit(items, percentItem, theGeneral.flags, kGFPercent);
  // SavePercentageCheckBox compares against this to see whether the user changed the box.
  stc_originallyPercentage = on;
  if (StackedKind(Kind()) && on) EnableAnItem(items, negativeItem, false);
}

void InitNegativeStackCheckbox(DialogItemListH items, int16_t negativeItem, int16_t percentItem) {
  // Without stacking there are no negative values to stack apart, so the box is disabled and its
  // flag is not loaded.
  if (!(theGeneral.flags & kGFStacked)) {
    EnableAnItem(items, negativeItem, false);
    return;
  }
  EnableAnItem(items, negativeItem, true);
  int16_t on = GenericCheckboxInit(items, negativeItem, theGeneral.flags, kGFNegativeApart);
  if (StackedKind(Kind()) && on) EnableAnItem(items, percentItem, false);
}

int16_t SavePercentageCheckBox(DialogItemListH items, int16_t percentItem, int16_t overlay) {
  // An overlay with a value axis of its own changes that one. A result of 0 means there is none,
  // and the chart's value axis is looked up instead.
  int16_t axis = overlay ? IsAddValueAxis(0) : 0;
  if (axis == 0) {
    static uint8_t stuff[kChartStuffSize];
    // theGeneral is put back after the call, so whatever GetChartStuff loads into it cannot
    // replace the settings being edited.
    const General current = theGeneral;
    if (GetChartStuff(stuff, theChartID)) axis = GetValueAxisIndex(stuff, 0);
    theGeneral = current;
  }
  Axis record{};
  // Without a readable axis it leaves before the percentage flag is written, so flag and axis
  // limits do not drift apart.
  if (axis <= 0 || GetFormat(kFIAxis, axis, 0, &record, kAxisRecordBytes) > 0) return 0;
  const bool on = GenericCheckboxSave(items, percentItem, &theGeneral.flags, kGFPercent) != 0;
  // Only a change of state touches the limits. Switching on fixes the axis at 0 to 1, that is 0 to
  // 100 percent, and clears the automatic bits so these limits hold. Switching off makes both ends
  // automatic again. With no change, limits the user has set survive.
  if (on && !stc_originallyPercentage) {
    record.options &= ~uint32_t(kAFAutoMin | kAFAutoMax);
    record.maximum.set(1.0);
    record.minimum.set(0.0);
    record.unreversedMin.set(0.0);
    record.unreversedMax.set(1.0);
  } else if (!on && stc_originallyPercentage) {
    record.options |= kAFAutoMin | kAFAutoMax;
  }
  // Comes after the limits are settled, because a break from 20 to 40 no longer fits an axis that
  // now ends at 1.
  ClearInvalidAxisBreak(&record);
  if (SetFormat(kFIAxis, axis, 0, &record, kAxisRecordBytes) > 0) ShowError(kStoreFailed, 0);
  return 1;
}

int16_t InitBarColumnOptionsDialog(DialogItemListH items) {
  InstallClick(items, kBCShow, ShowButtonClick);
  InstallClick(items, kBCPlacement, PlacementButtonClick);
  InstallClick(items, kBCDataOnly, ShowDataOnlyClick);
  InstallClick(items, kBCFrame, ShowFrameClick);
  InstallClick(items, kBCLegend, ShowLegendClick);
  InstallClick(items, kBCSizeLegend, ShowLegendClick);
  // Has to come before RuleA and the checkbox setup, which all read theGeneral.
  if (stc_isOverlay && !LoadOverlayGeneral()) return 0;
  if (RuleA()) {
    InstallClick(items, kBCPercent, PercentNegativeCheck);
    InstallClick(items, kBCNegativeApart, PercentNegativeCheck);
    InstallClick(items, kBCFromAxis, ClickStackFromAxis);
    InstallClick(items, kBCFromZero, ClickStackFromZero);
  } else {
    if (!stc_isOverlay && KindHas(theChartType, kCakeFamily)) EnableAnItem(items, kBCPercent, false);
    DisableItems(items, {kBCStackPair, kBCFromAxis, kBCFromZero});
  }
  if (stc_isOverlay) EnableAnItem(items, kBCGridInFront, false);
  InitPercentageCheckBox(items, kBCPercent, kBCNegativeApart);
  InitNegativeStackCheckbox(items, kBCNegativeApart, kBCPercent);
  InitStackFrom(items, kBCFromZero, kBCFromAxis);
  GenericCheckboxInit(items, kBCClip, theGeneral.flags, kGFClip);
  InitShowOptions(items, kBCDataOnly, kBCFrame);
  if (stc_isOverlay) DisableItems(items, {kBCDataOnly, kBCFrame, kBCPlacement});
  // An overlay without its own value axis shares the chart's, so switching percentage here would
  // rescale the other chart's data too.
  if (IsThereAnOverlay() && IsAddValueAxis(0) == 0) EnableAnItem(items, kBCPercent, false);
  ReverseGenericCheckboxInit(items, kBCLegend, theGeneral.flags, kGFNoLegend);
  if (SegmentationKind(theChartType) && !stc_isOverlay) {
    uint8_t record[64];
    uint32_t word = 0;
    if (!ReadSegmentWord(&word, record)) return 0;
    SetItemValue(items, kBCSizeLegend, (word & kSizeLegendHidden) ? 0 : 1);
  } else {
    EnableAnItem(items, kBCSizeLegend, false);
  }
  GenericCheckboxInit(items, kBCCakeOption, theGeneral.flags, kGFCakeOption);
  // InitOverlayAxes answers 1 on failure, the reverse of this function, so a nonzero result ends
  // setup with 0.
  if (InitOverlayAxes(items, kBCOverlayAxis1, 1) || InitOverlayAxes(items, kBCOverlayAxis3, 3)) return 0;
  if (!(theGeneral.flags & kGFDepth) && !stc_isOverlay) InitGridOnTopOfDataCheckbox(items, kBCGridInFront, 0);
  else EnableAnItem(items, kBCGridInFront, false);
  if (gl_currentLevel == 1) SetItemFlagsTo(items, kBCShow, kItemHidden);
  return 1;
}

// Item 1 and the Show button save; any other item cancels.
int16_t SaveBarColumnOptionsDialog(DialogItemListH items, int16_t item, Handle snapshot) {
  if (item != 1 && item != kBCShow) return OptionCancel(snapshot, stc_shownStatus);
  gl_transferItem = 1;
  // Checked before anything is written, so a rejected counter leaves all settings as they were.
  if (!CheckAllCounters(items)) return 0;
  SavePercentageCheckBox(items, kBCPercent, stc_isOverlay);
  GenericCheckboxSave(items, kBCNegativeApart, &theGeneral.flags, kGFNegativeApart);
  SaveStackFrom(items, kBCFromZero, kBCFromAxis);
  GenericCheckboxSave(items, kBCClip, &theGeneral.flags, kGFClip);
  ReverseGenericCheckboxSave(items, kBCLegend, &theGeneral.flags, kGFNoLegend);
  GenericCheckboxSave(items, kBCCakeOption, &theGeneral.flags, kGFCakeOption);
  SaveShowOptions(items, kBCDataOnly, kBCFrame, stc_isOverlay);
  if (SegmentationKind(theChartType) && !stc_isOverlay) {
    uint8_t record[64];
    uint32_t word = 0;
    if (!ReadSegmentWord(&word, record)) return 0;
    // Only the one bit changes and the rest of the word goes back as read. A ticked box clears the
    // bit, because the bit means hidden.
    if (ItemIsOn(items, kBCSizeLegend)) word &= ~kSizeLegendHidden;
    else word |= kSizeLegendHidden;
    std::memcpy(record + kSizeLegendWord, &word, 4);
    if (SetFormat(kFIBubbleOptions, 0, 0, record, 64) > 0) ShowError(kStoreFailed, 0);
  }
  SaveOverlayAxes(items, kBCOverlayAxis1, 1);
  SaveOverlayAxes(items, kBCOverlayAxis3, 3);
  // A disabled grid box (depth, or the overlay) leaves the grid where it is.
  if (!ItemDisabled(items, kBCGridInFront)) SaveGridOnTopOfDataCheckbox(items, kBCGridInFront, stc_isOverlay);
  return 1;
}

// Fills the dispose slot in kProcs; the dialog's own code holds nothing that needs releasing.
void DisposeBarColumnOptionsDialog(DialogItemListH) {}
