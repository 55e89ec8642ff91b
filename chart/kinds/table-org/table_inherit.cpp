// Format inheritance of grown tables. See table_inherit.h.
//
// New rows shown reversed sit right below the label row, so a row counts as
// new when its place among the data rows (not the table's) is within the
// new ones; the same for columns.
#include "chart/kinds/table-org/table_inherit.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Chooses which stored format a cell of a grown table reads, and moves formats when a
// bar-direction table gains rows. SearchForLastGoodCells fills the file-wide record `last` from
// the stored formatted counts; FindFormatSource consults that record for one display cell, and
// GetInheritedFormat reads the chosen source and may store it under the cell's own selectors. The
// search has to run before the lookups of a build, because an empty record has formatted counts of
// zero. ShiftOriginalCellFormats does not use `last` and reads the counts itself.
struct Selectors {
  int16_t series = 0, category = 0;
};

// The selectors of the cells of the last formatted row (by data column),
// of the last formatted column (by data row), and of the two label cells.
struct LastGoodCells {
  std::vector<Selectors> row, column;
  Selectors rowLabel, columnLabel;
  int16_t formattedRows = 0, formattedColumns = 0;
};
LastGoodCells last;

// Row and column are raised to at least 1, so a formatted count of zero still asks for a position
// in the table. A cell that no zone holds yields zero selectors, which Inherited later replaces.
Selectors SelectorsOf(const TableInfo& info, int16_t row, int16_t column) {
  TableCellMap m{};
  Selectors s;
  if (RowColMap(std::max<int16_t>(row, 1), std::max<int16_t>(column, 1), info, &m) == 0) {
    s.series = m.formatSeries;
    s.category = m.formatCategory;
  }
  return s;
}

// RowColMap gives a value cell the negated series number as its series selector, so -1 and 1 stand
// for the first series and the first category.
Selectors Inherited(Selectors s) {
  if (s.series == 0) s.series = -1;
  if (s.category == 0) s.category = 1;
  return s;
}

bool IsLabelItem(int16_t textItem) { return textItem == kTableCategoryText || textItem == kTableSeriesText; }

// SetNumColsAndRowsAndAutosizeBit clears both bits, so a lookup made after that call can inherit
// where one made before it reads the cell's own format.
bool OwnFormatsOnly(const TableInfo& info) {
  return (info.options.flags & kTableNew) || (info.options.flags2 & kTable2OrientationChanged);
}

}  // namespace

int16_t SearchForLastGoodCells(const TableInfo& info) {
  const TableBuildState& b = TableBuild();
  const int16_t R = info.rows, C = info.columns;
  last = LastGoodCells{};
  last.formattedRows = GetColRowMax(2, 0);
  last.formattedColumns = GetColRowMax(1, 0);
  const int16_t fr = last.formattedRows, fc = last.formattedColumns;
  const bool barNotTransposed = info.linkedChart > 0 && IsBarDirection(info) &&
                                !(info.options.flags2 & kTable2Transpose);
  last.row.assign(size_t(C) + 1, Selectors{});
  last.column.assign(size_t(R) + 1, Selectors{});
  size_t k = 1;
  // Slot k counts data columns from 1 and slot 0 stays unused. Columns past the formatted ones
  // repeat the last: with fc 3 and C 5, columns 4 and 5 both take the selectors of column 3.
  for (int16_t c = int16_t(1 + b.labelColumn); c <= C; c++, k++)
    last.row[k] = SelectorsOf(info, std::min(fr, R), std::min(c, fc));
  k = 1;
  for (int16_t r = int16_t(1 + b.labelRow); r <= R; r++, k++) {
    // For an untransposed bar-direction link the slots run from the bottom row up: with R 5 and a
    // label row, slot 1 holds row 5 and slot 4 holds row 2. The slot arithmetic in fromLastColumn
    // relies on this order, so the two must change together.
    const int16_t row = barNotTransposed ? int16_t(R - int16_t(k - 1)) : std::min(r, fr);
    last.column[k] = SelectorsOf(info, row, std::min(fc, C));
  }
  if (b.labelColumn) last.rowLabel = SelectorsOf(info, std::min(fr, R), 1);
  if (b.labelRow) last.columnLabel = SelectorsOf(info, 1, std::min(fc, C));
  return 0;
}

