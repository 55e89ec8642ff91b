// Placement of event labels at stored offsets (see manual_placement.h).
//
// The meeting point along the axis follows the event ticks' rule, the rule
// the stored offsets were made with, so that a tick meets a turned label
// where the automatic placement left it. A chart that never had an automatic
// placement (no item 155) is placed all the same: nothing here reads it.
#include "chart/kinds/special/manual_placement.h"

#include "chart/axes/tick_labels.h"
#include "chart/axes/label_drawing.h"
#include "chart/axes/label_elements.h"
#include "chart/axes/value_label_placement.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/special/event_ticks.h"
#include "chart/kinds/special/time_line_chart.h"

namespace {


// The rectangle around the defining rectangle's two points, the origin and
// (origin v, defining right).
void CornerBounds(ElementRec* e) {
  // Starts as an empty rectangle at the first defining point and grows to take in the other
  // corners. A turned label's defining rectangle is a mere edge with no area, so it can't serve as
  // the bounds itself.
  LargeRect b{e->defining.top, e->defining.left, e->defining.top, e->defining.left};
  UnionPtLRect(e->defining.bottom, e->defining.right, &b);
  UnionPtLRect(e->origin.v, e->origin.h, &b);
  UnionPtLRect(e->origin.v, e->defining.right, &b);
  e->bounds = b;
}

}  // namespace

// Expects an unturned defining rectangle and turns it so that the top left corner of the result
// stays where it was. For angles other than 0, defining becomes the text's top edge from start to
// end, and origin the bottom corner at the text's start.
void RotateLabelInCorner(int16_t label, int16_t angle, int16_t series, int16_t category) {
  ElementRec* e = ElementAt(theEHH, label);
  if (!e) return;
  const int32_t a = e->defining.top, b = e->defining.left, c = e->defining.bottom, d = e->defining.right;
  // The far corner once width and height change places. A label 60 wide and 20 high at 0,0 gives
  // c2 = 60 and d2 = 20, so at angle 90 its bounds become 20 wide and 60 high.
  const int32_t c2 = a + (d - b), d2 = b + (c - a);
  switch (angle) {
    case 0: e->defining = {a, b, c, d}, e->origin = {c, b}; break;
    case 90: e->defining = {a, d2, c2, d2}, e->origin = {a, b}; break;
    case 180: e->defining = {c, d, c, b}, e->origin = {a, d}; break;
    case 270: e->defining = {c2, b, a, b}, e->origin = {c2, d2}; break;
    default: e->defining = {a, b, a, d}, e->origin = {c, b}; break;
  }
  CornerBounds(e);
  SetChartInfo(label, kEventLabelPart, series, category);
}

// Works from the target point and the label's size, since the label has not been moved yet. The
// two results are only ever set to 1, so the caller must clear them first.
int16_t WillTickBeSwitched(int16_t axis, int16_t* first, int16_t* edge, int32_t tv, int32_t th, int32_t width,
                           int32_t height) {
  TimeLineOptions o{};
  if (int16_t err = GetFormat(kTimeLineOptionsItem, 0, 0, &o, sizeof o); err > 0) return err;
  const int32_t c = CentreLine(), mid = o.midLength;
  const bool inside = IsTickInside(o);
  bool beyond, second;
  if (axis != 1) {
    beyond = inside ? tv - height > c + mid : tv < c - mid;
    second = inside ? tv - height < c && tv < c : tv > c && tv - height > c;
  } else {
    beyond = inside ? th + width < c - mid : th > c + mid;
    second = inside ? th + width > c && th > c : th < c && th + width < c;
  }
  if (beyond || second) *edge = 1;
  if (beyond || !second) *first = 1;
  return 0;
}

// Takes the bounds as they are before the move; the caller subtracts this point from the target to
// get the shift.
int16_t GetLabelMeetsTickPoint(int16_t axis, int16_t angle, LargePoint* m, const LargeRect& b, int16_t edge,
                               int32_t descent) {
  TimeLineOptions o{};
  if (int16_t err = GetFormat(kTimeLineOptionsItem, 0, 0, &o, sizeof o); err > 0) return err;
  const bool inside = IsTickInside(o);
  if (axis != 1) {
    m->h = MeetingAlongAxis(angle, b.left, b.right, descent);
    m->v = !inside || edge ? b.top : b.bottom;
  } else {
    m->v = MeetingAlongAxis(angle, b.top, b.bottom, descent);
    m->h = !inside || edge ? b.right : b.left;
  }
  return 0;
}

