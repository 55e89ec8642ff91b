// Surface triangles and the hidden-line mesh (see surface_mesh.h).
#include "chart/kinds/contour/surface_mesh.h"

#include <algorithm>
#include <climits>
#include <limits>
#include <utility>
#include <cmath>
#include <cstring>
#include <vector>

#include "chart/engine/build_state.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/display_scaling.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/3d/builders.h"
#include "chart/kinds/3d/scene.h"
#include "chart/kinds/contour/contour_bands.h"
#include "chart/kinds/contour/contour_lines.h"
#include "chart/kinds/contour/net_edges.h"
#include "chart/kinds/contour/net_points.h"
#include "drawkit/poly_builder.h"
#include "foundation/liststore.h"
#include "foundation/sorting.h"

namespace {

constexpr int16_t kRecount = -9999;
constexpr int32_t kNoTriangleYet = -1;
constexpr int32_t kNoTriangle = -2;

tEdge& Edge(tContourStuff* c, uint32_t i) { return NetEdges(c)[i]; }
tNetPoint& NetPoint(tContourStuff* c, uint32_t i) { return NetPoints(c)[i]; }

bool Faces(const tContourStuff* c, int32_t t) {
  return t >= 0 && t < c->triangleCount && (Triangles(c)[t].flags & kTriangleFacesEye);
}

Point3d Minus(const Point3d& a, const Point3d& b) { return MakePoint3d(a.x - b.x, a.y - b.y, a.z - b.z); }

Point3d Along(const Point3d& a, const Point3d& b, double t) {
  return MakePoint3d(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z));
}

// The most cells along a side of the grids below (a grid has about one
// cell for each shape it bins): the long narrow surfaces of a full sheet
// need fine cells.
constexpr int32_t kMostGridSide = 1024;

// A grid's shapes kept cell by cell, each cell's a run of `shapes` (their
// numbers): the run of cell k from offsets[k] to offsets[k + 1].
struct CellRuns {
  std::vector<uint32_t> offsets;
  std::vector<int32_t> shapes;
};

// Fills the runs of a side x side grid: under(i, add) calls add(cell) for
// each cell shape i lies in.
template <typename Under>
void FillRuns(CellRuns* runs, int32_t side, int32_t count, Under under) {
  runs->offsets.assign(size_t(side) * size_t(side) + 1, 0);
  for (int32_t i = 0; i < count; i++) under(i, [&](size_t cell) { runs->offsets[cell + 1]++; });
  for (size_t k = 1; k < runs->offsets.size(); k++) runs->offsets[k] += runs->offsets[k - 1];
  runs->shapes.resize(runs->offsets.back());
  std::vector<uint32_t> next(runs->offsets.begin(), runs->offsets.end() - 1);
  for (int32_t i = 0; i < count; i++) under(i, [&](size_t cell) { runs->shapes[next[cell]++] = i; });
}

// A silhouette edge as the crossing test reads it: its ends in the order
// its facing side gives, and the triangles on its two sides.
struct CutEdge {
  LargePoint a, b;
  int32_t edge;
  int32_t spare0, spare1;
};

// The silhouette edges binned on a grid over the page, so that a segment
// meets only the edges near it; built once the edges are marked, for the
// context that marked them.
struct CutGrid {
  const tContourStuff* owner = nullptr;
  int32_t edgeCount = 0;
  double top = 0, left = 0, cellV = 1, cellH = 1;
  int32_t side = 0;
  std::vector<CutEdge> edges;  // the marked edges, as the test reads them
  CellRuns cells;
  std::vector<uint32_t> seen;
  uint32_t stamp = 0;
  std::vector<const CutEdge*> found;
};
CutGrid gCutGrid;

int32_t Cell(double x, double origin, double size, int32_t side) {
  const double k = std::floor((x - origin) / size);
  return k < 0 ? 0 : k >= side ? side - 1 : int32_t(k);
}

// Calls add(cell) for every grid cell that the segment or triangle pts[0..n)
// may touch: row by row, the part of the shape inside the row's band, with
// one cell to spare on each side against rounding. A thin shape lying
// across the page then stands in a few cells of each row rather than in
// every cell of its box, where long slivers of a long table crowd each cell
// with hundreds of shapes that a point or a segment must then look at.
template <typename Add>
void ForCellsUnder(const LargePoint* pts, int n, double top, double left, double cellV, double cellH, int32_t side,
                   Add add) {
  double minV = 1e300, maxV = -1e300, minH = 1e300, maxH = -1e300;
  for (int k = 0; k < n; k++) {
    minV = std::min(minV, double(pts[k].v)), maxV = std::max(maxV, double(pts[k].v));
    minH = std::min(minH, double(pts[k].h)), maxH = std::max(maxH, double(pts[k].h));
  }
  const int32_t v0 = Cell(minV, top, cellV, side), v1 = Cell(maxV, top, cellV, side);
  const int32_t bh0 = Cell(minH, left, cellH, side), bh1 = Cell(maxH, left, cellH, side);
  for (int32_t v = v0; v <= v1; v++) {
    const double y0 = v == v0 ? -1e300 : top + v * cellV, y1 = v == v1 ? 1e300 : top + (v + 1) * cellV;
    double lo = 1e300, hi = -1e300;
    for (int k = 0; k < n; k++) {
      const double pv = pts[k].v, ph = pts[k].h;
      if (pv >= y0 && pv <= y1) lo = std::min(lo, ph), hi = std::max(hi, ph);
      const LargePoint& q = pts[(k + 1) % n];
      const double qv = q.v, qh = q.h;
      if (pv == qv) continue;
      for (double y : {y0, y1})
        if ((pv - y) * (qv - y) <= 0) {
          const double h = ph + (y - pv) * (qh - ph) / (qv - pv);
          lo = std::min(lo, h), hi = std::max(hi, h);
        }
    }
    int32_t h0 = bh0, h1 = bh1;
    if (lo <= hi) {
      h0 = std::max(bh0, Cell(lo, left, cellH, side) - 1);
      h1 = std::min(bh1, Cell(hi, left, cellH, side) + 1);
    }
    for (int32_t h = h0; h <= h1; h++) add(size_t(v) * size_t(side) + size_t(h));
  }
}

