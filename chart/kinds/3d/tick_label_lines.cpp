// The tick-label lines of three-dimensional charts (see tick_label_lines.h).
#include "chart/kinds/3d/tick_label_lines.h"

#include <cstring>

#include "chart/engine/format_list.h"
#include "chart/kinds/3d/flat_labels.h"
#include "chart/kinds/3d/projected_labels.h"
#include "chart/kinds/3d/projected_titles.h"
#include "chart/kinds/3d/scene.h"
#include "chart/kinds/3d/walls.h"

// Places tick marks and tick labels along the twelve edges of the chart box. A constant table
// describes each edge and the two walls meeting there; GetEdgeDescriptor turns a row into a
// working spec, and BuildTickCorner runs on that spec twice, for major and then minor ticks. Each
// pass reads the formats, checks which walls are on, and hands a lone wall to the projected or the
// flat placement. The edges share two flag words, this one and LabelMoveToBackFlags, holding one
// bit per edge number. BuildTickLabelLines clears both, builds all edges and then stores this word
// as a format item.
uint32_t VisibleTickLineFlags = 0;

namespace {

// One side of an edge as the table gives it.
struct SideRow {
  // Index into the wall set's boxes.
  int16_t wall;
  // The bit of Options3d.flags that says this wall is on.
  uint32_t bit;
  // Corners of the wall's box where the edge's ticks can stand: inner on its inner face, outer
  // across the wall's end.
  int16_t inner, outer;
  // Face bit that must be shown for ticks at the inner corner pointing inside.
  uint32_t innerFace;
  int16_t inside;
  // Face bit of the wall's end. It decides whether the outer corner can be used and whether ticks
  // across the end are drawn.
  uint32_t endFace;
  // The across pair, a, b and bHidden are direction codes; bHidden replaces b when the end face is
  // not visible. The two far values are corner indices, used as the reference that flat ticks
  // point away from.
  int16_t acrossInner, acrossOuter, a, b, bHidden, farInner, farOuter;
};

struct EdgeRow {
  // Both items are stored positive and negated when a part is built or a format is read. The minor
  // tick item is not stored: it is the major one plus 1.
  int16_t axis, majorTick, label;
  // The one anchor used when both walls are on.
  int16_t cornerWall, corner;
  SideRow sides[2];
};

// Wall bits as they stand in Options3d.flags, not the face bits of the rows, which are written
// there as plain numbers.
constexpr uint32_t kN = 0x4, kE = 0x2000, kS = 0x800, kW = 0x2, kT = 0x1000, kB = 0x8;

// The twelve edges, by edge number. Edge 8's second side stands in the
// direction +Z when its end is hidden where every other row takes the
// opposite of its direction B, and edges 7 and 8 give their second side the
// same far corner twice; the table keeps them as they were laid down.
const EdgeRow kEdges[12] = {
    {5, 267, 271, kEastBox, 1, {{kNorthBox, kN, 2, 0, 8, 8, 1, 9, 6, 5, 9, 6, 3, 1},
                                {kEastBox, kE, 1, 0, 2, 6, 4, 5, 8, 9, 5, 8, 3, 2}}},
    {5, 267, 271, kEastBox, 3, {{kEastBox, kE, 3, 2, 2, 9, 8, 5, 8, 6, 5, 8, 1, 0},
                                {kSouthBox, kS, 0, 2, 4, 8, 1, 6, 9, 5, 6, 9, 1, 3}}},
    {5, 267, 271, kWestBox, 0, {{kNorthBox, kN, 3, 1, 8, 5, 2, 9, 6, 8, 9, 6, 2, 0},
                                {kWestBox, kW, 0, 1, 1, 6, 4, 8, 5, 9, 8, 5, 2, 3}}},
    {5, 267, 271, kWestBox, 2, {{kWestBox, kW, 2, 3, 1, 9, 8, 8, 5, 6, 8, 5, 0, 1},
                                {kSouthBox, kS, 1, 3, 4, 5, 2, 6, 9, 8, 6, 9, 0, 2}}},
    {1, 265, 270, kWestBox, 4, {{kTopBox, kT, 1, 5, 32, 5, 2, 7, 10, 8, 7, 10, 3, 7},
                                {kWestBox, kW, 4, 5, 1, 10, 16, 8, 5, 7, 8, 5, 2, 3}}},
    {1, 265, 270, kWestBox, 0, {{kBottomBox, kB, 5, 1, 16, 5, 2, 10, 7, 8, 10, 7, 7, 3},
                                {kWestBox, kW, 0, 1, 1, 7, 32, 8, 5, 10, 8, 5, 2, 3}}},
    {1, 265, 270, kEastBox, 5, {{kTopBox, kT, 0, 4, 32, 8, 1, 7, 10, 5, 7, 10, 2, 6},
                                {kEastBox, kE, 5, 4, 2, 10, 16, 5, 8, 7, 5, 8, 7, 7}}},
    {1, 265, 270, kEastBox, 1, {{kBottomBox, kB, 4, 0, 16, 8, 1, 10, 7, 5, 10, 7, 6, 2},
                                {kEastBox, kE, 1, 0, 2, 7, 32, 5, 8, 10, 5, 7, 3, 3}}},
    {3, 263, 269, kNorthBox, 7, {{kNorthBox, kN, 7, 5, 8, 10, 16, 9, 6, 7, 9, 6, 3, 1},
                                 {kTopBox, kT, 1, 5, 32, 6, 4, 7, 10, 9, 7, 10, 3, 7}}},
    {3, 263, 269, kNorthBox, 3, {{kNorthBox, kN, 3, 1, 8, 7, 32, 9, 6, 10, 9, 6, 6, 5},
                                 {kBottomBox, kB, 5, 1, 16, 6, 4, 10, 7, 9, 10, 7, 7, 3}}},
    {3, 263, 269, kSouthBox, 5, {{kSouthBox, kS, 5, 7, 4, 10, 16, 6, 9, 7, 6, 9, 1, 3},
                                 {kTopBox, kT, 3, 7, 32, 9, 8, 7, 10, 6, 7, 10, 1, 5}}},
    {3, 263, 269, kSouthBox, 1, {{kSouthBox, kS, 1, 3, 4, 7, 32, 6, 9, 10, 6, 9, 5, 7},
                                 {kBottomBox, kB, 7, 3, 16, 9, 8, 10, 7, 6, 10, 7, 5, 1}}},
};

// Builds ticks at p in the code, with the descriptor's pass and record.
int16_t Ticks(const TickCornerSpec* s, const Point3d& p, int16_t code) {
  // The edge number takes the place of the series in the part, which keeps the ticks of edges on
  // the same axis apart.
  const PartSpec tick{int16_t(-s->tickItem), s->edge, 0};
  return BuildTickLine(s->axis, &tick, s->major, &s->tick, &p, code);
}

int16_t ProjectedLabels(const TickCornerSpec* s, const Point3d& p, int16_t code) {
  const PartSpec label{int16_t(-s->labelItem), s->edge, 0};
  return BuildProjectedLabelLine(s->axis, &label, &s->tick, &p, code, 0);
}

int16_t FlatLabels(const TickCornerSpec* s, const Point3d& p, int16_t code) {
  const PartSpec label{int16_t(-s->labelItem), s->edge, 0};
  return BuildFlatLabelLine(s->axis, &label, &s->tick, &p, code, 0);
}

bool On(const TickCornerSide& side) { return (Options3d.flags & side.wallBit) != 0; }

int16_t ProjectedSide(const TickCornerSpec* s, const TickCornerSide& side, const t3dTick& majorTick,
                      const Point3d& a, const Point3d& b, bool endVisible, bool innerOrEndShown) {
  // With both directions allowed, the one whose depth changes less is taken, so ticks and labels
  // never go both ways at once.
  bool useA = (majorTick.flags & kLabelsDirectionA) != 0, useB = (majorTick.flags & kLabelsDirectionB) != 0;
  if (useA && useB) {
    useA = ProjectedAutoDetermination(&a, s->axis, side.directionA, side.directionB) != 0;
    useB = !useA;
  }
  // Recorded before the position is settled, so the bit can be set even when nothing is drawn for
  // this side.
  if (LabelsInBack(useA ? side.directionA : side.directionB)) LabelMoveToBackFlags |= 1u << s->edge;
  const Point3d* at;
  int16_t codeB;
  // The outer corner needs both the option and a visible end; failing either, the inner corner
  // serves if one of its faces is shown.
  if ((Options3d.flags & k3dOuterTicks) && endVisible) {
    at = &b;
    codeB = side.directionB;
  } else if (innerOrEndShown) {
    at = &a;
    // With the end hidden, direction B would run behind the wall, so the table's replacement is
    // used.
    codeB = endVisible ? side.directionB : side.bWhenEndHidden;
  } else {
    return 0;
  }
  if (useA)
    if (int16_t err = Ticks(s, *at, side.directionA)) return err;
  if (useB)
    if (int16_t err = Ticks(s, *at, codeB)) return err;
  // Labels belong to the major pass alone; the minor pass stops after its ticks.
  if (!s->major) return 0;
  if (useA)
    if (int16_t err = ProjectedLabels(s, *at, side.directionA)) return err;
  if (useB)
    if (int16_t err = ProjectedLabels(s, *at, codeB)) return err;
  return 0;
}

int16_t FlatSide(const TickCornerSpec* s, TickCornerSide* side, const WallBox& box, const t3dTick& majorTick,
                 const Point3d& a, const Point3d& b, bool endVisible, bool innerOrEndShown) {
  bool horizontal = (majorTick.flags & kFlatLabelsHorizontal) != 0;
  bool vertical = (majorTick.flags & kFlatLabelsVertical) != 0;
  // Unlike projected labels, flat ones are marked for the back without asking LabelsInBack.
  LabelMoveToBackFlags |= 1u << s->edge;
  const Point3d* anchor = nullptr;
  Point3d reference{};
  if ((Options3d.flags & k3dOuterTicks) && endVisible) {
    anchor = &b;
    // The reference is taken from the opposite end of the wall: farInner for the outer anchor,
    // farOuter for the inner one.
    reference = box.corners[side->farInner];
  } else if (innerOrEndShown) {
    anchor = &a;
    reference = box.corners[side->farOuter];
  }
  // The direction found is kept in the spec, so the minor pass that follows reuses it and its
  // ticks point the same way as the major ones.
  if (horizontal && side->flatHorizontal <= 0)
    side->flatHorizontal = FlatHorizontalDetermination(anchor, &reference, s->axis, side->wallIndex);
  // 0 means the axis line has no left and right side on the screen or there is no anchor; this way
  // is then dropped.
  if (side->flatHorizontal < 1) horizontal = false;
  if (vertical && side->flatVertical <= 0)
    side->flatVertical = FlatVerticalDetermination(anchor, &reference, s->axis, side->wallIndex);
  if (side->flatVertical < 1) vertical = false;
  if (horizontal && vertical) {
    // A steep line takes left or right, a shallow one up or down.
    horizontal = FlatAutoDetermination(anchor, s->axis) != 0;
    vertical = !horizontal;
  }
  if (!anchor) return 0;
  if (horizontal)
    if (int16_t err = Ticks(s, *anchor, side->flatHorizontal)) return err;
  if (vertical)
    if (int16_t err = Ticks(s, *anchor, side->flatVertical)) return err;
  if (s->major != 1) return 0;
  if (horizontal)
    if (int16_t err = FlatLabels(s, *anchor, side->flatHorizontal)) return err;
  if (vertical)
    if (int16_t err = FlatLabels(s, *anchor, side->flatVertical)) return err;
  return 0;
}

// The edge must be 1 to 12. One spec serves both passes, so flat directions found for the major
// ticks carry over to the minor ones.
int16_t BuildEdge(const WallSet* walls, int16_t edge) {
  TickCornerSpec spec;
  GetEdgeDescriptor(edge, &spec);
  if (int16_t err = BuildTickCorner(walls, &spec)) return err;
  // For edge 1 the major item is 267 and the minor one 268. Clearing major keeps the second pass
  // from writing the labels again.
  spec.tickItem = int16_t(spec.majorTickItem + 1);
  spec.major = 0;
  return BuildTickCorner(walls, &spec);
}

}  // namespace

