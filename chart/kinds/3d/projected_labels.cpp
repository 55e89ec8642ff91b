// Projected tick labels of three-dimensional charts (see projected_labels.h).
#include "chart/kinds/3d/projected_labels.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "chart/axes/date_axes.h"
#include "chart/axes/label_elements.h"
#include "chart/axes/label_records.h"
#include "chart/axes/line_labels.h"
#include "chart/axes/part_elements.h"
#include "chart/axes/tick_labels.h"
#include "chart/axes/value_label_placement.h"
#include "chart/engine/build_state.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "drawkit/element_table.h"
#include "foundation/liststore.h"
#include "chart/kinds/3d/label_values.h"
#include "chart/kinds/3d/projected_titles.h"
#include "chart/kinds/3d/scene.h"
#include "chart/kinds/3d/tick_looper.h"

namespace {

// Builds an edge's tick labels in two passes over the same ticks. The first makes and measures a
// label element for each tick with text; the measurements then help choose one plane and rotation
// for the whole edge; the second turns each label, places it at its tick and maps it to the page.
// Layout is done in plane units and the projection comes last, overwriting the element's box with
// page coordinates. The edge's title follows, at a distance taken from the label sizes and the
// rotation.
constexpr int16_t kNoElement = 2000;
constexpr uint32_t kElemLabel = 0x400, kElemTurned = 0x40;

// Rows: first code 5 to 10; columns: second code 5 to 10.
const int16_t kProjectedNormalDirections[6][6] = {
    {0, 10, 6, 0, 7, 9}, {7, 0, 8, 10, 0, 5}, {9, 5, 0, 6, 8, 0},
    {0, 7, 9, 0, 10, 6}, {10, 0, 5, 7, 0, 8}, {6, 8, 0, 9, 5, 0},
};

// GetProjectionPoint gives the view point of the latest projection, so User3dToLarge must run just
// before it, though lp itself is not used.
double ViewDepth(const Point3d* p) {
  LargePoint lp;
  User3dToLarge(p, &lp);
  Point3d view;
  GetProjectionPoint(&view);
  return view.z;
}

// p moved amount large units in direction code (5 to 10), projected.
LargePoint MovedOnScreen(const Point3d* p, int16_t code, double amount) {
  Point3d q = *p;
  // The sign tells a direction code from an axis number: codes are passed negated and axes as they
  // are, because 5 is both a code and the number of the Z axis.
  ScaleFromLCS(&amount, int16_t(-code));
  Offset3dPoint(&q, nullptr, int16_t(-code), amount);
  LargePoint lp;
  User3dToLarge(&q, &lp);
  return lp;
}

// A quarter turn about the reading direction: the plane's normal becomes the new up. With reading
// 5, up goes 6, 10, 9, 7 and back to 6, so four turns restore the plane.
void Turn(tOrientation* o) { o->up = GetNormalDirection(o->reading, o->up); }

void MoveAlong(Point3d* p, int16_t code, double largeUnits) {
  ScaleFromLCS(&largeUnits, int16_t(-code));
  Offset3dPoint(p, nullptr, int16_t(-code), largeUnits);
}

}  // namespace

int16_t PlaceLabelPlane(const t3dLabel& record, int16_t axis, const Point3d* anchor, int16_t code, int16_t fits,
                        int16_t preferAlong, int16_t planeItem, int16_t edge, tOrientation* orientation,
                        int16_t* rotation) {
  int16_t twist;
  if (record.flags & (kLabelsAutoTwist | kLabelsTwistHalf | kLabelsTwistQuarter)) {
    twist = Auto3dTwist(orientation, axis, anchor, code, record.flags);
  } else {
    twist = record.twist;
    Base3dOrientation(orientation, axis, anchor, code);
    // A stored twist is replayed in quarter turns: 180 makes two.
    for (int k = 0; k < twist; k += 90) Turn(orientation);
  }
  if (record.flags & kLabelsAutoRotation) {
    *rotation = Auto3dRotation(orientation, axis, anchor, fits, preferAlong);
  } else {
    *rotation = record.projectedRotation;
    // Twists of 180 and 270 also turn the stored rotation by half a circle: a stored 270 becomes
    // 90. The automatic rotation needs no such step, since it judges the final orientation as seen
    // on the page.
    if (twist == 180 || twist == 270) *rotation = int16_t((*rotation + 180) % 360);
  }
  // Reading and up on the same axis span no plane, so this returns before anything is stored for
  // dragging.
  const int16_t normal = GetNormalAxis(orientation->reading, orientation->up);
  if (normal == 0) return kParallelOrientation;
  t3dDragStuff drag{};
  // The plane is perpendicular to an axis, so one coordinate of the anchor fixes where it lies.
  drag.plane = normal == 1 ? anchor->y : normal == 3 ? anchor->x : anchor->z;
  drag.orientation = *orientation;
  drag.code = code;
  const int16_t err = SetFormat(planeItem, edge, 0, &drag, sizeof drag);
  return err > 0 ? err : 0;
}

