// The chart back, its outline and the depth planes.
#include "chart/axes/chart_back.h"

#include <cmath>
#include <utility>

#include "chart/axes/axis_breaks.h"
#include "chart/axes/part_elements.h"
#include "foundation/chart_kinds.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/display_scaling.h"
#include "chart/engine/format_list.h"
#include "drawing/elements/arc_class.h"
#include "drawkit/poly_builder.h"

// Read by BuildBack alone in this code; BuildChartBack raises it around that call and lowers it
// again.
int16_t OverrideBackgroundPen = 0;

namespace {

// One full turn in 1/256 degree: 360 * 256.
constexpr int32_t kFullTurn = 92160;
int16_t (*gAdjustPolar)(PolarBackLoop*) = nullptr;

// A positive code from GetFormat counts as failure and is passed on, with *g left as the caller
// had it; a zero or negative result is let through as 0.
int16_t ReadGraphic(int16_t plane, GraphicElement* g) {
  BackPlane2 bp{};
  int16_t err = GetFormat(kBackPlaneItem, plane, 0, &bp, sizeof bp);
  if (err > 0) return err;
  *g = bp.graphic;
  return 0;
}

// Gives a zero depth when the chart's depth flag is off, so that callers can add the offsets
// without testing the flag. With always set the record is read whatever the flag says, as
// BuildBackPlane2 asks for.
int16_t ReadDepth(Depth* depth, bool always) {
  *depth = Depth{};
  if (!always && !(theGeneral.flags & kGeneralDepth)) return 0;
  int16_t err = GetFormat(kDepthItem, 0, 0, depth, sizeof *depth);
  return err > 0 ? err : 0;
}

// Fills the radii, centre and element flags of the loop; its angles and direction must already be
// set by the caller.
int16_t CenterOnFrame(PolarBackLoop* loop) {
  const LargeRect f = theChart.plotFrame;
  loop->vRadius = (f.bottom - f.top) / 2;
  loop->hRadius = (f.right - f.left) / 2;
  loop->centre = LargePoint{(f.top + f.bottom) / 2, (f.left + f.right) / 2};
  loop->elementFlags = 0x1800;
  return 0;
}

}  // namespace

void SetAdjustPolarGridsTicksProc(int16_t (*proc)(PolarBackLoop* loop)) { gAdjustPolar = proc; }
bool AdjustPolarGridsTicksProcInstalled() { return gAdjustPolar != nullptr; }

int16_t BuildBack() {
  if (!(theGeneral.flags & kGeneralBack)) return 0;
  GraphicElement g{};
  if (int16_t err = ReadGraphic(5, &g)) return err;
  LargeRect r = theChart.plotFrame;
  Depth depth{};
  if (int16_t err = ReadDepth(&depth, false)) return err;
  OffsetLRect(&r, depth.h, depth.v);
  int16_t kind = theChartType == kSpiderKind ? kKindOval : kKindRect;
  int16_t n;
  if (int16_t err = NewPartElement(kind, &n)) return err;
  ElementRec* e = ElementAt(theEHH, n);
  e->attr.graphic = g;
  if (OverrideBackgroundPen) e->attr.graphic.linePattern = 1;
  SetRectPart(e, r);
  SetChartInfo(n, kBackPlaneItem, 5, 0);
  return 0;
}

// Converts the two values with the scales of the given axis segments and then adds the depth,
// which is already in drawing coordinates. Answers -1 when the point cannot be added to the open
// list item.
int16_t AddBackPlanePoint(double vertical, double horizontal, const Axis* v, const Axis* h, const Depth* depth) {
  LargePoint p{};
  UserToLarge(vertical, &p.v, v);
  UserToLarge(horizontal, &p.h, h);
  p.v += depth->v;
  p.h += depth->h;
  return AddPolyListItem(p) ? int16_t(-1) : int16_t(0);
}

