// Fetching, storing, running and editing chart scripts.
#include "chart/engine/chart_scripts.h"

#include <cstdlib>
#include <cstring>

#include "chart/engine/build_state.h"
#include "chart/engine/chart_records.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/engine/overlay.h"
#include "foundation/entry_call_if.h"
#include "foundation/entry_fallback.h"
#include "foundation/liststore.h"
#include "platform/memory/owned_handle.h"

namespace {

// Shared by every step here. Owners install their builders through ScriptSteps(); an entry left
// null makes its step answer kStepMissing, which ends the run in ScriptChart.
ScriptBuilders gBuilders;

constexpr uint32_t kGeneralDataOnly = 0x4000;
constexpr int32_t kLayeringOp = 28;
// What a step answers when its builder is not installed.
constexpr int16_t kStepMissing = kChartBadKind;

// The 0x4000 bit keeps main and overlay scripts apart in one container: kind 5 is stored under 5,
// or under 0x4005 for an overlay.
int16_t Key(int16_t kind, int16_t overlay) { return int16_t(overlay ? kind | kOverlayScriptKey : kind); }

void SetCount(Handle script, int32_t count) { std::memcpy(*script, &count, sizeof count); }

// Sets the entry after the counted ones to the end marker.
void EndMarker(Handle script, int32_t at) {
  // The marker lies outside the count, so the block must already have room for at + 1 entries.
  // With at = 2 it is written at byte 4 + 2 * 20 = 44.
  const ScriptEntry end{-1, 0, 0, 0, 0};
  std::memcpy(*script + kScriptHeader + at * int32_t(sizeof(ScriptEntry)), &end, sizeof end);
}

// Runs the per-axis builder for every axis of the Axis container, in the
// order of their ids; the container is looked up again after each axis,
// since building may move it.
template <typename Build>
int16_t ForEveryAxis(Build build) {
  // Starts at the lowest 16-bit value so that axes with negative ids are visited too.
  int16_t id = -32768;
  for (;;) {
    int32_t container = GetItemOffset(theFormatList, 0, -2);
    if (!container) return 0;
    if (!GetNextOffset(theFormatList, container, &id)) return 0;
    if (int16_t err = build(id)) return err;
  }
}

// Runs one builder: kStepMissing when it is not installed.
template <class Answer, class... Params>
int16_t Step(Answer (*ScriptBuilders::*builder)(Params...), EntryArg<Params>... args) {
  return CallEntryOr(gBuilders, kStepMissing, builder, std::forward<Params>(args)...);
}

// Runs a step that answers nothing: kStepMissing when it is not installed, else 0.
template <class Record, class Answer, class... Params>
int16_t StepDone(const Record& record, Answer (*Record::*entry)(Params...), EntryArg<Params>... args) {
  return CallEntryIf(record, entry, std::forward<Params>(args)...) ? 0 : kStepMissing;
}

// Runs a per-axis builder for every axis; kStepMissing, and no axis looked
// up, when it is not installed.
template <class Proc, class Call>
int16_t StepEveryAxis(Proc ScriptBuilders::*builder, Call call) {
  // Tested before the loop so that a missing builder is reported even for a chart without axes,
  // where the loop alone would answer 0.
  if (!HasEntry(gBuilders, builder)) return kStepMissing;
  return ForEveryAxis([&](int16_t axis) { return call(gBuilders.*builder, axis); });
}

// The chart's back planes in depth: kStepMissing unless both builders are installed.
int16_t StepBackPlanes() {
  if (!HasEntry(gBuilders, &ScriptBuilders::initBuildDepth) || !HasEntry(gBuilders, &ScriptBuilders::buildBackPlane2))
    return kStepMissing;
  int16_t depthOn = 0;
  if (int16_t err = gBuilders.initBuildDepth(&depthOn)) return err;
  if (!depthOn) return 0;
  if (int16_t err = gBuilders.buildBackPlane2(3)) return err;
  return gBuilders.buildBackPlane2(1);
}

// Maps one entry to its builder and passes on the answer. Switched-off steps (negative op) and
// op-0 format items match no case and reach the default, so they are passed over without stopping
// the script.
int16_t RunStep(const ScriptEntry& e, bool horizontal, bool frame, int16_t switched) {
  const int16_t p1 = int16_t(e.p1), p2 = int16_t(e.p2);
  const int16_t h = horizontal ? 1 : 0;
  switch (e.op) {
    case 1: case 2: case 3: case 4: case 5: case 6: case 7: case 8: case 9: case 27:
      if (!frame) return 0;
      break;
    default:
      break;
  }
  switch (e.op) {
    case 1: return Step(&ScriptBuilders::buildChartBack);
    case 2:
    case 6:
      return StepEveryAxis(&ScriptBuilders::buildOneAxisGridsTicks,
                           [&](auto build, int16_t axis) { return build(axis, e.op == 2 ? 1 : 0); });
    case 3: return 0;
    case 4:
      return StepEveryAxis(&ScriptBuilders::buildOneAxisTitle,
                           [&](auto build, int16_t axis) { return build(axis, p1); });
    case 5:
      return StepEveryAxis(&ScriptBuilders::buildOneAxisTickLabels,
                           [&](auto build, int16_t axis) { return build(h, axis); });
    case 7:
      return StepEveryAxis(&ScriptBuilders::buildOneAxis,
                           [&](auto build, int16_t axis) { return build(axis, e.p1); });
    case 8: return Step(&ScriptBuilders::rotateLabels, p1, p2);
    case 9: return 0;
    case 10: return Step(&ScriptBuilders::buildBoxes, h);
    case 11: return Step(&ScriptBuilders::buildFilledLines, switched);
    case 12: return Step(&ScriptBuilders::buildLines, switched);
    case 13: return Step(&ScriptBuilders::buildCurve);
    case 14: return Step(&ScriptBuilders::buildHighLowLines, switched);
    case 15: return Step(&ScriptBuilders::buildDropLines, switched);
    case 16: return Step(&ScriptBuilders::buildAreas, switched);
    case 17: return Step(&ScriptBuilders::buildBubbles);
    case 18: return Step(&ScriptBuilders::buildWhiskers, 1, 0);
    case 19: return Step(&ScriptBuilders::buildWhiskers, 0, 0);
    case 20: return Step(&ScriptBuilders::buildWhiskers, 0, 1);
    case 21: return Step(&ScriptBuilders::buildXYBoxes, h);
    case 22: return Step(&ScriptBuilders::buildSymbols, switched);
    case 23: return Step(&ScriptBuilders::buildErrorBars);
    case 24: return Step(&ScriptBuilders::buildValues, switched);
    case 25: return Step(&ScriptBuilders::rearrangeLineChart);
    case 26:
      return StepDone(gBuilders, &ScriptBuilders::adjustCurveEBForDepth);
    case 27: return StepBackPlanes();
    case kLayeringOp:
      return StepDone(BuildSteps(), &ChartBuildSteps::moveToLast, p1);
    default:
      return 0;  // 0, switched off, 29 and above
  }
}

// Fetches the chart's script when the caller gave none.
Handle ScriptOrFetched(Handle script, int16_t kind, int16_t overlay, bool* fetched) {
  *fetched = !script;
  return script ? script : GetChartScriptHandle(kind, overlay, 1);
}

}  // namespace