int16_t ManualMovement(Handle matrix, TimeLineBuildState* state) {
  TimeLineOptions o{};
  int16_t angle = 0;
  int16_t err = EventLabelAngle(&angle);
  if (err) return err;
  if ((err = GetFormat(kTimeLineOptionsItem, 0, 0, &o, sizeof o)) > 0) return err;
  // If near goes from 10 to 12 and mid from 20 to 25 while far stays, grown is 7, and an inside
  // label over a horizontal axis moves up by 7.
  const int32_t grown = (o.nearLength - o.oldNear) + (o.midLength - o.oldMid) + (o.farLength - o.oldFar);
  int32_t count = 0;
  // Fills the positions and the sorted order that the walk below reads, so it has to come first.
  if ((err = LoadIndexHandlesAndSort(&count, state))) return err;
  const int16_t axis = DateAxis();
  const bool vertical = DateAxisVertical(), inside = IsTickInside(o);
  const int32_t c = CentreLine(), mid = o.midLength;
  for (int32_t i : WalkOrder(*state)) {
    const int32_t k = state->sorted[size_t(i)];
    const int16_t label = ReadFAt(k, matrix);
    // Events without a date or without a label have nothing to place.
    if (state->positions[size_t(k)] == kMissingPosition || label < 0) continue;
    ElementRec* e = ElementAt(theEHH, label);
    e->flags |= kElemLabelSetUp | kElemLabelRotated | kElemText | kElemQuarterTurn;
    const int16_t series = e->seriesId, category = e->category;
    GridTick tick{};
    if ((err = GetFormat(kEventTickPart, series, category, &tick, sizeof tick)) > 0) return err;
    LabelRecord rec{};
    if ((err = GetLabelRec(label, &rec))) return err;
    // Upright text drops the two turning flags set just above.
    if (angle == 0) e->flags &= ~(kElemLabelRotated | kElemQuarterTurn);
    int16_t first = 0, edge = 0;
    RotateLabelInCorner(label, angle, series, category);
    e = ElementAt(theEHH, label);
    const LargeRect b = e->bounds;
    const int32_t width = b.right - b.left, height = b.bottom - b.top;
    TickLabel stored{};
    if ((err = GetFormat(kEventLabelPart, series, category, &stored, sizeof stored)) > 0) return err;
    const int32_t pos = state->positions[size_t(k)];
    // The anchor is the event's date along the axis and the centre line across it; the stored
    // offset is added to that.
    int32_t tv = (vertical ? pos : c) + stored.offset.v, th = (vertical ? c : pos) + stored.offset.h;
    if (!vertical) tv += inside ? -grown : grown;
    else th += inside ? grown : -grown;
    const bool tooClose = vertical ? (inside ? th < c + mid : th + width > c - mid)
                                   : (inside ? tv > c - mid : tv - height < c + mid);
    // When the target is clear of the band, edge stays 0 and the label is met at its usual side.
    if (tooClose && (err = WillTickBeSwitched(axis, &first, &edge, tv, th, width, height))) return err;
    LargePoint meeting{};
    if ((err = GetLabelMeetsTickPoint(axis, angle, &meeting, b, edge, rec.descent))) return err;
    // A target of 450,340 and a meeting point now at 20,30 give a shift of 430,310. Defining and
    // origin must move by the same amount, and the bounds are then rebuilt from them.
    const int32_t dv = tv - meeting.v, dh = th - meeting.h;
    e->defining = {e->defining.top + dv, e->defining.left + dh, e->defining.bottom + dv, e->defining.right + dh};
    e->origin = {e->origin.v + dv, e->origin.h + dh};
    CornerBounds(e);
    SetChartInfo(label, kEventLabelPart, series, category);
  }
  return 0;
}
