// Event ticks (see event_ticks.h).
#include "chart/kinds/special/event_ticks.h"

#include "chart/axes/part_elements.h"
#include "chart/axes/value_label_placement.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/display_scaling.h"
#include "chart/engine/format_list.h"
#include "chart/engine/overlay.h"
#include "chart/kinds/special/time_line_chart.h"
#include "drawkit/poly_builder.h"

namespace {

// Turns every event that has a label into a bent tick stored as three point pairs in one poly
// item. BuildEventTicks walks series and categories, takes the label's element number from the
// matrix and asks LabelTooClose and FindWhereLabelMeetsTick where the tick ends and whether it
// changes sides. KinkyTickPoints then adds the points, starting from the offsets that
// InitGridTickLoop left in the build state. The labels must already stand at their final places,
// because their bounds decide both the end and the side.
constexpr int16_t kDateValues = 0x1300;

}  // namespace

// The comparison is strict: with a horizontal axis at 500, mid 20 and inside ticks, a bottom of
// 485 is too close and 480 is not. Just one edge is tested, so a label wholly across the axis also
// counts; FindWhereLabelMeetsTick then tells the cases apart.
bool LabelTooClose(const LargeRect& b, const TimeLineOptions& o) {
  const int32_t c = CentreLine(), mid = o.midLength;
  const bool inside = IsTickInside(o);
  if (DateAxisVertical()) return inside ? b.left < c + mid : b.right > c - mid;
  return inside ? b.bottom > c - mid : b.top < c + mid;
}

// Text running across the axis direction is met in the middle of its height without the descent.
// On a vertical axis a label at angle 0 spanning 100 to 120 with descent 4 gives 108; at 180 the
// descent lies on top, giving 112.
int32_t MeetingAlongAxis(int16_t angle, int32_t lo, int32_t hi, int32_t descent) {
  if (DateAxisVertical()) {
    if (angle == 90 || angle == 270) return (lo + hi) / 2;
    return angle == 0 ? (lo + hi - descent) / 2 : (lo + hi + descent) / 2;
  }
  if (angle == 0 || angle == 180) return (lo + hi) / 2;
  return angle == 90 ? (lo + hi + descent) / 2 : (lo + hi - descent) / 2;
}

int16_t FindWhereLabelMeetsTick(int16_t axis, int16_t angle, LargePoint* m, int32_t top, int32_t left,
                                int32_t bottom, int32_t right, int16_t* switched, int32_t descent,
                                bool tooClose) {
  TimeLineOptions o{};
  if (int16_t err = GetFormat(kTimeLineOptionsItem, 0, 0, &o, sizeof o); err > 0) return err;
  const int32_t c = CentreLine(), mid = o.midLength;
  const bool inside = IsTickInside(o);
  if (axis != 1) {
    m->h = MeetingAlongAxis(angle, left, right, descent);
    if (inside) {
      m->v = bottom;
      if (tooClose) {
        // Take centre 500, mid 20 and inside ticks. A label from 530 to 545 lies beyond mid on the
        // other side, so it is met at 530 and switched. One from 470 to 490 is on its own side and
        // is met at its far edge, 470. One from 490 to 510 straddles the axis, keeps 510 and is
        // switched.
        if (top > c + mid) m->v = top, *switched = 1;
        else if (top < c && bottom < c) m->v = top;
        else *switched = 1;
      }
    } else {
      m->v = top;
      if (tooClose) {
        if (bottom < c - mid) m->v = bottom, *switched = 1;
        else if (bottom > c && top > c) m->v = bottom;
        else *switched = 1;
      }
    }
    return 0;
  }
  m->v = MeetingAlongAxis(angle, top, bottom, descent);
  if (!inside) {
    m->h = right;
    if (tooClose) {
      if (left > c + mid) m->h = left, *switched = 1;
      else if (left < c && right < c) m->h = left;
      else *switched = 1;
    }
  } else {
    m->h = left;
    if (tooClose) {
      if (right < c - mid) m->h = right, *switched = 1;
      else if (right > c && left > c) m->h = right;
      else *switched = 1;
    }
  }
  return 0;
}

