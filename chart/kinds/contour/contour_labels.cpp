// Contour labels and depression ticks (see contour_labels.h).
#include "chart/kinds/contour/contour_labels.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "chart/axes/label_drawing.h"
#include "chart/axes/label_elements.h"
#include "chart/axes/line_labels.h"
#include "chart/axes/label_records.h"
#include "chart/axes/part_elements.h"
#include "chart/axes/value_label_placement.h"
#include "chart/axes/axis_titles.h"
#include "chart/engine/build_state.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_exceptions.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/3d/builders.h"
#include "chart/kinds/3d/scene.h"
#include "chart/kinds/contour/contour_lines.h"
#include "drawing/window/rulers_dialog.h"
#include "drawkit/element_bounds.h"
#include "drawkit/poly_builder.h"
#include "formula/formatcodes.h"

namespace {

// Puts level labels on traced contour lines and draws the ticks of depression lines. Both work
// from finished elements, reading the points back from the poly-list items, so the lines must be
// built first. For labels, each line is measured, ContourLabelSpacing picks the first distance and
// the step, and these pass through the context to XYZContourLine__FindContourLabelPlace, which
// walks the points and has one label built at each place. The ticks use the same kind of walk but
// end up together in a single element.
constexpr uint32_t kLabelFlags = 0x420;

// The points of a polygon element's poly-list item.
std::vector<LargePoint> PolyPoints(int16_t element) {
  // The item holds a two-byte count and then eight bytes for each point, so 5 points take 42
  // bytes. If the offset or count does not fit the block, the answer is empty and the line simply
  // gets no labels. The points are copied out, so they stay usable when elements are added later.
  std::vector<LargePoint> out;
  const ElementRec* e = ElementAt(theEHH, element);
  if (!e || !e->second) return out;
  const int32_t size = mem::GetSize(e->second), at = int32_t(e->data2);
  if (at < 0 || at + 2 > size) return out;
  uint16_t n;
  std::memcpy(&n, *e->second + at, 2);
  if (at + 2 + int32_t(n) * 8 > size) return out;
  out.resize(n);
  if (n) std::memcpy(out.data(), *e->second + at + 2, size_t(n) * 8);
  return out;
}

std::vector<int32_t> SegmentLengths(const std::vector<LargePoint>& p) {
  std::vector<int32_t> lengths;
  // Length k joins points k and k + 1, so there is one length fewer than there are points. Writing
  // k + 1 < size also keeps an empty list from wrapping below zero.
  for (size_t k = 0; k + 1 < p.size(); k++) lengths.push_back(SegmentLength(p[k], p[k + 1]));
  return lengths;
}

}  // namespace

bool ContourLabelSpacing(int32_t n, bool closed, int32_t S, int32_t* step, int32_t* first) {
  // Lines shorter than 30 points take no label.
  if (n < 7680 || S <= 0) return false;
  *step = S;
  // With S = 10000, a line of 8000 gets one label at 4001. A closed line of 25000 holds two
  // spacings, so the step is 12500 and the labels fall at 10000 and 22500. An open line of 25000
  // has 5000 left over and is labelled at 2501, 12501 and 22501.
  if (n <= S)
    *first = n / 2 + 1;  // one label in the middle
  else if (closed)
    *step = n / (n / S), *first = S;  // a whole number of spacings round
  else
    *first = (n % S) / 2 + 1;  // the leftover split between both ends
  return true;
}

// The product is taken in 64 bits: a difference of 50000 squares to 2500000000, which is more than
// an int32_t holds.
int64_t lSquare(int32_t d) { return int64_t(d) * d; }

int32_t SegmentLength(const LargePoint& a, const LargePoint& b) {
  const double squared = double(lSquare(b.v - a.v) + lSquare(b.h - a.h));
  return int32_t(std::llround(std::sqrt(squared)));
}

// The options count units from 0 and UnitsToMicroPoints counts them from 1, so inches, index 0, go
// in as 1.
int32_t OptionDistance(const tContourStuff* c, double value) {
  return int32_t(UnitsToMicroPoints(int16_t(c->options.unitIndex + 1), value));
}

