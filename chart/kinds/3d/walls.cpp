// Walls, back planes and axis lines of the three-dimensional box (see
// walls.h).
#include "chart/kinds/3d/walls.h"

#include <cstring>

#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/3d/scene.h"
#include "chart/kinds/3d/tick_label_lines.h"
#include "chart/kinds/3d/wall_grids.h"

namespace {

// What tells the six walls apart, in WallSet order.
struct WallInfo {
  uint32_t bit;
  // A pointer to member, so that one loop can read each wall's own depth option.
  int32_t tOptions3d::*depth;
  int16_t number;
  int16_t axis;          // the axis its thickness is measured along
  uint16_t largeFaces;   // the two faces normal to the thickness
};
// The row index is also the box index in WallSet, so the rows must keep that order; a moved row
// would pair a box with another wall's bit and depth.
const WallInfo kWalls[kWallCount] = {
    {k3dBottomWall, &tOptions3d::bottomDepth, kBottomWall, 5, kFaceZHigh | kFaceZLow},
    {k3dTopWall, &tOptions3d::topDepth, kTopWall, 5, kFaceZHigh | kFaceZLow},
    {k3dNorthWall, &tOptions3d::northDepth, kNorthWall, 1, kFaceYLow | kFaceYHigh},
    {k3dSouthWall, &tOptions3d::southDepth, kSouthWall, 1, kFaceYLow | kFaceYHigh},
    {k3dEastWall, &tOptions3d::eastDepth, kEastWall, 3, kFaceXHigh | kFaceXLow},
    {k3dWestWall, &tOptions3d::westDepth, kWestWall, 3, kFaceXHigh | kFaceXLow},
};

// Faces in the order BuildABox visits them, with their numbers and corners.
struct FaceInfo {
  uint16_t bit;
  int16_t number;
  int corners[4];
};
// Each corner list walks round its face, one coordinate changing per step, as in 4, 5, 7, 6.
// Another order would make the quadrilateral cross itself.
const FaceInfo kFaces[6] = {
    {kFaceZHigh, 5, {4, 5, 7, 6}}, {kFaceZLow, 6, {0, 1, 3, 2}}, {kFaceXHigh, 1, {4, 0, 2, 6}},
    {kFaceXLow, 2, {1, 5, 7, 3}},  {kFaceYHigh, 4, {6, 7, 3, 2}}, {kFaceYLow, 3, {0, 4, 5, 1}},
};

// The box must be an element of this very set, since its index comes from pointer subtraction.
int IndexOf(const WallSet* set, const WallBox* box) { return int(box - set->box); }

bool IsOn(int index) { return (Options3d.flags & kWalls[index].bit) != 0; }

// Fills the box's corners and faces over the given spans.
void SetUpBox(WallBox* box, int index, double x0, double x1, double y0, double y1, double z0, double z1) {
  // The first value of each pair is the low side: corner 5, with bits 0 and 2 set, gets x0, y0 and
  // z1.
  for (int i = 0; i < 8; i++)
    box->corners[i] = MakePoint3d(i & 1 ? x0 : x1, i & 2 ? y1 : y0, i & 4 ? z1 : z0);
  // The corners are already filled at this point, so a wall that is off still has its geometry,
  // only with empty face masks.
  if (!IsOn(index)) {
    box->shownFaces = box->visibleFaces = 0;
    return;
  }
  box->visibleFaces = GetSideFlags(box->corners);
  box->shownFaces = box->visibleFaces;
  // A flat wall has no area on its four narrow sides, so only the two large faces stay in
  // shownFaces; visibleFaces keeps the full answer.
  if (box->flags & kWallFlat) box->shownFaces &= kWalls[index].largeFaces;
}

struct Spans {
  double xMin, xMax, yMin, yMax, zMin, zMax;
  double west, east, north, south, bottom, top;
};

// Reads the thickness of all six boxes, so these must be final before any wall is set up.
Spans SpansOf(const WallSet* set) {
  return Spans{AxisX.minimum.get(), AxisX.maximum.get(), AxisY.minimum.get(), AxisY.maximum.get(),
               AxisZ.minimum.get(), AxisZ.maximum.get(), set->box[kWestBox].thickness,
               set->box[kEastBox].thickness, set->box[kNorthBox].thickness, set->box[kSouthBox].thickness,
               set->box[kBottomBox].thickness, set->box[kTopBox].thickness};
}

// The faces go in before the grids, because later elements are drawn over earlier ones.
int16_t BuildWall(const WallBox* box, int index) {
  if (!IsOn(index)) return 0;
  PartSpec part{kWallFacePart, kWalls[index].number, 0};
  if (int16_t err = BuildABox(box->corners, &part, box->shownFaces)) return err;
  return Build3dWallGrids(box->corners, kWalls[index].number, box->shownFaces);
}

}  // namespace

