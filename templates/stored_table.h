// Stored element tables: a drawing with everything attached to it (poly list,
// label list, element data, member tables of groups, second tables) packed
// into one flat byte sequence in one handle, the form in which drawings travel
// between windows, documents, libraries, template files and drags.
//
// The sequence is a run of stored handles, each a 32-bit length in the
// writer's byte order followed by that many bytes: the table handle, then its
// poly list and its label list when the header has them, then for every
// element in drawing order its data (a nested stored table for a group) and
// its second table. Byte 4 of the table image is the writer's platform byte;
// a table written by a big-endian host is read through the legacy byte-order
// conversion.
//
// The bytes come from files and drags, so the reader trusts none of them:
// lengths are checked in 64 bits against what remains, the header's element
// numbers and counts against the image, the drawing order and the free list
// are walked with every record visited at most once, nesting is bounded, and
// handle words of the image are used only as present-or-absent marks. A
// refused table is refused whole: nothing of it is kept.
#pragma once

#include <cstdint>

#include "foundation/fillhandle.h"
#include "platform/memory/memory.h"
#include "platform/windows/windows.h"

// The platform byte this program writes: a little-endian host.
constexpr uint8_t kThisPlatform = 1;
// Groups inside groups deeper than this are refused when read.
constexpr int kMaxStoredNesting = 64;

// Collection options of SaveTable2 and CollectDrawingData; 0x1, 0x2, 0x4 and
// 0x10 are CloneTable's (kCopyAsUncharts, kCopyWithOwnCharts,
// kCopyKeepMasters, kCopyPassThrough).
enum : int16_t {
  kCollectFontsOnly = 0x8,      // CollectDrawingData makes no picture
  kCollectNoElaborate = 0x20,   // CollectDrawingData skips the elaborate scan
};

// What the stored form needs of the document-file layer above: the legacy
// byte-order conversion (its SwapIt: passes 37, 36, 39 ... 38, code 10 for an
// element table or one element's data, 12 for a poly-list item) and the
// renumbering of old element kinds. Without swapIt a foreign table is
// refused; without fixupTable old kinds stay as stored.
struct StoredTableServices {
  int16_t (*swapIt)(int16_t code, intptr_t p1, intptr_t p2, intptr_t p3, int16_t version);
  int16_t (*fixupTable)(Handle table, uint8_t fromWindows);
};
void SetStoredTableServices(const StoredTableServices* services);  // copied; null removes
const StoredTableServices& StoredTableServicesNow();

// Appends h as one stored handle: 1, or 0 when the fill handle cannot grow.
int16_t PutHandle(Handle h, tFillHandleControl* out);
// Appends the whole stored table: 1, or 0 at the first failure (what was
// appended stays).
int16_t SaveTableToHandle(Handle table, tFillHandleControl* out);
// Takes the next stored handle off the front of stream (its length word
// byte-reversed first when swap): a new handle, or 0 when the stream ends
// early or memory is short; the stream is unchanged then.
Handle MakeHandle(Handle stream, bool swap);
// Rebuilds an element table from the front of stream and removes what it
// read from the stream's front; the caller keeps and frees the rest. 0 for a
// damaged, truncated or unconvertible table, with every handle made for it
// freed. Every element of the answer is unselected.
Handle MakeTableFromHandle(Handle stream, WindowRef window, int16_t drawingId);
// A handle holding one stored table of a copy of the table (its selection
// when selectedOnly), copied with CloneTable and the options; 0 on failure.
Handle SaveTable2(WindowRef window, Handle table, bool selectedOnly, int16_t options);
// A new handle holding the stored form of the table itself (no copy); 0 on
// failure.
Handle StoreTable(Handle table);
