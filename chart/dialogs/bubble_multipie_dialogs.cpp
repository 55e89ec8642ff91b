// The bubble and multiple pie options dialogs (see bubble_multipie_dialogs.h).
#include "chart/dialogs/bubble_multipie_dialogs.h"

#include <cmath>

#include "chart/dialogs/axis_controls.h"
#include "chart/dialogs/chart_dialog_driver.h"
#include "chart/dialogs/dialog_records.h"
#include "chart/dialogs/line_options_dialogs.h"
#include "chart/dialogs/option_dialog_pattern.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/round/bubble_kind.h"
#include "chart/kinds/round/multi_pie.h"
#include "chart/kinds/round/pie_slices.h"
#include "foundation/messages.h"
#include "platform/controls/controls.h"
#include "ui/dialogs/counters.h"
#include "ui/dialogs/item_state.h"

namespace {

// Runs two modal option dialogs on one pattern: an entry hands its init, save and dispose procs to
// Entry, init fills the items from the format records and installs the click procs, and save
// writes the items back. Clicks mostly change items alone, and the records follow at save;
// automatic length is the exception and stores its record at once. The window and shown status
// kept here are shared by both dialogs, so they serve one open dialog at a time. The Show button
// reuses the save proc, which is why save accepts item 3 as well as item 1.
WindowRef stc_currentChartWindow = 0;
int16_t stc_shownStatus = 0;

constexpr int16_t kStoreFailed = 8;

// Passes the addresses of the two shared variables, so the Show button and the save procs later
// work with what EnterOptionDialog leaves in them. With no current chart kind the title index
// falls back to 0.
int16_t Entry(const OptionDialogProcs& procs, int16_t level, WindowRef window, int16_t title) {
  const ChartKind kind = CurrentOptionKind(window, 0);
  return EnterOptionDialog(procs, level, window, 0, kind != kNoChartKind ? title : 0, &stc_currentChartWindow, &stc_shownStatus);
}

// Serves both dialogs, so it tells them apart by the dialog number and picks the save proc that
// matches the open one.
int16_t ShowButtonClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  GenericButtonClick(items, item, click);
  const bool bubble = (*items)->dialogNumber == kBubbleOptionsDialog;
  return OptionShow(items, bubble ? SaveBubbleOptionsDialog : SaveMultiPieOptionsDialog, stc_currentChartWindow,
                    &stc_shownStatus, 0);
}

// Sets both halves of a two-way radio pair, because switching one button on does not by itself
// switch its partner off.
void Check(DialogItemListH items, int16_t on, int16_t off) {
  SetItemValue(items, on, 1);
  SetItemValue(items, off, 0);
}

void Enable(DialogItemListH items, std::initializer_list<int16_t> list, bool on) {
  for (int16_t i : list) EnableAnItem(items, i, on);
}

// --- bubble -----------------------------------------------------------------------------------

int16_t BubbleOptionsHorizontalClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  // A zero from GenericButtonClick ends the handler before the pair is touched; the other radio
  // handlers here follow the same rule.
  if (!GenericButtonClick(items, item, click)) return 0;
  Check(items, kBOHorizontal, kBOVertical);
  return 1;
}
int16_t BubbleOptionsVerticalClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  if (!GenericButtonClick(items, item, click)) return 0;
  Check(items, kBOVertical, kBOHorizontal);
  return 1;
}
int16_t BORTClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  if (!GenericButtonClick(items, item, click)) return 0;
  Check(items, kBORightTop, kBOLeftBottom);
  return 1;
}
int16_t BOLBClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  if (!GenericButtonClick(items, item, click)) return 0;
  Check(items, kBOLeftBottom, kBORightTop);
  return 1;
}

// The items that mean something only while a size legend is shown. The centring box is left out
// because it depends on which legend is chosen, so each handler sets it separately.
constexpr std::initializer_list<int16_t> kLegendGroup = {kBOLeftBottom, kBORightTop, kBOPlaceLabel, kBOHorizontal,
                                                         kBOVertical,   kBOLegendLabel, kBOAutoSize};

