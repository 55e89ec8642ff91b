// Tick marks of the box edges and the small decisions the edge placement
// makes with them: the flat directions on the screen (left or right, up or
// down of the axis line, away from a reference point), the choice between
// flat directions and between two projected directions, whether labels in a
// direction lie behind the box, the side of a point against a screen line
// and the centre of a wall.
//
// Position codes name a direction from an anchor: 1 up, 2 down, 3 left,
// 4 right on the screen; 5 +X, 6 +Y, 7 +Z, 8 -X, 9 -Y, 10 -Z in the chart's
// space. Axis numbers are 1 (Y), 3 (X), 5 (Z).
#pragma once

#include <cstdint>

#include "chart/engine/options_3d.h"
#include "chart/kinds/3d/builders.h"
#include "chart/kinds/3d/edge_records.h"
#include "drawkit/element_table.h"
#include "drawkit/large_coords.h"

enum : int16_t {
  kCodeUp = 1, kCodeDown = 2, kCodeLeft = 3, kCodeRight = 4,
  kCodePlusX = 5, kCodePlusY = 6, kCodePlusZ = 7, kCodeMinusX = 8, kCodeMinusY = 9, kCodeMinusZ = 10,
};

// 0, 2000 when no element can be had, -1 when memory runs out, or the tick
// list's error for an axis without ticks.
int16_t BuildTickLine(int16_t axis, const PartSpec* tick, int16_t major, const t3dTick* record,
                      const Point3d* anchor, int16_t code);
// 3 or 4 (the side of the axis line away from the reference), 0 without an
// anchor or for an axis running across the screen.
int16_t FlatHorizontalDetermination(const Point3d* anchor, const Point3d* reference, int16_t axis, int16_t wall);
// 1 or 2, 0 without an anchor or for an axis running up the screen.
int16_t FlatVerticalDetermination(const Point3d* anchor, const Point3d* reference, int16_t axis, int16_t wall);
// 1 when the axis line runs more up the screen than across, else 0.
int16_t FlatAutoDetermination(const Point3d* anchor, int16_t axis);
// 1 to take direction a, 0 to take b: the one whose depth changes less.
int16_t ProjectedAutoDetermination(const Point3d* anchor, int16_t axis, int16_t a, int16_t b);
// 1 when labels standing in direction code lie behind the box.
int16_t LabelsInBack(int16_t code);
// -1, 0 or 1: the side of c against the line from a to b.
int16_t Sidedness(const LargePoint* a, const LargePoint* b, const LargePoint* c);
// The centre of the box moved onto the plane of wall index 0 to 5.
void WallCenterPoint(int16_t wall, Point3d* out);
// p with its coordinate along axis set to value.
void SetAxisCoordinate(Point3d* p, int16_t axis, double value);
