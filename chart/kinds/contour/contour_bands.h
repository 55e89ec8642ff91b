// Contour bands: the tracer that turns a finished net into one filled
// polygon per connected region above each level, painted from the lowest
// level up so each band covers the ones below (the XYZContourFill family).
// The same tracer drives the contour lines: at every step it calls both the
// area and the line functions of the path protocol, and each family answers
// only its own.
#pragma once

#include <cstdint>

#include "chart/kinds/contour/contour_context.h"
#include "drawkit/element_table.h"

int16_t XYZContourFill__Build(tContourStuff* c);
int16_t XYZContourFill__BuildBottom(tContourStuff* c);
int16_t XYZContourFill__FindFirstOutsidePivot(tContourStuff* c);
int16_t XYZContourFill__FindNextOutsidePivot(tContourStuff* c);
int16_t XYZContourFill__BuildOutPaths(tContourStuff* c);
int16_t XYZContourFill__BuildInPaths(tContourStuff* c);
int16_t XYZContourFill__BuildEdgePaths(tContourStuff* c, int32_t edge, int16_t towardHigher);
int16_t XYZContourFill__BuildAPath(tContourStuff* c);
int16_t XYZContourFill__NextPathPoint(tContourStuff* c);
void XYZContourFill__InterpolatePathLocation(tContourStuff* c);
void XYZContourFill__InterpolateAPoint(tContourStuff* c, int16_t level, const tNetPoint* h, const tNetPoint* l);
void XYZContourFill__UpdateEdgeTicks(tContourStuff* c, int32_t edge);
int16_t XYZContourFill__StartAreaPath(tContourStuff* c);
int16_t XYZContourFill__AreaPathPoint(tContourStuff* c);
int16_t XYZContourFill__EndAreaPath(tContourStuff* c);

// Shared with the line family: a polygon element (kind 25) of the closed
// poly-list item, part -part and the series given, clipped to the plot
// frame when it reaches outside; its index, or -1.
int32_t MakeContourPolygon(const GraphicElement* graphic, int32_t polyItem, int16_t part, int16_t series);
// Appends curPoint to the open polygon unless it falls in the same
// 1/32-point cell as the last point; 0 or 2000.
int16_t AddPathPoint(tContourStuff* c);
// Opens a polygon for the tracer; 0 or 2000.
int16_t OpenPath(tContourStuff* c);
// The graphic of part -part, series given (a format error above 0).
int16_t ReadContourGraphic(int16_t part, int16_t series, GraphicElement* graphic);
// Walks round the outline once from its first pivot, calling visit with
// each outline point and, at the end, with the first point again
// (closing = true); the first error of visit stops the walk.
int16_t WalkOutline(tContourStuff* c, int16_t (*visit)(tContourStuff* c, uint32_t point, bool closing));
// The point on the other side of pathPivot on the current edge.
uint32_t PathOther(const tContourStuff* c);
