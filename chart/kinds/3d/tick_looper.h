// The tick-list looper: walks one axis's entries of the current chart's tick
// list (theTickList) and hands back only those a caller asks for: major or
// minor entries, without the first or the last, after passing over a start
// count, then every (skip + 1)-th, thinned again by a spacing. Tick marks,
// tick labels and colour-scale legends of three-dimensional charts walk the
// tick list through it.
#pragma once

#include <cstdint>

#include "chart/axes/axis_records.h"

// Flags of the looper.
enum : uint32_t {
  kLoopNotFirst = 0x1,
  kLoopNotLast = 0x2,
  kLoopMajor = 0x4,
  kLoopMinor = 0x8,
};

// The walk's state, owned by the caller. The item offset and the count are
// 32-bit so that any tick list is served.
struct TickListLooper {
  uint32_t flags;
  int16_t axis;
  int16_t skipCountdown;
  int16_t counter;
  int16_t spacingPhase;
  int32_t position;
  int32_t count;
  int32_t itemOffset;
  int16_t start;
  int16_t skip;
  int16_t spacing;
};

// 0, or the list store's error when the axis has no item (the looper must
// then not be walked).
int16_t InitTickListLooper(TickListLooper* looper, uint32_t flags, int16_t axis, int16_t skip, int16_t start,
                           int16_t spacing);
// The index of the next entry handed out, copied to entry; -1 at the end.
int32_t GetNextTickListEntry(TickListLooper* looper, TickListEntry* entry);
void ResetTickListLooper(TickListLooper* looper);
// Direct reads that leave the walk alone; -1 (entry untouched) for an index
// outside the item.
int32_t GetTickEntry(const TickListLooper* looper, TickListEntry* entry, int32_t index);
int32_t GetTickEntryTop(const TickListLooper* looper);
int32_t GetFirstTickEntry(const TickListLooper* looper, TickListEntry* entry);
int32_t GetLastTickEntry(const TickListLooper* looper, TickListEntry* entry);
// Whether an entry of the tick list is a major tick.
bool IsMajorTick(const TickListEntry& entry);
// The entries of a tick-list item (an axis number as the list keys it) and
// their count, cut to what the item's bytes hold; null and 0 when the item
// is missing (ListError then tells why).
const TickListEntry* TickItemEntries(int16_t item, int32_t* count);
// The tick-list item of an axis number: the scattered-point kinds exchange
// the items of axes 1 and 3.
int16_t TickItemOfAxis(int16_t axis);
