// The binning dialog (see binning_dialog.h).
#include "chart/dialogs/binning_dialog.h"

#include <cmath>

#include "chart/dialogs/chart_dialog_driver.h"
#include "chart/dialogs/dialog_records.h"
#include "chart/dialogs/option_dialog_pattern.h"
#include "foundation/chart_kinds.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/2d/histogram_binning.h"
#include "foundation/messages.h"
#include "platform/memory/procs.h"
#include "ui/dialogs/counters.h"
#include "ui/dialogs/item_state.h"
#include "ui/dialogs/text_items.h"

namespace {

WindowRef stc_currentChartWindow = 0;
// Passed by address to the dialog entry and the save's helper, and by value to the cancel path,
// which all work from this one flag.
int16_t stc_shownStatus = 0;
// The last value each range counter showed, so a typed or stepped change
// (and not a click into the field) turns its automatic box off.
double stc_lastRange[3] = {0, 0, 0};

constexpr int16_t kStoreFailed = 8, kCounterMessage = 10;
// These are the values stored in the record; the method pop-up shows them as its items 1 and 2.
constexpr int16_t kMethodEveryValue = 0, kMethodRanges = 2;
// The lower end of the width counter is a tiny positive number, so a width of zero or less is out
// of its range.
constexpr double kLargest = 1e300, kNarrowest = 2e-300, kStep = 10;

// Relies on the item numbering: each automatic box comes exactly four items after its counter, and
// the three counters are consecutive, which LastOf also needs for its index.
int16_t AutoBoxOf(int16_t counter) { return int16_t(counter + 4); }
double& LastOf(int16_t counter) { return stc_lastRange[counter - kBDStart]; }

// Text being typed takes precedence; the counter's own value is used when the text does not read
// as a number.
double CounterNow(DialogItemListH items, int16_t item) {
  double v = 0;
  if (!TypedNumber(items, item, &v)) GetCounterValue(items, item, &v);
  return v;
}

// The group numbered 100 above the box is active only while the box is off, so a value that is
// worked out automatically cannot be edited.
void AutoBoxFollows(DialogItemListH items, int16_t box) {
  ActivateGroup(items, int16_t(box + 100), !ItemIsOn(items, box));
}

// The range counter changed: its automatic box goes off.
void RangeChanged(DialogItemListH items, int16_t item) {
  // Keeps LastOf within its three entries.
  if (item < kBDStart || item > kBDWidth) return;
  const double now = CounterNow(items, item);
  // A click that only places the cursor leaves the number equal, so the automatic box stays as it
  // was.
  if (now == LastOf(item)) return;
  LastOf(item) = now;
  SetItemValue(items, AutoBoxOf(item), 0);
  AutoBoxFollows(items, AutoBoxOf(item));
}

int16_t BinRangeCounterClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  const int16_t r = CounterClick(items, item, click);
  RangeChanged(items, item);
  return r;
}

void BinRangeAfterText(DialogItemListH items, int16_t item) { RangeChanged(items, item); }

int16_t AutoClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  if (!GenericButtonClick(items, item, click)) return 0;
  // Comes after GenericButtonClick because it reads the state of the box that the click has just
  // changed.
  AutoBoxFollows(items, item);
  return 1;
}

// The pop-up shown for the side a value between two bins falls to.
int16_t VisibleLabelPopup(DialogItemListH items) {
  // The two pop-ups take turns according to the side chosen in ShowDirection, so the hidden flag
  // tells which one to enable or disable.
  return ItemHidden(items, kBDLabelPopup) ? kBDLabelPopupUpper : kBDLabelPopup;
}

void LabelPopupsFollow(DialogItemListH items) {
  const bool between = ItemIsOn(items, kBDLabelsBetween);
  EnableAnItem(items, VisibleLabelPopup(items), between);
}

// Sets both buttons of the pair from one item, so at most one is on. The label pop-up is enabled
// only for labels between the bins.
void CheckLabelPosition(DialogItemListH items, int16_t item) {
  SetItemValue(items, kBDLabelsBetween, item == kBDLabelsBetween ? 1 : 0);
  SetItemValue(items, kBDLabelsAtEdges, item == kBDLabelsAtEdges ? 1 : 0);
  LabelPopupsFollow(items);
}

