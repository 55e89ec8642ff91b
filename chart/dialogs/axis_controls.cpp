// The shared axis and show-option controls (see axis_controls.h).
#include "chart/dialogs/axis_controls.h"

#include <algorithm>

#include "chart/axes/axis_lines.h"
#include "chart/dialogs/chart_dialog_driver.h"
#include "chart/dialogs/dialog_records.h"
#include "chart/engine/kind_table.h"
#include "foundation/chart_kinds.h"
#include "chart/engine/chart_scripts.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/engine/kind_change.h"
#include "chart/engine/overlay.h"
#include "foundation/messages.h"
#include "ui/dialogs/counters.h"
#include "ui/dialogs/item_state.h"

namespace {

// Moves settings between the axis, overlay and general records and the dialog items that stand for
// them. The Init functions fill counters and check boxes, the Save functions read them back, and
// the click procedures clear boxes that exclude one another. The value axis functions work on
// gl_currentOrientation, which must be set first. The show options and the axes switch change
// theGeneral in place and then store it. Results are not uniform: InitOverlayAxes and
// SaveOverlayAxes give 0 for success, InitAxesSwitch and SaveAxesSwitch give 1.
constexpr int16_t kStoreFailed = 8;

int16_t ReadAxis(int16_t axis, Axis* out) { return GetFormat(kFIAxis, axis, 0, out, kAxisRecordBytes); }

// Folds several read results into one: 0 when any is above 0, -1 when only the first record came
// back negative, else 1. A negative result among the others does not show: -1 with 0 gives -1, but
// 0 with -1 gives 1.
int16_t Answer(int16_t first, std::initializer_list<int16_t> others) {
  for (int16_t r : others)
    if (r > 0) return 0;
  if (first > 0) return 0;
  return first < 0 ? -1 : 1;
}

void Counter(DialogItemListH items, int16_t item, double value, double maximum, double minimum, double increment) {
  SetCatPlacementCounter(items, &value, &maximum, &minimum, &increment, item);
}

double CounterNow(DialogItemListH items, int16_t item) {
  double v = 0;
  GetCounterValue(items, item, &v);
  return v;
}

// overlay picks which general record receives theGeneral. The error is shown here, so callers need
// not report it again.
int16_t StoreGeneral(int16_t overlay) {
  int16_t r = SetFormat(overlay ? kFIOverlayGeneral : kFIGeneral, 0, 0, &theGeneral, sizeof theGeneral);
  if (r > 0) ShowError(kStoreFailed, 0);
  return r;
}

// The overlay axis that belongs to an axis, and its flag in item 108.
void OverlayAxisOf(int16_t axis, int16_t* overlayAxis, uint32_t* flag) {
  // An axis of the first sort belongs to overlay axis 2, any other to 4; the flag and the axis
  // number must be chosen together.
  bool ns = ItIsANSOverlayAxis(axis) != 0;
  *overlayAxis = ns ? 2 : 4;
  *flag = ns ? kOverlayAxis2 : kOverlayAxis4;
}

}  // namespace

// --- axis records -------------------------------------------------------------------------

int16_t SetAxisRecord(const Axis* record) {
  int16_t r = SetFormat(kFIAxis, gl_currentOrientation, 0, record, kAxisRecordBytes);
  if (r > 0) ShowError(kStoreFailed, 0);
  return r;
}

int16_t GetOriginalValueAxisFormats(Axis* record, Axis* partner, Axis* third) {
  const int16_t o = gl_currentOrientation;
  int16_t first = ReadAxis(o, record);
  // Axis 3 is paired with 1, or with 5 in a 3D chart; axis 1 with 3; any other with 1.
  int16_t partnerAxis = o == 3 ? (gl_is3D ? 5 : 1) : o == 1 ? 3 : 1;
  int16_t second = ReadAxis(partnerAxis, partner);
  // Stays 0 outside 3D or when the caller passes no third record, so it cannot spoil the answer.
  int16_t last = 0;
  // The third is the axis left over: 1 for axis 3, 5 for axis 1, 3 for the others.
  if (gl_is3D && third) last = ReadAxis(o == 3 ? 1 : o == 1 ? 5 : 3, third);
  return Answer(first, {second, last});
}

