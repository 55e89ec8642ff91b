// The triangulated net: scattered points joined by an empty-circle
// triangulation that grows outward from the leftmost point one triangle fan
// at a time (XYZEdges__IXYZEdges), or a Z table with one diagonal laid into
// every grid cell (XYZEdges__ITableEdges). Both give edges whose links name
// the next edge round each end across the triangle on either side; the
// check proves every triangle follows the linking rule. The levels and the
// depressions of the contour-line ticks are marked on the finished net.
#pragma once

#include <cstdint>

#include "chart/kinds/contour/contour_context.h"

#pragma pack(push, 2)
// The circle grown from an edge to find the third point of its triangle.
struct CircleRec {
  double t;
  Point3d P, Q, M, S;
  double R, L;
  uint16_t atLimit;
  double centreX, centreY, radius;  // the circle itself
};
// One search for points inside a circle.
struct CircleSearchRec {
  int16_t phase;  // 0 fresh, 1 scanning down, 2 scanning up
  int32_t current;
  double top, left, bottom, right;
  int32_t highestYOrder, lowestIndex, lowestYOrder, highestIndex;
  double centreX, centreY, radius;
};
#pragma pack(pop)

int16_t XYZEdges__IXYZEdges(tContourStuff* c);
int16_t XYZEdges__ITableEdges(tContourStuff* c);
// Whether the diagonal of the table cell with corners a = (s, c),
// b = (s+1, c), d = (s, c+1), e = (s+1, c+1) joins a and e (else b and d):
// the one that avoids a missing corner, else the pair of larger Z sum.
bool TableDiagonalJoinsAE(const tNetPoint* points, uint32_t a, uint32_t b, uint32_t d, uint32_t e);
int32_t XYZEdges__NewEdge(tContourStuff* c, uint32_t a, uint32_t b);
int32_t XYZEdges__NextTableEdge(tContourStuff* c, uint32_t a, uint32_t b);
int32_t XYZEdges__FindEdge(tContourStuff* c, uint32_t a, uint32_t b);
int16_t XYZEdges__BuildEdges(tContourStuff* c);
int32_t XYZEdges__GetFirstNeighbor(tContourStuff* c, uint32_t p0);
int16_t XYZEdges__NextNeighbor(tContourStuff* c, int16_t side);
int16_t XYZEdges__UpdateTriangleEdges(tContourStuff* c, int16_t side);
int16_t XYZEdges__FindPointEdges(tContourStuff* c);
int16_t XYZEdges__FindNextPoint(tContourStuff* c);
int32_t XYZEdges__CircleSearch(tContourStuff* c, CircleSearchRec* search, int32_t start, int32_t excluded,
                               const CircleRec* circle);
int16_t XYZEdges__CheckNetwork(tContourStuff* c);
int16_t XYZEdges__MarkUpEdges(tContourStuff* c);
int16_t XYZEdges__SetEdgeTickIndexes(tContourStuff* c);
int16_t XYZEdges__MarkUpForDTicks(tContourStuff* c);
int16_t XYZEdges__FindLipForDTicks(tContourStuff* c);

// Plane geometry on X and Y.
double PointSquaredDistance(const Point3d* a, const Point3d* b);
double PointDistance(const Point3d* a, const Point3d* b);
bool PointInCircle(const CircleRec* circle, const Point3d* p);
// The cosine of the angle at a between b and c; NaN when c lies to the
// wrong side of a→b.
double PointAngle(const Point3d* a, const Point3d* b, const Point3d* c);
// side ±1 makes the first circle through P and Q on that side; 0 grows it.
// 0 when it was already at its limit, else 1.
int16_t NewCircle(CircleRec* circle, int16_t side);

// The end of an edge at a point (0 or 1), -1 when the edge does not meet it.
inline int EndAt(const tEdge& e, uint32_t point) {
  return e.end[0].point == point ? 0 : e.end[1].point == point ? 1 : -1;
}
