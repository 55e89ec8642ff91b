// The overlay state, the series of each pass and the additional axes.
#include "chart/engine/overlay.h"

#include <cstring>
#include <initializer_list>

#include "chart/engine/current_chart.h"
#include "foundation/chart_kinds.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/data_access.h"
#include "chart/engine/format_list.h"
#include "chart/engine/kind_table.h"

// Splits a chart's series between a base kind and an overlay kind, and keeps that split in sOv,
// which the functions here share. InitOverlayTemp fills it from the stored overlay item and has to
// run before the other answers mean anything. SwitchInOverlay then puts the overlay's kind and
// General record into the globals for its pass, and SwitchOutOverlay puts the base's back. Series
// ranges, item numbers and stacked-maximum arrays follow the pass that kOverlaySwitchedIn marks.
// The last part shows or hides the additional axes 2 and 4, with their grids and ticks, to match
// the overlay flags.
OverlayState sOv;

namespace {

// Left by TurnOnAxis for the TurnOnGridTick calls that follow it: item -6 is turned on only when
// the axis just turned on was a value axis.
bool stc_lastAxisWasValue;
int16_t (*gPassOne)();
ValueAxisIndexProc gValueAxisIndex;

constexpr int16_t kLabelInfoItem = -98;
constexpr int16_t kNoTitle = 6;
constexpr int16_t kGridTickShown = 34;
constexpr int16_t kGridTickPlacement = 30;
constexpr uint32_t kGridLine = 0x8;
constexpr uint32_t kDataPartsOnly = 0x4000;
constexpr uint32_t kCategoriesOnTicks = 0x20000;

// The stacked kinds an overlay divides: every stacked kind but the stacked cake.
bool StackedKind(ChartKind k) { return KindHas(k, kStackedFamily) && k != kStackedCakeKind; }

// The bars and columns, but not the floating column or bar (the floating
// stacked kinds are of them).
bool BarsOrColumnsNotFloatingAlone(ChartKind k) {
  return KindHasAny(k, kBarFamily | kColumnFamily) && !(KindHas(k, kFloatingFamily) && !KindHas(k, kStackedFamily));
}

bool Switched() { return (sOv.flags & kOverlaySwitchedIn) != 0; }

OverlayInfo ReadOverlayInfo() {
  OverlayInfo info{};
  GetFormat(kOverlayInfoItem, 0, 0, &info, sizeof info);
  return info;
}

// Counts a SetFormat answer of -1 as success and passes other codes through.
int16_t Stored(int16_t err) { return err == -1 ? 0 : err; }

// The plain form of a stacked kind, kNoChartKind for others.
ChartKind PlainOf(ChartKind stacked) {
  return KindFact(stacked, &ChartKindRow::plainForm);
}

int16_t DefaultValueAxisIndex(const uint8_t* stuff, int16_t) {
  for (int16_t n : {1, 3, 5}) {
    Axis a;
    // The Axis records lie 166 bytes apart in the raw buffer: axis 1 at 224, axis 3 at 556, axis 5
    // at 888. The first with kAxisValue set wins, and 0 means none has it.
    std::memcpy(&a, stuff + 58 + 166 * n, sizeof a);
    if (a.options & kAxisValue) return n;
  }
  return 0;
}

}  // namespace

void SetValueAxisIndexProc(ValueAxisIndexProc proc) { gValueAxisIndex = proc; }
bool ValueAxisIndexProcInstalled() { return gValueAxisIndex != nullptr; }

int16_t GetValueAxisIndex(const uint8_t* stuff, int16_t direction) {
  return (gValueAxisIndex ? gValueAxisIndex : DefaultValueAxisIndex)(stuff, direction);
}

bool IsXUp(ChartKind kind) { return !(KindHas(kind, kScatterFamily) || kind == kBarKind || kind == kXYColumnKind); }
bool OrientationsAreOpposite(ChartKind a, ChartKind b) { return IsXUp(a) != IsXUp(b); }
bool ItIsABarTypeChart(ChartKind kind) { return KindHas(kind, kBarFamily); }

