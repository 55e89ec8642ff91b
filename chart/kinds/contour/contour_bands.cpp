// Contour bands (see contour_bands.h).
#include "chart/kinds/contour/contour_bands.h"

#include <climits>
#include <cmath>
#include <cstring>

#include "chart/axes/part_elements.h"
#include "chart/engine/build_state.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/3d/scene.h"
#include "chart/kinds/contour/net_edges.h"
#include "chart/kinds/contour/net_points.h"
#include "drawkit/poly_builder.h"
#include "foundation/liststore.h"
#include "foundation/memreserve.h"

namespace {

// Traces the regions that the levels cut out of a triangulated net and makes each one a filled
// polygon. The build lays down the whole outline first, then the regions that meet the outline,
// level by level, then those reached through the inner edges, so later polygons cover earlier
// ones. The tracer's place is shared state in the context: pathEdge, pathEnd and pathPivot, with
// onLine telling a level line from the outline. Each edge's low and high and each point's used
// flag record what is already traced. Points leave through the dispatchers, so one walk serves
// several kinds.
constexpr int16_t kBandPart = 68;

tEdge& Edge(tContourStuff* c, uint32_t i) { return NetEdges(c)[i]; }
tNetPoint& NetPoint(tContourStuff* c, uint32_t i) { return NetPoints(c)[i]; }

tEdgeEnd& PivotEnd(tContourStuff* c) { return Edge(c, c->pathEdge).end[c->pathEnd]; }

// Stands the tracer on an edge at the end of a point.
void StandOn(tContourStuff* c, uint32_t edge, uint32_t point) {
  // These three fields name one place and must change together: pathEnd is the end of pathEdge
  // that holds pathPivot.
  c->pathEdge = edge;
  c->pathEnd = int16_t(EndAt(Edge(c, edge), point));
  c->pathPivot = point;
}

// Turns about the pivot through link 2 to the outline edge leaving it.
void TurnToOutlineEdge(tContourStuff* c) {
  const int32_t n = EdgeCount(c);
  // No point has more than n edges about it, so n + 1 turns reach the edge with a negative link2;
  // a fan of links that loops stops here too.
  for (int32_t guard = 0; guard <= n; guard++) {
    const int32_t next = PivotEnd(c).link2;
    if (next < 0) return;
    StandOn(c, uint32_t(next), c->pathPivot);
  }
}

// A band polygon closed and made into its element, coloured from the ramp.
int16_t BandElement(tContourStuff* c, int16_t series) {
  GraphicElement g{};
  if (int16_t err = ReadContourGraphic(kBandPart, 1, &g)) {
    // The open list item has to be closed even when no element comes of it.
    ClosePolyListItem();
    return err;
  }
  SetupRampFormat(kBandPart, reinterpret_cast<uint8_t*>(&g), &c->ramp, series,
                  reinterpret_cast<int16_t*>(&c->rampFirst), 1);
  // A closing result below 2 makes no element and is not an error, so the build goes on.
  if (ClosePolyListItem() < 2) return 0;
  return MakeContourPolygon(&g, int32_t(c->polyItem), kBandPart, series) < 0 ? kChartNoMemory : 0;
}

}  // namespace

int16_t ReadContourGraphic(int16_t part, int16_t series, GraphicElement* graphic) {
  uint8_t rec[64] = {};
  const int16_t err = GetFormat(int16_t(-part), series, 0, rec, 30);
  // Only results above 0 are errors; with 0 or less the caller gets the record as read, zeros
  // where nothing was written.
  if (err > 0) return err;
  std::memcpy(graphic, rec, sizeof *graphic);
  return 0;
}

int16_t WalkOutline(tContourStuff* c, int16_t (*visit)(tContourStuff* c, uint32_t point, bool closing)) {
  // A net with no outline edge is not an error: visit is never called.
  if (XYZContourFill__FindFirstOutsidePivot(c) != 0) return 0;
  const uint32_t startEdge = c->pathEdge;
  const int16_t startEnd = c->pathEnd;
  // A sound outline comes back to its start; the guard stops a damaged one.
  for (int32_t step = 0; step <= EdgeCount(c) + 1; step++) {
    if (int16_t err = visit(c, c->pathPivot, false)) return err;
    XYZContourFill__FindNextOutsidePivot(c);
    // Edge and end must both match, since an edge has two ends; the pivot is then the first point
    // again, as the closing visit needs.
    if (c->pathEdge == startEdge && c->pathEnd == startEnd) return visit(c, c->pathPivot, true);
  }
  return 0;
}