// The three legend choices exclude one another, so each handler writes all three items. The axis
// form shows the legend group but disables centring, which belongs to the samples.
int16_t BubbleOptionsAxisClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  if (!GenericButtonClick(items, item, click)) return 0;
  SetItemValue(items, kBOSizeAxis, 1);
  SetItemValue(items, kBOSamples, 0);
  SetItemValue(items, kBONone, 0);
  Enable(items, kLegendGroup, true);
  EnableAnItem(items, kBOCentred, false);
  return 1;
}

// Also switches automatic frame size on, which the axis choice leaves as it was; the user can
// still clear it afterwards, since the legend group is enabled.
int16_t BubbleOptionsSampleClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  if (!GenericButtonClick(items, item, click)) return 0;
  SetItemValue(items, kBOSamples, 1);
  SetItemValue(items, kBOSizeAxis, 0);
  SetItemValue(items, kBONone, 0);
  SetItemValue(items, kBOAutoSize, 1);
  Enable(items, kLegendGroup, true);
  EnableAnItem(items, kBOCentred, true);
  return 1;
}

// Disables the legend items without clearing them, so their settings are still there when an axis
// or samples legend is chosen again.
int16_t BONoneClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  if (!GenericButtonClick(items, item, click)) return 0;
  SetItemValue(items, kBONone, 1);
  SetItemValue(items, kBOSamples, 0);
  SetItemValue(items, kBOSizeAxis, 0);
  Enable(items, kLegendGroup, false);
  EnableAnItem(items, kBOCentred, false);
  return 1;
}

// --- multiple pie -------------------------------------------------------------------------------

void LengthControlFollows(DialogItemListH items) { ActivateGroup(items, 112, !ItemIsOn(items, kMPAutoLength)); }

int16_t MultiPieOptionsRowsButtonClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  if (!GenericButtonClick(items, item, click)) return 0;
  Check(items, kMPRows, kMPColumns);
  return 1;
}
int16_t MultiPieOptionsColumnsButtonClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  if (!GenericButtonClick(items, item, click)) return 0;
  Check(items, kMPColumns, kMPRows);
  return 1;
}

// Automatic length on: the length of the current series count, stored at
// once (the dialog's snapshot undoes it on Cancel) and shown.
int16_t MultiPieOptionsAutoLengthClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  if (!GenericButtonClick(items, item, click)) return 0;
  // Switching the box off leaves the stored record alone; only the length control becomes
  // available again.
  if (ItemIsOn(items, item)) {
    MultiPieOptions o{};
    // GetFormat reports failure with a positive result, so this branch runs only when the record
    // was read.
    if (GetFormat(kMultiPieOptionsItem, 0, 0, &o, sizeof o) <= 0) {
      MultiPieSetAutoLength(&o);
      if (SetFormat(kMultiPieOptionsItem, 0, 0, &o, sizeof o) > 0) ShowError(kStoreFailed, 0);
      // The counter takes a double by address, while the record holds the length as an integer.
      double length = o.length;
      SetCounterValue(items, kMPLength, &length);
    }
  }
  LengthControlFollows(items);
  return 1;
}

// The length last taken as known, set at init and by LengthTouched. It lets the counter procs tell
// a real change from a click or key that left the number alone.
double stc_shownLength = 0;

// Called after each click and key in the length counter. With 4 known, a key that leaves 4 returns
// early and automatic length stays on; typing 5 records 5, clears the automatic box and enables
// the length group.
void LengthTouched(DialogItemListH items, int16_t item) {
  double v = 0;
  // The text being typed comes first; the counter's own value is used when TypedNumber yields
  // nothing.
  if (!TypedNumber(items, item, &v)) GetCounterValue(items, item, &v);
  if (v == stc_shownLength) return;
  stc_shownLength = v;
  SetItemValue(items, kMPAutoLength, 0);
  LengthControlFollows(items);
}

int16_t MultiPieOptionsLengthCounterClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  const int16_t r = CounterClick(items, item, click);
  // Runs after CounterClick so that it compares the value the click produced, while the click's
  // own result is still what the caller gets.
  LengthTouched(items, item);
  return r;
}
void MultiPieOptionsLengthKeyAfter(DialogItemListH items, int16_t item) { LengthTouched(items, item); }

}  // namespace

