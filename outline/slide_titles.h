// What the outline keeps in step in the notebook's slide list: the list is
// the sorter sheet's extra handle, a 374-byte header with the slide count at
// 258 and 90-byte slide records behind it, each with the ID of its outline
// title item at 82 and its outline position (its sort key) at 86. A list
// whose size does not match its count is no slide list.
#pragma once

#include <cstdint>

#include "platform/memory/memory.h"

constexpr int32_t kSlideListHeaderSize = 374;
constexpr int32_t kSlideRecordSize = 90;

// The notebook's slide list, null when it has none.
Handle SlideListOf(Handle notebook);
int16_t SlideCount(Handle slides);
// The title item ID and the outline position of slide i; null outside the
// list. Valid until the list next moves.
uint16_t* SlideTitleID(Handle slides, int16_t i);
uint16_t* SlideOrderKey(Handle slides, int16_t i);
// True when every slide's order key is at most the next one's, read in one pass.
bool SlideKeysInOrder(Handle slides);
// In one pass, each slide whose title ID has a place (place[ID], 65536
// entries, 0 none) takes that place as its order key.
void KeySlidesByPlace(Handle slides, const uint16_t* place);
// Exchanges two whole slide records.
void SwapSlides(Handle slides, int16_t a, int16_t b);
