// Conversion of the floating-point slots of old stored records between the
// 80-bit extended form kept on disk and the double the program works with.
//
// A 10-byte slot holds, in file form, an 80-bit extended value with its ten
// bytes in little-endian order (significand first); in native form a double
// in its first 8 bytes, the last 2 bytes kept as they were. A table of record
// layouts says which fields of a record are slots. Conversions work only
// while the layout index is published: Naturalization(1) builds it (counted:
// every begin needs its end), LockNaturalization(1) publishes it.
//
// All results are success flags (non-zero on success). Every conversion is
// bounded by the byte size it is given: a record shorter than its layout is
// converted as far as it reaches, never beyond.
#pragma once

#include <cstdint>

#include "platform/memory/fourcc.h"
#include "platform/memory/memory.h"

enum : int16_t {
  kToFileForm = 0,
  kToNative = 1,
};

// Field codes of the layout table: 0 or more bytes kept, one slot, a nested
// layout (-101 to -141), the end of a layout, and the special kinds.
enum : int16_t {
  kNaturalSlot = -1,
  kNaturalFirstStruct = -101,
  kNaturalLastStruct = -141,
  kNaturalEnd = -142,
  kNaturalChartRecord = -143,    // the 2858-byte chart record of format item 101
  kNaturalCountedShorts = -144,  // count n, then n 16-bit values
  kNaturalCountedPairs = -145,   // count n, then n 12-byte entries (layout -108)
  kNaturalTokens = -146,         // one formula token stream
  kNaturalTokenTriple = -147,    // 4 bytes, a -122 record, three token streams
  kNaturalPackedText = -148,     // a packed text with its rotation record
  kNaturalAxis = -107,           // the 166-byte axis record of a chart
  kNaturalGeneral = -105,        // the 58-byte general record of a chart
  kNaturalWindow = -102,         // the 126-byte window record
};

// Counts the users of the layout index: the first begin builds it, the last
// end releases it; an end without a begin answers 0.
uint8_t Naturalization(uint8_t begin);
// Publishes (1) or withdraws (0) the index; fails without an index, or when
// it is already in the asked state.
uint8_t LockNaturalization(uint8_t lock);

// Bytes of one element of a code: the code itself for 0 or more, 10 for a
// slot, a layout's size, 0 otherwise; -1 when no index is published.
int32_t NaturalDataSize(int16_t code);

uint8_t NaturalizeData(void* p, int32_t size, int16_t code, int16_t dir);
uint8_t NaturalizeStructure(void* p, int32_t size, int16_t code, int16_t dir);
uint8_t NaturalizeStructType(void* p, int32_t size, int16_t code, int16_t dir);
uint8_t NaturalizeDataType(void* p, int32_t size, int16_t kind, int16_t dir);
uint8_t NaturalizeDouble(void* slot, int16_t dir);

// Rounds x to `digits` significant digits (13 keeps 13 or 14). A NaN (the
// missing value), an infinity, zero and magnitudes outside 2e-300 to 1e300,
// where the scale factor leaves the range, come back as they are.
long double SetSignificantDigits(long double x, int16_t digits);

// A stored value of a cell or a chart: its first 10 bytes are one slot when
// the kind has bit 0x10 or 0x40.
uint8_t NaturalizeFormatedText(void* p, uint8_t kind, int16_t dir);
// Converts the constants of one formula token stream starting at *p and
// moves *p past it. The stream must end before `end`, else it fails.
uint8_t NaturalizeFormulaTokens(uint8_t** p, const uint8_t* end, int16_t dir);
// The nine slots of a 166-byte axis record.
uint8_t NaturalizeAxisFormat(void* axis, int16_t dir);
// The 80-bit form of a double and back (ten bytes, little-endian).
void DoubleToExtended80(double value, uint8_t out[10]);
long double Extended80ToLong(const uint8_t in[10]);

// --- sections of the legacy sectioned file and keyed lists ----------------

// Converts one item of a keyed list: bytes, length, id, owner id, level,
// direction.
typedef uint8_t (*NaturalItemProc)(uint8_t* item, int32_t length, int16_t id, int16_t owner, int16_t level,
                                   int16_t dir);

// Walks the keyed list that starts `offset` bytes into `h` (host order) and
// hands every item to `converter`. Kinds other than 1 and 2, an odd field at
// byte 6, and counts, offsets or lengths outside the list fail.
uint8_t NaturalList(Handle h, int32_t offset, int16_t level, NaturalItemProc converter, int16_t dir);

// Converts one section of a legacy file in place: cell data (2; the
// selector set for a list of packed texts, clear for the cell grid), the
// chart lists (5; the selector set for a chart's format list, clear for
// its chart data list), the calculation list (13), the window record (18)
// and image and text element data (10 with the element kind 15 or 34 as
// selector); kinds without floating-point slots need nothing. Element data
// of kind 0 fails. A failure shows the format message (context 51).
uint8_t NaturalizeFileSection(int16_t kind, Handle h, int16_t selector, int16_t dir);
// For writing: a converted copy of the handle (null when the conversion
// fails), or the handle itself converted in place when no copy can be made.
// Kinds that need nothing return the handle unchanged.
Handle NaturalizeFileHandle(int16_t kind, Handle h, int16_t selector, int16_t dir);

// One library item by its type: chart data ('CHDA', a keyed list of cell
// grids) is converted; the other known types need nothing; an unknown type
// fails with the format message. Naturalization must have begun.
uint8_t NaturalizeLibraryType(OSType type, Handle h, int16_t dir);

// One template part: part 4 is a 62-byte record with slots; parts 0 to 3
// and 5 need nothing; any other part fails with the format message.
uint8_t NaturalizeTemplatePart(int16_t part, void* p, int32_t size, int16_t dir);
// The preferences record: from its version 22 on, the slots at 1794 and
// 1804 (as far as the record reaches).
uint8_t NaturalizePreferences(Handle prefs, int16_t dir);
