// The chart's dirty record (format item 131): which format items were
// written and which option flags flipped since the last build, so that the
// next build redoes only what changed.
#pragma once

#include <cstdint>

#include "platform/memory/memory.h"

constexpr int16_t kDirtyItem = 131;
constexpr int32_t kDirtySize = 64;

// The words of the record.
enum : int {
  kDirtyGeneral = 0,  // General flags changed (XOR, ORed together)
  kDirtyAxes = 1,     // Axis option flags changed, over all axes
  kDirty3d = 2,       // 3-D option flags changed
  kDirtyRebuild = 4,  // bit 0: rebuild every part
  kDirtyItems = 5,    // words 5 to 15: one bit per item id, high bit first
};

// Kept in a format list, where items start at any even offset.
#pragma pack(push, 2)
struct Dirty {
  uint32_t words[16];
};
#pragma pack(pop)
static_assert(sizeof(Dirty) == kDirtySize, "Dirty is 64 bytes");

extern Dirty theDirty;

// Gives the current format list a dirty record (rebuild bit set) when it has
// none; 0, the list store's error, or 4022 when it cannot be stored.
int16_t AddDirtyItem();
// Records in the current format list's dirty record that an item is being
// written (old null: being created); the list store's error without one.
// size is the length of both records; a shorter record than the one compared
// counts as zero behind its end.
int16_t DoDirtyWork(const void* newData, int16_t id, const void* oldData, int32_t size = 1000);
// Sets the rebuild bit of a format list's dirty record, making it if needed.
int16_t FilthifyFormat(Handle formatList);
// The same bit set for a change of the chart's sheet cells, whose columns
// the chart's change record tells already: its kept slick stays usable.
int16_t FilthifyFormatForData(Handle formatList);
// Whether the item's bit is set in a dirty record.
bool IsItemDirty(const Dirty& dirt, int16_t id);