// The distance must already be in user units, while the drag offset is in large units and is
// scaled here, each part for its own direction.
Point3d PlaneOrigin(Point3d q, int16_t axis, int16_t code, double distance, LargePoint offset) {
  Offset3dPoint(&q, nullptr, int16_t(-code), distance);
  double along = offset.h;
  ScaleFromLCS(&along, int16_t(-code));
  Offset3dPoint(&q, nullptr, int16_t(-code), along);
  double up = offset.v;
  ScaleFromLCS(&up, axis);
  Offset3dPoint(&q, nullptr, axis, up);
  return q;
}

void Base3dOrientation(tOrientation* out, int16_t axis, const Point3d*, int16_t code) {
  const int16_t up = axis == 1 ? kCodePlusY : axis == 3 ? kCodePlusX : axis == 5 ? kCodePlusZ : 0;
  // For an axis other than 1, 3 or 5 the output is left unwritten.
  if (!up) return;
  out->reading = code;
  out->up = up;
}

int16_t GetNormalDirection(int16_t first, int16_t second) {
  // The range check keeps the table lookup within its six rows and columns.
  if (first < 5 || first > 10 || second < 5 || second > 10) return 0;
  return kProjectedNormalDirections[first - 5][second - 5];
}

int16_t GetNormalAxis(int16_t first, int16_t second) {
  switch (GetNormalDirection(first, second)) {
    case 5: case 8: return 3;
    case 6: case 9: return 1;
    case 7: case 10: return 5;
    default: return 0;
  }
}

double OrientationZ(const tOrientation* o, const Point3d* p) {
  const int16_t normal = GetNormalDirection(o->reading, o->up);
  Point3d q = *p;
  // A negative result means that the normal points towards the eye, since view depth grows away
  // from it.
  MoveAlong(&q, normal, 18432);
  return ViewDepth(&q) - ViewDepth(p);
}

int16_t Auto3dTwist(tOrientation* out, int16_t axis, const Point3d* anchor, int16_t code, uint32_t flags) {
  tOrientation o[4];
  Base3dOrientation(&o[0], axis, anchor, code);
  for (int k = 1; k < 4; k++) {
    o[k] = o[k - 1];
    Turn(&o[k]);
  }
  double z[4];
  for (int k = 0; k < 4; k++) z[k] = OrientationZ(&o[k], anchor);
  // Each pair holds opposite normals, and the one with the smaller depth change faces the eye
  // more. With z = 300, -500, -300, 500 the half pair gives 2 and the quarter pair 1; without
  // flags 1 wins as the smallest, so the twist is 90.
  const int a = z[2] > z[0] ? 0 : 2;
  const int b = z[3] > z[1] ? 1 : 3;
  int pick;
  // If both flags are set, the half-turn choice wins.
  if (flags & kLabelsTwistHalf) pick = a;
  else if (flags & kLabelsTwistQuarter) pick = b;
  else pick = z[b] > z[a] ? a : b;
  *out = o[pick];
  return int16_t(pick * 90);
}