// A surface triangle as the count of triangles over a point reads it.
struct CoverTriangle {
  LargePoint corner[3];
  int32_t triangle;
  int16_t want;  // what IsToTheRight answers of a point inside it
};

// The surface triangles binned by the cells they touch on a grid over the
// page, so that the count of triangles over a point looks only at those
// near it; built on first use for the context's triangles, forgotten with
// them.
struct TriangleGrid {
  const tContourStuff* owner = nullptr;
  Handle triangles = nullptr;
  int32_t count = 0;
  double top = 0, left = 0, cellV = 1, cellH = 1;
  int32_t side = 0;
  std::vector<CoverTriangle> covers;  // the triangles, as the count reads them
  CellRuns cells;
};
TriangleGrid gTriangleGrid;

// The triangles binned in the cell of point m: a run of their numbers.
std::pair<const int32_t*, const int32_t*> TrianglesNear(tContourStuff* c, LargePoint m) {
  TriangleGrid& g = gTriangleGrid;
  if (g.owner != c || g.triangles != c->triangles || g.count != c->triangleCount) {
    g = TriangleGrid{};
    g.owner = c;
    g.triangles = c->triangles;
    g.count = c->triangleCount;
    double top = 1e300, left = 1e300, bottom = -1e300, right = -1e300;
    for (int32_t t = 0; t < g.count; t++)
      for (int j = 0; j < 3; j++) {  // the triangles are packed: their corners read as values
        const LargePoint p = NetPoint(c, uint32_t(Triangles(c)[t].p[j])).lp;
        top = std::min(top, double(p.v)), bottom = std::max(bottom, double(p.v));
        left = std::min(left, double(p.h)), right = std::max(right, double(p.h));
      }
    g.side = std::clamp(int32_t(std::sqrt(double(g.count))), 1, kMostGridSide);
    g.top = top, g.left = left;
    g.cellV = std::max(1.0, (bottom - top) / g.side + 1);
    g.cellH = std::max(1.0, (right - left) / g.side + 1);
    g.covers.resize(size_t(g.count));
    for (int32_t t = 0; t < g.count; t++) {
      const SurfaceTriangle tri = Triangles(c)[t];
      CoverTriangle& e = g.covers[size_t(t)];
      for (int k = 0; k < 3; k++) e.corner[k] = NetPoint(c, uint32_t(tri.p[k])).lp;
      e.triangle = t;
      e.want = (tri.flags & kTriangleFacesEye) ? 0 : 1;
    }
    FillRuns(&g.cells, g.side, g.count, [&](int32_t t, auto add) {
      ForCellsUnder(g.covers[size_t(t)].corner, 3, g.top, g.left, g.cellV, g.cellH, g.side, add);
    });
  }
  const size_t cell = size_t(Cell(m.v, g.top, g.cellV, g.side)) * size_t(g.side) + size_t(Cell(m.h, g.left, g.cellH, g.side));
  const int32_t* first = g.cells.shapes.data();
  return {first + g.cells.offsets[cell], first + g.cells.offsets[cell + 1]};
}

void BinCuttingEdges(tContourStuff* c) {
  CutGrid& g = gCutGrid;
  g = CutGrid{};
  const int32_t n = EdgeCount(c);
  std::vector<int32_t> marked;
  double top = 1e300, left = 1e300, bottom = -1e300, right = -1e300;
  for (int32_t i = 0; i < n; i++) {
    const tEdge& e = Edge(c, uint32_t(i));
    if (!(e.flags & (kEdgeCutting | kEdgeBorder))) continue;
    marked.push_back(i);
    for (const tEdgeEnd& end : e.end) {
      const LargePoint p = NetPoint(c, end.point).lp;
      top = std::min(top, double(p.v)), bottom = std::max(bottom, double(p.v));
      left = std::min(left, double(p.h)), right = std::max(right, double(p.h));
    }
  }
  g.owner = c;
  g.edgeCount = n;
  g.side = std::clamp(int32_t(std::sqrt(double(marked.size()))), 1, kMostGridSide);
  g.top = top, g.left = left;
  g.cellV = std::max(1.0, (bottom - top) / g.side + 1);
  g.cellH = std::max(1.0, (right - left) / g.side + 1);
  g.seen.assign(size_t(n), 0);
  for (int32_t i : marked) {
    const tEdge& e = Edge(c, uint32_t(i));
    const bool swapped = (e.flags & kEdgeFacingSide) != 0;
    g.edges.push_back(CutEdge{NetPoint(c, e.end[swapped ? 1 : 0].point).lp,
                              NetPoint(c, e.end[swapped ? 0 : 1].point).lp, i, e.end[0].spare, e.end[1].spare});
  }
  FillRuns(&g.cells, g.side, int32_t(g.edges.size()), [&](int32_t k, auto add) {
    const LargePoint ends[2] = {g.edges[size_t(k)].a, g.edges[size_t(k)].b};
    ForCellsUnder(ends, 2, g.top, g.left, g.cellV, g.cellH, g.side, add);
  });
}

