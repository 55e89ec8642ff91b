// The rules of a change of chart kind, and the switched copies of format
// lists that trade two axes.
#include "chart/engine/kind_change.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "chart/engine/build_state.h"
#include "chart/engine/chart_list.h"
#include "chart/engine/chart_scripts.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/current_chart.h"
#include "chart/engine/format_item_ids.h"
#include "chart/engine/format_list.h"
#include "chart/engine/kind_table.h"
#include "chart/engine/overlay.h"
#include "chart/engine/plot_frame.h"
#include "foundation/chart_kinds.h"
#include "foundation/entry_fallback.h"
#include "foundation/liststore.h"
#include "platform/memory/owned_handle.h"

namespace {

// The stride between axis records in the stuff record, and also the size given to InitPartFormat.
// Load and Save copy sizeof(Axis) bytes, so the two sizes have to agree.
constexpr int32_t kAxisSize = 166;
// Four option bits that an axis gains together when it turns into a value axis and loses together
// when it stops being one; see the follow lambda in FiddleAxisBits.
constexpr uint32_t kNewValueAxis = 0x3C00;
constexpr uint32_t kCategoriesOnTicks = 0x20000, kBarCategoryAxis = 0x40000;

// The three direction tests below sort kinds by how they lie. DoAxesNeedSwitching compares the old
// and the new kind by them, and a kind that passes none of them never asks for a switch.
bool HorizontalBars(ChartKind k) { return KindHas(k, kBarFamily); }
bool VerticalColumns(ChartKind k) { return KindHasAny(k, kColumnFamily | kCakeFamily); }
// Listed by hand because the line family flag is too narrow: the area, survival and X-Y column
// kinds lie the same way but do not carry kLineFamily in the kind table.
bool VerticalLines(ChartKind k) { return KindOneOf(k, {kLineKind, kAreaKind, kStepKind, kOgiveKind, kQCXBarKind, kQCRSKind, kQCPKind, kQCUCKind, kSurvivalKind, kXYColumnKind}); }
// The stacked kinds, and the area, whose series stack too.
bool Stacked(ChartKind k) { return KindHas(k, kStackedFamily) || k == kAreaKind; }
bool Pie(ChartKind k) { return KindHas(k, kPieFamily); }

// Axis n starts at byte 58 + 166 * n, so axis 1 is at 224, axis 3 at 556 and axis 5 at 888. Use
// the pointer only as an address for memcpy, as Load and Save do.
Axis* AxisIn(uint8_t* stuff, int16_t n) { return reinterpret_cast<Axis*>(stuff + 58 + kAxisSize * n); }

// Reads and writes a copy: the stuff record keeps axes at 2-byte offsets.
Axis Load(uint8_t* stuff, int16_t n) {
  Axis a;
  std::memcpy(&a, AxisIn(stuff, n), sizeof a);
  return a;
}
void Save(uint8_t* stuff, int16_t n, const Axis& a) { std::memcpy(AxisIn(stuff, n), &a, sizeof a); }

// Works in both directions: the bit is cleared when the condition is false. Places that use a bare
// |= or &= instead leave the bit alone in the other case.
uint32_t Flag(uint32_t flags, uint32_t bit, bool on) { return on ? flags | bit : flags & ~bit; }

// Only positive results are errors. Negative ones, such as the -1 GetFormat gives for a record
// taken from the defaults, count as success and become 0.
int16_t Stored(int16_t err) { return err > 0 ? err : 0; }

// An axis whose format came only from the defaults is marked as not present, so the closing loop
// of FiddleAxisBits does not store it as a format of the chart's own.
void ReloadAxis(uint8_t* stuff, int16_t n) {
  Axis a{};
  if (GetFormat(-2, n, 0, &a, sizeof a) == -1) a.present = 0;
  Save(stuff, n, a);
}

// A GridTick record with bit 0x8 of its word at 30 cleared (when asked, only
// when it came from the defaults), or the word set to 0.
int16_t FixGridTick(int16_t item, int16_t axis, bool onlyDefaults, bool zero) {
  uint8_t g[36];
  int16_t err = GetFormat(item, axis, 0, g, sizeof g);
  if (err > 0) return err;
  uint32_t word;
  // The word sits at byte 30, which is not a multiple of 4, so it is copied out and back rather
  // than read in place.
  std::memcpy(&word, g + 30, 4);
  if (zero)
    word = 0;
  else if (!onlyDefaults || err == -1)
    word &= ~0x8u;
  std::memcpy(g + 30, &word, 4);
  return Stored(SetFormat(item, axis, 0, g, sizeof g));
}

Handle CopyList(Handle list) {
  Handle copy = mem::Duplicate(list);
  // A duplicate counts only when it has the full size of the list; anything else is treated as no
  // copy.
  return copy && mem::GetSize(copy) == mem::GetSize(list) ? copy : nullptr;
}

Handle SwitchedCopy(Handle list) {
  // The two trades run one after the other, the second on the result of the first. The
  // intermediate list is freed on return, and the caller owns the list that comes back.
  const mem::OwnedHandle first(CopySwitchedFormat(list, 1, 3));
  if (!first) return nullptr;
  return CopySwitchedFormat(first.Get(), 2, 4);
}

// Steps 3 to 12 of the change, on the working list (already current).
int16_t ApplyChange(int16_t chartId, ChartKind newKind, ChartKind oldKind, Handle working, Handle charts) {
  // From here the format calls are meant to work on the copy. The original list stays untouched in
  // the caller's hands as the way back if a later step fails.
  theFormatList = working;
  FiddleGeneralBits(newKind);
  theChartType = newKind;
  theGeneral.kind = StoredChartKind(newKind);
  // The general record is stored only now, when both its flags and its kind belong to the new
  // kind.
  if (int16_t err = Stored(SetFormat(1, 0, 0, &theGeneral, sizeof theGeneral))) return err;
  // The change goes into a copy of the chart record first; theChart takes it over only after the
  // chart list has accepted it.
  ChartRec rec = theChart;
  rec.formatList = working;
  if (int16_t err = SetListItem(charts, 0, chartId, &rec, sizeof rec)) return err;
  theChart = rec;
  // The kinds with a chart script make the script's items; the others run
  // their format procedure (as do all without the script steps installed).
  const bool scripted = GetScriptEntryPtr(StoredChartKind(newKind)) != nullptr;
  if (!scripted ||
      CallEntryOr(BuildSteps(), int16_t(1), &ChartBuildSteps::initChartFromScript, StoredChartKind(newKind),
                  int16_t(0)) == 1) {
    if (FormatChartProc format = FormatCharts(newKind))
      if (int16_t err = format()) return err;
  }
  // The remembered id is made invalid before the globals are loaded again, because the chart
  // record now names another format list.
  theChartID = -1;
  if (int16_t err = SetFormatGlobals(chartId)) return err;
  std::vector<uint8_t> stuff(kChartStuffSize);
  if (!GetChartStuff(stuff.data(), chartId)) return kChartNoChartList;
  // The old kind is passed along because theChartType already holds the new one at this point.
  if (int16_t err = FiddleAxisBits(newKind, stuff.data(), oldKind)) return err;
  if (int16_t err = FiddleOtherFormats(newKind, oldKind)) return err;
  if (newKind == kPieKind || newKind == kStackedPieKind) {
    LargeRect f = theChart.plotFrame;
    // These pies get a square frame: the height is kept and the right edge moves. Top 100, bottom
    // 400 and left 50 give right 350.
    f.right = f.left + (f.bottom - f.top);
    if (int16_t err = SetPlotFrame(f)) return err;
  }
  return 0;
}

}  // namespace

