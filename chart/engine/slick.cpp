// The gathered slick: the chart's ranges copied into one cell grid.
#include "chart/engine/slick.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "foundation/chart_kinds.h"
#include "chart/engine/chart_list.h"
#include "chart/engine/chart_records.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/gather.h"
#include "document/notebook_services.h"
#include "document/sheet_tokens.h"
#include "foundation/cellgrid.h"
#include "foundation/liststore.h"
#include "platform/memory/owned_handle.h"

SlickHandles s_slick;

namespace {

Handle s_slickSheet = nullptr;

// Columns per series from the General flags.
int16_t ColumnsPerSeries(uint32_t flags) {
  if (!(flags & 0x80)) return 1;
  if (!(flags & 0x100)) return 2;
  if (!(flags & 0x800000)) return 3;
  return (flags & 0x80000000u) ? 5 : 4;
}

int16_t SubtypeColumn(int16_t subtype) {
  switch (subtype) {
    case 0x300: return 2;
    case 0x600: return 3;
    case 0x100: return 4;
    case 0x200: return 5;
    case 0x400: return 6;
    default: return 1;
  }
}

// The first output cell and direction of a data type; false when it would
// lie beyond column 255.
bool Place(Handle cells, int16_t type, int16_t seriesCount, int16_t* row, int16_t* column, bool* down) {
  int16_t role = int16_t(type & 0x7000), series = int16_t(type & 0xFF);
  int16_t per = ColumnsPerSeries(theGeneral.flags);
  *down = role != 0x4000;
  switch (role) {
    case 0x6000: *row = 0; *column = 0; return true;
    case 0x4000: *row = 0; *column = 1; return true;
    case 0x2000: *row = 1; *column = 0; return true;
    case 0x3000: {
      *row = 1;
      int32_t at = 1;
      int32_t size = CellGetSize(cells);
      if (size) {
        CellRect r{0, 0, CellSizeRows(size), CellSizeColumns(size)};
        if (CellLastInRect(cells, 0xC0, &r) == 0) at = r.right + 1;
      }
      int32_t least = int32_t(seriesCount) * per + 1;
      if (at < least) at = least;
      if (at > 255) return false;
      *column = int16_t(at);
      return true;
    }
    default:
      *row = 1;
      *column = int16_t(SubtypeColumn(int16_t(type & 0x0F00)) + (series - 1) * per);
      return true;
  }
}

// Visits the data items of the chart's gather in order, the header's series
// count taken on the way: visit(id, ranges, item, size, seriesCount), item
// at its range count; a false answer stops the walk.
template <typename Visit>
void VisitGatherItems(Handle list, int16_t chartId, Visit visit) {
  int16_t seriesCount = 0;
  const int32_t off = GatherOffsetOf(list, chartId);
  for (int16_t n = 1;; n++) {
    int16_t id;
    const int32_t at = GetNthOffset(list, off, n, &id);
    if (!at) return;
    const int32_t size = GetItemSize(list, off, id);
    if (size < 2) continue;
    const uint8_t* item = reinterpret_cast<const uint8_t*>(*list + off + at);
    int16_t ranges;
    std::memcpy(&ranges, item, 2);
    if (id == kGatherHeader) {
      seriesCount = ranges;
      continue;
    }
    if (!visit(id, ranges, item, size, seriesCount)) return;
  }
}

// Makes room in the copy, before any cell goes in, for what the gather's
// ranges will bring: every range's cells as formatted values, in the grid
// their places give. Without it the copy grows a range at a time and is
// moved again and again, and the memory layer's geometric growth leaves up to
// half the block unused. The room is a hint only: the copy's contents are
// what they would be without it.
void ReserveCopy(Handle cells, Handle list, int16_t chartId, const std::vector<int16_t>& inSheet) {
  int64_t values = 0, lastRow = -1, lastColumn = -1;
  VisitGatherItems(list, chartId, [&](int16_t id, int16_t ranges, const uint8_t* item, int32_t size,
                                      int16_t seriesCount) {
    if (ranges < 0 || 2 + 12 * int32_t(ranges) > size) return true;
    if (std::find(inSheet.begin(), inSheet.end(), id) != inSheet.end()) return true;
    int64_t length = 0;
    for (int16_t i = 0; i < ranges; i++) {
      Range r;
      std::memcpy(&r, item + 2 + 12 * i, sizeof r);
      const int64_t count = r.left == r.right ? int64_t(r.bottom) - r.top + 1 : int64_t(r.right) - r.left + 1;
      if (count > 0) length += count;
    }
    int16_t row, column;
    bool down;
    if (!length || !Place(cells, id, seriesCount, &row, &column, &down)) return true;
    values += length;
    lastRow = std::max(lastRow, down ? row + length - 1 : int64_t(row));
    lastColumn = std::max(lastColumn, down ? int64_t(column) : column + length - 1);
    return true;
  });
  if (!values || lastRow > INT16_MAX || lastColumn > INT16_MAX ||
      (lastRow + 1) * (lastColumn + 1) > kMaxCellPositions || values * kStoredFormattedSize > INT32_MAX / 2)
    return;
  CellReserve(cells, int16_t(lastRow), int16_t(lastColumn), int32_t(values * kStoredFormattedSize));
}

// The value series of a build's gather read in the sheet in place: each in
// one range, at a place of the copy no other value series shares (a copy
// merges cells that meet), and none read series beside series (summation by
// series reads the copy's columns side by side). Empty when any is not so.
std::vector<int16_t> ValuesInSheet(Handle list, int16_t chartId) {
  std::vector<int16_t> inSheet;
  if (theGeneral.flags & kGeneralSeriesSummation) return inSheet;
  std::vector<int16_t> columns;
  bool apart = true;
  VisitGatherItems(list, chartId, [&](int16_t id, int16_t ranges, const uint8_t* item, int32_t size,
                                      int16_t seriesCount) {
    const int16_t role = int16_t(id & 0x7000);
    if (role == 0x2000 || role == 0x3000 || role == 0x4000 || role == 0x6000) return true;
    int16_t row, column;
    bool down;
    // Every column a run of the copy takes counts, read in place or not.
    if (!Place(nullptr, id, seriesCount, &row, &column, &down) ||
        std::find(columns.begin(), columns.end(), column) != columns.end())
      return apart = false;
    columns.push_back(column);
    if (role != 0x1000 || ranges != 1 || size < 14) return true;
    Range r;
    std::memcpy(&r, item + 2, sizeof r);
    const int32_t count = r.left == r.right ? int32_t(r.bottom) - r.top + 1 : int32_t(r.right) - r.left + 1;
    if (count > 0 && count <= INT16_MAX) inSheet.push_back(id);
    return true;
  });
  if (!apart) inSheet.clear();
  return inSheet;
}

// The form entry of a value series read in the sheet where its range lies.
int16_t AddSheetFormEntry(Handle form, int16_t id, const uint8_t* list) {
  Range r;
  std::memcpy(&r, list + 2, sizeof r);
  const bool alongRows = r.left == r.right;
  const int16_t count = int16_t(alongRows ? r.bottom - r.top + 1 : r.right - r.left + 1);
  FormEntry e{int16_t((alongRows ? 0 : 1) | kFormInSheet), r.top, r.left, count};
  return SetListItem(form, 0, id, &e, sizeof e);
}

}  // namespace

