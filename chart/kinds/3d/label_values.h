// The text of one tick label of a box edge: a formatted value on a value
// axis, the category's (or series') cell on the other axes, counted from the
// end on a reversed axis. The flat and the projected label builders share
// it, with the edge's label record of edge_records.h.
#pragma once

#include <cstdint>

#include "chart/engine/chart_records.h"
#include "chart/engine/data_access.h"
#include "chart/kinds/3d/edge_records.h"
#include "foundation/cellpack.h"

// Axis flags read by the label builders.
enum : uint32_t { kAxisDataOnAxis = 0x20000 };

// Prepares the category reader of a category or series axis; 0 or the
// reader's error.
int16_t Init3dCategoryReader(DataAccessRec* reader, const Axis* axis);
// Fills cell with the text of the tick at *value (10 to the value on a log
// axis, in place); cell byte 0 stays 0 when there is nothing to show. 0 or
// the category reader's error.
int16_t Get3dLabelValue(tCell* cell, uint16_t formatCode, double* value, const Axis* axis, DataAccessRec* reader);