// The edges binned in the cells the segment from a to b may touch, in no
// particular order, each once; binned afresh when the grid stands for
// another context. A long slanting segment stands in a few cells of each
// row, not in every cell of its box.
const std::vector<const CutEdge*>& CandidateEdges(tContourStuff* c, LargePoint a, LargePoint b) {
  CutGrid& g = gCutGrid;
  if (g.owner != c || g.edgeCount != EdgeCount(c)) BinCuttingEdges(c);
  g.found.clear();
  if (++g.stamp == 0) std::fill(g.seen.begin(), g.seen.end(), 0), g.stamp = 1;
  const LargePoint ends[2] = {a, b};
  ForCellsUnder(ends, 2, g.top, g.left, g.cellV, g.cellH, g.side, [&](size_t cell) {
    for (uint32_t k = g.cells.offsets[cell]; k < g.cells.offsets[cell + 1]; k++) {
      const CutEdge* e = &g.edges[size_t(g.cells.shapes[k])];
      if (g.seen[size_t(e->edge)] != g.stamp) g.seen[size_t(e->edge)] = g.stamp, g.found.push_back(e);
    }
  });
  return g.found;
}

// A surface triangle's first corner and the minors of its two sides from
// it (b = P1 - P0, d = P2 - P0): (b.y d.z - b.z d.y), (b.x d.z - b.z d.x),
// (b.x d.y - b.y d.x), with which the test of what lies in front takes one
// determinant by its first row.
struct TrianglePlane {
  double x0, y0, z0, kx, ky, kz;
};

// The planes of the context's triangles, made on first use and forgotten
// with them: the test runs millions of times over a full sheet's surface,
// each time for a triangle whose corners lie anywhere in the net.
struct PlaneCache {
  const tContourStuff* owner = nullptr;
  Handle triangles = nullptr;
  int32_t count = 0;
  std::vector<TrianglePlane> planes;
};
PlaneCache gPlanes;

const TrianglePlane& PlaneOf(tContourStuff* c, int32_t triangle) {
  PlaneCache& g = gPlanes;
  if (g.owner != c || g.triangles != c->triangles || g.count != c->triangleCount) {
    g = PlaneCache{};
    g.owner = c;
    g.triangles = c->triangles;
    g.count = c->triangleCount;
    g.planes.resize(size_t(g.count));
    for (int32_t t = 0; t < g.count; t++) {
      const SurfaceTriangle tri = Triangles(c)[t];
      const Point3d P0 = NetPoint(c, uint32_t(tri.p[0])).p, P1 = NetPoint(c, uint32_t(tri.p[1])).p,
                    P2 = NetPoint(c, uint32_t(tri.p[2])).p;
      const Point3d b = Minus(P1, P0), d = Minus(P2, P0);
      g.planes[size_t(t)] = TrianglePlane{P0.x, P0.y, P0.z, b.y * d.z - b.z * d.y, b.x * d.z - b.z * d.x,
                                          b.x * d.y - b.y * d.x};
    }
  }
  return g.planes[size_t(triangle)];
}

// The count of the pieces a chart surely needs, taken before the
// hidden-line pass where the chart may not fit the part table. A cheap
// trace of the level lines records every line's runs (its points as the
// tracer gives them); the runs are then cut against the silhouette as the
// pass cuts them, but the pen only counts: a piece is counted once it
// reaches a second place, where the pass would make its line element.
// Only each run's first segment is cut, and the runs go cheapest first
// (fewest silhouette edges binned where its ends lie, and fewest triangles
// where the first lies, which its depth count looks at), so that on a rough
// surface of a full sheet, where cutting every run takes minutes, the
// pieces pass the room left in the part table within seconds and the
// chart is refused then. A count that has not passed it after a third of
// the work ends, and the pass runs as always.
struct TracedPoint {
  uint32_t edge;
  int16_t end, level;
  LargePoint place;
};
struct PieceCount {
  enum Mode { kOff, kRecording, kCounting } mode = kOff;
  std::vector<TracedPoint> points;
  std::vector<uint32_t> runs;  // where each run's points begin
  int32_t pieces = 0, room = 0;
  bool penDown = false, counted = false;
  LargePoint penStart{};
};
PieceCount gPieces;
// What the counting pen answers once a run has shown a piece: the count
// goes on with the next run, the rest of this one being work that can
// only add pieces already known to be there.
constexpr int16_t kRunShown = 32766;

// The pen of the line builder, or of the count.
int16_t PenDown(tContourStuff* c) {
  if (gPieces.mode != PieceCount::kCounting) return XYZContourLine__StartContourPath(c);
  gPieces.penDown = true, gPieces.counted = false, gPieces.penStart = c->curPoint;
  return 0;
}
int16_t PenPoint(tContourStuff* c) {
  if (gPieces.mode != PieceCount::kCounting) return XYZContourLine__ContourPathPoint(c);
  PieceCount& n = gPieces;
  if (!n.penDown || n.counted || (c->curPoint.v == n.penStart.v && c->curPoint.h == n.penStart.h)) return 0;
  n.counted = true;
  return ++n.pieces > n.room ? int16_t(kChartTooManyParts) : kRunShown;
}
int16_t PenUp(tContourStuff* c) {
  if (gPieces.mode != PieceCount::kCounting) return XYZContourLine__EndContourPath(c);
  gPieces.penDown = false;
  return 0;
}