void ShowDirection(DialogItemListH items, bool upper) {
  SetItemValue(items, kBDLowerBin, upper ? 0 : 1);
  SetItemValue(items, kBDUpperBin, upper ? 1 : 0);
  SetItemFlagEX(items, kBDLabelPopup, kItemHidden, upper ? 2 : 3);
  SetItemFlagEX(items, kBDLabelPopupUpper, kItemHidden, upper ? 3 : 2);
  // Has to come last, since it looks at the hidden flags changed just above to find the pop-up in
  // use.
  LabelPopupsFollow(items);
}

// The range controls apply only to the ranges method. With one bin for every value the labels are
// put back between the bins, and a Pareto chart never offers labels at the edges.
void MethodFollows(DialogItemListH items, int16_t method) {
  ActivateGroup(items, 112, method == kMethodRanges);
  if (method == kMethodRanges) {
    EnableAnItem(items, kBDLabelsAtEdges, theChartType != kParetoKind);
  } else {
    CheckLabelPosition(items, kBDLabelsBetween);
  }
}

int16_t BinMethodClick(DialogItemListH items, int16_t item, WindowClickParams*) {
  MethodFollows(items, ItemValueOf(items, item) == 2 ? kMethodRanges : kMethodEveryValue);
  return 1;
}

int16_t BetweenBinsClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  if (!GenericButtonClick(items, item, click)) return 0;
  ShowDirection(items, item == kBDUpperBin);
  return 1;
}

int16_t BinLabelPositionClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  if (!GenericButtonClick(items, item, click)) return 0;
  CheckLabelPosition(items, item);
  return 1;
}

int16_t ScalingMethodClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  if (!GenericButtonClick(items, item, click)) return 0;
  SetItemValue(items, kBDScaleFromZero, item == kBDScaleFromZero ? 1 : 0);
  SetItemValue(items, kBDScaleFromData, item == kBDScaleFromData ? 1 : 0);
  return 1;
}

// A label chosen in either pop-up: the other shows it too, and the labels
// go between the bins.
int16_t BinLabelSelectionClick(DialogItemListH items, int16_t item, WindowClickParams*) {
  if (ItemIsOff(items, item)) return 0;
  const int16_t other = item == kBDLabelPopup ? kBDLabelPopupUpper : kBDLabelPopup;
  // Keeping both pop-ups equal matters beyond the display: SaveDchBinningDialog reads only
  // kBDLabelPopup, even when the other one is visible.
  SetItemValue(items, other, int16_t(ItemValueOf(items, item)));
  CheckLabelPosition(items, kBDLabelsBetween);
  return 1;
}

// The category axis is number 3, or number 1 when the chart has its axes switched.
int16_t CategoryAxisNumber() { return (theGeneral.flags & kGFSwitched) ? 1 : 3; }

// The label position into the record and the category axis's tick-label
// placement; 0 when the axis cannot be read.
int16_t SaveBinLabelPosition(DialogItemListH items, BinInfoRec* bins) {
  Axis axis{};
  const int16_t number = CategoryAxisNumber();
  if (GetFormat(kFIAxis, number, 0, &axis, kAxisRecordBytes) > 0) return 0;
  if (ItemIsOn(items, kBDLabelsAtEdges)) {
    bins->flags &= uint8_t(~kBinTextLabels);
    // Reads the open-ends flag from the record in hand, so the caller must have set it from the
    // check box already.
    if (bins->flags & kBinOpenEnds) {
      axis.options |= kBinAxisLabelsCentred;
      axis.options &= ~kBinAxisLabelsOnEdges;
    } else {
      axis.options &= ~kBinAxisLabelsCentred;
      axis.options |= kBinAxisLabelsOnEdges;
    }
  } else {
    bins->flags |= kBinTextLabels;
    // Both axis bits together go with text labels between the bins. For labels at the edges
    // exactly one is set: centred with open ends, on the edges otherwise.
    axis.options |= kBinAxisLabelsCentred | kBinAxisLabelsOnEdges;
  }
  if (SetFormat(kFIAxis, number, 0, &axis, kAxisRecordBytes) > 0) ShowError(kStoreFailed, 0);
  return 1;
}

void SetFlag(BinInfoRec* bins, uint8_t flag, bool on) {
  // The result of ~ is a wider integer, hence the cast back to the 8 bits of the flags.
  if (on) bins->flags |= flag;
  else bins->flags &= uint8_t(~flag);
}

