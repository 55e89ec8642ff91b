// Grid and tick elements from the tick lists.
#include "chart/axes/grids_ticks.h"

#include <cmath>
#include <cstdlib>

#include "chart/axes/axis_breaks.h"
#include "chart/axes/axis_lines.h"
#include "chart/axes/part_elements.h"
#include "chart/axes/tick_list.h"
#include "chart/engine/axis_crossing.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/display_scaling.h"
#include "chart/engine/format_list.h"
#include "drawkit/poly_builder.h"
#include "foundation/liststore.h"

// BuildGridsTicks works through the kinds in this order, each for axes 1 to 4, so this is also the
// order in which the elements are created.
const int16_t GridTickTable[6] = {kMinorGridLines, kMajorGridLines, kMinorTickMarks,
                                  kMajorTickMarks, kEveryEntryGridLines, kEveryEntryTickMarks};
// Grid kinds fill the first three places and tick kinds the last three, because
// BuildOneBrokenAxisGridsTicks takes three from offset 0 or 3; any reordering must keep that
// split.
const int16_t GridTickTable2[6] = {kMinorGridLines, kMajorGridLines, kEveryEntryGridLines,
                                   kMinorTickMarks, kMajorTickMarks, kEveryEntryTickMarks};

namespace {

bool IsGridKind(int16_t kind) {
  return kind == kMajorGridLines || kind == kMinorGridLines || kind == kEveryEntryGridLines;
}

// Placement bit 0x8 turns grid lines on, while bits 0x1 and 0x2 are the two sides of a tick mark;
// a tick kind with neither side gets no element.
bool PassTakes(int16_t kind, const GridTick& gt, int16_t grids) {
  if (grids) return IsGridKind(kind) && (gt.placement & 0x8);
  return !IsGridKind(kind) && (gt.placement & 0x3);
}

// Reads the kind's settings: 1 when the kind is built for the axis in this
// pass, 0 when it is not, or an error.
int16_t ReadGridTick(int16_t kind, int16_t axis, int16_t grids, GridTick* gt) {
  int16_t err = GetFormat(int16_t(-kind), axis, 0, gt, sizeof *gt);
  if (err == -1 || (err == 0 && gt->shown == 0)) return 0;
  // A positive error is negated to keep it apart from the answer 1, and the callers negate it
  // back.
  if (err > 0) return -err;
  return PassTakes(kind, *gt, grids) ? 1 : 0;
}

int16_t ReadDepth(Depth* depth) {
  *depth = Depth{};
  if (!(theGeneral.flags & kGeneralDepth)) return 0;
  int16_t err = GetFormat(kDepthItem, 0, 0, depth, sizeof *depth);
  return err > 0 ? err : 0;
}

// One element of one kind from the axis (segment) and partner records.
int16_t BuildKindElement(int16_t axis, int16_t kind, const GridTick& gt, const Axis& record,
                         const Axis& partner, double c, const Depth& depth, int16_t grids) {
  int16_t n;
  if (int16_t err = NewPartElement(kKindChartPolyLine, &n)) return err;
  int32_t offset = OpenPolyListItem();
  GridTickLoopRec loop{};
  loop.depth = depth;
  int16_t err = offset < 0 ? int16_t(-1) : 0;
  if (!err) {
    int32_t length = InitUserTickLength(&partner, kind, axis);
    // An axis without a tick list gets an empty element.
    if (InitGridTickLoop(axis, kind, &loop, &record, &gt, length, &partner, c) == 0)
      err = DoGridTickLoop(&loop, &record, axis, &partner, c, grids);
  }
  // The list is closed on every path, before the element is either dropped or finished.
  ClosePolyListItem();
  if (err) {
    DropPartElement(n);
    return err;
  }
  FinishPolyPart(n, offset, gt.graphic, int16_t(-kind), axis);
  return 0;
}

}  // namespace

// Axes 3 and 4 compare kAxisOmega with the sign of the depth's v, axes 1 and 2 with the sign of
// its h, and the two tests are opposite. With v = h = 512 and the option clear, axis 3 is moved
// (false != true) but axis 1 is not (false == true fails).
void LRectDepth(LargePoint* offset, const Axis* record, int16_t axis, const Axis*, const Depth* depth) {
  bool omega = (record->options & kAxisOmega) != 0;
  bool add = false;
  if (axis == 3 || axis == 4) add = omega != (depth->v > 0);
  else if (axis == 1 || axis == 2) add = omega == (depth->h > 0);
  if (add) {
    offset->v += depth->v;
    offset->h += depth->h;
  }
}