// Compares the current chart's kind with the new one. Going between bars and columns always needs
// a switch. When the current kind is a line kind the switched flag decides: a switched line chart
// already lies as bars do, so it needs no switch for bars but does need one for columns or lines.
// Changes within bars or within columns, and kinds outside these groups, answer 0.
int16_t DoAxesNeedSwitching(ChartKind n) {
  const ChartKind c = theChartType;
  const bool switched = (theGeneral.flags & kGeneralAxesSwitched) != 0;
  if (HorizontalBars(n)) {
    if (VerticalLines(c)) return switched ? 0 : 1;
    if (VerticalColumns(c)) return 1;
  } else if (VerticalColumns(n) || VerticalLines(n)) {
    if (VerticalLines(c)) return switched ? 1 : 0;
    if (HorizontalBars(c)) return 1;
  }
  return 0;
}

// Recomputes the kind-dependent bits of theGeneral.flags from k alone, without reading
// theChartType. Bits not named here carry over from the old kind. The caller has to store
// theGeneral afterwards, as ApplyChange does; only the three script items are saved here.
int16_t FiddleGeneralBits(ChartKind k) {
  uint32_t f = theGeneral.flags;
  f = Flag(f, 0x200, KindOneOf(k, {kStepKind, kSurvivalKind}));
  f = Flag(f, kGeneralStacked, Stacked(k));
  // This bit is only ever cleared here: a chart that stays within the bar and column families
  // keeps whatever it had.
  if (!KindHasAny(k, kBarFamily | kColumnFamily)) f &= ~0x800u;
  f = Flag(f, 0x1000, KindOneOf(k, {kLineKind, kStepKind, kScatterLineKind, kScatterLine1XnYKind, kOgiveKind, kQCXBarKind, kQCRSKind, kQCPKind, kQCUCKind, kSurvivalKind}));
  // Outside the line, scatter and intensity families, bit 0x40 goes and so do the first two bytes
  // of the -97 items 1 to 6. An item that cannot be read is skipped, and the rest of each record
  // is kept.
  if (!KindHasAny(k, kLineFamily | kScatterFamily | kIntensityFamily)) {
    f &= ~0x40u;
    for (int16_t s = 1; s <= 6; s++) {
      uint8_t bars[66];
      if (GetFormat(-97, s, 0, bars, sizeof bars) > 0) continue;
      bars[0] = bars[1] = 0;
      SetFormat(-97, s, 0, bars, sizeof bars);
    }
  }
  // The condition is negated: the listed kinds lose the bit and every other kind gets it.
  f = Flag(f, 0x10, !KindOneOf(k, {kLineKind, kScatterKind, kHiLoKind, kStepKind, kRangeKind, kPolarKind, kScatter1XnYKind, kSpiderKind, kOgiveKind, kSurvivalKind, kIntensityScatterKind, kPairedIntensityScatterKind}));
  f = Flag(f, 0x80, KindOneOf(k, {kScatterKind, kHiLoKind, k3DScatterKind, kRangeKind, kTimeLineKind, kPolarKind, k3DScatterLineKind, kXYZContourLineKind, kXYZSurfaceLineKind, kScatter1XnYKind, kScatterLineKind, kScatterLine1XnYKind, kXYZSurfaceFillKind, kTernaryKind, kXYZContourFillKind, kBubbleKind, kTernary2Kind, kXYVectorKind, kWhiskerKind, kCandleKind, kRTVectorKind, kSurvivalKind,
                           kXYColumnKind, kColumnSegmentationKind, kBarSegmentationKind, kStackedColumnSegmentationKind, kStackedBarSegmentationKind, kFloatingColumnKind, kFloatingBarKind, kFloatingStackedColumnKind, kFloatingStackedBarKind, kVolumeWhiskerKind, kIntensityScatterKind, kPairedIntensityScatterKind}));
  f = Flag(f, 0x100, KindOneOf(k, {k3DScatterKind, kRangeKind, k3DScatterLineKind, kXYZContourLineKind, kXYZSurfaceLineKind, kXYZSurfaceFillKind, kTernaryKind, kXYZContourFillKind, kBubbleKind, kWhiskerKind, kCandleKind, kVolumeWhiskerKind, kIntensityScatterKind, kPairedIntensityScatterKind}));
  f = Flag(f, 0x800000, KindOneOf(k, {kWhiskerKind, kCandleKind, kVolumeWhiskerKind}));
  f = Flag(f, 0x80000000u, k == kVolumeWhiskerKind);
  // Set for these kinds but not cleared for others, so a chart that had the bit keeps it after a
  // change to a kind outside the list.
  if (KindOneOf(k, {k3DWireFrameKind, kXYZContourLineKind, kXYZSurfaceLineKind, kContourLineKind, kSurfaceLineKind, kHistogramKind, kBoxKind, kParetoKind, kSurvivalKind})) f |= 0x2000;
  if (k == kReservedKind13) f &= ~kGeneralAxesSwitched;
  f = Flag(f, 0x40000, KindOneOf(k, {kScatterLineKind, kScatterLine1XnYKind, kXYColumnKind}));
  f = Flag(f, 0x400000, KindOneOf(k, {kBarKind, kAreaKind, kStackedColumnKind, kBarSegmentationKind}));
  f = Flag(f, 0x20000000, KindHas(k, kCakeFamily));
  f = Flag(f, 0x10000000, KindHas(k, kCakeFamily));
  theGeneral.flags = f;
  // The script edits go to the new kind's script, the one the chart builds by.
  SaveScriptItem(f, 0x40, StoredChartKind(k), 0, nullptr, 23);
  // The complement is passed, so this script item follows the inverse of bit 0x10. For a line
  // chart the bit is clear in f and therefore set in ~f.
  SaveScriptItem(~f, 0x10, StoredChartKind(k), 0, nullptr, 22);
  SaveScriptItem(f, 0x1000, StoredChartKind(k), 0, nullptr, 12);
  return 0;
}

