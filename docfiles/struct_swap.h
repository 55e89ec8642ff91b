// The table-driven byte swap of records of the old big-endian stored forms:
// the swap primitives, the walker that swaps a record by its layout
// (swap_layouts.h), arrays of records, the special record kinds, the items of
// a chart's format list, and the entry SwapIt with its swap passes.
//
// Everything converts in place from stored (big-endian) order into host
// order and answers non-zero on success. Every access is bounded by the byte
// size given: a record walk stops where the stored bytes end, and a count
// read from the data that would reach past them fails before anything is
// changed.
//
// A swap pass: SwapIt 37, 36, 39, then conversions, then 38. Passes nest:
// each 36 counts a user of the layout index and each 38 releases one; the
// index goes with the last.
#pragma once

#include <cstdint>

#include "platform/memory/fourcc.h"
#include "platform/memory/memory.h"

enum : int16_t {
  kSwapFileHead = 34,
  kSwapBlockHead = 35,
  kSwapBeginIndex = 36,
  kSwapStartPass = 37,
  kSwapEndIndex = 38,
  kSwapPointsAndRects = 39,
};

// The special record kinds of SwapData.
enum : int16_t {
  kSwapChartRecord = -163,   // the 2858-byte chart record of format item 101
  kSwapCountedBytePairs = -164,
  kSwapCountedValues = -165, // count n, n entries of an 80-bit and a 16-bit value
  kSwapTokens = -166,        // one formula token stream
  kSwapTokenTriple = -167,   // two 16-bit values, a -79 record, three token streams
  kSwapExceptions = -168,    // per-series or per-point exception entries
  kSwapLongs = -169,
  kSwapCountedShorts = -170,
  kSwapCountedTriples = -171,
  kSwapCountedRects = -172,
  kSwapChartScript = -173,
};

// Codes 0 to 33 swap a section (SwapFileSection, section_swap.h): p1 the
// handle, p2 and p3 as the section needs. 34 and 35 swap the file header and
// a block header: p1 a pointer to the pointer of the header.
int16_t SwapIt(int16_t code, intptr_t p1, intptr_t p2, intptr_t p3, int16_t version);
// p1 for a section handle.
inline intptr_t SwapHandleArg(Handle h) { return intptr_t(h.ref); }

// `count` values of `size` bytes: 1 none, else the bytes of each reversed.
void SwapBytes(void* p, int32_t size, int32_t count);
// The layout a size-dependent code (1002 to 1017) takes for `size` bytes;
// other codes as they are.
int16_t SpecialSwapID(int16_t code, int32_t size);
// Bytes of one record of `code` (resolved against `size`); 0 when unknown.
int32_t StructTypeSize(int16_t code, int32_t size);
// One record of a layout, or one scalar of a code of 0 or more.
bool SwapStructType(uint8_t* p, int32_t size, int16_t code, int16_t version);
bool SwapStructure(uint8_t* p, int32_t size, int16_t code, int16_t version);
// `size` bytes of records of `code`, or one of the special kinds.
bool SwapData(uint8_t* p, int32_t size, int16_t code, int16_t version);
// A stored value whose kind byte is `kind`, in `room` bytes.
bool SwapFormatedText(uint8_t* p, int32_t room, uint8_t kind, int16_t version);

// The owners whose level-3 chart format items are per-point exception
// entries (the items stored by value are IsByValueItemId's).
bool HasPointExceptions(int16_t owner);

// The item swapper of a chart's format list (levels 1 to 3).
bool SwapFormatTypes(uint8_t* item, int32_t length, int16_t id, int16_t owner, int16_t level, bool fromStored,
                     int16_t version);
// The items of a process data list.
bool SwapProcessData(uint8_t* item, int32_t length, int16_t id, int16_t owner, int16_t level, bool fromStored,
                     int16_t version);

// Full swap passes for one library item and one template part; a failure
// shows the format message (context 51).
uint8_t SwapLibraryType(Handle h, OSType type);
uint8_t SwapTemplatePart(int16_t part, void* data, int32_t size);