int16_t AddCellsAndForm(Handle cells, Handle form, Handle sheetCells, int16_t type, const uint8_t* list,
                        int16_t seriesCount, bool withCells) {
  int16_t row, column;
  bool down;
  if (!Place(cells, type, seriesCount, &row, &column, &down)) return kSlickBadColumn;
  int16_t n;
  std::memcpy(&n, list, 2);
  int16_t total = 0;
  for (int16_t i = 0; i < n; i++) {
    Range r;
    std::memcpy(&r, list + 2 + 12 * i, sizeof r);
    if (withCells && (type & 0x7000) == 0x3000) {
      CellRect c{r.top, r.left, r.bottom, r.right};
      if (CellLastInRect(sheetCells, 0xC0, &c) != 0 || c.bottom < c.top) continue;
      r.bottom = c.bottom;
      r.right = c.right;
    }
    bool alongRows = r.left == r.right;
    int16_t count = int16_t(alongRows ? r.bottom - r.top + 1 : r.right - r.left + 1);
    if (withCells && count > 0) {
      // The copy grows once to hold the whole range, not a row at a time.
      const int16_t last = int16_t(total + count - 1);
      if (CellExpandSize(cells, down ? int16_t(row + last) : row, down ? column : int16_t(column + last)) != 0)
        return kChartCannotStore;
      const CellLine source{r.top, r.left, alongRows};
      const CellLine target{down ? int16_t(row + total) : row, down ? column : int16_t(column + total), down};
      if (int16_t err = CellCopyLine(sheetCells, source, cells, target, count)) return err;
    }
    total = int16_t(total + count);
  }
  return AddFormEntry(form, type, down, row, column, total);
}

int16_t AddHeaderForm(Handle form, int16_t id, int16_t seriesCount) {
  int16_t rec[2] = {seriesCount, 0};
  return SetListItem(form, 0, id, rec, sizeof rec);
}

int16_t AddFormEntry(Handle form, int16_t id, bool runsDown, int16_t row, int16_t column, int16_t count) {
  FormEntry e{int16_t(runsDown ? 0 : 1), row, column, count};
  return SetListItem(form, 0, id, &e, sizeof e);
}

int16_t GetFormEntry(Handle form, int16_t id, FormEntry* entry) {
  if (!form) return kListNoItem;
  return GetListItem(form, 0, id, entry, sizeof *entry);
}

int32_t GetFirstRangePtr(Handle list, int32_t gather) {
  if (!list || !gather) return 0;
  uint16_t count = GetListCount(list, gather);
  for (int16_t n = 1; n <= int16_t(count); n++) {
    int16_t id;
    int32_t at = GetNthOffset(list, gather, n, &id);
    if (!at || id == kGatherHeader) continue;
    int16_t ranges;
    std::memcpy(&ranges, *list + gather + at, 2);
    if (ranges >= 1) return gather + at + 2;
  }
  return 0;
}