int16_t AddCut(tContourStuff* c, double t, int16_t change, LargePoint place) {
  CutPoint cut{};
  cut.t.set(t);
  cut.depthChange = change;
  cut.place = place;
  return FillHandle(&c->cutFill, &cut, sizeof cut) ? kChartNoMemory : 0;
}

}  // namespace

bool QuotientInZeroToOne(__int128 n, __int128 d) {
  if (d == 0) return false;
  if (n == 0) return true;
  if ((n < 0) != (d < 0)) return false;
  return (n < 0 ? -n : n) <= (d < 0 ? -d : d);
}

int16_t SurfaceLevels(tContourStuff* c) {
  XYZPoints__ClearPointUsedFlags(c);
  const int32_t at = theTickList ? GetItemOffset(theTickList, 0, kZTickListId) : 0;
  if (at <= 0) return ListError ? ListError : int16_t(kListNoItem);
  c->zTickOffset = uint32_t(at);
  XYZPoints__SetPointTickIndexes(c);
  XYZEdges__SetEdgeTickIndexes(c);
  c->netState |= kNetTicksSet;
  return 0;
}

int16_t XYZSurfaceLine__XYZInit(tContourStuff* c) {
  c->triangles = nullptr;
  c->triangleCount = 0;
  c->reserveFill = tFillHandleControl{};
  c->cutFill = tFillHandleControl{};
  const int16_t err = XYZContourLine__XYZInit(c);
  c->kind = kXYZSurfaceLine;
  return err;
}

int32_t XYZSurfaceLine__XYZToLCS(tContourStuff*, const Point3d* point, LargePoint* out) {
  return User3dToLarge(point, out);
}

void XYZSurfaceLine__ViewVector(tContourStuff* c) {
  const double a0 = Options3d.turn * M_PI / 180, a1 = Options3d.tilt * M_PI / 180, q = M_PI / 2;
  double v[3] = {std::cos(q - a0) * std::sin(q - a1), std::sin(q - a0) * std::sin(q - a1), std::cos(q - a1)};
  const bool exchanged = Is3dScatterKind(theChartType);
  const double r[3] = {std::fabs((exchanged ? AxisY : AxisX).maximum.get() - (exchanged ? AxisY : AxisX).minimum.get()),
                       std::fabs((exchanged ? AxisX : AxisY).maximum.get() - (exchanged ? AxisX : AxisY).minimum.get()),
                       std::fabs(AxisZ.maximum.get() - AxisZ.minimum.get())};
  const double proportion[3] = {double(Options3d.axis3Length), double(Options3d.axis1Length),
                                double(Options3d.axis5Length)};
  for (int k = 0; k < 3; k++) {
    const double perUnit = r[k] != 0 ? proportion[k] / r[k] : 0;
    v[k] = perUnit != 0 ? v[k] / perUnit : 0;
  }
  const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  const double far = 10 * std::max({r[0], r[1], r[2]});
  for (double& x : v) x = length > 0 && std::isfinite(length) ? x / length * far : 0;
  c->viewVector = MakePoint3d(v[0], v[1], v[2]);
}

namespace {

// The cheap trace of CountSurePieces: the levels traced as the pass traces
// them, the outline marked but not drawn, every run recorded.
int16_t RecordRuns(tContourStuff* c) {
  gPieces.mode = PieceCount::kRecording;
  c->labelPass = 0;
  XYZPoints__ClearPointUsedFlags(c);
  c->progress = 0;
  XYZContourLine__MarkBottom(c);
  c->fromAbove = 0;
  int16_t err = 0;
  for (int16_t L = c->bottomLevel; L < int16_t(c->levelCount - 1) && !err; L++) {
    c->level = int16_t(L + 1);
    err = XYZContourFill__BuildOutPaths(c);
  }
  if (!err) err = XYZContourFill__BuildInPaths(c);
  gPieces.runs.push_back(uint32_t(gPieces.points.size()));
  return err;
}

// The most points of a run the count follows: its first segment. A run
// hidden that far is left for the pass, the count being a floor; cutting
// one segment of each run finds most of the pieces for the least work.
constexpr uint32_t kMostCountedPoints = 2;

// Counts the recorded runs' pieces, cheapest runs first, until they pass
// the room (kChartTooManyParts) or a third of the work is done (0).
int16_t CountRuns(tContourStuff* c) {
  PieceCount& n = gPieces;
  const CutGrid& g = gCutGrid;
  const size_t runs = n.runs.size() - 1;
  std::vector<std::pair<uint64_t, uint32_t>> order(runs);
  uint64_t total = 0;
  for (size_t r = 0; r < runs; r++) {
    uint64_t cost = 0;
    if (n.runs[r] < n.runs[r + 1]) {
      const auto near = TrianglesNear(c, n.points[n.runs[r]].place);
      cost += uint64_t(near.second - near.first);
    }
    const uint32_t last = std::min(n.runs[r + 1], n.runs[r] + kMostCountedPoints);
    for (uint32_t k = n.runs[r]; k < last; k++) {
      const LargePoint p = n.points[k].place;
      const size_t cell = size_t(Cell(p.v, g.top, g.cellV, g.side)) * size_t(g.side) + size_t(Cell(p.h, g.left, g.cellH, g.side));
      cost += 1 + g.cells.offsets[cell + 1] - g.cells.offsets[cell];
    }
    order[r] = {cost, uint32_t(r)};
    total += cost;
  }
  std::sort(order.begin(), order.end());
  n.mode = PieceCount::kCounting;
  uint64_t spent = 0;
  for (const auto& [cost, r] : order) {
    if ((spent += cost) > total / 3) break;
    XYZSurfaceLine__StartContourPath(c);
    int16_t err = 0;
    const uint32_t last = std::min(n.runs[r + 1], n.runs[r] + kMostCountedPoints);
    for (uint32_t k = n.runs[r]; k < last && !err; k++) {
      const TracedPoint& p = n.points[k];
      c->pathEdge = p.edge, c->pathEnd = p.end, c->level = p.level, c->curPoint = p.place;
      err = XYZSurfaceLine__ContourPathPoint(c);
    }
    if (!err) err = XYZSurfaceLine__EndContourPath(c);
    if (err && err != kRunShown) return err;
  }
  EmptyFillHandle(&c->cutFill);
  return 0;
}

// kChartTooManyParts, before the hidden-line pass, for a chart whose
// pieces surely outnumber the elements the part table can still take
// (see PieceCount); 0 to go on. The trace narrows each edge's levels still
// to trace and marks the points it used: the levels are put back for the
// pass, which clears the marks itself.
int16_t CountSurePieces(tContourStuff* c) {
  const ElementTableHeader* h = theEHH ? TableHeader(theEHH) : nullptr;
  const int32_t edges = EdgeCount(c);
  std::vector<std::pair<int16_t, int16_t>> levels(static_cast<size_t>(edges));
  for (int32_t i = 0; i < edges; i++) levels[size_t(i)] = {Edge(c, uint32_t(i)).high, Edge(c, uint32_t(i)).low};
  gPieces = PieceCount{};
  gPieces.room = kMaxElements - (h ? h->used : 0);
  int16_t err = RecordRuns(c);
  // Fewer runs than room: the count would seldom pass it.
  if (!err && int64_t(gPieces.runs.size()) - 1 > gPieces.room) err = CountRuns(c);
  gPieces = PieceCount{};
  for (int32_t i = 0; i < edges; i++) {
    tEdge& e = Edge(c, uint32_t(i));
    e.high = levels[size_t(i)].first, e.low = levels[size_t(i)].second;
  }
  return err;
}

}  // namespace

