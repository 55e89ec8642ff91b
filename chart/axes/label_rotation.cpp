// Rotation of tick labels. See label_rotation.h.
#include "chart/axes/label_rotation.h"

#include <cstdlib>

#include "chart/axes/tick_labels.h"
#include "chart/engine/axis_crossing.h"
#include "foundation/chart_kinds.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/display_scaling.h"
#include "chart/engine/format_list.h"

// Turns tick labels that already stand as elements in theEHH. RotateLabels runs an automatic pass,
// which turns labels only where neighbours overlap, and then a manual pass, which applies the
// rotation set in the label info. Both choose part ids by an index range into itemIDs and end in
// RotateLabelsOnAxis, which walks the element chain and has SetShowValue place each matching label
// again. The range's upper end is limited to the table, but first must not be negative. Errors
// above 0 stop the work.
const int16_t itemIDs[6] = {-43, -44, -69, -130, -242, -317};

namespace {

constexpr int16_t kEventLabels = -130, kAxis5Labels = -242, kQualityLabels = -317;
constexpr int16_t kReadingUpward = 4;

// Event labels match whatever axis is asked for, so callers must choose the axis for them.
bool OfPart(const ElementRec* e, int16_t id, int16_t axis) {
  return e->partId == id && (id == kEventLabels || e->seriesId == axis);
}

// Reads the axis's label info and record; -1 when the axis record is missing.
int16_t ReadAxis(int16_t axis, LabelInfo* info, Axis* record) {
  if (int16_t err = ReadLabelInfo(axis, info)) return err;
  int16_t err = GetFormat(kAxisItem, axis, 0, record, sizeof *record);
  // A result of -1 is passed on with the id filled in: the automatic pass goes on without an axis
  // record, the manual pass skips the axis.
  if (err > 0) return err;
  record->axisId = axis;
  return err;
}

// Whether two consecutive labels of the part overlap (touching is not).
bool LabelsOverlap(int16_t id, int16_t axis) {
  const ElementTableHeader* t = TableHeader(theEHH);
  const LargeRect* previous = nullptr;
  // Only labels next to each other in chain order are compared.
  for (int16_t n = t ? t->first : -1; n >= 0; n = ElementAt(theEHH, n)->next) {
    const ElementRec* e = ElementAt(theEHH, n);
    if (!OfPart(e, id, axis)) continue;
    if (previous && Lintersect(&e->bounds, previous)) return true;
    previous = &e->bounds;
  }
  return false;
}

}  // namespace

int16_t ReadLabelInfo(int16_t axis, LabelInfo* info) {
  int16_t err = GetFormat(kLabelInfoItem, axis, 0, info, sizeof *info);
  if (err > 0) return err;
  if (err == -1) *info = LabelInfo{0x0C, 5, 5, {0, 0}, {0, 0}};
  return 0;
}

// Builds the rectangle that the label is placed against: it spans the label's own extent and runs
// from its inner edge to the far side of the plot frame. For a label on axis 3 with top 300, not
// omega, and a frame top of 100, it reaches from 100 to 300.
void SetRefRect(const ElementRec* e, LargeRect* R, int16_t axis, const Axis* record, const LabelInfo* info,
                const Axis* partner, double crossing, int16_t id) {
  const LargeRect& d = e->defining;
  const LargeRect& f = theChart.plotFrame;
  bool omega = id == kEventLabels || IsLabelOmega(record, info, partner, axis, crossing);
  if (axis == 3 || axis == 4) *R = omega ? LargeRect{d.bottom, d.left, f.bottom, d.right}
                                         : LargeRect{f.top, d.left, d.top, d.right};
  else *R = omega ? LargeRect{d.top, f.left, d.bottom, d.left} : LargeRect{d.top, d.right, d.bottom, f.right};
}

void SetValueEdge(int16_t* edge, const Axis* record, int16_t axis, const LabelInfo* info, int16_t id,
                  const Axis* partner, double crossing) {
  bool far = id == kEventLabels || id == kQualityLabels || IsLabelOmega(record, info, partner, axis, crossing);
  // An omega label on axis 3 or 4 lies above its reference rectangle, so it belongs to the top
  // edge; otherwise it lies below.
  if (axis == 3 || axis == 4) *edge = far ? kEdgeTop : kEdgeBottom;
  else *edge = far ? kEdgeRight : kEdgeLeft;
}

void SetBarLabels(const ElementRec* e, ShowValues* out, int16_t rotation) {
  *out = ShowValues{};
  out->location = kPlaceOutside;
  out->rotation = rotation;
  out->text = e->attr.text;
}