int16_t Auto3dRotation(const tOrientation* o, int16_t, const Point3d* anchor, int16_t fits, int16_t preferAlong) {
  LargePoint p0;
  User3dToLarge(anchor, &p0);
  const int16_t r = o->reading, u = o->up;
  // Frame k is the text's reading and up after a rotation of k * 90 degrees in the plane. At 90
  // the text reads down the plane, which agrees with the positive sine added to v in
  // RotateTheProjectedLabel.
  const tOrientation frames[4] = {
      {r, u}, {SwitchDirection(u), r}, {SwitchDirection(r), SwitchDirection(u)}, {u, SwitchDirection(r)}};
  LargePoint reading[4];
  int upright[2], count = 0;
  for (int k = 0; k < 4; k++) {
    const LargePoint rk = MovedOnScreen(anchor, frames[k].reading, 18432);
    const LargePoint uk = MovedOnScreen(anchor, frames[k].up, 18432);
    reading[k] = LargePoint{rk.v - p0.v, rk.h - p0.h};
    // Page v grows downwards, so a negative change means that the frame's up really points up on
    // the page. At most two such frames are kept.
    if (uk.v - p0.v < 0 && count < 2) upright[count++] = k;
  }
  // With no upright frame the rotation stays 0.
  int pick = 0;
  if (count == 1) {
    pick = upright[0];
  } else if (count == 2) {
    const int k1 = upright[0], k2 = upright[1];
    const bool along1 = k1 == 1 || k1 == 3, along2 = k2 == 1 || k2 == 3;
    if (preferAlong) {
      pick = along1 ? k1 : k2;
    } else if (std::abs(int64_t(reading[k1].v)) < std::abs(int64_t(reading[k2].v))) {
      pick = (!fits && along1) ? k2 : k1;
    } else {
      pick = (!fits && along2) ? k1 : k2;
    }
  }
  return int16_t(pick * 90);
}

int16_t RotateTheProjectedLabel(int16_t element, int16_t rotation, LargePoint c) {
  ElementRec* e = ElementAt(theEHH, element);
  if (!e) return kListNoItem;
  e->flags |= kElemTurned;
  const int32_t W = e->defining.right - e->defining.left;
  const double a = rotation * M_PI / 180;
  // A second point on the reading line, 10240 units from the centre, gives BuildProjectedLabels
  // the direction.
  const LargePoint p2{TruncLarge(c.v + 10240 * std::sin(a)), TruncLarge(c.h + 10240 * std::cos(a))};
  // Text that would run leftwards gets a flip of 180: at rotation 180, p2 lies left of c, while at
  // rotation 0 it lies right and the flip is 0.
  const int16_t flip = (p2.h > c.h || (p2.v < c.v && p2.h == c.h)) ? 0 : 180;
  return BuildProjectedLabels(element, c, p2, (0 - W) / 2, flip);
}

// The point is read as plane units and overwritten with page units, so it must not be mapped
// twice. Plane v runs downwards, hence the reversed up direction.
int16_t PerspectiviseAPoint(const tOrientation* o, const Point3d* origin, LargePoint* point) {
  Point3d x = *origin;
  MoveAlong(&x, o->reading, point->h);
  MoveAlong(&x, SwitchDirection(o->up), point->v);
  User3dToLarge(&x, point);
  // Without perspective no point counts as behind the eye.
  if (!PerspectiveOn) return 0;
  Point3d view;
  GetProjectionPoint(&view);
  return view.z <= 0 ? 1 : 0;
}

int16_t PerspectiviseALabel(int16_t element, const tOrientation* o, const Point3d* origin) {
  ElementRec* e = ElementAt(theEHH, element);
  if (!e) return 0;
  LargePoint corners[4] = {{e->defining.top, e->defining.left}, {e->defining.bottom, e->defining.right},
                           e->origin, {}};
  // The fourth corner completes the parallelogram and must be found before mapping, because
  // perspective does not keep opposite sides parallel. With (v, h) corners (0, 0), (10, 40) and
  // (0, 40) it is (10, 0).
  corners[3] = LargePoint{corners[1].v + corners[2].v - corners[0].v, corners[1].h + corners[2].h - corners[0].h};
  bool behind = false;
  // The call stands before the || so that each corner is mapped even after one was found behind
  // the eye.
  for (LargePoint& p : corners) behind = PerspectiviseAPoint(o, origin, &p) || behind;
  // A label with any corner at or behind the eye has no usable shape on the page and is collapsed
  // to a single point.
  if (behind)
    for (int k = 1; k < 4; k++) corners[k] = corners[0];
  LargeRect bounds{corners[0].v, corners[0].h, corners[0].v, corners[0].h};
  for (const LargePoint& p : corners) AddToLCSBound(&bounds, &p);
  e->bounds = bounds;
  e->defining = LargeRect{corners[0].v, corners[0].h, corners[1].v, corners[1].h};
  e->origin = corners[2];
  return 0;
}

