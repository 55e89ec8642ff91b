// Automatic placement of event labels (see auto_placement.h).
#include "chart/kinds/special/auto_placement.h"

#include <algorithm>
#include <cstring>

#include "chart/axes/value_label_placement.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/display_scaling.h"
#include "chart/engine/format_exceptions.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/special/event_ticks.h"
#include "chart/kinds/special/time_line_chart.h"
#include "drawkit/element_bounds.h"
#include "foundation/liststore.h"
#include "platform/memory/owned_handle.h"

namespace {

// What one placement walks: the build, its entries and the label angle.
struct Placement {
  // Label element numbers, looked up by matrix index.
  Handle matrix;
  // Two kinds of index meet here: sorted turns a place in the walk into a matrix index, and
  // positions holds each event's coordinate along the axis by matrix index.
  const TimeLineBuildState* state;
  std::vector<AutoMoveInfo>* entries;
  int16_t angle;
  int32_t count() const { return int32_t(state->sorted.size()); }
  // The matrix index at sorted position i, and its label (-1 none); false
  // for an event without a date.
  bool At(int32_t i, int32_t* k, int16_t* label) const {
    // An index off either end leaves k and label unset, so callers must test the result before
    // using them.
    if (i < 0 || i >= count()) return false;
    *k = state->sorted[size_t(i)];
    *label = ReadFAt(*k, matrix);
    // Both outputs are already written for an event without a date, which lets PositionAlongAxis
    // find the entry of such a neighbour although the result is false.
    return state->positions[size_t(*k)] != kMissingPosition;
  }
  // Entries are kept by matrix index, not by sorted position; passing a walk index here would pick
  // another event's box.
  AutoMoveInfo& Entry(int32_t k) const { return (*entries)[size_t(k)]; }
};

// True when the text runs parallel to the date axis, so that its width rather than its height
// takes up room along it.
bool AlongWidth(int16_t angle) { return DateAxisVertical() ? !(angle == 0 || angle == 180) : angle == 0 || angle == 180; }

// The label's length along the axis from a rectangle of its size.
int32_t LengthAlong(const LargeRect& r, int16_t angle) {
  // The rectangle must still have the size of the unturned text. After RotateAutoEventLabels an
  // element's defining rectangle may have no width or run backwards and cannot be measured this
  // way.
  return AlongWidth(angle) ? r.right - r.left : r.bottom - r.top;
}

// The end with the smaller coordinate, returned by reference so that the placing code can write
// one formula for both axis directions.
int32_t& NearEnd(LargeRect& r) { return DateAxisVertical() ? r.top : r.left; }
int32_t& FarEnd(LargeRect& r) { return DateAxisVertical() ? r.bottom : r.right; }

void MoveAlong(LargeRect& r, int32_t d) {
  NearEnd(r) += d;
  FarEnd(r) += d;
}

// The label element takes the box as its defining rectangle and bounds.
void LabelToBox(int16_t label, const LargeRect& box) {
  // CheckLabelsForIntersection reads the elements and not the entries, so a moved box has to be
  // copied here before overlaps are tested.
  if (ElementRec* e = ElementAt(theEHH, label)) {
    e->defining = box;
    SetRectBounds(theEHH, label);
  }
}

// Across the axis: the rows of both sides.
void PlaceAcross(AutoMoveInfo& entry, int32_t c, int16_t angle, const RowMaxima& x, const TimeLineOptions& o,
                 int32_t ext, int32_t desc) {
  // D0 is the whole tick length, and rows start where the ticks end. The inner row touches that
  // point and the outer row lies beyond the inner one by the gap G.
  const int32_t D0 = o.nearLength + o.midLength + o.farLength, G = kRowGap, w = entry.width;
  const bool inner = (entry.flags & kAutoInnerRow) != 0, inside = IsTickInside(o);
  const bool upright = angle == 0 || angle == 180;
  LargeRect& b = entry.box;
  if (!DateAxisVertical()) {
    if (upright) {
      // The base is the baseline of the last text line, shared by a whole row. Above the axis,
      // with c = 1000, D0 = 100 and B = 3, the inner baseline is 897; with A = 23 and D = 4 the
      // outer one is 870 less the gap. Using the row maxima keeps the deepest descent and the
      // tallest text from reaching into the next row.
      const int32_t base = inside ? (inner ? c - D0 - x.B : c - D0 - x.B - x.A - G - x.D)
                                  : (inner ? c + D0 + x.A : c + D0 + x.A + x.B + G + x.C);
      b.top = base - ext;
      b.bottom = base + desc;
    } else if (inside) {
      // Turned text reaches across the axis by its width, so the outer row must clear E, the
      // widest inner label. The labels of a row line up at the edge nearest the axis.
      b.bottom = inner ? c - D0 : c - D0 - x.E - G;
      b.top = b.bottom - w;
    } else {
      b.top = inner ? c + D0 : c + D0 + x.E + G;
      b.bottom = b.top + w;
    }
    return;
  }
  if (upright) {
    if (inside) {
      b.left = inner ? c + D0 : c + D0 + x.E + G;
      b.right = b.left + w;
    } else {
      b.right = inner ? c - D0 : c - D0 - x.E - G;
      b.left = b.right - w;
    }
  } else {
    const int32_t base = inside ? (inner ? c + D0 + x.B : c + D0 + x.B + x.A + G + x.D)
                                : (inner ? c - D0 - x.A : c - D0 - x.A - x.B - G - x.C);
    b.left = base - desc;
    b.right = base + ext;
  }
}

// Along the axis, from an outer label k: the next two events in the walk.
void PositionAlongAxis(const Placement& p, int32_t k, int32_t next, int32_t L, const TimeLineOptions& o) {
  // Inner labels do nothing here, because the outer label before them has already placed them.
  // Each outer label places the following inner one and the next outer one, which then carries the
  // chain on.
  if (p.Entry(k).flags & kAutoInnerRow) return;
  const bool vertical = DateAxisVertical();
  const int32_t step1 = vertical ? -1 : 1;
  if (next < 0 || next >= p.count()) return;
  LargeRect& kb = p.Entry(k).box;
  const bool first = vertical ? next == p.count() - 2 : next == 1;
  // No earlier label has placed the first one walked, so it keeps its near end and only gets its
  // length along the axis.
  if (first) FarEnd(kb) = NearEnd(kb) + L;
  const int32_t c0 = (NearEnd(kb) + FarEnd(kb)) / 2, L0 = L;
  auto length = [&](int32_t i, int32_t* index) -> int32_t {
    int16_t label = -1;
    *index = -1;
    if (!p.At(i, index, &label) || label < 0) return 0;
    const ElementRec* e = ElementAt(theEHH, label);
    return e ? LengthAlong(e->defining, p.angle) : 0;
  };
  int32_t n = -1, m = -1;
  const int32_t Ln = length(next, &n);
  const bool hasM = next + step1 >= 0 && next + step1 < p.count();
  const int32_t Lm = hasM ? length(next + step1, &m) : 0;
  if (n < 0 && next >= 0 && next < p.count()) n = p.state->sorted[size_t(next)];
  if (hasM && m < 0) m = p.state->sorted[size_t(next + step1)];
  // The step is the distance between the centres of two neighbouring outer labels, with the inner
  // label centred halfway. With innerMargin 100, labelSpacing 50, Ln 600, L0 400 and Lm 300 it is
  // max(800, 400) = 800. For k at 0 to 400 the inner label gets 300 to 900 and the next outer one
  // 850 to 1150; they may overlap along the axis because they lie in different rows.
  const int32_t step = std::max(2 * o.innerMargin + Ln, L0 / 2 + o.labelSpacing + Lm / 2);
  LargeRect& nb = p.Entry(n).box;
  NearEnd(nb) = c0 + step / 2 - Ln / 2;
  FarEnd(nb) = NearEnd(nb) + Ln;
  if (hasM) {
    LargeRect& mb = p.Entry(m).box;
    NearEnd(mb) = c0 + step - Lm / 2;
    FarEnd(mb) = NearEnd(mb) + Lm;
  }
}

int16_t PositionInAndOut(const Placement& p, int32_t c, int32_t k, int16_t label, int32_t next, int32_t* total,
                         const RowMaxima& x) {
  TimeLineOptions o{};
  if (int16_t err = GetFormat(kTimeLineOptionsItem, 0, 0, &o, sizeof o); err > 0) return err;
  AutoMoveInfo& entry = p.Entry(k);
  const int32_t ext = TextExtent(entry.label);
  if (int16_t err = GetLabelRec(label, &entry.label)) return err;
  // The length has to be read before PlaceAcross, which for turned text overwrites the very sides
  // it is measured from.
  const int32_t L = LengthAlong(entry.box, p.angle);
  PlaceAcross(entry, c, p.angle, x, o, ext, entry.label.descent);
  PositionAlongAxis(p, k, next, L, o);
  *total = FarEnd(p.Entry(k).box);
  return 0;
}

// Every label centred on its own event; undone when two then overlap.
void ShiftLabelsToTickPoints(const Placement& p, int32_t total);

// Centres the run of labels in the plot frame, taking it to start at 0 and end at total: a frame
// from 0 to 1000 and a total of 600 give a move of 200. Only the boxes move; RotateAutoEventLabels
// carries them to the elements.
void ShiftLabels(const Placement& p, int32_t total) {
  const LargeRect& f = theChart.plotFrame;
  const int32_t off = DateAxisVertical() ? (f.top + f.bottom) / 2 - total / 2 : (f.left + f.right) / 2 - total / 2;
  for (int32_t i = 0; i < p.count(); i++) {
    int32_t k;
    int16_t label;
    if (p.At(i, &k, &label)) MoveAlong(p.Entry(k).box, off);
  }
}

void ShiftLabelsToTickPoints(const Placement& p, int32_t total) {
  const std::vector<int32_t> walk = WalkOrder(*p.state);
  const bool vertical = DateAxisVertical();
  for (int32_t i : walk) {
    int32_t k;
    int16_t label;
    if (!p.At(i, &k, &label)) continue;
    AutoMoveInfo& entry = p.Entry(k);
    LargeRect& b = entry.box;
    const int32_t pos = p.state->positions[size_t(k)], desc = entry.label.descent;
    // Text parallel to the axis is centred by its whole span. Text across it is centred without
    // its descent, which lies on the near side in the plus cases and on the far side in the minus
    // cases. At 90 degrees with pos 500, span 26 and descent 4, the box runs from 485 to 511, and
    // the part past the descent, 489 to 511, is centred on 500.
    int32_t d;
    if (!vertical) {
      const int32_t span = b.right - b.left;
      d = p.angle == 0 || p.angle == 180 ? pos - span / 2 - b.left
          : p.angle == 90                ? pos - (span + desc) / 2 - b.left
                                         : pos - (span - desc) / 2 - b.left;
    } else {
      const int32_t span = b.bottom - b.top;
      d = p.angle == 90 || p.angle == 270 ? pos - span / 2 - b.top
          : p.angle == 0                  ? pos - (span - desc) / 2 - b.top
                                          : pos - (span + desc) / 2 - b.top;
    }
    if (label < 0) continue;
    MoveAlong(b, d);
    LabelToBox(label, b);
    // Kept so that the move can be taken back exactly if the labels turn out to overlap.
    entry.shift = d;
  }
  int16_t overlap = 0;
  CheckLabelsForIntersection(p.matrix, *p.state, &overlap);
  if (!overlap) return;
  // One overlap undoes the move for all labels, since the spacing worked out by PositionAlongAxis
  // holds only while they move together.
  for (int32_t i : walk) {
    int32_t k;
    int16_t label;
    if (!p.At(i, &k, &label) || label < 0) continue;
    AutoMoveInfo& entry = p.Entry(k);
    MoveAlong(entry.box, -entry.shift);
    LabelToBox(label, entry.box);
    entry.shift = -entry.shift;
  }
  ShiftLabels(p, total);
}

void RotateAutoEventLabels(const Placement& p) {
  for (int32_t i = 0; i < p.count(); i++) {
    int32_t k;
    int16_t label;
    if (!p.At(i, &k, &label) || label < 0) continue;
    const LargeRect& box = p.Entry(k).box;
    const int32_t a = box.top, b = box.left, c = box.bottom, d = box.right;
    ElementRec* e = ElementAt(theEHH, label);
    // The defining rectangle and origin express the turn through the order of the corners. A box
    // with top 0, left 10, bottom 50 and right 36 becomes, at 90 degrees, a rectangle whose left
    // and right are both 36, with its origin at the top left.
    switch (p.angle) {
      case 0: e->defining = {a, b, c, d}, e->origin = {c, b}; break;
      case 90: e->defining = {a, d, c, d}, e->origin = {a, b}; break;
      case 180: e->defining = {c, d, c, b}, e->origin = {a, d}; break;
      case 270: e->defining = {c, b, a, b}, e->origin = {c, d}; break;
      default: break;
    }
    // The bounds are built from the four corners of the box, because the turned defining rectangle
    // no longer encloses the label.
    LargeRect bounds{a, b, a, b};
    for (LargePoint q : {LargePoint{a, d}, LargePoint{c, b}, LargePoint{c, d}}) UnionPtLRect(q.v, q.h, &bounds);
    e->bounds = bounds;
    SetChartInfo(label, kEventLabelPart, e->seriesId, e->category);
  }
}

// The labels' offsets: each its meeting point from its event's anchor.
int16_t StoreLabelOffsets(const Placement& p) {
  TimeLineOptions o{};
  // Only a positive result from GetFormat counts as an error here; zero and negative results let
  // the work go on.
  if (int16_t err = GetFormat(kTimeLineOptionsItem, 0, 0, &o, sizeof o); err > 0) return err;
  const int16_t axis = DateAxis();
  const int32_t c = CentreLine();
  for (int32_t i : WalkOrder(*p.state)) {
    int32_t k;
    int16_t label;
    if (!p.At(i, &k, &label) || label < 0) continue;
    int16_t series, category;
    SeriesAndCategory(k, &series, &category);
    GridTick tick{};
    if (int16_t err = GetFormat(kEventTickPart, series, category, &tick, sizeof tick); err > 0) return err;
    if (int16_t err = GetLabelRec(label, &p.Entry(k).label)) return err;
    const LargeRect b = ElementAt(theEHH, label)->bounds;
    int16_t switched = 0;
    LargePoint meeting{};
    if (int16_t err = FindWhereLabelMeetsTick(axis, p.angle, &meeting, b.top, b.left, b.bottom, b.right,
                                              &switched, p.Entry(k).label.descent, LabelTooClose(b, o)))
      return err;
    const int32_t pos = p.state->positions[size_t(k)];
    const LargePoint anchor = DateAxisVertical() ? LargePoint{pos, c} : LargePoint{c, pos};
    TickLabel stored{};
    if (int16_t err = GetFormat(kEventLabelPart, series, category, &stored, sizeof stored); err > 0) return err;
    // The difference is taken against the offset already stored, so an unchanged label writes
    // nothing. With the anchor at 1000, the meeting point at 880 and a stored offset of -100, the
    // change passed on is -20.
    const int32_t diff[2] = {meeting.v - anchor.v - stored.offset.v, meeting.h - anchor.h - stored.offset.h};
    const ElementRec copy = *ElementAt(theEHH, label);
    if (diff[0] || diff[1])
      if (int16_t err = SetXOffset(&copy, diff, 1); err > 0) return err;
  }
  return 0;
}

}  // namespace

