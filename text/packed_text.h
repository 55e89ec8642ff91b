// Packed styled text: the one-block stored form of a TX.
//
// A packed text is a head, the 102-byte TxRecord and the contents of the
// record's handles one after the other: ruler, format runs, line records, the
// rotation record when there is one, and the characters. Documents, the
// clipboard, templates and libraries keep texts in this form; TXPack writes
// version 3 and TXUnpack also reads versions 0 to 2, whose head is shorter,
// whose record lacks its rotation handle, and whose runs (version 0) and
// ruler header (versions 0 and 1) are narrower.
//
// A packed block comes from files: TXUnpack checks every block size, count
// and length it holds against the block before it copies anything.
#pragma once

#include <cstddef>
#include <cstdint>

#include "drawkit/element_table.h"
#include "platform/memory/memory.h"
#include "text/styled_text.h"

#pragma pack(push, 2)

// The head of a version-3 packed text (128 bytes); the blocks follow it.
struct TxPackedRecord {
  uint8_t version;        // 3
  uint8_t zero;
  int32_t totalHeight;    // CalcTotalHeight, large units
  int32_t rulerSize;
  int32_t formatSize;
  int32_t lineSize;
  int32_t rotationSize;   // 0 when the text is not rotated
  int32_t textSize;
  TxRecord record;        // its handle fields hold nothing meaningful
};
static_assert(sizeof(TxPackedRecord) == 128, "TxPackedRecord is 128 bytes");
static_assert(offsetof(TxPackedRecord, rulerSize) == 6 && offsetof(TxPackedRecord, textSize) == 22 &&
                  offsetof(TxPackedRecord, record) == 26,
              "TxPackedRecord field offsets");

// The head of versions 0 to 2 (22 bytes), followed by the first 98 bytes of
// the record; the blocks start at 120.
struct TxPackedRecordV2 {
  uint8_t version;
  uint8_t zero;
  int32_t totalHeight;
  int32_t rulerSize;
  int32_t formatSize;
  int32_t lineSize;
  int32_t textSize;
};
static_assert(sizeof(TxPackedRecordV2) == 22, "the older packed head is 22 bytes");

#pragma pack(pop)

constexpr uint8_t kPackedTextVersion = 3;
constexpr int32_t kPackedHeadSize = 128;
constexpr int32_t kOldPackedHeadSize = 120;   // the 22-byte head and 98 bytes of record

// The version-3 packed form of a TX; null when it cannot be allocated or the
// TX is not a live handle.
Handle TXPack(TxHandle tx);
// A TX rebuilt from a packed block for the window (StaticTX when StaticTXIsOK
// is set and it is free). Null for a null or stale handle, a version above 3,
// a block size, count or length that does not fit the block, or short memory;
// nothing is left allocated then.
TxHandle TXUnpack(uint32_t window, Handle packed);
// The text attributes of a packed text's first format run and its alignment,
// read in place: info is cleared and filled. A rich text's attributes are
// those of its first character, read from its RTF (GetSelAttrib's reader).
// False when the block is not a packed text or holds no first run.
bool TXScanPackedFormats(Handle packed, TextElement* info);
// The height of the text: the heights of its lines, without a last line that
// holds only the closing space after a wrapped line.
int32_t CalcTotalHeight(TxHandle tx);