// Fills the dispose slot of both proc tables; neither dialog allocates anything here that needs
// releasing.
void DisposeBubbleMultiPieDialog(DialogItemListH) {}

// Swaps the half extents about the centre. A line at row 100 from column 20 to 60 has halves 20
// and 0 and centre (100, 40), so it becomes column 40 from row 80 to 120. The halves are whole
// numbers, so a length of 41 comes back as 40. Repeating the call with the same orientation
// changes nothing more.
LargeRect TurnLegendLine(const LargeRect& line, bool horizontal) {
  if ((horizontal && line.top == line.bottom) || (!horizontal && line.left == line.right)) return line;
  const int32_t halfWidth = (line.right - line.left) / 2, halfHeight = (line.bottom - line.top) / 2;
  const int32_t row = line.top + halfHeight, column = line.left + halfWidth;
  return LargeRect{row - halfWidth, column - halfHeight, row + halfWidth, column + halfHeight};
}

// --- bubble -------------------------------------------------------------------------------------

int16_t BubbleOptionsDialog(int16_t level, WindowRef chartWindow) {
  static const OptionDialogProcs kProcs{InitBubbleOptionsDialog, SaveBubbleOptionsDialog, DisposeBubbleMultiPieDialog,
                                        kBubbleOptionsDialog};
  return Entry(kProcs, level, chartWindow, 91);
}

// Returns 0 when the record cannot be read or the axes switch cannot be set up. The click procs go
// in first and do not depend on the record.
int16_t InitBubbleOptionsDialog(DialogItemListH items) {
  InstallClick(items, 3, ShowButtonClick);
  InstallClick(items, kBOHorizontal, BubbleOptionsHorizontalClick);
  InstallClick(items, kBOVertical, BubbleOptionsVerticalClick);
  InstallClick(items, kBOSizeAxis, BubbleOptionsAxisClick);
  InstallClick(items, kBOSamples, BubbleOptionsSampleClick);
  InstallClick(items, kBORightTop, BORTClick);
  InstallClick(items, kBOLeftBottom, BOLBClick);
  InstallClick(items, kBONone, BONoneClick);
  // At level 1 the Show button is hidden, though its click proc stays installed.
  if (gl_currentLevel == 1) SetItemFlagsTo(items, 3, kItemHidden);
  BubbleOptions b{};
  if (GetFormat(kBubbleOptionsItem, 0, 0, &b, sizeof b) > 0) return 0;
  if (!InitAxesSwitch(items, kBOSwitch)) return 0;
  GenericCheckboxInit(items, kBODataOnly, theGeneral.flags, kGFDataOnly);
  GenericCheckboxInit(items, kBOClip, theGeneral.flags, kGFClip);
  // A stored mode outside 1 to 3 would match no choice, so it is shown as 1.
  SetItemValue(items, kBOScaling, int16_t(b.sizeMode >= 1 && b.sizeMode <= 3 ? b.sizeMode : 1));
  const bool none = (b.flags & kBubbleLegendHidden) != 0;
  const bool horizontal = (b.flags & kBubbleLegendHorizontal) != 0;
  SetItemValue(items, kBOHorizontal, horizontal ? 1 : 0);
  SetItemValue(items, kBOVertical, horizontal ? 0 : 1);
  // The hidden flag outranks the samples flag, so exactly one of the three buttons comes on: with
  // both flags set, only None does.
  SetItemValue(items, kBOSizeAxis, !(b.flags & kBubbleLegendSamples) && !none ? 1 : 0);
  SetItemValue(items, kBOSamples, (b.flags & kBubbleLegendSamples) && !none ? 1 : 0);
  SetItemValue(items, kBONone, none ? 1 : 0);
  const bool rightTop = (b.flags & kBubbleLabelsAfter) != 0;
  SetItemValue(items, kBORightTop, rightTop ? 1 : 0);
  SetItemValue(items, kBOLeftBottom, rightTop ? 0 : 1);
  GenericCheckboxInit(items, kBOCentred, b.flags, kBubbleSamplesCentred);
  GenericCheckboxInit(items, kBOAutoSize, b.flags, kBubbleFrameAutoSize);
  if (none) Enable(items, kLegendGroup, false);
  EnableAnItem(items, kBOCentred, (b.flags & (kBubbleLegendHidden | kBubbleLegendSamples)) != 0);
  return 1;
}

