// The triangulated net (see net_edges.h).
#include "chart/kinds/contour/net_edges.h"

#include <cmath>
#include <cstring>
#include <set>
#include <unordered_map>
#include <utility>

#include "chart/engine/chart_state.h"
#include "chart/kinds/3d/scene.h"
#include "chart/kinds/contour/net_points.h"
#include "foundation/maths.h"
#include "foundation/memreserve.h"
#include "platform/events/input.h"

namespace {

// The edges of the net being built by their two points, in place of a scan
// of the whole edge array for each new edge.
std::unordered_map<uint64_t, int32_t> gEdgeIndex;
// The smaller index goes into the upper half, so an edge has the same key in both directions: (7,
// 2) and (2, 7) both put 2 above 7.
uint64_t EdgeKey(uint32_t a, uint32_t b) {
  return a < b ? (uint64_t(a) << 32) | b : (uint64_t(b) << 32) | a;
}

// The edge ends of the net being built that still have an unknown link,
// by point and then edge: the next pivot is the first of them whose point
// is not yet used, which is what a scan of the edges from the first open
// one finds, without the scan.
std::set<std::pair<uint32_t, int32_t>> gOpenEnds;

// Null when the edge does not touch the point. The edge index itself is not checked here.
tEdgeEnd* EndOf(tContourStuff* c, int32_t edge, uint32_t point) {
  tEdge& e = NetEdges(c)[edge];
  const int k = EndAt(e, point);
  return k < 0 ? nullptr : &e.end[k];
}

// Fills a link only while it is unknown, so the first triangle to claim a side keeps it. An end
// with both links known, kLinkOutline included, is no longer open and leaves gOpenEnds.
void SetLink(tContourStuff* c, int32_t edge, uint32_t point, int which, int32_t value) {
  tEdgeEnd* end = EndOf(c, edge, point);
  if (!end) return;
  // The ends lie in a packed record: the link is read and set as a field.
  if ((which == 1 ? end->link1 : end->link2) != kLinkUnknown) return;
  if (which == 1) end->link1 = value;
  else end->link2 = value;
  if (end->link1 != kLinkUnknown && end->link2 != kLinkUnknown) gOpenEnds.erase({uint32_t(end->point), edge});
}

// Links triangle A, B, C (edges e = AB, f = AC, g = BC) found on side 1 of
// A→B; swapped exchanges link 1 and link 2 (the mirror, side 0).
void LinkTriangle(tContourStuff* c, uint32_t A, uint32_t B, uint32_t C, int32_t e, int32_t f, int32_t g,
                  bool swapped) {
  // At each corner one edge leads to the other by link 1 and the other leads back by link 2: at A,
  // e goes to f and f returns to e. All three corners are linked, giving the closed ring that
  // CheckNetwork follows.
  const int one = swapped ? 2 : 1, two = swapped ? 1 : 2;
  SetLink(c, e, A, one, f);
  SetLink(c, f, A, two, e);
  SetLink(c, f, C, one, g);
  SetLink(c, g, C, two, f);
  SetLink(c, g, B, one, e);
  SetLink(c, e, B, two, g);
}

const Point3d& PointOf(tContourStuff* c, uint32_t i) { return NetPoints(c)[i].p; }

// The smaller point is put at end 0, and CheckNetwork relies on that. The result is the new edge's
// index or an error code negated, so callers test for a negative value.
int32_t AppendEdge(tContourStuff* c, uint32_t a, uint32_t b) {
  tEdge e{};
  e.end[0].point = a < b ? a : b;
  e.end[1].point = a < b ? b : a;
  for (tEdgeEnd& end : e.end) end.link1 = end.link2 = kLinkUnknown;
  const int32_t index = EdgeCount(c);
  if (int16_t err = WithEdgeFill(c, [&](tFillHandleControl* fill) { return FillHandle(fill, &e, sizeof e); }))
    return -err;
  if (MemOK()) return -kChartNoMemory;
  gEdgeIndex[EdgeKey(a, b)] = index;
  return index;
}

}  // namespace

// Measures in the plane of X and Y; the height takes no part in the triangulation.
double PointSquaredDistance(const Point3d* a, const Point3d* b) {
  const double dx = a->x - b->x, dy = a->y - b->y;
  return dx * dx + dy * dy;
}

double PointDistance(const Point3d* a, const Point3d* b) { return std::sqrt(PointSquaredDistance(a, b)); }