int16_t GetExtraValueAxisFormats(Axis* record, Axis* partner) {
  int16_t first = ReadAxis(gl_currentOrientation, record);
  // Orientation 4 is paired with axis 1, any other with axis 3.
  int16_t second = ReadAxis(gl_currentOrientation == 4 ? 1 : 3, partner);
  return Answer(first, {second});
}

// --- counters -------------------------------------------------------------------------------------

void SetCatPlacementCounter(DialogItemListH items, const double* value, const double* maximum,
                            const double* minimum, const double* increment, int16_t item) {
  // Zeroed first, so fields not set below do not carry stray values into the counter.
  CounterRecord params{};
  params.format = 0;
  params.value = *value;
  params.increment = *increment;
  params.maximum = *maximum;
  params.minimum = *minimum;
  InitCounter(items, item, &params);
}

int16_t InitLabelCounter(DialogItemListH items, const Axis* record, int16_t item) {
  // The larger end is the limit whichever field holds it: ends of 12 and 1 give 12.
  double maximum = std::max(record->maximum.get(), record->minimum.get());
  Counter(items, item, record->labelStep, maximum, 1, 1);
  return 1;
}

void InitNTicksCounter(DialogItemListH items, int16_t item, const Axis* record) {
  // The record holds one less than the dialog shows: 0 shows as 1, for every tick. The upper limit
  // of 32767 keeps the stored number within 16 bits.
  Counter(items, item, record->thinning + 1.0, 32767, 1, 1);
}

void InitNthTickCounter(DialogItemListH items, int16_t item, const Axis* record) {
  Counter(items, item, record->firstTickSkip + 1.0, 32767, 1, 1);
}

void SaveNTicksCounter(DialogItemListH items, int16_t item, Axis* record) {
  // The inverse of InitNTicksCounter: 1 is stored as 0. A fraction is cut off, so 2.9 stores 1.
  record->thinning = int16_t(CounterNow(items, item) - 1);
}

void SaveNthTickCounter(DialogItemListH items, int16_t item, Axis* record) {
  record->firstTickSkip = int16_t(CounterNow(items, item) - 1);
}

// --- axis checkboxes ----------------------------------------------------------------------------------

int16_t SaveReverseOrderCheck(DialogItemListH items, Axis* record, const Axis* other, int16_t item) {
  bool on = ItemIsOn(items, item), was = (record->options & kAFReversed) != 0;
  // An unchanged box returns at once, so the crossing below is not overwritten by a mere OK.
  if (on == was) return 1;
  if (on) record->options |= kAFReversed;
  else record->options &= ~uint32_t(kAFReversed);
  // When the other axis is set to cross at a value, that value is left alone.
  if (other->options & kAFAtValue) return 1;
  // For an axis from 0 to 100 the crossing becomes 0 when the other axis sits at the maximum, and
  // 100 otherwise.
  double end = (other->options & kAFAtMaximum) ? record->minimum.get() : record->maximum.get();
  // Orientations 2 and 4 keep their crossing in a field of their own.
  if (gl_currentOrientation == 2 || gl_currentOrientation == 4) record->crossing2.set(end);
  else record->crossing.set(end);
  return 1;
}

void InitDataOnAxisCheck(DialogItemListH items, uint32_t flags, int16_t item) {
  // When the option is fixed the box is only disabled and not filled from the record, so
  // SaveDataOnAxisCheck must leave the option alone on the same condition.
  if (flags & kAFDataOnAxisFixed) SetItemFlagEX(items, item, kItemDisabled, 1);
  else GenericCheckboxInit(items, item, flags, kAFDataOnAxis);
}

void SaveDataOnAxisCheck(DialogItemListH items, Axis* record, int16_t item) {
  if (!(record->options & kAFDataOnAxisFixed)) GenericCheckboxSave(items, item, &record->options, kAFDataOnAxis);
}

// --- overlay axes ---------------------------------------------------------------------------------------

int16_t ItIsANSOverlayAxis(int16_t axis) {
  // A bar type chart turns the answer round: an axis that gives 1 on other kinds gives 0 there,
  // and the reverse.
  bool ns = ItIsANSAxis(axis), bar = ItIsABarTypeChart(theChartType);
  return ns != bar ? 1 : 0;
}

