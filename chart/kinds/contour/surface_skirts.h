// Surface skirts, floors and ceilings: the walls that hang from a surface's
// edge down to the floor of the chart volume on the sides the eye sees (a
// table surface along its grid rows and columns, an XYZ surface along the
// front half of its outline), and the contour map of the same net drawn
// flat in the floor plane (bands or lines) or in the ceiling plane (lines).
// Floors and ceilings run the contour tracers in a context of their own
// (kinds 5 and 6) that shares the surface's net and projects every point
// into the plane Z = ZValue.
#pragma once

#include <cstdint>

#include "chart/kinds/contour/contour_context.h"
#include "drawkit/element_table.h"

// The Z of the plane the floor or ceiling is projected into.
extern double ZValue;

int16_t BuildGridSkirts(tContourStuff* c);
int16_t BuildGridSkirt(tContourStuff* c, bool alongCategories, const Point3d* start, const GraphicElement* graphic,
                       int16_t part, int16_t series);
int16_t Build3DGridEdge(tContourStuff* c);
int16_t BuildXYZSkirts(tContourStuff* c);
int16_t Build3DXYZEdge(tContourStuff* c);
// The index of the outline point where the XYZ skirt ends; the walk is
// left standing on the leftmost outline point.
uint32_t FindXYZSkirtStart(tContourStuff* c);
int16_t BuildLineSkirt(tContourStuff* c);
// The Z the skirts hang down (or rise) to.
double SkirtBottom();
int16_t BuildFloorFills(const tContourStuff* copy, int16_t top);
int16_t BuildFloorLines(const tContourStuff* copy, int16_t top);
int32_t XYZSurfaceFloorFill__XYZToLCS(tContourStuff* c, const Point3d* point, LargePoint* out);
int32_t XYZSurfaceFloorLine__XYZToLCS(tContourStuff* c, const Point3d* point, LargePoint* out);
