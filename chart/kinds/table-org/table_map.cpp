// The table's shape and cell map. See table_map.h.
#include "chart/kinds/table-org/table_map.h"

#include <algorithm>
#include <cstring>

#include "chart/engine/current_chart.h"
#include "foundation/chart_kinds.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/engine/kind_table.h"
#include "chart/objects/chart_element.h"
#include "chart/objects/chart_general.h"

namespace {

// Works out a table's shape and answers, for a cell position, which data and which format items
// belong to it. InitRowColMap copies what it needs from a linked chart, derives the orientation
// from that copy, and then fills four zones with linear formulas that RowColMap evaluates. The
// build state shared by the size and label functions is a single file-wide record, so one build at
// a time can use it. The later steps count formatted rows and columns and write the options back.
// Positive return codes are errors, while -1 from a format read ends a count or is passed over.
constexpr uint32_t kAxisUseAxisOne = 0x4, kAxisReversed = 0x80000;

TableBuildState buildState;

// The horizontal bars a table maps, all but the floating bar.
bool IsBarKind(ChartKind kind) { return KindHas(kind, kBarFamily) && kind != kFloatingBarKind; }

// Makes the chart current, keeping the build's own copy of the table's
// chart record, which the engine may have changed without storing it.
struct CurrentChartKeeper {
  int16_t tableId;
  ChartRec tableChart;
  General tableGeneral;
  // The constructor only takes copies; nothing is put back until Restore is called, as there is no
  // destructor to do it.
  CurrentChartKeeper() : tableId(theChartID), tableChart(theChart), tableGeneral(theGeneral) {}
  int16_t Restore() {
    const int16_t err = SetFormatGlobals(tableId);
    // The saved records go back after SetFormatGlobals, which loads the globals anew; in the
    // opposite order the load would overwrite them.
    theChart = tableChart;
    theGeneral = tableGeneral;
    return err;
  }
};

int16_t CopyLinkedChart(TableInfo* info) {
  CurrentChartKeeper keeper;
  int16_t err = SetFormatGlobals(info->linkedChart);
  if (!err) {
    info->linkedGeneral = theGeneral;
    info->linkedChartRecord = theChart;
    err = GetFormat(-2, 3, 0, &info->linkedAxis, sizeof info->linkedAxis);
    // An axis record can refer to axis one, in which case the record just read is replaced by that
    // of selector 1.
    if (err <= 0 && (info->linkedAxis.options & kAxisUseAxisOne))
      err = GetFormat(-2, 1, 0, &info->linkedAxis, sizeof info->linkedAxis);
    if (err <= 0) {
      const int16_t tickAxis = (info->linkedAxis.options & kAxisUseAxisOne) ? 1 : 3;
      err = GetFormat(-43, tickAxis, 0, info->linkedTickLabels, sizeof info->linkedTickLabels);
    }
    // Negative codes mean no failure here, so a linked chart without these formats still counts as
    // copied.
    if (err < 0) err = 0;
    // The count is taken while the linked chart is still current; after Restore the global
    // describes the table chart again.
    info->linkedCategories = theNumCategories;
  }
  // Restore also runs when loading the linked chart failed. Its own error is reported only if
  // nothing failed earlier.
  const int16_t back = keeper.Restore();
  return err ? err : back;
}

void Orientation(TableInfo* info) {
  const uint16_t flags2 = info->options.flags2;
  if (info->linkedChart <= 0) {
    info->transposed = (flags2 & kTable2Transpose) ? 1 : 0;
    info->categoriesReversed = 0;
    return;
  }
  const ChartKind kind = ChartKindOrNone(info->linkedGeneral.kind);
  const bool switched = (info->linkedGeneral.flags & kGeneralSwitchedAxes) != 0;
  // A non-bar kind starts with its categories across the columns and a bar kind with them down the
  // rows; switched axes and the transpose option each flip that. A bar chart with both therefore
  // ends where it began, untransposed.
  bool transposed = !IsBarKind(kind);
  if (switched) transposed = !transposed;
  if (flags2 & kTable2Transpose) transposed = !transposed;
  // For these kinds the categories count from the far end, so with four categories and a label row
  // the bottom row shows category 1. A reversed axis on the linked chart turns the order round
  // once more.
  bool reversed = kind == kBarKind || kind == kStackedBarKind || kind == kFloatingStackedBarKind || switched;
  if (info->linkedAxis.options & kAxisReversed) reversed = !reversed;
  info->transposed = transposed;
  info->categoriesReversed = reversed;
}

// The record is cleared first, which leaves all formula terms at zero. The formula helpers must
// therefore be called after this function, and the corner, which gets no formula, evaluates to
// zero for both a and b.
void SetZone(TableZone* z, int16_t inUse, int16_t firstRow, int16_t lastRow, int16_t firstColumn,
             int16_t lastColumn, int16_t back, int16_t third, int16_t text, int16_t kind, int16_t available) {
  *z = TableZone{};
  z->inUse = inUse;
  z->firstRow = firstRow;
  z->lastRow = lastRow;
  z->firstColumn = firstColumn;
  z->lastColumn = lastColumn;
  z->items[0] = back;
  z->items[1] = third;
  z->items[2] = text;
  z->dataKind = kind;
  z->available = available;
}

// Series along one position and categories along the other, the category
// formula reversed when the categories run backwards.
void CategoryFormula(TableZone* z, bool alongColumns, int16_t ser, int16_t k, bool reversed) {
  int16_t& factor = alongColumns ? z->bColumn : z->bRow;
  factor = reversed ? int16_t(-1) : int16_t(1);
  // With a label line (ser 1) and k 4, the forward constant is -1, so position 2 gives category 1.
  // The reversed constant is 6, so position 2 gives category 4 and position 5 gives category 1.
  z->bConstant = reversed ? int16_t(k + 1 + ser) : int16_t(-ser);
}
// The series number is the position less the category label line: with cat 1, position 2 is series
// 1. The series order is never reversed here.
void SeriesFormula(TableZone* z, bool alongRows, int16_t cat) {
  (alongRows ? z->aRow : z->aColumn) = 1;
  z->aConstant = int16_t(-cat);
}

// Reads the series and category counts from the globals, so the table chart must be current, and
// takes the orientation from `info`, so Orientation must have run.
void InitRowColumnFormula(TableInfo* info) {
  const uint16_t flags = info->options.flags;
  const bool linked = info->linkedChart > 0;
  const bool categoriesAvailable = InitGetCategory(&info->categoryReader, kTableDataCategories, 0) == 0;
  // Forced category labels appear whether or not the data has categories. Unforced ones need
  // available categories and no linked chart; the series labels below have no such condition on
  // the link.
  if ((flags & kTableCategoryLabels) && (flags & kTableCategoryForced))
    info->categoryLabelsOn = 1;
  else
    info->categoryLabelsOn = categoriesAvailable && (flags & kTableCategoryLabels) && !linked;
  const bool seriesAvailable = InitGetCategory(&info->seriesReader, kTableDataSeries, 0) == 0;
  info->seriesLabelsOn = (flags & kTableSeriesLabels) && ((flags & kTableSeriesForced) || seriesAvailable);
  const bool cornerAvailable = InitGetCategory(&info->seriesReader, kTableDataCorner, 0) == 0;
  info->cornerOn = info->categoryLabelsOn && info->seriesLabelsOn;

  const int16_t cat = info->categoryLabelsOn, ser = info->seriesLabelsOn;
  const int16_t s = theNumSeries, k = theNumCategories;
  const bool t = info->transposed, v = info->categoriesReversed;
  // With three series, four categories and both label lines, a transposed table has 4 rows and 5
  // columns, and an untransposed one has 5 rows and 4 columns.
  info->rows = t ? int16_t(s + cat) : int16_t(k + ser);
  info->columns = t ? int16_t(k + ser) : int16_t(s + cat);

  TableZone* z = info->zones;
  if (t) {
    SetZone(&z[kZoneCategoryLabels], cat, 1, 1, int16_t(1 + ser), int16_t(k + ser), kTableCategoryBack, -165,
            kTableCategoryText, kTableDataCategories, categoriesAvailable);
    CategoryFormula(&z[kZoneCategoryLabels], true, ser, k, v);
    SetZone(&z[kZoneSeriesLabels], ser, int16_t(1 + cat), int16_t(s + cat), 1, 1, kTableSeriesBack, -168,
            kTableSeriesText, kTableDataSeries, seriesAvailable);
    SeriesFormula(&z[kZoneSeriesLabels], true, cat);
    SetZone(&z[kZoneValues], 1, int16_t(1 + cat), int16_t(s + cat), int16_t(1 + ser), int16_t(k + ser),
            kTableValueBack, -235, kTableValueText, kTableDataValues, 1);
    SeriesFormula(&z[kZoneValues], true, cat);
    CategoryFormula(&z[kZoneValues], true, ser, k, v);
  } else {
    SetZone(&z[kZoneCategoryLabels], cat, int16_t(1 + ser), int16_t(k + ser), 1, 1, kTableCategoryBack, -165,
            kTableCategoryText, kTableDataCategories, categoriesAvailable);
    CategoryFormula(&z[kZoneCategoryLabels], false, ser, k, v);
    SetZone(&z[kZoneSeriesLabels], ser, 1, 1, int16_t(1 + cat), int16_t(s + cat), kTableSeriesBack, -168,
            kTableSeriesText, kTableDataSeries, seriesAvailable);
    SeriesFormula(&z[kZoneSeriesLabels], false, cat);
    SetZone(&z[kZoneValues], 1, int16_t(1 + ser), int16_t(k + ser), int16_t(1 + cat), int16_t(s + cat),
            kTableValueBack, -235, kTableValueText, kTableDataValues, 1);
    SeriesFormula(&z[kZoneValues], false, cat);
    CategoryFormula(&z[kZoneValues], false, ser, k, v);
  }
  SetZone(&z[kZoneCorner], info->cornerOn, 1, 1, 1, 1, kTableCornerBack, 171, kTableCornerText, kTableDataCorner,
          cornerAvailable);
}

// Counts the stored sizes from 1 up to the first gap: with 1, 2 and 4 stored, the answer is 2. An
// error comes back negated so that the caller can tell it from a count.
int16_t CountFormatted(int16_t id, int16_t count) {
  int16_t n = 0;
  for (int16_t i = 1; i <= count; i++) {
    Table2Size s{};
    const int16_t err = GetTableFormat(id, i, 0, &s, sizeof s);
    if (err == -1) break;
    if (err > 0) return int16_t(-err);
    n++;
  }
  return n;
}

}  // namespace

