// The border controls of a table chart (chart kinds 40 and 47) while it is
// the selected chart of a drawing window: a grey band 16 points wide around
// the chart, a marker at every row and column boundary in the left and top
// bands, a corner box at the top-left and a thick outline around the
// selected cells. Clicks in the band select whole rows or columns, toggle
// the whole table or drag a boundary (a row height or column width, stored
// in the chart's format); clicks in the cells select a block. Attribute
// changes then apply to the pieces of the selected cells, and a resize of
// the chart scales every row and column.
//
// The window's selection of cells is one TableClickRec handle, held in the
// window's other-info record (partData), with the rows' and columns'
// running edges behind its 30-byte head.
#pragma once

#include <cstdint>

#include "chart/objects/chart_elements.h"
#include "drawkit/element_loop.h"
#include "drawkit/element_messages.h"
#include "foundation/chart_kinds.h"
#include "foundation/dispatch.h"
#include "platform/graphics/region.h"

#pragma pack(push, 2)
struct TableClickRec {
  uint32_t window;
  int16_t reserved;
  int16_t titleFlags;      // 0x1 no title column, 0x2 no title row
  int16_t selectionKind;   // 0 none, 1 columns, 2 rows, 3 cells, 4 the whole table, -1 while dragged
  int16_t firstRow, firstColumn;
  int16_t lastRow, lastColumn;
  int16_t rows, columns;
  int16_t word22, word24;  // both 1 once filled
  uint32_t columnTable;    // byte offset of the column table: 30 + 14 x rows
};
// One row (its bottom edge) or column (its right edge).
struct TableEdge {
  int32_t edge;            // from the chart's top (left), large units
  int32_t value1, value2;  // copied from the row's (column's) format record
  int16_t zero;
};
// Table options, format item 80 (16 bytes).
struct TableOptions {
  int16_t word0;
  int16_t rows;
  int16_t columns;
  int16_t flags;  // 0x1 no title row, 0x2 no title column
  uint8_t rest[8];
};
// The size of a row or column (16 bytes).
struct TableSize {
  int32_t size;  // large units
  int32_t value1, value2;
  uint8_t rest[4];
};
#pragma pack(pop)
static_assert(sizeof(TableClickRec) == 30, "TableClickRec is 30 bytes");
static_assert(sizeof(TableEdge) == 14, "a row or column entry is 14 bytes");
static_assert(sizeof(TableOptions) == 16 && sizeof(TableSize) == 16, "table format items are 16 bytes");

constexpr int16_t kTableOptionsItem = 80;
constexpr int32_t kMinimumTableSize = 1024;  // 4 points
constexpr int16_t kTableCornerIcons = 135;

struct TableCell {
  int16_t row, column;
};

// The window's TableClickRec handle (null when no table chart shows controls).
Handle TableSelection(WindowRef window);

int16_t TableBorderInval(WindowRef window, int16_t drop);
// Invalidates the controls (85 with 1) and disposes of the window's record.
void DropTableControls(WindowRef window);
int16_t FillClickHandle(WindowRef window, Handle record, bool fresh);
int16_t TableBorderDraw(WindowRef window);
int16_t TableBorderClick(WindowRef window, ElementMessageBlock* block);
int16_t ClickTableChart(WindowRef window, int32_t v, int32_t h, WindowClickParams* click);

int16_t ClickInDraggers(WindowRef window, Handle record, LargePoint click, const LargeRect* chart);
bool TestInCorner(Handle record, LargePoint click, const LargeRect* chart);
void ClickInCorner(WindowRef window, Handle record);
bool ClickInSelections(Handle record, LargePoint click, const LargeRect* chart);
int16_t DragItAround(WindowRef window, LargePoint click, WindowClickParams* params);
int16_t DragBoxes(WindowRef window, TableCell range[2], int32_t v, int32_t h);
int32_t DragCellsClass(int32_t message, intptr_t object, intptr_t parameter);

void InvalTableSelection(WindowRef window, Handle record, bool setup);
void DrawTableSelection(WindowRef window, Handle record, bool setup);
void DrawTheCorner(WindowRef window, bool setup);
void DrawTableControls(WindowRef window, Handle record);
void DrawRowDragger(WindowRef window, LargePoint at);
void DrawColDragger(WindowRef window, LargePoint at);
// The band around the chart in window pixels; the caller disposes of it.
RgnHandle GetBorderRgn(WindowRef window, bool inset, const Rect* clip);

// Hit rectangles of the boundary markers, in window pixels.
Rect GetRowDraggerRect(WindowRef window, const TableEdge* row, int32_t chartTop, int32_t chartLeft);
Rect GetColDraggerRect(WindowRef window, const TableEdge* column, int32_t chartTop, int32_t chartLeft);
// The boundary line across the chart (large units).
void GetRowDivider(const TableEdge* row, const LargeRect* chart, LargeRect* line);
void GetColDivider(const TableEdge* column, const LargeRect* chart, LargeRect* line);
// Adds move to the stored size of row (column) index (0-based) of the
// current chart: 1 when stored, 0 when its size is not stored or the store failed.
int16_t SaveRowHeight(Handle record, int32_t move, int16_t index);
int16_t SaveColHeight(Handle record, int32_t move, int16_t index);

void LPtToCell(Handle record, int32_t v, int32_t h, TableCell* cell);
int16_t IsItColumnOrRow(Handle record, int32_t v, int32_t h);
void AdjustCellRect(Handle record, TableCell range[2], int16_t mode);
void MakeTableSelectionLRect(Handle record, TableCell first, TableCell last, LargeRect* out);
void MakeTableSelection(Handle record, TableCell first, TableCell last, RgnHandle region);

int16_t ChangeTableChart(WindowRef window, ElementRec* chart, AttributeMessageRecord* change, bool isText);
// The selection summary's view of a table chart: with mark, the text and
// rectangle pieces of the selected cells are marked selected when the chart
// is the window's selected chart and cells are selected (false otherwise,
// nothing marked); without, every piece is unmarked again.
bool MarkSelectedCells(WindowRef window, ElementRec* chart, bool mark);
// Scales the row heights and column widths of the current chart from the
// old to the new chart rectangle: 1 when all were scaled, 0 when none was.
int16_t MapTableSizes(const LargeRect* oldRect, const LargeRect* newRect);

// The piece attribute code applies a change to the selected pieces of a
// chart's part table; null until it is installed, when a cell change only
// selects and releases the pieces.
typedef int16_t (*ChangeChartTableProc)(WindowRef window, ElementRec* chart, AttributeMessageRecord* change,
                                        bool isText);
void SetChangeChartTableProc(ChangeChartTableProc proc);
bool ChangeChartTableProcInstalled();