int16_t KinkyTickPoints(TimeLineBuildState* s, const Axis* record, int16_t axis, const double* date,
                        int32_t mv, int32_t mh, int16_t switched) {
  TimeLineOptions o{};
  if (int16_t err = GetFormat(kTimeLineOptionsItem, 0, 0, &o, sizeof o); err > 0) return err;
  const int32_t near = o.nearLength, mid = o.midLength;
  GridTick tick{};
  if (int16_t err = GetFormat(kEventTickPart, s->series, s->category, &tick, sizeof tick); err > 0) return err;
  const bool chosenInside = IsTickInside(o);
  if (switched) {
    // InitGridTickLoop set the offsets for the chosen side, so a switched tick replaces them with
    // a near segment on the opposite side.
    if (axis == 1) {
      s->dh0 = s->dh1 = 0;
      (chosenInside ? s->dh0 : s->dh1) = chosenInside ? -near : near;
    } else {
      s->dv0 = s->dv1 = 0;
      (chosenInside ? s->dv0 : s->dv1) = chosenInside ? near : -near;
    }
  }
  // A switched tick takes the opposite of the chosen side, and the signs of the gap and the mid
  // length follow from that.
  const bool inside = chosenInside != (switched != 0);
  const int32_t g = inside ? kTickGap : -kTickGap;
  const int32_t m = axis == 1 ? (inside ? mid : -mid) : (inside ? -mid : mid);
  int32_t p = 0;
  UserToLarge(*date, &p, record);
  const int32_t c = CentreLine();
  int16_t err = 0;
  // After the first failure no more points are added, and that first error is what gets returned.
  auto add = [&err](int32_t v, int32_t h) {
    if (!err) err = AddPolyListItem(LargePoint{v, h});
  };
  if (axis == 1) {
    const int32_t base = c + (inside ? s->dh1 : s->dh0);
    add(p, c + s->dh0);
    add(p, c + s->dh1);
    add(p, base);
    // Points are read in pairs, one pair to a segment, so each bend is listed twice: as the end of
    // one segment and the start of the next.
    add(mv, base + m);
    add(mv, base + m);
    add(mv, mh - g);
  } else {
    const int32_t base = c + (inside ? s->dv1 : s->dv0);
    add(c + s->dv0, p);
    add(c + s->dv1, p);
    add(base, p);
    add(base + m, mh);
    add(base + m, mh);
    add(mv + g, mh);
  }
  return err;
}

int16_t BuildEventTicks(Handle matrix, TimeLineBuildState* s) {
  TimeLineOptions o{};
  int16_t err = GetFormat(kTimeLineOptionsItem, 0, 0, &o, sizeof o);
  if (err > 0) return err;
  const int16_t axis = DateAxis();
  Axis record{};
  if ((err = GetFormat(kAxisItem, axis, 0, &record, sizeof record)) > 0) return err;
  const int32_t length = InitUserTickLength(129, axis);
  for (int16_t series = GetFirstSeries(); series <= GetLastSeries(); series++) {
    DataAccessRec reader{};
    if ((err = InitGetValue(&reader, kDateValues, series, &record))) return err;
    s->series = series;
    for (int16_t c = 1; c <= theNumCategories; c++) {
      tCell cell{};
      if (GetValue(&reader, c, &cell) != 0) continue;
      s->category = c;
      const int16_t label = ReadF(series, c, matrix);
      if (label < 0) continue;  // no label, no tick
      GridTick tick{};
      if ((err = GetFormat(kEventTickPart, series, c, &tick, sizeof tick)) > 0) return err;
      InitGridTickLoop(axis, 129, s, &record, &tick, length);
      LabelRecord rec{};
      if ((err = GetLabelRec(label, &rec))) return err;
      int16_t angle = 0;
      if ((err = EventLabelAngle(&angle))) return err;
      const LargeRect b = ElementAt(theEHH, label)->bounds;
      int16_t switched = 0;
      LargePoint meeting{};
      if ((err = FindWhereLabelMeetsTick(axis, angle, &meeting, b.top, b.left, b.bottom, b.right, &switched,
                                         rec.descent, LabelTooClose(b, o))))
        return err;
      // The points are written before the element is made, so a failed open leaves no element to
      // drop.
      const int32_t offset = OpenPolyListItem();
      if (offset < 0) return kChartCannotStore;
      const double date = cell.number.value;
      KinkyTickPoints(s, &record, axis, &date, meeting.v, meeting.h, switched);
      ClosePolyListItem();
      int16_t n;
      if (NewPartElement(kKindChartPolyLine, &n)) return kChartCannotStore;
      FinishPolyPart(n, offset, tick.graphic, kEventTickPart, series);
      SetChartInfo(n, kEventTickPart, series, c);
      // Puts back the chosen side's offsets, which KinkyTickPoints overwrote in the shared state.
      if (switched) InitGridTickLoop(axis, 129, s, &record, &tick, length);
    }
  }
  return 0;
}