// Brings axes 1 and 3 in line with the new kind in the stuff record, then writes the present axes
// back to the format list. It expects the stuff record and the current format list to describe the
// same chart, because it reloads from the one into the other.
int16_t FiddleAxisBits(ChartKind n, uint8_t* stuff, ChartKind o) {
  // Kinds outside the pie family need axis 3. A chart coming from a kind without it gets the
  // default record first, and it is read back so that the steps below see it.
  if (!Pie(n) && Load(stuff, 3).present == 0) {
    if (int16_t err = Stored(InitPartFormat(-2, 3, 0, kAxisSize))) return err;
    ReloadAxis(stuff, 3);
  }
  Axis a1 = Load(stuff, 1), a3 = Load(stuff, 3);
  // The old roles are kept before any bit changes; follow needs them to tell a new value axis from
  // one that already was.
  const bool wasValue1 = a1.options & kAxisValue, wasValue3 = a3.options & kAxisValue;
  uint32_t f1 = a1.options, f3 = a3.options;
  // The lists from here to the angle bit change only the kinds they name. A kind in neither the
  // clearing nor the setting list keeps the bit its axis had.
  if (KindOneOf(n, {kBarKind, k3DColumnKind, k3DLineKind, k3DRibbonKind, kStackedBarKind, kBarSegmentationKind, kStackedBarSegmentationKind, kFloatingBarKind, kFloatingStackedBarKind})) f1 &= ~kCategoriesOnTicks;
  if (KindOneOf(n, {k3DWireFrameKind, kReservedKind12})) f1 |= kCategoriesOnTicks;
  if (KindOneOf(n, {kColumnKind, kLineKind, k3DColumnKind, kStepKind, kStackedColumnKind, kQCXBarKind, kQCRSKind, kQCPKind, kQCUCKind, kSurvivalKind, kXYColumnKind, kColumnSegmentationKind, kStackedColumnSegmentationKind, kCakeKind, kStackedCakeKind, kFloatingColumnKind, kFloatingStackedColumnKind})) f3 &= ~kCategoriesOnTicks;
  if (KindOneOf(n, {kAreaKind, k3DWireFrameKind, kHiLoKind, kReservedKind12, kRangeKind, kOgiveKind})) f3 |= kCategoriesOnTicks;
  if (VerticalColumns(n) || n == kStepKind || n == kOgiveKind) f3 |= kBarCategoryAxis;
  if (KindOneOf(n, {kLineKind, kAreaKind, k3DLineKind, k3DRibbonKind, kHiLoKind, kRangeKind, kQCXBarKind, kQCRSKind, kQCPKind, kQCUCKind})) f3 &= ~kBarCategoryAxis;
  if (HorizontalBars(n)) f1 |= kBarCategoryAxis;
  f3 = Flag(f3, kAxisFiveIntervals, n == kPolarKind);
  f1 = Flag(f1, kAxisAngle, n == kPolarKind);
  // Bars carry values on axis 3, the vertical kinds on axis 1, and X-Y and polar kinds on both.
  // Any other kind keeps the roles its axes already have.
  if (HorizontalBars(n)) {
    f1 &= ~kAxisValue, f3 |= kAxisValue;
  } else if (KindOneOf(n, {kColumnKind, kLineKind, kAreaKind, kHiLoKind, kStepKind, kRangeKind, kOgiveKind, kQCXBarKind, kQCRSKind, kQCPKind, kQCUCKind, kColumnSegmentationKind, kStackedColumnSegmentationKind, kCakeKind, kStackedCakeKind, kFloatingColumnKind, kFloatingStackedColumnKind})) {
    f3 &= ~kAxisValue, f1 |= kAxisValue;
  } else if (KindHas(n, kXYFamily) || n == kPolarKind) {
    f1 |= kAxisValue, f3 |= kAxisValue;
  }
  // Acts only on a change of role. When a column chart with values on axis 1 becomes a scatter
  // chart, axis 1 stays a value axis and is left alone, while axis 3 becomes one and gains the
  // kNewValueAxis bits. An axis that stops being a value axis loses those bits, and a label step
  // of 0 becomes 1.
  auto follow = [](Axis* a, uint32_t f, bool was) {
    const bool is = (f & kAxisValue) != 0;
    if (is && !was) f |= kNewValueAxis;
    if (!is && was) {
      f &= ~kNewValueAxis;
      if (a->labelStep == 0) a->labelStep = 1;
    }
    a->options = f;
  };
  follow(&a1, f1, wasValue1);
  follow(&a3, f3, wasValue3);
  Save(stuff, 1, a1);
  Save(stuff, 3, a3);
  // Entering or leaving this kind throws away the chart's own axis formats, including the edits
  // just saved above. What is read back replaces them in the stuff record, and axes that now come
  // from the defaults are marked not present and so are not stored below.
  if (n == kReservedKind13 || o == kReservedKind13) {
    for (int16_t axis : {1, 3, 5}) ClearFormatItem(-2, axis, 0);
    ReloadAxis(stuff, 1);
    ReloadAxis(stuff, 3);
    if (n == kReservedKind13) ReloadAxis(stuff, 5);
  }
  if (Stacked(n)) {
    for (int16_t axis : {1, 3, 5}) {
      Axis a = Load(stuff, axis);
      // Only a present axis that is both logarithmic and a value axis needs converting.
      if (!a.present || (a.options & (kAxisLog | kAxisValue)) != (kAxisLog | kAxisValue)) continue;
      a.options &= ~kAxisLog;
      // On a logarithmic axis the fixed limits are held as exponents, so a minimum of 2 becomes
      // 100 and a maximum of 5 becomes 100000. Automatic limits are left alone.
      if (!(a.options & kAxisAutoMin)) a.minimum.set(std::pow(10.0, a.minimum.get()));
      if (!(a.options & kAxisAutoMax)) a.maximum.set(std::pow(10.0, a.maximum.get()));
      // The old interval belonged to the logarithmic scale, so the major interval goes back to
      // automatic.
      a.options |= kAxisAutoMajor;
      Save(stuff, axis, a);
    }
  }
  for (int16_t axis : {1, 3, 5}) {
    Axis a = Load(stuff, axis);
    if (!a.present) continue;
    if (int16_t err = Stored(SetFormat(-2, axis, 0, &a, sizeof a))) return err;
  }
  return 0;
}

