// Contour lines (see contour_lines.h).
#include "chart/kinds/contour/contour_lines.h"

#include <cstring>

#include "chart/axes/part_elements.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_exceptions.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/contour/contour_bands.h"
#include "chart/kinds/contour/contour_labels.h"
#include "chart/kinds/contour/net_edges.h"
#include "drawkit/poly_builder.h"

namespace {

tEdge& Edge(tContourStuff* c, uint32_t i) { return NetEdges(c)[i]; }
tNetPoint& NetPoint(tContourStuff* c, uint32_t i) { return NetPoints(c)[i]; }

bool OnLevel(const tNetPoint& p) { return (p.flags & kPointOnLevel) != 0; }

// The walk round a flat pit: one step about the pivot.
void BasinStep(tContourStuff* c) {
  // pathEnd has to be the end of pathEdge that lies at pathPivot, because the links are read from
  // that end. The last line of the step restores this for the edge it arrives at.
  tEdgeEnd& at = Edge(c, c->pathEdge).end[c->pathEnd];
  uint32_t next;
  if (at.link1 >= 0) {
    next = uint32_t(at.link1);
  } else {
    // Round the pivot through link 2 to the outline edge.
    uint32_t e = c->pathEdge;
    // Without a link 1 the turn has reached the outline, so it follows link 2 back to the outline
    // edge on the other side of the fan. That makes the turn cyclic: with edges a, b, c in link 1
    // order, the step after c is a. The guard ends the search on a net whose links run in a ring.
    for (int32_t guard = 0; guard <= EdgeCount(c); guard++) {
      const tEdgeEnd& end = Edge(c, e).end[EndAt(Edge(c, e), c->pathPivot)];
      if (end.link2 < 0) break;
      e = uint32_t(end.link2);
    }
    next = e;
  }
  c->pathEdge = next;
  c->pathEnd = int16_t(EndAt(Edge(c, next), c->pathPivot));
}

// Tests whether the segment from the pivot to the far point of the path edge belongs to the flat
// pit. The pivot's own flag is not looked at; BuildABasinBottom starts from a pivot that is on its
// level.
bool FarIsFlatPartner(tContourStuff* c, const tNetPoint& pivot) {
  const tNetPoint& far = NetPoint(c, PathOther(c));
  return far.tick == pivot.tick && OnLevel(far);
}

// The visited mark keeps BuildBasinBottoms from building the same flat pit again from each of its
// other points.
int16_t AddPoint(tContourStuff* c, uint32_t point) {
  NetPoint(c, point).flags |= kPointPitVisited;
  c->curPoint = NetPoint(c, point).lp;
  return ContourPathPoint(c);
}

}  // namespace

int16_t XYZContourLine__StartContourPath(tContourStuff* c) { return OpenPath(c); }
int16_t XYZContourLine__ContourPathPoint(tContourStuff* c) { return AddPathPoint(c); }

int16_t XYZContourLine__EndContourPath(tContourStuff* c) {
  const int16_t part = LevelLabelled(c, c->level) ? kLabelledLinePart : kLinePart;
  const int16_t series = int16_t(c->level + 2);
  GraphicElement g{};
  if (int16_t err = ReadContourGraphic(part, 1, &g)) {
    // The item that the path has been filling is still open, and the normal close further down is
    // not reached from here.
    ClosePolyListItem();
    return err;
  }
  SetValueException(reinterpret_cast<uint8_t*>(&g), series, part);
  g.fillPattern = 1;
  const int32_t count = ClosePolyListItem();
  if (count <= 0) return 0;
  if (count == 1) return XYZContourLine__BuildContourLineDot(c, &g, part);
  const int32_t n = MakeContourPolygon(&g, int32_t(c->polyItem), part, series);
  if (n < 0) return kChartNoMemory;
  // Ticks go to lines traced while labelPass is 0, that is during XYZContourFill__Build; Build
  // sets it to 1 before the pits and saddles. The far point of the last path edge decides: with
  // its outline at 5, lines of levels up to 5 get ticks and a line of level 6 gets none.
  if ((c->options.bits & kContourDTicks) && c->labelPass == 0) {
    const tNetPoint& low = NetPoint(c, PathOther(c));
    if ((low.flags & kPointDepression) && low.outline >= c->level)
      return XYZContourLine__BuildDTicks(c, int16_t(n));
  }
  return 0;
}