int16_t XYZSurfaceLine__Build(tContourStuff* c) {
  if (!PerspectiveOn) XYZSurfaceLine__ViewVector(c);
  if (int16_t err = SurfaceLevels(c)) return err;
  if (!InitFillHandle(&c->reserveFill, 80) || !InitFillHandle(&c->cutFill, 200)) return kChartNoMemory;
  c->triangles = nullptr;
  if (int16_t err = XYZSurfaceLine__GetTriangles(c)) return err;
  if (int16_t err = BuildTriangles(c)) return err;
  XYZSurfaceLine__MarkCuttingEdges(c);
  if (int16_t err = CountSurePieces(c)) return err;
  return XYZContourLine__Build(c);
}

int16_t XYZSurfaceLine__GetTriangles(tContourStuff* c) {
  tFillHandleControl buffer{};
  if (!InitFillHandle(&buffer, 1800)) return kChartNoMemory;
  const int32_t n = EdgeCount(c);
  for (int32_t e = 0; e < n; e++)
    for (int16_t end = 0; end < 2; end++)
      if (int16_t err = XYZSurfaceLine__GetATriangle(c, &buffer, e, end)) {
        DestroyFillHandle(&buffer);
        return err;
      }
  const int32_t count = buffer.recordCount;
  c->triangles = EndFillHandle(&buffer);
  if (!c->triangles) return kChartNoMemory;
  c->triangleCount = count;
  return 0;
}

int16_t XYZSurfaceLine__GetATriangle(tContourStuff* c, tFillHandleControl* buffer, int32_t edge, int16_t s) {
  tEdge& e = Edge(c, uint32_t(edge));
  // A dead edge belongs to no triangle.
  if (e.flags & kEdgeDead) {
    e.end[0].spare = e.end[1].spare = kNoTriangle;
    return 0;
  }
  if (e.end[s].spare != kNoTriangleYet) return 0;
  if (e.end[s].link1 < 0) {
    e.end[s].spare = kNoTriangle;
    return 0;
  }
  const uint32_t f = uint32_t(e.end[s].link1);
  const int32_t g = e.end[s ^ 1].link2;
  const uint32_t P0 = e.end[s].point, P1 = e.end[s ^ 1].point;
  const tEdge& fe = Edge(c, f);
  const uint32_t P2 = fe.end[EndAt(fe, P0) ^ 1].point;
  SurfaceTriangle t{};
  t.p[0] = int32_t(P0), t.p[1] = int32_t(P1), t.p[2] = int32_t(P2);
  const Point3d a = NetPoint(c, P0).p, b = NetPoint(c, P1).p, d = NetPoint(c, P2).p;
  if (WhichSideOfPlane(&a, &b, &d, 0) > 0) t.flags = kTriangleFacesEye;
  if (FillHandle(buffer, &t, sizeof t)) return kChartNoMemory;
  const int32_t index = buffer->recordCount - 1;
  // Each edge of the cycle P0 -> P1 -> P2 -> P0 at the end where it leaves.
  tEdge& self = Edge(c, uint32_t(edge));
  self.end[s].spare = index;
  if (g >= 0) {
    tEdge& ge = Edge(c, uint32_t(g));
    if (int k = EndAt(ge, P1); k >= 0) ge.end[k].spare = index;
  }
  tEdge& fe2 = Edge(c, f);
  if (int k = EndAt(fe2, P2); k >= 0) fe2.end[k].spare = index;
  return 0;
}