uint32_t PathOther(const tContourStuff* c) {
  const tEdge& e = NetEdges(c)[c->pathEdge];
  return e.end[c->pathEnd ^ 1].point;
}

int32_t MakeContourPolygon(const GraphicElement* graphic, int32_t polyItem, int16_t part, int16_t series) {
  int16_t n = -1;
  if (NewPartElement(kKindChartPolygon, &n)) return -1;
  FinishPolyPart(n, polyItem, *graphic, int16_t(-part), series);
  ElementRec* e = ElementAt(theEHH, n);
  if (!LinL(&e->bounds, &theChart.plotFrame)) e->flags |= kElemPlotFrameBounds;
  return n;
}

int16_t OpenPath(tContourStuff* c) {
  const int32_t item = OpenPolyListItem();
  if (item < 0) return kChartNoMemory;
  c->polyItem = uint32_t(item);
  // No real point shares a cell with this value, so the first point of a path is kept.
  c->lastPoint.h = INT32_MIN;
  return 0;
}

int16_t AddPathPoint(tContourStuff* c) {
  // Shifting by 3 compares cells of 8 units: h of 800 and 807 both give 100 and the second is
  // dropped, while 808 gives 101 and is kept. The comparison is with the last point kept, so a
  // slow drift still adds points.
  if ((c->curPoint.v >> 3) == (c->lastPoint.v >> 3) && (c->curPoint.h >> 3) == (c->lastPoint.h >> 3)) return 0;
  if (AddPolyListItem(c->curPoint)) return kChartNoMemory;
  c->lastPoint = c->curPoint;
  // A nonzero MemOK stands for a shortage here and ends the path.
  return MemOK() ? kChartNoMemory : 0;
}

int16_t XYZContourFill__StartAreaPath(tContourStuff* c) { return OpenPath(c); }
int16_t XYZContourFill__AreaPathPoint(tContourStuff* c) { return AddPathPoint(c); }

int16_t XYZContourFill__EndAreaPath(tContourStuff* c) {
  // Points of tick k are painted with series k + 2. A region at or above level 3 takes series 5;
  // one traced from above lies below that level, in band 2, and takes series 4.
  const int16_t series = int16_t(c->fromAbove ? c->level + 1 : c->level + 2);
  return BandElement(c, series);
}

// Takes the first live edge with an end whose link1 is the outline mark, and stands on that end.
// Returns -1 with the path fields untouched when there is none.
int16_t XYZContourFill__FindFirstOutsidePivot(tContourStuff* c) {
  const int32_t n = EdgeCount(c);
  for (int32_t i = 0; i < n; i++) {
    const tEdge& e = Edge(c, uint32_t(i));
    if (e.flags & kEdgeDead) continue;
    for (int16_t k = 0; k < 2; k++)
      if (e.end[k].link1 == kLinkOutline) {
        c->pathEdge = uint32_t(i);
        c->pathEnd = k;
        c->pathPivot = e.end[k].point;
        return 0;
      }
  }
  return -1;
}

// Crosses the outline edge that leaves the pivot, so afterwards pathEdge is the edge just walked
// and pathPivot the point reached. BuildOutPaths relies on this to test the edge between two
// successive outline points.
int16_t XYZContourFill__FindNextOutsidePivot(tContourStuff* c) {
  TurnToOutlineEdge(c);
  c->pathEnd = int16_t(c->pathEnd ^ 1);
  c->pathPivot = PivotEnd(c).point;
  return 0;
}

int16_t XYZContourFill__BuildBottom(tContourStuff* c) {
  if (int16_t err = OpenPath(c)) return err;
  c->bottomLevel = 32767;
  const int16_t err = WalkOutline(c, [](tContourStuff* c, uint32_t point, bool closing) -> int16_t {
    tNetPoint& p = NetPoints(c)[point];
    if (!closing) {
      // Outline points count as used from here on, and BuildInPaths spreads inward from used
      // points.
      p.flags |= kPointUsed;
      if (p.tick < c->bottomLevel) c->bottomLevel = p.tick;
    }
    // The outline goes in without the thinning of AddPathPoint.
    return AddPolyListItem(p.lp) ? kChartNoMemory : 0;
  });
  if (err) {
    ClosePolyListItem();
    return err;
  }
  // Still 32767 means that no point was visited; -1 then gives series 1.
  if (c->bottomLevel == 32767) c->bottomLevel = -1;
  return BandElement(c, int16_t(c->bottomLevel + 2));
}