int16_t XYZContourLine__BuildContourLineDot(tContourStuff* c, const GraphicElement* graphic, int16_t part) {
  // A dot centred outside the plot frame is left out, and that is not an error.
  if (!LPtInRect(&theChart.plotFrame, c->lastPoint)) return 0;
  GraphicElement g = *graphic;
  g.fillPattern = g.linePattern;
  g.fillForeColor = g.lineForeColor;
  g.fillBackColor = g.lineBackColor;
  // Half the pen width serves as the radius, so the dot is as wide as the line: a width of 6 gives
  // r = 3 and a box from p - 3 to p + 3.
  g.penWidth = int16_t(g.penWidth / 2);
  int16_t n = -1;
  if (NewPartElement(kKindOval, &n)) return kChartNoMemory;
  ElementRec* e = ElementAt(theEHH, n);
  const int32_t r = g.penWidth;
  const LargePoint p = c->lastPoint;
  SetRectPart(e, LargeRect{p.v - r, p.h - r, p.v + r, p.h + r});
  e->attr.graphic = g;
  e->flags |= kElemDataPoint;
  SetChartInfo(n, int16_t(-part), int16_t(c->level + 2), 0);
  return 0;
}

int16_t XYZContourLine__FirstBasinEdge(tContourStuff* c) {
  const tNetPoint pivot = NetPoint(c, c->pathPivot);
  // Turns past the flat partners the start edge may lie among, so that NextBasinEdge finds the
  // first partner after a gap, an edge on the rim of the flat area. If every neighbour is a
  // partner there is no gap, and the guard ends the turn.
  for (int32_t guard = 0; guard <= EdgeCount(c) && FarIsFlatPartner(c, pivot); guard++) BasinStep(c);
  return XYZContourLine__NextBasinEdge(c);
}

int16_t XYZContourLine__NextBasinEdge(tContourStuff* c) {
  const tNetPoint pivot = NetPoint(c, c->pathPivot);
  // The step comes before the test, so the edge just walked is tried last. It is taken again only
  // when the pivot has no other partner, and the walk then goes back along it.
  for (int32_t guard = 0; guard <= EdgeCount(c); guard++) {
    BasinStep(c);
    if (FarIsFlatPartner(c, pivot)) break;
  }
  // The edge stays the same but is now seen from its far end: the partner becomes the pivot, and
  // the next turn starts from this edge.
  c->pathPivot = PathOther(c);
  c->pathEnd = int16_t(c->pathEnd ^ 1);
  return 0;
}

int16_t XYZContourLine__BuildABasinBottom(tContourStuff* c, int32_t edge, int16_t end) {
  const uint32_t p = Edge(c, uint32_t(edge)).end[end].point;
  NetPoint(c, p).flags |= kPointPitVisited;
  c->level = NetPoint(c, p).tick;
  // This flag is set only where a neighbour shares the tick and both lie on the level. The basin
  // walk needs such a partner, since NextBasinEdge would otherwise stop at whatever edge its guard
  // runs out on.
  if (NetPoint(c, p).flags & kPointFlatOnLevel) {
    c->pathEdge = uint32_t(edge);
    c->pathEnd = end;
    c->pathPivot = p;
    XYZContourLine__FirstBasinEdge(c);
    // The walk ends when it comes to this edge again, in either direction. A pit of just two
    // points p and q gives the path p, q, p.
    const uint32_t remembered = c->pathEdge;
    if (int16_t err = StartContourPath(c)) return err;
    if (int16_t err = AddPoint(c, PathOther(c))) return err;
    if (int16_t err = AddPoint(c, c->pathPivot)) return err;
    for (int32_t guard = 0; guard <= EdgeCount(c); guard++) {
      XYZContourLine__NextBasinEdge(c);
      if (int16_t err = AddPoint(c, c->pathPivot)) return err;
      if (c->pathEdge == remembered) break;
    }
    return EndContourPath(c);
  }
  // A pit of a single point is a path with that point given twice; EndContourPath makes a dot when
  // the closed item counts one point.
  c->curPoint = NetPoint(c, p).lp;
  if (int16_t err = StartContourPath(c)) return err;
  if (int16_t err = ContourPathPoint(c)) return err;
  if (int16_t err = ContourPathPoint(c)) return err;
  return EndContourPath(c);
}