// Serves OK (1), Show (3) and leaving by any other item, which goes to OptionCancel with the
// snapshot.
int16_t SaveBubbleOptionsDialog(DialogItemListH items, int16_t item, Handle snapshot) {
  if (item != 1 && item != 3) return OptionCancel(snapshot, stc_shownStatus);
  gl_transferItem = 1;
  BubbleOptions b{};
  // Rereads the stored record and changes only what the dialog shows, so its other fields survive
  // the save.
  if (GetFormat(kBubbleOptionsItem, 0, 0, &b, sizeof b) > 0) return 0;
  GenericCheckboxSave(items, kBODataOnly, &theGeneral.flags, kGFDataOnly);
  SaveClipDataCheckbox(items, kBOClip);
  b.sizeMode = int16_t(ItemValueOf(items, kBOScaling));
  SetFlagBits(&b.flags, kBubbleLegendHorizontal, ItemIsOn(items, kBOHorizontal));
  SetFlagBits(&b.flags, kBubbleLegendSamples, !ItemIsOn(items, kBOSizeAxis));
  SetFlagBits(&b.flags, kBubbleLabelsAfter, ItemIsOn(items, kBORightTop));
  SetFlagBits(&b.flags, kBubbleSamplesCentred, ItemIsOn(items, kBOCentred));
  SetFlagBits(&b.flags, kBubbleLegendHidden, ItemIsOn(items, kBONone));
  SetFlagBits(&b.flags, kBubbleFrameAutoSize, ItemIsOn(items, kBOAutoSize));
  // Must follow the orientation flag above, which decides how the legend line is to lie.
  b.axisLine = TurnLegendLine(b.axisLine, (b.flags & kBubbleLegendHorizontal) != 0);
  // A failed store is reported but does not stop the save; the general record and the axes switch
  // are still written.
  if (SetFormat(kBubbleOptionsItem, 0, 0, &b, sizeof b) > 0) ShowError(kStoreFailed, 0);
  // The data-only box was saved into theGeneral in memory, and this call writes that record out.
  WriteGeneral(0);
  ForgetShowWhenUntouched(items, &stc_shownStatus);
  return SaveAxesSwitch(items, kBOSwitch, 0);
}

// --- multiple pie -------------------------------------------------------------------------------

int16_t MultiPieOptionsDialog(int16_t level, WindowRef chartWindow) {
  static const OptionDialogProcs kProcs{InitMultiPieOptionsDialog, SaveMultiPieOptionsDialog,
                                        DisposeBubbleMultiPieDialog, kMultiPieOptionsDialog};
  return Entry(kProcs, level, chartWindow, 85);
}