// Adjusts the items outside the general and axis records that depend on the kind. An error stops
// at the step that failed without undoing earlier ones; ChangeChartType can do this because it
// works on a copy.
int16_t FiddleOtherFormats(ChartKind n, ChartKind o) {
  if (HorizontalBars(n) || VerticalColumns(n)) {
    ClearFormatItem(72, 0, 0);
    // InitPartFormat is run with the new kind as the current one, for callers that have not set it
    // yet. The old value is put back before the error is looked at, so a failure does not leave it
    // changed.
    const ChartKind kind = theChartType;
    theChartType = n;
    int16_t err = Stored(InitPartFormat(72, 0, 0, 4));
    theChartType = kind;
    if (err) return err;
  }
  // Leaving the step kind clears bit 0x8 only in records that came from the defaults; a record the
  // chart already had of its own keeps it.
  if (o == kStepKind) {
    const int16_t places[4][2] = {{-3, 3}, {-3, 1}, {-4, 3}, {-4, 1}};
    for (auto& p : places)
      if (int16_t err = FixGridTick(p[0], p[1], true, false)) return err;
  }
  if (KindOneOf(n, {kStepKind, kHiLoKind, kRangeKind}))
    if (int16_t err = FixGridTick(-3, 3, false, false)) return err;
  if (n == kStepKind)
    if (int16_t err = FixGridTick(-3, 1, false, false)) return err;
  // Here the whole word is zeroed, not just the one bit, and in the -6 and -4 items.
  if (n == kReservedKind13) {
    const int16_t places[4][2] = {{-6, 3}, {-6, 1}, {-4, 3}, {-4, 1}};
    for (auto& p : places)
      if (int16_t err = FixGridTick(p[0], p[1], false, true)) return err;
  }
  if (n == kStackedPieKind && o == kPieKind) {
    int32_t item = GetItemOffset(theFormatList, 0, -33);
    for (int16_t c = 1; item && c <= theNumCategories; c++) {
      // Categories without a record of their own are passed over, so no default is turned into an
      // exception of the chart.
      if (!GetItemOffset(theFormatList, item, c)) continue;
      uint8_t face[40];
      if (GetFormat(-33, c, 0, face, sizeof face) > 0) continue;
      std::memset(face + 32, 0, 8);
      if (int16_t err = Stored(SetFormat(-33, c, 0, face, sizeof face))) return err;
      // Storing a record can shift the list, so the container's offset is looked up again before
      // the next category.
      item = GetItemOffset(theFormatList, 0, -33);
    }
  }
  if (IsThereAnOverlay()) ClearListItem(theFormatList, 0, 108);
  return 0;
}

