// Cell list: the grid head operators and the three grid walks.
#include "filelib/records/cell_list.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>

#include "filelib/core/errors.h"
#include "filelib/core/finish_guard.h"
#include "filelib/core/memmanager.h"
#include "filelib/core/memory.h"
#include "filelib/records/basic_values.h"
#include "filelib/records/cell_records.h"
#include "filelib/records/grid_cell_bytes.h"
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

namespace {

// The offset table of a grid being walked, read as >> reads it: where the
// grid is a memory block in host order its entries are read where they lie,
// else they are copied into an array.
class OffsetTable {
 public:
  OffsetTable(QPStream& src, int32_t count) {
    QPHandleStream* memory = dynamic_cast<QPHandleStream*>(&src);
    if (memory && !src.ShouldSwap() && count > 0) {
      const int32_t at = src.GetMarker() + src.CalculatePadBytes(4, false);
      if (int64_t(at) + 4 * int64_t(count) <= src.GetLength()) {
        block_ = memory->GetDataHandle();
        at_ = at;
        src.SetMarker(at + 4 * count, kFromStart);
        return;
      }
    }
    copy_.reset(new LinkValueArray<int32_t>(uint32_t(count)));
    src >> *copy_;
  }
  int32_t operator[](int32_t i) const {
    if (copy_) return copy_->GetValue(i);
    int32_t v;
    std::memcpy(&v, *block_ + at_ + 4 * size_t(i), 4);
    return v;
  }

 private:
  Handle block_ = nullptr;
  int32_t at_ = 0;
  std::unique_ptr<LinkValueArray<int32_t>> copy_;
};

}  // namespace

static void WalkGridStream(QPStream& src, int16_t formulaSheet, QPStream* dst, std::vector<ValidWinCell>* occupied,
                           int32_t& columnCount, int32_t& rowCount) {
  const int32_t start = src.GetMarker();
  ReadGridStart(src, start, nullptr);
  const int32_t headStart = src.GetMarker();
  CellListClass::tCellHead head;
  src >> head;
  const int32_t rows = head.wideMaxRow + 1;
  const int32_t columns = head.wideMaxColumn + 1;
  const OffsetTable table(src, rows * columns);
  uint8_t reserved[2];
  src >> reserved[0] >> reserved[1];

  if (occupied) {
    occupied->clear();
    occupied->reserve(size_t(rows * columns + 256));
  }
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
    if (occupied) occupied->push_back({c, -1});
  }
  // One Mac and one Windows cell serve every cell, each made fresh for it
  // (their texts only after a text cell: no other cell reads or writes one).
  tInsideCellClass mac;
  QPWinCell::data w;
  bool textUsed = false;
  QPHandleStream* memory = dynamic_cast<QPHandleStream*>(&src);
  const GridCellForm form = memory ? GridCellFormOf(*memory) : GridCellForm();
  std::optional<WinCellRun> written;
  if (dst) written.emplace(*dst);
  for (int32_t r = 0; r < rows; r++) {
    for (int32_t c = 0; c < columns; c++) {
      const int32_t offset = table[c * rows + r];
      if (offset == 0) continue;
      // Listing the cells needs only the table.
      if (!dst) {
        if (occupied) occupied->push_back({c, r});
        continue;
      }
      const int32_t at = headStart + head.dataStart.GetValue() + offset;
      mac.cellData.cell.value = PdFloatFromDouble(0);
      mac.cellData.cell.format = 0;
      if (textUsed) {
        mac.cellData.cell.text = StringArrayClass();
        w.text = StringArrayClass();
        textUsed = false;
      }
      if (memory) {
        ReadGridCellAt(*memory, form, at, mac.cellData);
      } else {
        src.SetMarker(at, kFromStart);
        src >> mac.cellData;
      }
      textUsed = (mac.cellData.Flags() & kInsideText) != 0;
      if (occupied) occupied->push_back({c, r});
      if (dst) {
        ResetWinCellFields(w);
        w.recordKind = 1;
        w.column = c;
        w.row = r;
        CopyMacCellToWinCell(mac, w);
        written->Write(w);
      }
    }
  }
  if (written) written->Flush();
  columnCount = columns;
  rowCount = rows;
  src.SetMarker(headStart + head.usedEnd.GetValue() + head.slack.GetValue(), kFromStart);
}