bool PointInCircle(const CircleRec* circle, const Point3d* p) {
  // Strictly inside: a point on the rim counts as outside.
  const double dx = p->x - circle->centreX, dy = p->y - circle->centreY;
  return circle->radius * circle->radius > dx * dx + dy * dy;
}

// Gives the cosine of the angle at a between b and c, which falls as the angle widens, or a NaN
// when c lies on the wrong side of b. With a at the origin, b = (0, 1) and c = (1, 0) give 0, and
// the two exchanged give the NaN. Points in one line pass the side test.
double PointAngle(const Point3d* a, const Point3d* b, const Point3d* c) {
  const double ux = b->x - a->x, uy = b->y - a->y, wx = c->x - a->x, wy = c->y - a->y;
  if (wx * uy - wy * ux < 0) return Nan(1);
  return (ux * wx + uy * wy) / std::sqrt((ux * ux + uy * uy) * (wx * wx + wy * wy));
}

// A side other than 0 makes the first circle through P and Q, its sign choosing where the centre
// lies. Side 0 moves the centre farther out, and returns 0 once the circle at the limit has been
// handed out.
int16_t NewCircle(CircleRec* k, int16_t side) {
  if (side != 0) {
    const double d = PointDistance(&k->P, &k->Q);
    // S is at right angles to PQ and a third long, so this t puts the first centre d / 2 from the
    // midpoint. For P = (0, 0) and Q = (2, 0) on side 1, t is 3 and S is (0, -1/3): centre (1,
    // -1), radius the root of 2. The next call doubles t, which moves the centre to (1, -2) unless
    // the limit cuts in.
    k->t = 1.5 * d;
    k->M = MakePoint3d((k->P.x + k->Q.x) / 2, (k->P.y + k->Q.y) / 2, 0);
    k->S = MakePoint3d((k->Q.y - k->P.y) / (2 * k->t), (k->P.x - k->Q.x) / (2 * k->t), 0);
    if (side < 0) k->S.x = -k->S.x, k->S.y = -k->S.y;
    k->atLimit = 0;
    // fmax keeps the root real when P and Q are more than 2R apart; L is then 0 and the first
    // circle is also the last.
    k->L = std::sqrt(std::fmax(0.0, k->R * k->R - d * d / 4));
  } else {
    if (k->atLimit) return 0;
    k->t *= 2;
  }
  // The circle at the limit is still returned for one search; only the call after it gives 0.
  if (k->t >= k->L) {
    k->t = k->L;
    k->atLimit = 1;
  }
  k->centreX = k->M.x + k->t * k->S.x;
  k->centreY = k->M.y + k->t * k->S.y;
  const double dx = k->P.x - k->centreX, dy = k->P.y - k->centreY;
  k->radius = std::sqrt(dx * dx + dy * dy);
  return 1;
}

// Gives the index of the next unused point strictly inside the circle, or -1. It walks down the
// points from start and then up, keeping its place in s, so repeated calls with one record yield
// the points one by one. The circle is read only while phase is 0; another circle needs a fresh
// record.
int32_t XYZEdges__CircleSearch(tContourStuff* c, CircleSearchRec* s, int32_t start, int32_t excluded,
                               const CircleRec* circle) {
  c->circleSearches++;
  const tNetPoint* p = NetPoints(c);
  if (s->phase == 0) {
    s->current = start;
    s->centreX = circle->centreX;
    s->centreY = circle->centreY;
    s->radius = circle->radius;
    s->top = s->centreY + s->radius;
    s->bottom = s->centreY - s->radius;
    s->left = s->centreX - s->radius;
    s->right = s->centreX + s->radius;
    s->highestYOrder = 2147483647;
    s->lowestIndex = 0;
    s->lowestYOrder = 0;
    s->highestIndex = c->pointCount - 1;
    s->phase = 1;
  }
  // 1 found, 0 go on, -1 the search is over.
  auto examine = [&](int32_t i) -> int {
    c->circleSteps++;
    // A used point already has its whole fan of triangles, so it can take no part in a new one.
    if (i == excluded || (p[i].flags & kPointUsed)) return 0;
    const Point3d& q = p[i].p;
    // Relies on the points being sorted by x: on the way up, every later point is at least as far
    // right. The way down needs a start no farther right than the circle, which holds for the
    // callers, whose start lies on the rim.
    if (q.x > s->right) return -1;
    if (q.x < s->left) {
      // Every lower index is at least as far left, so raising the limit ends the walk down.
      s->lowestIndex = i + 1;
      return 0;
    }
    if (p[i].yOrder < s->lowestYOrder || p[i].yOrder > s->highestYOrder) return 0;
    if (q.y > s->top) {
      // yOrder acts as the rank by y: a point of rank 40 above the circle rules out the ranks
      // beyond it, and the limit becomes 39. Later points are then dropped by rank, before their y
      // is compared.
      s->highestYOrder = p[i].yOrder - 1;
      return 0;
    }
    if (q.y < s->bottom) {
      s->lowestYOrder = p[i].yOrder + 1;
      return 0;
    }
    const double dx = q.x - s->centreX, dy = q.y - s->centreY;
    return s->radius * s->radius > dx * dx + dy * dy ? 1 : 0;
  };
  if (s->phase == 1) {
    while (s->current > s->lowestIndex) {
      s->current--;
      const int r = examine(s->current);
      if (r > 0) return s->current;
      if (r < 0) return -1;
    }
    // The upward walk begins at start again. Both walks move before they look, so start itself is
    // not examined.
    s->current = start;
    s->phase = 2;
  }
  while (s->current < s->highestIndex) {
    s->current++;
    const int r = examine(s->current);
    if (r > 0) return s->current;
    if (r < 0) return -1;
  }
  return -1;
}