// The distance from the top of the first line to the baseline of the last: two lines with ascent
// 10 and descent 3 give 13 + 10 = 23. The last descent is left out and added separately by
// PlaceAcross.
int32_t TextExtent(const LabelRecord& l) { return (l.lineCount - 1) * (l.ascent + l.descent) + l.ascent; }

int16_t InitializeAutoInfoHandle(Handle matrix, const TimeLineBuildState& state, std::vector<AutoMoveInfo>* entries,
                                 RowMaxima* x) {
  // The angle is a placeholder, as this pass only looks up labels and entries.
  Placement p{matrix, &state, entries, 0};
  const int32_t n = p.count();
  for (int32_t i = 0; i < n; i++) {
    int32_t k;
    int16_t label;
    if (!p.At(i, &k, &label) || label < 0) continue;
    AutoMoveInfo& entry = p.Entry(k);
    if (int16_t err = GetLabelRec(label, &entry.label)) return err;
    // Rows alternate by sorted position, and the parity is chosen so that the label walked first
    // is an outer one, as PositionAlongAxis requires. A vertical axis is walked from the last
    // event: with four events, position 3 is outer and 2 inner; with five, 4 is outer and 3 inner.
    const bool inner = DateAxisVertical() && n % 2 == 0 ? i % 2 == 0 : i % 2 == 1;
    entry.flags = inner ? kAutoInnerRow : 0;
    const int32_t ext = TextExtent(entry.label);
    if (inner) {
      x->A = std::max(x->A, ext);
      x->B = std::max(x->B, entry.label.descent);
    } else {
      x->C = std::max(x->C, ext);
      x->D = std::max(x->D, entry.label.descent);
    }
    entry.box = ElementAt(theEHH, label)->defining;
    // The width is saved apart from the box, whose sides are overwritten during placement.
    entry.width = entry.box.right - entry.box.left;
    if (inner) x->E = std::max(x->E, entry.width);
  }
  return 0;
}