TableBuildState& TableBuild() { return buildState; }

// Data rows sit in the vector from index 1, so row 2 below a label row and row 1 without one both
// reach rows[1]. SetColRowInfo must have sized the vectors first, and a reference obtained earlier
// does not survive its next call.
Table2Size& RowSize(int16_t row) {
  TableBuildState& b = buildState;
  if (b.labelRow && row == 1) return b.labelRowInfo;
  return b.rows[size_t(row - b.labelRow)];
}

Table2Size& ColumnSize(int16_t column) {
  TableBuildState& b = buildState;
  if (b.labelColumn && column == 1) return b.labelColumnInfo;
  return b.columns[size_t(column - b.labelColumn)];
}

// The three steps depend on one another: the orientation reads the linked copies, and the zones
// read the orientation.
int16_t InitRowColMap(TableInfo* info) {
  info->linkedChart = LinkForTableChart;
  if (info->linkedChart > 0) {
    if (int16_t err = CopyLinkedChart(info)) return err;
  } else {
    // Clearing the record keeps the kind of a formerly linked chart from steering IsBarDirection.
    info->linkedGeneral = General{};
  }
  Orientation(info);
  InitRowColumnFormula(info);
  return 0;
}

// The zones in use do not overlap, so the first match is the answer. When none matches, `out` is
// left untouched.
int16_t RowColMap(int16_t row, int16_t column, const TableInfo& info, TableCellMap* out) {
  for (int16_t n = 0; n < 4; n++) {
    const TableZone& z = info.zones[n];
    if (!z.inUse || row < z.firstRow || row > z.lastRow || column < z.firstColumn || column > z.lastColumn)
      continue;
    const int16_t a = int16_t(z.aRow * row + z.aColumn * column + z.aConstant);
    const int16_t b = int16_t(z.bRow * row + z.bColumn * column + z.bConstant);
    *out = TableCellMap{};
    out->zone = n;
    out->dataKind = z.dataKind;
    std::copy(z.items, z.items + 3, out->items);
    out->available = z.available;
    switch (n) {
      case kZoneCategoryLabels: out->formatSeries = b; out->dataCategory = b; break;
      case kZoneSeriesLabels: out->formatSeries = a; out->dataCategory = a; break;
      case kZoneValues:
        // Value cells carry the negated series and label cells a positive number. In an
        // untransposed, unreversed table with both label lines, row 3 and column 2 give a 1 and b
        // 2, so the format selectors are -1 and 2.
        out->formatSeries = int16_t(-a);
        out->formatCategory = b;
        out->dataSeries = a;
        out->dataCategory = b;
        break;
      default: out->dataCategory = 1; break;
    }
    return 0;
  }
  return 1;
}

