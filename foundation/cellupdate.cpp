// Reading and converting grids of the earlier cell layout.
//
// Every count and offset is taken from the stored head and entries, so each is
// checked against the block before a byte behind it is read.
#include "foundation/cellupdate.h"

#include <cstring>

#include "foundation/cellgrid.h"
#include "foundation/handles.h"
#include "foundation/rawfields.h"
#include "platform/memory/owned_handle.h"

namespace {

constexpr int32_t kEarlierHeadSize = 16;
constexpr int32_t kEarlierNumberData = 16;  // value, spare, format code, format extra

using namespace rawfields;

// The earlier head, checked against the block.
struct Earlier {
  int32_t H;
  int16_t maxRow, maxCol;
  uint32_t dataStart;
  int64_t blockSize;

  int32_t rows() const { return int32_t(maxRow) + 1; }
  int64_t positions() const { return int64_t(rows()) * (int32_t(maxCol) + 1); }
};

int16_t LoadEarlier(Handle h, Earlier* e) {
  if (!IsValidHdl(h)) return kCellUsedBeyondBlock;
  e->blockSize = mem::GetSize(h);
  if (e->blockSize < 4) return kCellUsedBeyondBlock;
  const char* b = *h;
  e->H = R32(b);
  if (e->H < 4 || int64_t(e->H) + kEarlierHeadSize > e->blockSize) return kCellUsedBeyondBlock;
  e->maxRow = R16(b + e->H);
  e->maxCol = R16(b + e->H + 2);
  e->dataStart = RU32(b + e->H + 4);
  if (e->maxRow < 0 || e->maxCol < 0 || e->positions() > kMaxCellPositions) return kCellBadSize;
  if (int64_t(e->dataStart) < kEarlierHeadSize + 4 * e->positions()) return kCellBadDataStart;
  if (int64_t(e->H) + e->dataStart > e->blockSize) return kCellUsedBeyondBlock;
  return 0;
}

void ClearRecord(tCell* record) {
  record->flags = 0;
  record->alignment = 0;
  record->number.value = 0.0;
  record->number.spare = 0;
  record->number.formatCode = 0;
  record->number.formatExtra = 0;
}

// Reads (row, column) of an earlier grid whose head has passed LoadEarlier.
int16_t ReadEarlier(Handle h, const Earlier& e, tCell* record, int16_t row, int16_t column) {
  ClearRecord(record);
  if (row < 0 || row > e.maxRow || column < 0 || column > e.maxCol) return kCellOutside;
  const char* head = *h + e.H;
  uint32_t entry = RU32(head + kEarlierHeadSize + 4 * (int64_t(column) * e.rows() + row));
  uint8_t byte = uint8_t(entry >> 24);
  if ((byte & 0xF8) == 0) return 0;  // only an alignment code: an empty cell

  int64_t at = int64_t(e.H) + e.dataStart + (entry & 0xFFFFFFu);
  int64_t room = e.blockSize - at;
  if (byte & kCellText) {
    if (room < 1) return kCellBadEntry;
    size_t limit = size_t(room < 256 ? room : 256);
    size_t length = strnlen(*h + at, limit);
    if (length == limit) return kCellBadEntry;  // no NUL within the block or 255 characters
    std::memcpy(record->text, *h + at, length);
    record->text[length] = 0;
  } else if (byte & (kCellValue | kCellFormat)) {
    if (room < kEarlierNumberData) return kCellBadEntry;
    std::memcpy(&record->number, *h + at, kEarlierNumberData);
    if (!(byte & kCellValue)) record->number.value = 0.0;
    if (!(byte & kCellFormat)) {
      record->number.formatCode = 0;
      record->number.formatExtra = 0;
    }
  }
  record->flags = byte;
  record->alignment = byte & 7;
  return 0;
}

// The bytes the converted grid stores for its cells other than texts, read
// from the entries alone: the size hint of the conversion.
int64_t ConvertedNumberBytes(Handle h, const Earlier& e) {
  const char* table = *h + e.H + kEarlierHeadSize;
  int64_t bytes = 0;
  for (int64_t i = 0; i < e.positions(); i++) {
    uint8_t byte = uint8_t(RU32(table + 4 * i) >> 24);
    if ((byte & 0xF8) == 0 || (byte & kCellText)) continue;
    if (byte & kCellFormat) bytes += kStoredFormattedSize;
    else if (byte & kCellValue) bytes += kStoredValueSize;
    else bytes += 4;  // an alignment alone
  }
  return bytes;
}

// Puts the saved bytes back into the block.
void Restore(Handle h, Handle saved) {
  int32_t size = mem::GetSize(saved);
  if (mem::SetSize(h, size) == kNoErr) std::memcpy(*h, *saved, size_t(size));
}

}  // namespace

int16_t CellGetZero(Handle h, tCell* record, int16_t row, int16_t column) {
  ClearRecord(record);
  Earlier e;
  if (int16_t err = LoadEarlier(h, &e)) return err;
  return ReadEarlier(h, e, record, row, column);
}

Handle CellUpdate(Handle h) {
  if (!IsValidHdl(h) || mem::GetSize(h) < 4) return nullptr;
  int32_t H = R32(*h);
  if (H < 4 || int64_t(H) + 6 > mem::GetSize(h)) return nullptr;
  if (R16(*h + H + 4) == -1) return CellSanity(h) == 0 ? h : nullptr;

  Earlier e;
  if (LoadEarlier(h, &e) != 0) return nullptr;
  const mem::OwnedHandle ownedSaved(mem::Duplicate(h), &DeleteHandle);
  const Handle saved = ownedSaved.Get();
  if (!saved) return nullptr;

  // The saved copy has the same head at the same place: it needs no new check.
  int64_t numbers = ConvertedNumberBytes(saved, e);
  bool ok = CellClear(h) && CellInit(h) == 0;
  if (ok && numbers <= INT32_MAX) CellReserve(h, e.maxRow, e.maxCol, int32_t(numbers));
  ok = ok && CellSetSize(h, e.maxRow, e.maxCol) == 0;
  for (int32_t row = 0; ok && row <= e.maxRow; row++) {
    for (int32_t column = 0; ok && column <= e.maxCol; column++) {
      tCell cell;
      ok = ReadEarlier(saved, e, &cell, int16_t(row), int16_t(column)) == 0 &&
           CellSet(h, &cell, int16_t(row), int16_t(column)) == 0;
    }
  }
  if (ok) ok = CellSanity(h) == 0;
  if (!ok) Restore(h, saved);
  return ok ? h : nullptr;
}