// The sign of an id tells its shape: negative ids are containers, the others plain items. A plain
// item is stored as bytes; a container is made anew and filled by recursion. Container arguments
// are offsets from the start of the list, 0 being the top level, and item offsets are relative to
// their container.
int16_t CopyFormats(Handle src, int32_t srcContainer, int16_t srcId, Handle dst, int32_t dstContainer,
                    int16_t dstId) {
  if ((srcId < 0) != (dstId < 0)) return 1;
  if (srcId >= 0) {
    const int32_t size = GetItemSize(src, srcContainer, srcId);
    const int32_t at = GetItemOffset(src, srcContainer, srcId);
    if (!at) return ListError ? ListError : int16_t(kListNoItem);
    // The bytes are taken out of the source before the destination grows, so no pointer into a
    // list is held across the store. The extra byte keeps the buffer non-empty for an item of size
    // 0.
    std::vector<uint8_t> bytes(size_t(size) + 1);
    std::memcpy(bytes.data(), *src + srcContainer + at, size_t(size));
    return SetListItem(dst, dstContainer, dstId, bytes.data(), size);
  }
  const int32_t at = GetItemOffset(src, srcContainer, srcId);
  if (!at) return ListError ? ListError : int16_t(kListNoItem);
  const uint8_t type = GetListType(src, srcContainer, srcId);
  const int32_t made = NewListItem(dst, dstContainer, type, dstId);
  if (!made) return ListError ? ListError : int16_t(kListNoMemory);
  for (int16_t e : ListIds(src, srcContainer + at)) {
    // Both offsets are found again for each entry, since every stored entry may move what follows
    // it in the destination.
    const int32_t s = srcContainer + GetItemOffset(src, srcContainer, srcId);
    const int32_t d = dstContainer + GetItemOffset(dst, dstContainer, dstId);
    if (int16_t err = CopyFormats(src, s, e, dst, d, e)) return err;
  }
  return 0;
}

