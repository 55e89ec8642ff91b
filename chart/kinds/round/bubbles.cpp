// The data bubbles. See bubbles.h.
//
// Scales that would divide by zero (axis 5 with equal ends, or a zero
// maximum in linear mode) leave the scale at 0, so such bubbles are points
// rather than an infinity turned into an integer. A size mode other than
// 1, 2 or 3 reads as area.
#include "chart/kinds/round/bubbles.h"

#include <cmath>
#include <cstring>

#include "chart/axes/axis_breaks.h"
#include "chart/axes/part_elements.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/display_scaling.h"
#include "chart/engine/format_list.h"
#include "chart/engine/overlay.h"
#include "chart/kinds/round/round_maths.h"
#include "drawkit/element_bounds.h"

namespace {

constexpr int16_t kXType = 4096, kYType = 4864, kSizeType = 5632;

bool Switched() { return (theGeneral.flags & kGeneralAxesSwitched) != 0; }

int16_t SizeMode(const BubbleBuildState* s) { return BubbleSizeMode(s->options); }

// These are copies of the position axes, not references. They must be made again whenever
// horizontal or vertical is replaced, as BuildBubbles does for each pair of segments.
void SetRanges(BubbleBuildState* s) {
  s->xRange = Switched() ? s->vertical : s->horizontal;
  s->yRange = Switched() ? s->horizontal : s->vertical;
}

// The scales come last because they are worked out from the size axis and the options read just
// before. The axis ids are written after the reads, which fill the whole records.
void InitBubbles(BubbleBuildState* s) {
  const int16_t vId = AxisID(1), hId = AxisID(3);
  GetFormat(kAxisItem, vId, 0, &s->vertical, sizeof s->vertical);
  GetFormat(kAxisItem, hId, 0, &s->horizontal, sizeof s->horizontal);
  s->vertical.axisId = vId;
  s->horizontal.axisId = hId;
  SetRanges(s);
  GetFormat(kAxisItem, kSizeAxis, 0, &s->sizeAxis, sizeof s->sizeAxis);
  s->sizeAxis.axisId = kSizeAxis;
  ReadBubbleOptions(&s->options);
  InitBubbleScales(s);
}

// A series whose readers cannot be opened is not an error: readersReady stays false and
// GetBubbleValues then reports no bubble for each of its categories.
int16_t InitBubblesSeries(BubbleBuildState* s) {
  s->xReader = s->yReader = s->sizeReader = DataAccessRec{};
  s->readersReady = InitGetValue(&s->xReader, kXType, s->series, &s->xRange) == 0 &&
                    InitGetValue(&s->yReader, kYType, s->series, &s->yRange) == 0 &&
                    InitGetValue(&s->sizeReader, kSizeType, s->series, &s->sizeAxis) == 0;
  return 0;
}

// The ends are sorted first, so a reversed axis works too: with minimum 10 and maximum 0, 5 is
// inside and 12 is outside. An axis with equal ends excludes nothing.
bool Outside(double v, const Axis& a) {
  const double lo = std::min(a.minimum.get(), a.maximum.get()), hi = std::max(a.minimum.get(), a.maximum.get());
  if (lo == hi) return false;
  return v < lo || v > hi;
}

// 0, 1 no bubble for this category, or an error.
int16_t GetBubbleValues(BubbleBuildState* s) {
  if (!s->readersReady) return 1;
  tCell cell{};
  int16_t err = GetValue(&s->xReader, s->category, &cell);
  if (err) return err == 1 || err == kNoSuchCategory ? int16_t(1) : err;
  s->x = cell.number.value;
  if ((err = GetValue(&s->yReader, s->category, &cell))) return err == 1 || err == kNoSuchCategory ? int16_t(1) : err;
  s->y = cell.number.value;
  if ((err = GetValue(&s->sizeReader, s->category, &cell))) return err == 1 || err == kNoSuchCategory ? int16_t(1) : err;
  s->size = cell.number.value;
  // A NaN or infinite value has no place on the chart, so the category is skipped before any
  // coordinate is computed.
  if (!std::isfinite(s->x) || !std::isfinite(s->y) || !std::isfinite(s->size)) return 1;
  const double mn = s->sizeAxis.minimum.get(), mx = s->sizeAxis.maximum.get();
  // Sizes on the far side of the minimum get no bubble, in whichever direction the axis runs: -1
  // on an axis from 0 to 10, or 12 on one from 10 to 0. Sizes past the maximum are kept and grow
  // beyond the largest size.
  if (mx >= mn ? s->size < mn : s->size > mn) return 1;
  // The ranges are those of the current segment, so with this flag on a bubble is left out of
  // segments that do not hold its centre.
  if ((theGeneral.flags & kGeneralClipAtBreaks) && (Outside(s->x, s->xRange) || Outside(s->y, s->yRange))) return 1;
  s->hValue = Switched() ? s->y : s->x;
  s->vValue = Switched() ? s->x : s->y;
  return 0;
}

// The far edges are the near edges plus d, which keeps the bubble round for an odd diameter: 7
// gives 3 units before the centre and 4 after.
void CalcBubbleRect(BubbleBuildState* s) {
  int32_t h = 0, v = 0;
  UserToLarge(s->hValue, &h, &s->horizontal);
  UserToLarge(s->vValue, &v, &s->vertical);
  const int32_t d = BubbleDiameter(s, s->size);
  s->rect.top = v - d / 2;
  s->rect.bottom = s->rect.top + d;
  s->rect.left = h - d / 2;
  s->rect.right = s->rect.left + d;
}

// The format is read before the element is made, so a read error leaves no half-filled element in
// the table.
int16_t CreateBubbleElement(BubbleBuildState* s) {
  GraphicElement g{};
  if (int16_t err = GetFormat(-kBubblePart, s->series, s->category, &g, sizeof g); err > 0) return err;
  int16_t n;
  if (NewPartElement(kKindOval, &n)) return kChartCannotStore;
  ElementRec* e = ElementAt(theEHH, n);
  e->attr.graphic = g;
  e->defining = s->rect;
  e->flags |= kElemDataPoint;
  SetChartInfo(n, -kBubblePart, s->series, s->category);
  SetRectBounds(theEHH, n);
  return 0;
}

// The code 1 means nothing to draw and becomes success here, so the category loop carries on.
int16_t BuildBubble(BubbleBuildState* s) {
  int16_t err = GetBubbleValues(s);
  if (err == 1) return 0;
  if (err) return err;
  CalcBubbleRect(s);
  return CreateBubbleElement(s);
}

// The readers are set up again for every series and every segment pair, since they are given the
// segment's own ranges. Stop is asked once per category, so a long series can be interrupted.
int16_t BuildBrokenBubbles(BubbleBuildState* s) {
  for (s->series = GetFirstSeries(); s->series <= GetLastSeries(); s->series++) {
    if (int16_t err = InitBubblesSeries(s)) return err;
    for (s->category = 1; s->category <= theNumCategories; s->category++) {
      if (int16_t err = Stop()) return err;
      if (int16_t err = BuildBubble(s)) return err;
    }
  }
  return 0;
}

}  // namespace

