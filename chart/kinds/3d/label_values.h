// The label record of a box edge's tick labels and the text of one tick
// label: a formatted value on a value axis, the category's (or series')
// cell on the other axes, counted from the end on a reversed axis. The flat
// and the projected label builders share them.
#pragma once

#include <cstdint>

#include "chart/engine/chart_records.h"
#include "chart/engine/data_access.h"
#include "drawkit/element_table.h"
#include "drawkit/large_coords.h"
#include "foundation/cellpack.h"

// Flags of a label record.
enum : uint32_t {
  kLabelsShown = 0x1,
  kLabelsTurnWhenCrowded = 0x2,
  kLabelsAutoRotation = 0x4,
  kLabelsAutoTwist = 0x8,
  kLabelsTwistHalf = 0x10,     // automatic twist between 0 and 180
  kLabelsTwistQuarter = 0x20,  // between 90 and 270
};

#pragma pack(push, 2)
// The tick labels of one box edge (items -269 X, -270 Y, -271 Z, series =
// edge; category = tick index + 1 for one label's exceptions).
struct t3dLabel {
  TextElement text;          // 0: number format code in text.further
  uint32_t flags;            // 30
  LargePoint offset;         // 34: the user's drag
  int16_t flatRotation;      // 42: degrees, clockwise on the screen
  int16_t projectedRotation; // 44
  int16_t twist;             // 46: 0, 90, 180 or 270
};
#pragma pack(pop)
static_assert(sizeof(t3dLabel) == 48, "t3dLabel is 48 bytes");

// Axis flags read by the label builders.
enum : uint32_t { kAxisDataOnAxis = 0x20000 };

// Prepares the category reader of a category or series axis; 0 or the
// reader's error.
int16_t Init3dCategoryReader(DataAccessRec* reader, const Axis* axis);
// Fills cell with the text of the tick at *value (10 to the value on a log
// axis, in place); cell byte 0 stays 0 when there is nothing to show. 0 or
// the category reader's error.
int16_t Get3dLabelValue(tCell* cell, uint16_t formatCode, double* value, const Axis* axis, DataAccessRec* reader);
