// The contour context: the one record every contour and surface build works
// on (tContourStuff), with the chart's contour options and colour ramp, the
// net of points and edges and the state of whatever is being traced; the
// initialisers of its families; the dispatchers that call a family's method
// by the record's kind; and the saved net, kept in the chart's format list
// as items 124 (the record), 125 (the points) and 126 (the edges) so that
// the next build can skip the triangulation.
//
// The code over the record is written in families of functions named after
// the family and the method (XYZPoints__XYZInit, XYZEdges__BuildEdges ...);
// each family's initialiser calls the one it builds on and then sets kind.
#pragma once

#include <cstdint>

#include "chart/engine/chart_records.h"
#include "chart/engine/colour_ramps.h"
#include "chart/engine/options_3d.h"
#include "drawkit/large_coords.h"
#include "foundation/fillhandle.h"
#include "platform/memory/memory.h"
#include "platform/memory/packed_handle.h"

// Format items of contour charts.
enum : int16_t {
  kSavedNetItem = 124,
  kSavedPointsItem = 125,
  kSavedEdgesItem = 126,
  kContourOptionsItem = 127,
  kContourRampItem = 232,
  kZTickListId = 5,  // item 5 of theTickList
};
constexpr uint16_t kSavedNetMarker = 1009;

// Families (the record's kind).
enum : int16_t {
  kXYZPoints = 1, kXYZEdges = 2, kXYZContourFill = 3, kXYZContourLine = 4,
  kXYZSurfaceFloorFill = 5, kXYZSurfaceFloorLine = 6, kXYZSurfaceLine = 7, kXYZSurfaceFill = 8,
};

// Error numbers of contour builds.
enum : int16_t {
  kContourTooFewPoints = 2201,
  kContourTooManyPoints = 2202,
  kContourPointsInLine = 2203,  // three rows or more whose X and Y stand on one line
  kContourBadNet = 2248,
  kContourNoTriangleEdge = 2249,
  kContourBadVariant = 2961,
  kContourTooLittleData = 4002,
};

#pragma pack(push, 2)
// Format item 127 (50 bytes).
struct FreeContourOptions {
  uint32_t bits;              // 0: kContour... option bits
  uint16_t unitIndex;         // 4: 0 inch, 1 cm, 2 point, 3 pica, 4 cicero
  DoubleSlot distance6;       // 6
  DoubleSlot labelSpacing;    // 16
  DoubleSlot distance26;      // 26
  uint16_t tickLength;        // 36: large units
  DoubleSlot tickSpacing;     // 38
  uint16_t labelPlacement;    // 48: 0 or 1 centred, 5 along the line, else a value-label placement
};

// A place where a traced surface segment crosses a silhouette (20 bytes).
struct CutPoint {
  DoubleSlot t;               // 0: 0 at the segment's start, 1 at its end
  int16_t depthChange;        // 10: -9999 closes a segment whose count is made afresh
  LargePoint place;           // 12
};

// One triangle of a surface (18 bytes).
struct SurfaceTriangle {
  uint16_t flags;             // 0: kTriangleFacesEye
  uint8_t spare[4];           // 2
  int32_t p[3];               // 6: net point indexes P0, P1, P2
};

