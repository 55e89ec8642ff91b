// Dragging of three-dimensional labels and the dialogs' preview cube (see
// label_drag.h).
#include "chart/kinds/3d/label_drag.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "chart/engine/format_exceptions.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/3d/flat_titles.h"
#include "chart/kinds/3d/projected_labels.h"
#include "chart/kinds/3d/projected_titles.h"
#include "chart/kinds/3d/scene.h"

namespace {

// The component of a difference (large units of the box) along a code.
int32_t Along(int16_t code, const Point3d& d) {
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

// The record of the scene that the preview borrows.
struct SceneState {
  Axis x, y, z;
  tOptions3d options;
  double factors[11];
  tMatrix3d matrix;
  uint16_t perspectiveOn;
  double eyeDistance, publicEyeDistance;
  int32_t xfo, yfo;
  Point3d eye, tp;
};

void Keep(SceneState* s) {
  *s = SceneState{AxisX, AxisY, AxisZ, Options3d, {}, PMatrix, PerspectiveOn, EyeDistance, publicEyeDistance,
                  Xfo, Yfo, userEye, TP};
  std::memcpy(s->factors, AxisFactors, sizeof s->factors);
}

void Restore(const SceneState& s) {
  AxisX = s.x, AxisY = s.y, AxisZ = s.z;
  Options3d = s.options;
  std::memcpy(AxisFactors, s.factors, sizeof AxisFactors);
  PMatrix = s.matrix;
  PerspectiveOn = s.perspectiveOn;
  EyeDistance = s.eyeDistance, publicEyeDistance = s.publicEyeDistance;
  Xfo = s.xfo, Yfo = s.yfo;
  userEye = s.eye, TP = s.tp;
}

}  // namespace

int32_t Drag3DTextItem(const ElementRec* element, LargePoint start, LargePoint end, int16_t exceptionOnly) {
  tTransform3d view{};
  if (GetFormat(kTransform3dItem, 0, 0, &view, sizeof view) > 0) return 0;
  MatrixTo80(&view.matrix);
  for (LargePoint* p : {&start, &end}) {
    p->h -= Options3d.reference.h - view.centreH;
    p->v -= Options3d.reference.v - view.centreV;
  }
  const int part = std::abs(int(element->partId));
  const bool title = part >= 301 && part <= 303;
  if (!title && !(part >= 269 && part <= 271)) return 0;
  t3dDragStuff drag{};
  if (GetFormat(title ? kTitlePlaneItem : kLabelPlaneItem, element->seriesId, 0, &drag, sizeof drag) != 0) return 0;
  const int16_t first = drag.code;
  const int16_t second = (part == 269 || part == 301) ? kCodePlusX : (part == 270 || part == 302) ? kCodePlusY
                                                                                                   : kCodePlusZ;
  const int16_t normal = GetNormalAxis(first, second);
  Point3d a{}, b{};
  // A plane seen edge-on cannot be inverted: nothing is stored.
  if (!LCSto3dUser(&start, &view, &a, normal, drag.plane) || !LCSto3dUser(&end, &view, &b, normal, drag.plane))
    return 0;
  Point3d d = MakePoint3d(b.x - a.x, b.y - a.y, b.z - a.z);
  ScaleToLCS(&d.x, 3);
  ScaleToLCS(&d.y, 1);
  ScaleToLCS(&d.z, 5);
  if (!std::isfinite(d.x) || !std::isfinite(d.y) || !std::isfinite(d.z)) return 0;
  int32_t h = Along(first, d), v = Along(second, d);
  if (PerspectiveOn) h /= 2, v /= 2;
  if (title) {
    t3dTitle record{};
    if (GetFormat(element->partId, element->seriesId, 0, &record, sizeof record) > 0) return 0;
    record.label.offset.h += h;
    record.label.offset.v += v;
    return SetFormat(element->partId, element->seriesId, 0, &record, sizeof record) <= 0 ? 1 : 0;
  }
  if (exceptionOnly) {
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

int16_t Get3dDialogLines(tDialogLines3d* lines) {
  const int32_t top = lines->top * 1000, left = lines->left * 1000;
  const int32_t width = (lines->right - lines->left) * 1000, height = (lines->bottom - lines->top) * 1000;
  const int32_t length = int32_t(std::trunc(std::min(width, height) / 1.7));
  SceneState kept;
  Keep(&kept);
  for (Axis* a : {&AxisX, &AxisY, &AxisZ}) {
    a->minimum.set(0);
    a->maximum.set(10000);
  }
  tOptions3d& o = Options3d;
  o.turn = lines->turn;
  o.tilt = lines->tilt;
  o.flags = 0x10;
  o.axis3Length = o.axis1Length = o.axis5Length = length;
  o.reference = LargePoint{top + height / 2, left + width / 2};
  o.perspective = lines->perspective;
  o.centreFraction = MakePoint3d(lines->fraction[0].value, lines->fraction[1].value, lines->fraction[2].value);
  o.rotationCentre = MakePoint3d(10000 * o.centreFraction.x, 10000 * o.centreFraction.y, 10000 * o.centreFraction.z);
  std::memset(AxisFactors, 0, sizeof AxisFactors);
  for (int k = 0; k < 9; k++) AxisFactors[k] = 1;  // equal axes: every ratio 1
  AxisFactors[2] = AxisFactors[5] = AxisFactors[8] = length / 10000.0;
  tTransform3d view;
  const int16_t err = MakeUser3dView(&view);
  if (err == 0) {
    static const int kCorners[8][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1},
                                       {1, 1, 1}, {1, 0, 1}, {0, 1, 1}, {1, 1, 0}};
    for (int k = 0; k < 8; k++) {
      LargePoint p;
      AxToLarge(10000.0 * kCorners[k][0], 10000.0 * kCorners[k][1], 10000.0 * kCorners[k][2], &p);
      lines->points[k] = {int16_t(p.v / 1000), int16_t(p.h / 1000)};
    }
    LargePoint c;
    User3dToLarge(&o.rotationCentre, &c);
    lines->points[8] = {int16_t(c.v / 1000), int16_t(c.h / 1000)};
  }
  Restore(kept);
  return err;
}