void InitOverlayTemp() {
  int16_t n = theNumSeries;
  sOv.flags = 0;
  sOv.baseCount = n;
  sOv.baseFirst = 1;
  sOv.baseLast = n;
  sOv.baseKind = theChartType;
  sOv.overlayKind = kNoChartKind;
  sOv.overlayFirst = sOv.overlayLast = sOv.overlayCount = 0;
  OverlayInfo info = ReadOverlayInfo();
  // The base gets the odd series: with 5 series the overlay starts at 6 / 2 + 1 = 4, so the base
  // has 1 to 3 and the overlay 4 and 5.
  if (info.flags & kOverlayAutoSplit) info.firstSeries = int16_t((n + 1) / 2 + 1);
  if (theChartType == kVolumeWhiskerKind) info.flags |= kOverlayAxis2;
  SetFormat(kOverlayInfoItem, 0, 0, &info, sizeof info);
  if (info.kind != StoredChartKind(kNoChartKind)) {
    int16_t f = info.firstSeries;
    sOv.overlayKind = ChartKindOrNone(info.kind);
    sOv.overlayFirst = f;
    sOv.overlayLast = n;
    // One unstacked kind over itself counts all n series in both passes, though the first and last
    // series still divide them. Otherwise the counts divide too: n = 5 and f = 4 give the overlay
    // 2 and the base 3.
    if (sOv.overlayKind == sOv.baseKind && !StackedKind(sOv.overlayKind)) {
      sOv.overlayCount = n;
      sOv.baseCount = n;
    } else {
      sOv.overlayCount = int16_t(n - f + 1);
      sOv.baseCount = int16_t(f - 1);
    }
    sOv.baseLast = int16_t(f - 1);
  }
  // A switched-in bit in the stored flags is dropped, so the state starts in the base pass.
  sOv.flags = info.flags & ~kOverlaySwitchedIn;
  // The arrays are forgotten here, not freed; CleanStackedMax has to dispose of earlier ones
  // first.
  sOv.overlayStacked = sOv.baseStacked = nullptr;
  if (sOv.overlayKind != kNoChartKind) {
    InitGeneralOverlay(sOv.baseKind, sOv.overlayKind);
    ForceOverlayMatch();
  }
  CheckAtLeastOneStacked();
}

int16_t InitGeneralOverlay(ChartKind baseKind, ChartKind overlayKind) {
  General g{};
  int16_t err = GetFormat(kOverlayGeneralItem, 0, 0, &g, sizeof g);
  // A stored record is kept only while it belongs to the present overlay kind; after a change of
  // kind it is made again from that kind's defaults.
  if (err == -1 || g.kind != StoredChartKind(overlayKind)) {
    g = General{};
    if (DefaultPartsProc defaults = DefaultParts(overlayKind)) {
      FormatRequest r{1, 0, 0, &g, sizeof g, 0, 1, 0};
      ChartKind saved = theChartType;
      // The defaults procedure runs with theChartType naming the overlay's kind, and the base's is
      // put back straight after.
      theChartType = overlayKind;
      defaults(&r);
      theChartType = saved;
    }
    g.kind = StoredChartKind(overlayKind);
    g.flags |= kDataPartsOnly;
  }
  // The overlay follows the base's switched axes, then flips the bit when just one of the two
  // kinds has X up: a column over an unswitched bar is stored as switched.
  g.flags = (g.flags & ~kGeneralAxesSwitched) | (theGeneral.flags & kGeneralAxesSwitched);
  if (OrientationsAreOpposite(baseKind, overlayKind)) g.flags ^= kGeneralAxesSwitched;
  return Stored(SetFormat(kOverlayGeneralItem, 0, 0, &g, sizeof g));
}

void ForceOverlayMatch() {
  static uint8_t stuff[kChartStuffSize];
  if (!GetChartStuff(stuff, theChartID)) return;
  int16_t value = GetValueAxisIndex(stuff, 0);
  if (value != 1 && value != 3) return;
  // Value axis 1 gives category axis 3 and partner 4; value axis 3 gives 1 and 2. Other answers
  // have already returned.
  int16_t category = int16_t(4 - value);
  int16_t partner = int16_t(category + 1);
  if (!BarsOrColumnsNotFloatingAlone(sOv.overlayKind) && sOv.overlayKind != kStepKind) return;
  Axis a{};
  GetFormat(-2, category, 0, &a, sizeof a);
  if (!(a.options & kCategoriesOnTicks)) return;
  for (int16_t n : {category, partner}) {
    GetFormat(-2, n, 0, &a, sizeof a);
    a.options &= ~kCategoriesOnTicks;
    SetFormat(-2, n, 0, &a, sizeof a);
  }
}