// Walks the grid of axis segments and adds the frame edges as pairs of points, so that the stretch
// between two segments stays open. With one break in the vertical axis and none in the horizontal,
// segment 0 gives the vMin edge and both sides, segment 1 the vMax edge and both sides: six lines,
// twelve points. A poly list item must be open.
int16_t BuildBackPlaneSegments(Axis* vertical, Axis* horizontal, const GraphicElement*, const Depth* depth) {
  int16_t lastI = vertical->broken > 0 ? vertical->broken : 0;
  int16_t lastJ = horizontal->broken > 0 ? horizontal->broken : 0;
  // The segments are read into copies, so the caller's axes stay whole; H starts afresh from the
  // full axis for each vertical segment.
  Axis V = *vertical;
  for (int16_t i = 0; i <= lastI; i++) {
    if (int16_t err = GetBrokenAxisRecord(&V, i); err > 0) return err;
    Axis H = *horizontal;
    for (int16_t j = 0; j <= lastJ; j++) {
      if (int16_t err = GetBrokenAxisRecord(&H, j); err > 0) return err;
      double vMin = V.minimum.get(), vMax = V.maximum.get(), hMin = H.minimum.get(), hMax = H.maximum.get();
      const double edges[4][4] = {{vMin, hMin, vMin, hMax}, {vMax, hMin, vMax, hMax},
                                  {vMin, hMin, vMax, hMin}, {vMin, hMax, vMax, hMax}};
      // The vMin and vMax lines belong to the first and last vertical segment, the hMin and hMax
      // lines to the first and last horizontal one; edges at a break are left out.
      const bool wanted[4] = {i == 0, i == lastI, j == 0, j == lastJ};
      for (int k = 0; k < 4; k++) {
        if (!wanted[k]) continue;
        if (AddBackPlanePoint(edges[k][0], edges[k][1], &V, &H, depth) ||
            AddBackPlanePoint(edges[k][2], edges[k][3], &V, &H, depth))
          return -1;
      }
    }
  }
  return 0;
}

int16_t BuildChartBack() {
  if (!(theGeneral.flags & kGeneralBack)) return 0;
  if (theChartType == kSpiderKind) return BuildBack();
  Axis v{}, h{};
  if (int16_t err = GetFormat(kAxisItem, 1, 0, &v, sizeof v); err > 0) return err;
  if (int16_t err = GetFormat(kAxisItem, 3, 0, &h, sizeof h); err > 0) return err;
  v.axisId = 1;
  h.axisId = 3;
  // The back is filled without its own outline, which follows per segment.
  OverrideBackgroundPen = 1;
  int16_t backError = BuildBack();
  // Reset before the error is looked at, so that a failed fill cannot leave later backs without
  // their outline.
  OverrideBackgroundPen = 0;
  if (backError) return backError;
  GraphicElement g{};
  if (int16_t err = ReadGraphic(5, &g)) return err;
  Depth depth{};
  if (int16_t err = ReadDepth(&depth, false)) return err;
  int16_t n;
  if (int16_t err = NewPartElement(kKindChartPolyLine, &n)) return err;
  int32_t offset = OpenPolyListItem();
  int16_t err = offset < 0 ? int16_t(-1) : BuildBackPlaneSegments(&v, &h, &g, &depth);
  ClosePolyListItem();
  // The list item is closed on either path; on failure the element made for it is dropped, so that
  // no unfinished outline stays in the table.
  if (err) {
    DropPartElement(n);
    return err;
  }
  // The filled back already carries the graphic's shadow, so the outline goes without one.
  g.shadow.kind = 0;
  FinishPolyPart(n, offset, g, kBackPlaneItem, 5);
  LargeRect r = theChart.plotFrame;
  OffsetLRect(&r, depth.h, depth.v);
  ElementAt(theEHH, n)->defining = r;
  return 0;
}

// Shifts both angles by whole turns together, which keeps the sweep: 100000 and 190000 become 7840
// and 97840. The larger may still exceed a full turn afterwards.
void NormalizeArcAngles(int32_t* start, int32_t* end) {
  while (std::min(*start, *end) >= kFullTurn) *start -= kFullTurn, *end -= kFullTurn;
  while (std::max(*start, *end) < -(kFullTurn - 1)) *start += kFullTurn, *end += kFullTurn;
  if (*start > *end) std::swap(*start, *end);
}