int16_t InitOverlayAxes(DialogItemListH items, int16_t item, int16_t axis) {
  int16_t overlayAxis;
  uint32_t flag;
  OverlayAxisOf(axis, &overlayAxis, &flag);
  OverlayInfo info{};
  // On a failed read the box is left unfilled, and 1 tells the caller so.
  if (GetFormat(kFIOverlayAxes, 0, 0, &info, sizeof info) > 0) return 1;
  GenericCheckboxInit(items, item, info.flags, flag);
  return 0;
}

int16_t SaveOverlayAxes(DialogItemListH items, int16_t item, int16_t axis) {
  int16_t overlayAxis;
  uint32_t flag;
  OverlayAxisOf(axis, &overlayAxis, &flag);
  OverlayInfo info{};
  Axis record{};
  if (GetFormat(kFIOverlayAxes, 0, 0, &info, sizeof info) > 0) return 1;
  int16_t read = ReadAxis(overlayAxis, &record);
  if (read > 0) return 1;
  if (read < 0) record.present = 0;  // a record from defaults is not shown
  // The old states are kept so that only a record that really changed is stored. The axis's state
  // is taken after the correction above, so a default axis that stays off is not written.
  const uint32_t flagsBefore = info.flags;
  const int16_t shownBefore = record.present;
  bool on = GenericCheckboxSave(items, item, &info.flags, flag) != 0;
  record.present = on ? 1 : 0;
  // The overlay flags go first; if they cannot be stored the axis record is not tried.
  if (info.flags != flagsBefore && SetFormat(kFIOverlayAxes, 0, 0, &info, sizeof info) > 0) return 1;
  if (record.present != shownBefore && SetFormat(kFIAxis, overlayAxis, 0, &record, kAxisRecordBytes) > 0) return 1;
  return 0;
}

// --- show options --------------------------------------------------------------------------------------------

void InitShowOptions(DialogItemListH items, int16_t dataOnlyItem, int16_t frameItem) {
  GenericCheckboxInit(items, dataOnlyItem, theGeneral.flags, kGFDataOnly);
  GenericCheckboxInit(items, frameItem, theGeneral.flags, kGFFrame);
}

void InitSymbolShowOptions(DialogItemListH items, int16_t dataOnlyItem, int16_t frameItem, int16_t thirdItem) {
  InitShowOptions(items, dataOnlyItem, frameItem);
  // The flag says that symbols are off, so the box shows its opposite: checked means the flag is
  // clear.
  ReverseGenericCheckboxInit(items, thirdItem, theGeneral.flags, kGFNoSymbols);
}

int16_t SaveShowOptions(DialogItemListH items, int16_t dataOnlyItem, int16_t frameItem, int16_t overlay) {
  GenericCheckboxSave(items, dataOnlyItem, &theGeneral.flags, kGFDataOnly);
  GenericCheckboxSave(items, frameItem, &theGeneral.flags, kGFFrame);
  // Must follow the check boxes, because it is handed the flags as they now stand.
  SaveScriptItem(theGeneral.flags, kGFFrame, StoredChartKind(theChartType), overlay, Handle(), 3);
  // The result is not used: StoreGeneral has shown any error, and 1 is returned regardless.
  StoreGeneral(overlay);
  return 1;
}

int16_t SaveSymbolShowOptions(DialogItemListH items, int16_t dataOnlyItem, int16_t frameItem, int16_t thirdItem,
                              int16_t overlay) {
  GenericCheckboxSave(items, dataOnlyItem, &theGeneral.flags, kGFDataOnly);
  GenericCheckboxSave(items, frameItem, &theGeneral.flags, kGFFrame);
  SaveScriptItem(theGeneral.flags, kGFFrame, StoredChartKind(theChartType), overlay, Handle(), 3);
  // Written back inverted, to match InitSymbolShowOptions. Its script item follows, so that it
  // gets the new flag.
  ReverseGenericCheckboxSave(items, thirdItem, &theGeneral.flags, kGFNoSymbols);
  SaveScriptItem(theGeneral.flags, kGFNoSymbols, StoredChartKind(theChartType), overlay, Handle(), -22);
  StoreGeneral(overlay);
  return 1;
}