int32_t XYZEdges__FindEdge(tContourStuff* c, uint32_t a, uint32_t b) {
  const auto it = gEdgeIndex.find(EdgeKey(a, b));
  if (it == gEdgeIndex.end()) return -1;
  // A dead edge counts as absent. NewEdge then makes a fresh one, and the index entry changes to
  // it.
  return (NetEdges(c)[it->second].flags & kEdgeDead) ? -1 : it->second;
}

int32_t XYZEdges__NewEdge(tContourStuff* c, uint32_t a, uint32_t b) {
  const int32_t found = XYZEdges__FindEdge(c, a, b);
  if (found >= 0) return found;
  const int32_t made = AppendEdge(c, a, b);
  // Both ends begin with unknown links, so each is a possible place to go on from in
  // FindNextPoint.
  if (made >= 0) gOpenEnds.insert({a, made}), gOpenEnds.insert({b, made});
  return made;
}

// Makes the edge without looking for an existing one, since ITableEdges asks for each edge once.
// It is not entered in gOpenEnds either, as the table links its triangles cell by cell.
int32_t XYZEdges__NextTableEdge(tContourStuff* c, uint32_t a, uint32_t b) { return AppendEdge(c, a, b); }

// A point strictly inside the circle with p0 and the candidate as its diameter is nearer to p0
// than the candidate, so each replacement shortens the edge and the loop must end. An edge whose
// diameter circle is empty belongs to the Delaunay triangulation, which makes it a valid first
// edge. The search starts from point 1, so p0 must be another point; BuildEdges passes 0.
int32_t XYZEdges__GetFirstNeighbor(tContourStuff* c, uint32_t p0) {
  int32_t candidate = 1;
  for (;;) {
    CircleRec circle{};
    const Point3d& a = PointOf(c, p0);
    const Point3d& b = PointOf(c, uint32_t(candidate));
    circle.centreX = (a.x + b.x) / 2;
    circle.centreY = (a.y + b.y) / 2;
    circle.radius = PointDistance(&a, &b) / 2;
    CircleSearchRec search{};
    const int32_t found = XYZEdges__CircleSearch(c, &search, candidate, int32_t(p0), &circle);
    if (found < 0) return candidate;
    candidate = found;
  }
}