// Records that the current level has been traced over an edge: high falls to the lowest such level
// and low rises to the highest, so high > low holds only for an edge no path has touched.
void XYZContourFill__UpdateEdgeTicks(tContourStuff* c, int32_t edge) {
  tEdge& e = Edge(c, uint32_t(edge));
  if (c->level < e.high) e.high = c->level;
  if (c->level > e.low) e.low = c->level;
  // On equal ticks end 0 counts as the high one; BuildEdgePaths and BuildInPaths use the same rule
  // and so agree on H and L.
  const bool zeroHigh = NetPoint(c, e.end[0].point).tick >= NetPoint(c, e.end[1].point).tick;
  tNetPoint& H = NetPoint(c, e.end[zeroHigh ? 0 : 1].point);
  tNetPoint& L = NetPoint(c, e.end[zeroHigh ? 1 : 0].point);
  // A point is used once the levels between it and the traced ones are done: with low at 5 a high
  // end of tick 5 is finished, and with high at 3 a low end of tick 2 is.
  if (H.tick <= e.low && !(H.flags & kPointUsed)) H.flags |= kPointUsed, c->progress++;
  if (L.tick >= e.high - 1 && !(L.flags & kPointUsed)) L.flags |= kPointUsed, c->progress++;
}

void XYZContourFill__InterpolateAPoint(tContourStuff* c, int16_t level, const tNetPoint* h, const tNetPoint* l) {
  const double v = LevelValue(c, level);
  if (AxisZ.options & kAxisLog) {
    // On a logarithmic axis the drawn position is not linear in z, so the point is found in data
    // space and then projected. With heights 100 and 10 and a level of 40 the weights are 30 and
    // 60, a third of the way up from l.
    const double wl = v - l->p.z, wh = h->p.z - v;
    Point3d p = MakePoint3d((wl * h->p.x + wh * l->p.x) / (wl + wh), (wl * h->p.y + wh * l->p.y) / (wl + wh), v);
    XYZToLCS(c, &p, &c->curPoint);
    return;
  }
  // Differences of finite heights may pass the largest double: taken wide.
  const long double dz = static_cast<long double>(l->p.z) - h->p.z;
  // Heights of 10 and 2 with a level of 4 give t = 0.75, so ends drawn at 1000 and 200 give 400.
  // Equal heights give t = 0, the place of h itself.
  const double t = dz != 0 ? double((static_cast<long double>(v) - h->p.z) / dz) : 0;
  c->curPoint.v = h->lp.v + int32_t(std::trunc(t * (double(l->lp.v) - h->lp.v)));
  c->curPoint.h = h->lp.h + int32_t(std::trunc(t * (double(l->lp.h) - h->lp.h)));
}

void XYZContourFill__InterpolatePathLocation(tContourStuff* c) {
  const tNetPoint* h = &NetPoint(c, c->pathPivot);
  // A level past the last has no value, as LevelValue would give 0, so the pivot's own place is
  // used.
  if (c->level < int16_t(c->levelCount)) {
    XYZContourFill__InterpolateAPoint(c, c->level, h, &NetPoint(c, PathOther(c)));
  } else {
    c->curPoint = h->lp;
  }
}

