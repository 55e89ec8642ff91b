// Making the elements of chart parts in the element table being built: a
// new element of a kind with its class, the finishing of a chart polygon
// element from its poly-list item, and the bounds of lines and rectangles.
#pragma once

#include <cstdint>

#include "drawkit/element_table.h"
#include "platform/memory/procs.h"

// Element flag of chart polygons drawn from the poly list.
constexpr uint32_t kElemChartPoly = 0x2000;

// The class of a part element's kind: the chart-text classes for labels
// (17) and value labels (78), else the drawing element class of the kind
// (ovals and arcs of the backs and legend swatches included); 0 for a kind
// without a class, which then draws nothing.
ProcRef PartClass(int16_t kind);

// A new element of the kind at the end of theEHH; 0 or 4022.
int16_t NewPartElement(int16_t kind, int16_t* element);
// Takes a part element being made out of theEHH again.
void DropPartElement(int16_t element);
// Gives a chart polygon element its poly-list item, bounds, attributes and
// part identity.
void FinishPolyPart(int16_t element, int32_t polyOffset, const GraphicElement& graphic, int16_t partId,
                    int16_t series);
// A line element's two ends and its bounds.
void SetLineEnds(ElementRec* e, LargePoint first, LargePoint second);
// A rectangle element's defining rectangle and bounds.
void SetRectPart(ElementRec* e, const LargeRect& r);