// Leaves in candidate the point that completes a triangle with pivot and pivotOther on the given
// side, or -1. The circle through both points grows until it holds a usable one. On that side,
// points inside the circle see the edge under a wider angle than points outside, so the widest
// angle found in it is the widest of all, which is the Delaunay choice.
int16_t XYZEdges__NextNeighbor(tContourStuff* c, int16_t side) {
  const uint32_t P = c->pivot, Q = c->pivotOther;
  CircleRec circle{};
  circle.P = PointOf(c, P);
  circle.Q = PointOf(c, Q);
  circle.R = c->searchRadius.get();
  NewCircle(&circle, side ? 1 : -1);
  c->candidate = -1;
  for (;;) {
    int32_t best = -1;
    // Above any cosine, so the first point on the proper side is taken whatever its angle.
    double bestCos = 2.0;
    CircleSearchRec search{};
    for (;;) {
      const int32_t C = XYZEdges__CircleSearch(c, &search, int32_t(P), int32_t(P), &circle);
      if (C < 0) break;
      if (uint32_t(C) == Q || uint32_t(C) == P) continue;
      const Point3d* pc = &PointOf(c, uint32_t(C));
      // Exchanging P and Q turns the side test of PointAngle round for side 0. Points on the wrong
      // side come back as a NaN and are passed over.
      const double cosine = side ? PointAngle(pc, &circle.P, &circle.Q) : PointAngle(pc, &circle.Q, &circle.P);
      if (std::isnan(cosine)) continue;
      if (cosine < bestCos) {
        best = C, bestCos = cosine;
      } else if (cosine == bestCos) {
        const Point3d* pb = &PointOf(c, uint32_t(best));
        // Points on one circle with P and Q can tie. The newcomer then wins only if it is both
        // nearer to Q and farther from P than the best so far.
        if (PointSquaredDistance(pb, &circle.Q) > PointSquaredDistance(pc, &circle.Q) &&
            PointSquaredDistance(pc, &circle.P) > PointSquaredDistance(pb, &circle.P))
          best = C;
      }
    }
    if (best >= 0) {
      c->candidate = best;
      return 0;
    }
    // No larger circle is left, so candidate stays -1, which FindPointEdges takes as the outline.
    if (!NewCircle(&circle, 0)) return 0;
  }
}

int16_t XYZEdges__UpdateTriangleEdges(tContourStuff* c, int16_t side) {
  const uint32_t P = c->pivot, Q = c->pivotOther, R = uint32_t(c->candidate);
  const int32_t PR = XYZEdges__NewEdge(c, P, R);
  if (PR < 0) return kContourNoTriangleEdge;
  const int32_t QR = XYZEdges__NewEdge(c, Q, R);
  if (QR < 0) return kContourNoTriangleEdge;
  // Side 0 links the triangle in mirror image. curEdge then moves on to the edge from the pivot to
  // the candidate, so that the next search turns further about the same pivot.
  LinkTriangle(c, P, Q, R, int32_t(c->curEdge), PR, QR, side == 0);
  c->curEdge = uint32_t(PR);
  return 0;
}

int16_t XYZEdges__FindPointEdges(tContourStuff* c) {
  const uint32_t P = c->pivot;
  const uint32_t startEdge = c->curEdge;
  // Builds the fan about the pivot on side 1 and then on side 0, both from the same start edge. If
  // the fan closes on side 1, its last triangle fills the start edge's link 2 and side 0 stops at
  // once; if side 1 ran into the outline, side 0 builds the rest.
  for (int16_t side : {1, 0}) {
    c->curEdge = startEdge;
    for (;;) {
      tEdgeEnd* at = EndOf(c, int32_t(c->curEdge), P);
      // A known link means the fan has met a triangle that is already there, or the outline.
      if ((side ? at->link1 : at->link2) != kLinkUnknown) break;
      const tEdge& e = NetEdges(c)[c->curEdge];
      c->pivotOther = e.end[EndAt(e, P) ^ 1].point;
      if (int16_t err = XYZEdges__NextNeighbor(c, side)) return err;
      if (c->candidate < 0) {
        // The empty side is link 1 at one end of the edge and link 2 at the other. Both are closed
        // together, so the side is not searched again from the other point.
        SetLink(c, int32_t(c->curEdge), P, side ? 1 : 2, kLinkOutline);
        SetLink(c, int32_t(c->curEdge), c->pivotOther, side ? 2 : 1, kLinkOutline);
        break;
      }
      if (NetPoints(c)[c->candidate].flags & kPointUsed) break;
      if (int16_t err = XYZEdges__UpdateTriangleEdges(c, side)) return err;
    }
  }
  return 0;
}

int16_t XYZEdges__FindNextPoint(tContourStuff* c) {
  const tNetPoint* p = NetPoints(c);
  while (!gOpenEnds.empty() && (p[gOpenEnds.begin()->first].flags & kPointUsed)) gOpenEnds.erase(gOpenEnds.begin());
  if (gOpenEnds.empty()) {
    c->firstOpenEdge = uint32_t(EdgeCount(c));
    return -1;
  }
  // The set is ordered by point and then edge, so this is the lowest-numbered unused point that
  // still has an open end.
  c->pivot = gOpenEnds.begin()->first;
  c->curEdge = uint32_t(gOpenEnds.begin()->second);
  return 0;
}

