// The steps that bring an old format list up to the current revision.
#include "chart/engine/format_revision.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "chart/engine/chart_fonts.h"
#include "chart/engine/kind_table.h"
#include "foundation/chart_kinds.h"
#include "chart/engine/chart_scripts.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/default_formats.h"
#include "chart/engine/dirty_record.h"
#include "chart/engine/format_list.h"
#include "chart/engine/overlay.h"
#include "foundation/liststore.h"
#include "foundation/unitext.h"
#include "platform/memory/owned_handle.h"

namespace {

// Null until SetTableFormatReviser is called; ReviseChart then skips the table step.
int16_t (*gTableReviser)() = nullptr;

// Copies through memcpy because fields lie at unaligned offsets, such as the double at byte 14 in
// FixHoleSize. T alone sets how many bytes move, so callers of Put cast their constants to the
// width of the field.
template <typename T>
T Get(const uint8_t* p, int at) {
  T v;
  std::memcpy(&v, p + at, sizeof v);
  return v;
}
template <typename T>
void Put(uint8_t* p, int at, T v) {
  std::memcpy(p + at, &v, sizeof v);
}

bool KindIn(std::initializer_list<ChartKind> kinds) { return KindOneOf(ChartKindOrNone(theGeneral.kind), kinds); }

// Whether the chart is a stacked bar or column, floating or not (not a
// stacked cake or segmentation).
bool StackedBarsOrColumnsAlone() {
  const ChartKind kind = ChartKindOrNone(theGeneral.kind);
  return KindHas(kind, kStackedFamily) && !KindHasAny(kind, kCakeFamily | kSegmentationFamily);
}

// SetFormat answers -1 when it creates an item. The steps treat any nonzero result as a failure,
// so that success has to become 0.
int16_t Stored(int16_t err) { return err > 0 ? err : 0; }

int16_t StoreGeneral() { return Stored(SetFormat(1, 0, 0, &theGeneral, sizeof theGeneral)); }

int16_t SetGeneralFlag(uint32_t flag) {
  theGeneral.flags |= flag;
  return StoreGeneral();
}

// The ids of the entries of a top-level container, ascending.
std::vector<int16_t> EntriesOf(int16_t container, int32_t* at = nullptr) {
  int32_t item = GetItemOffset(theFormatList, 0, container);
  // The offset handed back is 0 for a missing container, and holds only until a store moves the
  // list.
  if (at) *at = item;
  return item ? ListIds(theFormatList, item) : std::vector<int16_t>{};
}

std::vector<int16_t> EntriesIn(int32_t container) { return ListIds(theFormatList, container); }

int16_t ConnectPoints() {
  // The General flag and the chart script's entry 12 carry the same state, so both are written
  // together.
  if (int16_t err = SetGeneralFlag(0x1000)) return err;
  return SaveScriptItem(theGeneral.flags, 0x1000, theGeneral.kind, 0, nullptr, 12);
}

// Value labels are on unless the options' byte 36 says none.
int16_t ValueLabelsOn(int16_t item, bool* on) {
  uint8_t options[58];
  // An answer of -1 is accepted, so a chart without stored options is judged by the default.
  int16_t err = GetFormat(item, 0, 0, options, sizeof options);
  if (err > 0) return err;
  *on = options[36] != 1;
  return 0;
}

// The four states read from General flags, as the bit given.
uint32_t FlagStates(uint32_t flags, uint32_t bit, uint32_t* lines, uint32_t* errorBars, uint32_t* symbols,
                    uint32_t* op29) {
  if (flags & 0x1000) *lines |= bit;
  if (flags & 0x40) *errorBars |= bit;
  // Bits 0x10 and 0x2000 mean off, so these two tests are inverted. Flags 0x1010 therefore report
  // lines and op29 but neither symbols nor error bars.
  if (!(flags & 0x10)) *symbols |= bit;
  if (!(flags & 0x2000)) *op29 |= bit;
  return 0;
}

void SwitchOps(Handle script, int16_t kind, int16_t overlay, uint32_t bit, const uint32_t* states) {
  // Entry i goes with states[i], so this order must match the states array built in
  // ReviseChartScript: 12 is lines, 11 filled, 13 curves, 15 drops, 22 symbols, 23 error bars, 24
  // value labels.
  static const int32_t kOps[8] = {12, 11, 13, 15, 22, 23, 24, 29};
  for (int i = 0; i < 8; i++) SaveScriptItem(states[i], bit, kind, overlay, script, kOps[i]);
}

}  // namespace

void SetTableFormatReviser(int16_t (*reviser)()) { gTableReviser = reviser; }
bool TableFormatReviserInstalled() { return gTableReviser != nullptr; }

int16_t FixIsScatterFlag() { return KindHas(ChartKindOrNone(theGeneral.kind), kScatterFamily) ? SetGeneralFlag(0x10000) : 0; }