int16_t GetCorrectColumnCount(const TableInfo& info, int16_t c) {
  if (!(info.options.flags2 & kTable2ReverseColumns)) return c;
  // The label column stays first and only the data columns swap. With 5 columns, display 2 gives 5
  // and display 5 gives 2; without a label column, 1 gives 5. Applying the function twice returns
  // the starting column.
  if (buildState.labelColumn) return c == 1 ? int16_t(1) : int16_t(info.columns + 2 - c);
  return int16_t(info.columns + 1 - c);
}

int16_t GetCorrectRowCount(const TableInfo& info, int16_t r) {
  if (!(info.options.flags2 & kTable2ReverseRows)) return r;
  if (buildState.labelRow) return r == 1 ? int16_t(1) : int16_t(info.rows + 2 - r);
  return int16_t(info.rows + 1 - r);
}

int16_t MapDisplayCell(int16_t row, int16_t column, const TableInfo& info, TableCellMap* out) {
  return RowColMap(GetCorrectRowCount(info, row), GetCorrectColumnCount(info, column), info, out);
}

int16_t AreThereLabels(const TableInfo& info, int16_t* labelRow, int16_t* labelColumn) {
  TableCellMap m{};
  *labelRow = 1;
  *labelColumn = 1;
  // The last column is probed because the first could belong to a label column, which says nothing
  // about a label row. The next probe uses the last row for the same reason.
  if (RowColMap(1, info.columns, info, &m) == 0 && m.zone == kZoneValues) *labelRow = 0;
  if (RowColMap(info.rows, 1, info, &m) == 0 && m.zone == kZoneValues) *labelColumn = 0;
  return 0;
}