namespace {

// The labels' widest and tallest boxes and their turn: the title stands
// beyond them.
struct LabelExtent {
  int32_t widest = 0, tallest = 0;
  // Set from the rotation after the labels are measured; while they are 0 the sizes add nothing to
  // the title's distance.
  double sine = 0, cosine = 0;
};

// The edge's label record; a value axis's labels without a number format of
// their own take the axis's, stored. 0 or the error.
int16_t ReadEdgeLabels(int16_t axis, const Axis* a, int16_t item, int16_t edge, t3dLabel* record) {
  int16_t err = GetFormat(item, edge, 0, record, sizeof *record);
  if (err > 0) return err;
  if (err == -1 && record->text.further == 0 && (a->options & kAxisValue)) {
    uint16_t format = 0;
    FormatAlaData(&format, a, axis);
    record->text.further = int16_t(format);
    if ((err = SetFormat(item, edge, 0, record, sizeof *record)) > 0) return err;
  }
  // Other codes from the format list are turned into 0, because the caller stops at anything
  // nonzero.
  return 0;
}

// The edge's title stands beyond the labels, or at tick length + 2048
// without them.
int16_t BuildEdgeTitle(int16_t axis, const Axis* a, const PartSpec* label, const t3dTick* tick,
                       const Point3d* anchor, int16_t code, const LabelExtent& x) {
  Point3d middle = *anchor;
  Offset3dPoint(&middle, nullptr, axis, Midway(a->minimum.get(), a->maximum.get()));
  // For a tick length of 512, widest 5000 and tallest 1500, rotation 0 gives 512 + 2048 + 5000 =
  // 7560 and rotation 90 gives 4060. The sum is kept in 64 bits and capped, so it cannot overflow.
  const int64_t beyond = int64_t(tick->length) + 2048 + std::abs(int64_t(TruncLarge(x.sine * x.tallest))) +
                         std::abs(int64_t(TruncLarge(x.cosine * x.widest)));
  return BuildATitle(axis, label, &middle, int32_t(std::min<int64_t>(beyond, INT32_MAX)), code);
}

// A label element for each tick the looper gives that has a text, in made;
// fits is cleared when one is wider than the room between ticks. 0 or the
// error.
int16_t MakeTickLabels(TickListLooper* looper, const Axis* a, int16_t item, int16_t edge, DataAccessRec* reader,
                       int32_t roomLarge, std::vector<int16_t>* made, int16_t* fits, LabelExtent* x) {
  int16_t err = 0;
  TickListEntry entry;
  for (int32_t i; (i = GetNextTickListEntry(looper, &entry)) >= 0;) {
    TextElement text{};
    if ((err = GetFormat(item, edge, int16_t(i + 1), &text, sizeof text)) > 0) return err;
    double t = entry.value.get();
    tCell cell{};
    if ((err = Get3dLabelValue(&cell, uint16_t(text.further), &t, a, reader))) return err;
    // Ticks without text get no element, so positions in made do not match tick numbers.
    if (cell.flags == 0) continue;
    int16_t n;
    if (NewPartElement(kKindLabel, &n)) return kNoElement;
    ElementAt(theEHH, n)->attr.text = text;
    // The tick number is stored one-based with the element; PlaceTickLabels uses it to find the
    // label's own format and its tick again.
    SetChartInfo(n, item, edge, int16_t(i + 1));
    if ((err = AddChartLabel(theEHH, cell.text, n, theFirstTime))) return err;
    theFirstTime = 0;
    made->push_back(n);
    const LargeRect& d = ElementAt(theEHH, n)->defining;
    if (d.right - d.left >= roomLarge) *fits = 0;
    x->widest = std::max(x->widest, d.right - d.left);
    x->tallest = std::max(x->tallest, d.bottom - d.top);
  }
  return 0;
}

// Each label made turned by the plane's rotation, placed at its tick on the
// label plane at the distance from the axis, and seen in perspective.
int16_t PlaceTickLabels(const std::vector<int16_t>& made, TickListLooper* looper, int16_t axis, int16_t item,
                        int16_t edge, const Point3d* anchor, int16_t code, double distance, int32_t roomLarge,
                        int16_t rotation, const tOrientation& orientation, const LabelExtent& x) {
  int16_t err = 0;
  RotatedLabelGeometry shift{{1024, 0}, {-1024, 0}, x.sine, x.cosine, {0, 0}, {0, 1024}, 0, 0};
  for (int16_t n : made) {
    const int16_t category = ElementAt(theEHH, n)->category;
    t3dLabel own{};
    if ((err = GetFormat(item, edge, category, &own, sizeof own)) > 0) return err;
    {
      const LargeRect& d = ElementAt(theEHH, n)->defining;
      // Rewrapping changes the box, so it has to come before the measuring below. It applies at
      // rotations 90 and 270.
      if ((rotation == 90 || rotation == 270) && d.right - d.left > roomLarge) RewrapLabel(theEHH, n, roomLarge);
    }
    TickListEntry at{};
    GetTickEntry(looper, &at, category - 1);
    Point3d q = *anchor;
    Offset3dPoint(&q, nullptr, axis, at.value.get());
    q = PlaneOrigin(q, axis, code, distance, own.offset);
    ElementRec* e = ElementAt(theEHH, n);
    if (e->attr.text.alignment == 0) e->attr.text.alignment = 2;
    e->flags |= kElemText | kElemLabel;
    SetLabelOwnerTable(e, theEHH);
    LabelRecord measured{};
    GetLabelRec(n, &measured);
    // The descent is left out of the height used to shift the label from its tick.
    shift.boxHeight = (e->defining.bottom - e->defining.top) - measured.descent;
    shift.boxWidth = e->defining.right - e->defining.left;
    const LargePoint centre = ShiftRotatedLabel(shift);
    // This lays the label out in plane units, which PerspectiviseALabel then maps to the page; the
    // order cannot be swapped.
    if ((err = RotateTheProjectedLabel(n, rotation, centre))) return err;
    PerspectiviseALabel(n, &orientation, &q);
  }
  return 0;
}

}  // namespace