int16_t UpdateFrameSize() {
  theGeneral.plotHeight = 0;
  theGeneral.plotWidth = 0;
  return StoreGeneral();
}

int16_t FixReverseLegend() { return KindIn({kBarKind, kAreaKind, kStackedColumnKind, kBarSegmentationKind}) ? SetGeneralFlag(0x400000) : 0; }

int16_t FixConnectPoints() { return ChartKindOrNone(theGeneral.kind) == kRangeKind ? ConnectPoints() : 0; }

int16_t FixConnectPoints2() {
  // The conditional binds more loosely than ||, so either test alone leads to ConnectPoints.
  return KindIn({kLineKind, kStepKind}) || ItIsAQCChart(ChartKindOrNone(theGeneral.kind)) ? ConnectPoints() : 0;
}

int16_t FixShowValuesDrag() {
  int32_t item = 0;
  for (int16_t s : EntriesOf(-45, &item)) {
    // Bytes 44 to 51 are cleared below, so a record shorter than 52 bytes is passed over; the
    // write would run into whatever follows it.
    if (s <= 0 || GetItemSize(theFormatList, item, s) < 52) continue;
    int32_t at = item + GetItemOffset(theFormatList, item, s);
    // Written straight into the list: no size changes, so item stays valid for the whole loop, and
    // nothing is added to the dirty record.
    std::memset(*theFormatList + at + 44, 0, 8);
  }
  return 0;
}

int16_t FixStackedNegatives() {
  const uint32_t both = 0x400 | kGeneralStackedMayBeNegative;
  // Acts only when both flags are set, and then clears just kGeneralStackedMayBeNegative; 0x400
  // stays.
  if (!StackedBarsOrColumnsAlone() || (theGeneral.flags & both) != both) return 0;
  theGeneral.flags &= ~kGeneralStackedMayBeNegative;
  return StoreGeneral();
}

int16_t FixHasNoSymbols() {
  if (ChartKindOrNone(theGeneral.kind) != kSpiderKind) return 0;
  if (int16_t err = SetGeneralFlag(0x10)) return err;
  // The state passed is 0 because flag 0x10 means no symbols, so script entry 22 is switched off.
  return SaveScriptItem(0, 0x10, theGeneral.kind, 0, nullptr, 22);
}

int16_t FixHoleSize() {
  if (ChartKindOrNone(theGeneral.kind) != kPieKind) return 0;
  uint8_t pie[24];
  int16_t err = GetFormat(95, 0, 0, pie, sizeof pie);
  if (err > 0) return err;
  // A default served by the read is changed and stored too, so the pie record exists in the list
  // afterwards.
  Put(pie, 14, 50.0);
  return Stored(SetFormat(95, 0, 0, pie, sizeof pie));
}

int16_t UpdateOldColorsNPatterns() {
  if (int16_t err = InitDefaultPatterns()) return err;
  return InitDefaultColors();
}

int16_t ReviseOldContourFill() {
  int16_t tag = 0;
  if (GetListItem(theFormatList, 0, 124, &tag, sizeof tag)) return 0;
  // Items 124 to 126 are kept together or dropped together, judged by the first two bytes of item
  // 124. Once dropped, reads fall back to the defaults.
  if (tag == 1009) return 0;
  for (int16_t id : {124, 125, 126}) ClearListItem(theFormatList, 0, id);
  return 0;
}

uint32_t ReviseOldCurveFitting() {
  uint32_t mask = 0;
  for (int16_t s : EntriesOf(-100)) {
    if (s <= 0) continue;
    uint8_t fit[18];
    if (GetFormat(-100, s, 0, fit, sizeof fit) > 0) return 0;
    Put(fit, 14, 0xFFFFFFFFu);
    if (SetFormat(-100, s, 0, fit, sizeof fit) > 0) return 0;
    // Series s takes bit s - 1, so series 3 gives 0x4. Series above 31 are still updated but have
    // no bit in the mask.
    if (s <= 31 && Get<int16_t>(fit, 0) != 0) mask |= 1u << (s - 1);
  }
  return mask;
}

int16_t UpdateErrorBarFormat(int16_t item, int16_t series, int16_t category, uint32_t* flags) {
  uint8_t bars[206];
  // Only records really stored are revised; an answer of -1 would otherwise turn a default into a
  // stored record.
  if (GetFormat(item, series, category, bars, sizeof bars) != 0) return 0;  // defaults stay
  Put(bars, 200, uint32_t(1842));
  Put(bars, 204, int16_t(0));
  int16_t err = SetFormat(item, series, category, bars, sizeof bars);
  if (err > 0) return err;
  *flags |= 0x1;
  // Bit 0x1 reports that some record was revised, bit 0x4 that one of them belonged to a single
  // point.
  if (category != 0) *flags |= 0x4;
  return 0;
}

