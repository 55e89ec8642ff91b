// Format inheritance of grown tables: when the data gains rows or columns
// that have no stored formats, each new cell takes the text and back format
// of the corresponding cell in the last formatted row or column, and that
// format is stored as the cell's own so that the next build finds it. New
// rows and columns appear at the end of the table, or at its start when the
// table shows them reversed. A new table, and the first build after a
// change of orientation, read every cell's own format.
#pragma once

#include <cstdint>

#include "chart/kinds/table-org/table_map.h"

// Where one cell's format comes from.
struct TableFormatSource {
  int16_t series, category;  // the selectors to read
  bool store;                // store what was read under the cell's own selectors
};

// The selectors of the last formatted cells, once per build.
int16_t SearchForLastGoodCells(const TableInfo& info);
void DisposeLastGoodCells();
// The source of the format of `item` (a text or back item) of a display
// cell whose own selectors are given.
TableFormatSource FindFormatSource(const TableInfo& info, int16_t column, int16_t row, int16_t textItem,
                                   int16_t ownSeries, int16_t ownCategory);
// Reads the cell's format of `item` (size bytes) from the chosen source and
// stores it as the cell's own when asked. 0, -1 or a positive error.
int16_t GetInheritedFormat(const TableInfo& info, int16_t column, int16_t row, const TableCellMap& map,
                           int16_t item, void* buffer, int32_t size);
// A bar-direction linked table that gained rows shows its old rows in
// reverse: their formats move with them.
int16_t ShiftOriginalCellFormats(const TableInfo& info);
