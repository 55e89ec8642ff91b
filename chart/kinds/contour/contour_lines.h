// Contour lines: one line element per traced level path, made through the
// band tracer (the XYZContourLine family answers the line calls of the path
// protocol); the lines of pits and saddles that sit exactly on a level, a
// dot for a line that shrinks to a point, the outline and the triangle
// edges when asked, then the labels and depression ticks.
#pragma once

#include <cstdint>

#include "chart/kinds/contour/contour_context.h"
#include "drawkit/element_table.h"

// Part ids of contour-line elements.
enum : int16_t {
  kLabelledLinePart = 122, kLinePart = 123, kDTickPart = 128, kLevelLabelPart = 136, kNetPart = 229,
};

int16_t XYZContourLine__Build(tContourStuff* c);
int16_t XYZContourLine__BuildBottom(tContourStuff* c);
// BuildBottom's marks without its elements: every outline point used, and
// the lowest level on the outline as bottomLevel (-1 for none).
void XYZContourLine__MarkBottom(tContourStuff* c);
int16_t XYZContourLine__StartContourPath(tContourStuff* c);
int16_t XYZContourLine__ContourPathPoint(tContourStuff* c);
int16_t XYZContourLine__EndContourPath(tContourStuff* c);
int16_t XYZContourLine__BuildContourLineDot(tContourStuff* c, const GraphicElement* graphic, int16_t part);
int16_t XYZContourLine__BuildBasinBottoms(tContourStuff* c);
int16_t XYZContourLine__BuildABasinBottom(tContourStuff* c, int32_t edge, int16_t end);
int16_t XYZContourLine__FirstBasinEdge(tContourStuff* c);
int16_t XYZContourLine__NextBasinEdge(tContourStuff* c);
int16_t XYZContourLine__BuildSaddleBottoms(tContourStuff* c);
int16_t XYZContourLine__DrawOutline(tContourStuff* c);
int16_t XYZContourLine__DrawEdges(tContourStuff* c, int16_t all);