// Edge 1 reads row 0: axis 5, items 267 and 271, and a first side with wall bit 0x4, inner corner
// 2 and outer corner 0. For an edge outside 1 to 12 the output is not touched.
bool GetEdgeDescriptor(int16_t edge, TickCornerSpec* out) {
  if (edge < 1 || edge > 12) return false;
  const EdgeRow& r = kEdges[edge - 1];
  std::memset(out, 0, sizeof *out);
  out->tickItem = out->majorTickItem = r.majorTick;
  out->labelItem = r.label;
  out->major = 1;
  out->axis = r.axis;
  out->edge = edge;
  out->cornerWall = r.cornerWall;
  out->corner = r.corner;
  for (int k = 0; k < 2; k++) {
    const SideRow& s = r.sides[k];
    // The two closing zeros are the flat directions, marked as not yet determined.
    out->sides[k] = TickCornerSide{s.bit,         s.wall,        s.inner,       s.outer, s.innerFace, s.inside,
                                   s.endFace,     s.acrossInner, s.acrossOuter, s.a,     s.b,         s.bHidden,
                                   s.farInner,    s.farOuter,    0,             0};
  }
  return true;
}

int16_t BuildTickCorner(const WallSet* walls, TickCornerSpec* s) {
  int16_t err = GetFormat(int16_t(-s->tickItem), s->edge, 0, &s->tick, sizeof s->tick);
  if (err > 0) return err;
  t3dTick majorTick;
  // The major record is read in the minor pass too, because its flags choose the label directions
  // and the minor ticks must follow them.
  err = GetFormat(int16_t(-s->majorTickItem), s->edge, 0, &majorTick, sizeof majorTick);
  if (err > 0) return err;
  // With both walls on, the edge is a closed corner: only ticks pointing inside are drawn, one set
  // along each wall, with no labels and no visible bit.
  if (On(s->sides[0]) && On(s->sides[1])) {
    const Point3d anchor = walls->box[s->cornerWall].corners[s->corner];
    if (!(s->tick.flags & kTicksInside)) return 0;
    if ((err = Ticks(s, anchor, s->sides[0].inside))) return err;
    return Ticks(s, anchor, s->sides[1].inside);
  }
  for (TickCornerSide& side : s->sides) {
    // At most one side passes this test, since two walls that are both on were dealt with above;
    // with neither on, nothing is drawn.
    if (!On(side)) continue;
    // Edge 5 sets bit 0x20; bit 0 stays unused because edges count from 1.
    VisibleTickLineFlags |= 1u << s->edge;
    const WallBox& box = walls->box[side.wallIndex];
    // The end's visibility and the shown faces come from two separate masks of the box; do not
    // exchange them.
    const bool endVisible = (box.visibleFaces & side.endFace) != 0;
    const bool innerOrEndShown = (box.shownFaces & (side.innerFace | side.endFace)) != 0;
    Point3d a = box.corners[side.innerCorner], b = box.corners[side.outerCorner];
    // The corner is moved to 0 along the edge's own axis, so that only its position across the
    // edge counts.
    SetAxisCoordinate(&a, s->axis, 0);
    SetAxisCoordinate(&b, s->axis, 0);
    if ((s->tick.flags & kTicksInside) && (box.shownFaces & side.innerFace))
      if ((err = Ticks(s, a, side.inside))) return err;
    if ((s->tick.flags & kTicksAcross) && (box.shownFaces & side.endFace)) {
      // Ticks across the end stand at both of its corners, each with its own direction.
      if ((err = Ticks(s, a, side.acrossAtInner))) return err;
      if ((err = Ticks(s, b, side.acrossAtOuter))) return err;
    }
    err = (Options3d.flags & k3dFlatTicks)
              ? FlatSide(s, &side, box, majorTick, a, b, endVisible, innerOrEndShown)
              : ProjectedSide(s, side, majorTick, a, b, endVisible, innerOrEndShown);
    if (err) return err;
  }
  return 0;
}