uint32_t ReviseOldErrorbars(int16_t item, uint32_t flags) {
  int32_t at = 0;
  for (int16_t id : EntriesOf(item, &at)) {
    // Ids above -2 are handled as records of their own; the ids from -2 down are sub-lists whose
    // entries are keyed by category.
    if (id > -2) {
      UpdateErrorBarFormat(item, id, 0, &flags);
      continue;
    }
    // Stores made earlier in the loop can move the container, so its offset is fetched again
    // before the sub-list is located.
    at = GetItemOffset(theFormatList, 0, item);
    int32_t sub = at + GetItemOffset(theFormatList, at, id);
    for (int16_t c : EntriesIn(sub)) UpdateErrorBarFormat(item, id, c, &flags);
  }
  return flags;
}

int16_t ReviseOldWhiskerOptions() {
  if (!KindIn({kWhiskerKind, kCandleKind, kBoxKind})) return 0;
  uint8_t options[68];
  int16_t err = GetFormat(282, 0, 0, options, sizeof options);
  if (err > 0) return err;
  Put(options, 0, uint32_t(256));
  Put(options, 62, uint32_t(3686));
  Put(options, 66, int16_t(0));
  return Stored(SetFormat(282, 0, 0, options, sizeof options));
}

int16_t ReviseOldAxisRecords() {
  for (int16_t n : EntriesOf(-2)) {
    if (n < 0) continue;
    Axis a{};
    // Axes served from defaults are left alone; only stored records are revised.
    if (GetFormat(-2, n, 0, &a, sizeof a) != 0) continue;
    const double lo = a.minimum.get(), hi = a.maximum.get();
    a.axisId = n;
    // A reversed axis has its ends swapped: minimum 10 and maximum 0 give an unreversed range of 0
    // to 10, while minimum and maximum keep their stored order.
    a.unreversedMin.set(std::min(lo, hi));
    a.unreversedMax.set(std::max(lo, hi));
    a.offsetUnits = IsKanjiVersion() ? 1 : 0;
    if (int16_t err = Stored(SetFormat(-2, n, 0, &a, sizeof a))) return err;
  }
  return 0;
}

int16_t ReviseChartScript(uint32_t curveMask, uint32_t errorBarFlags) {
  // Each word holds one state, with bit 0x1 for the main chart and bit 0x2 for the overlay.
  // SwitchOps later picks the bit of the script it is writing.
  uint32_t values = 0, lines = 0, bars = 0, symbols = 0, op29 = 0, curves = 0, filled = 0, drops = 0;
  bool on = false;
  if (int16_t err = ValueLabelsOn(76, &on)) return err;
  if (on) values |= 0x1;
  if (int16_t err = ValueLabelsOn(243, &on)) return err;
  if (on) values |= 0x2;
  FlagStates(theGeneral.flags, 0x1, &lines, &bars, &symbols, &op29);
  if (errorBarFlags) bars |= 0x1;
  // What was learned from the option records goes back into General, so that its flags agree with
  // the script.
  if (bars & 0x1) theGeneral.flags |= 0x40;
  if (values & 0x1) theGeneral.flags |= 0x40000000;
  if (int16_t err = StoreGeneral()) return err;

  OverlayInfo overlay{};
  int16_t err = GetFormat(108, 0, 0, &overlay, sizeof overlay);
  if (err > 0) return err;
  General second{};
  const bool hasOverlay = overlay.kind != StoredChartKind(kNoChartKind);
  if (hasOverlay) {
    if ((err = GetFormat(kOverlayGeneralItem, 0, 0, &second, sizeof second)) > 0) return err;
    FlagStates(second.flags, 0x2, &lines, &bars, &symbols, &op29);
    if (bars) second.flags |= 0x40, bars |= 0x2;
    if (values & 0x2) second.flags |= 0x40000000;
    if ((err = Stored(SetFormat(kOverlayGeneralItem, 0, 0, &second, sizeof second)))) return err;
    // Series before firstSeries belong to the main chart, the rest to the overlay. With
    // firstSeries 4 and curves on series 3 and 5 (mask 0x14), series 3 sets 0x1 and series 5 sets
    // 0x2.
    const int16_t first = overlay.firstSeries;
    for (int16_t s = 1; s <= 31; s++)
      if (curveMask & (1u << (s - 1))) curves |= s < first ? 0x1 : 0x2;
  } else if (curveMask) {
    curves |= 0x1;
  }
  uint32_t lineOptions = 0;
  int16_t dropOptions = 0;
  if ((err = GetFormat(297, 0, 0, &lineOptions, 4)) > 0) return err;
  if (lineOptions & 0x1) filled |= 0x1;
  if ((err = GetFormat(312, 0, 0, &lineOptions, 4)) > 0) return err;
  if (lineOptions & 0x1) filled |= 0x2;
  if ((err = GetFormat(187, 0, 0, &dropOptions, 2)) > 0) return err;
  // Either of the two low bits is enough to switch drops on.
  if (dropOptions & 0x3) drops |= 0x1;
  if ((err = GetFormat(299, 0, 0, &dropOptions, 2)) > 0) return err;
  if (dropOptions & 0x3) drops |= 0x2;

  // The order is fixed by kOps in SwitchOps.
  const uint32_t states[8] = {lines, filled, curves, drops, symbols, bars, values, op29};
  {
    // The block frees the main script before the overlay's is fetched. Without a main script the
    // function ends here with success.
    const mem::OwnedHandle script(GetChartScriptHandle(theGeneral.kind, 0, 0));
    if (!script) return 0;
    SwitchOps(script.Get(), theGeneral.kind, 0, 0x1, states);
    err = SetChartScriptHandle(script.Get(), theGeneral.kind, 0);
  }
  if (err || !hasOverlay) return err;
  const Handle stored = GetFormatHandle(kScriptContainer, int16_t(overlay.kind | kOverlayScriptKey), 0, 0, 0);
  // Both sources hand over a handle the caller owns, so one OwnedHandle covers either.
  // PrepOverlayScript runs only on a script that was not already stored for the overlay.
  const mem::OwnedHandle own(stored ? stored : GetChartScriptHandle(overlay.kind, 1, 0));
  if (!own) return 0;
  if (!stored) PrepOverlayScript(own.Get());
  SwitchOps(own.Get(), overlay.kind, 1, 0x2, states);
  return SetChartScriptHandle(own.Get(), overlay.kind, 1);
}