// Rebuilds one top-level container in the destination with entries a and b exchanged. The
// container is created here, so the destination should no longer hold one of that id;
// CopySwitchedFormat clears it first.
int16_t SwitchFormatSeries(Handle src, Handle dst, int16_t container, int16_t a, int16_t b) {
  const int32_t at = GetItemOffset(src, 0, container);
  if (!at) return ListError ? ListError : int16_t(kListNoItem);
  const uint8_t type = GetListType(src, 0, container);
  if (!NewListItem(dst, 0, type, container)) return ListError ? ListError : int16_t(kListNoMemory);
  for (int16_t e : ListIds(src, at)) {
    // With a = 1 and b = 3, entry 1 goes to 3, 3 to 1, -1 to -3 and -3 to -1, while 2 stays. The
    // sign is always kept, which CopyFormats requires.
    const int16_t to = e == a ? b : e == b ? a : e == -a ? int16_t(-b) : e == -b ? int16_t(-a) : e;
    const int32_t s = GetItemOffset(src, 0, container), d = GetItemOffset(dst, 0, container);
    if (int16_t err = CopyFormats(src, s, e, dst, d, to)) return err;
  }
  return 0;
}

Handle CopySwitchedFormat(Handle list, int16_t a, int16_t b) {
  // The copy starts as the list's bytes; only the per-axis containers are
  // made again with their axes traded.
  mem::OwnedHandle ownedCopy(list ? mem::Duplicate(list) : nullptr);
  const Handle copy = ownedCopy.Get();
  if (!copy || mem::GetSize(copy) != mem::GetSize(list)) return nullptr;
  // The ids come from the original list, which is not modified, so clearing and remaking
  // containers in the copy does not disturb the walk.
  for (int16_t e : ListIds(list, 0)) {
    if (e >= 0 || !IsFlipID(e)) continue;
    int16_t err = ClearListItem(copy, 0, e);
    if (!err) err = SwitchFormatSeries(list, copy, e, a, b);
    if (err) return nullptr;
  }
  return ownedCopy.Release();
}