void XYZSurfaceLine__MarkCuttingEdges(tContourStuff* c) {
  const int32_t n = EdgeCount(c);
  for (int32_t i = 0; i < n; i++) {
    tEdge& e = Edge(c, uint32_t(i));
    if (e.flags & kEdgeDead) continue;
    const bool f0 = Faces(c, e.end[0].spare), f1 = Faces(c, e.end[1].spare);
    if (e.end[0].link1 < 0) {
      e.flags |= f1 ? (kEdgeBorder | kEdgeFacingSide) : kEdgeBorder;
    } else if (e.end[0].link2 >= 0) {
      if (f0 && !f1) e.flags |= kEdgeCutting;
      else if (f1 && !f0) e.flags |= kEdgeCutting | kEdgeFacingSide;
    } else {
      e.flags |= f0 ? kEdgeBorder : (kEdgeBorder | kEdgeFacingSide);
    }
  }
  BinCuttingEdges(c);
}

int16_t XYZSurfaceLine__BuildTriangles(tContourStuff* c) {
  GraphicElement g{};
  if (int16_t err = ReadContourGraphic(kSurfaceBodyPart, 1, &g)) return err;
  g.linePattern = 1;
  const PartSpec part{int16_t(-kSurfaceBodyPart), 1, 0};
  const int32_t item = StartMultiPoly();
  if (item < 0) return kChartNoMemory;
  LargeRect bounds{INT32_MIN, 0, 0, 0};
  // The poly list's form of a triangle: the count, then the points unpadded.
  uint8_t poly[2 + 3 * 8];
  const uint16_t three = 3;
  std::memcpy(poly, &three, 2);
  for (int32_t t = 0; t < c->triangleCount; t++) {
    const SurfaceTriangle tri = Triangles(c)[t];
    for (int k = 0; k < 3; k++) {
      const LargePoint p = NetPoint(c, uint32_t(tri.p[k])).lp;
      std::memcpy(poly + 2 + 8 * k, &p, 8);
      if (bounds.top == INT32_MIN)
        bounds = LargeRect{p.v, p.h, p.v, p.h};
      else
        AddToLCSBound(&bounds, &p);
    }
    if (AddOnePoly(poly, item)) return kChartNoMemory;
  }
  const int32_t n = BuildMultiPolyElement(&g, &part, item, 1);
  if (n < 0) return kChartNoMemory;
  if (bounds.top != INT32_MIN) {
    ElementRec* e = ElementAt(theEHH, int16_t(n));
    e->bounds = e->defining = bounds;
  }
  return 0;
}

int16_t XYZSurfaceLine__StartContourPath(tContourStuff* c) {
  if (gPieces.mode == PieceCount::kRecording) gPieces.runs.push_back(uint32_t(gPieces.points.size()));
  c->pathState = -1;
  return 0;
}

int16_t XYZSurfaceLine__EndContourPath(tContourStuff* c) {
  if (gPieces.mode == PieceCount::kRecording) return 0;
  if (c->pathState == 0) return PenUp(c);
  return 0;
}

int16_t XYZSurfaceLine__ContourPathPoint(tContourStuff* c) {
  if (gPieces.mode == PieceCount::kRecording) {
    gPieces.points.push_back(TracedPoint{c->pathEdge, c->pathEnd, c->level, c->curPoint});
    return 0;
  }
  const tEdge& e = Edge(c, c->pathEdge);
  const int32_t T1 = e.end[c->pathEnd ^ 1].spare, T2 = e.end[c->pathEnd].spare;
  const bool f1 = Faces(c, T1), f2 = Faces(c, T2);
  c->segmentTriangle = T1;
  if (c->labelPass) return 0;
  int16_t err = 0;
  if (f1) {
    err = XYZSurfaceLine__SurfacePathPoint(c);
  } else if (f2) {
    EndContourPath(c);
    c->pathState = -1;
    err = XYZSurfaceLine__SurfacePathPoint(c);
  } else {
    EndContourPath(c);
    c->pathState = -1;
  }
  if (err) return err;
  if (c->hiddenDepth >= 0 && f1 != f2) c->hiddenDepth = int16_t(c->hiddenDepth + (f1 ? 1 : -1));
  return 0;
}

int16_t XYZSurfaceLine__SurfacePathPoint(tContourStuff* c) {
  if (c->labelPass) return 0;
  // Hidden lines of a large surface take long: a request to quit ends them.
  if (int16_t stop = Stop()) return stop;
  c->prevPoint3d = c->curPoint3d;
  {
    const tEdge& e = Edge(c, c->pathEdge);
    const int lo = e.end[1].tick < e.end[0].tick ? 1 : 0;
    const Point3d L = NetPoint(c, e.end[lo].point).p, H = NetPoint(c, e.end[lo ^ 1].point).p;
    const double z = LevelValue(c, c->level), wl = z - L.z, wh = H.z - z, w = wh + wl;
    c->curPoint3d = w != 0 ? MakePoint3d((wl * H.x + wh * L.x) / w, (wl * H.y + wh * L.y) / w, z)
                           : MakePoint3d(L.x, L.y, z);
  }
  if (c->pathState < 0) {
    c->hiddenDepth = kRecount;
    c->pathState = 1;
    c->lastPoint = c->curPoint;
    return 0;
  }
  const uint16_t parts = XYZSurfaceLine__GetPathParts(c);
  if (parts == 0xFFFF) return 0;
  if (parts) return int16_t(parts);
  const int32_t count = c->cutFill.recordCount;
  int16_t err = 0;
  for (int32_t i = 0; i < count && !err; i++) {
    c->curCut = CutPoints(c)[i];
    if (c->hiddenDepth < 0) XYZSurfaceLine__InitVisibleDepth(c, i);
    if (c->hiddenDepth == 0) {
      if (c->pathState > 0) {
        c->curPoint = c->lastPoint;
        if ((err = PenDown(c))) break;
        c->pathState = 0;
        if ((err = PenPoint(c))) break;
      }
      c->curPoint = c->curCut.place;
      if ((err = PenPoint(c))) break;
    } else if (c->pathState == 0) {
      if ((err = PenUp(c))) break;
      c->pathState = 1;
    }
    c->lastPoint = c->curCut.place;
    if (c->curCut.depthChange == kRecount) {
      c->hiddenDepth = kRecount;
      break;
    }
    c->hiddenDepth = int16_t(c->hiddenDepth + c->curCut.depthChange);
  }
  EmptyFillHandle(&c->cutFill);
  return err;
}