int16_t PositionLabels(Handle matrix, const TimeLineBuildState& state, std::vector<AutoMoveInfo>* entries,
                       int32_t* total, int16_t angle, const RowMaxima& x) {
  Placement p{matrix, &state, entries, angle};
  const int32_t c = CentreLine();
  const bool vertical = DateAxisVertical();
  for (int32_t i : WalkOrder(state)) {
    int32_t k;
    int16_t label;
    if (!p.At(i, &k, &label) || label < 0) continue;
    if (int16_t err = PositionInAndOut(p, c, k, label, vertical ? i - 1 : i + 1, total, x)) return err;
  }
  int16_t fits = 0;
  if (int16_t err = CompareLabelsLengthToAxis(*total, &fits)) return err;
  if (fits) ShiftLabelsToTickPoints(p, *total);
  else ShiftLabels(p, *total);
  // The entries are stored as raw bytes, so AutoMoveInfo must stay a type that can be copied with
  // memcpy. The size is checked before it is narrowed to the 32 bits that NewHandle takes.
  const int64_t bytes = int64_t(entries->size()) * int64_t(sizeof(AutoMoveInfo));
  const mem::OwnedHandle h(bytes < INT32_MAX ? mem::NewHandle(int32_t(bytes)) : nullptr);
  if (!h) return kChartCannotStore;
  if (bytes) std::memcpy(*h.Get(), entries->data(), size_t(bytes));
  int16_t err = SetListItemHandle(theFormatList, 0, kAutoMoveInfoItem, h.Get());
  if (err) {
    ClearListItem(theFormatList, 0, kAutoMoveInfoItem);
    return err;
  }
  // Turning the labels comes last, since the earlier steps measure unturned defining rectangles.
  RotateAutoEventLabels(p);
  return 0;
}

