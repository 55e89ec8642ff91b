// The tick-list looper (see tick_looper.h).
#include "chart/kinds/3d/tick_looper.h"

#include <cstring>

#include "chart/engine/build_state.h"
#include "chart/engine/chart_state.h"
#include "chart/kinds/3d/scene.h"
#include "foundation/liststore.h"

namespace {

// Finds an axis's item in the tick list and hands out its entries one at a time through several
// filters. InitTickListLooper must come first: it sets the filters and counters and records where
// the item lies, and the other calls read that state from the caller's looper. The item is kept as
// an offset rather than a pointer, so each read goes through theTickList again. Direct reads check
// their index and never touch the walk's position.
constexpr int32_t kEntrySize = int32_t(sizeof(TickListEntry));

bool Readable(const TickListLooper* l, int32_t index) {
  if (!theTickList || index < 0 || index >= l->count) return false;
  const int64_t end = int64_t(l->itemOffset) + 2 + int64_t(index + 1) * kEntrySize;
  return end <= mem::GetSize(theTickList);
}

void Read(const TickListLooper* l, int32_t index, TickListEntry* entry) {
  std::memcpy(entry, *theTickList + l->itemOffset + 2 + index * kEntrySize, sizeof *entry);
}

}  // namespace

const TickListEntry* TickItemEntries(int16_t item, int32_t* count) {
  *count = 0;
  const int32_t offset = theTickList ? GetItemOffset(theTickList, 0, item) : 0;
  if (offset <= 0) return nullptr;
  int16_t stored = 0;
  std::memcpy(&stored, *theTickList + offset, sizeof stored);
  // Whole entries that fit after the two-byte count; a stored count above this is cut to it, and a
  // negative one gives 0.
  const int64_t room = (int64_t(mem::GetSize(theTickList)) - offset - 2) / kEntrySize;
  *count = int32_t(stored < 0 ? 0 : stored > room ? (room < 0 ? 0 : room) : stored);
  return reinterpret_cast<const TickListEntry*>(*theTickList + offset + 2);
}

bool IsMajorTick(const TickListEntry& entry) { return (entry.kind & kTickMajor) != 0; }

int16_t TickItemOfAxis(int16_t axis) {
  if (Is3dScatterKind(ChartKindOrNone(theGeneral.kind))) return axis == 1 ? 3 : axis == 3 ? 1 : axis;
  return axis;
}

int16_t InitTickListLooper(TickListLooper* l, uint32_t flags, int16_t axis, int16_t skip, int16_t start,
                           int16_t spacing) {
  *l = TickListLooper{};
  l->flags = flags;
  l->axis = axis;
  l->start = start;
  l->skip = skip;
  l->spacing = spacing;
  ResetTickListLooper(l);
  int32_t count = 0;
  const TickListEntry* entries = TickItemEntries(TickItemOfAxis(axis), &count);
  if (!entries) return ListError ? ListError : int16_t(kListNoItem);
  l->itemOffset = int32_t(reinterpret_cast<const uint8_t*>(entries) - reinterpret_cast<const uint8_t*>(*theTickList)) - 2;
  l->count = count;
  return 0;
}

int32_t GetNextTickListEntry(TickListLooper* l, TickListEntry* entry) {
  while (l->position < l->count) {
    const int32_t i = l->position++;
    TickListEntry e;
    Read(l, i, &e);
    const bool major = IsMajorTick(e);
    if (!((major && (l->flags & kLoopMajor)) || (!major && (l->flags & kLoopMinor)))) continue;
    // The counter starts at -1, so a start of 2 passes over the entries counted 0 and 1.
    if (++l->counter < l->start) continue;
    if (--l->skipCountdown > 0) continue;
    // With skip 1 the countdown is set to 2, so the next eligible entry leaves 1 and is passed
    // over, and the one after leaves 0 and goes on.
    l->skipCountdown = int16_t(l->skip + 1);
    if (++l->spacingPhase < l->spacing) continue;
    l->spacingPhase = 0;
    // Tested after the counters, so a dropped first or last entry has still used up its turn in
    // the thinning.
    if (i == 0 && (l->flags & kLoopNotFirst)) continue;
    if (i == l->count - 1 && (l->flags & kLoopNotLast)) continue;
    *entry = e;
    return i;
  }
  return -1;
}

void ResetTickListLooper(TickListLooper* l) {
  l->skipCountdown = -1;
  l->counter = -1;
  l->position = 0;
  l->spacingPhase = l->spacing;
}

int32_t GetTickEntry(const TickListLooper* l, TickListEntry* entry, int32_t index) {
  if (!Readable(l, index)) return -1;
  Read(l, index, entry);
  return index;
}

int32_t GetTickEntryTop(const TickListLooper* l) { return l->count - 1; }

int32_t GetFirstTickEntry(const TickListLooper* l, TickListEntry* entry) { return GetTickEntry(l, entry, 0); }

int32_t GetLastTickEntry(const TickListLooper* l, TickListEntry* entry) {
  return GetTickEntry(l, entry, l->count - 1);
}
