// The walls of a three-dimensional chart's box and its axis lines. The back
// stage culls the walls the eye is beyond, gives every wall a solid box of
// its own thickness, builds the visible walls bottom, top, north, south,
// west, east with their grids, then the axis lines that lie behind the data
// and the tick-label lines. The axis lines in front are built again by the
// front step after the data. Elements added earlier are drawn first, so the
// order of the steps is the drawing order: painter's order, no depth buffer.
#pragma once

#include <cstdint>

#include "chart/engine/options_3d.h"
#include "chart/kinds/3d/builders.h"

// Face bits of a box and their face numbers (the format category).
enum : uint16_t {
  kFaceXHigh = 1, kFaceXLow = 2, kFaceYLow = 4, kFaceYHigh = 8, kFaceZHigh = 16, kFaceZLow = 32,
};
// Wall numbers (the format series).
enum : int16_t { kEastWall = 1, kWestWall = 2, kNorthWall = 3, kSouthWall = 4, kTopWall = 5, kBottomWall = 6 };
// Indices in a WallSet.
enum : int { kBottomBox = 0, kTopBox, kNorthBox, kSouthBox, kEastBox, kWestBox, kWallCount };

constexpr int16_t kWallFacePart = -253;
constexpr int16_t kAxisLinePart = -2;
constexpr int16_t kAxisEndsItem = 57;

// One wall's solid box. Corner i lies on the low X side when bit 0 of i is
// set, on the high Y side when bit 1 is set, on the high Z side with bit 2.
struct WallBox {
  uint32_t flags;      // bit 0: zero thickness
  double thickness;    // user units along the wall's axis
  Point3d corners[8];
  uint16_t shownFaces;    // built, and carrying grids and ticks
  uint16_t visibleFaces;  // every face whose outer side the eye is on
};
constexpr uint32_t kWallFlat = 0x1;

struct WallSet {
  WallBox box[kWallCount];
};

// Format item 57: the six projected axis ends relative to the box's page
// point: Z minimum, Z maximum, X minimum, X maximum, Y minimum, Y maximum.
struct tAxisReference {
  LargePoint ends[6];
};
static_assert(sizeof(tAxisReference) == 48, "tAxisReference is 48 bytes");

int16_t Build3dBackPlanes();
void NorthWallSetup(WallBox* box, const WallSet* set);
void SouthWallSetup(WallBox* box, const WallSet* set);
void EastWallSetup(WallBox* box, const WallSet* set);
void WestWallSetup(WallBox* box, const WallSet* set);
void BottomWallSetup(WallBox* box, const WallSet* set);
void TopWallSetup(WallBox* box, const WallSet* set);
int16_t BuildBottomWall(const WallBox* box);
int16_t BuildTopWall(const WallBox* box);
int16_t BuildNorthWall(const WallBox* box);
int16_t BuildSouthWall(const WallBox* box);
int16_t BuildWestWall(const WallBox* box);
int16_t BuildEastWall(const WallBox* box);
uint16_t GetSideFlags(const Point3d corners[8]);
int16_t BuildABox(const Point3d corners[8], PartSpec* part, uint16_t faces);
// back 1: the lines behind the data, and item 57; 0: the lines in front.
int16_t BuildAxisLines(int16_t back);