int16_t GetFirstRange(Handle list, Range* range, int32_t off) {
  int32_t at = GetFirstRangePtr(list, off);
  if (!at) return kChartNoGatherList;
  std::memcpy(range, *list + at, sizeof *range);
  return 0;
}

void DeleteSlick() {
  for (Handle* h : {&s_slick.form, &s_slick.cells}) {
    if (*h) mem::DisposeHandle(*h);
    *h = nullptr;
  }
  s_slickSheet = nullptr;
}

Handle GetSlickSheetCells() { return s_slickSheet; }

void SetSlickSheetCells(Handle sheetCells) { s_slickSheet = sheetCells; }

int16_t CopySlickSheetValues() {
  Handle form = s_slick.form, cells = s_slick.cells;
  if (!form || !cells) return 0;
  int16_t header[2] = {};
  GetListItem(form, 0, kGatherHeader, header, sizeof header);
  std::vector<std::pair<int16_t, FormEntry>> runs;
  for (int16_t n = 1; n <= int16_t(GetListCount(form, 0)); n++) {
    int16_t id;
    FormEntry e;
    if (!GetNthOffset(form, 0, n, &id) || id == kGatherHeader || GetFormEntry(form, id, &e) != 0) continue;
    if (e.flags & kFormInSheet) runs.emplace_back(id, e);
  }
  if (!runs.empty() && !s_slickSheet) return kChartNoGatherList;
  // The sheet stays the one stale readers of the slick's entries read.
  for (const auto& [id, e] : runs) {
    int16_t row, column;
    bool down;
    if (!Place(cells, id, header[0], &row, &column, &down)) return kSlickBadColumn;
    const int16_t last = int16_t(e.count - 1);
    if (CellExpandSize(cells, down ? int16_t(row + last) : row, down ? column : int16_t(column + last)) != 0)
      return kChartCannotStore;
    const CellLine source{e.row, e.column, !(e.flags & 1)};
    if (int16_t err = CellCopyLine(s_slickSheet, source, cells, CellLine{row, column, down}, e.count)) return err;
    if (int16_t err = AddFormEntry(form, id, down, row, column, e.count)) return err;
  }
  return 0;
}

int16_t InitSlick(int16_t chartId, int16_t withCells) {
  DeleteSlick();
  if (theChartType == kOrgKind || theChartType == kBulletKind) return 0;
  Handle list = GetGatherList();
  if (!list) return kChartNoGatherList;
  int32_t off = GatherOffsetOf(list, chartId);
  if (!off) return ListError ? ListError : int16_t(kListNoItem);
  mem::OwnedHandle ownedForm(NewListHandle(kListSorted));
  const Handle form = ownedForm.Get();
  if (!form) return ListError;
  mem::OwnedHandle ownedCells(withCells ? CellNewHandle() : nullptr);
  const Handle cells = ownedCells.Get();
  Handle sheetCells = nullptr;
  int16_t err = 0;
  if (withCells) {
    Range first;
    if (!cells) {
      err = kChartCannotStore;
    } else if (GetFirstRange(list, &first, off) != 0 ||
               !(sheetCells = SheetToData(GetCurrentNoteBook(), first.sheet))) {
      err = kChartNoGatherList;
    }
  }
  std::vector<int16_t> inSheet;
  if (!err && withCells == kSlickValuesInSheet) inSheet = ValuesInSheet(list, chartId);
  if (!err && withCells) ReserveCopy(cells, list, chartId, inSheet);
  int16_t seriesCount = 0;
  for (int16_t n = 1; !err; n++) {
    int16_t id;
    off = GatherOffsetOf(list, chartId);
    int32_t at = GetNthOffset(list, off, n, &id);
    if (!at) break;
    int32_t size = GetItemSize(list, off, id);
    std::vector<uint8_t> item(static_cast<size_t>(size) + 2, 0);
    std::memcpy(item.data(), *list + off + at, size_t(size));
    if (id == kGatherHeader) {
      std::memcpy(&seriesCount, item.data(), 2);
      err = AddHeaderForm(form, 1, seriesCount);
    } else if (std::find(inSheet.begin(), inSheet.end(), id) != inSheet.end()) {
      err = AddSheetFormEntry(form, id, item.data());
    } else {
      err = AddCellsAndForm(cells, form, sheetCells, id, item.data(), seriesCount, withCells != 0);
    }
  }
  if (err) return err;
  s_slick.form = ownedForm.Release();
  s_slick.cells = ownedCells.Release();

  if (!inSheet.empty()) s_slickSheet = sheetCells;
  return 0;
}

Handle GetSlickForm() {
  if (!s_slick.form && InitSlick(theChartID, 1) != 0) return nullptr;
  return s_slick.form;
}

Handle GetSlickCells() {
  if (!s_slick.cells && InitSlick(theChartID, 1) != 0) return nullptr;
  return s_slick.cells;
}
