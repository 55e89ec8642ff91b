// Cell records: the 258-byte tCell that callers exchange with the cell grid,
// and the packed tInsideCell form stored in the grid's data area.
//
// A stored cell starts with one native 32-bit word: its index in the grid's
// offset table in the low 24 bits and the flags-and-alignment byte in the top
// 8 bits. A value cell adds a double (14 bytes in all), a formatted cell the
// double, two spare bytes, the format code and the format extra (20 bytes); a
// text cell holds its NUL-terminated text from byte 4 (length + 5, raised to
// even); a cell with only an alignment is the 4-byte word.
//
// The merge rules let a caller set only a value, only a format or only an
// alignment and keep the rest of what is stored.
#pragma once

#include <cstdint>
#include <cstring>

#include "platform/memory/memory.h"

// Flag bits of a cell (the low three bits of a stored byte are the alignment).
enum : uint8_t {
  kCellText = 0x80,
  kCellValue = 0x40,
  kCellDate = 0x20,
  kCellFormat = 0x10,
  kCellAlign = 0x08,
};

constexpr int16_t kDateFormatCode = -32768;  // given to a date value with no format
constexpr int32_t kMaxStoredCell = 260;
constexpr int32_t kStoredValueSize = 14;      // a value cell
constexpr int32_t kStoredFormattedSize = 20;  // a value with its format

#pragma pack(push, 2)
struct tCell {
  uint8_t flags;
  uint8_t alignment;  // 0..7
  union {
    char text[256];   // NUL-terminated, at most 255 characters
    struct {
      double value;
      uint16_t spare;
      int16_t formatCode;
      uint32_t formatExtra;
    } number;
  };
};
#pragma pack(pop)
static_assert(sizeof(tCell) == 258, "the exchange record is 258 bytes");

// Offsets inside a stored cell.
enum : int32_t {
  kInsideValue = 4,
  kInsideFormat = 14,
  kInsideExtra = 16,
  kInsideText = 4,
};

// The stored size of a text cell of length characters.
inline int32_t CDTextSize(int32_t length) { return (length + 5 + 1) & ~1; }
// The size of a stored cell. `room` bounds how far its text may be looked for;
// a text without its NUL inside `room` answers a size beyond room. Inline:
// every read of the grid sizes the cell it reads.
inline int32_t CDInSize(const char* stored, int32_t room = kMaxStoredCell) {
  const uint8_t flags = reinterpret_cast<const uint8_t*>(stored)[3];
  if (flags & kCellText) {
    int32_t limit = room - kInsideText;
    if (limit > 256) limit = 256;
    if (limit < 0) limit = 0;
    const int32_t length = int32_t(strnlen(stored + kInsideText, size_t(limit)));
    return length == limit ? room + 1 : CDTextSize(length);  // no NUL inside: too big
  }
  if (flags & kCellFormat) return kStoredFormattedSize;
  if (flags & kCellValue) return kStoredValueSize;
  return 4;
}
// The size the cell needs once record is merged into stored (null: none yet);
// 0 removes the cell, a negative answer is an error number negated (-2101).
// A date value onto an unformatted cell gains the date format in record.
int32_t CDOutSize(tCell* record, const char* stored);
// Merges record into stored, which already has the size CDOutSize answered.
void CDMoveIn(const tCell* record, char* stored);
// Unpacks a stored cell (null: an empty record).
void CDMoveOut(const char* stored, tCell* record);

// The index word's low 24 bits (inline: every walk of the grid reads it).
inline uint32_t CellBackRef(const char* stored) {
  uint32_t word;
  std::memcpy(&word, stored, 4);
  return word & 0xFFFFFFu;
}
inline void SetCellBackRef(char* stored, uint32_t index) {
  uint32_t word;
  std::memcpy(&word, stored, 4);
  word = (word & 0xFF000000u) | (index & 0xFFFFFFu);
  std::memcpy(stored, &word, 4);
}
