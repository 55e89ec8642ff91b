// Cylinder columns (see cylinders.h).
#include "chart/kinds/3d/cylinders.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "chart/axes/axis_records.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/3d/scene.h"
#include "chart/kinds/3d/tick_looper.h"
#include "drawkit/arc_curves.h"
#include "drawkit/poly_builder.h"
#include "platform/memory/memory.h"
#include "platform/memory/owned_handle.h"

namespace {

// Draws a column as an elliptic cylinder, with its side, the end in view and its grid lines all
// made from arcs of one ellipse. ElipsHorizonAngles first finds the two angles that bound the
// visible side, and the side and the grids both reuse them. Each outline is computed as integer
// arc points in a scaled plane, converted back to user coordinates and turned into a Bezier
// element. The ends need no silhouette, so they can still be drawn when the eye is over the
// footprint.
constexpr int16_t kNoElement = 2000;
constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr double kScaleSpan = 33554431;

// A point of the outline in the scaled plane, at the base or the top.
struct OvalPoint {
  int32_t h, v;
  uint16_t atTop;
};

struct Oval {
  double sX, sY;
  LargeRect box;
  int32_t start, end;
};

void ScaleOvalUserToPseudoLCS(const Point3d* c, double a, double b, double start, double end, Oval* o) {
  // Each axis gets its own scale, chosen so that the centre lands at kScaleSpan. The centre's x
  // and y must not be zero; a column's centre lies half a step inside its cell, so it is at least
  // 0.5.
  o->sX = kScaleSpan / c->x;
  o->sY = kScaleSpan / c->y;
  o->box = LargeRect{TruncLarge((c->y - b) * o->sY), TruncLarge((c->x - a) * o->sX), TruncLarge((c->y + b) * o->sY),
                     TruncLarge((c->x + a) * o->sX)};
  // Radians become 256ths of a degree, turned by 90 degrees: an angle of 0 gives 23040.
  o->start = TruncLarge((start * kDegreesPerRadian + 90) * 256);
  o->end = TruncLarge((end * kDegreesPerRadian + 90) * 256);
}

// The arc's points as the outline takes them: the first point of the
// routine (the centre) left out, the start and end points twice.
std::vector<LargePoint> ArcEntries(Handle arc) {
  const int32_t n = mem::GetSize(arc) / int32_t(sizeof(LargePoint));
  std::vector<LargePoint> out;
  if (n < 2) return out;
  const LargePoint* p = reinterpret_cast<const LargePoint*>(*arc);
  // With five points in the handle, the result is points 1, 1, 2, 3, 4, 4.
  for (int32_t k = 0; k <= n; k++) out.push_back(p[k == 0 ? 1 : k == n ? n - 1 : k]);
  return out;
}

void Append(std::vector<OvalPoint>* list, LargePoint p, uint16_t top) { list->push_back({p.h, p.v, top}); }

Point3d AtHeight(const Point3d* c, double z) { return MakePoint3d(c->x, c->y, z); }

}  // namespace

// Without perspective the visible arc is exactly half the ellipse. With it, the eye's offset is
// divided by the half-axes, so the ellipse becomes a unit circle and the touching points lie
// acos(1 / d) to either side of the eye's direction. An eye two radii away towards low X sees the
// arc from 120 to 240 degrees.
bool ElipsHorizonAngles(const Point3d* c, double a, double b, double* first, double* second) {
  const Point3d& e = userEye;
  if (!PerspectiveOn) {
    const double f = AxisFactors[2] != 0 ? AxisFactors[5] / AxisFactors[2] : 1;
    *first = std::atan(std::tan(Options3d.turn / kDegreesPerRadian) * b * f / -a);
    *second = *first + M_PI;
    return true;
  }
  const double u = (c->x - e.x) / a, w = (c->y - e.y) / b;
  const double d = std::sqrt(u * u + w * w);
  // An eye standing over the footprint sees no silhouette.
  if (!(d > 1)) return false;
  const double alpha = std::acos(1 / d), beta = std::asin(-w / d);
  // asin covers only half a turn, so an eye on the low X side needs the mirrored angle.
  const double phi = u <= 0 ? beta : M_PI - beta;
  *first = phi - alpha;
  *second = phi + alpha;
  return true;
}

int16_t Build3dCylinderStuff(const Point3d* c, double a, double b, const GraphicElement* graphic,
                             const PartSpec* part, double start, double end, double top) {
  Oval o;
  ScaleOvalUserToPseudoLCS(c, a, b, start, end, &o);
  // The arc handle lives only inside this lambda; the later steps work on the copied points.
  const std::vector<LargePoint> entries = [&] {
    const mem::OwnedHandle arc(CalcDrawSlice(o.box, o.start, o.end, 7680));
    return arc ? ArcEntries(arc.Get()) : std::vector<LargePoint>();
  }();
  if (entries.empty()) return -1;
  std::vector<OvalPoint> list;
  for (const LargePoint& p : entries) Append(&list, p, 0);
  // Equal heights mean a plain arc with no side. Otherwise the outline goes up at the arc's end,
  // back along the same arc at the top and down at its start. The repeated end points act as
  // control points that keep the two upright curves straight.
  if (top != c->z) {
    for (uint16_t flag : {0, 1, 1}) Append(&list, entries.back(), flag);
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) Append(&list, *it, 1);
    for (uint16_t flag : {1, 0, 0}) Append(&list, entries.front(), flag);
  }
  const int32_t poly = OpenPolyListItem();
  if (poly < 0) return -1;
  for (const OvalPoint& q : list) {
    // Dividing by the scales undoes ScaleOvalUserToPseudoLCS and returns the point to user
    // coordinates.
    const Point3d p = MakePoint3d(q.h / o.sX, q.v / o.sY, q.atTop ? top : c->z);
    if (Add3dPolyListItem(&p)) {
      ClosePolyListItem();
      return -1;
    }
  }
  if (ClosePolyListItem() <= 0) return 0;
  return CreateBezierElement(graphic, part, poly) ? -1 : 0;
}