int16_t XYZEdges__BuildEdges(tContourStuff* c) {
  gEdgeIndex.clear();
  gOpenEnds.clear();
  const int32_t first = XYZEdges__GetFirstNeighbor(c, 0);
  const int32_t e = XYZEdges__NewEdge(c, 0, uint32_t(first));
  if (e < 0) return kChartNoMemory;
  XYZPoints__ClearPointUsedFlags(c);
  c->pivot = 0;
  c->curEdge = uint32_t(e);
  c->firstOpenEdge = 0;
  do {
    c->progress++;
    // Marked before its fan is built, and it stays marked: from here on CircleSearch no longer
    // offers this point, since the coming call completes all its triangles.
    NetPoints(c)[c->pivot].flags |= kPointUsed;
    if (int16_t err = XYZEdges__FindPointEdges(c)) return err;
  } while (XYZEdges__FindNextPoint(c) == 0);
  return EdgeCount(c) < 3 ? kContourBadNet : 0;
}

namespace {

// The power of two by which the net's X and Y are divided while it is
// triangulated: the circles of the search reach a thousand times the
// plane's span and square their radii, which passes the largest double for
// points near it. Dividing by a power of two and multiplying back is exact
// (but for values far below the span, which lose digits no one sees).
int PlaneScale(tContourStuff* c) {
  // The axis ends count along with the points because searchRadius is taken from the axes. A
  // largest value of 2^500 gives 20; anything below 2^481 gives 0 and leaves the plane as it is.
  double largest = std::fmax(std::fmax(std::fabs(AxisX.maximum.get()), std::fabs(AxisX.minimum.get())),
                             std::fmax(std::fabs(AxisY.maximum.get()), std::fabs(AxisY.minimum.get())));
  const tNetPoint* p = NetPoints(c);
  for (int32_t i = 0; i < c->pointCount; i++)
    largest = std::fmax(largest, std::fmax(std::fabs(p[i].p.x), std::fabs(p[i].p.y)));
  constexpr int kRoom = 480;  // 2^480 squared, times a thousand squared, stays finite
  return largest > 0 && std::isfinite(largest) && std::ilogb(largest) > kRoom ? std::ilogb(largest) - kRoom : 0;
}

void ScalePlane(tContourStuff* c, int exponent) {
  if (exponent == 0) return;
  tNetPoint* p = NetPoints(c);
  for (int32_t i = 0; i < c->pointCount; i++) {
    p[i].p.x = std::ldexp(p[i].p.x, exponent);
    p[i].p.y = std::ldexp(p[i].p.y, exponent);
  }
}

}  // namespace

int16_t XYZEdges__IXYZEdges(tContourStuff* c) {
  if (int16_t err = XYZPoints__IXYZPoints(c)) return err;
  if (!WithEdgeFill(c, [c](tFillHandleControl* fill) { return InitFillHandle(fill, c->pointCount * int32_t(sizeof(tEdge))); }))
    return kChartNoMemory;
  // Worked out before any point changes, and applied to searchRadius as well as to the points so
  // that the two stay in proportion. If the wider axis runs from 0 to 10, the radius is 1000 * 10
  // / 2 = 5000 before scaling.
  const int scale = PlaneScale(c);
  // Where long double is wider than double, two huge ends of opposite sign can be subtracted
  // without overflow.
  const long double wide = std::fabs(static_cast<long double>(AxisX.maximum.get()) - AxisX.minimum.get());
  const long double high = std::fabs(static_cast<long double>(AxisY.maximum.get()) - AxisY.minimum.get());
  c->searchRadius.set(double(std::ldexp(1000 * std::fmax(wide, high) / 2, -scale)));
  c->circleSearches = c->circleSteps = 0;
  ScalePlane(c, -scale);
  int16_t err = XYZEdges__BuildEdges(c);
  gEdgeIndex.clear();
  gOpenEnds.clear();
  // The edge array is finished even after an error, because with EdgeShortCircut set the function
  // may still return 0 and the edges found so far get drawn.
  c->edges = WithEdgeFill(c, EndFillHandle);
  WithEdgeFill(c, [c](tFillHandleControl* fill) { return fill->handle = c->edges; });
  if (!err) err = XYZEdges__CheckNetwork(c);
  // Undone before either return, so that the caller has the points in their own units whether or
  // not the net was good.
  ScalePlane(c, scale);
  if (err && EdgeShortCircut && c->edges) {
    ev::SysBeep(5);
    return 0;
  }
  return err;
}