// Refuses a range that runs backwards or makes too many bins: the counter
// is put right, the message shown with its text selected.
bool RangeRefused(DialogItemListH items, double start, double end, double width) {
  // Equal ends pass. A start of 12 with an end of 10 is refused and the start becomes 9, one below
  // the end.
  if (start > end) {
    double corrected = end - 1;
    SetCounterValue(items, kBDStart, &corrected);
    // Recorded as the last value, so the correction is not taken for an edit by the user and does
    // not turn the automatic start box off.
    LastOf(kBDStart) = corrected;
    OKAlert(kCounterMessage);
    SelectTextItem(items, kBDStart, true);
    return true;
  }
  // The number of bins is checked only for a width the user gave, not for an automatic one. The
  // width itself is left for the user to change.
  if (!ItemIsOn(items, kBDAutoWidth) && TooManyBins(start, end, width)) {
    OKAlert(kCounterMessage);
    SelectTextItem(items, kBDWidth, true);
    return true;
  }
  return false;
}

}  // namespace

int16_t DchBinningDialog(int16_t level, WindowRef chartWindow) {
  static const OptionDialogProcs kProcs{InitDchBinningDialog, SaveDchBinningDialog, DisposeDchBinningDialog,
                                        kBinningDialog};
  gl_currentLevel = level;
  stc_currentChartWindow = chartWindow;
  stc_shownStatus = 0;
  return OptionDialogEntry(kProcs, level, chartWindow, 0, 116, &stc_shownStatus);
}

int16_t BinningButtonClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  if (ItemIsOff(items, item)) return 0;
  GenericButtonClick(items, item, click);
  // The nested dialog overwrites the global level, so the level of the dialog that holds the
  // button is kept and put back afterwards.
  const int16_t level = gl_currentLevel;
  DchBinningDialog(1, gl_currentChartWindow);
  gl_currentLevel = level;
  return 1;
}

int16_t InitDchBinningDialog(DialogItemListH items) {
  for (int16_t i = kBDStart; i <= kBDWidth; ++i) {
    InstallClick(items, i, BinRangeCounterClick);
    InstallKeyUp(items, i, BinRangeAfterText);
  }
  for (int16_t i = kBDAutoStart; i <= kBDAutoWidth; ++i) InstallClick(items, i, AutoClick);
  InstallClick(items, kBDMethod, BinMethodClick);
  InstallClick(items, kBDLowerBin, BetweenBinsClick);
  InstallClick(items, kBDUpperBin, BetweenBinsClick);
  InstallClick(items, kBDLabelsBetween, BinLabelPositionClick);
  InstallClick(items, kBDLabelsAtEdges, BinLabelPositionClick);
  InstallClick(items, kBDScaleFromZero, ScalingMethodClick);
  InstallClick(items, kBDScaleFromData, ScalingMethodClick);
  InstallClick(items, kBDLabelPopup, BinLabelSelectionClick);
  InstallClick(items, kBDLabelPopupUpper, BinLabelSelectionClick);
  BinInfoRec bins{};
  if (GetFormat(kBinInfoItem, 0, 0, &bins, sizeof bins) > 0) return 0;
  // A record with any other method is refused, since the pop-up has no item to show for it.
  if (bins.method != kMethodEveryValue && bins.method != kMethodRanges) return 0;
  SetItemValue(items, kBDMethod, bins.method == kMethodRanges ? 2 : 1);
  InitPlainCounter(items, kBDStart, bins.minimum.get(), -kLargest, kLargest, kStep);
  InitPlainCounter(items, kBDEnd, bins.maximum.get(), -kLargest, kLargest, kStep);
  InitPlainCounter(items, kBDWidth, bins.step.get(), kNarrowest, kLargest, kStep);
  // Taken from the counters and not from the record, so that later comparisons use the same
  // reading of the number and a difference from formatting does not look like an edit.
  for (int16_t i = kBDStart; i <= kBDWidth; ++i) LastOf(i) = CounterNow(items, i);
  GenericCheckboxInit(items, kBDAutoStart, bins.flags, kBinAutoMin);
  GenericCheckboxInit(items, kBDAutoEnd, bins.flags, kBinAutoMax);
  GenericCheckboxInit(items, kBDAutoWidth, bins.flags, kBinAutoStep);
  for (int16_t i = kBDAutoStart; i <= kBDAutoWidth; ++i) AutoBoxFollows(items, i);
  // The flag is stored in the negative: when set, scaling starts from the data, and when clear,
  // from zero.
  const bool fromData = (bins.flags & kBinZeroNotForced) != 0;
  SetItemValue(items, kBDScaleFromZero, fromData ? 0 : 1);
  SetItemValue(items, kBDScaleFromData, fromData ? 1 : 0);
  GenericCheckboxInit(items, kBDEnds, bins.flags, kBinOpenEnds);
  // Styles 0 and 1 show as items 1 and 2, and any other value as item 3. The save turns item 3
  // into style 2.
  const int16_t label = bins.labelStyle == 0 ? 1 : bins.labelStyle == 1 ? 2 : 3;
  SetItemValue(items, kBDLabelPopup, label);
  SetItemValue(items, kBDLabelPopupUpper, label);
  SetItemValue(items, kBDLabelsBetween, (bins.flags & kBinTextLabels) ? 1 : 0);
  SetItemValue(items, kBDLabelsAtEdges, (bins.flags & kBinTextLabels) ? 0 : 1);
  // Needs the label position set just before, because it enables the visible pop-up according to
  // that button.
  ShowDirection(items, (bins.flags & kBinUpperEdge) != 0);
  ActivateGroup(items, 112, bins.method == kMethodRanges);
  EnableAnItem(items, kBDLabelsAtEdges, bins.method == kMethodRanges && theChartType != kParetoKind);
  // A record with one bin for every value may still hold labels at the edges; the buttons then
  // show them between the bins.
  if (bins.method != kMethodRanges) CheckLabelPosition(items, kBDLabelsBetween);
  return 1;
}