// The north and south walls reach outwards over the thickness of the west and east walls and so
// fill the upright corners of the box.
void NorthWallSetup(WallBox* box, const WallSet* set) {
  const Spans s = SpansOf(set);
  SetUpBox(box, IndexOf(set, box), Moved(s.xMin, -s.west), Moved(s.xMax, s.east), Moved(s.yMin, -s.north), s.yMin, s.zMin, s.zMax);
}

void SouthWallSetup(WallBox* box, const WallSet* set) {
  const Spans s = SpansOf(set);
  SetUpBox(box, IndexOf(set, box), Moved(s.xMin, -s.west), Moved(s.xMax, s.east), s.yMax, Moved(s.yMax, s.south), s.zMin, s.zMax);
}

// The east and west walls stop at the Y limits, because the north and south walls already cover
// the corners.
void EastWallSetup(WallBox* box, const WallSet* set) {
  const Spans s = SpansOf(set);
  SetUpBox(box, IndexOf(set, box), s.xMax, Moved(s.xMax, s.east), s.yMin, s.yMax, s.zMin, s.zMax);
}

void WestWallSetup(WallBox* box, const WallSet* set) {
  const Spans s = SpansOf(set);
  SetUpBox(box, IndexOf(set, box), Moved(s.xMin, -s.west), s.xMin, s.yMin, s.yMax, s.zMin, s.zMax);
}

// The bottom and top walls extend under and over all four side walls, so the six solids meet
// without overlapping.
void BottomWallSetup(WallBox* box, const WallSet* set) {
  const Spans s = SpansOf(set);
  SetUpBox(box, IndexOf(set, box), Moved(s.xMin, -s.west), Moved(s.xMax, s.east), Moved(s.yMin, -s.north), Moved(s.yMax, s.south),
           Moved(s.zMin, -s.bottom), s.zMin);
}

void TopWallSetup(WallBox* box, const WallSet* set) {
  const Spans s = SpansOf(set);
  SetUpBox(box, IndexOf(set, box), Moved(s.xMin, -s.west), Moved(s.xMax, s.east), Moved(s.yMin, -s.north), Moved(s.yMax, s.south), s.zMax,
           Moved(s.zMax, s.top));
}

int16_t BuildBottomWall(const WallBox* box) { return BuildWall(box, kBottomBox); }
int16_t BuildTopWall(const WallBox* box) { return BuildWall(box, kTopBox); }
int16_t BuildNorthWall(const WallBox* box) { return BuildWall(box, kNorthBox); }
int16_t BuildSouthWall(const WallBox* box) { return BuildWall(box, kSouthBox); }
int16_t BuildWestWall(const WallBox* box) { return BuildWall(box, kWestBox); }
int16_t BuildEastWall(const WallBox* box) { return BuildWall(box, kEastBox); }