int16_t CompareLabelsLengthToAxis(int32_t total, int16_t* fits) {
  Axis record{};
  if (int16_t err = GetFormat(kAxisItem, DateAxis(), 0, &record, sizeof record); err > 0) return err;
  int32_t lo = 0, hi = 0;
  UserToLarge(record.minimum.get(), &lo, &record);
  UserToLarge(record.maximum.get(), &hi, &record);
  // Vertical coordinates grow downwards, so the minimum of a vertical axis has the larger one:
  // 9000 and 1000 give a length of 8000. A total equal to the length does not fit.
  const int32_t length = DateAxisVertical() ? lo - hi : hi - lo;
  *fits = total < length ? 1 : 0;
  return 0;
}

int16_t CheckLabelsForIntersection(Handle matrix, const TimeLineBuildState& state, int16_t* overlap) {
  // A sweep along the axis over the labels' bounds: only labels whose
  // extents along it overlap are tested, which answers as testing every pair.
  std::vector<LargeRect> rects;
  for (size_t i = 0; i < state.sorted.size(); i++) {
    const int32_t k = state.sorted[i];
    const int16_t label = ReadFAt(k, matrix);
    if (state.positions[size_t(k)] == kMissingPosition || label < 0) continue;
    if (const ElementRec* e = ElementAt(theEHH, label)) rects.push_back(e->bounds);
  }
  const bool vertical = DateAxisVertical();
  auto lo = [vertical](const LargeRect& r) { return vertical ? r.top : r.left; };
  auto hi = [vertical](const LargeRect& r) { return vertical ? r.bottom : r.right; };
  // Sorting by near end lets the inner loop stop at the first label that starts at or past the
  // current far end, as all later ones start no earlier.
  std::sort(rects.begin(), rects.end(), [&](const LargeRect& a, const LargeRect& b) { return lo(a) < lo(b); });
  *overlap = 0;
  for (size_t i = 0; i < rects.size() && !*overlap; i++)
    for (size_t j = i + 1; j < rects.size() && lo(rects[j]) < hi(rects[i]); j++)
      if (Lintersect(&rects[i], &rects[j])) {
        *overlap = 1;
        break;
      }
  return 0;
}

