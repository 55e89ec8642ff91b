// Tick marks and tick directions of the box edges (see tick_directions.h).
#include "chart/kinds/3d/tick_directions.h"

#include <cmath>

#include "chart/axes/axis_records.h"
#include "chart/engine/chart_records.h"
#include "chart/kinds/3d/scene.h"
#include "chart/kinds/3d/tick_looper.h"
#include "drawkit/poly_builder.h"

namespace {

// Draws the tick marks of one box edge and answers the geometric questions that decide where ticks
// and labels go. BuildTickLine walks the axis's tick list and collects one short line per tick
// into a single element. The determination functions project the axis line to the screen, or
// measure depths from the eye, and return a direction code or a choice between two. Sidedness is
// the common test under the flat directions, and SetAxisCoordinate the common way to move a point
// along a numbered axis. The results rest on the current scene: axis records, eye and projection
// must be set before any call.
constexpr int16_t kNoElement = 2000;

// The anchor at the axis's minimum and maximum, projected.
void AxisEnds(const Point3d* anchor, int16_t axis, LargePoint* low, LargePoint* high) {
  const Axis* a = GetAxisRecordPtr(axis);
  Point3d p = *anchor;
  SetAxisCoordinate(&p, axis, a->minimum.get());
  User3dToLarge(&p, low);
  SetAxisCoordinate(&p, axis, a->maximum.get());
  User3dToLarge(&p, high);
}

// Which side of the axis line a screen point moved by (dv, dh) from the low
// end lies, against the reference; the two codes name the results.
int16_t FlatDetermination(const Point3d* anchor, const Point3d* reference, int16_t axis, int16_t wall, int32_t dv,
                          int32_t dh, int16_t differs, int16_t same) {
  // Without an anchor there is no line to measure; 0 means no direction was found.
  if (!anchor) return 0;
  LargePoint la, lb, lq;
  AxisEnds(anchor, axis, &la, &lb);
  User3dToLarge(reference, &lq);
  const LargePoint lr{la.v + dv, la.h + dh};
  int16_t s1 = Sidedness(&la, &lb, &lq);
  // The reference projects onto the axis line itself and cannot tell the sides apart, so the
  // wall's centre stands in for it.
  if (s1 == 0) {
    Point3d centre;
    WallCenterPoint(wall, &centre);
    User3dToLarge(&centre, &lq);
    s1 = Sidedness(&la, &lb, &lq);
  }
  const int16_t s2 = Sidedness(&la, &lb, &lr);
  // The probe moved along the line, so neither code would lead away from it.
  if (s2 == 0) return 0;
  return s2 != s1 ? differs : same;
}

double ViewOrEyeDepth(const Point3d* p) {
  LargePoint lp;
  if (PerspectiveOn) {
    // The projected point is not used. GetProjectionPoint takes no point of its own, so it must
    // directly follow the projection of p.
    User3dToLarge(p, &lp);
    Point3d view;
    GetProjectionPoint(&view);
    return view.z;
  }
  double d = 0;
  DistanceToEye(p, &d);
  return d;
}

}  // namespace

void SetAxisCoordinate(Point3d* p, int16_t axis, double value) {
  // Any other axis number leaves the point unchanged.
  if (axis == 1) p->y = value;
  else if (axis == 3) p->x = value;
  else if (axis == 5) p->z = value;
}

int16_t BuildTickLine(int16_t axis, const PartSpec* tick, int16_t major, const t3dTick* record,
                      const Point3d* anchor, int16_t code) {
  if (!(record->flags & kTicksOn)) return 0;
  Point3d base = *anchor;
  SetAxisCoordinate(&base, axis, 0);
  double length = double(record->length);
  // Codes above 4 point along a chart axis, so the length is converted for that axis; screen
  // directions use it as it stands.
  if (code > 4) ScaleFromLCS(&length, int16_t(-code));
  const Axis* a = GetAxisRecordPtr(axis);
  bool majors = major != 0;
  // The option exchanges the two tick lists: major marks then stand at the minor positions and the
  // reverse.
  if (a->options & kAxisMajorAtMinor) majors = !majors;
  TickListLooper looper;
  if (int16_t err = InitTickListLooper(&looper, majors ? kLoopMajor : kLoopMinor, axis, a->thinning,
                                       a->firstTickSkip, 1))
    return err;
  const int32_t poly = OpenPolyListItem();
  // Opened only after the looper succeeded, so its error return leaves no list open.
  if (poly < 0) return -1;
  TickListEntry entry;
  while (GetNextTickListEntry(&looper, &entry) >= 0) {
    Point3d p = base;
    Offset3dPoint(&p, nullptr, axis, entry.value.get());
    LargePoint l1, l2;
    User3dToLarge(&p, &l1);
    Point3d q = p;
    l2 = l1;
    // A screen code moves the projected end l2 directly; a chart-space code moves q, which must
    // then be projected again.
    Offset3dPoint(&q, &l2, int16_t(-code), length);
    if (code > 4) User3dToLarge(&q, &l2);
    if (AddPolyListItem(l1) || AddPolyListItem(l2)) {
      // The list is closed on failure too, so that it does not stay open for the next element.
      ClosePolyListItem();
      return -1;
    }
  }
  const PartSpec part{tick->partId, tick->series, 0};
  return BuildPolyLineElement(&record->graphic, &part, poly) < 0 ? kNoElement : 0;
}