int16_t RotateLabelsOnAxis(int16_t id, const Axis* record, int16_t axis, const LabelInfo* info, const Axis* partner,
                           double crossing) {
  const ElementTableHeader* t = TableHeader(theEHH);
  for (int16_t n = t ? t->first : -1; n >= 0; n = ElementAt(theEHH, n)->next) {
    ElementRec* e = ElementAt(theEHH, n);
    if (!OfPart(e, id, axis)) continue;
    LargeRect R;
    // Must run before the defining rectangle is reduced to a size below, since it reads its real
    // coordinates.
    SetRefRect(e, &R, axis, record, info, partner, crossing, id);
    int16_t edge;
    SetValueEdge(&edge, record, axis, info, id, partner, crossing);
    ShowValues show;
    SetBarLabels(e, &show, info->tickRotation);
    // From here right and bottom hold width and height: left 200 and right 260 leave 60 in right.
    e->defining.right -= e->defining.left;
    e->defining.bottom -= e->defining.top;
    if (int16_t err = SetShowValue(n, &R, edge, &show)) return err;
    // The element is looked up again by index, not through e, after the call. An alignment of 0
    // keeps the label's present one.
    if (show.text.alignment != 0) ElementAt(theEHH, n)->attr.text.alignment = show.text.alignment;
  }
  return 0;
}

int16_t AutoRotateAxisLabels(int16_t first, int16_t last) {
  bool switched = (theGeneral.flags & kGeneralAxesSwitched) != 0;
  bool fifth = theChartType == kBubbleKind || theChartType == kXYVectorKind || theChartType == kRTVectorKind;
  for (int16_t axis : {3, 4, 5}) {
    if (axis == 5 && !fifth) continue;
    LabelInfo info{};
    Axis record{};
    if (int16_t err = ReadAxis(axis, &info, &record); err > 0) return err;
    Axis partner{};
    double crossing = GetIntersectEverything(axis, 0, nullptr, nullptr, nullptr, &partner);
    for (int16_t k = first; k <= last && k < 6; ++k) {
      int16_t id = itemIDs[k];
      // Pairs axis 5 with its own label id alone, and keeps that id away from axes 3 and 4.
      if ((axis == 5) != (id == kAxis5Labels)) continue;
      LabelInfo use = info;
      if (id == kEventLabels) {
        // Event labels are handled once, under axis 3, and not at all with switched axes; their
        // rotation setting comes from axis 1.
        if (axis == 4 || switched) continue;
        if (int16_t err = ReadLabelInfo(1, &use)) return err;
      }
      if (use.tickRotation != 5 || !LabelsOverlap(id, axis)) continue;
      // Changes the local copy only. The stored setting stays 5, so the manual pass skips these
      // labels and does not turn them again.
      use.tickRotation = kReadingUpward;
      if (int16_t err = RotateLabelsOnAxis(id, &record, axis, &use, &partner, crossing)) return err;
    }
  }
  return 0;
}

int16_t ManualRotateAxisLabels(int16_t first, int16_t last) {
  for (int16_t axis = 1; axis <= 4; ++axis) {
    LabelInfo info{};
    Axis record{};
    int16_t err = ReadAxis(axis, &info, &record);
    if (err > 0) return err;
    if (err == -1) continue;
    Axis partner{};
    double crossing = GetIntersectEverything(axis, 0, nullptr, nullptr, nullptr, &partner);
    for (int16_t k = first; k <= last && k < 6; ++k) {
      if (info.tickRotation == 5 || info.tickRotation == 1) continue;
      if (int16_t e = RotateLabelsOnAxis(itemIDs[k], &record, axis, &info, &partner, crossing)) return e;
    }
  }
  return 0;
}

int16_t RotateLabels(int16_t first, int16_t last) {
  if (int16_t err = AutoRotateAxisLabels(first, last)) return err;
  return ManualRotateAxisLabels(first, last);
}

int16_t WrapMaybe(const Axis* axis, int16_t n, int16_t rotation, ElementRec* e) {
  // Limits the label's width only where its text runs along the axis; other rotations leave the
  // element as it is.
  if (rotation == 5 || rotation > 100) return 0;
  bool vertical = n == 1 || n == 2;
  if (vertical && (rotation == 1 || rotation == 3)) return 0;
  if (!vertical && (rotation == 2 || rotation == 4)) return 0;
  int32_t zero = 0, room = 0;
  UserToLarge(0.0, &zero, axis);
  // The position of 0 is subtracted to turn a position into a distance: step 10 and thinning 1 ask
  // for 20, and if 0 maps to 1000 and 20 to 6000, the width is 5000. The absolute value covers
  // axes that run the other way.
  UserToLarge(axis->majorStep.get() * (axis->thinning + 1), &room, axis);
  e->defining.right = std::abs(room - zero);
  return 0;
}

