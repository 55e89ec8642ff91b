// Surface skirts, floors and ceilings (see surface_skirts.h).
#include "chart/kinds/contour/surface_skirts.h"

#include <climits>
#include <cstring>

#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/3d/builders.h"
#include "chart/kinds/3d/scene.h"
#include "chart/kinds/contour/contour_bands.h"
#include "chart/kinds/contour/contour_lines.h"
#include "drawkit/poly_builder.h"
#include "foundation/fillhandle.h"

// Builds the walls that close a surface down to the end of the Z axis away from the eye, and the
// flat contour charts drawn at an axis end. Grid surfaces get one wall polygon for each side that
// faces the eye; XYZ surfaces get a single polygon found by walking the outside of the net. Floors
// and ceilings run the ordinary contour builders over the surface's own net, with ZValue replacing
// each projected height. ZValue is shared by the whole program, so one floor or ceiling must be
// finished before ShareNet prepares the next.
double ZValue = 0;

namespace {

tNetPoint& NetPoint(tContourStuff* c, uint32_t i) { return NetPoints(c)[i]; }

// Only a positive result counts as an error; otherwise whatever stands in the zeroed record is
// copied out.
int16_t ReadSkirtGraphic(int16_t item, int16_t series, GraphicElement* g) {
  uint8_t rec[32] = {};
  const int16_t err = GetFormat(item, series, 0, rec, sizeof rec);
  if (err > 0) return err;
  std::memcpy(g, rec, sizeof *g);
  return 0;
}

// A floor or ceiling context over the surface's net.
void ShareNet(tContourStuff* f, const tContourStuff* copy, int16_t top) {
  f->netState = copy->netState;
  f->pointCount = copy->pointCount;
  f->points = copy->points;
  f->edges = copy->edges;
  f->edgeFill = copy->edgeFill;
  ZValue = top ? AxisZ.maximum.get() : AxisZ.minimum.get();
}

}  // namespace

// With the eye below the axis minimum the walls run to the maximum instead. For an axis from 0 to
// 10, an eye at z -5 gives 10 and an eye at z 20 gives 0.
double SkirtBottom() {
  const double minimum = AxisZ.minimum.get();
  return minimum > userEye.z ? AxisZ.maximum.get() : minimum;
}

int16_t Build3DGridEdge(tContourStuff*) { return 0; }
int16_t Build3DXYZEdge(tContourStuff*) { return 0; }
int16_t BuildLineSkirt(tContourStuff*) { return 0; }

int16_t BuildGridSkirts(tContourStuff* c) {
  if (!(c->options.bits & kSurfaceSkirts)) return Build3DGridEdge(c);
  const double categories = theNumCategories, series = theNumSeries, bottom = SkirtBottom();
  struct Side {
    bool seen;
    int16_t item, series;
    double x, y;
    bool alongCategories;
  };
  // Net points lie at 0 to count - 1, so a side is seen only when the eye is beyond that range.
  // With 5 categories, an eye at x 6 sees the wall at x 4, and an eye at x 2 sees neither wall
  // across the categories.
  const Side sides[] = {
      {userEye.y > series - 1, -24, 4, 0, series - 1, true},
      {userEye.x > categories - 1, -25, 1, categories - 1, 0, false},
      {userEye.x < 0, -26, 2, 0, 0, false},
      {userEye.y < 0, -23, 3, 0, 0, true},
  };
  for (const Side& s : sides) {
    if (!s.seen) continue;
    GraphicElement g{};
    if (int16_t err = ReadSkirtGraphic(s.item, s.series, &g)) return err;
    const Point3d start = MakePoint3d(s.x, s.y, bottom);
    if (BuildGridSkirt(c, s.alongCategories, &start, &g, s.item, s.series)) return kChartNoMemory;
  }
  return 0;
}

int16_t BuildGridSkirt(tContourStuff* c, bool alongCategories, const Point3d* start, const GraphicElement* graphic,
                       int16_t part, int16_t series) {
  const int32_t categories = theNumCategories;
  const int32_t n = alongCategories ? theNumCategories : theNumSeries;
  const int32_t item = OpenPolyListItem();
  if (item < 0) return kChartNoMemory;
  int16_t failed = Add3dPolyListItem(start);
  // Only x or y of this point changes below; its z stays at the bottom, so it can also serve as
  // the closing corner.
  Point3d at = *start;
  for (int32_t k = 0; k < n && !failed; k++) {
    // Points are stored series by series: with 4 categories, the wall at y 2 reads points 8 to 11.
    const int32_t index = int32_t(at.y) * categories + int32_t(at.x);
    if (index < 0 || index >= c->pointCount) break;
    const Point3d surface = MakePoint3d(at.x, at.y, NetPoint(c, uint32_t(index)).p.z);
    failed = Add3dPolyListItem(&surface);
    (alongCategories ? at.x : at.y) += 1.0;
  }
  (alongCategories ? at.x : at.y) -= 1.0;
  // The loop leaves the point one step too far, hence the step back: x 4 returns to 3, and the
  // last corner falls under the last surface point.
  if (!failed) failed = Add3dPolyListItem(&at);
  // The item is closed even after a failed add, so it isn't left open.
  if (ClosePolyListItem() <= 0) return failed ? kChartNoMemory : 0;
  if (failed) return kChartNoMemory;
  const PartSpec spec{part, series, 0};
  return BuildPolyElement(graphic, &spec, item, 1) < 0 ? kChartNoMemory : 0;
}