int16_t XYZContourLine__BuildBasinBottoms(tContourStuff* c) {
  const int32_t n = EdgeCount(c);
  for (int32_t i = 0; i < n; i++)
    for (int16_t k = 0; k < 2; k++) {
      const tEdge& e = Edge(c, uint32_t(i));
      if (e.flags & kEdgeDead) break;
      const uint16_t f = NetPoint(c, e.end[k].point).flags;
      // A pit lies on the level with nothing lower beside it and something higher: a neighbour of
      // higher tick, or one of the same tick that is off the level (kPointFlatInBand). A point
      // whose neighbours are all flat on the level is inside the flat area and starts no walk.
      if ((f & kPointOnLevel) && !(f & kPointLowerNeighbour) && !(f & kPointPitVisited) &&
          (f & (kPointHigherNeighbour | kPointFlatInBand)))
        if (int16_t err = XYZContourLine__BuildABasinBottom(c, i, k)) return err;
    }
  return 0;
}

int16_t XYZContourLine__BuildSaddleBottoms(tContourStuff* c) {
  const int32_t n = EdgeCount(c);
  for (int32_t i = 0; i < n; i++) {
    const tEdge e = Edge(c, uint32_t(i));
    // A border edge has a triangle on one side only, so it cannot lie between two higher sides.
    if (e.flags & (kEdgeDead | kEdgeBorder)) continue;
    const tNetPoint &A = NetPoint(c, e.end[0].point), &B = NetPoint(c, e.end[1].point);
    auto saddleEnd = [](const tNetPoint& p) {
      return (p.flags & kPointOnLevel) && (p.flags & kPointLowerNeighbour) &&
             (p.flags & (kPointHigherNeighbour | kPointFlatInBand));
    };
    if (A.tick != B.tick || !saddleEnd(A) || !saddleEnd(B)) continue;
    bool saddle = true;
    // The links at both ends lead to the third points of the two triangles beside the edge, and
    // each of those must be higher. With the edge at tick 4, third points at 5 and 6 give a line;
    // one at 3, or another point on level 4, gives none.
    for (int k = 0; k < 2 && saddle; k++)
      for (int32_t link : {e.end[k].link1, e.end[k].link2}) {
        if (link < 0) continue;
        const tEdge& f = Edge(c, uint32_t(link));
        const tNetPoint& far = NetPoint(c, f.end[EndAt(f, e.end[k].point) ^ 1].point);
        if (far.tick < A.tick || (far.tick == A.tick && OnLevel(far))) saddle = false;
      }
    if (!saddle) continue;
    c->level = A.tick;
    if (int16_t err = StartContourPath(c)) return err;
    c->pathEdge = uint32_t(i);
    c->pathEnd = 0;
    c->pathPivot = e.end[0].point;
    c->curPoint = A.lp;
    if (int16_t err = ContourPathPoint(c)) return err;
    c->pathEnd = 1;
    c->pathPivot = e.end[1].point;
    c->curPoint = B.lp;
    if (int16_t err = ContourPathPoint(c)) return err;
    if (int16_t err = EndContourPath(c)) return err;
  }
  return 0;
}