void CheckAtLeastOneStacked() {
  General g{};
  bool overlayStacked = GetFormat(kOverlayGeneralItem, 0, 0, &g, sizeof g) == 0 && (g.flags & kGeneralStacked);
  // During the overlay pass theGeneral holds the overlay's options, so the base's are read from
  // the saved copy.
  bool baseStacked = (Switched() ? sOv.savedBase.flags : theGeneral.flags) & kGeneralStacked;
  if (baseStacked || overlayStacked)
    sOv.flags |= kOverlayStacked;
  else
    sOv.flags &= ~kOverlayStacked;
}

void SwitchInOverlay() {
  theChartType = sOv.overlayKind;
  // Must be saved before theGeneral is replaced. A second call without SwitchOutOverlay between
  // would save the overlay's options as the base's.
  sOv.savedBase = theGeneral;
  General g{};
  GetFormat(kOverlayGeneralItem, 0, 0, &g, sizeof g);
  theGeneral = g;
  sOv.flags |= kOverlaySwitchedIn;
  if (ItIsABarTypeChart(sOv.baseKind) && sOv.overlayKind == kLineKind) theGeneral.flags |= kGeneralAxesSwitched;
}

void SwitchOutOverlay() {
  // Changes made to theGeneral during the overlay pass are lost here unless they were stored as a
  // format item.
  theGeneral = sOv.savedBase;
  theChartType = sOv.baseKind;
  sOv.flags &= ~kOverlaySwitchedIn;
}

// Moves the bit alone: series ranges then answer for the overlay, while theChartType and
// theGeneral stay as they are.
void SetOverlayFlag() { sOv.flags |= kOverlaySwitchedIn; }
void ClearOverlayFlag() { sOv.flags &= ~kOverlaySwitchedIn; }
bool AmIAnOverlay() { return Switched(); }

int16_t IsThereAnOverlay() {
  int16_t base = Switched() ? sOv.savedBase.kind : theGeneral.kind;
  // A floating base still answers 1 when the overlay would start just past the last series, as
  // with 3 series and a first overlay series of 4. For other bases the next test answers 0.
  if (KindHas(ChartKindOrNone(base), kFloatingFamily) &&
      sOv.overlayKind != kNoChartKind && theNumSeries == sOv.overlayFirst - 1)
    return 1;
  if (theNumSeries < sOv.overlayFirst) return 0;
  return StoredChartKind(sOv.overlayKind);
}

int16_t GetFirstSeries() { return Switched() ? sOv.overlayFirst : sOv.baseFirst; }
int16_t GetLastSeries() { return Switched() ? sOv.overlayLast : sOv.baseLast; }
int16_t GetNumSeries() { return Switched() ? sOv.overlayCount : sOv.baseCount; }

namespace {
// When both kinds share one value axis and neither is stacked, pass one covers all the series in
// either pass: base 1 to 3 and overlay 4 to 5 both answer 1 to 5.
bool WholeRange(int16_t t) {
  return IsThereAnOverlay() && IsAddValueAxis(t) == 0 && !(sOv.flags & kOverlayStacked);
}
}  // namespace

int16_t GetPass1FirstSeries(int16_t t) { return WholeRange(t) ? 1 : GetFirstSeries(); }
int16_t GetPass1LastSeries(int16_t t) { return WholeRange(t) ? theNumSeries : GetLastSeries(); }

int16_t IsAddValueAxis(int16_t t) {
  static uint8_t stuff[kChartStuffSize];
  General current = theGeneral;
  int16_t got = GetChartStuff(stuff, theChartID);
  theGeneral = current;  // the overlay pass keeps its own options
  if (!got) return 0;
  // Value axis 1 or 5 is paired with additional axis 2, and 3 with 4; the answer is 0 unless that
  // additional axis is flagged on.
  int16_t axis = GetValueAxisIndex(stuff, (t & 0x0F00) ? 1 : 0);
  if ((axis == 1 || axis == 5) && (sOv.flags & kOverlayAxis2)) return 2;
  if (axis == 3 && (sOv.flags & kOverlayAxis4)) return 4;
  return 0;
}

