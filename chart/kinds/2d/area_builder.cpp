// BuildAreas: the reuse of unchanged areas, the axis-break segments, the
// stacked sums of each segment and the outline of every series, forward
// along its tops and back along its bottoms.
#include "chart/kinds/2d/area_builder.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "chart/axes/axis_breaks.h"
#include "chart/axes/part_elements.h"
#include "chart/engine/axis_crossing.h"
#include "chart/engine/chart_copy.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/data_access.h"
#include "chart/engine/data_dirt.h"
#include "chart/engine/dirty_record.h"
#include "chart/engine/display_scaling.h"
#include "chart/engine/format_list.h"
#include "chart/engine/overlay.h"
#include "chart/kinds/2d/area_depth.h"
#include "chart/kinds/2d/box_builder.h"
#include "drawkit/poly_builder.h"

namespace {

// Draws a stacked area chart by turning each series into one closed polygon in the element table.
// BuildAreas goes through the pairs of axis segments; for each pair InitBrokenArea resets the
// shared record and its sums, and BuildBrokenAreas then steps ExtendArea through every series
// until its outline closes. Vertices pass through DoAreaPoly, which applies logarithms and
// clipping, into the polygon list item that is open at that moment. The sums written for one
// series are the floor of the next, so series must be built in ascending order. Depth faces come
// last, since they are derived from the finished outlines.
constexpr uint32_t kGeneralStackFromZero = 0x2000000;
constexpr uint32_t kAxisOnTicks = 0x20000;
// Stands for "no vertex yet", so that the first real vertex of an outline is not dropped as a
// repeat.
constexpr int32_t kNoVertex = int32_t(0x80000000u);
enum : int16_t { kStart = 0, kTops = 1, kBottoms = 2, kDone = 3 };

// Categories count from 1, so slot 0 of both sum vectors is unused. segmentStart is the last
// element that existed before the segment, or -1 when there was none.
struct AreaBuildRec {
  int16_t series = 0, category = 0, state = kStart;
  Axis horizontal{}, vertical{}, valueAxis{}, categoryAxis{};
  double point[2] = {}, previous[2] = {};
  double areaValue = 0;
  std::vector<double> oldSums, newSums;
  int16_t switched = 0;
  Depth depth{};
  int16_t seriesStart = 0, seriesStep = 1, seriesEnd = 0;
  int16_t categoryStart = 0, categoryStep = 1, categoryEnd = 0;
  int32_t item = -1;
  int16_t segmentStart = -1;
  AreaClip clip{};
  LargePoint last{kNoVertex, kNoVertex};
  DataAccessRec reader{};
  bool readerReady = false;
};

bool Flag(uint32_t f) { return (theGeneral.flags & f) != 0; }

// The index i picks the segment of the vertical axis and j that of the horizontal one, whichever
// of them carries the values. The valueAxis and categoryAxis copies are taken last, after both
// segment calls, so that they agree with the two axes used for scaling. Only positive codes count
// as errors.
int16_t InitAreaAxes(AreaBuildRec* r, int16_t switched, int16_t i, int16_t j) {
  Axis* first = switched ? &r->horizontal : &r->vertical;
  Axis* second = switched ? &r->vertical : &r->horizontal;
  const int16_t firstId = AxisID(switched ? 3 : 1);
  int16_t err = GetFormat(kAxisItem, firstId, 0, first, sizeof *first);
  if (err > 0) return err;
  first->axisId = firstId;
  int16_t secondId = 0;
  if ((err = GetNextAxisAndID(firstId, AmIAnOverlay() ? 1 : 0, second, &secondId)) > 0) return err;
  second->axisId = secondId;
  if ((err = GetBrokenAxisRecord(&r->vertical, i)) > 0) return err;
  if ((err = GetBrokenAxisRecord(&r->horizontal, j)) > 0) return err;
  r->valueAxis = *first;
  r->categoryAxis = *second;
  r->switched = switched;
  return 0;
}

// A logarithmic axis stores its crossing as an exponent: a crossing of 2 gives a baseline of 100.
double Baseline(const AreaBuildRec* r) {
  if (Flag(kGeneralStackFromZero)) return 0.0;
  const double crossing = r->valueAxis.crossing.get();
  return (r->valueAxis.options & kAxisLog) ? std::pow(10.0, crossing) : crossing;
}

int16_t InitBrokenArea(AreaBuildRec* r, int16_t i, int16_t j, int16_t switched, AreaDepthState* depth) {
  if (int16_t err = InitAreaAxes(r, switched, i, j)) return err;
  r->depth = Depth{};
  if (Flag(kGeneralDepth)) {
    int16_t err = GetFormat(kDepthItem, 0, 0, &r->depth, sizeof r->depth);
    if (err > 0) return err;
  }
  const Axis& first = r->valueAxis;
  const Axis& second = r->categoryAxis;
  SeriesForDepth(r->depth.v, r->depth.h, first.options, second.options, switched, &r->seriesStart, &r->seriesStep,
                 &r->seriesEnd);
  CategoryForDepth(r->depth.v, r->depth.h, first.options, second.options, switched, &r->categoryStart,
                   &r->categoryStep, &r->categoryEnd);
  // The sums are kept in data units: on a logarithmic axis they start from
  // the crossing's value, not its logarithm.
  r->newSums.assign(size_t(theNumCategories) + 1, Baseline(r));
  r->oldSums = r->newSums;
  const ElementTableHeader* t = TableHeader(theEHH);
  // Must be read before the segment adds elements: FinishAreaElement inserts behind this element
  // and DoAreaDepth starts its walk after it.
  r->segmentStart = t ? t->last : -1;
  r->clip.upper = r->valueAxis.maximum.get();
  r->clip.lower = r->valueAxis.minimum.get();
  if (r->valueAxis.options & kAxisReversed) std::swap(r->clip.upper, r->clip.lower);
  r->clip.switched = switched != 0;
  r->last = LargePoint{kNoVertex, kNoVertex};
  if (InitAreaDepth(depth, r->depth, switched, &r->vertical, &r->horizontal)) return kChartCannotStore;
  // InitAreaDepth does not fill these three fields, and the depth pass reads them all.
  depth->segmentStart = r->segmentStart;
  depth->seriesStep = r->seriesStep;
  depth->categoryStep = r->categoryStep;
  return 0;
}

int16_t AddAreaVertex(int32_t v, int32_t h, AreaBuildRec* r) {
  if (v == r->last.v && h == r->last.h) return 0;
  r->last = LargePoint{v, h};
  return AddPolyListItem(r->last) ? -1 : 0;
}

// Adds the outline's step to the current category and areaValue. Category 3 lies at 2.5, the
// middle of its slot, or at 2 when the axis is on ticks. Sums stay in data units until here, where
// the logarithm is taken.
int16_t DoAreaPoly(AreaBuildRec* r) {
  const double position = r->category - ((r->categoryAxis.options & kAxisOnTicks) ? 1.0 : 0.5);
  r->point[0] = r->switched ? r->areaValue : position;
  r->point[1] = r->switched ? position : r->areaValue;
  if (r->horizontal.options & kAxisLog) r->point[0] = std::log10(r->point[0]);
  if (r->vertical.options & kAxisLog) r->point[1] = std::log10(r->point[1]);
  if (r->state == kStart) std::memcpy(r->previous, r->point, sizeof r->point);
  double out[3][2];
  int16_t n = 1;
  if (Flag(kGeneralClipAtBreaks)) {
    // A negative state makes GetHowMany use the point's own state as the earlier one, so an
    // outline's first point yields a single vertex.
    if (r->state == kStart) r->clip.state = -1;
    n = GetHowMany(&r->clip, r->previous, r->point, out);
  } else {
    std::memcpy(out[0], r->point, sizeof r->point);
  }
  for (int16_t k = 0; k < n; k++) {
    if (!std::isfinite(out[k][0]) || !std::isfinite(out[k][1])) continue;  // log of a sum at or below 0
    LargePoint p{};
    UserToLarge(out[k][0], &p.h, &r->horizontal);
    UserToLarge(out[k][1], &p.v, &r->vertical);
    if (AddAreaVertex(p.v, p.h, r)) return -1;
  }
  // Keeps the unclipped point, since the next crossing must be interpolated from the true value
  // and not from the bound.
  std::memcpy(r->previous, r->point, sizeof r->point);
  return 0;
}

double Bottom(const AreaBuildRec* r) {
  return r->series == GetFirstSeries() ? Baseline(r) : r->oldSums[size_t(r->category)];
}

// Stacks the category's value on the previous sum: with a baseline of 0, values 3 and 4 in two
// series give tops at 3 and 7. When the value can't be read the sum is carried on unchanged, so
// the area has no thickness there and later series still stack correctly. On a logarithmic axis
// the value read is an exponent, so 2 adds 100.
void SetAreaVal(AreaBuildRec* r) {
  const size_t c = size_t(r->category);
  tCell cell{};
  r->areaValue = r->oldSums[c];
  if (r->readerReady && GetValue(&r->reader, r->category, &cell) == 0) {
    double v = cell.number.value;
    if (r->valueAxis.options & kAxisLog) v = std::pow(10.0, v);
    r->areaValue += v;
  }
  r->newSums[c] = r->areaValue;
}

// Takes one step of the outline per call. With three categories the vertices are the bottom of 1,
// the tops of 1, 2 and 3, then the bottoms of 3, 2 and 1; the last one returns to the start and
// closes the shape.
int16_t ExtendArea(AreaBuildRec* r) {
  switch (r->state) {
    case kStart:
      r->category = 1;
      r->areaValue = Bottom(r);
      if (DoAreaPoly(r)) return -1;
      r->state = kTops;
      return 0;
    case kTops:
      SetAreaVal(r);
      if (DoAreaPoly(r)) return -1;
      if (++r->category > theNumCategories) {
        r->category = theNumCategories;
        r->state = kBottoms;
      }
      return 0;
    case kBottoms:
      r->areaValue = Bottom(r);
      if (DoAreaPoly(r)) return -1;
      if (--r->category < 1) {
        // The item is closed here only on completion. After a failed step the state is not kDone,
        // and BuildBrokenAreas closes it instead, so it is closed once either way.
        ClosePolyListItem();
        r->state = kDone;
      }
      return 0;
    default: return 0;
  }
}

int16_t FinishAreaElement(AreaBuildRec* r) {
  int16_t n = -1;
  if (NewPartElement(kKindChartPolygon, &n)) return kChartCannotStore;
  uint8_t format[32] = {};
  int16_t err = GetFormat(kAreaPart, r->series, 0, format, sizeof format);
  if (err > 0) {
    DropPartElement(n);
    return err;
  }
  GraphicElement graphic;
  std::memcpy(&graphic, format, sizeof graphic);
  FinishPolyPart(n, r->item, graphic, kAreaPart, r->series);
  ElementAt(theEHH, n)->flags |= kElemDataPoint;
  // With a negative series step each new element goes to the front of its segment, so series 1, 2,
  // 3 end up in the order 3, 2, 1. The outlines themselves are still computed in ascending order,
  // as stacking needs.
  if (r->seriesStep < 0 && r->segmentStart != n) {
    RemoveElement(theEHH, n);
    if (r->segmentStart < 0) {
      // The header is read after the removal, so that first cannot be the element being moved.
      const ElementTableHeader* t = TableHeader(theEHH);
      InsertBefore(&theEHH, n, t ? t->first : -1);
    } else {
      InsertAfter(&theEHH, n, r->segmentStart);
    }
  }
  return 0;
}

int16_t BuildBrokenAreas(AreaBuildRec* r, AreaDepthState* depth) {
  for (r->series = GetFirstSeries(); r->series <= GetLastSeries(); r->series++) {
    r->item = OpenPolyListItem();
    if (r->item < 0) return kChartNoMemory;
    // The tops of the series just built become the bottoms of this one; for the first series these
    // are still the baseline values.
    r->oldSums = r->newSums;
    r->last = LargePoint{kNoVertex, kNoVertex};
    if (int16_t err = Stop()) {
      ClosePolyListItem();
      return err;
    }
    r->state = kStart;
    r->reader = DataAccessRec{};
    // A reader that fails to start does not end the build: the series is drawn flat on the sums
    // below it.
    r->readerReady = InitGetValue(&r->reader, 4096, r->series, &r->valueAxis) == 0;
    while (r->state != kDone) {
      if (ExtendArea(r)) {
        if (r->state != kDone) ClosePolyListItem();
        return kChartCannotStore;
      }
    }
    if (int16_t err = FinishAreaElement(r)) return err;
  }
  // DoAreaDepth walks the finished fronts and records the exposures that BuildExposedTops uses, so
  // this order matters. Without depth the exposure list is empty and the second call adds nothing.
  if (Flag(kGeneralDepth))
    if (int16_t err = DoAreaDepth(depth)) return err;
  return BuildExposedTops(depth);
}

}  // namespace

