// Part elements of the chart being built.
#include "chart/axes/part_elements.h"

#include <algorithm>

#include "chart/axes/label_elements.h"
#include "chart/engine/chart_records.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "drawing/elements/tool_to_class.h"
#include "drawkit/poly_builder.h"

// Creates and fills elements in theEHH, the table of the chart being built. NewPartElement appends
// one with the class PartClass finds for its kind, and the other functions then set its geometry
// or, for a polygon, tie it to its poly-list item.
ProcRef PartClass(int16_t kind) {
  if (kind == kKindLabel) return LabelClassRef();
  if (kind == kKindValueLabel) return ValueLabelClassRef();
  return ToolToClass(uint16_t(kind));
}

int16_t NewPartElement(int16_t kind, int16_t* element) {
  int16_t n = MakeNewElement(theChartWindow, &theEHH, kind, PartClass(kind));
  if (n < 0) {
    // Both kinds of failure return the same code; the flag alone tells that the table has reached
    // its limit.
    if (ElementTableGrownToLimit(theEHH)) thePartTableFilled = true;
    return kChartCannotStore;
  }
  *element = n;
  return 0;
}

void DropPartElement(int16_t element) { DeleteAnElement(&theEHH, element); }

void FinishPolyPart(int16_t n, int32_t polyOffset, const GraphicElement& graphic, int16_t partId,
                    int16_t series) {
  ElementRec* e = ElementAt(theEHH, n);
  if (!e) return;
  e->data2 = uint32_t(polyOffset);
  if (const ElementTableHeader* t = TableHeader(theEHH)) e->second = t->polyList ? t->polyList : CurrentPolyList();
  e->flags |= kElemChartPoly;
  e->attr.graphic = graphic;
  // Comes after the offset, list and flag are stored, since the call is given only the table and
  // the element number.
  CSetPolyBounds(&theEHH, n);
  SetChartInfo(n, partId, series, 0);
}

void SetLineEnds(ElementRec* e, LargePoint a, LargePoint b) {
  // The ends keep their order here; only the bounds are sorted.
  e->defining = LargeRect{a.v, a.h, b.v, b.h};
  e->bounds = LargeRect{std::min(a.v, b.v), std::min(a.h, b.h), std::max(a.v, b.v), std::max(a.h, b.h)};
}

void SetRectPart(ElementRec* e, const LargeRect& r) {
  e->defining = r;
  e->bounds = LargeRect{std::min(r.top, r.bottom), std::min(r.left, r.right), std::max(r.top, r.bottom),
                        std::max(r.left, r.right)};
}
