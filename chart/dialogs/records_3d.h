// The per-edge records of a three-dimensional chart that the 3-D label and
// tick dialogs edit, in their stored layouts: one label, title and tick
// record for each of the twelve edges of the chart's box (the tick lines,
// 1 to 12), addressed by (item, series = the edge, category 0). The wall
// grid records -254 and -255 are the 3-D kinds' t3dGrid.
#pragma once

#include <cstdint>

#include "drawkit/element_table.h"
#include "drawkit/large_coords.h"

#pragma pack(push, 2)
// Tick labels of one edge (items -269 axis 3, -270 axis 1, -271 axis 5).
struct t3dLabel {
  TextElement text;       // 0
  uint32_t flags;         // 30: k3dLabel... bits below
  LargePoint offset;      // 34: dragged offset, not edited by the dialogs
  int16_t flatRotation;   // 42: degrees, used with flat labels
  int16_t rotation;       // 44: degrees, used with projected labels
  int16_t twist;          // 46: degrees in steps of 90, without a twist mode
};
// The axis title of one edge (items -301, -302, -303): a label record and
// its text, a length-prefixed string of at most 127 characters.
struct t3dTitle {
  t3dLabel label;
  uint8_t text[128];
};
// The tick marks of one edge: majors -263 (axis 3), -265 (1), -267 (5);
// minors one item below each.
struct t3dTick {
  GraphicElement graphic;  // 0
  uint32_t flags;          // 30: k3dTick... bits below
  int32_t length;          // 34: points, 24.8 fixed point
};
#pragma pack(pop)
static_assert(sizeof(t3dLabel) == 48, "t3dLabel is 48 bytes");
static_assert(sizeof(t3dTitle) == 176, "t3dTitle is 176 bytes");
static_assert(sizeof(t3dTick) == 38, "t3dTick is 38 bytes");

enum : uint32_t {
  k3dLabelShown = 0x1, k3dLabelAutoFlat = 0x2, k3dLabelAutoProjected = 0x4, k3dTwistMode1 = 0x10,
  k3dTwistMode2 = 0x20,
};
enum : uint32_t {
  k3dTickShown = 0x1, k3dTickFlag10 = 0x10, k3dTickFlag20 = 0x20, k3dTickDirection1 = 0x40,
  k3dTickDirection2 = 0x80, k3dFlatTickDirection1 = 0x400, k3dFlatTickDirection2 = 0x800,
};

// The item of the edges the last build showed ticks or labels on (a 32-bit
// word, bit n for edge n).
constexpr int16_t kVisibleTickLinesItem = 313;

// The option records of the 3-D line, ribbon and wire-frame kinds (items 90,
// 91 and 92) are those kinds' own, in chart/kinds/3d/series_kinds.h.
