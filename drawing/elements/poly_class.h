// The polygon element (kind 9): a list of large points (8 bytes each,
// relative to the origin) in its data handle, drawn as one path, filled as
// a closed figure and outlined open unless its closed flag is set. It is
// reshaped point by point, resized and turned by mapping its points, and
// created click by click with the polygon tool (PolyMode 1).
#pragma once

#include <cstdint>
#include <vector>

#include "drawkit/element_table.h"
#include "platform/graphics/geometry.h"
#include "platform/graphics/quartz.h"

constexpr uint32_t kElemClosed = 0x100000;
constexpr uint32_t kElemReshape = 0x10000;
constexpr int16_t kPartMidpointHandles = 63;

int32_t PolyClass(int32_t message, intptr_t object, intptr_t parameter);

// Adds the polygon's path; the figure is closed by a line back to the first
// point when closed is set and the last point differs from the first. A path
// that is only filled may pass fillOnly and leave that line out: a fill
// closes every figure itself (the same area, one point fewer in a PDF).
void MakePolyPath(gfx::CGContextRef context, WindowRef window, Handle points, int32_t originV, int32_t originH,
                  const Rect* portRect, bool closed, bool fillOnly = false);

// A multi-polygon drawn as one path: while figures is set, MakePolyPath
// starts a new figure at each of its point indexes (ascending, the first
// 0), each closed as the element asks. Null: the points are one figure.
void SetPolyPathFigures(const std::vector<int32_t>* figures);

// Click-by-click creation.
extern int16_t currentPoly;
extern LargePoint lastPoint;
int16_t SetPolyMode(int16_t mode);   // 1 polygon, 2 Bezier, 0 ends: 1 when a mode was on
int16_t CreatePoly(WindowRef window, Point click);
int16_t CreatePolyElement(WindowRef window, int32_t v, int32_t h);
int16_t NewPolyPoint(WindowRef window, Point click);
int16_t TrackPoly(WindowRef window, Point click, LargePoint* point);

// The mapping of origin-relative points from rectangle a to rectangle b.
void MapElementPoints(ElementRec* element, const LargeRect* from, const LargeRect* to);