// Compares the eye with the two limits of each axis. With x from 0 to 10, an eye at 12 sees the
// high X face, and an eye at 5, or exactly on a limit, sees neither X face.
uint16_t GetSideFlags(const Point3d c[8]) {
  // Corner 0 is high X, low Y, low Z; corners 1, 4 and 6 supply the opposite limits.
  const double xHigh = c[0].x, yLow = c[0].y, zLow = c[0].z, xLow = c[1].x, zHigh = c[4].z, yHigh = c[6].y;
  const Point3d& e = userEye;
  uint16_t faces = 0;
  if (e.z > zHigh) faces |= kFaceZHigh;
  if (zLow > e.z) faces |= kFaceZLow;
  if (e.x > xHigh) faces |= kFaceXHigh;
  if (xLow > e.x) faces |= kFaceXLow;
  if (e.y > yHigh) faces |= kFaceYHigh;
  if (yLow > e.y) faces |= kFaceYLow;
  return faces;
}

int16_t BuildABox(const Point3d c[8], PartSpec* part, uint16_t faces) {
  for (const FaceInfo& f : kFaces) {
    if (!(faces & f.bit)) continue;
    // Writes into the caller's part, which holds the number of the last face visited when the call
    // returns.
    part->category = f.number;
    GraphicElement graphic{};
    int16_t err = GetFormat(part->partId, part->series, part->category, &graphic, sizeof graphic);
    if (err > 0) return err;
    const int32_t n = Build3d4Poly(&graphic, part, &c[f.corners[0]], &c[f.corners[1]], &c[f.corners[2]],
                                   &c[f.corners[3]]);
    if (n < 0) return int16_t(n);
  }
  return 0;
}

int16_t Build3dBackPlanes() {
  const Point3d& e = userEye;
  const double xMin = AxisX.minimum.get(), xMax = AxisX.maximum.get();
  const double yMin = AxisY.minimum.get(), yMax = AxisY.maximum.get();
  const double zMin = AxisZ.minimum.get(), zMax = AxisZ.maximum.get();
  uint32_t& flags = Options3d.flags;
  if (e.z < zMin) flags &= ~uint32_t(k3dBottomWall);
  if (e.z > zMax) flags &= ~uint32_t(k3dTopWall);
  if (e.x < xMin) flags &= ~uint32_t(k3dWestWall);
  if (e.x > xMax) flags &= ~uint32_t(k3dEastWall);
  if (e.y < yMin) flags &= ~uint32_t(k3dNorthWall);
  if (e.y > yMax) flags &= ~uint32_t(k3dSouthWall);

  WallSet set;
  // Walls that are off skip the depth step below and rely on this zero thickness.
  std::memset(&set, 0, sizeof set);
  for (int i = 0; i < kWallCount; i++) {
    WallBox& box = set.box[i];
    if (IsOn(i)) {
      double t = double(Options3d.*kWalls[i].depth);
      // Turns the depth into user units along the axis that the wall's thickness is measured on.
      ScaleFromLCS(&t, kWalls[i].axis);
      box.thickness = t;
    }
    if (box.thickness == 0) box.flags |= kWallFlat;
  }
  // The set-ups come after the whole loop, since each one reads the neighbours' thickness as well
  // as its own.
  NorthWallSetup(&set.box[kNorthBox], &set);
  SouthWallSetup(&set.box[kSouthBox], &set);
  EastWallSetup(&set.box[kEastBox], &set);
  WestWallSetup(&set.box[kWestBox], &set);
  BottomWallSetup(&set.box[kBottomBox], &set);
  TopWallSetup(&set.box[kTopBox], &set);

  // An eye exactly on a limit still lets the bottom, north and west walls be built, but not the
  // top, south and east ones.
  if (e.z >= zMin)
    if (int16_t err = BuildBottomWall(&set.box[kBottomBox])) return err;
  if (e.z < zMax)
    if (int16_t err = BuildTopWall(&set.box[kTopBox])) return err;
  if (e.y >= yMin)
    if (int16_t err = BuildNorthWall(&set.box[kNorthBox])) return err;
  if (e.y < yMax)
    if (int16_t err = BuildSouthWall(&set.box[kSouthBox])) return err;
  if (e.x >= xMin)
    if (int16_t err = BuildWestWall(&set.box[kWestBox])) return err;
  if (e.x < xMax)
    if (int16_t err = BuildEastWall(&set.box[kEastBox])) return err;
  if (int16_t err = BuildAxisLines(1)) return err;
  return BuildTickLabelLines(&set);
}