// Moves the tracer one step and adds the point reached. On a line the pivot stays at or above the
// level with the other end below it, so the line crosses the current edge; on the outline the
// tracer goes from point to point while they stay at or above the level.
int16_t XYZContourFill__NextPathPoint(tContourStuff* c) {
  XYZContourFill__UpdateEdgeTicks(c, int32_t(c->pathEdge));
  if (c->onLine) {
    const uint32_t P = c->pathPivot;
    const int32_t f = PivotEnd(c).link1;
    if (f >= 0) {
      const tEdge& fe = Edge(c, uint32_t(f));
      const uint32_t C = fe.end[EndAt(fe, P) ^ 1].point;
      // C is the third corner of the triangle ahead. If it is at or above the level, the line
      // leaves through the side opposite P, and C becomes the pivot; otherwise it leaves through
      // the edge from P to C.
      if (NetPoint(c, C).tick >= c->level) {
        const int32_t cq = fe.end[EndAt(fe, C)].link1;
        if (cq < 0) return kContourBadNet;
        StandOn(c, uint32_t(cq), C);
      } else {
        StandOn(c, uint32_t(f), P);
      }
      XYZContourFill__InterpolatePathLocation(c);
      if (int16_t err = AreaPathPoint(c)) return err;
      return ContourPathPoint(c);
    }
    // No edge follows, so the line has reached the outline. The edge and pivot stay put, and the
    // next step goes on along the outline from this corner.
    if (int16_t err = EndContourPath(c)) return err;
    c->onLine = 0;
    c->curPoint = NetPoint(c, c->pathPivot).lp;
    return AreaPathPoint(c);
  }
  TurnToOutlineEdge(c);
  const uint32_t far = PathOther(c);
  if (NetPoint(c, far).tick >= c->level) {
    StandOn(c, c->pathEdge, far);
    c->curPoint = NetPoint(c, far).lp;
    return AreaPathPoint(c);
  }
  // The next outline point is below the level, so the region's border turns inward here along a
  // new level line.
  c->onLine = 1;
  if (int16_t err = StartContourPath(c)) return err;
  XYZContourFill__InterpolatePathLocation(c);
  if (int16_t err = AreaPathPoint(c)) return err;
  return ContourPathPoint(c);
}

// Traces one closed region from the place and onLine state set by the caller, and leaves the path
// fields moved.
int16_t XYZContourFill__BuildAPath(tContourStuff* c) {
  c->startEdge = c->pathEdge;
  c->startEnd = c->pathEnd;
  if (int16_t err = StartAreaPath(c)) return err;
  if (c->onLine)
    if (int16_t err = StartContourPath(c)) return err;
  // A sound net brings the tracer back within a walk over every edge end
  // and level; the guard only keeps a damaged net from looping.
  const int64_t limit = int64_t(EdgeCount(c)) * 4 + 16;
  int64_t steps = 0;
  do {
    if (int16_t err = XYZContourFill__NextPathPoint(c)) return err;
    if (++steps > limit) return kContourBadNet;
  } while (!(c->pathEdge == c->startEdge && c->pathEnd == c->startEnd));
  // The loop adds points from the second place on, so one more step completes the polygon. Started
  // on a line over edges A, B, C it adds B, C, A and then B again; started on the outline it ends
  // the line and adds the starting corner.
  if (int16_t err = XYZContourFill__NextPathPoint(c)) return err;
  if (c->onLine)
    if (int16_t err = EndContourPath(c)) return err;
  return EndAreaPath(c);
}

int16_t XYZContourFill__BuildOutPaths(tContourStuff* c) {
  if (XYZContourFill__FindFirstOutsidePivot(c) != 0) return 0;
  const uint32_t firstEdge = c->pathEdge;
  const int16_t firstEnd = c->pathEnd;
  bool low = NetPoint(c, c->pathPivot).tick < c->level;
  const int32_t limit = EdgeCount(c) + 1;
  for (int32_t step = 0; step <= limit; step++) {
    XYZContourFill__FindNextOutsidePivot(c);
    const int16_t tick = NetPoint(c, c->pathPivot).tick;
    // A region is entered where the outline rises through the level. One region may meet the
    // outline in several stretches, and its first trace raises low on each entry edge, so the
    // later rises are skipped.
    if (tick >= c->level && low && Edge(c, c->pathEdge).low < c->level) {
      const uint32_t edge = c->pathEdge, pivot = c->pathPivot;
      c->onLine = 0;
      if (int16_t err = XYZContourFill__BuildAPath(c)) return err;
      // The trace has moved the path fields, so the outline walk is put back where it stood.
      StandOn(c, edge, pivot);
    }
    low = tick < c->level;
    if (c->pathEdge == firstEdge && c->pathEnd == firstEnd) break;
  }
  return 0;
}

