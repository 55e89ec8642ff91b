// Byte swapping of keyed lists as stored in old big-endian records, and of
// the items of the gather, calculation, any- and import lists.
//
// A stored list: a 16-byte head (32-bit end offset, kind byte, a byte, a
// 16-bit field, 16-bit item count, 16-bit first item id, 32-bit count of
// empty bytes at the end), then the entries: 6 bytes (16-bit id, 32-bit
// offset) for a sorted list (kind 1), 4 bytes (offset; ids count up from the
// first id) for an index list (kind 2). A negative id names a nested list.
//
// The list is checked as a whole before anything is kept: any kind but 1 and
// 2, an odd field, or a count, offset or length outside the list fails and
// leaves the bytes exactly as they were.
#pragma once

#include <cstdint>

#include "platform/memory/memory.h"

// Swaps one item in place. `fromStored` says the bytes are in stored order
// (counts are read after their swap), else in host order (read before).
typedef bool (*SwapItemProc)(uint8_t* item, int32_t length, int16_t id, int16_t owner, int16_t level,
                             bool fromStored, int16_t version);

// Swaps the list that starts `offset` bytes into `h`. Non-zero on success.
uint8_t SwapListInOut(Handle h, int32_t offset, int16_t level, SwapItemProc converter, bool fromStored,
                      int16_t version);

// Swaps one formula token stream in [*p, end) and moves *p past it.
bool SwapFormulaTokens(uint8_t** p, const uint8_t* end, bool fromStored);

bool SwapGatherTypes(uint8_t* item, int32_t length, int16_t id, int16_t owner, int16_t level, bool fromStored,
                     int16_t version);
bool SwapCalcTypes(uint8_t* item, int32_t length, int16_t id, int16_t owner, int16_t level, bool fromStored,
                   int16_t version);
bool SwapAnyTypes(uint8_t* item, int32_t length, int16_t id, int16_t owner, int16_t level, bool fromStored,
                  int16_t version);
bool SwapImportTypes(uint8_t* item, int32_t length, int16_t id, int16_t owner, int16_t level, bool fromStored,
                     int16_t version);