// A diagonal avoids missing corners when the other pair is complete. Otherwise the pair with the
// larger sum of heights is joined, and a tie goes to B and D: heights 4 and 5 at A and E against 3
// and 2 give 9 over 5, so A and E are joined.
bool TableDiagonalJoinsAE(const tNetPoint* p, uint32_t a, uint32_t b, uint32_t d, uint32_t e) {
  auto missing = [p](uint32_t i) { return (p[i].flags & kPointMissing) != 0; };
  if ((missing(a) || missing(e)) && !missing(b) && !missing(d)) return false;
  if ((missing(b) || missing(d)) && !missing(a) && !missing(e)) return true;
  return p[a].p.z + p[e].p.z > p[b].p.z + p[d].p.z;
}

int16_t XYZEdges__ITableEdges(tContourStuff* c) {
  const int32_t C = theNumCategories, S = theNumSeries;
  c->progress = uint32_t(2 * (C - 1) + (S - 1));
  if (int16_t err = XYZPoints__ITablePoints(c)) return err;
  XYZPoints__InterpolateTablePoints(c);
  if (!WithEdgeFill(c, [c](tFillHandleControl* fill) { return InitFillHandle(fill, c->pointCount * int32_t(sizeof(tEdge))); }))
    return kChartNoMemory;
  gEdgeIndex.clear();
  // Points are numbered series by series: with 4 categories, category 2 of series 1 is point 6.
  auto at = [C](int32_t s, int32_t k) { return uint32_t(s * C + k); };
  int16_t err = 0;
  auto make = [&](uint32_t a, uint32_t b) {
    const int32_t e = XYZEdges__NextTableEdge(c, a, b);
    // The first error is kept, and the loops stop on it.
    if (e < 0 && !err) err = int16_t(-e);
    return e;
  };
  // The edges along the first series and the first category come first; each cell then adds its
  // diagonal and its two far sides. With 3 categories and 2 series that makes 2 + 1 + 2 * 3 = 9
  // edges, each made once.
  for (int32_t k = 0; k + 1 < C && !err; k++, c->progress++) make(at(0, k), at(0, k + 1));
  for (int32_t s = 0; s + 1 < S && !err; s++, c->progress++) make(at(s, 0), at(s + 1, 0));
  for (int32_t k = 0; k + 1 < C && !err; k++)
    for (int32_t s = 0; s + 1 < S && !err; s++, c->progress++) {
      const uint32_t a = at(s, k), b = at(s + 1, k), d = at(s, k + 1), e = at(s + 1, k + 1);
      const bool ae = TableDiagonalJoinsAE(NetPoints(c), a, b, d, e);
      const int32_t diagonal = ae ? make(a, e) : make(b, d);
      const int32_t bottom = make(b, e), right = make(d, e);
      if (err) break;
      // These two sides exist by now: ab from the first category or as the right side of the cell
      // one category back, ad from the first series or as the bottom of the cell one series back.
      // Changing the loop order or the edges laid first has to keep this true.
      const int32_t ab = XYZEdges__FindEdge(c, a, b), ad = XYZEdges__FindEdge(c, a, d);
      // Both triangles of the cell, each oriented so that its third point
      // lies on side 1 of its first edge.
      auto triangle = [&](uint32_t A, uint32_t B, uint32_t Cp, int32_t AB, int32_t AC, int32_t BC) {
        const Point3d &pa = NetPoints(c)[A].p, &pb = NetPoints(c)[B].p, &pc = NetPoints(c)[Cp].p;
        // Positive when the third point is on side 1 of A→B: A = (0, 0), B = (0, 1) and C = (1, 0)
        // give 1. Otherwise the first edge is taken from B to A, and AC and BC change places with
        // it.
        const double side = (pc.x - pa.x) * (pb.y - pa.y) + (pc.y - pa.y) * (pa.x - pb.x);
        if (side > 0)
          LinkTriangle(c, A, B, Cp, AB, AC, BC, false);
        else
          LinkTriangle(c, B, A, Cp, AB, BC, AC, false);
      };
      if (ae) {
        triangle(a, b, e, ab, diagonal, bottom);
        triangle(a, d, e, ad, diagonal, right);
      } else {
        triangle(b, a, d, ab, diagonal, ad);
        triangle(b, e, d, bottom, diagonal, right);
      }
    }
  gEdgeIndex.clear();
  c->edges = WithEdgeFill(c, EndFillHandle);
  WithEdgeFill(c, [c](tFillHandleControl* fill) { return fill->handle = c->edges; });
  if (err) return err;
  return XYZEdges__CheckNetwork(c);
}