// The sign carries a second answer: negative means that the first and last points coincide. The
// sum is capped at INT32_MAX so that it can be negated. A closed line of length 0 reads as open,
// but is too short for a label either way.
int32_t XYZContourLine__GetPolyLength(tContourStuff*, int16_t element) {
  const std::vector<LargePoint> p = PolyPoints(element);
  int64_t n = 0;
  for (int32_t L : SegmentLengths(p)) n += L;
  if (n > INT32_MAX) n = INT32_MAX;
  const bool closed = p.size() > 1 && p.front().v == p.back().v && p.front().h == p.back().h;
  return closed ? -int32_t(n) : int32_t(n);
}

int16_t XYZContourLine__BuildContourLabels(tContourStuff* c) {
  const int32_t S = OptionDistance(c, c->options.labelSpacing.get());
  // A spacing of 256 large units, one point, or less turns the labels off.
  if (!(c->options.bits & kContourLabels) || S <= 256) return 0;
  const ElementTableHeader* t = TableHeader(theEHH);
  for (int16_t n = t ? t->first : -1; n >= 0; n = ElementAt(theEHH, n)->next) {
    // Taken as a copy because building a label adds an element, which can move the table; the loop
    // looks the element up afresh for its next link for the same reason.
    const ElementRec e = *ElementAt(theEHH, n);
    if (e.partId != kLabelledLinePart && e.partId != -kLabelledLinePart) continue;
    // Elements carry the level plus 2 as their series, and the label gets the same number back.
    const int16_t level = int16_t(e.seriesId - 2);
    // An oval has no list of points to walk, so it gets a single label at the centre of its
    // bounds, whatever its size.
    if (e.kind == kKindOval) {
      const LargePoint centre{(e.bounds.top + e.bounds.bottom) / 2, (e.bounds.left + e.bounds.right) / 2};
      if (int16_t err = XYZContourLine__BuildAContourLabel(c, &centre, nullptr, 0, level)) return err;
      continue;
    }
    if (e.kind != kKindChartPolygon) continue;
    int32_t length = XYZContourLine__GetPolyLength(c, n);
    const bool closed = length < 0;
    if (closed) length = -length;
    int32_t step = 0, first = 0;  // set into the packed context as fields
    if (!ContourLabelSpacing(length, closed, S, &step, &first)) continue;
    c->labelStep = step, c->labelFirst = first;
    if (int16_t err = XYZContourLine__FindContourLabelPlace(c, n)) return err;
  }
  return 0;
}

int16_t XYZContourLine__FindContourLabelPlace(tContourStuff* c, int16_t element) {
  const std::vector<LargePoint> p = PolyPoints(element);
  const std::vector<int32_t> lengths = SegmentLengths(p);
  const int16_t level = int16_t(ElementAt(theEHH, element)->seriesId - 2);
  // Here r is the distance still to go to the next label. With lengths 3000 and 5000 and a first
  // distance of 4001, r falls to 1001 and then to -3999, so the label lies 5000 - 3999 = 1001 into
  // the second segment. A long segment can take several labels, and the loop ends because the step
  // is positive.
  int64_t r = c->labelFirst;
  for (size_t k = 0; k < lengths.size(); k++) {
    r -= lengths[k];
    while (r < 1) {
      const LargePoint a = p[k], b = p[k + 1];
      if (int16_t err = XYZContourLine__BuildAContourLabel(c, &a, &b, int32_t(lengths[k] + r), level)) return err;
      r += c->labelStep;
    }
  }
  return 0;
}

