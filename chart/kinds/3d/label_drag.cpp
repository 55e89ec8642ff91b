// Dragging of three-dimensional labels (see label_drag.h).
#include "chart/kinds/3d/label_drag.h"

#include <cmath>
#include <cstdlib>

#include "chart/engine/format_exceptions.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/3d/flat_titles.h"
#include "chart/kinds/3d/projected_labels.h"
#include "chart/kinds/3d/projected_titles.h"
#include "chart/kinds/3d/scene.h"

namespace {

// The component of a difference (large units of the box) along a code.
int32_t Along(int16_t code, const Point3d& d) {
  // An unknown code leaves this at 0, so the drag has no part in that direction. For a minus code
  // the sign turns: a d.x of -300 along kCodeMinusX gives 300.
  double v = 0;
  switch (code) {
    case kCodePlusX: v = d.x; break;
    case kCodePlusY: v = d.y; break;
    case kCodePlusZ: v = d.z; break;
    case kCodeMinusX: v = -d.x; break;
    case kCodeMinusY: v = -d.y; break;
    case kCodeMinusZ: v = -d.z; break;
    default: break;
  }
  return TruncLarge(v);
}

}  // namespace

// Turns a drag on the screen into a move within the plane the text was built in, and adds it to
// the stored offset. The result is 1 when a new offset was stored and 0 in every other case.
int32_t Drag3DTextItem(const ElementRec* element, LargePoint start, LargePoint end, int16_t exceptionOnly) {
  tTransform3d view{};
  if (GetFormat(kTransform3dItem, 0, 0, &view, sizeof view) > 0) return 0;
  MatrixTo80(&view.matrix);
  for (LargePoint* p : {&start, &end}) {
    // Brings the points from the chart's present position back to the one of the stored view: with
    // reference.h at 5000 and centreH at 4800, both lose 200.
    p->h -= Options3d.reference.h - view.centreH;
    p->v -= Options3d.reference.v - view.centreV;
  }
  const int part = std::abs(int(element->partId));
  const bool title = part >= 301 && part <= 303;
  if (!title && !(part >= 269 && part <= 271)) return 0;
  t3dDragStuff drag{};
  if (GetFormat(title ? kTitlePlaneItem : kLabelPlaneItem, element->seriesId, 0, &drag, sizeof drag) != 0) return 0;
  const int16_t first = drag.code;
  // The plane is spanned by the stored code and the edge's own axis; the third axis is its normal,
  // and drag.plane is where the plane lies on it.
  const int16_t second = (part == 269 || part == 301) ? kCodePlusX : (part == 270 || part == 302) ? kCodePlusY
                                                                                                   : kCodePlusZ;
  const int16_t normal = GetNormalAxis(first, second);
  Point3d a{}, b{};
  // A plane seen edge-on cannot be inverted: nothing is stored.
  if (!LCSto3dUser(&start, &view, &a, normal, drag.plane) || !LCSto3dUser(&end, &view, &b, normal, drag.plane))
    return 0;
  Point3d d = MakePoint3d(b.x - a.x, b.y - a.y, b.z - a.z);
  // The differences are still in axis units. X, Y and Z are scaled by axes 3, 1 and 5, in that
  // order.
  ScaleToLCS(&d.x, 3);
  ScaleToLCS(&d.y, 1);
  ScaleToLCS(&d.z, 5);
  // Must come before Along, which turns the values into 32-bit integers.
  if (!std::isfinite(d.x) || !std::isfinite(d.y) || !std::isfinite(d.z)) return 0;
  int32_t h = Along(first, d), v = Along(second, d);
  // Integer halves lose the fraction, so 301 becomes 150.
  if (PerspectiveOn) h /= 2, v /= 2;
  if (title) {
    t3dTitle record{};
    if (GetFormat(element->partId, element->seriesId, 0, &record, sizeof record) > 0) return 0;
    record.label.offset.h += h;
    record.label.offset.v += v;
    return SetFormat(element->partId, element->seriesId, 0, &record, sizeof record) <= 0 ? 1 : 0;
  }
  if (exceptionOnly) {
    // With exceptionOnly the edge's record stays as it is and only this label gets the offset,
    // vertical part first as in a LargePoint.
    ElementRec copy = *element;
    const int32_t offset[2] = {v, h};
    return SetXOffset(&copy, offset, 1) == 0 ? 1 : 0;
  }
  t3dLabel record{};
  if (GetFormat(element->partId, element->seriesId, 0, &record, sizeof record) > 0) return 0;
  record.offset.h += h;
  record.offset.v += v;
  return SetFormat(element->partId, element->seriesId, 0, &record, sizeof record) <= 0 ? 1 : 0;
}