// Two records feed this dialog, the multiple pie options and the pie options, and failing to read
// either one returns 0.
int16_t InitMultiPieOptionsDialog(DialogItemListH items) {
  InstallClick(items, 3, ShowButtonClick);
  InstallClick(items, kMPRows, MultiPieOptionsRowsButtonClick);
  InstallClick(items, kMPColumns, MultiPieOptionsColumnsButtonClick);
  InstallClick(items, kMPAutoLength, MultiPieOptionsAutoLengthClick);
  InstallClick(items, kMPLength, MultiPieOptionsLengthCounterClick);
  InstallKeyUp(items, kMPLength, MultiPieOptionsLengthKeyAfter);
  if (gl_currentLevel == 1) SetItemFlagsTo(items, 3, kItemHidden);
  MultiPieOptions o{};
  PieOptions pie{};
  if (GetFormat(kMultiPieOptionsItem, 0, 0, &o, sizeof o) > 0) return 0;
  if (GetFormat(kPieOptionsItem, 0, 0, &pie, sizeof pie) > 0) return 0;
  InitPlainCounter(items, kMPAngle, pie.referenceAngle.get(), -360, 360, 10);
  GenericCheckboxInit(items, kMPDataOnly, theGeneral.flags, kGFDataOnly);
  SetItemValue(items, kMPTitles, int16_t(o.titlePlacement >= 1 && o.titlePlacement <= 3 ? o.titlePlacement : 1));
  GenericCheckboxInit(items, kMPAutoSuper, o.flags, kMultiPieAutoSuperFrame);
  GenericCheckboxInit(items, kMPAutoFrames, o.flags, kMultiPieAutoFrames);
  // The button and the flag read crosswise: kMultiPieByColumn set means the Rows button is on.
  // Save uses the same pairing, so the two must be changed together.
  SetItemValue(items, kMPRows, (o.flags & kMultiPieByColumn) ? 1 : 0);
  SetItemValue(items, kMPColumns, (o.flags & kMultiPieByColumn) ? 0 : 1);
  GenericCheckboxInit(items, kMPAutoLength, o.flags, kMultiPieAutoLength);
  InitPlainCounter(items, kMPLength, o.length, 1, kLongestPieRow, 1);
  // Gives LengthTouched its starting value; without it, the first click that changed nothing could
  // switch automatic length off.
  stc_shownLength = o.length;
  SetItemValue(items, kMPSizing, int16_t(o.sizeMode >= 1 && o.sizeMode <= 3 ? o.sizeMode : 1));
  // The borders box is a control fetched by its ID, and the dialog still works if it is not found.
  if (ControlRef borders = ItemControlByID(items, kMPBordersControl))
    ctl::SetControlValue(borders, (pie.flags & kPieHideBorders) ? 1 : 0);
  LengthControlFollows(items);
  return 1;
}

int16_t SaveMultiPieOptionsDialog(DialogItemListH items, int16_t item, Handle snapshot) {
  if (item != 1 && item != 3) return OptionCancel(snapshot, stc_shownStatus);
  gl_transferItem = 1;
  // Comes before any record is read or changed, so a bad counter keeps the dialog's settings
  // unsaved.
  if (!CheckAllCounters(items)) return 0;
  MultiPieOptions o{};
  PieOptions pie{};
  if (GetFormat(kMultiPieOptionsItem, 0, 0, &o, sizeof o) > 0) return 0;
  if (GetFormat(kPieOptionsItem, 0, 0, &pie, sizeof pie) > 0) return 0;
  GenericCheckboxSave(items, kMPDataOnly, &theGeneral.flags, kGFDataOnly);
  o.titlePlacement = int16_t(ItemValueOf(items, kMPTitles));
  SetFlagBits(&o.flags, kMultiPieAutoSuperFrame, ItemIsOn(items, kMPAutoSuper));
  SetFlagBits(&o.flags, kMultiPieAutoFrames, ItemIsOn(items, kMPAutoFrames));
  SetFlagBits(&o.flags, kMultiPieByColumn, ItemIsOn(items, kMPRows));
  SetFlagBits(&o.flags, kMultiPieAutoLength, ItemIsOn(items, kMPAutoLength));
  o.sizeMode = int16_t(ItemValueOf(items, kMPSizing));
  double length = 1, angle = 0;
  GetCounterValue(items, kMPLength, &length);
  // Drops a fraction, so 4.7 is stored as 4. The counter's upper limit of 32767 is what makes the
  // 16-bit cast fit.
  o.length = int16_t(std::trunc(length));
  if (SetFormat(kMultiPieOptionsItem, 0, 0, &o, sizeof o) > 0) ShowError(kStoreFailed, 0);
  WriteGeneral(0);
  GetCounterValue(items, kMPAngle, &angle);
  pie.referenceAngle.set(angle);
  if (ControlRef borders = ItemControlByID(items, kMPBordersControl)) {
    // The borders bit is compared before and after so that the dialog is marked changed only when
    // it flips. This is done by hand here, ahead of ForgetShowWhenUntouched, which receives the
    // same items.
    const uint16_t before = pie.flags;
    if (ctl::GetControlValue(borders)) pie.flags |= kPieHideBorders;
    else pie.flags &= uint16_t(~kPieHideBorders);
    if (pie.flags != before) (*items)->changed = 1;
  }
  if (SetFormat(kPieOptionsItem, 0, 0, &pie, sizeof pie) > 0) ShowError(kStoreFailed, 0);
  ForgetShowWhenUntouched(items, &stc_shownStatus);
  return 1;
}
