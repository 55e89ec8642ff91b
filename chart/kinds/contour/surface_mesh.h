// Surface triangles and the hidden-line mesh (the XYZSurfaceLine family,
// kind 7 of the contour context). Every net point is placed by the
// three-dimensional projection, every triangle of the net is listed with
// whether it faces the eye, and the edges between a facing and a turned-away
// triangle (and the border edges) are marked as the silhouette. The level
// lines are then traced exactly as for a contour chart, but every traced
// segment is cut where it crosses the silhouette and only the pieces no
// nearer part of the surface hides reach the line builder. Behind the lines
// one multi-polygon of all triangles gives the mesh an opaque body. The
// filled surface (kind 8) shares the triangle list and the line drawing.
#pragma once

#include <cstdint>

#include "chart/kinds/contour/contour_context.h"

// The format item of the mesh's body.
constexpr int16_t kSurfaceBodyPart = 134;

// The Z levels found and every net point and edge given its level and its
// projected place; 0 or the list store's error for a missing tick list.
int16_t SurfaceLevels(tContourStuff* c);
int16_t XYZSurfaceLine__XYZInit(tContourStuff* c);
int32_t XYZSurfaceLine__XYZToLCS(tContourStuff* c, const Point3d* point, LargePoint* out);
int16_t XYZSurfaceLine__Build(tContourStuff* c);
int16_t XYZSurfaceLine__GetTriangles(tContourStuff* c);
int16_t XYZSurfaceLine__GetATriangle(tContourStuff* c, tFillHandleControl* buffer, int32_t edge, int16_t end);
void XYZSurfaceLine__MarkCuttingEdges(tContourStuff* c);
int16_t XYZSurfaceLine__BuildTriangles(tContourStuff* c);
int16_t XYZSurfaceLine__StartContourPath(tContourStuff* c);
int16_t XYZSurfaceLine__ContourPathPoint(tContourStuff* c);
int16_t XYZSurfaceLine__EndContourPath(tContourStuff* c);
int16_t XYZSurfaceLine__SurfacePathPoint(tContourStuff* c);
// 0, an error, or 0xFFFF for a segment of zero length.
uint16_t XYZSurfaceLine__GetPathParts(tContourStuff* c);
int16_t XYZSurfaceLine__InitVisibleDepth(tContourStuff* c, int32_t index);
int16_t XYZSurfaceLine__IsTriangleInFront(tContourStuff* c, const Point3d* point, int32_t triangle);
int16_t XYZSurfaceLine__BottomPointFacesEye(tContourStuff* c);
void XYZSurfaceLine__Destroy(tContourStuff* c);
// The view vector of a parallel view (Options3d's angles and proportions).
void XYZSurfaceLine__ViewVector(tContourStuff* c);

// Array access; valid until the block next moves.
inline SurfaceTriangle* Triangles(const tContourStuff* c) {
  return reinterpret_cast<SurfaceTriangle*>(*c->triangles);
}
inline CutPoint* CutPoints(const tContourStuff* c) { return reinterpret_cast<CutPoint*>(*c->cutFill.handle); }
// Whether a/b over wide integers lies in [0, 1] (both ends included).
bool QuotientInZeroToOne(__int128 numerator, __int128 denominator);
