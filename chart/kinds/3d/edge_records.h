// The per-edge records of a three-dimensional chart, in their stored
// layouts: one tick, label and title record for each of the twelve edges of
// the chart's box (1 to 12), addressed by (item, series = the edge,
// category 0; a tick label's own exceptions at category = tick index + 1).
// The builders read them, a drag adds to the labels' and titles' offsets,
// and the 3-D label and tick dialogs edit them.
#pragma once

#include <cstdint>

#include "drawkit/element_table.h"
#include "drawkit/large_coords.h"

// Flags of a tick record.
enum : uint32_t {
  kTicksOn = 0x1,
  kTicksInside = 0x10,             // along the wall into the box
  kTicksAcross = 0x20,             // across the wall's thickness at its end
  kLabelsDirectionA = 0x40,        // projected labels; with B, chosen automatically
  kLabelsDirectionB = 0x80,
  kFlatLabelsVertical = 0x400,     // flat labels; with horizontal, chosen automatically
  kFlatLabelsHorizontal = 0x800,
};

// Flags of a label or title record.
enum : uint32_t {
  kLabelsShown = 0x1,
  kLabelsTurnWhenCrowded = 0x2,    // flat labels turn to 90 degrees
  kLabelsAutoRotation = 0x4,       // projected labels
  kLabelsAutoTwist = 0x8,
  kLabelsTwistHalf = 0x10,         // automatic twist between 0 and 180
  kLabelsTwistQuarter = 0x20,      // between 90 and 270
};

#pragma pack(push, 2)
// The tick marks of one box edge: majors -263 (X), -265 (Y), -267 (Z),
// minors one item below each. The label direction bits are read from the
// edge's major record.
struct t3dTick {
  GraphicElement graphic;  // 0
  uint32_t flags;          // 30
  int32_t length;          // 34: large units (1/256 point)
};
// The tick labels of one box edge (items -269 X, -270 Y, -271 Z).
struct t3dLabel {
  TextElement text;          // 0: number format code in text.further
  uint32_t flags;            // 30
  LargePoint offset;         // 34: the user's drag, not edited by the dialogs
  int16_t flatRotation;      // 42: degrees, clockwise on the screen
  int16_t projectedRotation; // 44: degrees
  int16_t twist;             // 46: 0, 90, 180 or 270, without an automatic twist
};
// The axis title of one box edge (items -301 X, -302 Y, -303 Z): a label
// record (flag 0x1 the title shown) and its text.
struct t3dTitle {
  t3dLabel label;      // 0
  uint8_t text[128];   // 48: length-prefixed, at most 127 characters
};
#pragma pack(pop)
static_assert(sizeof(t3dTick) == 38, "t3dTick is 38 bytes");
static_assert(sizeof(t3dLabel) == 48, "t3dLabel is 48 bytes");
static_assert(sizeof(t3dTitle) == 176, "t3dTitle is 176 bytes");
