// The Bezier element (kind 2): cubic segments through anchors, three points
// per anchor (incoming control, anchor, outgoing control) in the polygon's
// point format. Drawn by evaluating the segments (40 steps on screen, 80 for
// print and pictures); anchors are selected, dragged and deleted and control
// points dragged with live feedback (EditBezierClass); curves are created
// click by click with drag-out controls (TrackBezierClass, PolyMode 2).
// Group resizes and turns are the polygon's.
#pragma once

#include <cstdint>

#include "drawkit/element_table.h"
#include "platform/graphics/geometry.h"
#include "platform/graphics/quartz.h"

constexpr uint32_t kElemAnchorSelected = 0x4;

int32_t BezierClass(int32_t message, intptr_t object, intptr_t parameter);
int32_t TrackBezierClass(int32_t message, intptr_t object, intptr_t parameter);
int32_t EditBezierClass(int32_t message, intptr_t object, intptr_t parameter);

// The curve's path; closePath closes the subpath, wrap adds the segment from
// the last anchor back to the first.
void MakeBezierPath(gfx::CGContextRef context, WindowRef window, Handle points, int32_t originV, int32_t originH,
                    const Rect* portRect, bool closePath, bool wrap);

extern int16_t Hit;   // point index of the anchor selected for control editing
int16_t CreateBezier(WindowRef window, Point click);
int16_t CreateBezierElement(WindowRef window, int32_t anchorV, int32_t anchorH, int32_t controlV, int32_t controlH);
int16_t NewBezierPoint(WindowRef window, Point click, bool doubleClick);
// Keeps a smooth anchor smooth: c goes onto the line through a and b, on
// the other side of a, at its old distance (nothing when a and b share a
// coordinate).
void CoLinear(const LargePoint* a, const LargePoint* b, LargePoint* c);
void ReflectPoint(const LargePoint* centre, const LargePoint* point, LargePoint* out);