// Whether n / d, each known to within its error, surely lies outside 0 to
// 1: the quick test before the exact one.
bool SurelyOutsideZeroToOne(double n, double nError, double d, double dError) {
  if (std::fabs(d) <= dError || std::fabs(n) <= nError) return false;
  return (n < 0) != (d < 0) || std::fabs(n) - nError > std::fabs(d) + dError;
}

uint16_t XYZSurfaceLine__GetPathParts(tContourStuff* c) {
  const LargePoint P0 = c->lastPoint, P1 = c->curPoint;
  if (P0.v == P1.v && P0.h == P1.h) return 0xFFFF;
  const int64_t vs = P0.v, hs = P0.h, ve = P1.v, he = P1.h;
  const int64_t sMinH = std::min(hs, he), sMaxH = std::max(hs, he), sMinV = std::min(vs, ve), sMaxV = std::max(vs, ve);
  // The crossings found, put in edge order before they are added.
  struct Crossing {
    int32_t edge;
    double t;
    int16_t change;
    LargePoint place;
  };
  static std::vector<Crossing> crossings;
  crossings.clear();
  int32_t lastEdge = -1;  // the last edge in edge order that the segment crosses
  LargePoint lastCrossing{INT32_MIN, INT32_MIN};
  constexpr double kRounding = 4 * std::numeric_limits<double>::epsilon();
  for (const CutEdge* e : CandidateEdges(c, P0, P1)) {
    const LargePoint A = e->a, B = e->b;
    const int64_t hA = A.h, vA = A.v, hB = B.h, vB = B.v;
    if (std::min(hA, hB) >= sMaxH || std::min(vA, vB) >= sMaxV || std::max(hA, hB) <= sMinH ||
        std::max(vA, vB) <= sMinV)
      continue;
    if (!c->labelPass && (e->spare0 == c->segmentTriangle || e->spare1 == c->segmentTriangle)) continue;
    // Most edges near the segment miss it by far: doubles tell them so,
    // within their rounding, before the exact test.
    {
      const double a1 = double(ve - vs) * double(hA - hB), a2 = double(he - hs) * double(vA - vB);
      const double b1 = double(vA - vs) * double(hA - hB), b2 = double(hA - hs) * double(vA - vB);
      const double c1 = double(ve - vs) * double(hA - hs), c2 = double(he - hs) * double(vA - vs);
      const double dError = kRounding * (std::fabs(a1) + std::fabs(a2));
      if (SurelyOutsideZeroToOne(b1 - b2, kRounding * (std::fabs(b1) + std::fabs(b2)), a1 - a2, dError) ||
          SurelyOutsideZeroToOne(c1 - c2, kRounding * (std::fabs(c1) + std::fabs(c2)), a1 - a2, dError))
        continue;
    }
    // Products of two coordinate differences reach 2^65 for saturated
    // coordinates: wide integers keep the test exact.
    using W = __int128;
    const W den = W(ve - vs) * (hA - hB) - W(he - hs) * (vA - vB);
    if (den == 0) continue;
    const W tn = W(vA - vs) * (hA - hB) - W(hA - hs) * (vA - vB);
    const W un = W(ve - vs) * (hA - hs) - W(he - hs) * (vA - vs);
    if (!QuotientInZeroToOne(tn, den) || !QuotientInZeroToOne(un, den)) continue;
    const double t = double(tn) / double(den);
    const LargePoint place{int32_t(std::trunc(vs + t * double(ve - vs))), int32_t(std::trunc(hs + t * double(he - hs)))};
    if (e->edge > lastEdge) lastEdge = e->edge, lastCrossing = place;
    const Point3d Q = Along(c->prevPoint3d, c->curPoint3d, t);
    const int32_t triangle = e->spare0 >= 0 ? e->spare0 : e->spare1;
    if (triangle < 0 || !XYZSurfaceLine__IsTriangleInFront(c, &Q, triangle)) continue;
    const int16_t w = (e->spare0 >= 0 && e->spare1 >= 0) ? 2 : 1;
    const bool left = (W(he - hs) * (vB - vA) < W(ve - vs) * (hB - hA));
    crossings.push_back(Crossing{e->edge, t, int16_t(left ? -w : w), place});
  }
  const bool onEnd = !crossings.empty() && lastCrossing.v == P1.v && lastCrossing.h == P1.h;
  // The cuts go by t. When no two share a t (nearly always) that order is
  // the only one, and a plain sort gives it; crossings at one t keep the
  // order the Shell sort gives them from edge order.
  const bool empty = c->cutFill.recordCount == 0;
  std::sort(crossings.begin(), crossings.end(), [](const Crossing& a, const Crossing& b) { return a.t < b.t; });
  bool apart = empty && crossings.size() < size_t(INT16_MAX) && (crossings.empty() || crossings.back().t < 1.0);
  for (size_t k = 1; apart && k < crossings.size(); k++) apart = crossings[k - 1].t < crossings[k].t;
  if (!apart)
    std::sort(crossings.begin(), crossings.end(), [](const Crossing& a, const Crossing& b) { return a.edge < b.edge; });
  for (const Crossing& x : crossings)
    if (AddCut(c, x.t, x.change, x.place)) return kChartNoMemory;
  if (AddCut(c, 1.0, onEnd ? kRecount : 0, P1)) return kChartNoMemory;
  const int32_t count = c->cutFill.recordCount;
  if (count >= 2 && !apart) {
    CutPoint* cuts = CutPoints(c);
    ShellSortWith(
        std::min<int32_t>(count, INT16_MAX),
        [cuts](int32_t i, int32_t j) { return cuts[i].t.get() > cuts[j].t.get() ? 1 : -1; },
        [cuts](int32_t i, int32_t j) { std::swap(cuts[i], cuts[j]); });
  }
  return 0;
}