// In area mode an axis from 0 to 100 with a largest size of 1000 gives a scale of 100, and size 25
// becomes 5 * 100 = 500. In linear mode an axis from 10 to 30 gives scale 50 and offset -500, so
// size 20 becomes 500.
void InitBubbleScales(BubbleBuildState* s) {
  s->third = 1.0 / 3.0;
  const double S = s->options.largestSize, mn = s->sizeAxis.minimum.get(), mx = s->sizeAxis.maximum.get();
  s->offset = 0;
  switch (SizeMode(s)) {
    case 1:
      s->linearScale = SafeRatio(S, mx - mn);
      s->linearOffset = -s->linearScale * mn;
      break;
    case 3: s->scale = SafeRatio(S, std::pow(std::fabs(mx - mn), s->third)); break;
    default: s->scale = SafeRatio(S, std::sqrt(std::fabs(mx - mn))); break;
  }
}

// The absolute value lets area and volume modes work on a reversed axis, where size minus minimum
// is negative.
int32_t BubbleUserToLarge(const BubbleBuildState* s, double size) {
  const double mn = s->sizeAxis.minimum.get();
  double d;
  switch (SizeMode(s)) {
    case 1: d = size * s->linearScale + s->linearOffset; break;
    case 3: d = std::pow(std::fabs(size - mn), s->third) * s->scale + s->offset; break;
    default: d = std::sqrt(std::fabs(size - mn)) * s->scale + s->offset; break;
  }
  return std::isfinite(d) ? TruncateToLarge(d) : 0;
}

int32_t BubbleDiameter(BubbleBuildState* s, double size) {
  // In linear mode a bubble's diameter is proportional to its size value
  // itself, measured from 0 rather than from axis 5's minimum.
  s->linearScale = SafeRatio(s->options.largestSize, s->sizeAxis.maximum.get());
  // Both linear fields in the shared state are overwritten, so a later linear BubbleUserToLarge on
  // this state also measures from 0 until InitBubbleScales runs again. With a maximum of 20 and a
  // largest size of 1000, size 10 gives 500.
  s->linearOffset = 0;
  return BubbleUserToLarge(s, size);
}

// One pass is made per pair of axis segments: one when neither axis is broken, four when both are.
// Errors leave through the loop conditions or a break, not a return, so the clip flag is restored
// and the state freed on every path.
int16_t BuildBubbles() {
  BubbleBuildState* s = new BubbleBuildState();
  InitBubbles(s);
  const Axis vertical = s->vertical, horizontal = s->horizontal;
  const uint32_t clipWas = SaveAndSetClipFlag(&vertical, &horizontal);
  int16_t err = 0;
  for (int16_t k = 0; k <= (vertical.broken > 0 ? 1 : 0) && !err; k++) {
    // Each pass starts from the whole axis again, because GetBrokenAxisRecord changes the record
    // in place.
    s->vertical = vertical;
    if ((err = GetBrokenAxisRecord(&s->vertical, k)) > 0) break;
    // A negative result is not a failure and must be cleared, or it would end the loops.
    err = 0;
    for (int16_t j = 0; j <= (horizontal.broken > 0 ? 1 : 0) && !err; j++) {
      s->horizontal = horizontal;
      if ((err = GetBrokenAxisRecord(&s->horizontal, j)) > 0) break;
      SetRanges(s);
      err = BuildBrokenBubbles(s);
    }
  }
  // The flag is cleared only if it was off before this build.
  if (!clipWas) theGeneral.flags &= ~kGeneralClipAtBreaks;
  delete s;
  return err;
}
