// The format items of table charts (kind 40, and kind 47 which shares its
// defaults but never builds): the table options (item 80), one size record
// per row and column, a text and a back format per cell, the border lines,
// the table back and its frame; their defaults; the read cache a build puts
// in front of the format list for the items it reads most often; the
// upgrade of the old row and column items; and the kind-table procedures.
#pragma once

#include <cstdint>

#include "foundation/chart_kinds.h"
#include "chart/engine/chart_records.h"

#pragma pack(push, 2)
// Item 80 (16 bytes).
struct Table2Options {
  uint16_t flags;             // kTable...
  int16_t rows;               // at the last build, label row included
  int16_t columns;            // at the last build, label column included
  uint16_t flags2;            // kTable2...
  int16_t formattedRows;      // rows with a stored size, plus the label row
  int16_t formattedColumns;
  int16_t savedFormattedRows;     // copies taken when the options dialog opens
  int16_t savedFormattedColumns;
};
// A row (items -304, 306, old -158) or a column (-305, 307, old -159).
struct Table2Size {
  int32_t size;          // large units, both gutters included
  int32_t gutterBefore;  // top of a row, left of a column
  int32_t gutterAfter;
  int32_t linkedSize;    // the size last taken from a linked chart
};
#pragma pack(pop)
static_assert(sizeof(Table2Options) == 16 && sizeof(Table2Size) == 16, "table records are 16 bytes");

enum : uint16_t {
  kTableCategoryLabels = 0x0001,
  kTableSeriesLabels = 0x0002,
  kTableLabelRowFree = 0x0008,     // vertical lines start below the first row
  kTableLabelColumnFree = 0x0010,  // horizontal lines start right of the first column
  kTableAutosize = 0x0020,
  kTableVerticalLines = 0x0040,
  kTableHorizontalLines = 0x0080,
  kTableCategoryForced = 0x0100,
  kTableSeriesForced = 0x0200,
  kTableFitLabelColumn = 0x0400,
  kTableFitLabelRow = 0x0800,
  kTableKeepHeights = 0x1000,
  kTableKeepWidths = 0x2000,
  kTableNew = 0x4000,
};
enum : uint16_t {
  kTable2NoLabelRow = 0x0001,
  kTable2NoLabelColumn = 0x0002,
  kTable2ReverseRows = 0x0004,
  kTable2ReverseColumns = 0x0008,
  kTable2OrientationSet = 0x0010,
  kTable2Transpose = 0x0020,
  kTable2OrientationChanged = 0x0040,
};

enum : int16_t {
  kTableOptions = 80,
  kTableRow = -304,
  kTableColumn = -305,
  kTableLabelRow = 306,
  kTableLabelColumn = 307,
  kTableOldRow = -158,
  kTableOldColumn = -159,
  kTableValueText = -233,
  kTableValueBack = -234,
  kTableCategoryText = -163,
  kTableCategoryBack = -164,
  kTableSeriesText = -166,
  kTableSeriesBack = -167,
  kTableCornerText = 169,
  kTableCornerBack = 170,
  kTableHorizontalLine = -78,
  kTableVerticalLine = -79,
  kTableBack = -81,
  kTableFrame = -11,
  kTablePageLimit = 110,
  kTableUnreadableCell = 4019,
  kTableNeverBuilt = 4000,
};
constexpr int32_t kTableDefaultGutter = 1536;  // 6 points

// Whether reads of the most frequent items go through the build's cache
// (off while the options dialog runs).
extern int16_t doCaching;

// As GetFormat (0 stored, -1 default, above 0 an error). With caching on and
// a cache allocated, items -233, -158, -159, -304, -305 and 80 are served
// from their slot: the first read of a slot keeps its copy and result.
int16_t GetTableFormat(int16_t id, int16_t series, int16_t category, void* buffer, int32_t size);
// As SetFormat; a successful store also refreshes the item's cached copy.
int16_t SetTableFormat(int16_t id, int16_t series, int16_t category, const void* buffer, int32_t size);
// The cache for a build of rows x columns; the lines that carry a category
// are the rows unless categoriesAcross. 0 or 4022.
int16_t AllocateTablePatch(int16_t rows, int16_t columns, bool categoriesAcross);
int16_t DisposeTablePatch();

// Copies the chart's 24-byte chart-list entry out of or into the list.
int16_t GetChartStructure(int16_t chartId, ChartRec* record);
int16_t SetChartStructure(int16_t chartId, const ChartRec* record);

// Item 80 as read, and stored only when its bytes changed.
int16_t ReadTableOptions(Table2Options* options);
int16_t StoreTableOptions(const Table2Options& options);

int16_t FormatTable2Chart();
int16_t FormatMatrixSingleChart();
int16_t DefaultTable2Parts(FormatRequest* request);
int16_t DefaultMatrixSingleParts(FormatRequest* request);
int16_t BuildMatrixSingleChart();
// Moves the old row and column items of a kind-40 chart to the current
// ones; run by the chart engine's format revision.
int16_t UpdateOldTableFormats();
