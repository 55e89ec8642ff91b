// Cells written out as text: the export of a data sheet as a tab-delimited
// text file, each value as the sheet shows it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/memory/memory.h"

// The grid's cells from row 0 and column 0 to the last row and column
// holding data: tabs between cells, a line feed after every row, values
// formatted as the sheet shows them. An empty grid gives no text.
void CellToString(Handle cells, std::string* out);
// The same text written at the open file's mark; 0 or the first error.
int16_t CellToFile(Handle cells, int16_t refNum);
