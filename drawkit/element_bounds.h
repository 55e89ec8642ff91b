// Element bounds: the setters that bring an element's bounds (and, for point
// elements, its defining rectangle) up to date after its geometry changed.
// Each writes exactly the fields its rule names.
//
// Rectangle-like elements take the normalised defining rectangle; lines the
// normalised box of their two end points (arrow lines grown for pen and
// heads); polygons, poly-lines and multi-polygons the box of their absolute
// points (stored points plus origin) as both rectangles; Beziers the box of
// every point as bounds and the box of the drawn curve as defining rectangle.
#pragma once

#include <cstdint>

#include "drawkit/element_table.h"

void CleanBound(LargeRect* r);
void AdjustLineBound(ElementRec* element);
void BoundPoly(ElementRec* element);
void BoundMultiPoly(ElementRec* element);
// The Bezier rule on a record: the polygon rule, then the curve's box.
void BezierBounds(WindowRef window, ElementRec* element);

void SetRectBounds(Handle table, int16_t n);
void SetLineBounds(Handle table, int16_t n);
void SetPolyBounds(Handle table, int16_t n);
void SetBezierBounds(WindowRef window, Handle table, int16_t n);
