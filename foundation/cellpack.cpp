// Packing, unpacking and merging of cell records.
#include "foundation/cellpack.h"

#include <cstring>

namespace {

uint8_t& Byte(char* stored) { return reinterpret_cast<uint8_t*>(stored)[3]; }
uint8_t Byte(const char* stored) { return reinterpret_cast<const uint8_t*>(stored)[3]; }

int32_t RecordTextLength(const tCell* record) {
  return int32_t(strnlen(record->text, sizeof record->text));
}

}  // namespace

int32_t CDOutSize(tCell* record, const char* stored) {
  uint8_t flags = record->flags;
  if (flags == 0) return 0;
  if (flags & kCellText) {
    int32_t length = RecordTextLength(record);
    return length == 0 ? 0 : CDTextSize(length);
  }
  if (flags & kCellFormat) {
    if (stored && (Byte(stored) & kCellText) && !(flags & kCellValue)) return -2101;
    return kStoredFormattedSize;
  }
  if (flags & kCellValue) {
    if (!stored) return kStoredValueSize;
    bool storedFormat = Byte(stored) & kCellFormat;
    if ((flags & kCellDate) && !storedFormat) {
      record->flags |= kCellFormat;
      record->number.formatCode = kDateFormatCode;
      return kStoredFormattedSize;
    }
    return storedFormat ? kStoredFormattedSize : kStoredValueSize;
  }
  if (flags & kCellAlign) {
    if (!stored) return 4;
    int32_t size = CDInSize(stored);
    return size < 4 ? 4 : size;
  }
  return 0;
}

// A record that brings a text stores its text alone: the value and format
// bytes would go where the text goes, or behind the end of the cell, which is
// sized by its text. Skipping them leaves the flags byte as it would be, since
// the text step clears whatever they set.
void CDMoveIn(const tCell* record, char* stored) {
  uint8_t flags = record->flags;
  uint8_t& b = Byte(stored);
  bool textOnly = (flags & kCellText) && RecordTextLength(record) > 0;
  if ((flags & kCellValue) && !textOnly) {
    std::memcpy(stored + kInsideValue, &record->number.value, 8);
    b &= uint8_t(~kCellText);
    if (!(flags & kCellDate) && (b & kCellDate)) {
      b &= uint8_t(~kCellDate);
      if (b & kCellFormat) std::memset(stored + kInsideFormat, 0, 2);
    }
  }
  if ((flags & kCellFormat) && !textOnly) {
    std::memcpy(stored + kInsideFormat, &record->number.formatCode, 2);
    std::memcpy(stored + kInsideExtra, &record->number.formatExtra, 4);
    b &= uint8_t(~kCellText);
  }
  if (flags & kCellText) {
    int32_t length = RecordTextLength(record);
    if (length == 0) return;
    std::memcpy(stored + kInsideText, record->text, size_t(length));
    stored[kInsideText + length] = 0;
    b &= uint8_t(~(kCellValue | kCellDate | kCellFormat));
  }
  if (flags & kCellAlign)
    b = uint8_t((b & 0xF8) | (record->alignment & 7) | flags);
  else
    b |= flags;
  if ((b & 7) == 0) b &= uint8_t(~kCellAlign);
  if ((flags & kCellText) && (flags & kCellFormat) && record->number.formatCode == 0)
    b &= uint8_t(~kCellFormat);
  // A text cell holds no number: its value and date flags would have a
  // reader take the text's bytes for one.
  if (b & kCellText) b &= uint8_t(~(kCellValue | kCellDate));
}

void CDMoveOut(const char* stored, tCell* record) {
  if (!stored) {
    record->flags = 0;
    record->alignment = 0;
    record->number.value = 0.0;
    record->number.formatCode = 0;
    record->number.formatExtra = 0;
    return;
  }
  uint8_t b = Byte(stored);
  record->number.value = 0.0;
  record->number.formatCode = 0;
  if (b & kCellText) {
    // A text cell's bytes from offset 4 are its text, whatever else is flagged.
    int32_t length = int32_t(strnlen(stored + kInsideText, 255));
    std::memcpy(record->text, stored + kInsideText, size_t(length));
    record->text[length] = 0;
  } else {
    if (b & kCellValue) std::memcpy(&record->number.value, stored + kInsideValue, 8);
    if (b & kCellFormat) {
      std::memcpy(&record->number.formatCode, stored + kInsideFormat, 2);
      std::memcpy(&record->number.formatExtra, stored + kInsideExtra, 4);
    }
  }
  record->alignment = b & 7;
  record->flags = b & 0xF8;
  // A damaged or foreign grid may flag a text as a value too: its bytes are
  // still a text, never a number.
  if (b & kCellText) record->flags &= uint8_t(~(kCellValue | kCellDate));
}