int16_t AutoMovement2(Handle matrix, TimeLineBuildState* state) {
  TimeLineOptions o{};
  int16_t err = GetFormat(kTimeLineOptionsItem, 0, 0, &o, sizeof o);
  if (err > 0) return err;
  // The current tick lengths are saved as the old ones before any label is placed.
  o.oldNear = o.nearLength;
  o.oldMid = o.midLength;
  o.oldFar = o.farLength;
  if ((err = SetFormat(kTimeLineOptionsItem, 0, 0, &o, sizeof o)) > 0) return err;
  int16_t angle = 0;
  if ((err = EventLabelAngle(&angle))) return err;
  int32_t count = 0;
  if ((err = LoadIndexHandlesAndSort(&count, state))) return err;
  // Loading and sorting must come first, because the count it returns sizes this vector and the
  // matrix indices in sorted address it.
  std::vector<AutoMoveInfo> entries(size_t(count), AutoMoveInfo{});
  RowMaxima maxima;
  if ((err = InitializeAutoInfoHandle(matrix, *state, &entries, &maxima))) return err;
  int32_t total = 0;
  if ((err = PositionLabels(matrix, *state, &entries, &total, angle, maxima))) return err;
  return StoreLabelOffsets(Placement{matrix, state, &entries, angle});
}
