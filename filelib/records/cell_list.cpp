// Cell list: the grid head operators and the three grid walks.
#include "filelib/records/cell_list.h"

#include <algorithm>

#include "filelib/core/errors.h"
#include "filelib/core/memmanager.h"
#include "filelib/core/memory.h"
#include "filelib/records/basic_values.h"
#include "filelib/records/cell_records.h"
#include "filelib/records/sheet_records.h"
#include "filelib/streams/memory_streams.h"
#include "filelib/text/formula_converter.h"
#include "filelib/translate/list_translation.h"

namespace QPIO {

namespace {

bool IsMacGridForm(const VPRInfo& vpr) { return vpr.IsMacMem() || vpr.IsMFile(); }

void ReleaseBlock(Handle h) {
  if (!h) return;
  if (TheMemManager().IsTracked(h)) QPIODisposeHandle(h);
  else mem::DisposeHandle(h);
}

void CheckMaxima(int32_t maxRow, int32_t maxColumn) {
  if (maxRow < -1 || maxRow >= kMaxGridRows || maxColumn < -1 || maxColumn >= kMaxGridColumns)
    LException::Throw(kErrBadStoredSize, "Cell List has bad dimensions");
}

// Reads the first long (and a list head behind it) and checks the position.
int32_t ReadGridStart(QPStream& src, int32_t start, QPStream* dst) {
  int32_t first;
  src >> first;
  if (first == 16) {
    src.SetMarker(start, kFromStart);
    tListHead head;
    src >> head;
    if (dst) *dst << head;
  } else if (first == 4) {
    if (dst) *dst << int32_t(4);
  } else {
    LException::Throw(kErrBadCellOffset, "Cell List has bad offset");
  }
  if (src.GetMarker() != start + first) LException::Throw(kErrStreamPosition, "Unexpected stream position");
  return first;
}

TranslationParams AsOutput(const TranslationParams& p) {
  return TranslationParams(p.GetEndian(), p.GetFloatFormat(), p.GetAlignment(), kOutputStream);
}

TranslationParams AsInput(const TranslationParams& p) {
  return TranslationParams(p.GetEndian(), p.GetFloatFormat(), p.GetAlignment(), kInputStream);
}

}  // namespace

QPStream& operator>>(QPStream& s, CellListClass::tCellHead& head) {
  s.BeginStructIO(4);
  if (IsMacGridForm(s.GetVPRInfo())) {
    s >> head.maxRow >> head.maxColumn >> head.marker;
    head.wideMaxRow = head.maxRow;
    head.wideMaxColumn = head.maxColumn;
  } else {
    LargePointClass::data size;
    s >> head.marker >> size;
    head.wideMaxRow = size.v;
    head.wideMaxColumn = size.h;
    head.maxRow = int16_t(size.v);
    head.maxColumn = int16_t(size.h);
  }
  s >> head.dataStart >> head.usedEnd >> head.slack;
  s.EndStructIO();
  CheckMaxima(head.wideMaxRow, head.wideMaxColumn);
  return s;
}

QPStream& operator<<(QPStream& s, const CellListClass::tCellHead& head) {
  if (!s.DataOutput()) return s;
  s.BeginStructIO(4);
  if (IsMacGridForm(s.GetVPRInfo())) {
    s << head.maxRow << head.maxColumn << head.marker;
  } else {
    LargePointClass::data size;
    size.v = head.wideMaxRow;
    size.h = head.wideMaxColumn;
    s << head.marker << size;
  }
  s << head.dataStart << head.usedEnd << head.slack;
  s.EndStructIO();
  return s;
}

// --- grid to grid -------------------------------------------------------------

void CellListClass::Translate(QPStream& src, QPStream& dst, TranslationData& context) {
  const int32_t srcStart = src.GetMarker();
  const int32_t dstStart = dst.GetMarker();
  const int32_t first = ReadGridStart(src, srcStart, &dst);

  tCellHead head;
  src >> head;
  const int32_t slots = (head.wideMaxRow + 1) * (head.wideMaxColumn + 1);
  dst << head;

  LinkValueArray<int32_t> table{uint32_t(slots)};
  src >> table;
  std::vector<int32_t> sourceOffsets(static_cast<size_t>(slots));
  for (int32_t i = 0; i < slots; i++) {
    sourceOffsets[size_t(i)] = table.GetValue(i);
    table.SetValue(0, i);
  }
  dst << table;
  const int32_t dataStart = dst.GetAlignedMarkForSize(4) - dstStart - first;
  head.dataStart.WriteNewValue(dataStart);

  uint8_t reserved[2];
  src >> reserved[0] >> reserved[1];
  dst << static_cast<unsigned char>(0) << static_cast<unsigned char>(0);

  tInsideCellClass cell;
  for (int32_t i = 0; i < slots; i++) {
    if (sourceOffsets[size_t(i)] == 0) continue;
    long backRef = 0, mark = 0;
    cell.Translate(src, dst, 0, backRef, mark, context);
    if (backRef < 0 || backRef >= slots) LException::Throw(kErrIndexOutOfRange);
    table.SetValue(int32_t(mark) - dstStart - first - dataStart, int32_t(backRef));
  }
  table.RewriteValues();
  head.usedEnd.WriteNewValue(dst.GetAlignedMarkForSize(4) - dstStart - first);
  head.slack.WriteNewValue(0);
  src.SetMarker(head.slack.GetValue(), kFromMark);
}

// --- Mac grid to Windows cells --------------------------------------------------

static void WalkGridStream(QPStream& src, int16_t formulaSheet, QPStream* dst, std::vector<ValidWinCell>& occupied,
                           int32_t& columnCount, int32_t& rowCount) {
  const int32_t start = src.GetMarker();
  ReadGridStart(src, start, nullptr);
  const int32_t headStart = src.GetMarker();
  CellListClass::tCellHead head;
  src >> head;
  const int32_t rows = head.wideMaxRow + 1;
  const int32_t columns = head.wideMaxColumn + 1;
  LinkValueArray<int32_t> table{uint32_t(rows * columns)};
  src >> table;
  uint8_t reserved[2];
  src >> reserved[0] >> reserved[1];

  occupied.clear();
  occupied.reserve(size_t(rows * columns + 256));
  for (int32_t c = 0; c < 256; c++) {
    Handle formula = TheFormulaConverter().ApplicationGetFormulaForColumnInSheet(c, formulaSheet);
    if (!formula) continue;
    if (dst) {
      QPWinCell::data w;
      w.recordKind = 1;
      w.propertyMask = kWinExtraPresent;
      w.column = c;
      w.row = -1;
      w.extraSize = mem::GetSize(formula);
      w.extraHandle = formula;
      *dst << w;  // takes the formula handle
    } else {
      ReleaseBlock(formula);
    }
    occupied.push_back({c, -1});
  }
  for (int32_t r = 0; r < rows; r++) {
    for (int32_t c = 0; c < columns; c++) {
      const int32_t offset = table.GetValue(c * rows + r);
      if (offset == 0) continue;
      src.SetMarker(headStart + head.dataStart.GetValue() + offset, kFromStart);
      tInsideCellClass mac;
      src >> mac.cellData;
      occupied.push_back({c, r});
      if (dst) {
        QPWinCell::data w;
        w.recordKind = 1;
        w.column = c;
        w.row = r;
        CopyMacCellToWinCell(mac, w);
        *dst << w;
      }
    }
  }
  columnCount = columns;
  rowCount = rows;
  src.SetMarker(headStart + head.usedEnd.GetValue() + head.slack.GetValue(), kFromStart);
}

void WalkMacGridToWinCells(Handle grid, const WinDataSheet& sheet, QPStream* destination,
                           std::vector<ValidWinCell>& occupied, int32_t& columns, int32_t& rows) {
  QPHandleStream src(grid, AsInput(sheet.parameters), sheet.representation);
  try {
    WalkGridStream(src, sheet.macSheetId, destination, occupied, columns, rows);
  } catch (...) {
    src.DetachDataHandle();
    throw;
  }
  src.DetachDataHandle();
}

void CellListClass::Translate(QPStream& src, WinDataSheet& sheet, TranslationData&) {
  ReleaseBlock(sheet.windowsCells);
  sheet.windowsCells = nullptr;
  QPHandleStream cells(AsOutput(sheet.parameters), sheet.representation);
  cells.SetLength(0);
  s_uniqueCells.clear();
  try {
    WalkGridStream(src, sheet.macSheetId, &cells, sheet.occupiedCells, sheet.columnCount, sheet.rowCount);
  } catch (...) {
    sheet.windowsCells = cells.DetachDataHandle();
    throw;
  }
  sheet.windowsCells = cells.DetachDataHandle();
}

// --- Windows cells to a Mac grid --------------------------------------------------

Handle WinCellsToMacGrid(QPStream& src, const WinDataSheet& sheet) {
  const int32_t start = src.GetMarker();
  s_uniqueCells.clear();
  int32_t maxRow = -1, maxColumn = -1;
  for (size_t i = 0; i < sheet.occupiedCells.size(); i++) {
    QPWinCell::data w;
    src >> w;
    ReleaseBlock(w.extraHandle);
    if (w.row == -1 || w.column < 0 || w.row < 0) continue;
    maxRow = std::max(maxRow, w.row);
    maxColumn = std::max(maxColumn, w.column);
  }
  CheckMaxima(maxRow, maxColumn);
  // A sheet without cells gets the application's empty grid: one empty
  // position, not none.
  if (maxRow < 0 || maxColumn < 0) maxRow = maxColumn = 0;
  src.SetMarker(start, kFromStart);

  QPHandleStream out(AsOutput(sheet.parameters), sheet.representation);
  out.SetLength(0);
  tListHead list;
  list.endOffset.SetValue(16);
  out << list;
  CellListClass::tCellHead head;
  head.maxRow = int16_t(maxRow);
  head.maxColumn = int16_t(maxColumn);
  head.wideMaxRow = maxRow;
  head.wideMaxColumn = maxColumn;
  out << head;
  const int32_t rows = maxRow + 1;
  const int32_t columns = maxColumn + 1;
  LinkValueArray<int32_t> table{uint32_t(rows * columns)};
  for (int32_t i = 0; i < rows * columns; i++) table.SetValue(0, i);
  out << table;
  head.dataStart.WriteNewValue(out.GetMarker() - 16);
  out << static_cast<unsigned char>(0x23) << static_cast<unsigned char>(0x23);

  s_uniqueCells.clear();
  int32_t nextFree = 2;
  int32_t usedEnd = out.GetMarker() - 16;
  for (size_t i = 0; i < sheet.occupiedCells.size(); i++) {
    QPWinCell::data w;
    src >> w;
    if (w.row == -1) {
      TheFormulaConverter().ApplicationSetFormulaForColumnInSheet(w.column, sheet.macSheetId, w.extraHandle);
      continue;
    }
    ReleaseBlock(w.extraHandle);
    // A cell outside the grid, or a second cell at a taken position, is
    // dropped: the grid holds one record per slot.
    if (w.column < 0 || w.row < 0) continue;
    const int32_t slot = w.column * rows + w.row;
    if (table.GetValue(slot) != 0) continue;
    tInsideCellClass mac = MakeMacCell(w, slot);
    const int32_t before = out.GetMarker();
    out << mac.cellData;
    const int32_t written = out.GetMarker() - before;
    table.SetValue(nextFree, slot);
    nextFree += written;
    usedEnd += written;
  }
  head.usedEnd.WriteNewValue(usedEnd);
  head.slack.WriteNewValue(0);
  table.RewriteValues();
  return out.DetachDataHandle();
}

}  // namespace QPIO
