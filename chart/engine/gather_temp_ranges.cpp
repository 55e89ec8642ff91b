// The temporary series of a discontiguous selection, and the cells the
// gather takes off their ends.
#include <cstring>
#include <vector>

#include "chart/engine/gather.h"
#include "document/notebook_records.h"
#include "document/notebook_services.h"
#include "document/sheet_tokens.h"
#include "foundation/cellgrid.h"
#include "foundation/liststore.h"

namespace {

// The three variables below are shared state for one run of MakeTempRanges, which sets them before
// any cell is handled. FillRange stamps SheetID into each record, and StoreSeries files the series
// in hand under SeriesID in TempList, so neither works for a run that has not been started.
Handle TempList;
int16_t SheetID;
int16_t SeriesID;

int16_t CountOf(const uint8_t* list) {
  int16_t n;
  std::memcpy(&n, list, 2);
  return n;
}

// Records start after the two-byte count and are 12 bytes each: record 0 lies at byte 2, record 1
// at byte 14. The caller must check i against the count.
Range RangeAt(const uint8_t* list, int16_t i) {
  Range r;
  std::memcpy(&r, list + 2 + 12 * i, sizeof r);
  return r;
}

// Both halves pass through uint16_t so that a negative column cannot spill sign bits into the row.
// Row 3, column 5 gives 0x00030005; the answer 0xFFFFFFFF for "no cell" reads as row -1, column
// -1.
uint32_t Pack(int16_t row, int16_t column) { return uint32_t(uint16_t(row)) << 16 | uint16_t(column); }

}  // namespace

std::vector<CellRect> SelectionRects(const SheetRec* sheet) {
  std::vector<CellRect> rects{CellRect{sheet->selTop, sheet->selLeft, sheet->selBottom, sheet->selRight}};
  Handle extra = sheet->extra;
  // Each further rectangle takes 8 bytes; a shorter tail is ignored by the division.
  for (int32_t i = 0; extra && i < mem::GetSize(extra) / 8; i++) {
    CellRect r;
    std::memcpy(&r, *extra + 8 * i, 8);
    rects.push_back(r);
  }
  return rects;
}

bool FillRange(Handle* current, int16_t top, int16_t left, int16_t bottom, int16_t right) {
  if (!*current) {
    *current = mem::NewClearHandle(2);
    if (!*current) return false;
  }
  int32_t size = mem::GetSize(*current);
  // The block grows before anything is written, so a refused growth leaves the count and the
  // earlier records as they were. The handle is dereferenced again afterwards because resizing may
  // move the block.
  if (mem::SetSize(*current, size + 12) != kNoErr) return false;
  Range r{SheetID, 0, top, left, bottom, right};
  std::memcpy(**current + size, &r, sizeof r);
  int16_t n = int16_t(CountOf(reinterpret_cast<uint8_t*>(**current)) + 1);
  std::memcpy(**current, &n, 2);
  return true;
}

bool StoreSeries(Handle* current) {
  if (!*current) return true;
  if (SetListItem(TempList, 0, SeriesID, **current, mem::GetSize(*current)) != 0) return false;
  mem::DisposeHandle(*current);
  *current = nullptr;
  // The id advances only after a successful store, which keeps the series numbered 1, 2, 3 without
  // gaps.
  SeriesID++;
  return true;
}

Handle MakeTempRanges(Handle cells) {
  SheetRec* sheet = CurrentSheet(GetCurrentNoteBook());
  if (!sheet) return nullptr;
  // On a data sheet each column of a rectangle is a series, on other sheets each row.
  bool columns = (sheet->flags & kSheetData) != 0;
  SheetID = sheet->id;
  TempList = NewListHandle(kListRange);
  if (!TempList) return nullptr;
  SeriesID = 1;
  mem::OwnedHandle owned(TempList);
  Handle current = nullptr;
  bool ok = true;
  int16_t remembered = -1;
  for (CellRect r : SelectionRects(sheet)) {
    if (!ok) break;
    if (CellLastInRect(cells, 0xC0, &r) != 0 || r.bottom < r.top) continue;
    int16_t n = int16_t((columns ? r.right - r.left : r.bottom - r.top) + 1);
    int16_t first = columns ? r.left : r.top;
    // A one-line rectangle on the same line as the one before extends that series. On a data
    // sheet, rows 1 to 5 and then rows 8 to 9 of column 2 become one series with two ranges.
    if (current && n == 1 && first == remembered) {
      ok = FillRange(&current, r.top, r.left, r.bottom, r.right);
      continue;
    }
    ok = StoreSeries(&current);
    if (!ok) break;
    if (n == 1) {
      ok = FillRange(&current, r.top, r.left, r.bottom, r.right);
      // This series stays in hand, since the next rectangle may continue it.
      remembered = first;
    } else {
      for (int16_t k = 0; ok && k < n; k++) {
        int16_t at = int16_t(first + k);
        if (columns)
          ok = FillRange(&current, r.top, at, r.bottom, at);
        else
          ok = FillRange(&current, at, r.left, at, r.right);
        ok = ok && StoreSeries(&current);
      }
      // The lines of a wider rectangle are each stored at once, so nothing is left for a later
      // rectangle to join.
      remembered = -1;
    }
  }
  ok = ok && StoreSeries(&current);
  // A series a short store left in hand goes with the list.
  mem::OwnedHandle unstored(current);
  TempList = nullptr;
  return ok ? owned.Release() : nullptr;
}

uint32_t GetCellN(const uint8_t* list, int16_t mode) {
  int16_t n = CountOf(list);
  if (n <= 0) return 0xFFFFFFFFu;
  Range r = RangeAt(list, 0);
  if (mode != 0) return Pack(r.top, r.left);
  bool single = r.top == r.bottom && r.left == r.right;
  if (single) {
    // A one-cell range has no second cell of its own, so the next range supplies it; a series of
    // just one cell answers that cell again.
    if (n > 1) {
      Range next = RangeAt(list, 1);
      return Pack(next.top, next.left);
    }
    return Pack(r.top, r.left);
  }
  if (r.left == r.right) return Pack(int16_t(r.top + 1), r.left);
  return Pack(r.top, int16_t(r.left + 1));
}

uint32_t StripCell(Handle h) {
  uint8_t* list = reinterpret_cast<uint8_t*>(*h);
  int16_t n = CountOf(list);
  if (n <= 0) return 0xFFFFFFFFu;
  Range r = RangeAt(list, 0);
  uint32_t cell = Pack(r.top, r.left);
  if (r.top == r.bottom && r.left == r.right) {
    int32_t size = mem::GetSize(h);
    // The later records move down over the first before the block shrinks. With two ranges the
    // size is 26, so 12 bytes move and 14 remain; with one range nothing moves and only a count of
    // 0 is left.
    std::memmove(list + 2, list + 14, size_t(size - 14));
    n--;
    std::memcpy(list, &n, 2);
    mem::SetSize(h, size - 12);
    return cell;
  }
  if (r.right > r.left)
    r.left++;
  else
    r.top++;
  std::memcpy(list + 2, &r, sizeof r);
  return cell;
}