ScriptBuilders& ScriptSteps() { return gBuilders; }

// The loops here take their bounds from this, not from the raw count. A 64-byte block has room for
// (64 - 4) / 20 = 3 entries, so a stored count of 5 is answered as 3; a null handle or a negative
// count gives 0.
int32_t ScriptCount(Handle script) {
  if (!script) return 0;
  int32_t size = mem::GetSize(script);
  if (size < kScriptHeader) return 0;
  int32_t count;
  std::memcpy(&count, *script, sizeof count);
  int32_t room = (size - kScriptHeader) / int32_t(sizeof(ScriptEntry));
  if (count < 0) return 0;
  return count > room ? room : count;
}

// Points straight into the block, so it holds only until the block moves or is resized; take it
// again after such a call. The handle must not be null.
ScriptEntry* ScriptEntries(Handle script) {
  return reinterpret_cast<ScriptEntry*>(*script + kScriptHeader);
}

// Prefers the chart's stored script and otherwise builds a block from the built-in table. With
// store set, the new block also goes into the format list, cut down first by PrepOverlayScript if
// it is for an overlay; with store 0 the table's entries come back uncut. Callers here hold the
// result in an OwnedHandle, so it is theirs to free.
Handle GetChartScriptHandle(int16_t kind, int16_t overlay, int16_t store) {
  Handle script = theFormatList ? GetFormatHandle(kScriptContainer, Key(kind, overlay), 0, 0, 0) : nullptr;
  if (script) return script;
  const ScriptEntry* table = GetScriptEntryPtr(int16_t(kind & ~kOverlayScriptKey));
  if (!table) return nullptr;
  int32_t count = 0;
  while (table[count].op != -1) count++;
  // The table's end marker is not copied, because the count in the header does its work.
  script = mem::NewHandle(kScriptHeader + count * int32_t(sizeof(ScriptEntry)));
  if (!script) return nullptr;
  SetCount(script, count);
  std::memcpy(ScriptEntries(script), table, size_t(count) * sizeof(ScriptEntry));
  if (store) {
    if (overlay) PrepOverlayScript(script);
    SetChartScriptHandle(script, kind, overlay);
  }
  return script;
}

