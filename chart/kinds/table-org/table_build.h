// The build of a table chart (kind 40): its shape from the data and a
// linked chart, one text element per cell, the row and column sizes, the
// cell backs, borders, back and frame, and the table's extent as its plot
// frame, everything it decides kept in its format items.
#pragma once

#include <cstdint>

int16_t BuildTable2Chart();
