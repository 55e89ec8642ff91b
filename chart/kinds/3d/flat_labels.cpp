// Flat tick labels of three-dimensional charts (see flat_labels.h).
#include "chart/kinds/3d/flat_labels.h"

#include <cmath>
#include <vector>

#include "chart/axes/label_elements.h"
#include "chart/axes/label_records.h"
#include "chart/axes/line_labels.h"
#include "chart/axes/part_elements.h"
#include "chart/axes/value_label_placement.h"
#include "chart/engine/build_state.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "drawkit/element_table.h"
#include "foundation/liststore.h"
#include "chart/kinds/3d/flat_titles.h"
#include "chart/kinds/3d/label_values.h"
#include "chart/kinds/3d/projected_labels.h"
#include "chart/kinds/3d/scene.h"
#include "chart/kinds/3d/tick_looper.h"
#include "drawkit/element_bounds.h"

namespace {

// Builds the upright labels of one box edge by walking its ticks, projecting each one to the
// screen, moving it out by the position code and centring a measured label there.
// BuildFlatLabelLine drives this: it has the edge's title built first, reports each placed label
// to TitleCheck, and finishes through TitleCheckEnd, which applies the collected push. When
// neighbours touch, it deletes the labels made so far and runs once more at 90 degrees. The
// element table and the title globals are shared state, so one edge must be finished before the
// next is started.
constexpr int16_t kNoElement = 2000;
constexpr uint32_t kElemLabel = 0x400, kElemTurned = 0x40, kElemQuarterTurned = 0x2;

// Moves a copy of the anchor along the axis to the value and projects that, so the same anchor
// serves every tick of the edge.
LargePoint ProjectAt(const Point3d* anchor, int16_t axis, double value) {
  Point3d p = *anchor;
  Offset3dPoint(&p, nullptr, axis, value);
  LargePoint lp;
  User3dToLarge(&p, &lp);
  return lp;
}

// For a turned element, defining no longer holds a box: its top and left are the text's top-left
// corner, its bottom and right the top-right corner, and origin the bottom-left one. Width and
// height must therefore be read before this call; afterwards only bounds is an upright rectangle.
void SetCorners(ElementRec* e, LargePoint topLeft, LargePoint topRight, LargePoint bottomLeft, LargeRect bounds) {
  e->defining = LargeRect{topLeft.v, topLeft.h, topRight.v, topRight.h};
  e->origin = bottomLeft;
  e->bounds = bounds;
  e->flags |= kElemTurned | kElemQuarterTurned;
}

}  // namespace

// Screen v grows downwards, so up subtracts. Any other code returns the point unchanged.
LargePoint MoveOnScreen(LargePoint t, int16_t code, double distance) {
  switch (code) {
    case kCodeUp: t.v = TruncLarge(t.v - distance); break;
    case kCodeDown: t.v = TruncLarge(t.v + distance); break;
    case kCodeLeft: t.h = TruncLarge(t.h - distance); break;
    case kCodeRight: t.h = TruncLarge(t.h + distance); break;
    default: break;
  }
  return t;
}

// Chooses the alignment from the side the label stands on and the quarter its text points to. To
// the right of a tick, angle 0 gives 1 and 180 gives 4; above a tick, 270 gives 1 and 90 gives 4.
// The limits 45 and 315 count as level text, while 135 and 225 belong to no quarter and give 2, as
// does text running across the direction of the code.
uint8_t FlatLabelAlignment(int16_t code, int16_t a) {
  switch (code) {
    case kCodeUp:
      if (a > 225 && a < 315) return 1;
      if (a > 45 && a < 135) return 4;
      break;
    case kCodeDown:
      if (a > 225 && a < 315) return 4;
      if (a > 45 && a < 135) return 1;
      break;
    case kCodeLeft:
      if (a > 135 && a < 225) return 1;
      if (a >= 315 || a <= 45) return 4;
      break;
    case kCodeRight:
      if (a >= 315 || a <= 45) return 1;
      if (a > 135 && a < 225) return 4;
      break;
    default: break;
  }
  return 2;
}