// For a dialog with only the data-only box; the frame flag and the script items are left alone.
int16_t SaveShowOptionsToo(DialogItemListH items, int16_t dataOnlyItem, int16_t overlay) {
  GenericCheckboxSave(items, dataOnlyItem, &theGeneral.flags, kGFDataOnly);
  StoreGeneral(overlay);
  return 1;
}

// The three boxes sit at fixed distances, n, n + 1 and n + 10, and checking one clears the other
// two. With data-only at 5 the others are 6 and 15. Unchecking clears nothing, so all three may be
// off. Moving an item in the layout breaks these offsets.
int16_t GenericShowDataOnlyClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  GenericButtonClick(items, item, click);
  if (ItemIsOn(items, item)) {
    SetItemValue(items, int16_t(item + 1), 0);
    SetItemValue(items, int16_t(item + 10), 0);
  }
  return 1;
}

// The form for two boxes: the frame at n + 1 clears data-only at n and touches no third box.
int16_t ShowFrameClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  GenericButtonClick(items, item, click);
  if (ItemIsOn(items, item)) SetItemValue(items, int16_t(item - 1), 0);
  return 1;
}

int16_t ShowFrameClickToo(DialogItemListH items, int16_t item, WindowClickParams* click) {
  GenericButtonClick(items, item, click);
  if (ItemIsOn(items, item)) {
    // Seen from the frame at n + 1, data-only is one before and the third box nine after: from 6,
    // items 5 and 15.
    SetItemValue(items, int16_t(item - 1), 0);
    SetItemValue(items, int16_t(item + 9), 0);
  }
  return 1;
}

int16_t ShowAxesOnlyClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  GenericButtonClick(items, item, click);
  if (ItemIsOn(items, item)) {
    // Seen from the third box at n + 10: from 15, items 5 and 6.
    SetItemValue(items, int16_t(item - 10), 0);
    SetItemValue(items, int16_t(item - 9), 0);
  }
  return 1;
}

// --- axes switch -------------------------------------------------------------------------------------------------

int16_t InitAxesSwitch(DialogItemListH items, int16_t item) {
  GenericCheckboxInit(items, item, theGeneral.flags, kGFSwitched);
  OverlayInfo info{};
  // The box is already filled by now, but without the overlay's kind it cannot be decided whether
  // to disable it.
  if (GetFormat(kFIOverlayAxes, 0, 0, &info, sizeof info) > 0) return 0;
  static const ChartKind kSwitchable[] = {kLineKind, kAreaKind, kScatterKind, kHiLoKind, kStepKind, kRangeKind, kScatter1XnYKind, kScatterLineKind, kScatterLine1XnYKind, kXYColumnKind};
  const ChartKind overlayKind = ChartKindOrNone(info.kind);
  // Switching is offered when there is no overlay, or when its kind is a QC chart or one of those
  // listed.
  bool allowed = info.kind == StoredChartKind(kNoChartKind) || ItIsAQCChart(overlayKind) ||
                 std::find(std::begin(kSwitchable), std::end(kSwitchable), overlayKind) != std::end(kSwitchable);
  if (!allowed) SetItemFlagEX(items, item, kItemDisabled, 1);
  return 1;
}

int16_t SaveAxesSwitch(DialogItemListH items, int16_t item, int16_t overlay) {
  // The axes are switched only on a real change, since a second call for the same state would not
  // be a plain store.
  bool on = ItemIsOn(items, item), was = (theGeneral.flags & kGFSwitched) != 0;
  if (on != was) {
    // Kept for the way back: SwitchAxes runs with the new flag already in theGeneral.
    const uint32_t before = theGeneral.flags;
    if (on) theGeneral.flags |= kGFSwitched;
    else theGeneral.flags &= ~uint32_t(kGFSwitched);
    if (SwitchAxes() != 0) {
      ShowError(kStoreFailed, 0);
      // A failed switch puts back both the flag and the box, so the dialog and theGeneral agree
      // again, and nothing is stored.
      theGeneral.flags = before;
      SetItemValue(items, item, was ? 1 : 0);
      return 0;
    }
  }
  // Reached with or without a change, so the general record is stored either way.
  StoreGeneral(overlay);
  return 1;
}