// The contour context (402 bytes; stored whole as item 124).
struct tContourStuff {
  uint16_t marker;            // 0: kSavedNetMarker in a saved copy
  int16_t kind;               // 2
  FreeContourOptions options; // 4
  ContourRamp ramp;           // 54
  uint16_t rampFirst;         // 80
  uint32_t progress;          // 82
  uint16_t levelCount;        // 86
  uint16_t netState;          // 88: kNetTicksSet
  int32_t pointCount;         // 90
  PackedHandle points;        // 94: tNetPoint array
  uint32_t zTickOffset;       // 98
  PackedHandle edges;         // 102: tEdge array
  PackedFillControl edgeFill;   // 106: its recordCount is the edge count
  uint32_t pivot;             // 130
  uint32_t pivotOther;        // 134
  int32_t candidate;          // 138
  uint32_t curEdge;           // 142
  DoubleSlot searchRadius;    // 146
  uint32_t firstOpenEdge;     // 156
  uint32_t circleSearches;    // 160
  uint32_t circleSteps;       // 164
  uint32_t pathEdge;          // 168
  int16_t pathEnd;            // 172
  uint32_t startEdge;         // 174
  int16_t startEnd;           // 178
  uint32_t pathPivot;         // 180
  uint16_t onLine;            // 184
  uint16_t fromAbove;         // 186
  int16_t level;              // 188
  int16_t bottomLevel;        // 190
  LargePoint curPoint;        // 192
  LargePoint lastPoint;       // 200
  uint32_t polyItem;          // 208
  uint16_t labelPass;         // 212
  int32_t labelStep;          // 214
  int32_t labelFirst;         // 218
  int32_t dTickLevel;         // 222
  // The surface kinds' share (a saved copy holds its handles empty).
  uint16_t spare226;          // 226
  PackedHandle triangles;     // 228: SurfaceTriangle array
  int32_t triangleCount;      // 232
  tFillHandleControl reserveFill;  // 236: opened and freed with the mesh, never filled
  int16_t pathState;          // 260: -1 no path, 0 a visible path open, 1 pen up
  int16_t hiddenDepth;        // 262: surface layers in front; -9999 count afresh
  tFillHandleControl cutFill; // 264: the current segment's CutPoint records
  int32_t segmentTriangle;    // 288
  Point3d prevPoint3d;        // 292
  Point3d curPoint3d;         // 322
  CutPoint curCut;            // 352
  Point3d viewVector;         // 372: without perspective, a point to the far eye
};

// One end of an edge (18 bytes).
struct tEdgeEnd {
  uint32_t point;             // 0
  int16_t tick;               // 4
  int32_t spare;              // 6: -1 once the levels are assigned
  int32_t link1;              // 10
  int32_t link2;              // 14
};

// An edge of the net (42 bytes; the array is stored as item 126).
struct tEdge {
  tEdgeEnd end[2];            // end 0 holds the smaller point index
  int16_t high;               // 36: highest level not yet traced across
  int16_t low;                // 38: lowest level traced so far
  uint16_t flags;             // 40: kEdgeBorder, kEdgeDead
};

// A point of the net (46 bytes; the array is stored as item 125).
struct tNetPoint {
  Point3d p;                  // 0
  LargePoint lp;              // 30
  uint16_t flags;             // 38
  int16_t outline;            // 40: -2 on the outline; a marked point's lip level
  int16_t yOrder;             // 42
  int16_t tick;               // 44: merge count, then -2, then the tick index
};
#pragma pack(pop)
static_assert(sizeof(FreeContourOptions) == 50, "FreeContourOptions is 50 bytes");
static_assert(sizeof(tContourStuff) == 402, "tContourStuff is 402 bytes");
static_assert(offsetof(tContourStuff, ramp) == 54 && offsetof(tContourStuff, pointCount) == 90 &&
                  offsetof(tContourStuff, edgeFill) == 106 && offsetof(tContourStuff, searchRadius) == 146 &&
                  offsetof(tContourStuff, pathEdge) == 168 && offsetof(tContourStuff, curPoint) == 192 &&
                  offsetof(tContourStuff, dTickLevel) == 222,
              "tContourStuff field offsets");
static_assert(offsetof(tContourStuff, triangles) == 228 && offsetof(tContourStuff, reserveFill) == 236 &&
                  offsetof(tContourStuff, pathState) == 260 && offsetof(tContourStuff, cutFill) == 264 &&
                  offsetof(tContourStuff, segmentTriangle) == 288 && offsetof(tContourStuff, curCut) == 352 &&
                  offsetof(tContourStuff, viewVector) == 372,
              "tContourStuff surface offsets");
static_assert(sizeof(CutPoint) == 20 && sizeof(SurfaceTriangle) == 18, "CutPoint 20, SurfaceTriangle 18 bytes");
static_assert(sizeof(tEdgeEnd) == 18 && sizeof(tEdge) == 42, "tEdge is 42 bytes");
static_assert(sizeof(tNetPoint) == 46 && offsetof(tNetPoint, flags) == 38, "tNetPoint is 46 bytes");