// Kinds 3 and 4 take the full depth whatever the axis, 5 and 6 only when LRectDepth's side test
// holds, and the remaining kinds are not moved.
void AdjustGridTickDepth(const GridTickLoopRec* loop, LargePoint* p, const Axis* record, int16_t axis,
                         const Axis* partner) {
  if (!(theGeneral.flags & kGeneralDepth)) return;
  switch (loop->kind) {
    case 3: case 4:
      p->v += loop->depth.v;
      p->h += loop->depth.h;
      break;
    case 5: case 6: LRectDepth(p, record, axis, partner, &loop->depth); break;
    default: break;
  }
}

int32_t InitUserTickLength(const Axis* partner, int16_t kind, int16_t axis) {
  if (kind == kMajorTickMarks || kind == kMinorTickMarks) {
    // Starts cleared, so a length that GetFormat leaves unwritten counts as 0.
    TickLength t{};
    GetFormat(kTickLengthItem, axis, 0, &t, sizeof t);
    return kind == kMajorTickMarks ? t.major : t.minor;
  }
  // Large coordinates run 256 to a point, so this is 4 points.
  if (kind == kEveryEntryTickMarks) return 1024;
  // A grid line spans the whole partner. The length is made positive even for a negative span,
  // since InitGridTickLoop chooses the direction; a Span of 50 at a displayScale of 1024 gives
  // 51200.
  if (partner->options & kAxisValue)
    return std::abs(int32_t(std::fabs(Span(partner->minimum.get(), partner->maximum.get()) * partner->displayScale.get())));
  const LargeRect f = theChart.plotFrame;
  return axis == 1 || axis == 2 ? f.right - f.left : f.bottom - f.top;
}

// Describes both line ends as a value on the partner's scale plus an offset in large coordinates,
// so that DoGridTickLoop only has to add each tick's own position.
int16_t InitGridTickLoop(int16_t axis, int16_t kind, GridTickLoopRec* loop, const Axis* record,
                         const GridTick* gt, int32_t length, const Axis* partner, double c) {
  bool f1 = (gt->placement & 0x1) != 0, f2 = (gt->placement & 0x2) != 0;
  bool grid = IsGridKind(kind);
  GridTickEnd& e1 = loop->end1;
  GridTickEnd& e2 = loop->end2;
  e1 = e2 = GridTickEnd{};
  double mn = record->minimum.get();
  double across = grid ? partner->minimum.get() : c;
  if (axis == 1 || axis == 2) {
    e1.vValue = e2.vValue = mn;
    e1.hValue = e2.hValue = across;
    if (grid) {
      e2.hOffset = length;
    } else {
      // The side bits swap between axes 1 and 2. With length 1024, placement 0x1 reaches left of
      // the crossing on axis 1 but right of it on axis 2, and 0x3 gives a mark 2048 long across
      // it.
      if ((f1 && axis == 1) || (f2 && axis == 2)) e1.hOffset = -length;
      if ((f2 && axis == 1) || (f1 && axis == 2)) e2.hOffset = length;
    }
  } else {
    e1.hValue = e2.hValue = mn;
    e1.vValue = e2.vValue = across;
    if (grid) {
      // v grows downwards, so a line rising from the partner's minimum needs a negative offset.
      e2.vOffset = -length;
    } else {
      if ((f1 && axis == 3) || (f2 && axis == 4)) e1.vOffset = length;
      if ((f2 && axis == 3) || (f1 && axis == 4)) e2.vOffset = -length;
    }
  }
  loop->kind = kind;
  loop->entries = TickEntriesOf(axis, &loop->count);
  if (!loop->entries) return kListNoItem;
  return 0;
}