int16_t GetBoxSeries() {
  ChartKind b = sOv.baseKind, o = sOv.overlayKind;
  if (o == kNoChartKind) return theNumSeries;
  // Two stacks of the same kind take two places, one for each pass.
  if (b == o) return StackedKind(b) && !KindHas(b, kFloatingFamily) ? 2 : theNumSeries;
  // A stacked overlay on its own plain kind adds a single place: 3 base columns and the stack make
  // 4. The next line is the same with the roles exchanged.
  if (PlainOf(o) == b) return int16_t(sOv.baseCount + 1);
  if (PlainOf(b) == o) return int16_t(sOv.overlayCount + 1);
  if (KindHasAny(b, kBarFamily | kColumnFamily)) return sOv.baseCount;
  if (BarsOrColumnsNotFloatingAlone(o)) return sOv.overlayCount;
  return 0;
}

bool IsSeparateOverlayLegend() { return (sOv.flags & kOverlayLegend) != 0; }

bool IsAddAxis(int16_t axis) {
  return (axis == 2 && (sOv.flags & kOverlayAxis2)) || (axis == 4 && (sOv.flags & kOverlayAxis4));
}

// Replaces the current pass's handle without freeing the old one; sOv keeps the new one until
// CleanStackedMax.
void SetStackedMax(Handle array) { (Switched() ? sOv.overlayStacked : sOv.baseStacked) = array; }

int16_t GetStackedMax(Handle* out) {
  *out = Switched() ? sOv.overlayStacked : sOv.baseStacked;
  return 0;
}

// Seam for tests: a pass one of the test's own in place of DoPass1.
// A seam for tests: without one the build runs its own first pass.
void SetPassOneProc(int16_t (*pass)()) { gPassOne = pass; }

int16_t GetStackedMax2(Handle* out, int16_t overlay) {
  // Chosen by the argument, not by the current pass. The slot is read again after pass one, which
  // may have filled it.
  Handle* slot = overlay ? &sOv.overlayStacked : &sOv.baseStacked;
  if (!*slot) {
    if (int16_t err = (gPassOne ? gPassOne : DoPass1)()) return err;
  }
  *out = *slot;
  // Pass one makes no array for charts that need none: answer rather than
  // run it again and again.
  return *slot ? 0 : int16_t(kChartCannotStore);
}

int16_t InitStackedMax(Handle* out) {
  // Room for two runs of m doubles: 5 series and 12 categories give m = 14 and 224 bytes.
  int32_t m = (theNumSeries > theNumCategories ? theNumSeries : theNumCategories) + 2;
  Handle h = mem::NewClearHandle(int32_t(2 * m * sizeof(double)));
  if (!h) return kChartCannotStore;
  SetStackedMax(h);
  *out = h;
  return 0;
}

void CleanStackedMax() {
  // Clearing each slot lets this run twice, and makes GetStackedMax2 run pass one again.
  for (Handle* h : {&sOv.overlayStacked, &sOv.baseStacked}) {
    if (*h) mem::DisposeHandle(*h);
    *h = nullptr;
  }
}

namespace {
// Needs both an overlay with series to draw and its pass switched in; otherwise the item and axis
// numbers below are the base's.
bool OverlayPass() { return IsThereAnOverlay() && Switched(); }
}  // namespace

int16_t GetBarLabelsID() { return OverlayPass() ? 244 : 75; }
int16_t GetSymbolLabelsID() { return OverlayPass() ? 243 : 76; }
int16_t GetDropLinesInfoID() { return OverlayPass() ? 299 : 187; }
int16_t GetLineOptionsID() { return OverlayPass() ? 312 : 297; }
int16_t GetGeneralID(int16_t overlay) { return overlay ? kOverlayGeneralItem : 1; }

int16_t AxisID(int16_t axis) {
  if (!OverlayPass()) return axis;
  if (axis == 1 && (sOv.flags & kOverlayAxis2)) return 2;
  if (axis == 3 && (sOv.flags & kOverlayAxis4)) return 4;
  return axis;
}

void PrepareAddAxes() {
  stc_lastAxisWasValue = false;
  if (sOv.flags & kOverlayAxis2)
    TurnOnGratMultiple(2);
  else
    TurnOffGratMultiple(2);
  if (sOv.flags & kOverlayAxis4)
    TurnOnGratMultiple(4);
  else
    TurnOffGratMultiple(4);
}

int16_t TurnOnGratMultiple(int16_t axis) {
  int16_t err = 0;
  // Item -2 has to come first, since TurnOnAxis sets the value-axis mark that item -6 depends on.
  // A failure doesn't stop the later items; the first error is returned.
  for (int16_t item : {-2, -5, -6})
    if (int16_t e = TurnOnGrat(item, axis)) err = err ? err : e;
  return err;
}