int16_t XYZContourLine__BuildAContourLabel(tContourStuff* c, const LargePoint* p1, const LargePoint* p2,
                                           int32_t d, int16_t level) {
  ShowValues record{};
  // A label format that cannot be read leaves the label out without failing the chart.
  if (GetFormat(int16_t(-kLevelLabelPart), 1, 0, &record, sizeof record) > 0) return 0;
  AdjustShowValues(&record);
  SetValueException(reinterpret_cast<uint8_t*>(&record), int16_t(level + 2), kLevelLabelPart);
  double value = LevelValue(c, level);
  // On a logarithmic axis the levels are kept as exponents, so level value 2 is printed as 100.
  if (AxisZ.options & kAxisLog) value = std::pow(10.0, value);
  char text[256] = {};
  std::string whole;
  NewFormatANumber(&value, text, uint16_t(record.text.further), record.text.shadow.further, &whole);
  int16_t n = -1;
  if (NewPartElement(kKindLabel, &n)) return kChartNoMemory;
  ElementRec* e = ElementAt(theEHH, n);
  e->attr.text = record.text;
  e->flags |= kElemText;
  if (int16_t err = AddChartLabel(theEHH, whole.c_str(), n, theFirstTime)) return err;
  theFirstTime = 0;
  // The element is looked up again after each call that may move the table, since the earlier
  // pointer may no longer hold.
  e = ElementAt(theEHH, n);
  e->attr.text.alignment = 2;
  SetLabelOwnerTable(e, theEHH);
  e->flags |= kLabelFlags;
  SetChartInfo(n, int16_t(-kLevelLabelPart), int16_t(level + 2), 0);
  int16_t q = int16_t(c->options.labelPlacement);
  if (q == 0) q = 1;
  e = ElementAt(theEHH, n);
  const int32_t w = e->defining.right - e->defining.left, h = e->defining.bottom - e->defining.top;
  if (p2 && q == 5) {
    // Along the line: the label's middle lies at distance d.
    e->flags |= kElemLabelRotated;
    return BuildProjectedLabels(n, *p1, *p2, d - w / 2, 0);
  }
  LargePoint at = *p1;
  if (p2) {
    const double length = std::hypot(double(p2->v - p1->v), double(p2->h - p1->h));
    // Two points at the same place give no direction to follow, so the label stays at the first.
    // Otherwise a distance of 250 along a segment of 500 lands halfway.
    if (length > 0) {
      at.v = p1->v + int32_t(std::trunc(d / length * (p2->v - p1->v)));
      at.h = p1->h + int32_t(std::trunc(d / length * (p2->h - p1->h)));
    }
  }
  e = ElementAt(theEHH, n);
  if (q == 1) {
    // MoveText is given a shift, not a position: with the middle wanted at 500, a height of 40 and
    // a top now at 100, the shift is 380 and the new top 480.
    MoveText(e, LargePoint{at.v - h / 2 - e->defining.top, at.h - w / 2 - e->defining.left});
    SetRectBounds(theEHH, n);
    return 0;
  }
  const LargeRect around{at.v - h, at.h - w, at.v + h, at.h + w};
  record.location = int8_t(q);
  return SetShowValue(n, &around, kEdgeTop, &record);
}

int16_t XYZContourLine__BuildDTicks(tContourStuff* c, int16_t element) {
  const int16_t series = ElementAt(theEHH, element)->seriesId;
  uint8_t rec[64] = {};
  if (int16_t err = GetFormat(int16_t(-kDTickPart), series, 0, rec, 30); err > 0) return err;
  SetValueException(rec, series, kDTickPart);
  GraphicElement g;
  std::memcpy(&g, rec, sizeof g);
  const int32_t s = OptionDistance(c, c->options.tickSpacing.get());
  // The spacing must be at least 1, since r grows by it in the inner loop, which would otherwise
  // not end.
  if (s < 1) return 0;
  const std::vector<LargePoint> p = PolyPoints(element);
  const std::vector<int32_t> lengths = SegmentLengths(p);
  const int64_t tick = c->options.tickLength;
  const int32_t item = OpenPolyListItem();
  if (item < 0) return kChartNoMemory;
  int64_t r = s;
  for (size_t k = 0; k < lengths.size(); k++) {
    const int64_t L = lengths[k];
    r -= L;
    // This keeps repeated points from dividing by zero below; a length of 0 has taken nothing from
    // r.
    if (L <= 0) continue;
    while (r < 1) {
      const double t = double(L + r) / double(L);
      const LargePoint& a = p[k];
      const LargePoint& b = p[k + 1];
      const LargePoint B{a.v + int32_t(std::trunc(t * (b.v - a.v))), a.h + int32_t(std::trunc(t * (b.h - a.h)))};
      // The tick is the segment's direction turned by a right angle and scaled to the tick length,
      // so its side depends on the order of the points. On a segment running right, with b.h - a.h
      // equal to L, it ends 768 units above the line at the default length. The products are taken
      // in 64 bits to avoid overflow.
      const LargePoint E{int32_t(B.v - (int64_t(b.h - a.h) * tick) / L), int32_t(B.h + (int64_t(b.v - a.v) * tick) / L)};
      if (AddPolyListItem(B) || AddPolyListItem(E)) {
        // The item opened above must not stay open when the function gives up.
        ClosePolyListItem();
        return kChartNoMemory;
      }
      r += s;
    }
  }
  const PartSpec part{int16_t(-kDTickPart), series, 0};
  return BuildPolyLineElement(&g, &part, item) < 0 ? kChartNoMemory : 0;
}