void WalkMacGridToWinCells(Handle grid, const WinDataSheet& sheet, QPStream* destination,
                           std::vector<ValidWinCell>* occupied, int32_t& columns, int32_t& rows) {
  QPHandleStream src(grid, AsInput(sheet.parameters), sheet.representation);
  FinishGuard giveBack([&] { src.DetachDataHandle(); });  // the grid stays the sheet's
  WalkGridStream(src, sheet.macSheetId, destination, occupied, columns, rows);
  giveBack.Done();
}

void CellListClass::Translate(QPStream& src, WinDataSheet& sheet, TranslationData&) {
  ReleaseBlock(sheet.windowsCells);
  sheet.windowsCells = nullptr;
  QPHandleStream cells(AsOutput(sheet.parameters), sheet.representation);
  cells.SetLength(0);
  s_uniqueCells.clear();
  // The cells written so far are the sheet's, a failure or not.
  FinishGuard keepCells([&] { sheet.windowsCells = cells.DetachDataHandle(); });
  WalkGridStream(src, sheet.macSheetId, &cells, &sheet.occupiedCells, sheet.columnCount, sheet.rowCount);
  keepCells.Done();
}

// --- Windows cells to a Mac grid --------------------------------------------------

namespace {

// The grid's maxima as the cells give them: every cell of a place in the
// grid counts (column formulas and negative places do not); a sheet without
// cells gets the application's empty grid, one empty position, not none.
struct GridMaxima {
  int32_t row = -1;
  int32_t column = -1;
  void Count(int32_t r, int32_t c) {
    if (r < 0 || c < 0) return;
    row = std::max(row, r);
    column = std::max(column, c);
  }
  void EmptyAsOnePosition() {
    if (row < 0 || column < 0) row = column = 0;
  }
  bool operator==(const GridMaxima& o) const { return row == o.row && column == o.column; }
};

// Column formulas read but not yet handed to the formula converter.
class PendingFormulas {
 public:
  ~PendingFormulas() {
    for (const auto& f : formulas_) ReleaseBlock(f.second);
  }
  void Add(int32_t column, Handle formula) { formulas_.emplace_back(column, formula); }
  // Hands them over in the order they were read.
  void Hand(int16_t sheetId) {
    for (size_t i = 0; i < formulas_.size(); i++) {
      Handle formula = formulas_[i].second;
      formulas_[i].second = nullptr;
      TheFormulaConverter().ApplicationSetFormulaForColumnInSheet(formulas_[i].first, sheetId, formula);
    }
    formulas_.clear();
  }