int16_t XYZEdges__CheckNetwork(tContourStuff* c) {
  c->progress += 10;
  const int32_t n = EdgeCount(c);
  tEdge* edges = NetEdges(c);
  // Links that no triangle filled become the outline, so that from here on a negative link means
  // there is no triangle on that side.
  for (int32_t i = 0; i < n; i++)
    for (tEdgeEnd& end : edges[i].end) {
      if (end.link1 == kLinkUnknown) end.link1 = kLinkOutline;
      if (end.link2 == kLinkUnknown) end.link2 = kLinkOutline;
    }
  if (n < 3) return kContourBadNet;
  auto endAt = [&](int32_t edge, uint32_t point) -> const tEdgeEnd* {
    // A link that points outside the array gives null and so a bad net, not a read past its end.
    if (edge < 0 || edge >= n) return nullptr;
    const int k = EndAt(edges[edge], point);
    return k < 0 ? nullptr : &edges[edge].end[k];
  };
  for (int32_t i = 0; i < n; i++) {
    const tEdge& e = edges[i];
    if (e.flags & kEdgeDead) continue;
    // Looking along link 1 of end 0 is enough to meet every triangle. End 0 is the smaller point,
    // and on the way round a triangle that keeps it on side 1, some edge runs from smaller to
    // larger: with points 2, 5, 9 that is 2→5 and 5→9, or else 2→9.
    const int32_t f = e.end[0].link1;
    if (f < 0) continue;
    const uint32_t A = e.end[0].point, B = e.end[1].point;
    const int32_t g = e.end[1].link2;
    const tEdgeEnd* fa = endAt(f, A);
    const tEdgeEnd* gb = endAt(g, B);
    // The three edges must lead to one another at all three corners and share the third point. One
    // mismatch refuses the whole net, since the line walks follow these links without checking
    // them.
    if (!fa || fa->link2 != i || !gb || gb->link1 != i) return kContourBadNet;
    const uint32_t C = edges[f].end[EndAt(edges[f], A) ^ 1].point;
    if (edges[g].end[EndAt(edges[g], B) ^ 1].point != C) return kContourBadNet;
    const tEdgeEnd* gc = endAt(g, C);
    const tEdgeEnd* fc = endAt(f, C);
    if (!gc || !fc || gc->link2 != f || fc->link1 != g) return kContourBadNet;
  }
  return XYZEdges__MarkUpEdges(c);
}

int16_t XYZEdges__MarkUpEdges(tContourStuff* c) {
  const int32_t n = EdgeCount(c);
  for (int32_t i = 0; i < n; i++) {
    tEdge& e = NetEdges(c)[i];
    // The two links at end 0 cover both sides of the edge, so the other end need not be asked.
    if (e.end[0].link1 >= 0 && e.end[0].link2 >= 0) continue;
    e.flags |= kEdgeBorder;
    for (const tEdgeEnd& end : e.end) {
      tNetPoint& p = NetPoints(c)[end.point];
      // Blocked as well as outline: a hollow that reaches the edge of the net is open there, so
      // these points cannot belong to a closed depression.
      p.flags |= kPointOutline | kPointBlocked;
      p.outline = -2;
    }
  }
  // With the lip at -2, the first marking pass finds no depression to extend and spreads
  // kPointBlocked uphill from the outline.
  c->dTickLevel = -2;
  if (c->kind == kXYZContourLine && (c->options.bits & kContourDTicks)) {
    // Each lip found starts one more hollow, which the next marking pass fills; the loop ends when
    // FindLipForDTicks finds no further one.
    do XYZEdges__MarkUpForDTicks(c);
    while (XYZEdges__FindLipForDTicks(c) == 0);
  }
  return 0;
}