int16_t SetChartScriptHandle(Handle script, int16_t kind, int16_t overlay) {
  if (!script || !theFormatList) return 1;
  return SetFormatHandle(script, kScriptContainer, Key(kind, overlay), 0, 0);
}

// Overlay keys carry the 0x4000 bit and so lie above those of plain kinds; the container's last id
// is therefore enough to find an overlay script. An id of 0x4005 gives kind 5.
Handle GetOverlayChartScriptHandle(int16_t* kind) {
  if (!theFormatList) return nullptr;
  int32_t container = GetItemOffset(theFormatList, 0, kScriptContainer);
  if (!container) return nullptr;
  int16_t last = GetLastID(theFormatList, container);
  if (last <= kOverlayScriptKey) return nullptr;
  if (kind) *kind = int16_t(last & ~kOverlayScriptKey);
  return GetListItemHandle(theFormatList, container, last);
}

int16_t InitScript(Handle script) {
  int32_t count = ScriptCount(script);
  for (int32_t i = 0; i < count; i++) {
    // Copied, so that nothing refers into the unlocked block while InitPartFormat runs.
    ScriptEntry e = ScriptEntries(script)[i];
    if (e.op != 0) continue;
    int16_t err = InitPartFormat(int16_t(e.p1), int16_t(e.p2), int16_t(e.p3), e.p4);
    if (err > 0) return err;
  }
  return 0;
}

int16_t ScriptChart(Handle script) {
  if (!script) return 0;
  const uint32_t flags = theGeneral.flags;
  const int16_t switched = (flags & kGeneralAxesSwitched) ? 1 : 0;
  const bool horizontal = switched || ItIsABarTypeChart(theChartType);
  const bool frame = !(flags & kGeneralDataOnly);
  int8_t state = mem::GetState(script);
  // RunStep keeps a reference into the block while builders run, so it must not move. The earlier
  // state is restored afterwards instead of just unlocking, which preserves a lock the caller
  // already held.
  mem::Lock(script);
  int16_t result = 0;
  const int32_t count = ScriptCount(script);
  for (int32_t i = 0; i < count && !result; i++) result = RunStep(ScriptEntries(script)[i], horizontal, frame, switched);
  mem::SetState(script, state);
  return result;
}

