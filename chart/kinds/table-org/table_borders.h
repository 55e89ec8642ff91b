// The layout of a table chart's cells on the page: the cells laid out from
// the plot frame's top-left corner with the row heights and column widths,
// a back rectangle per cell, each cell's text moved into its cell by the
// cell's vertical alignment and gutters, the border lines, the table back
// and its frame, the table's extent made its plot frame, and a linked table
// placed beside its linked chart.
#pragma once

#include <cstdint>

#include "chart/kinds/table-org/table_map.h"

int16_t BuildCellBacks(TableInfo* info);
int16_t ShiftTextToCells(const TableInfo& info);
int16_t BuildBorders(const TableInfo& info);
int16_t BuildTable2Back(const TableInfo& info);
int16_t BuildTable2FrontFrame(const TableInfo& info);
int16_t SetNewChartPlotFrame(TableInfo* info);
// The ascent of a packed text's first line; 0 when it has none.
int32_t FirstLineAscent(Handle packed);