void DisposeLastGoodCells() { last = LastGoodCells{}; }

TableFormatSource FindFormatSource(const TableInfo& info, int16_t column, int16_t row, int16_t textItem,
                                   int16_t ownSeries, int16_t ownCategory) {
  const TableBuildState& b = TableBuild();
  const TableFormatSource own{ownSeries, ownCategory, false};
  if (OwnFormatsOnly(info) || textItem == kTableCornerText) return own;
  const int16_t R = info.rows, C = info.columns;
  const int16_t fr = last.formattedRows, fc = last.formattedColumns;
  const int16_t newColumns = std::max<int16_t>(int16_t(C - fc), 0);
  const int16_t newRows = std::max<int16_t>(int16_t(R - fr), 0);
  const uint16_t flags2 = info.options.flags2;
  const bool bar = info.linkedChart > 0 && IsBarDirection(info);
  const bool reverseRows = flags2 & kTable2ReverseRows, reverseColumns = flags2 & kTable2ReverseColumns;
  const bool transposeOption = flags2 & kTable2Transpose;
  const bool label = IsLabelItem(textItem);
  const bool labelColumn = b.labelColumn && column == 1, labelRow = b.labelRow && row == 1;

  auto fromLastColumn = [&]() {
    Selectors s = last.columnLabel;
    if (!label) {
      // The slot counts from the bottom when exactly one of reversed rows and bar direction holds.
      // Without a bar link, with rows reversed, R 5 and a label row, display row 2 gives slot 4,
      // which holds data row 5, the row GetCorrectRowCount also finds.
      int16_t k = reverseRows != bar ? int16_t(R + 1 - row) : int16_t(row - b.labelRow);
      k = std::clamp<int16_t>(k, 1, int16_t(std::max<int16_t>(R, 1)));
      s = size_t(k) < last.column.size() ? last.column[size_t(k)] : Selectors{};
    }
    s = Inherited(s);
    return TableFormatSource{s.series, s.category, true};
  };
  auto fromLastRow = [&]() {
    Selectors s = last.rowLabel;
    if (!label) {
      int16_t k = reverseColumns ? int16_t(C + 1 - column) : int16_t(column - b.labelColumn);
      k = std::clamp<int16_t>(k, 1, int16_t(std::max<int16_t>(C, 1)));
      s = size_t(k) < last.row.size() ? last.row[size_t(k)] : Selectors{};
    }
    s = Inherited(s);
    return TableFormatSource{s.series, s.category, true};
  };

  const bool newAtTop = (!bar && reverseRows) || (bar && !reverseRows && !transposeOption);
  // With C 6, fc 4 and a label column, display columns 2 and 3 are the new ones, since 2 - 1 and 3
  // - 1 do not exceed 2. This test precedes the row test, so a cell that is new both ways takes
  // the last column's format here.
  if (newColumns > 0 && !labelColumn && column - b.labelColumn <= newColumns && reverseColumns)
    return fromLastColumn();
  if (newRows > 0 && !labelRow && row - b.labelRow <= newRows && newAtTop) return fromLastRow();
  const bool columnBeyond = fc != 0 && column > fc, rowBeyond = fr != 0 && row > fr;
  if (columnBeyond) {
    if (!reverseColumns) return fromLastColumn();
    if (rowBeyond) return fromLastRow();
    return own;
  }
  if (rowBeyond) {
    // A row past the formatted count is not new when the table grew at its top: with R 6 and fr 4,
    // rows 5 and 6 are old rows pushed down, so they keep their own formats.
    if (newAtTop) return own;
    return fromLastRow();
  }
  return own;
}