int16_t BuildProjectedLabelLine(int16_t axis, const PartSpec* label, const t3dTick* tick, const Point3d* anchor,
                                int16_t code, uint32_t flags) {
  const double tickLength = double(tick->length);
  const Axis* a = GetAxisRecordPtr(axis);
  const int16_t item = label->partId, edge = label->series;
  t3dLabel record{};
  int16_t err = ReadEdgeLabels(axis, a, item, edge, &record);
  if (err) return err;
  const bool valueLike = (a->options & (kAxisValue | kAxisDataOnAxis)) != 0;
  TickListLooper looper;
  if ((err = InitTickListLooper(&looper, (valueLike ? kLoopMajor : kLoopMinor) | flags, axis, a->thinning,
                                a->firstTickSkip, a->labelStep)))
    return err;
  LabelExtent extent;
  if (!(record.flags & kLabelsShown)) return BuildEdgeTitle(axis, a, label, tick, anchor, code, extent);
  // Labels start 1024 units beyond the tick's end, converted to user units along the direction.
  double distance = tickLength + 1024;
  ScaleFromLCS(&distance, int16_t(-code));
  double step = 0;
  AboutMajor(a, &step);
  // The room is the span between labels less a fifth of a step: a step of 1 with labelStep 1
  // leaves 0.8, and a thinning of 1 doubles that to 1.6. A further 1024 units come off after
  // scaling.
  double room = step * (a->labelStep - 0.2);
  if (a->thinning > 0) room *= a->thinning + 1;
  ScaleToLCS(&room, axis);
  const int32_t roomLarge = TruncLarge(room - 1024);
  DataAccessRec reader{};
  // A category reader that cannot be set up costs the edge its labels, not its title, and its
  // error is not passed on.
  if (!(a->options & kAxisValue) && Init3dCategoryReader(&reader, a) != 0)
    return BuildEdgeTitle(axis, a, label, tick, anchor, code, extent);

  int16_t fits = 1;
  std::vector<int16_t> made;
  if ((err = MakeTickLabels(&looper, a, item, edge, &reader, roomLarge, &made, &fits, &extent))) return err;
  // The second pass looks entries up again through the same looper, so it is reset after the first
  // has run to the end.
  ResetTickListLooper(&looper);
  if (made.empty()) return BuildEdgeTitle(axis, a, label, tick, anchor, code, extent);

  tOrientation orientation{};
  int16_t rotation = 0;
  if ((err = PlaceLabelPlane(record, axis, anchor, code, fits, 0, kLabelPlaneItem, edge, &orientation, &rotation)))
    return err;
  // The angle is known only now, since choosing the rotation needs fits from the first pass; both
  // the placing and the title distance depend on it.
  const double angle = rotation * M_PI / 180;
  extent.sine = std::sin(angle);
  extent.cosine = std::cos(angle);
  if ((err = PlaceTickLabels(made, &looper, axis, item, edge, anchor, code, distance, roomLarge, rotation,
                             orientation, extent)))
    return err;
  return BuildEdgeTitle(axis, a, label, tick, anchor, code, extent);
}