int16_t TurnOffGratMultiple(int16_t axis) {
  for (int16_t item : {-2, -5, -6})
    if (int16_t e = TurnOffGrat(item, axis)) return e;
  if (sOv.overlayKind != kNoChartKind)
    for (int16_t item : {-3, -4})
      if (int16_t e = TurnOffGrat(item, axis)) return e;
  return TurnOffTitle(axis);
}

int16_t TurnOnGrat(int16_t item, int16_t axis) {
  return item == -2 ? TurnOnAxis(axis) : TurnOnGridTick(item, axis);
}

int16_t TurnOffGrat(int16_t item, int16_t axis) {
  return item == -2 ? TurnOffAxis(axis) : TurnOffGridTick(item, axis);
}

int16_t TurnOnAxis(int16_t axis) {
  Axis a{};
  GetFormat(-2, axis, 0, &a, sizeof a);
  a.present = 1;
  stc_lastAxisWasValue = (a.options & kAxisValue) != 0;
  return Stored(SetFormat(-2, axis, 0, &a, sizeof a));
}

int16_t TurnOffAxis(int16_t axis) {
  Axis a{};
  // An axis that can't be read is left alone, whereas TurnOnAxis stores a record regardless.
  if (GetFormat(-2, axis, 0, &a, sizeof a) != 0) return 0;
  a.present = 0;
  return Stored(SetFormat(-2, axis, 0, &a, sizeof a));
}

namespace {
// Shows or hides a grid or tick record and its grid line, and stores it.
int16_t StoreGridTick(int16_t item, int16_t axis, uint8_t* rec, bool on) {
  int16_t shown = on ? 1 : 0;
  uint32_t placement;
  // The flags fill bytes 30 to 33 and the shown word 34 and 35, the end of the 36-byte record.
  // They are copied because offset 30 isn't aligned for a 4-byte value.
  std::memcpy(&placement, rec + kGridTickPlacement, 4);
  placement = on ? placement | kGridLine : placement & ~kGridLine;
  std::memcpy(rec + kGridTickPlacement, &placement, 4);
  std::memcpy(rec + kGridTickShown, &shown, 2);
  return Stored(SetFormat(item, axis, 0, rec, 36));
}
}  // namespace

int16_t TurnOnGridTick(int16_t item, int16_t axis) {
  if (item == -6 && !stc_lastAxisWasValue) return 0;
  uint8_t rec[36] = {};
  int16_t err = GetFormat(item, axis, 0, rec, sizeof rec);
  if (err > 0) return err;
  return StoreGridTick(item, axis, rec, true);
}

int16_t TurnOffGridTick(int16_t item, int16_t axis) {
  uint8_t rec[36] = {};
  if (GetFormat(item, axis, 0, rec, sizeof rec) != 0) return 0;
  return StoreGridTick(item, axis, rec, false);
}

int16_t TurnOffTitle(int16_t axis) {
  uint8_t rec[24] = {};
  int16_t err = GetFormat(kLabelInfoItem, axis, 0, rec, sizeof rec);
  if (err > 0) return err;
  int16_t rotation = kNoTitle;
  // Written even when no label item was found, so the axis gets an explicit no-title record.
  std::memcpy(rec + 4, &rotation, 2);
  return Stored(SetFormat(kLabelInfoItem, axis, 0, rec, sizeof rec));
}

uint32_t SwapAxisBits(bool bit1, bool bit2, uint32_t flags) {
  flags &= ~(kOverlayAxis2 | kOverlayAxis4);
  // The bits cross over: the first argument, axis 2's old state in FixOverlayBits, becomes axis
  // 4's, and the second becomes axis 2's.
  if (bit1) flags |= kOverlayAxis4;
  if (bit2) flags |= kOverlayAxis2;
  return flags;
}

int16_t FixOverlayBits() {
  bool a = sOv.flags & kOverlayAxis2, b = sOv.flags & kOverlayAxis4;
  sOv.flags = SwapAxisBits(a, b, sOv.flags);
  OverlayInfo info = ReadOverlayInfo();
  // Uses the bits read from sOv, not the item's own, so state and stored item agree afterwards. A
  // second call swaps them back.
  info.flags = SwapAxisBits(a, b, info.flags);
  return Stored(SetFormat(kOverlayInfoItem, 0, 0, &info, sizeof info));
}