// Appends two points for each tick that passes the filters. A failed append or a stop request ends
// the loop at once, and BuildKindElement then drops the element.
int16_t DoGridTickLoop(GridTickLoopRec* loop, const Axis* record, int16_t axis, const Axis* partner, double c,
                       int16_t grids) {
  if (!loop) return -50;
  int16_t kind = loop->kind;
  bool major = kind == kMajorGridLines || kind == kMajorTickMarks;
  bool majorAtMinor = (record->options & kAxisMajorAtMinor) != 0;
  bool range = (record->options & kAxisRange) != 0;
  bool broken = record->broken > 0 || (record->options & kAxisLaterSegment);
  int32_t hShift = 0, vShift = 0;
  if (!grids && record->axisOffset) GetAxisOffset(record, partner, c, &hShift, &vShift);
  int32_t skip = record->firstTickSkip, thin = record->thinning, seen = 0;
  for (int16_t i = 0; i < loop->count; i++) {
    const TickListEntry& entry = loop->entries[i];
    double x = entry.value.get();
    int16_t bits = entry.kind;
    if (major) {
      // Major entries are those with nonzero kind bits. Under kAxisMajorAtMinor the tick marks go
      // to the other entries instead, while grid lines keep to the major ones.
      bool take = majorAtMinor && !grids ? bits == 0 : bits != 0;
      if (!take) continue;
      if (range && (bits & kTickRangeEnd) && x != record->minimum.get() && x != record->maximum.get()) continue;
    }
    // Counted before thinning and before the break test, so a tick hidden by a break still uses up
    // its turn and the rhythm holds across the break. A skip of 1 with thinning 2 keeps indexes 1,
    // 4 and 7.
    int32_t index = seen++;
    if (index < skip || (index - skip) % (thin + 1) != 0) continue;
    if (broken && ExcludeValueFromBreak(x, record)) continue;
    LargePoint p[2];
    const GridTickEnd* ends[2] = {&loop->end1, &loop->end2};
    for (int k = 0; k < 2; k++) {
      if (axis == 1 || axis == 2) {
        UserToLarge(x, &p[k].v, record);
        UserToLarge(ends[k]->hValue, &p[k].h, partner);
        p[k].h += ends[k]->hOffset;
      } else {
        UserToLarge(x, &p[k].h, record);
        UserToLarge(ends[k]->vValue, &p[k].v, partner);
        p[k].v += ends[k]->vOffset;
      }
      p[k].h += hShift;
      p[k].v += vShift;
      AdjustGridTickDepth(loop, &p[k], record, axis, partner);
      if (AddPolyListItem(p[k])) return -1;
    }
    if (int16_t stop = Stop()) return stop;
  }
  return 0;
}

int16_t BuildGridsTicks(int16_t grids) {
  Depth depth{};
  if (int16_t err = ReadDepth(&depth)) return err;
  for (int16_t kind : GridTickTable)
    for (int16_t axis = 1; axis <= 4; axis++) {
      GridTick gt{};
      int16_t take = ReadGridTick(kind, axis, grids, &gt);
      if (take < 0) return int16_t(-take);
      if (!take) continue;
      Axis record{};
      if (int16_t err = GetFormat(kAxisItem, axis, 0, &record, sizeof record)) return err;
      record.axisId = axis;
      Axis partner{};
      // Besides returning the crossing, where tick marks sit, this fills in the partner, which
      // gives grid lines their start and length.
      double c = GetIntersectEverything(axis, 0, nullptr, nullptr, nullptr, &partner);
      if (int16_t err = BuildKindElement(axis, kind, gt, record, partner, c, depth, grids)) return err;
    }
  return 0;
}

int16_t BuildOneBrokenAxisGridsTicks(Axis* record, int16_t axis, GridTickLoopRec* loop, int16_t grids) {
  const int16_t* kinds = GridTickTable2 + (grids ? 0 : 3);
  for (int k = 0; k < 3; k++) {
    int16_t kind = kinds[k];
    GridTick gt{};
    int16_t take = ReadGridTick(kind, axis, grids, &gt);
    if (take < 0) return int16_t(-take);
    if (!take) continue;
    Axis partner{};
    double c = GetIntersectEverything(axis, 0, nullptr, nullptr, nullptr, &partner);
    // Tick marks sit at the crossing instead of spanning the partner, so one element does whatever
    // breaks the partner has.
    if (!grids) {
      if (int16_t err = BuildKindElement(axis, kind, gt, *record, partner, c, loop->depth, grids)) return err;
      continue;
    }
    // Grid lines stop at the partner's break: one element per partner segment.
    Axis partnerSegment = partner;
    // One break gives segments 0 and 1; a zero or negative count still gives one pass. Each line's
    // start and length come from the segment passed on.
    for (int16_t j = 0; j <= (partner.broken > 0 ? partner.broken : 0); j++) {
      if (int16_t err = GetBrokenAxisRecord(&partnerSegment, j); err > 0) return err;
      if (int16_t err = BuildKindElement(axis, kind, gt, *record, partnerSegment, c, loop->depth, grids))
        return err;
    }
  }
  return 0;
}

int16_t BuildOneAxisGridsTicks(int16_t axis, int16_t grids) {
  if (axis == 5 || axis == 6) return 0;
  GridTickLoopRec loop{};
  if (int16_t err = ReadDepth(&loop.depth)) return err;
  Axis record{};
  if (int16_t err = GetFormat(kAxisItem, axis, 0, &record, sizeof record)) return err;
  record.axisId = axis;
  for (int16_t s = 0; s <= (record.broken > 0 ? record.broken : 0); s++) {
    if (int16_t err = GetBrokenAxisRecord(&record, s); err > 0) return err;
    // Set after the segment's record is fetched, so that DoGridTickLoop goes on testing ticks
    // against the breaks in later segments.
    if (s > 0) record.options |= kAxisLaterSegment;
    if (int16_t err = BuildOneBrokenAxisGridsTicks(&record, axis, &loop, grids); err > 0) return err;
  }
  return 0;
}