// Expects defining to be the measured, unturned box, because height and width are taken from it; a
// second call on a label already turned by a quarter would read corner points as a size.
int16_t RotateTheFlatLabel(int16_t element, int16_t angle, LargePoint a) {
  ElementRec* e = ElementAt(theEHH, element);
  if (!e) return kListNoItem;
  LabelRecord label{};
  GetLabelRec(element, &label);
  e = ElementAt(theEHH, element);
  const int32_t H = e->defining.bottom - e->defining.top, W = e->defining.right - e->defining.left;
  // The descent is left out when centring, so the anchor falls in the middle of the text above the
  // baseline. With H 2560, D 512 and W 7680, rise is 1024 and half is 3840; at 90 degrees the
  // bounds then run from 1536 left of the anchor to 1024 right of it, and 3840 above and below.
  const int32_t D = label.descent, rise = (H - D) / 2, half = W / 2;
  switch (angle) {
    case 0:
      OffsetLRect(&e->defining, a.h - half, a.v - rise);
      SetRectBounds(theEHH, element);
      return 0;
    case 90:
      SetCorners(e, {a.v - half, a.h + rise}, {a.v - half + W, a.h + rise}, {a.v - half, a.h + rise - H},
                 {a.v - half, a.h + rise - H, a.v - half + W, a.h + rise});
      return 0;
    case 180:
      SetCorners(e, {a.v + rise, a.h + half}, {a.v + rise, a.h + half - W}, {a.v + rise - H, a.h + half},
                 {a.v + rise - H, a.h + half - W, a.v + rise, a.h + half});
      return 0;
    case 270:
      SetCorners(e, {a.v + half, a.h - rise}, {a.v + half - W, a.h - rise}, {a.v + half, a.h - rise + H},
                 {a.v + half - W, a.h - rise, a.v + half, a.h - rise + H});
      return 0;
    default: break;
  }
  // Angles other than the four quarter turns need real rotation, which the projected labels'
  // routine does.
  return RotateTheProjectedLabel(element, angle, a);
}