int16_t XYZEdges__SetEdgeTickIndexes(tContourStuff* c) {
  c->progress += 10;
  const int32_t n = EdgeCount(c);
  for (int32_t i = 0; i < n; i++) {
    tEdge& e = NetEdges(c)[i];
    if (e.flags & kEdgeDead) continue;
    tNetPoint& A = NetPoints(c)[e.end[0].point];
    tNetPoint& B = NetPoints(c)[e.end[1].point];
    e.end[0].tick = A.tick, e.end[1].tick = B.tick;
    e.end[0].spare = e.end[1].spare = -1;
    if (A.tick < B.tick) {
      B.flags |= kPointLowerNeighbour;
      A.flags |= kPointHigherNeighbour;
    } else if (A.tick > B.tick) {
      A.flags |= kPointLowerNeighbour;
      B.flags |= kPointHigherNeighbour;
    } else {
      // Equal ticks with both points exactly on the level make a flat stretch of the contour
      // itself. Otherwise they merely share a band, and for a point on the level the pit and
      // saddle searches count that as a higher neighbour.
      const uint16_t flag = (A.flags & kPointOnLevel) && (B.flags & kPointOnLevel) ? kPointFlatOnLevel : kPointFlatInBand;
      A.flags |= flag;
      B.flags |= flag;
    }
    e.high = A.tick > B.tick ? A.tick : B.tick;
    e.low = A.tick < B.tick ? A.tick : B.tick;
  }
  return XYZEdges__MarkUpEdges(c);
}

// Spreads the two marks along the edges. Take a chain of ticks 5, 2, 3, 6 with 5 on the outline:
// once 5 is the lip and the point at 2 is marked, the point at 3 joins the depression, as both are
// under 5. The point at 6 is blocked, since it is at or above the lip and uphill from a settled
// point.
int16_t XYZEdges__MarkUpForDTicks(tContourStuff* c) {
  const int32_t n = EdgeCount(c);
  const int32_t lip = c->dTickLevel;
  auto marked = [](const tNetPoint& p) { return (p.flags & kPointDepression) != 0; };
  auto settled = [](const tNetPoint& p) { return (p.flags & (kPointDepression | kPointBlocked)) != 0; };
  // Edges come in no useful order, so a mark may need several sweeps to travel. Each change
  // settles at least one point that was open, so the sweeps come to an end.
  for (bool changed = true; changed;) {
    changed = false;
    for (int32_t i = 0; i < n; i++) {
      const tEdge& e = NetEdges(c)[i];
      if (e.flags & kEdgeDead) continue;
      tNetPoint& A = NetPoints(c)[e.end[0].point];
      tNetPoint& B = NetPoints(c)[e.end[1].point];
      if (settled(A) && settled(B)) continue;
      const int16_t a = A.tick, b = B.tick;
      if (a < lip && b < lip && (marked(A) || marked(B))) {
        // outline keeps the tick of the lip around the hollow; EndContourPath compares it with the
        // level of a line to decide on ticks.
        for (tNetPoint* p : {&A, &B}) p->flags |= kPointDepression, p->outline = int16_t(lip);
        changed = true;
      } else if (settled(A) && b >= lip && a <= b) {
        B.flags |= kPointBlocked, B.outline = -2;
        changed = true;
      } else if (settled(B) && a >= lip && b <= a) {
        A.flags |= kPointBlocked, A.outline = -2;
        changed = true;
      }
    }
  }
  return 0;
}

// Searches the edges that drop from a blocked point to one not yet settled, and takes the one with
// the lowest high end. A hollow spills over its lowest rim: one reached across rims at 7 and 5 has
// to be marked with 5.
int16_t XYZEdges__FindLipForDTicks(tContourStuff* c) {
  const int32_t n = EdgeCount(c);
  int32_t best = -1;
  uint32_t low = 0;
  for (int32_t i = 0; i < n; i++) {
    const tEdge& e = NetEdges(c)[i];
    if (e.flags & kEdgeDead) continue;
    const tNetPoint& A = NetPoints(c)[e.end[0].point];
    const tNetPoint& B = NetPoints(c)[e.end[1].point];
    if (A.tick == B.tick) continue;
    const bool aHigh = A.tick > B.tick;
    const tNetPoint& H = aHigh ? A : B;
    const tNetPoint& L = aHigh ? B : A;
    if (!(H.flags & kPointBlocked) || (L.flags & (kPointDepression | kPointBlocked))) continue;
    if (best < 0 || H.tick < best) best = H.tick, low = e.end[aHigh ? 1 : 0].point;
  }
  if (best < 0) return 1;
  c->dTickLevel = best;
  tNetPoint& L = NetPoints(c)[low];
  // This one point is the seed; the next pass of MarkUpForDTicks spreads from it to the connected
  // points below the lip.
  L.flags |= kPointDepression;
  L.outline = int16_t(best);
  return 0;
}