 private:
  std::vector<std::pair<int32_t, Handle>> formulas_;
};

// The stored size of a grid cell that holds a plain value, in out's form.
int32_t PlainValueSize(const QPStream& out) {
  QPHandleStream sample(out.GetTranslationParams(), out.GetVPRInfo());
  sample.SetLength(0);
  tInsideCellClass::data cell;
  cell.head = uint32_t(kInsideValue) << 24;
  sample << cell;
  return sample.GetLength();
}

// Reads the cells from source and builds the Mac grid of the given maxima
// in one pass. With expected set, the maxima are what the occupied-cell list
// promises: the grid is answered only when the cells bear them out, and
// null (nothing handed to the formula converter) when a cell lies beyond
// them or the cells' maxima are smaller. Without it they are the cells'
// own, as a measuring pass found them.
Handle BuildMacGrid(QPStream& src, const WinDataSheet& sheet, GridMaxima maxima, bool expected) {
  QPHandleStream out(AsOutput(sheet.parameters), sheet.representation);
  out.SetLength(0);
  tListHead list;
  list.endOffset.SetValue(16);
  out << list;
  CellListClass::tCellHead head;
  head.maxRow = int16_t(maxima.row);
  head.maxColumn = int16_t(maxima.column);
  head.wideMaxRow = maxima.row;
  head.wideMaxColumn = maxima.column;
  out << head;
  const int32_t rows = maxima.row + 1;
  const int32_t columns = maxima.column + 1;
  // The grid is sized once, for as many plain values as it will hold cells:
  // a sheet holds mostly cells of one kind.
  const int64_t cells = std::min<int64_t>(int64_t(sheet.occupiedCells.size()), int64_t(rows) * columns);
  const int64_t room = out.GetMarker() + 4 * int64_t(rows) * columns + 2 + cells * PlainValueSize(out);
  if (room <= INT32_MAX) out.Reserve(int32_t(room));
  LinkValueArray<int32_t> table{uint32_t(rows * columns)};
  for (int32_t i = 0; i < rows * columns; i++) table.SetValue(0, i);
  out << table;
  head.dataStart.WriteNewValue(out.GetMarker() - 16);
  out << static_cast<unsigned char>(0x23) << static_cast<unsigned char>(0x23);

  s_uniqueCells.clear();
  PendingFormulas formulas;
  GridMaxima found;
  int32_t nextFree = 2;
  int32_t usedEnd = out.GetMarker() - 16;
  QPWinCell::data w;
  tInsideCellClass mac;
  const GridCellForm form = GridCellFormOf(out);
  GridCellRun run(out, form);
  for (size_t i = 0; i < sheet.occupiedCells.size(); i++) {
    ReadWinCellForGrid(src, w);
    if (w.row == -1) {
      if (expected) formulas.Add(w.column, w.extraHandle);
      else TheFormulaConverter().ApplicationSetFormulaForColumnInSheet(w.column, sheet.macSheetId, w.extraHandle);
      w.extraHandle = nullptr;
      continue;
    }
    ReleaseBlock(w.extraHandle);
    w.extraHandle = nullptr;
    // A cell outside the grid, or a second cell at a taken position, is
    // dropped: the grid holds one record per slot.
    if (w.column < 0 || w.row < 0) continue;
    found.Count(w.row, w.column);
    if (w.row > maxima.row || w.column > maxima.column) return Handle(nullptr);
    const int32_t slot = w.column * rows + w.row;
    if (table.GetValue(slot) != 0) continue;
    FillMacCell(w, slot, mac);
    const int32_t written = run.Write(mac.cellData);
    table.SetValue(nextFree, slot);
    nextFree += written;
    usedEnd += written;
  }
  run.Flush();
  found.EmptyAsOnePosition();
  if (expected && !(found == maxima)) return Handle(nullptr);
  formulas.Hand(sheet.macSheetId);
  head.usedEnd.WriteNewValue(usedEnd);
  head.slack.WriteNewValue(0);
  table.RewriteValues();
  return out.DetachDataHandle();
}

}  // namespace

Handle WinCellsToMacGrid(QPStream& src, const WinDataSheet& sheet) {
  const int32_t start = src.GetMarker();
  // The occupied-cell list names the place of every cell: where it holds
  // maxima within the grid limits, the cells are read once and the grid
  // built as they come. Only cells that disagree with the list are read
  // twice, once to measure.
  GridMaxima listed;
  for (const ValidWinCell& c : sheet.occupiedCells) listed.Count(c.row, c.column);
  if (listed.row < kMaxGridRows && listed.column < kMaxGridColumns) {
    listed.EmptyAsOnePosition();
    if (Handle grid = BuildMacGrid(src, sheet, listed, true)) return grid;
    src.SetMarker(start, kFromStart);
  }

  s_uniqueCells.clear();
  GridMaxima measured;
  QPWinCell::data w;
  for (size_t i = 0; i < sheet.occupiedCells.size(); i++) {
    ReadWinCellForGrid(src, w);
    ReleaseBlock(w.extraHandle);
    w.extraHandle = nullptr;
    if (w.row == -1) continue;
    measured.Count(w.row, w.column);
  }
  CheckMaxima(measured.row, measured.column);
  measured.EmptyAsOnePosition();
  src.SetMarker(start, kFromStart);
  return BuildMacGrid(src, sheet, measured, false);
}

}  // namespace QPIO