// Option bits of FreeContourOptions.
enum : uint32_t {
  kContourLabels = 0x1, kContourDTicks = 0x4, kContourSquare = 0x8, kContourEdges = 0x80,
};
// netState.
enum : uint16_t { kNetTicksSet = 0x2 };
// Edge links.
enum : int32_t { kLinkUnknown = -1, kLinkOutline = -2 };
// Edge flags (tEdge::flags) and end flags live in the points.
// Surfaces add 0x1 (a silhouette between a facing and a turned-away
// triangle) and 0x4 (which side faces).
enum : uint16_t { kEdgeCutting = 0x1, kEdgeBorder = 0x2, kEdgeFacingSide = 0x4, kEdgeDead = 0x8 };
enum : uint16_t { kTriangleFacesEye = 0x1 };
// The surface option bits of FreeContourOptions.
enum : uint32_t {
  kSurfaceMesh = 0x10, kSurfaceFloorBands = 0x20, kSurfaceFloorLines = 0x40, kSurfaceSkirts = 0x100,
  kSurfaceCeiling = 0x200,
};
// Point flags.
enum : uint16_t {
  kPointUsed = 0x1, kPointOnLevel = 0x2, kPointHigherNeighbour = 0x4, kPointLowerNeighbour = 0x8,
  kPointFlatOnLevel = 0x10, kPointOutline = 0x20, kPointFlatInBand = 0x40, kPointPitVisited = 0x80,
  kPointMissing = 0x100, kPointMerged = 0x200, kPointDepression = 0x400, kPointBlocked = 0x800,
  kPointWasMissing = 0x1000,
};

// Set by a contour-line build when Command, Shift and Option are all held
// (the raw net): nothing is saved, any saved net
// is dropped, and every edge is drawn in place of the level lines.
extern int16_t EdgeShortCircut;
// Times a dispatcher met a kind it does not serve.
extern uint32_t gContourDebuggerCalls;

// Array access; valid until the block next moves.
inline tNetPoint* NetPoints(const tContourStuff* c) { return reinterpret_cast<tNetPoint*>(*c->points); }
// The edge fill control lies at offset 106 of the stored context, where a
// tFillHandleControl is not aligned: it is read as a copy, and the fill calls
// work on an aligned copy that goes back when they answer.
inline tFillHandleControl EdgeFill(const tContourStuff* c) { return c->edgeFill; }
inline tEdge* NetEdges(const tContourStuff* c) {
  return reinterpret_cast<tEdge*>(*(c->edges != nullptr ? Handle(c->edges) : EdgeFill(c).handle));
}
inline int32_t EdgeCount(const tContourStuff* c) { return EdgeFill(c).recordCount; }
template <class F>
auto WithEdgeFill(tContourStuff* c, F call) {
  tFillHandleControl fill = c->edgeFill;
  auto answer = call(&fill);
  c->edgeFill = fill;
  return answer;
}
// The Z tick list's level value k.
double LevelValue(const tContourStuff* c, int16_t k);
// Whether level k's tick is labelled.
bool LevelLabelled(const tContourStuff* c, int16_t k);

int16_t XYZPoints__XYZInit(tContourStuff* c);
int16_t XYZEdges__XYZInit(tContourStuff* c);
int16_t XYZContourFill__XYZInit(tContourStuff* c);
int16_t XYZContourLine__XYZInit(tContourStuff* c);
void XYZEdges__Destroy(tContourStuff* c);
void XYZPoints__Destroy(tContourStuff* c);

// Dispatchers: 0 or an error.
int16_t StartContourPath(tContourStuff* c);
int16_t ContourPathPoint(tContourStuff* c);
int16_t EndContourPath(tContourStuff* c);
int16_t StartAreaPath(tContourStuff* c);
int16_t AreaPathPoint(tContourStuff* c);
int16_t EndAreaPath(tContourStuff* c);
int16_t BuildBottom(tContourStuff* c);
int16_t DrawOutline(tContourStuff* c);
int16_t BuildTriangles(tContourStuff* c);
int32_t XYZToLCS(tContourStuff* c, const Point3d* point, LargePoint* out);

// The saved net.
int16_t XYZFormatSquash(Handle formatList);
int16_t XYZContourFill__SaveNetToFormat(tContourStuff* c);
int16_t XYZContourFill__RestoreNetFromFormat(tContourStuff* c);
