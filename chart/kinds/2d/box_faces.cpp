// The two faces of a box: the -12 face stands on the left edge when the
// depth runs left (H < 1) and on the right edge otherwise; the -14 face on
// the top edge when the depth rises (V < 0) and on the bottom otherwise.
#include "chart/kinds/2d/box_faces.h"

#include <cstring>

#include "chart/axes/part_elements.h"
#include "chart/engine/chart_state.h"
#include "chart/kinds/2d/box_builder.h"
#include "drawkit/poly_builder.h"

int16_t SetDepthBoxElement(BoxBuildRec* r) {
  NormalUserBox(r);
  const LargeRect& b = r->box;
  const int32_t V = r->depth.v, H = r->depth.h;
  LargePoint p[5];
  if (r->part == kBoxSidePart) {
    int32_t h = H < 1 ? b.left : b.right;
    p[0] = {b.top, h};
    p[1] = {b.bottom, h};
    p[2] = {b.bottom + V, h + H};
    p[3] = {b.top + V, h + H};
  } else {
    int32_t v = V < 0 ? b.top : b.bottom;
    p[0] = {v, b.left};
    p[1] = {v, b.right};
    p[2] = {v + V, b.right + H};
    p[3] = {v + V, b.left + H};
  }
  p[4] = p[0];
  int32_t item = OpenPolyListItem();
  if (item < 0) return kChartCannotStore;
  for (const LargePoint& point : p) {
    if (AddPolyListItem(point)) {
      ClosePolyListItem();
      return kChartCannotStore;
    }
  }
  ClosePolyListItem();
  ElementRec* e = ElementAt(theEHH, r->element);
  e->kind = kKindChartPolygon;
  e->classProc = PartClass(kKindChartPolygon);
  e->flags |= kElemDataPoint;
  GraphicElement graphic;
  std::memcpy(&graphic, r->partFormat, sizeof graphic);
  FinishPolyPart(r->element, item, graphic, r->part, r->series);
  return 0;
}