int16_t FlatHorizontalDetermination(const Point3d* anchor, const Point3d* reference, int16_t axis, int16_t wall) {
  // Suppose the axis runs straight up the screen with the reference to its right. The probe 10000
  // to the right then falls on the same side, so the answer is left.
  return FlatDetermination(anchor, reference, axis, wall, 0, 10000, kCodeRight, kCodeLeft);
}

int16_t FlatVerticalDetermination(const Point3d* anchor, const Point3d* reference, int16_t axis, int16_t wall) {
  // Screen v grows downward, so the upward probe is -10000.
  return FlatDetermination(anchor, reference, axis, wall, -10000, 0, kCodeUp, kCodeDown);
}

int16_t FlatAutoDetermination(const Point3d* anchor, int16_t axis) {
  if (!anchor) return 0;
  LargePoint la, lb;
  AxisEnds(anchor, axis, &la, &lb);
  // A line rising 300 and running 100 across gives 1; equal extents give 0.
  return std::abs(int64_t(lb.h) - la.h) < std::abs(int64_t(lb.v) - la.v) ? 1 : 0;
}

int16_t ProjectedAutoDetermination(const Point3d* anchor, int16_t axis, int16_t a, int16_t b) {
  Point3d p = *anchor;
  SetAxisCoordinate(&p, axis, GetAxisRecordPtr(axis)->minimum.get());
  Point3d pa = p, pb = p;
  // Both directions are tried with the same nominal step, each scaled for its own axis, so that
  // their depth changes can be compared.
  double stepA = 2000, stepB = 2000;
  ScaleFromLCS(&stepA, int16_t(-a));
  ScaleFromLCS(&stepB, int16_t(-b));
  Offset3dPoint(&pa, nullptr, int16_t(-a), stepA);
  Offset3dPoint(&pb, nullptr, int16_t(-b), stepB);
  const double dp = ViewOrEyeDepth(&p), da = ViewOrEyeDepth(&pa), db = ViewOrEyeDepth(&pb);
  // A tie goes to direction a.
  return std::fabs(db - dp) >= std::fabs(da - dp) ? 1 : 0;
}

int16_t LabelsInBack(int16_t code) {
  const Point3d& e = userEye;
  switch (code) {
    // With an X maximum of 5, an eye at 3 gives 1 and an eye at 8 gives 0; an eye exactly on the
    // limit gives 0.
    case kCodePlusX: return e.x < AxisX.maximum.get();
    case kCodePlusY: return e.y < AxisY.maximum.get();
    case kCodePlusZ: return e.z < AxisZ.maximum.get();
    case kCodeMinusX: return e.x > AxisX.minimum.get();
    case kCodeMinusY: return e.y > AxisY.minimum.get();
    case kCodeMinusZ: return e.z > AxisZ.minimum.get();
    default: return 0;
  }
}

// Exchanging a and b flips the sign, so results compare only for the same line direction.
// Coinciding a and b give 0.
int16_t Sidedness(const LargePoint* a, const LargePoint* b, const LargePoint* c) {
  // Differences of 32-bit coordinates need 33 bits, their products 66: both
  // are exact in 128 bits, so far points keep their sign.
  const __int128 d = __int128(int64_t(b->v) - a->v) * (int64_t(c->h) - a->h) -
                     __int128(int64_t(c->v) - a->v) * (int64_t(b->h) - a->h);
  return d < 0 ? -1 : d > 0 ? 1 : 0;
}

void WallCenterPoint(int16_t wall, Point3d* out) {
  // An index outside 0 to 5 leaves the centre of the whole box.
  GetChartVolumnCenter(out);
  switch (wall) {
    case 0: out->z = AxisZ.minimum.get(); break;
    case 1: out->z = AxisZ.maximum.get(); break;
    case 2: out->y = AxisY.minimum.get(); break;
    case 3: out->y = AxisY.maximum.get(); break;
    case 4: out->x = AxisX.maximum.get(); break;
    case 5: out->x = AxisX.minimum.get(); break;
    default: break;
  }
}
