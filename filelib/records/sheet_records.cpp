// Sheet records: the Windows sheet's operators.
#include "filelib/records/sheet_records.h"

#include <algorithm>

#include "filelib/core/errors.h"
#include "filelib/core/memmanager.h"
#include "filelib/core/memory.h"
#include "filelib/streams/memory_streams.h"
#include "filelib/streams/stream.h"

namespace QPIO {

namespace {

void ReleaseBlock(Handle h) {
  if (!h) return;
  if (TheMemManager().IsTracked(h)) QPIODisposeHandle(h);
  else mem::DisposeHandle(h);
}

int32_t Remaining(const QPStream& s) { return s.GetLength() - s.GetMarker(); }

// A count of records of at least minBytes each that the stream can hold.
int32_t ReadCount(QPStream& s, int32_t minBytes) {
  int32_t n;
  s >> n;
  if (n < 0 || int64_t(n) * minBytes > Remaining(s)) LException::Throw(kErrBadStoredSize, "Bad record count");
  return n;
}

void WriteBlockOf(QPStream& s, Handle h) {
  const int32_t size = h ? mem::GetSize(h) : 0;
  s << size;
  if (size > 0) {
    int32_t count = size;
    int32_t err = s.PutBytesNoAlignment(*h, count);
    if (err) LException::Throw(err);
  }
}

Handle ReadBlockOf(QPStream& s) {
  int32_t size = ReadCount(s, 1);
  Handle h = QPIONewHandle(size);
  if (!h) LException::Throw(mem::LastError());
  if (size > 0) {
    int32_t count = size;
    int32_t err = s.GetBytesNoAlignment(*h, count);
    if (err || count != size) {
      QPIODisposeHandle(h);
      LException::Throw(err ? err : kReadErr);
    }
  }
  return h;
}

}  // namespace

void WriteOccupiedCount(QPStream& s, int32_t count) {
  if (count < 32768) {
    s << int16_t(count);
  } else {
    s << int16_t(-1) << count;
  }
}

namespace {

// The occupied-cell list: a 32-bit column and row for each cell. Outside
// any structure no value is padded, so the pairs move in runs.
constexpr size_t kPairRun = 512;

uint32_t InStreamOrder(const QPStream& s, int32_t v) {
  return s.ShouldSwap() ? __builtin_bswap32(uint32_t(v)) : uint32_t(v);
}

void WriteOccupiedCells(QPStream& s, const std::vector<ValidWinCell>& cells) {
  if (s.GetStructDepth() != 0) {
    for (const ValidWinCell& c : cells) s << c.column << c.row;
    return;
  }
  uint32_t run[2 * kPairRun];
  for (size_t at = 0; at < cells.size(); at += kPairRun) {
    const size_t n = std::min(kPairRun, cells.size() - at);
    for (size_t i = 0; i < n; i++) {
      run[2 * i] = InStreamOrder(s, cells[at + i].column);
      run[2 * i + 1] = InStreamOrder(s, cells[at + i].row);
    }
    s.WriteBlock(run, int32_t(8 * n));
  }
}

void ReadOccupiedCells(QPStream& s, int32_t count, std::vector<ValidWinCell>& cells) {
  if (s.GetStructDepth() != 0) {
    for (int32_t i = 0; i < count; i++) {
      ValidWinCell c;
      s >> c.column >> c.row;
      cells.push_back(c);
    }
    return;
  }
  uint32_t run[2 * kPairRun];
  for (size_t at = 0; at < size_t(count > 0 ? count : 0); at += kPairRun) {
    const size_t n = std::min(kPairRun, size_t(count) - at);
    s.ReadBlock(run, int32_t(8 * n));
    for (size_t i = 0; i < n; i++)
      cells.push_back({int32_t(InStreamOrder(s, int32_t(run[2 * i]))), int32_t(InStreamOrder(s, int32_t(run[2 * i + 1])))});
  }
}

}  // namespace

int32_t ReadOccupiedCount(QPStream& s) {
  int16_t small;
  s >> small;
  int32_t count = small;
  if (small == -1) s >> count;
  if (count < 0 || int64_t(count) * 8 > Remaining(s)) LException::Throw(kErrBadStoredSize, "Bad cell count");
  return count;
}

QPStream& operator<<(QPStream& s, WinDataSheet& sheet) {
  if (!s.DataOutput()) return s;
  const VPRInfo& vpr = s.GetVPRInfo();
  if (vpr.IsCommonFile()) sheet.name.SetOutputParamsForCommonFile();
  else sheet.name.SetOutputParams(false, -1, vpr.IsWinMem() ? 2 : 1, kStringMFC);

  const bool fromMacGrid = sheet.representation.IsMacMem();
  if (fromMacGrid) {
    sheet.occupiedCells.clear();
    WalkMacGridToWinCells(sheet.macGrid, sheet, nullptr, &sheet.occupiedCells, sheet.columnCount, sheet.rowCount);
  }

  s << sheet.headerKind << sheet.name << sheet.columnCount << sheet.rowCount << sheet.origin;
  for (int32_t v : sheet.sheetSetting1to9) s << v;

  s_uniqueCells.clear();
  s << int32_t(sheet.specialColumns.size());
  for (SpecialColStructs& c : sheet.specialColumns) {
    s << c.columnNumber << c.columnWidth << c.columnFlag << c.columnFormat << c.columnKey;
  }
  s << sheet.defaultRowHeight << int32_t(sheet.specialRows.size());
  for (const SpecialHeights& h : sheet.specialRows) s << h.first << h.second;
  s << sheet.sheetIndex;
  for (int32_t v : sheet.sheetSetting10to13) s << v;

  WriteOccupiedCount(s, int32_t(sheet.occupiedCells.size()));
  WriteOccupiedCells(s, sheet.occupiedCells);

  s_uniqueCells.clear();
  if (fromMacGrid) {
    // The cells, in the order the list above named them.
    int32_t columns = 0, rows = 0;
    WalkMacGridToWinCells(sheet.macGrid, sheet, &s, nullptr, columns, rows);
  } else if (sheet.windowsCells) {
    int32_t count = mem::GetSize(sheet.windowsCells);
    int32_t err = s.PutBytesNoAlignment(*sheet.windowsCells, count);
    if (err) LException::Throw(err);
  }

  if (vpr.IsCommonFile()) {
    WriteBlockOf(s, sheet.attachment1);
    WriteBlockOf(s, sheet.attachment2);
  }
  return s;
}

QPStream& operator>>(QPStream& s, WinDataSheet& sheet) {
  const VPRInfo& vpr = s.GetVPRInfo();
  if (vpr.IsCommonFile()) sheet.name.SetInputParamsForCommonFile();
  else sheet.name.SetInputParams(-1, 1, kStringMFC);

  s >> sheet.headerKind >> sheet.name >> sheet.columnCount >> sheet.rowCount >> sheet.origin;
  for (int32_t& v : sheet.sheetSetting1to9) s >> v;

  s_uniqueCells.clear();
  sheet.specialColumns.clear();
  const int32_t specialColumns = ReadCount(s, 16);
  for (int32_t i = 0; i < specialColumns; i++) {
    SpecialColStructs c;
    s >> c.columnNumber >> c.columnWidth >> c.columnFlag >> c.columnFormat >> c.columnKey;
    sheet.specialColumns.push_back(c);
  }
  s >> sheet.defaultRowHeight;
  sheet.specialRows.clear();
  const int32_t specialRows = ReadCount(s, 8);
  for (int32_t i = 0; i < specialRows; i++) {
    SpecialHeights h;
    s >> h.first >> h.second;
    sheet.specialRows.push_back(h);
  }
  s >> sheet.sheetIndex;
  for (int32_t& v : sheet.sheetSetting10to13) s >> v;

  const int32_t occupied = ReadOccupiedCount(s);
  sheet.occupiedCells.clear();
  sheet.occupiedCells.reserve(size_t(occupied));
  ReadOccupiedCells(s, occupied, sheet.occupiedCells);

  if (sheet.representation.IsMacMem()) {
    sheet.macGrid = WinCellsToMacGrid(s, sheet);
  } else {
    ReleaseBlock(sheet.windowsCells);
    sheet.windowsCells = nullptr;
    const TranslationParams& p = sheet.parameters;
    QPHandleStream cells(TranslationParams(p.GetEndian(), p.GetFloatFormat(), p.GetAlignment(), kOutputStream),
                         sheet.representation);
    cells.SetLength(0);
    s_uniqueCells.clear();
    TranslationData td;
    QPWinCell cell;
    for (int32_t i = 0; i < occupied; i++) cell.Translate(s, cells, td);
    sheet.windowsCells = cells.DetachDataHandle();
  }

  if (vpr.IsCommonFile()) {
    sheet.attachment1 = ReadBlockOf(s);
    sheet.attachment2 = ReadBlockOf(s);
  } else if (vpr.IsWin50File() || vpr.IsWinMem()) {
    sheet.attachment1 = QPIONewHandle(0);
    sheet.attachment2 = QPIONewHandle(0);
  }
  return s;
}

}  // namespace QPIO