int16_t IsBarDirection(const TableInfo& info) {
  return IsBarKind(ChartKindOrNone(info.linkedGeneral.kind)) || (info.linkedGeneral.flags & kGeneralSwitchedAxes) ? 1 : 0;
}

// The counts come from the stored options, not from the caller's TableInfo, so changes to the
// latter count only once stored. For a transposed table and flag 0, the row count is the saved
// column count and the column count the saved row count.
int16_t GetColRowMax(int16_t which, int16_t flag) {
  Table2Options o{};
  if (int16_t err = ReadTableOptions(&o); err > 0) return err;
  const bool transposed = (o.flags2 & kTable2Transpose) != 0;
  if (which == 2) return !transposed ? o.formattedRows : flag == 0 ? o.savedFormattedColumns : o.savedFormattedRows;
  if (which == 1) return !transposed ? o.formattedColumns : flag == 0 ? o.savedFormattedRows : o.savedFormattedColumns;
  return 0;
}

int16_t SetDefaultBits(TableInfo* info) {
  Table2Options& o = info->options;
  if (o.flags & kTableNew) {
    if (!buildState.labelRow) o.flags |= kTableFitLabelRow;
    if (!buildState.labelColumn) o.flags |= kTableFitLabelColumn;
    if (int16_t err = StoreTableOptions(o)) return err;
  }
  const ChartKind kind = ChartKindOrNone(info->linkedGeneral.kind);
  // kTable2OrientationSet records that this default was applied, so a later build does not switch
  // the reversal on again after it has been turned off.
  if (!(o.flags2 & kTable2OrientationSet) && info->linkedChart > 0 &&
      (kind == kStackedColumnKind || (kind == kAreaKind && !(info->linkedGeneral.flags & kGeneralSwitchedAxes)))) {
    o.flags2 |= kTable2ReverseRows | kTable2OrientationSet;
    if (int16_t err = StoreTableOptions(o)) return err;
  }
  return 0;
}