int16_t GetInheritedFormat(const TableInfo& info, int16_t column, int16_t row, const TableCellMap& map,
                           int16_t item, void* buffer, int32_t size) {
  // The source is chosen with the cell's text item even when `item` is the back item, so the text
  // and back of one cell come from the same selectors.
  const TableFormatSource s = FindFormatSource(info, column, row, map.items[2], map.formatSeries, map.formatCategory);
  const int16_t err = GetTableFormat(item, s.series, s.category, buffer, size);
  // The caller gets the code of the read, so -1 passes through even after a store; only a positive
  // error from the store replaces it.
  if (s.store && (err == 0 || err == -1))
    if (int16_t stored = SetTableFormat(item, map.formatSeries, map.formatCategory, buffer, size); stored > 0)
      return stored;
  return err;
}

int16_t ShiftOriginalCellFormats(const TableInfo& info) {
  if (info.linkedChart <= 0 || !IsBarDirection(info)) return 0;
  const TableBuildState& b = TableBuild();
  const int16_t R = info.rows, C = info.columns;
  const int16_t fr = GetColRowMax(2, 0), fc = GetColRowMax(1, 0);
  const bool transposeOption = info.options.flags2 & kTable2Transpose;
  const int16_t newRows = int16_t(R - fr), newColumns = int16_t(C - fc);
  if ((transposeOption ? newColumns : newRows) <= 0) return 0;
  struct Copy {
    TableCellMap from, to;
  };
  std::vector<Copy> copies;
  auto add = [&](int16_t toRow, int16_t toColumn, int16_t fromRow, int16_t fromColumn) -> int16_t {
    Copy c{};
    if (int16_t err = RowColMap(fromRow, fromColumn, info, &c.from)) return err;
    if (int16_t err = RowColMap(toRow, toColumn, info, &c.to)) return err;
    copies.push_back(c);
    return 0;
  };
  // With R 6, four formatted rows and a label row, rows 2, 3 and 4 receive the formats of rows 6,
  // 5 and 4. The transposed branch mirrors the columns in the same way.
  if (!transposeOption) {
    for (int16_t c = int16_t(1 + b.labelColumn); c <= C && c <= fc; c++)
      for (int16_t r = int16_t(1 + b.labelRow); r <= R - newRows; r++)
        if (int16_t err = add(r, c, int16_t(R + b.labelRow + 1 - r), c)) return err;
  } else {
    for (int16_t r = int16_t(1 + b.labelRow); r <= R && r <= fr; r++)
      for (int16_t c = int16_t(1 + b.labelColumn); c <= C - newColumns; c++)
        if (int16_t err = add(r, c, r, int16_t(C + b.labelColumn + 1 - c))) return err;
  }
  // Every source is read before any cell is written, so a cell written
  // early in the walk is never read back as another cell's source.
  struct Formats {
    uint8_t text[30], back[32];
  };
  std::vector<Formats> snapshot(copies.size());
  for (size_t i = 0; i < copies.size(); i++) {
    const TableCellMap& f = copies[i].from;
    // A positive error in this loop returns before any cell has been written, while a negative
    // code lets the copy go on.
    if (int16_t err = GetTableFormat(f.items[2], f.formatSeries, f.formatCategory, snapshot[i].text, 30); err > 0)
      return err;
    if (int16_t err = GetTableFormat(f.items[0], f.formatSeries, f.formatCategory, snapshot[i].back, 32); err > 0)
      return err;
  }
  for (size_t i = 0; i < copies.size(); i++) {
    const TableCellMap& t = copies[i].to;
    if (int16_t err = SetTableFormat(t.items[2], t.formatSeries, t.formatCategory, snapshot[i].text, 30); err > 0)
      return err;
    if (int16_t err = SetTableFormat(t.items[0], t.formatSeries, t.formatCategory, snapshot[i].back, 32); err > 0)
      return err;
  }
  return 0;
}