// The new contents are written into the existing handle instead of replacing it, so the chart
// record that names this list stays valid. The resize is the last step that can fail, and it comes
// before the first byte is changed.
int16_t SwitchAxes() {
  Handle list = theFormatList;
  const mem::OwnedHandle ownedResult(list ? SwitchedCopy(list) : nullptr);
  const Handle result = ownedResult.Get();
  if (!result) return kChartCannotStore;
  const int32_t size = mem::GetSize(result);
  if (mem::SetSize(list, size) != kNoErr) return kChartCannotStore;
  std::memcpy(*list, *result, size_t(size));
  FixOverlayBits();

  return 0;
}

// Makes the chart current, builds a working list with or without traded axes, and lets ApplyChange
// do the rest on it. Exactly one of the two lists survives: the original is disposed of after
// success, the working list after failure.
int16_t ChangeChartType(int16_t chartId, ChartKind newKind) {
  if (int16_t err = SetFormatGlobals(chartId)) return err;
  const ChartKind oldKind = theChartType;
  const Handle original = theFormatList;
  const ChartRec saved = theChart;
  const General savedGeneral = theGeneral;
  // This must be decided before ApplyChange, because DoAxesNeedSwitching reads the old kind and
  // the old flags from the globals.
  mem::OwnedHandle ownedWorking(DoAxesNeedSwitching(newKind) ? SwitchedCopy(original) : CopyList(original));
  const Handle working = ownedWorking.Get();
  if (!working) return kChartCannotStore;
  Handle charts = GetChartList();
  if (!charts) return kChartNoChartList;
  if (int16_t err = ApplyChange(chartId, newKind, oldKind, working, charts)) {
    // Nothing of a failed change stays: the chart keeps its own list.
    SetListItem(charts, 0, chartId, &saved, sizeof saved);
    // The working list is freed only after the chart record names the original again, so the chart
    // list does not point at a freed handle. The globals are then set back and loaded anew.
    ownedWorking.Reset();
    theChartID = -1;
    theFormatList = original;
    theGeneral = savedGeneral;
    SetFormatGlobals(chartId);
    return err;
  }
  ownedWorking.Release();  // the chart's list now
  mem::DisposeHandle(original);

  return 0;
}