// The twelve procedures differ only in the edge number; a number must match its row in kEdges,
// which is one lower.
int16_t BuildNorthEastTLL(const WallSet* walls) { return BuildEdge(walls, 1); }
int16_t BuildSouthEastTLL(const WallSet* walls) { return BuildEdge(walls, 2); }
int16_t BuildNorthWestTLL(const WallSet* walls) { return BuildEdge(walls, 3); }
int16_t BuildSouthWestTLL(const WallSet* walls) { return BuildEdge(walls, 4); }
int16_t BuildTopWestTLL(const WallSet* walls) { return BuildEdge(walls, 5); }
int16_t BuildBottomWestTLL(const WallSet* walls) { return BuildEdge(walls, 6); }
int16_t BuildTopEastTLL(const WallSet* walls) { return BuildEdge(walls, 7); }
int16_t BuildBottomEastTLL(const WallSet* walls) { return BuildEdge(walls, 8); }
int16_t BuildNorthTopTLL(const WallSet* walls) { return BuildEdge(walls, 9); }
int16_t BuildNorthBottomTLL(const WallSet* walls) { return BuildEdge(walls, 10); }
int16_t BuildSouthTopTLL(const WallSet* walls) { return BuildEdge(walls, 11); }
int16_t BuildSouthBottomTLL(const WallSet* walls) { return BuildEdge(walls, 12); }