int16_t XYZSurfaceLine__InitVisibleDepth(tContourStuff* c, int32_t i) {
  const int32_t count = c->cutFill.recordCount;
  const CutPoint* cuts = CutPoints(c);
  int32_t b = 0;
  double widest = -1.0, previous = 0;
  for (int32_t k = 0; k < count; k++) {
    const double t = cuts[k].t.get();
    if (t - previous > widest) widest = t - previous, b = k;
    previous = t;
  }
  const LargePoint before = b == 0 ? c->lastPoint : cuts[b - 1].place;
  const LargePoint M{int32_t((int64_t(before.v) + cuts[b].place.v) / 2),
                     int32_t((int64_t(before.h) + cuts[b].place.h) / 2)};
  // The data point of the traced line under M: the middle of the gap.
  const double tBefore = b == 0 ? 0 : cuts[b - 1].t.get();
  const Point3d Q = Along(c->prevPoint3d, c->curPoint3d, (tBefore + cuts[b].t.get()) / 2);
  int16_t depth = 0;
  // Only a triangle whose box holds M can hold it.
  const auto near = TrianglesNear(c, M);
  for (const int32_t* t = near.first; t != near.second; ++t) {
    const CoverTriangle* e = &gTriangleGrid.covers[size_t(*t)];
    if (e->triangle == c->segmentTriangle) continue;
    const LargePoint* k = e->corner;
    if (IsToTheRight(&k[0], &k[1], &M) != e->want || IsToTheRight(&k[1], &k[2], &M) != e->want ||
        IsToTheRight(&k[2], &k[0], &M) != e->want)
      continue;
    if (XYZSurfaceLine__IsTriangleInFront(c, &Q, e->triangle)) depth++;
  }
  cuts = CutPoints(c);
  if (b > i)
    for (int32_t k = b - 1; k >= i; k--) {
      if (cuts[k].depthChange != kRecount) depth = int16_t(depth - cuts[k].depthChange);
    }
  else
    for (int32_t k = b; k < i; k++)
      if (cuts[k].depthChange != kRecount) depth = int16_t(depth + cuts[k].depthChange);
  c->hiddenDepth = depth;
  return 0;
}

int16_t XYZSurfaceLine__IsTriangleInFront(tContourStuff* c, const Point3d* Q, int32_t triangle) {
  const TrianglePlane& p = PlaneOf(c, triangle);
  const Point3d E = PerspectiveOn ? userEye
                                  : MakePoint3d(Q->x + c->viewVector.x, Q->y + c->viewVector.y,
                                                Q->z + c->viewVector.z);
  // The determinants of (E - P0, b, d) and (E - Q, b, d), b and d the
  // triangle's sides from P0, by their first row.
  const double ax = E.x - p.x0, ay = E.y - p.y0, az = E.z - p.z0;
  const double qx = E.x - Q->x, qy = E.y - Q->y, qz = E.z - Q->z;
  const double d1 = ax * p.kx - ay * p.ky + az * p.kz, d2 = qx * p.kx - qy * p.ky + qz * p.kz;
  // A line to the eye parallel to the plane never meets it: not in front.
  if (d2 == 0) return 0;
  const double s = d1 / d2;
  return s < 1.0 ? 1 : 0;
}

int16_t XYZSurfaceLine__BottomPointFacesEye(tContourStuff*) { return 1; }

void XYZSurfaceLine__Destroy(tContourStuff* c) {
  if (gTriangleGrid.owner == c) gTriangleGrid = TriangleGrid{};
  if (gPlanes.owner == c) gPlanes = PlaneCache{};
  if (c->triangles) mem::DisposeHandle(c->triangles);
  c->triangles = nullptr;
  c->triangleCount = 0;
  if (c->reserveFill.handle) DestroyFillHandle(&c->reserveFill);
  if (c->cutFill.handle) DestroyFillHandle(&c->cutFill);
  c->reserveFill = tFillHandleControl{};
  c->cutFill = tFillHandleControl{};
  if (gCutGrid.owner == c) gCutGrid = CutGrid{};
  XYZEdges__Destroy(c);
}
