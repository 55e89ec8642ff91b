// Column formulas: what the formula of a data-sheet column does to the
// column it fills.
#pragma once

#include <cstdint>

#include "platform/memory/memory.h"

// Clears the numbers and texts (not the formats) of a column from firstRow
// down to its last row holding either. 0.
int16_t CalcClearColumn(Handle grid, int16_t column, int16_t firstRow);