int16_t SaveDchBinningDialog(DialogItemListH items, int16_t item, Handle snapshot) {
  if (item != 1 && item != 3) return OptionCancel(snapshot, stc_shownStatus);
  gl_transferItem = 1;
  if (!CheckAllCounters(items)) return 0;
  BinInfoRec bins{};
  // The record is read again before it is changed, so fields this dialog does not edit keep their
  // stored values.
  if (GetFormat(kBinInfoItem, 0, 0, &bins, sizeof bins) > 0) return 0;
  bins.method = ItemValueOf(items, kBDMethod) == 2 ? kMethodRanges : kMethodEveryValue;
  double start = 0, end = 0, width = 0;
  GetCounterValue(items, kBDStart, &start);
  GetCounterValue(items, kBDEnd, &end);
  GetCounterValue(items, kBDWidth, &width);
  // Refused before anything is stored, so neither the axis nor the bin record has changed when the
  // user returns to the dialog.
  if (RangeRefused(items, start, end, width)) return 0;
  bins.minimum.set(start);
  bins.maximum.set(end);
  bins.step.set(width);
  SetFlag(&bins, kBinAutoMin, ItemIsOn(items, kBDAutoStart));
  SetFlag(&bins, kBinAutoMax, ItemIsOn(items, kBDAutoEnd));
  SetFlag(&bins, kBinAutoStep, ItemIsOn(items, kBDAutoWidth));
  SetFlag(&bins, kBinZeroNotForced, ItemIsOn(items, kBDScaleFromData));
  SetFlag(&bins, kBinOpenEnds, ItemIsOn(items, kBDEnds));
  SetFlag(&bins, kBinUpperEdge, ItemIsOn(items, kBDUpperBin));
  // Its place matters: it needs the open-ends flag set above, and it changes the text-label flag
  // in bins, which must happen before the record is stored below. If the axis cannot be read, the
  // bin record is not written.
  if (!SaveBinLabelPosition(items, &bins)) return 0;
  const int32_t label = ItemValueOf(items, kBDLabelPopup);
  bins.labelStyle = int8_t(label == 1 ? 0 : label == 2 ? 1 : 2);
  if (SetFormat(kBinInfoItem, 0, 0, &bins, sizeof bins) > 0) ShowError(kStoreFailed, 0);
  ForgetShowWhenUntouched(items, &stc_shownStatus);
  return 1;
}

// Nothing to release: the initialisation installs procedures and fills items but allocates nothing
// of its own.
void DisposeDchBinningDialog(DialogItemListH) {}
