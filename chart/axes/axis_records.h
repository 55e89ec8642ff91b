// The stored records of the parts every two-dimensional chart shares: grid
// and tick settings, tick lengths, the depth vector, axis breaks and back
// planes, and the entries of the tick lists made for every build.
#pragma once

#include <cstdint>

#include "chart/engine/chart_records.h"
#include "drawkit/element_table.h"

#pragma pack(push, 2)
// Format items -3 to -8 by axis: one grid or tick kind (the id negated).
struct GridTick {
  GraphicElement graphic;
  uint32_t placement;  // 0x1, 0x2 tick sides; 0x8 grid line on
  int16_t shown;       // 0: the kind is off for the axis
};
static_assert(sizeof(GridTick) == 36, "GridTick is 36 bytes");

// Format item -62 by axis, large units.
struct TickLength {
  int32_t major;
  int32_t minor;
  int32_t third;
};

// Format item 71: the vector from the front plane to the back plane.
struct Depth {
  int32_t v;
  int32_t h;
};

// Format item -318 by axis.
struct AxisBreak {
  GraphicElement marks;
  uint32_t options;       // 0x1 keep the axis's major step above, 0x2 its minor divisions
  uint32_t options2;
  DoubleSlot start;       // 38: axis values, not logarithms
  DoubleSlot end;         // 48
  DoubleSlot majorStep;   // 58
  int16_t minorDivisions; // 68
  DoubleSlot position;    // 70: fraction of the axis length from the minimum end
  int32_t gap;            // 80: large units
  int16_t gapUnit;        // 84
  int16_t markStyle;      // 86: 0 none, 1 bar, 2 slash, 3 squiggle
  int32_t markLength;     // 88: 512 or less: the default half-length
  int16_t markLengthUnit; // 92
};
static_assert(sizeof(AxisBreak) == 94, "AxisBreak is 94 bytes");

// Format item -73 by plane: 1 floor, 3 side wall, 5 chart back.
struct BackPlane2 {
  GraphicElement graphic;
  int16_t word30;
};
static_assert(sizeof(BackPlane2) == 32, "BackPlane2 is 32 bytes");

// Format item -98 by axis: the sides and rotations of the axis's title and
// tick labels.
struct LabelInfo {
  uint32_t sides;         // 0x01 title far side, 0x02 tick labels far side, 0x04 and 0x08 the side follows the axis
  int16_t titleRotation;  // 5 automatic, 6 no title
  int16_t tickRotation;   // 1 horizontal, 2 down, 3 upside down, 4 up, 5 automatic, 6 none, 101+ free angle
  LargePoint first;
  LargePoint second;
};
static_assert(sizeof(LabelInfo) == 24, "LabelInfo is 24 bytes");

// Format items -43 (category axis), -44 (value axis) and -69 (series axis)
// by axis, and by (axis, label number) for one label of its own.
struct TickLabel {
  TextElement text;       // justification at 4, number format at 6, format extra at 20
  int16_t word30;
  LargePoint offset;      // 32: moves the labels
};
static_assert(sizeof(TickLabel) == 40, "TickLabel is 40 bytes");

// One entry of an axis's tick list.
struct TickListEntry {
  DoubleSlot value;
  int16_t kind;  // kTickMajor, kTickRangeEnd (chart_records.h)
};
static_assert(sizeof(TickListEntry) == 12, "TickListEntry is 12 bytes");
#pragma pack(pop)

// Item ids.
enum : int16_t {
  kAxisItem = -2,
  kTickLengthItem = -62,
  kDepthItem = 71,
  kBackPlaneItem = -73,
  kAxisBreakItem = -318,
};

// Axis options of these parts.
enum : uint32_t {
  kAxisLaterSegment = 0x2,
  kAxisMajorAtMinor = 0x400000,
  kAxisDateTime = 0x10000,
  kAxisRange = 0x08000000,
};

// General options of these parts.
enum : uint32_t {
  kGeneralBack = 0x8,
  kGeneralDepth = 0x800,
  kGeneralClipAtBreaks = 0x100000,
};