int16_t BuildTickLabelLines(const WallSet* walls) {
  // Both words are only added to while the edges are built, so bits of the previous build must be
  // cleared first.
  VisibleTickLineFlags = 0;
  LabelMoveToBackFlags = 0;
  using EdgeProc = int16_t (*)(const WallSet*);
  // Edges 2 and 3 are exchanged against the table's numbering; the others run in sequence.
  static const EdgeProc kOrder[12] = {BuildNorthEastTLL, BuildNorthWestTLL, BuildSouthEastTLL,
                                      BuildSouthWestTLL, BuildTopWestTLL,   BuildBottomWestTLL,
                                      BuildTopEastTLL,   BuildBottomEastTLL, BuildNorthTopTLL,
                                      BuildNorthBottomTLL, BuildSouthTopTLL, BuildSouthBottomTLL};
  for (EdgeProc proc : kOrder)
    if (int16_t err = proc(walls)) return err;
  // Runs once all edges have been built.
  LabelSquelching();
  // Reached only when every edge succeeded; after an error the stored item keeps its former value.
  SetFormat(kVisibleTickLinesItem, 0, 0, &VisibleTickLineFlags, sizeof VisibleTickLineFlags);
  return 0;
}

uint32_t GetVisibleTickLines() {
  uint32_t flags = 0;
  // Any nonzero result, negative ones included, counts as no visible lines, unlike the reads above
  // that reject only positive ones.
  if (GetFormat(kVisibleTickLinesItem, 0, 0, &flags, sizeof flags) != 0) return 0;
  return flags;
}
