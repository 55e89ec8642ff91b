// The three-dimensional options of a chart, format item 55, and the point of
// three-dimensional chart space they hold: one definition for the engine
// that makes new charts, the chart element that drags a box's axes and the
// three-dimensional kinds that build the box.
#pragma once

#include <cstdint>

#include "drawkit/large_coords.h"

#pragma pack(push, 2)
// A point of the chart's three-dimensional space in user units: three
// doubles, each in a 10-byte slot whose last two bytes are never read.
struct Point3d {
  double x;
  uint16_t spareX;
  double y;
  uint16_t spareY;
  double z;
  uint16_t spareZ;
};
static_assert(sizeof(Point3d) == 30, "Point3d is 30 bytes");

inline Point3d MakePoint3d(double x, double y, double z) { return Point3d{x, 0, y, 0, z, 0}; }

// Format item 55 (144 bytes). Lengths and depths are in large units.
struct tOptions3d {
  int16_t turn;            // 0: degrees about the box's vertical axis
  int16_t tilt;            // 2: degrees of the eye's elevation; negative from below
  uint32_t flags;          // 4: walls, flat ticks and labels, proportional X and Y
  int32_t axis3Length;     // 8: along X
  int32_t axis1Length;     // 12: along Y
  int32_t axis5Length;     // 16: along Z
  LargePoint reference;    // 20: where the centre of the projected box goes
  int16_t perspective;     // 28: below 100 perspective (smaller stronger), else parallel
  Point3d base;            // 30: columns rise from base z; axis lines run through it
  Point3d rotationCentre;  // 60: computed from the fractions at every load
  Point3d centreFraction;  // 90: the rotation centre as fractions of the ranges
  int32_t bottomDepth;     // 120
  int32_t westDepth;       // 124
  int32_t northDepth;      // 128
  int32_t topDepth;        // 132
  int32_t eastDepth;       // 136
  int32_t southDepth;      // 140
};
static_assert(sizeof(tOptions3d) == 144, "tOptions3d is 144 bytes");
#pragma pack(pop)
static_assert(offsetof(tOptions3d, perspective) == 28 && offsetof(tOptions3d, base) == 30 &&
                  offsetof(tOptions3d, rotationCentre) == 60 && offsetof(tOptions3d, centreFraction) == 90 &&
                  offsetof(tOptions3d, bottomDepth) == 120 && offsetof(tOptions3d, southDepth) == 140,
              "tOptions3d field offsets");

constexpr int16_t kOptions3dItem = 55;

// Flags of tOptions3d.
enum : uint32_t {
  k3dWestWall = 0x2,
  k3dNorthWall = 0x4,
  k3dBottomWall = 0x8,
  k3dFlatTicks = 0x20,
  k3dFlatLabels = 0x40,
  k3dProportionalXY = 0x100,
  k3dOuterTicks = 0x400,
  k3dSouthWall = 0x800,
  k3dTopWall = 0x1000,
  k3dEastWall = 0x2000,
  k3dDefaultFlags = 0x3C0E,
};