int16_t XYZContourLine__DrawOutline(tContourStuff* c) {
  const int32_t item = OpenPolyListItem();
  if (item < 0) return kChartNoMemory;
  const int16_t err = WalkOutline(c, [](tContourStuff* c, uint32_t point, bool) -> int16_t {
    return AddPolyListItem(NetPoints(c)[point].lp) ? kChartNoMemory : 0;
  });
  if (err) {
    ClosePolyListItem();
    return err;
  }
  if (ClosePolyListItem() <= 0) return 0;
  GraphicElement g{};
  if (int16_t err = ReadContourGraphic(kNetPart, 2, &g)) return err;
  g.fillPattern = 1;
  int16_t n = -1;
  if (NewPartElement(kKindChartPolygon, &n)) return kChartNoMemory;
  FinishPolyPart(n, item, g, int16_t(-kNetPart), 2);
  return 0;
}

// With all 0 the border edges are left out, as BuildBottom wants; otherwise the whole net is
// drawn. Each edge adds both of its ends to one shared item, so the net becomes a single element.
int16_t XYZContourLine__DrawEdges(tContourStuff* c, int16_t all) {
  GraphicElement g{};
  if (int16_t err = ReadContourGraphic(kNetPart, 1, &g)) return err;
  g.fillPattern = 1;
  const int32_t item = OpenPolyListItem();
  if (item < 0) return kChartNoMemory;
  const int32_t n = EdgeCount(c);
  for (int32_t i = 0; i < n; i++) {
    const tEdge& e = Edge(c, uint32_t(i));
    if (!all && (e.flags & kEdgeBorder)) continue;
    if (AddPolyListItem(NetPoint(c, e.end[0].point).lp) || AddPolyListItem(NetPoint(c, e.end[1].point).lp)) {
      ClosePolyListItem();
      return kChartNoMemory;
    }
  }
  if (ClosePolyListItem() <= 0) return 0;
  int16_t element = -1;
  if (NewPartElement(kKindChartPolyLine, &element)) return kChartNoMemory;
  FinishPolyPart(element, item, g, int16_t(-kNetPart), 1);
  return 0;
}

int16_t XYZContourLine__BuildBottom(tContourStuff* c) {
  if (theGeneral.flags & 0x100)
    if (int16_t err = DrawOutline(c)) return err;
  if (c->options.bits & kContourEdges)
    if (int16_t err = XYZContourLine__DrawEdges(c, 0)) return err;
  // The marks are made whether or not the outline and the edges are drawn.
  XYZContourLine__MarkBottom(c);
  return 0;
}

void XYZContourLine__MarkBottom(tContourStuff* c) {
  // The largest int16_t serves as "nothing yet": ticks 4, 2 and 7 leave 2, and a walk that lowers
  // it nowhere ends as -1.
  c->bottomLevel = 32767;
  WalkOutline(c, [](tContourStuff* c, uint32_t point, bool) -> int16_t {
    tNetPoint& p = NetPoints(c)[point];
    p.flags |= kPointUsed;
    if (p.tick < c->bottomLevel) c->bottomLevel = p.tick;
    return 0;
  });
  if (c->bottomLevel == 32767) c->bottomLevel = -1;
}

int16_t XYZContourLine__Build(tContourStuff* c) {
  c->labelPass = 0;
  if (int16_t err = XYZContourFill__Build(c)) return err;
  c->labelPass = 1;
  // With EdgeShortCircut set, IXYZEdges can let a net through that failed its check. The pit and
  // saddle walks depend on consistent links, so they are passed over and the bare edges are drawn
  // in their place.
  if (EdgeShortCircut) {
    if (int16_t err = XYZContourLine__DrawEdges(c, 1)) return err;
    return XYZContourLine__BuildContourLabels(c);
  }
  if (int16_t err = XYZContourLine__BuildBasinBottoms(c)) return err;
  if (int16_t err = XYZContourLine__BuildSaddleBottoms(c)) return err;
  return XYZContourLine__BuildContourLabels(c);
}