// Traces the levels still open on one edge, downward from H or upward from L. With ticks 5 and 2,
// high 5 and low 2, going down traces levels 5, 4 and 3 and stops when high is 3, since 2 < 2
// fails.
int16_t XYZContourFill__BuildEdgePaths(tContourStuff* c, int32_t edge, int16_t towardHigher) {
  tEdge* e = &Edge(c, uint32_t(edge));
  const bool zeroHigh = NetPoint(c, e->end[0].point).tick >= NetPoint(c, e->end[1].point).tick;
  const uint32_t H = e->end[zeroHigh ? 0 : 1].point, L = e->end[zeroHigh ? 1 : 0].point;
  auto trace = [&](int16_t level, uint16_t fromAbove) {
    c->level = level;
    c->fromAbove = fromAbove;
    StandOn(c, uint32_t(edge), H);
    c->onLine = 1;
    return XYZContourFill__BuildAPath(c);
  };
  if (!towardHigher) {
    e = &Edge(c, uint32_t(edge));
    if (e->high > e->low)
      if (int16_t err = trace(e->high, 1)) return err;
    for (;;) {
      // Fetched again after each trace, which adds to lists in memory and updates high and low.
      e = &Edge(c, uint32_t(edge));
      if (!(NetPoint(c, L).tick < e->high - 1)) break;
      const int16_t level = e->high <= e->low ? int16_t(e->high - 1) : e->high;
      if (int16_t err = trace(level, 1)) return err;
    }
    return 0;
  }
  for (;;) {
    e = &Edge(c, uint32_t(edge));
    if (!(NetPoint(c, H).tick > e->low)) break;
    if (int16_t err = trace(int16_t(e->low + 1), 0)) return err;
  }
  return 0;
}

// Sweeps the edges until a whole pass finds nothing to do, as each trace can mark points that open
// up edges passed earlier.
int16_t XYZContourFill__BuildInPaths(tContourStuff* c) {
  for (bool work = true; work;) {
    work = false;
    const int32_t n = EdgeCount(c);
    for (int32_t i = 0; i < n; i++) {
      const tEdge e = Edge(c, uint32_t(i));
      if (e.flags & kEdgeDead) continue;
      const bool zeroHigh = NetPoint(c, e.end[0].point).tick >= NetPoint(c, e.end[1].point).tick;
      const uint32_t h = e.end[zeroHigh ? 0 : 1].point, l = e.end[zeroHigh ? 1 : 0].point;
      const tNetPoint H = NetPoint(c, h), L = NetPoint(c, l);
      // An untouched edge waits until one end is used, so that the region around a ring is painted
      // before the ring.
      if (e.high > e.low) {
        if (H.flags & kPointUsed) {
          if (int16_t err = XYZContourFill__BuildEdgePaths(c, i, 0)) return err;
          work = true;
        } else if (L.flags & kPointUsed) {
          if (int16_t err = XYZContourFill__BuildEdgePaths(c, i, 1)) return err;
          work = true;
        }
      } else if (H.tick > e.low) {
        if (int16_t err = XYZContourFill__BuildEdgePaths(c, i, 1)) return err;
        work = true;
      } else if (L.tick < e.high - 1) {
        if (int16_t err = XYZContourFill__BuildEdgePaths(c, i, 0)) return err;
        // No level lies between equal ticks, so the used mark spreads across the edge without a
        // trace.
        work = true;
      } else if (H.tick == L.tick && ((H.flags & kPointUsed) != 0) != ((L.flags & kPointUsed) != 0)) {
        NetPoint(c, (H.flags & kPointUsed) ? l : h).flags |= kPointUsed;
        c->progress++;
        work = true;
      }
    }
  }
  return 0;
}

// Needs a finished net. The order matters: BuildBottom sets bottomLevel for the loop and marks the
// first used points, and the outline regions must be done before the inner ones spread from them.
int16_t XYZContourFill__Build(tContourStuff* c) {
  XYZPoints__ClearPointUsedFlags(c);
  c->progress = 0;
  if (!(c->netState & kNetTicksSet)) {
    const int32_t at = GetItemOffset(theTickList, 0, kZTickListId);
    if (at <= 0) return ListError ? ListError : int16_t(kListNoItem);
    c->zTickOffset = uint32_t(at);
    XYZPoints__SetPointTickIndexes(c);
    XYZEdges__SetEdgeTickIndexes(c);
    c->netState |= kNetTicksSet;
  }
  if (EdgeShortCircut) return 0;
  const int16_t top = int16_t(c->levelCount - 1);
  if (int16_t err = BuildBottom(c)) return err;
  c->fromAbove = 0;
  // Each level above the outline's lowest band, from the bottom up.
  for (int16_t L = c->bottomLevel; L < top; L++) {
    c->level = int16_t(L + 1);
    if (int16_t err = XYZContourFill__BuildOutPaths(c)) return err;
  }
  return XYZContourFill__BuildInPaths(c);
}