// One masked bit in any of the three words, or dirt on one listed id, is enough to force a full
// rebuild.
bool AreasAreClean() {
  if (theDirty.words[kDirtyRebuild] & 1) return false;
  for (int16_t id : {24, 23, 26, 25, 61, 2, 71, 117})
    if (GetDirt(id)) return false;
  if (theDirty.words[kDirtyAxes] & 0x493FCD) return false;
  return !(theDirty.words[kDirtyGeneral] & 0x30CC21);
}

// Needs lower to be no greater than upper; a value equal to a bound counts as inside. With a range
// of 0 to 10, going from (1, 8) to (2, 12) leaves at (1.5, 10) and then runs along the bound to
// (2, 10).
int16_t GetHowMany(AreaClip* c, const double previous[2], const double point[2], double out[3][2]) {
  const int value = c->switched ? 0 : 1, other = 1 - value;
  auto stateOf = [c](double x) -> int16_t { return x < c->lower ? 2 : x > c->upper ? 0 : 1; };
  const int16_t now = stateOf(point[value]);
  const int16_t before = c->state < 0 ? now : c->state;
  c->state = now;
  auto crossing = [&](double bound, double* p) {
    const double dv = point[value] - previous[value];
    // With no change in value the crossing stays at the previous position and nothing is divided
    // by zero.
    const double slope = dv == 0 ? 0.0 : (point[other] - previous[other]) / dv;
    p[value] = bound;
    p[other] = previous[other] + (bound - previous[value]) * slope;
  };
  auto clamped = [&](double bound, double* p) {
    p[value] = bound;
    p[other] = point[other];
  };
  auto same = [&](double* p) {
    p[0] = point[0];
    p[1] = point[1];
  };
  if (before == 1 && now == 0) { crossing(c->upper, out[0]); clamped(c->upper, out[1]); return 2; }
  if (before == 1 && now == 2) { crossing(c->lower, out[0]); clamped(c->lower, out[1]); return 2; }
  if (before == 0 && now == 1) { crossing(c->upper, out[0]); same(out[1]); return 2; }
  if (before == 2 && now == 1) { crossing(c->lower, out[0]); same(out[1]); return 2; }
  // A jump across the whole range needs both crossings, in the order of travel. For 0 to 10, (1,
  // 12) to (2, -4) gives (1.125, 10), (1.75, 0) and (2, 0).
  if (before == 0 && now == 2) {
    crossing(c->upper, out[0]);
    crossing(c->lower, out[1]);
    clamped(c->lower, out[2]);
    return 3;
  }
  if (before == 2 && now == 0) {
    crossing(c->lower, out[0]);
    crossing(c->upper, out[1]);
    clamped(c->upper, out[2]);
    return 3;
  }
  // A point that stays outside still adds a vertex on the bound, which keeps the outline running
  // along the edge.
  if (now == 0) { clamped(c->upper, out[0]); return 1; }
  if (now == 2) { clamped(c->lower, out[0]); return 1; }
  same(out[0]);
  return 1;
}