int16_t InitChartFromScript(int16_t kind, int16_t overlay) {
  const mem::OwnedHandle script(GetChartScriptHandle(kind, overlay, 1));
  if (!script) return 1;
  InitScript(script.Get());
  return 0;
}

// Fetches with store 1, so the first build of a chart can also put its script into the format
// list.
int16_t BuildChartFromScript(int16_t kind, int16_t overlay) {
  const mem::OwnedHandle script(GetChartScriptHandle(kind, overlay, 1));
  if (!script) return 1;
  return ScriptChart(script.Get());
}

// Uses the absolute value so that a switched-off data step still marks where the data lie in the
// order. Error bars (23) and values (24) are not data here, although an overlay keeps them.
bool IsADataItem(int32_t op) { return std::abs(op) >= 10 && std::abs(op) <= 22; }
bool IsABackgroundItem(int32_t op) { return std::abs(op) >= 1 && std::abs(op) <= 3; }

int16_t PrepOverlayScript(Handle script) {
  if (!script) return 1;
  const int32_t count = ScriptCount(script);
  int32_t kept = 0;
  for (int32_t i = 0; i < count; i++) {
    ScriptEntry e = ScriptEntries(script)[i];
    // Compacts in place: kept never passes i, so no entry is overwritten before it is read. Steps
    // 2, 10, 7, 24 leave 10 and 24, with kept = 2.
    if (std::abs(e.op) >= 10 && std::abs(e.op) <= 24) ScriptEntries(script)[kept++] = e;
  }
  SetCount(script, kept);
  if (mem::SetSize(script, kScriptHeader + (kept + 1) * int32_t(sizeof(ScriptEntry))) != kNoErr) return 1;
  EndMarker(script, kept);
  // Fetched as a plain kind with store 0, so this neither calls PrepOverlayScript again nor
  // changes the format list.
  const mem::OwnedHandle layering(GetChartScriptHandle(kOverlayLayeringKind, 0, 0));
  return AppendScript(layering.Get(), script);
}

// The new entries overwrite the destination's old end marker, which the count leaves out, and a
// fresh one follows them. Two entries plus three give a count of 5 in 4 + 6 * 20 = 124 bytes.
int16_t AppendScript(Handle source, Handle destination) {
  if (!source || !destination) return 1;
  const int32_t n = ScriptCount(destination), m = ScriptCount(source);
  if (mem::SetSize(destination, kScriptHeader + (n + m + 1) * int32_t(sizeof(ScriptEntry))) != kNoErr) return 1;
  std::memmove(ScriptEntries(destination) + n, ScriptEntries(source), size_t(m) * sizeof(ScriptEntry));
  SetCount(destination, n + m);
  EndMarker(destination, n + m);
  return 0;
}

int16_t SaveScriptItem(uint32_t flags, uint32_t mask, int16_t kind, int16_t overlay, Handle script, int32_t op) {
  bool fetched;
  script = ScriptOrFetched(script, kind, overlay, &fetched);
  if (!script) return 0;
  const mem::OwnedHandle ownedScript(fetched ? script : nullptr);
  // A negative op reverses the sense: the step runs while the bit is clear
  // (symbols are drawn unless the "no symbols" bit is set).
  const int32_t want = std::abs(op);
  // With op -22 and the bit set this is true != true, so the entry becomes -22; with the bit clear
  // it becomes 22.
  const bool on = ((flags & mask) != 0) != (op < 0);
  // Runs from the end and changes only the last entry with this number.
  for (int32_t i = ScriptCount(script) - 1; i >= 0; i--) {
    ScriptEntry& e = ScriptEntries(script)[i];
    if (std::abs(e.op) != want) continue;
    e.op = on ? want : -want;
    break;
  }
  return fetched ? SetChartScriptHandle(script, kind, overlay) : 0;
}