// Both passes compute all three lines and build only those that belong to the pass. An eye west of
// the box but not north of it puts the Y line in front and leaves X and Z behind.
int16_t BuildAxisLines(int16_t back) {
  const bool scatter = Is3dScatterKind(theChartType);
  // For scatter kinds no line is ever marked as front, so the back pass builds all three.
  if (scatter && !back) return 0;
  const Point3d& e = userEye;
  const Point3d& c = Options3d.base;
  struct Line {
    const Axis* axis;
    const uint8_t* graphic;
    int16_t number;
    bool front;
    Point3d low, high;
    LargePoint lowEnd, highEnd;
  };
  const bool westOfBox = e.x < AxisX.minimum.get(), northOfBox = e.y < AxisY.minimum.get();
  // Scatter kinds exchange the line formats of X and Y, while the positions and part numbers stay
  // with the axis.
  Line lines[3] = {
      {&AxisY, scatter ? AxisX.line : AxisY.line, 1, !scatter && westOfBox, {}, {}, {}, {}},
      {&AxisX, scatter ? AxisY.line : AxisX.line, 3, !scatter && northOfBox, {}, {}, {}, {}},
      {&AxisZ, AxisZ.line, 5, !scatter && westOfBox && northOfBox, {}, {}, {}, {}},
  };
  lines[0].low = MakePoint3d(c.x, AxisY.minimum.get(), c.z);
  lines[0].high = MakePoint3d(c.x, AxisY.maximum.get(), c.z);
  lines[1].low = MakePoint3d(AxisX.minimum.get(), c.y, c.z);
  lines[1].high = MakePoint3d(AxisX.maximum.get(), c.y, c.z);
  lines[2].low = MakePoint3d(c.x, c.y, AxisZ.minimum.get());
  lines[2].high = MakePoint3d(c.x, c.y, AxisZ.maximum.get());
  const double at[3] = {c.y, c.x, c.z};
  for (int k = 0; k < 3; k++) {
    Line& l = lines[k];
    // The ends are projected before the pass test, because item 57 needs them for the lines in
    // front as well.
    User3dToLarge(&l.low, &l.lowEnd);
    User3dToLarge(&l.high, &l.highEnd);
    if (l.front == (back != 0)) continue;
    // The line runs towards its longer side from the crossing point. With limits 0 and 100, a
    // crossing at 20 gives 80 against 20 and runs low to high; a crossing at 70 gives 30 against
    // 70 and runs high to low.
    bool upwards = (static_cast<long double>(l.axis->maximum.get()) - at[k]) > (at[k] - static_cast<long double>(l.axis->minimum.get()));
    if (l.number == 5 && !scatter) upwards = true;
    GraphicElement graphic;
    std::memcpy(&graphic, l.graphic, sizeof graphic);
    const PartSpec part{kAxisLinePart, l.number, 0};
    const int32_t n = upwards ? BuildALine(&l.lowEnd, &l.highEnd, &part, &graphic)
                              : BuildALine(&l.highEnd, &l.lowEnd, &part, &graphic);
    if (n < 0) return int16_t(n);
  }
  if (!back) return 0;
  // The lines are held as Y, X, Z but stored as Z, X, Y, the order tAxisReference documents.
  tAxisReference ends{{lines[2].lowEnd, lines[2].highEnd, lines[1].lowEnd, lines[1].highEnd, lines[0].lowEnd,
                       lines[0].highEnd}};
  for (LargePoint& p : ends.ends) {
    // Subtracting the reference point keeps the stored ends relative to the box rather than to the
    // page.
    p.v -= Options3d.reference.v;
    p.h -= Options3d.reference.h;
  }
  const int16_t err = SetFormat(kAxisEndsItem, 0, 0, &ends, sizeof ends);
  return err > 0 ? err : 0;
}