int16_t InitRevisionNewFormat() {
  int16_t revision = kCurrentRevision;
  return Stored(SetFormat(kRevisionItem, 0, 0, &revision, sizeof revision));
}

int16_t ReviseChart(Handle list, int16_t) {
  // The steps below work on theFormatList and theGeneral, so both are set first. They are not put
  // back; a caller that needs the previous chart can go through WithFormatList.
  theFormatList = list;
  General g{};
  if (int16_t err = GetListItem(list, 0, 1, &g, sizeof g)) return err == kListNoItem ? 0 : kRevisionFailed;
  theGeneral = g;
  if (KindOneOf(ChartKindOrNone(g.kind), {kReservedKind12, kReservedKind13, kReservedKind15})) return 0;
  // Must come before the first store: with tracking on, DoFormat refuses to store into a list
  // without a dirty item.
  if (AddDirtyItem()) return kRevisionFailed;
  if (GetFormat(1, 0, 0, &theGeneral, sizeof theGeneral) > 0) return kRevisionFailed;
  theChartType = ChartKindOrNone(theGeneral.kind);
  int16_t r = 0;
  if (int16_t err = GetListItem(list, 0, kRevisionItem, &r, sizeof r)) {
    if (err != kListNoItem) return kRevisionFailed;
    // A list without a revision item counts as revision 0 and goes through every step its chart
    // kind calls for.
    r = 0;
  } else if (r == kCurrentRevision) {
    return 0;
  }
  auto failed = [](int16_t err) { return err != 0; };
  if (r == 0 && (failed(FixIsScatterFlag()) || failed(UpdateFrameSize()))) return kRevisionFailed;
  if (ExpandFormatItems(list, r) != 0) return kRevisionFailed;
  // Each bound is the last revision that still needs the step. A list at revision 6 skips the next
  // two calls and starts with FixConnectPoints2.
  if (r <= 4) FixReverseLegend();
  if (r <= 5) FixConnectPoints();
  if (r <= 6) FixConnectPoints2(), FixShowValuesDrag();
  FixStackedNegatives();
  if (r <= 7) FixHasNoSymbols();
  if (r <= 8 && failed(FixHoleSize())) return kRevisionFailed;
  if (r <= 30) {
    if (gTableReviser && failed(gTableReviser())) return kRevisionFailed;
    if (failed(UpdateOldColorsNPatterns())) return kRevisionFailed;
  }
  ReviseOldContourFill();
  if (r < kCurrentRevision) {
    // These passes run before ReviseChartScript because it needs their results. The second error
    // bar call takes the flags of the first, so bars covers both containers.
    const uint32_t curves = ReviseOldCurveFitting();
    uint32_t bars = ReviseOldErrorbars(-115, 0);
    bars = ReviseOldErrorbars(-110, bars);
    if (failed(ReviseOldWhiskerOptions()) || failed(ReviseOldAxisRecords()) ||
        failed(ReviseChartScript(curves, bars)))
      return kRevisionFailed;
  }
  // The revision is stamped last, so a run that fails earlier does not mark the list as current.
  return InitRevisionNewFormat() ? kRevisionFailed : 0;
}

