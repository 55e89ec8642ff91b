// Cell texts of a table chart and the row and column sizes: every cell's
// label or value turned into text with the cell's number format, laid out by
// the text engine in the cell's text format and kept as one text element
// (kind 34) of the chart; then every row height and column width computed
// from the stored sizes, the texts and, for a linked table, the linked
// chart's plot frame, and written back to the row and column items.
#pragma once

#include <cstdint>

#include "chart/kinds/table-org/table_map.h"

// One text element per cell, column by column, then the sizes.
int16_t BuildCellTextContents(TableInfo* info);
int16_t SetLabelGroupFlags(TableInfo* info);
// The cell's text into cell (numbers formatted); 4019 when the cell cannot
// be read.
int16_t GetTextContents(const TableCellMap& map, tCell* cell);
int16_t FindColumnWidth(TableInfo* info);
int16_t FindRowHeight(TableInfo* info);
int16_t SetColumnInfo(const TableInfo& info);
int16_t SetRowInfo(const TableInfo& info);
// The width of each data column (height of each data row) a linked chart
// gives: its plot frame divided by its categories.
int32_t LinkedCategoryWidth(const TableInfo& info);
int32_t LinkedCategoryHeight(const TableInfo& info);
