// The legacy sectioned file: a 100-byte file header (`head`, notebook_read.h)
// followed by blocks, each a 14-byte block header and the bytes of one
// section. Numbers are big-endian. Blocks are written through one 16384-byte
// buffer; sections of that size or more go out in pieces of exactly 16384.
//
// Legacy files are untrusted: a block whose marker or kind is not the one
// expected, or whose size runs past the end of the file, is refused before
// anything is allocated for it.
#pragma once

#include <cstdint>

#include "foundation/fileclass.h"

#pragma pack(push, 2)
struct LegacyBlockHead {
  uint32_t magic;        // 'TCHT'
  int16_t type;          // section kind, 0 to 33
  int32_t blockNumber;   // 1 for the first block after a reset
  int32_t size;          // data bytes that follow
};
#pragma pack(pop)
static_assert(sizeof(LegacyBlockHead) == 14, "the block header is 14 bytes");

constexpr uint32_t kLegacyMagic = 0x54434854u;  // 'TCHT'
constexpr int32_t kLegacyBufferSize = 16384;
enum : int16_t { kLegacyFormatContext = 51 };

extern LegacyBlockHead blockHead;
extern LegacyBlockHead* blockHeadPtr;
extern Handle buffer;       // the write buffer
extern int32_t buffIndex;   // bytes waiting in it

// Swaps a block header between stored and host order.
void SwapLegacyBlockHead(LegacyBlockHead* h);

// Prepares the writer: allocates the buffer (once), empties it, stamps the
// block header and restarts the block numbers. 0 or the memory error.
OSErr BeginLegacyWrite();
// Releases the buffer.
void EndLegacyWrite();

// Reads the next block; `kind` is the expected section kind (negative: check
// the type against -kind and convert nothing); `h` receives the data (null:
// read the header only). `swap` says the file is in the other byte order.
// Non-zero on success.
int16_t ReadHandle(FileRec* file, int16_t kind, Handle h, int16_t swap, int16_t version);
// Appends one block holding the whole handle (null: an empty block).
int16_t WriteHandle(FileRec* file, int16_t kind, Handle h);
// Writes what waits in the buffer.
int16_t FlushBuffer(FileRec* file);
// Writes an element table and what hangs from it as blocks: the table, its
// poly list (12) and label texts (15), then in drawing order each element's
// data (a nested table the same way) and its second table. A table that
// holds a movie element cannot be written (0).
int16_t SaveTable(Handle table, FileRec* file);
