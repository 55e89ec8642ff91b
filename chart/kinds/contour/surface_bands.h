// Filled surface bands (the XYZSurfaceFill family, kind 8 of the contour
// context): for each band between two neighbouring levels, the part of
// every surface triangle that lies in the band is cut out, pushed half a
// point outwards so that neighbouring pieces overlap, and all the pieces of
// the band become one multi-polygon element coloured from the ramp. The
// bands are emitted farthest from the eye's height first.
#pragma once

#include <cstdint>

#include "chart/kinds/contour/contour_context.h"
#include "drawkit/large_coords.h"

// A piece of one triangle in one band: at most one point per step of the
// walk round the triangle.
struct SubPolygon {
  uint16_t count;
  LargePoint p[6];
};

int16_t XYZSurfaceFill__XYZInit(tContourStuff* c);
int16_t XYZSurfaceFill__Build(tContourStuff* c);
int16_t XYZSurfaceFill__BuildTriangles(tContourStuff* c);
int16_t XYZSurfaceFill__BuildATriangleLevel(tContourStuff* c, int16_t level);
// The piece of triangle t in band L (before it is enlarged); no points when
// the triangle misses the band.
void XYZSurfaceFill__TrianglePiece(tContourStuff* c, int32_t t, int16_t level, SubPolygon* piece);
// Pushes every point of the piece 128 large units away from its centre.
void XYZSurfaceFill__EnlargePiece(SubPolygon* piece);
// The order the bands are emitted in for an eye at height z.
void XYZSurfaceFill__BandOrder(const tContourStuff* c, double eyeZ, int16_t* order, int16_t* count);
int16_t AddSubPolyPoint(const LargePoint* point, LargeRect* bounds, SubPolygon* sub);