// Carries one option into the main script, the overlay's script and the overlay's general record.
// The record is written last, so an error in saving the overlay's script leaves its flags as they
// were.
int16_t SynchScriptItems(uint32_t flags, uint32_t mask, int32_t op, int16_t kind, int16_t withOverlay) {
  if (int16_t err = SaveScriptItem(flags, mask, kind, 0, nullptr, op)) return err;
  if (!withOverlay) return 0;
  General g{};
  int16_t err = GetFormat(kOverlayGeneralItem, 0, 0, &g, sizeof g);
  if (err > 0) return err;
  uint32_t overlayFlags = g.flags;
  overlayFlags = (flags & mask) ? overlayFlags | mask : overlayFlags & ~mask;
  g.flags = overlayFlags;
  if ((err = SaveScriptItem(flags, mask, g.kind, 1, nullptr, op))) return err;
  err = SetFormat(kOverlayGeneralItem, 0, 0, &g, sizeof g);
  return err == -1 ? 0 : err;
}

// Unlike SaveScriptItem, changes each entry matching both op and p1, up to the first whose op is
// -1. Pass op as a positive number, since it is compared with an absolute value.
int16_t ToggleScriptItem(Handle script, int32_t op, int32_t p1, int16_t on) {
  if (!script) return 1;
  const int32_t count = ScriptCount(script);
  for (int32_t i = 0; i < count; i++) {
    ScriptEntry& e = ScriptEntries(script)[i];
    if (e.op == -1) break;
    if (std::abs(e.op) == op && e.p1 == p1) e.op = on ? op : -op;
  }
  return 0;
}

// Shifts the entries between the two places by one, so the others keep their order. From 1 to 3,
// entries 2 and 3 slide to 1 and 2 and the moved one lands at 3.
int16_t MoveScriptItem(Handle script, int32_t from, int32_t to) {
  const int32_t count = ScriptCount(script);
  if (!script || from < 0 || to < 0 || from >= count || to >= count) return 1;
  if (from == to) return 0;
  ScriptEntry* entries = ScriptEntries(script);
  ScriptEntry moved = entries[from];
  if (from < to)
    std::memmove(entries + from, entries + from + 1, size_t(to - from) * sizeof(ScriptEntry));
  else
    std::memmove(entries + to + 1, entries + to, size_t(from - to) * sizeof(ScriptEntry));
  entries[to] = moved;
  return 0;
}

// A nonzero fetched hands the script over: it is freed on every way out, and stored back only if
// the move succeeded.
int16_t ModifyScript(Handle script, int16_t fetched, int16_t kind, int16_t overlay, int32_t from, int32_t to) {
  const mem::OwnedHandle ownedScript(fetched ? script : nullptr);
  if (MoveScriptItem(script, from, to)) return 1;
  return fetched ? SetChartScriptHandle(script, kind, overlay) : 0;
}

// Answers 1 when op comes after the last data step. The match is exact, so a switched-off op does
// not count, while switched-off data steps still do.
int16_t ScriptItemOnTopOfData(Handle script, int16_t kind, int16_t overlay, int32_t op) {
  bool fetched;
  script = ScriptOrFetched(script, kind, overlay, &fetched);
  if (!script) return 0;
  const mem::OwnedHandle ownedScript(fetched ? script : nullptr);
  const int32_t count = ScriptCount(script);
  int32_t lastData = -1;
  for (int32_t i = 0; i < count; i++)
    if (IsADataItem(ScriptEntries(script)[i].op)) lastData = i;
  int16_t onTop = 0;
  if (lastData >= 0)
    for (int32_t i = lastData + 1; i < count && !onTop; i++) onTop = ScriptEntries(script)[i].op == op;
  return onTop;
}