int16_t SetColRowInfo(TableInfo* info) {
  TableBuildState& b = buildState;
  Table2Options& o = info->options;
  // The extra element allows indexes from 1. Label sizes live in their own records, so format
  // selector 1 is the first data column even when a label column precedes it.
  b.columns.assign(size_t(info->columns) + 1, Table2Size{});
  b.rows.assign(size_t(info->rows) + 1, Table2Size{});
  if (b.labelColumn) {
    if (int16_t err = GetTableFormat(kTableLabelColumn, 0, 0, &b.labelColumnInfo, 16); err > 0) return err;
    o.flags |= kTableFitLabelColumn;
  }
  for (int16_t c = 1; c <= info->columns - b.labelColumn; c++)
    if (int16_t err = GetTableFormat(kTableColumn, c, 0, &b.columns[size_t(c)], 16); err > 0) return err;
  if (b.labelRow) {
    if (int16_t err = GetTableFormat(kTableLabelRow, 0, 0, &b.labelRowInfo, 16); err > 0) return err;
    o.flags |= kTableFitLabelRow;
  }
  for (int16_t r = 1; r <= info->rows - b.labelRow; r++)
    if (int16_t err = GetTableFormat(kTableRow, r, 0, &b.rows[size_t(r)], 16); err > 0) return err;
  return 0;
}

int16_t SetMostRowsCols(TableInfo* info) {
  Table2Options& o = info->options;
  const int16_t rows = CountFormatted(kTableRow, int16_t(info->rows - buildState.labelRow));
  if (rows < 0) return int16_t(-rows);
  // The label row is added to the count, which makes the stored number comparable with info->rows.
  // Three formatted data rows under a label row are stored as 4.
  o.formattedRows = int16_t(rows + buildState.labelRow);
  if (int16_t err = StoreTableOptions(o)) return err;
  const int16_t columns = CountFormatted(kTableColumn, int16_t(info->columns - buildState.labelColumn));
  if (columns < 0) return int16_t(-columns);
  o.formattedColumns = int16_t(columns + buildState.labelColumn);
  return StoreTableOptions(o);
}

int16_t SetNumColsAndRowsAndAutosizeBit(TableInfo* info) {
  Table2Options& o = info->options;
  o.rows = info->rows;
  o.columns = info->columns;
  if (int16_t err = StoreTableOptions(o)) return err;
  // The formatted counts must be taken before the next lines clear kTableNew. A table that is not
  // new keeps its earlier counts through this call.
  if (o.flags & kTableNew)
    if (int16_t err = SetMostRowsCols(info)) return err;
  o.flags &= uint16_t(~(kTableAutosize | kTableNew));
  o.flags2 &= uint16_t(~kTable2OrientationChanged);
  return StoreTableOptions(o);
}

int16_t FindColAndRowZones(TableInfo* info) {
  Table2Options& o = info->options;
  const bool t = info->transposed != 0;
  // In a transposed table the categories run across, so the label row holds category names and the
  // label column series names; otherwise the roles swap.
  const uint16_t rowKind = t ? kTableCategoryLabels : kTableSeriesLabels;
  const uint16_t columnKind = t ? kTableSeriesLabels : kTableCategoryLabels;
  if (buildState.labelRow) {
    o.flags2 &= uint16_t(~kTable2NoLabelRow);
    o.flags |= rowKind;
  } else {
    o.flags2 |= kTable2NoLabelRow;
    o.flags &= uint16_t(~rowKind);
  }
  if (buildState.labelColumn) {
    o.flags2 &= uint16_t(~kTable2NoLabelColumn);
    o.flags |= columnKind;
  } else {
    o.flags2 |= kTable2NoLabelColumn;
    o.flags &= uint16_t(~columnKind);
  }
  return StoreTableOptions(o);
}