int16_t BuildFlatLabelLine(int16_t axis, const PartSpec* label, const t3dTick* tick, const Point3d* anchor,
                           int16_t code, uint32_t flags) {
  const double tickLength = double(tick->length);
  tCell cell{};
  const Axis* a = GetAxisRecordPtr(axis);
  const int16_t item = label->partId, edge = label->series;
  int16_t err;
  // The second pass after crowding skips this, so the title built by the first pass is kept and
  // not doubled.
  if (!(flags & kFlatNoTitle))
    if ((err = BuildAFlatTitle(axis, label, tick, anchor, code, flags))) return err;
  t3dLabel record{};
  if ((err = GetFormat(item, edge, 0, &record, sizeof record)) > 0) return err;
  // Even with the labels hidden the title may exist, and it still needs its drag offset applied.
  if (!(record.flags & kLabelsShown)) return TitleCheckEnd();
  int16_t angle = record.flatRotation;
  // Crowding is tested only for unrotated labels above or below their ticks. The second pass
  // carries kFlatNoTitle, which turns the test off, so the routine calls itself at most once.
  const bool crowdTest = (record.flags & kLabelsTurnWhenCrowded) && angle == 0 && !(flags & kFlatNoTitle) &&
                         (code == kCodeUp || code == kCodeDown);
  if (flags & kFlatForce90) angle = 90;
  const bool valueLike = (a->options & (kAxisValue | kAxisDataOnAxis)) != 0;
  DataAccessRec reader{};
  if (!(a->options & kAxisValue) && Init3dCategoryReader(&reader, a) != 0) return 0;
  TickListLooper looper;
  // Value axes, and axes with data on them, label the major ticks, others the minor ones. The mask
  // keeps the kFlat bits, which lie above the low 16, away from the looper.
  if ((err = InitTickListLooper(&looper, (valueLike ? kLoopMajor : kLoopMinor) | (flags & 0xFFFF), axis,
                                a->thinning, a->firstTickSkip, a->labelStep)))
    return err;
  // 512 large units are 2 points of clearance beyond the tick's end.
  const double distance = tickLength + 512;
  TickListEntry firstEntry{}, lastEntry{};
  GetFirstTickEntry(&looper, &firstEntry);
  GetLastTickEntry(&looper, &lastEntry);
  // The projected first and last ticks give ShiftRotatedLabel the line the labels run along on the
  // screen.
  const LargePoint l1 = ProjectAt(anchor, axis, firstEntry.value.get());
  const LargePoint l2 = ProjectAt(anchor, axis, lastEntry.value.get());
  const double s = std::sin(angle * M_PI / 180), c = std::cos(angle * M_PI / 180);
  std::vector<int16_t> made;
  LargeRect previous{};
  bool havePrevious = false;
  TickListEntry entry;
  for (int32_t i; (i = GetNextTickListEntry(&looper, &entry)) >= 0;) {
    double t = entry.value.get();
    const LargePoint T = ProjectAt(anchor, axis, t);
    const LargePoint A = MoveOnScreen(T, code, distance);
    TextElement text{};
    // A single label's own format is stored under tick index + 1, since category 0 holds the
    // record of the whole edge.
    if ((err = GetFormat(item, edge, int16_t(i + 1), &text, sizeof text)) > 0) return err;
    cell = tCell{};
    if ((err = Get3dLabelValue(&cell, uint16_t(text.further), &t, a, &reader))) return err;
    // A blank label makes no element and leaves previous alone, so the next label is compared with
    // the last one really placed.
    if (cell.flags == 0 || cell.text[0] == 0) continue;
    int16_t n;
    if (NewPartElement(kKindLabel, &n)) return kNoElement;
    ElementAt(theEHH, n)->attr.text = text;
    if ((err = AddChartLabel(theEHH, cell.text, n, theFirstTime))) return err;
    theFirstTime = 0;
    made.push_back(n);
    ElementRec* e = ElementAt(theEHH, n);
    e->flags |= kElemText | kElemLabel;
    SetLabelOwnerTable(e, theEHH);
    if (e->attr.text.alignment == 0) e->attr.text.alignment = FlatLabelAlignment(code, angle);
    LabelRecord measured{};
    GetLabelRec(n, &measured);
    e = ElementAt(theEHH, n);
    const int32_t H = e->defining.bottom - e->defining.top, W = e->defining.right - e->defining.left;
    const LargePoint shift = ShiftRotatedLabel({l1, l2, s, c, T, A, H - measured.descent, W});
    // The user's drag offset goes in before the crowding test, so dragged labels are tested where
    // they will appear.
    const LargePoint at{A.v + record.offset.v + shift.v, A.h + record.offset.h + shift.h};
    if ((err = RotateTheFlatLabel(n, angle, at))) return err;
    SetChartInfo(n, item, edge, int16_t(i + 1));
    e = ElementAt(theEHH, n);
    TitleCheck(&e->defining);
    // Each box grows by 3 units on all sides, so two labels with a gap of less than 6 units count
    // as touching.
    LargeRect box = e->bounds;
    InsetLRect(&box, -3, -3);
    if (havePrevious && crowdTest && Lintersect(&box, &previous)) {
      // The text counter goes back to just before the first label of this line, so the second pass
      // uses the same text ids again. The id has to be read before the loop below deletes that
      // element.
      ResetLabelCounter(int16_t(ElementAt(theEHH, made.front())->attr.text.labelTextId - 1));
      for (auto it = made.rbegin(); it != made.rend(); ++it) DeleteAnElement(&theEHH, *it);
      // Drops the push collected from the deleted labels; the turned ones will push the title
      // afresh.
      TitleCheck(nullptr);
      return BuildFlatLabelLine(axis, label, tick, anchor, code, flags | kFlatNoTitle | kFlatForce90);
    }
    previous = box;
    havePrevious = true;
  }
  return TitleCheckEnd();
}

// Looks up the first or last category in the order shown: on a reversed axis with 5 categories the
// start is category 5 and the end category 1. A reader that cannot be set up or read answers 0.
int16_t IsThereALabelThere(int16_t axis, int16_t atStart) {
  const Axis* a = GetAxisRecordPtr(axis);
  DataAccessRec reader{};
  if (Init3dCategoryReader(&reader, a) != 0) return 0;
  const int16_t count = (a->options & kAxisSeries) ? theNumSeries : theNumCategories;
  const bool reversed = (a->options & kAxisReversed) != 0;
  const int16_t n = (atStart != 0) != reversed ? 1 : count;
  tCell cell{};
  if (GetCategory(&reader, n, &cell) != 0) return 0;
  return (cell.flags & (kCellValue | kCellText)) ? 1 : 0;
}