int16_t Build3dOvalElement(const Point3d* c, double a, double b, const GraphicElement* graphic,
                           const PartSpec* part, double start, double end, double z) {
  const Point3d at = AtHeight(c, z);
  return Build3dCylinderStuff(&at, a, b, graphic, part, start, end, z);
}

int16_t Build3dCylinder(ColumnCorner k[8], int16_t series, int16_t category) {
  const double z0 = k[0].p.z;
  double t = k[4].p.z;
  // The direction is taken from the value before clipping, unlike in Build3dBox, where it is taken
  // afterwards.
  const bool neg = Options3d.base.z > t;
  if (theGeneral.flags & kGeneralClip) {
    if (t > AxisZ.maximum.get()) t = AxisZ.maximum.get();
    if (t < AxisZ.minimum.get()) t = AxisZ.minimum.get();
  }
  const Point3d c = MakePoint3d((k[0].p.x + k[1].p.x) / 2, (k[0].p.y + k[2].p.y) / 2, z0);
  const double a = k[0].p.x - c.x, b = k[2].p.y - c.y;
  double first = 0, second = 0;
  const bool silhouette = ElipsHorizonAngles(&c, a, b, &first, &second);
  const Point3d& e = userEye;
  bool baseEnd, valueEnd;
  if (neg) {
    // At most one end is built: the value end is considered only when the base is not in view.
    baseEnd = e.z > z0;
    valueEnd = !baseEnd && t > e.z;
  } else {
    baseEnd = z0 > e.z;
    valueEnd = !baseEnd && e.z > t;
  }
  GraphicElement graphic{};
  int16_t err;
  if (silhouette) {
    if ((err = GetFormat(kColumnYHighFace, series, category, &graphic, sizeof graphic)) > 0) return err;
    const PartSpec side{kColumnYHighFace, series, category};
    if (Build3dCylinderStuff(&c, a, b, &graphic, &side, first, second, t) < 0) return kNoElement;
  }
  for (bool valueSide : {true, false}) {
    if (!(valueSide ? valueEnd : baseEnd)) continue;
    // The part id depends on which end is drawn and not on the column's direction, so the value
    // end of a hanging cylinder also uses kColumnRisingEnd.
    const int16_t id = valueSide ? kColumnRisingEnd : kColumnHangingEnd;
    if ((err = GetFormat(id, series, category, &graphic, sizeof graphic)) > 0) return err;
    const PartSpec end{id, series, category};
    // Without a silhouette, first is still 0, and a full turn from there gives the whole ellipse.
    if (Build3dOvalElement(&c, a, b, &graphic, &end, first, first + 2 * M_PI, valueSide ? t : z0) < 0)
      return kNoElement;
  }
  if (silhouette) BuildCylinderGrids(&c, t, a, b, first, second);
  return 0;
}

// A cylinder keeps its width, so each line is the visible arc repeated at the tick's height, with
// no narrowing as in a pyramid. The angles must come from a successful ElipsHorizonAngles.
int16_t BuildCylinderGrids(const Point3d* c, double top, double a, double b, double first, double second) {
  const double z = c->z;  // a value: the point lies in a packed record
  const double lo = std::min(z, top), hi = std::max(z, top);
  uint8_t major[36] = {}, minor[36] = {};
  int16_t err = GetFormat(kColumnMajorGrid, 5, 0, major, sizeof major);
  if (err > 0) return err;
  if ((err = GetFormat(kColumnMinorGrid, 5, 0, minor, sizeof minor)) > 0) return err;
  uint32_t majorFlags, minorFlags;
  std::memcpy(&majorFlags, major + 30, 4);
  std::memcpy(&minorFlags, minor + 30, 4);
  if (!(majorFlags & 8) && !(minorFlags & 8)) return 0;
  int32_t count = 0;
  if (!TickItemEntries(TickItemOfAxis(5), &count)) return 0;
  for (int32_t i = 0; i < count; i++) {
    const TickListEntry entry = TickItemEntries(TickItemOfAxis(5), &count)[i];
    const double v = entry.value.get();
    if (v < lo) continue;
    // As in BuildBoxGrids, this counts on ticks in rising order.
    if (v > hi) break;
    const bool isMajor = IsMajorTick(entry);
    if (!((isMajor ? majorFlags : minorFlags) & 8)) continue;
    const int16_t id = isMajor ? kColumnMajorGrid : kColumnMinorGrid;
    uint8_t own[36] = {};
    if ((err = GetFormat(id, 5, int16_t(i + 1), own, sizeof own)) > 0) return err;
    GraphicElement graphic;
    std::memcpy(&graphic, own, sizeof graphic);
    const PartSpec part{id, 5, int16_t(i + 1)};
    if (Build3dOvalElement(c, a, b, &graphic, &part, first, second, v) < 0) return kNoElement;
  }
  return 0;
}
