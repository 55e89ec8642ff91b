// The chart polygon classes: chart polygons (kind 25), poly-lines (24),
// Beziers (26) and multi-polygons (35) keep their points in the poly list of
// the chart's element table (the table header's list, element data2 the
// item's offset). For one draw or highlight the points are lent to the
// element through the shared scratch handle (PatchPoly) and the drawing
// class does the rest.
//
// Points that cannot be lent (an item outside its list, no memory) are
// skipped: the element draws nothing and the table goes on. A clipped chart
// Bezier drawn without the window's Quartz record (export, printing) clips
// itself on the context it draws into.
#pragma once

#include <cstdint>

#include "drawkit/element_table.h"

int32_t CPolyClass(int32_t message, intptr_t object, intptr_t parameter);
int32_t CPolyLineClass(int32_t message, intptr_t object, intptr_t parameter);
int32_t CBezierClass(int32_t message, intptr_t object, intptr_t parameter);
int32_t CMultiPolyClass(int32_t message, intptr_t object, intptr_t parameter);

// The polygons of a multi-polygon item one after the other: an offset of 0
// or more starts at that item, -1 continues. Answers the next polygon's
// points (a pointer into the list) and count, or null and 0 after the last
// or at a polygon that does not lie inside the list.
const uint8_t* GetNextPoly(Handle list, int32_t offset, int32_t* count);