int16_t BuildPolarBack(PolarBackLoop* loop) {
  if (!(theGeneral.flags & kGeneralBack)) return 0;
  if (int16_t err = gAdjustPolar ? gAdjustPolar(loop) : CenterOnFrame(loop)) return err;
  // From 90 degrees over a range of 360 with direction -1, start is 23040 and end -69120;
  // normalizing swaps them, so the arc runs from -69120 to 23040.
  int32_t start = int32_t(256 * loop->startAngle);
  int32_t end = int32_t(start + 256 * (loop->angleMaximum - loop->angleMinimum) * loop->direction);
  NormalizeArcAngles(&start, &end);
  GraphicElement g{};
  if (int16_t err = ReadGraphic(5, &g)) return err;
  int16_t n;
  if (int16_t err = NewPartElement(kKindArc, &n)) return err;
  ElementRec* e = ElementAt(theEHH, n);
  e->attr.graphic = g;
  e->origin = loop->centre;
  ArcRadiusH(e) = loop->hRadius;
  ArcRadiusV(e) = loop->vRadius;
  ArcStart(e) = start;
  ArcEnd(e) = end;
  e->flags |= loop->elementFlags;
  SetRectPart(e, LargeRect{loop->centre.v - loop->vRadius, loop->centre.h - loop->hRadius,
                           loop->centre.v + loop->vRadius, loop->centre.h + loop->hRadius});
  SetChartInfo(n, kBackPlaneItem, 5, 0);
  return 0;
}

int16_t BuildBackPlane2(int16_t plane) {
  BackPlane2 bp{};
  Axis v{}, h{};
  Depth depth{};
  if (int16_t err = GetFormat(kBackPlaneItem, plane, 0, &bp, sizeof bp); err > 0) return err;
  if (int16_t err = GetFormat(kAxisItem, 1, 0, &v, sizeof v); err > 0) return err;
  if (int16_t err = GetFormat(kAxisItem, 3, 0, &h, sizeof h); err > 0) return err;
  if (int16_t err = ReadDepth(&depth, true)) return err;
  int32_t offset = OpenPolyListItem();
  if (offset < 0) return kChartNoMemory;
  const LargeRect f = theChart.plotFrame;
  int32_t H = f.bottom - f.top, W = f.right - f.left;
  LargePoint p[4];
  bool any = true;
  // The floor hangs from the top edge when the depth runs downward (depth.v of 1 or more), else it
  // starts at the bottom edge. With a frame from (0, 0) to (1000, 2000) and a depth of v -100, h
  // 50, the corners are (1000, 0), (900, 50), (900, 2050) and (1000, 2000).
  if (plane == 1) {
    p[0] = LargePoint{f.bottom - (depth.v >= 1 ? H : 0), f.left};
    p[1] = LargePoint{p[0].v + depth.v, p[0].h + depth.h};
    p[2] = LargePoint{p[1].v, p[1].h + W};
    p[3] = LargePoint{p[0].v, p[0].h + W};
  } else if (plane == 3) {
    // The wall stands on the left edge, or on the right one when the depth runs to the left.
    p[0] = LargePoint{f.bottom, f.left + (depth.h < 0 ? W : 0)};
    p[1] = LargePoint{p[0].v + depth.v, p[0].h + depth.h};
    p[2] = LargePoint{p[1].v - H, p[1].h};
    p[3] = LargePoint{p[0].v - H, p[0].h};
  } else {
    any = false;
  }
  int16_t err = 0;
  if (any)
    for (int k = 0; k <= 4 && !err; k++) err = AddPolyListItem(p[k % 4]);
  ClosePolyListItem();
  if (err) return -1;
  // The element is made after the points are stored, so a failure in the list leaves no element to
  // drop.
  int16_t n;
  if ((err = NewPartElement(kKindChartPolygon, &n))) return err;
  FinishPolyPart(n, offset, bp.graphic, kBackPlaneItem, plane);
  return 0;
}
