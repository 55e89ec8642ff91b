// The shape of a table chart and the map from its cells to data and
// formats. A table has an optional label row and label column (category and
// series names), a corner cell where they meet, and one value cell per
// series and category; its orientation follows a linked chart or the
// transpose option. Four zones (category labels, series labels, values,
// corner) map each 1-based table position to what it shows and to the
// format items of its cells. Also the working state one build keeps: the
// row and column sizes and the element numbers of the cell texts and backs.
#pragma once

#include <cstdint>
#include <vector>

#include "chart/engine/chart_records.h"
#include "chart/engine/data_access.h"
#include "chart/kinds/table-org/table_formats.h"

enum : int16_t {
  kZoneCategoryLabels = 0,
  kZoneSeriesLabels = 1,
  kZoneValues = 2,
  kZoneCorner = 3,
};
enum : int16_t {
  kTableDataValues = 0x1000,
  kTableDataCategories = 0x2000,
  kTableDataSeries = 0x4000,
  kTableDataCorner = 0x6000,
};

// a = aRow x row + aColumn x column + aConstant; b likewise.
struct TableZone {
  int16_t aRow, aColumn, aConstant;
  int16_t bRow, bColumn, bConstant;
  int16_t items[3];  // back, third and text item
  int16_t dataKind;
  int16_t firstRow, lastRow, firstColumn, lastColumn;
  int16_t available;
  int16_t inUse;
};

// The working record of one build (the options dialog keeps its own).
struct TableInfo {
  int16_t cellCount;
  int32_t x, y;               // running edges; after the backs, the table's right and bottom
  int16_t categoryLabelsOn, seriesLabelsOn, cornerOn;
  int16_t transposed;         // 1: the categories run across the columns
  int16_t categoriesReversed;
  int16_t linkedChart;        // 0 or less: none
  TableZone zones[4];
  DataAccessRec categoryReader, seriesReader;
  Table2Options options;
  int16_t rows, columns;
  General linkedGeneral;
  Axis linkedAxis;
  ChartRec linkedChartRecord;
  int16_t linkedCategories;
  uint8_t linkedTickLabels[40];
  // Element numbers of the cells' texts and backs, by display cell
  // (column - 1) x rows + (row - 1): kept here rather than counted on,
  // since the element table reuses freed records first.
  std::vector<int16_t> texts, backs;
};

// What RowColMap answers for one cell.
struct TableCellMap {
  int16_t dataKind;
  int16_t items[3];
  int16_t formatSeries, formatCategory;
  int16_t dataSeries, dataCategory;
  int16_t available;
  int16_t zone;
};

// The module state of the build that runs.
struct TableBuildState {
  int16_t labelRow = 0, labelColumn = 0;
  Table2Size labelRowInfo{}, labelColumnInfo{};
  std::vector<Table2Size> rows, columns;  // data rows and columns from 1
};
TableBuildState& TableBuild();

// Linked chart copies, orientation, labels, zones and counts. 0 or an error;
// the table chart is current again afterwards.
int16_t InitRowColMap(TableInfo* info);
// 0, or 1 when no zone holds the cell (row and column 1-based, unreversed).
int16_t RowColMap(int16_t row, int16_t column, const TableInfo& info, TableCellMap* out);
// The data position of a display position under the reverse options.
int16_t GetCorrectColumnCount(const TableInfo& info, int16_t displayColumn);
int16_t GetCorrectRowCount(const TableInfo& info, int16_t displayRow);
// RowColMap of a display cell after the reversal.
int16_t MapDisplayCell(int16_t row, int16_t column, const TableInfo& info, TableCellMap* out);
int16_t AreThereLabels(const TableInfo& info, int16_t* labelRow, int16_t* labelColumn);
// 1 when the linked chart runs its categories down (bar kinds, switched axes).
int16_t IsBarDirection(const TableInfo& info);
// Formatted rows (which 2) or columns (which 1), under the transpose rule.
int16_t GetColRowMax(int16_t which, int16_t flag);

int16_t SetDefaultBits(TableInfo* info);
int16_t SetColRowInfo(TableInfo* info);
int16_t SetMostRowsCols(TableInfo* info);
int16_t SetNumColsAndRowsAndAutosizeBit(TableInfo* info);
int16_t FindColAndRowZones(TableInfo* info);

// The working size of a display row or column (the label records for the
// label row and column).
Table2Size& RowSize(int16_t row);
Table2Size& ColumnSize(int16_t column);