// Goes once round the outside, noting the pivots with the least and greatest projected h. On ties
// the first one met stays. The path state is put back to the leftmost pivot, where the caller's
// walk begins, and the rightmost is returned as its end.
uint32_t FindXYZSkirtStart(tContourStuff* c) {
  if (XYZContourFill__FindFirstOutsidePivot(c) != 0) return 0;
  const uint32_t firstEdge = c->pathEdge;
  const int16_t firstEnd = c->pathEnd;
  uint32_t leftEdge = c->pathEdge, leftPivot = c->pathPivot, right = c->pathPivot;
  int16_t leftEnd = c->pathEnd;
  int32_t least = NetPoint(c, c->pathPivot).lp.h, most = least;
  // The walk ends when the first edge and end come round again; the edge count bounds it if they
  // never do.
  for (int32_t step = 0; step <= EdgeCount(c) + 1; step++) {
    XYZContourFill__FindNextOutsidePivot(c);
    if (c->pathEdge == firstEdge && c->pathEnd == firstEnd) break;
    const int32_t h = NetPoint(c, c->pathPivot).lp.h;
    if (h < least) least = h, leftEdge = c->pathEdge, leftEnd = c->pathEnd, leftPivot = c->pathPivot;
    if (h > most) most = h, right = c->pathPivot;
  }
  c->pathEdge = leftEdge;
  c->pathEnd = leftEnd;
  c->pathPivot = leftPivot;
  return right;
}

int16_t BuildXYZSkirts(tContourStuff* c) {
  if (!(c->options.bits & kSurfaceSkirts)) return Build3DXYZEdge(c);
  const uint32_t right = FindXYZSkirtStart(c);
  if (Options3d.tilt == 90 || Options3d.tilt == -90) return BuildLineSkirt(c);
  GraphicElement g{};
  if (int16_t err = ReadSkirtGraphic(-24, 4, &g)) return err;
  OwnedFill owned;
  tFillHandleControl& buffer = *owned.Get();
  if (!InitFillHandle(&buffer, 128)) return kChartNoMemory;
  const double bottom = SkirtBottom();
  int16_t err = 0;
  // The surface edge from right to left at the front, the bottom edge from
  // left to right behind it.
  for (int32_t step = 0; step <= EdgeCount(c) + 1 && !err; step++) {
    // Each step puts a surface point at the front and its foot at the back. Pivots A, B, C give C
    // B A a b c, an outline that doesn't cross itself at the turn.
    const tNetPoint p = NetPoint(c, c->pathPivot);
    LargePoint low;
    const Point3d under = MakePoint3d(p.p.x, p.p.y, bottom);
    User3dToLarge(&under, &low);
    if (FillHandleAtBottom(&buffer, &p.lp, sizeof p.lp) || FillHandle(&buffer, &low, sizeof low)) err = kChartNoMemory;
    // Tested after the points are added, so the rightmost pivot is part of the wall.
    if (c->pathPivot == right) break;
    XYZContourFill__FindNextOutsidePivot(c);
  }
  if (err) return err;
  const int32_t item = OpenPolyListItem();
  if (item < 0) return kChartNoMemory;
  const int32_t count = buffer.recordCount;
  for (int32_t k = 0; k < count && !err; k++) {
    LargePoint p;
    // Adding at the front shifts the first record, so reading starts at frontOffset; the handle is
    // followed afresh for each 8-byte point.
    std::memcpy(&p, *buffer.handle + buffer.frontOffset + 8 * k, 8);
    if (AddPolyListItem(p)) err = kChartNoMemory;
  }
  // The reference named buffer points into the old owner and must not be used from here on.
  owned = OwnedFill();
  if (ClosePolyListItem() <= 0 || err) return err;
  const PartSpec spec{-24, 4, 0};
  return BuildPolyElement(&g, &spec, item, 1) < 0 ? kChartNoMemory : 0;
}

int32_t XYZSurfaceFloorFill__XYZToLCS(tContourStuff*, const Point3d* point, LargePoint* out) {
  const Point3d flat = MakePoint3d(point->x, point->y, ZValue);
  return User3dToLarge(&flat, out);
}

int32_t XYZSurfaceFloorLine__XYZToLCS(tContourStuff* c, const Point3d* point, LargePoint* out) {
  return XYZSurfaceFloorFill__XYZToLCS(c, point, out);
}

int16_t BuildFloorFills(const tContourStuff* copy, int16_t top) {
  tContourStuff f{};
  if (int16_t err = XYZContourFill__XYZInit(&f)) return err;
  f.kind = kXYZSurfaceFloorFill;
  // Must follow the init call, so that the borrowed net replaces whatever the init set in those
  // fields.
  ShareNet(&f, copy, top);
  // The handles belong to the surface's context: nothing is destroyed here.
  return XYZContourFill__Build(&f);
}

int16_t BuildFloorLines(const tContourStuff* copy, int16_t top) {
  tContourStuff f{};
  if (int16_t err = XYZContourLine__XYZInit(&f)) return err;
  f.kind = kXYZSurfaceFloorLine;
  ShareNet(&f, copy, top);
  f.options.bits &= ~uint32_t(kContourLabels | kContourDTicks | kSurfaceMesh | kContourEdges);
  return XYZContourLine__Build(&f);
}
