// The grid lines drawn on the walls of a three-dimensional chart: on each
// shown face of a wall, for each of the two axes that run along it, the
// major grid and then the minor grid, each one segment-list element whose
// pairs are a face edge moved to the position of one tick.
#pragma once

#include <cstdint>

#include "chart/engine/options_3d.h"
#include "drawkit/element_table.h"

constexpr int16_t kMajorWallGridPart = -254;
constexpr int16_t kMinorWallGridPart = -255;

#pragma pack(push, 2)
// Format items -254 and -255 by axis number (46 bytes).
struct t3dGrid {
  GraphicElement graphic;  // 0
  uint32_t flags;          // 30: 0x10 draws at the other kind of tick
  uint16_t faceMask[6];    // 34: by wall number 1 to 6, the faces carrying the grid
};
#pragma pack(pop)
static_assert(sizeof(t3dGrid) == 46, "t3dGrid is 46 bytes");

constexpr uint32_t k3dGridOtherTicks = 0x10;

// 0 for a wall number outside 1 to 6.
int16_t Build3dWallGrids(const Point3d corners[8], int16_t wall, uint16_t shownFaces);
int16_t Build3dWallAxisGrids(const Point3d corners[8], uint16_t shownFaces, int16_t wall, int16_t axis,
                             int16_t major);
int16_t Build3dGrid(int16_t axis, const Point3d* first, const Point3d* second, const t3dGrid* grid, int16_t major);