int16_t BuildAreas(int16_t switched) {
  if (AreasAreClean()) {
    // The area fronts and their four kinds of depth face, whose part numbers are the negated
    // results of GetAreaDepthID.
    static const int16_t reuse[] = {-24, -26, -27, -25, -61, 0};
    return CopyList(reuse);
  }
  AreaBuildRec* r = new AreaBuildRec();
  // This first call only serves to learn whether each axis is broken; InitBrokenArea reads the
  // axes again for each segment.
  int16_t err = InitAreaAxes(r, switched, 0, 0);
  if (err) {
    delete r;
    return err;
  }
  const uint32_t clipWas = SaveAndSetClipFlag(&r->vertical, &r->horizontal);
  // Two broken axes give four passes, each with its own sums, outlines and depth state.
  const int16_t verticalSegments = r->vertical.broken > 0 ? 2 : 1;
  const int16_t horizontalSegments = r->horizontal.broken > 0 ? 2 : 1;
  for (int16_t i = 0; i < verticalSegments && !err; i++) {
    for (int16_t j = 0; j < horizontalSegments && !err; j++) {
      AreaDepthState depth;
      err = InitBrokenArea(r, i, j, switched, &depth);
      if (!err) err = BuildBrokenAreas(r, &depth);
      ReleaseAreaDepth(&depth);
    }
  }
  delete r;
  if (err) return err;
  if (!clipWas) theGeneral.flags &= ~kGeneralClipAtBreaks;
  return 0;
}