int16_t SetScriptItemOnTopOfData(Handle script, int16_t kind, int16_t overlay, int32_t op) {
  bool fetched;
  script = ScriptOrFetched(script, kind, overlay, &fetched);
  if (!script) return 1;
  mem::OwnedHandle ownedScript(fetched ? script : nullptr);
  const int32_t count = ScriptCount(script);
  int32_t item = 0, data = 0;
  // Runs backwards to find the last data step and the last entry equal to op. Index 0 stands for
  // not found.
  for (int32_t i = count - 1; i >= 0; i--) {
    const ScriptEntry& e = ScriptEntries(script)[i];
    if (!item && e.op == op) item = i;
    if (!data && IsADataItem(e.op)) data = i;
    if (item && data && item != data) break;
  }
  if (!item || !data || item == data) return 1;
  if (item > data) return 0;
  // Taking the item out moves the data down by one. With item 2, data 5 and count 8, the item goes
  // to 6, old entry 6 to 5 and the data to 4.
  int32_t target = data + 1 < count ? data + 1 : count - 1;
  ownedScript.Release();  // ModifyScript stores or frees a fetched script
  int16_t result = ModifyScript(script, fetched, kind, overlay, item, target);
  // Only a change to the main script reaches the overlay: its layering steps with p1 4 and 3 are
  // switched on here, and off in SetScriptItemBehindData.
  if (!overlay) SynchOverlayMoveToLastItems(4, 3, 1);
  return result;
}

int16_t SetScriptItemBehindData(Handle script, int16_t kind, int16_t overlay, int32_t op) {
  bool fetched;
  script = ScriptOrFetched(script, kind, overlay, &fetched);
  if (!script) return 1;
  mem::OwnedHandle ownedScript(fetched ? script : nullptr);
  const int32_t count = ScriptCount(script);
  int32_t item = 0, data = 0, axisLines = 0;
  // Runs forwards, since the item has to go before the first data step, not the last.
  for (int32_t i = 0; i < count; i++) {
    const ScriptEntry& e = ScriptEntries(script)[i];
    if (!item && e.op == op) item = i;
    if (!axisLines && std::abs(e.op) == 7) axisLines = i;
    if (!data && IsADataItem(e.op)) data = i;
    if (item && data && item != data) break;
  }
  if (!item || !data || item == data) return 1;
  if (item < data) return 0;
  int32_t target = data;
  // The grid also goes ahead of the axis step (7) when that comes before the data.
  if (op == 2 && axisLines && axisLines < data && item > axisLines) target = axisLines;
  // Lands two places before the target but not below 0: target 5 gives 3, targets 2 and 1 give 0.
  int32_t to = (target - 1 > 1 ? target - 1 : 1) - 1;
  ownedScript.Release();  // ModifyScript stores or frees a fetched script
  int16_t result = ModifyScript(
script, fetched, kind, overlay, item, to);
  if (!overlay) SynchOverlayMoveToLastItems(4, 3, 0);
  return result;
}

// Answers 1 when the chart has no overlay script; callers here ignore that. A secondPart of 0
// means only firstPart is switched.
int16_t SynchOverlayMoveToLastItems(int16_t firstPart, int16_t secondPart, int16_t on) {
  int16_t kind = 0;
  const mem::OwnedHandle owned(GetOverlayChartScriptHandle(&kind));
  const Handle script = owned.Get();
  if (!script) return 1;
  ToggleScriptItem(script, kLayeringOp, firstPart, on);
  if (secondPart) ToggleScriptItem(script, kLayeringOp, secondPart, on);
  SetChartScriptHandle(script, kind, 1);
  return 0;
}

namespace {
constexpr int32_t kGridOp = 2;
}  // namespace

int16_t GridOnTopOfData(Handle script, int16_t kind, int16_t overlay) {
  return ScriptItemOnTopOfData(script, kind, overlay, kGridOp);
}
int16_t SetGridOnTopOfData(Handle script, int16_t kind, int16_t overlay) {
  return SetScriptItemOnTopOfData(script, kind, overlay, kGridOp);
}
int16_t SetGridBehindData(Handle script, int16_t kind, int16_t overlay) {
  return SetScriptItemBehindData(script, kind, overlay, kGridOp);
}
