// BuildDepthPieces and the classification of the edges of an outline. The
// tables follow the depth direction (eight codes from the signs of the
// series' back offsets) and the edge direction; large v grows downward, so
// unswitched "above" is up the page.
#include "chart/kinds/2d/depth_pieces.h"

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <utility>
#include <vector>

#include "chart/axes/part_elements.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/display_scaling.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/2d/filled_lines.h"
#include "drawkit/poly_builder.h"

namespace {

constexpr uint32_t kElemClosedPoly = 0x100000;

bool In(int16_t code, std::initializer_list<int16_t> codes) {
  for (int16_t c : codes)
    if (c == code) return true;
  return false;
}

bool Switched() { return (theGeneral.flags & kGeneralAxesSwitched) != 0; }
bool Filled(const FilledLineRec* r) { return (r->lineOptions & kLineFilled) != 0; }

int32_t ValueOf(LargePoint p, bool switched) { return switched ? p.h : p.v; }
// Both tests are strict, so a point exactly on the level is neither above nor below. GetAboveBelow
// relies on this to tell touching from crossing.
bool IsAbove(int32_t x, int32_t level, bool switched) { return switched ? x > level : x < level; }
bool IsBelow(int32_t x, int32_t level, bool switched) { return switched ? x < level : x > level; }

// A filled outline is measured against the value coordinate of its own first point. A depth line
// uses the record's level, moved by the series' front offset because the outline's points lie at
// that offset too; a level of 200 with a front v offset of -6 gives 194.
int32_t ReferenceLevel(const FilledLineRec* r, const LargePoint* points, const double* offsets, bool switched) {
  if (Filled(r)) return ValueOf(points[0], switched);
  return int32_t(std::trunc(r->referenceLevel + (switched ? offsets[0] : offsets[2])));
}

// Sets exactly one of above, below, crossing and on. An edge that only touches the level belongs
// to the side of its other end, so with level 100 unswitched, v 80 to 100 is above, 80 to 120 is
// crossing and 100 to 100 is on. The halves of a split edge end on the level and therefore never
// count as crossing again.
void GetAboveBelow(bool switched, LargePoint p1, LargePoint p2, int32_t level, SegInfoParam* seg) {
  const int32_t a = ValueOf(p1, switched), b = ValueOf(p2, switched);
  const bool aAbove = IsAbove(a, level, switched), bAbove = IsAbove(b, level, switched);
  const bool aBelow = IsBelow(a, level, switched), bBelow = IsBelow(b, level, switched);
  const bool aOn = a == level, bOn = b == level;
  seg->above = (aAbove && (bAbove || bOn)) || (bAbove && aOn);
  seg->below = (aBelow && (bBelow || bOn)) || (bBelow && aOn);
  seg->crossing = (aAbove && bBelow) || (aBelow && bAbove);
  seg->on = aOn && bOn;
}

void GetIncDec(bool switched, LargePoint p1, LargePoint p2, SegInfoParam* seg) {
  const bool rising = switched ? p1.h < p2.h : p1.v > p2.v;
  const bool falling = switched ? p1.h > p2.h : p1.v < p2.v;
  seg->rising = rising;
  seg->falling = falling;
  seg->level = !rising && !falling;
}

// Records either a side piece or nothing for an end edge. A reversed category axis exchanges the
// two code lists, since the outline's first edge then lies at the opposite end of the plot. An
// edge that is both first and last uses the first list either way.
void CheckStartEndSides(const SegInfoParam& seg, int16_t code, ConditionParam* c, bool switched, bool reversed) {
  const bool sideA = reversed ? seg.last : seg.first;
  bool piece;
  if (sideA)
    piece = switched ? In(code, {1, 3, 4, 5, 6}) : In(code, {2, 3, 4});
  else
    piece = switched ? In(code, {0, 1, 2, 5, 7}) : In(code, {0, 6, 7});
  (piece ? c->side : c->none) = 1;
}

// Adds a floor or ceiling on top of whatever face the edge itself gets. The lists are not
// symmetric: some codes also accept an edge lying on the level, while codes 1, 4 and 5 need one
// that is strictly below or above.
void CheckOnAxisPieces(const SegInfoParam& seg, int16_t code, ConditionParam* c, bool switched) {
  const bool belowOrOn = seg.below || seg.on, aboveOrOn = seg.above || seg.on;
  switch (code) {
    case 0: if (belowOrOn) c->upperOnAxis = 1; break;
    case 1: if (seg.below) c->upperOnAxis = 1; break;
    case 2:
      if (!switched && belowOrOn) c->upperOnAxis = 1;
      if (switched && aboveOrOn) c->lowerOnAxis = 1;
      break;
    case 3: if (switched && aboveOrOn) c->lowerOnAxis = 1; break;
    case 4:
    case 5: if (seg.above) c->lowerOnAxis = 1; break;
    case 6:
      if (!switched && aboveOrOn) c->lowerOnAxis = 1;
      if (switched && belowOrOn) c->upperOnAxis = 1;
      break;
    case 7: if (switched && belowOrOn) c->upperOnAxis = 1; break;
    default: break;
  }
}

// The rows whose face depends on the edge: codes in `first` give lower for
// edge codes 0 and 32 and upper for 16 and 48; codes in `second` the reverse.
void ByEdge(int16_t code, int16_t edge, std::initializer_list<int16_t> first, std::initializer_list<int16_t> second,
            ConditionParam* c) {
  // Codes 0 and 32 are one slope walked in opposite directions, as are 16 and 48, so the face does
  // not depend on the walk. Horizontal and vertical edges match neither pair; Comparison routes
  // them so that they do not get here.
  const bool a = edge == 0 || edge == 32, b = edge == 16 || edge == 48;
  if (In(code, first)) {
    if (a) c->lowerFace = 1;
    if (b) c->upperFace = 1;
  } else if (In(code, second)) {
    if (a) c->upperFace = 1;
    if (b) c->lowerFace = 1;
  }
}

void DepthSteeperThanEdge(int16_t code, int16_t edge, ConditionParam* c, bool switched) {
  if (switched) {
    ByEdge(code, edge, {0, 1, 2}, {4, 5, 6}, c);
  } else if (In(code, {0, 1, 2})) {
    c->upperFace = 1;
  } else if (In(code, {4, 5, 6})) {
    c->lowerFace = 1;
  }
}

void EdgeSteeperThanDepth(int16_t code, int16_t edge, ConditionParam* c, bool switched) {
  if (!switched) {
    ByEdge(code, edge, {0, 6, 7}, {2, 3, 4}, c);
  } else if (In(code, {0, 6, 7})) {
    c->upperFace = 1;
  } else if (In(code, {2, 3, 4})) {
    c->lowerFace = 1;
  }
}

// The slope of an edge parallel to the value axis does not tell which side of it is visible, so a
// neighbouring point decides. The point after the edge's end is preferred, then the one before its
// start; an outline of two points has neither and takes the upper face. With n = 5 and k = 1, the
// forward walk looks at point 3, the backward walk (i = 3) at point 1.
void EdgeIsVertical(const SegInfoParam& seg, int16_t code, ConditionParam* c, int16_t k, const LargePoint* points,
                    int16_t n, bool forward, LargePoint p2, bool switched) {
  const int i = forward ? k : n - 1 - k;
  const int after = forward ? i + 2 : i - 2, before = forward ? i - 1 : i + 1;
  LargePoint q;
  if (after >= 0 && after < n)
    q = points[after];
  else if (before >= 0 && before < n)
    q = points[before];
  else {
    c->upperFace = 1;
    return;
  }
  const bool beyond = switched ? q.v > p2.v : q.h > p2.h;
  const bool same = beyond == (seg.rising != 0);
  if (switched) {
    if (In(code, {0, 1, 2})) (same ? c->upperFace : c->lowerFace) = 1;
    else if (In(code, {4, 5, 6})) (same ? c->lowerFace : c->upperFace) = 1;
  } else {
    if (In(code, {0, 6, 7})) (same ? c->lowerFace : c->upperFace) = 1;
    else if (In(code, {2, 3, 4})) (same ? c->upperFace : c->lowerFace) = 1;
  }
}

// Compares the edge's slope with that of the depth vector (H, V). The zero tests come first
// because both dh and H are divisors below. An edge of dh 10, dv 30 against depth 10, 10 compares
// 3 with 1 and gives 2; equal slopes give 4, where the extruded edge has no area to show.
int16_t Comparison(double dh, double dv, double H, double V, bool switched) {
  if (switched && dv == 0) return V != 0 ? 1 : 4;
  if (H == 0) return dh != 0 ? 3 : 4;
  if (dh == 0) return switched ? 2 : 1;
  const double e = std::fabs(dv / dh), d = std::fabs(V / H);
  return e > d ? 2 : d > e ? 3 : 4;
}

LargePoint Shifted(LargePoint p, double tv, double th) {
  return LargePoint{int32_t(std::trunc(p.v + tv)), int32_t(std::trunc(p.h + th))};
}

int16_t MakePolyList(const LargePoint corners[4], int32_t* item) {
  *item = OpenPolyListItem();
  if (*item < 0) return kChartNoMemory;
  int16_t err = 0;
  // The corners arrive as front start, front end, back start, back end. Taking the last two in
  // exchanged order walks round the quadrilateral; the plain order would cross over itself.
  for (int index : {0, 1, 3, 2})
    if ((err = AddPolyListItem(corners[index]))) break;
  ClosePolyListItem();
  return err ? int16_t(kChartNoMemory) : int16_t(0);
}

int16_t BuildDepthElement(const uint8_t* record, int32_t item, int16_t front, int16_t* made) {
  int16_t n = -1;
  if (NewPartElement(kKindChartPolygon, &n)) return kChartCannotStore;
  GraphicElement graphic;
  std::memcpy(&graphic, record, sizeof graphic);
  FinishPolyPart(n, item, graphic, 0, 0);
  ElementAt(theEHH, n)->flags |= kElemClosedPoly;
  // Moves the new element to its place just ahead of the front outline. Its number n stays in use
  // after the move, and MakePiece attaches the part and series to it.
  RemoveElement(theEHH, n);
  InsertBefore(&theEHH, n, front);
  *made = n;
  return 0;
}

int16_t MakePiece(int16_t part, int16_t series, const LargePoint corners[4], int16_t front) {
  uint8_t record[32] = {};
  int16_t err = GetFormat(part, series, 0, record, sizeof record);
  // Only a positive result stops the piece; a format served from defaults is accepted.
  if (err > 0) return err;
  int32_t item;
  if ((err = MakePolyList(corners, &item))) return err;
  int16_t made;
  if (BuildDepthElement(record, item, front, &made)) return kChartNoMemory;
  SetChartInfo(made, part, series, 0);
  return 0;
}

// Extrudes the edge by the series' thickness, back offset minus front offset. Offsets {4, 10, -2,
// -6} give th 6 and tv -4, so a corner at v 100, h 50 has its back corner at v 96, h 56.
// FindCondition never asks for a side piece together with faces, so an edge yields at most two
// pieces.
int16_t BuildDifferentPieces(const FilledLineRec* r, int16_t s, LargePoint p1, LargePoint p2, int16_t front,
                             const ConditionParam& c, const double* offsets, bool switched) {
  const double th = offsets[1] - offsets[0], tv = offsets[3] - offsets[2];
  const LargePoint sides[4] = {p1, p2, Shifted(p1, tv, th), Shifted(p2, tv, th)};
  if (Filled(r) && c.side)
    if (int16_t err = MakePiece(kSidePiece, s, sides, front)) return err;
  if (c.upperFace || c.lowerFace)
    if (int16_t err = MakePiece(c.upperFace ? kUpperPiece : kLowerPiece, s, sides, front)) return err;
  if (c.upperOnAxis || c.lowerOnAxis) {
    int32_t level = 0;
    // The floor lies where the value axis is crossed, moved by the series' front offset. Both ends
    // of the edge keep their category coordinate and are projected onto that level.
    UserToLarge(r->valueAxis.crossing.get(), &level, &r->valueAxis);
    level = int32_t(std::trunc(level + (switched ? offsets[0] : offsets[2])));
    LargePoint c0 = p1, c1 = p2;
    (switched ? c0.h : c0.v) = level;
    (switched ? c1.h : c1.v) = level;
    const LargePoint onAxis[4] = {c0, c1, Shifted(c0, tv, th), Shifted(c1, tv, th)};
    if (int16_t err = MakePiece(c.upperOnAxis ? kUpperPiece : kLowerPiece, s, onAxis, front)) return err;
  }
  return 0;
}

// Chooses the walk along the outline. Each piece is inserted directly before the front element,
// thus after the pieces already made, so edges walked later are drawn over earlier ones.
bool GetCorrectDrawingOrder(const FilledLineRec* r, bool switched) {
  const bool reversed = (r->categoryAxis.options & kAxisReversed) != 0;
  if (switched) return r->depth.v > 0 ? reversed : !reversed;
  return r->depth.h > 0 ? !reversed : reversed;
}

// The points of a front element's outline, copied out of the poly list
// (which grows while the pieces are made).
std::vector<LargePoint> Outline(int16_t element) {
  std::vector<LargePoint> points;
  const ElementRec* e = ElementAt(theEHH, element);
  const ElementTableHeader* t = TableHeader(theEHH);
  if (!e || !t) return points;
  Handle list = CurrentPolyList() ? CurrentPolyList() : t->polyList;
  if (!list) return points;
  const int32_t size = mem::GetSize(list), at = int32_t(e->data2);
  // An entry is a 2-byte count followed by 8 bytes for each point, so five points take 42 bytes.
  // An entry that does not fit the list gives an empty outline, for which the caller builds
  // nothing.
  if (at < 0 || at + 2 > size) return points;
  uint16_t count;
  std::memcpy(&count, *list + at, 2);
  if (at + 2 + 8 * int32_t(count) > size) return points;
  points.resize(count);
  if (count) std::memcpy(points.data(), *list + at + 2, 8 * size_t(count));
  // Stored points are relative to the element's origin; the depth calculations need absolute ones.
  for (LargePoint& p : points) {
    p.v += e->origin.v;
    p.h += e->origin.h;
  }
  return points;
}

}  // namespace

int16_t DepthDirectionCode(double h, double v) {
  if (v < 0) return h > 0 ? 0 : h == 0 ? 1 : 2;
  if (v > 0) return h < 0 ? 4 : h == 0 ? 5 : 6;
  return h < 0 ? 3 : 7;
}

int16_t EdgeDirectionCode(double dh, double dv) {
  if (dv < 0) return dh > 0 ? 0 : dh == 0 ? 8 : 16;
  if (dv > 0) return dh < 0 ? 32 : dh == 0 ? 40 : 48;
  return dh < 0 ? 24 : 56;
}

// Linear interpolation of b at a. a1 and a2 must differ, which holds for a crossing edge because
// its ends lie strictly on opposite sides. From v 80 to 120 and h 10 to 50, level 100 gives h 30.
double FindIntercept(double a1, double a2, double b1, double b2, double a) {
  return (a - a1) / (a2 - a1) * (b2 - b1) + b1;
}

void FindCondition(const FilledLineRec* r, int16_t k, LargePoint p1, LargePoint p2, const LargePoint* points,
                   int16_t n, const double* offsets, ConditionParam* c) {
  *c = ConditionParam{};
  SegInfoParam seg{};
  const bool switched = Switched();
  if (Filled(r)) {
    // k counts along the walk, but first and last refer to the outline's own point order. On a
    // backward walk k = 0 is therefore the last edge.
    const bool atStart = k == 0, atEnd = k + 1 == n - 1;
    seg.first = r->forward ? atStart : atEnd;
    seg.last = r->forward ? atEnd : atStart;
  }
  const int16_t code = DepthDirectionCode(offsets[1], offsets[3]);
  const double dh = double(p2.h) - p1.h, dv = double(p2.v) - p1.v;
  const int16_t edge = EdgeDirectionCode(dh, dv);
  c->comparison = Comparison(dh, dv, r->depth.h, r->depth.v, switched);
  GetAboveBelow(switched, p1, p2, ReferenceLevel(r, points, offsets, switched), &seg);
  GetIncDec(switched, p1, p2, &seg);
  // No faces are chosen for a crossing edge; the caller cuts it and classifies each half by a new
  // call.
  if (seg.crossing) {
    c->split = 1;
    return;
  }
  if (seg.first || seg.last) {
    CheckStartEndSides(seg, code, c, switched, (r->categoryAxis.options & kAxisReversed) != 0);
    return;
  }
  // Must precede the switch but is independent of it: an edge whose own face is ruled out below
  // can still get its floor or ceiling.
  if (Filled(r)) CheckOnAxisPieces(seg, code, c, switched);
  switch (c->comparison) {
    case 3: DepthSteeperThanEdge(code, edge, c, switched); break;
    case 2: EdgeSteeperThanDepth(code, edge, c, switched); break;
    case 1: EdgeIsVertical(seg, code, c, k, points, n, r->forward != 0, p2, switched); break;
    default: c->none = 1; break;
  }
}

// Takes each front outline of the index list, walks its edges and inserts their pieces. The index
// list is released on the failure path too, so callers must not use it afterwards.
int16_t BuildDepthPieces() {
  const bool switched = Switched();
  FilledLineRec* r = new FilledLineRec();
  int16_t err = InitFilledLine(r, switched);
  if (err) {
    delete r;
    DeleteIndexHandle();
    return err;
  }
  std::vector<int16_t> fronts;
  if (indexHandle) {
    fronts.resize(size_t(mem::GetSize(indexHandle) / 2));
    if (!fronts.empty()) std::memcpy(fronts.data(), *indexHandle, 2 * fronts.size());
  }
  r->forward = GetCorrectDrawingOrder(r, switched);
  const int count = int(fronts.size());
  const bool reversedSeries = (r->seriesAxis.options & kAxisReversed) != 0;
  for (int j = 0; j < count && !err; j++) {
    const int16_t front = fronts[size_t(reversedSeries ? j : count - 1 - j)];
    const ElementRec* e = ElementAt(theEHH, front);
    if (!e) continue;
    const int16_t s = e->seriesId;
    std::vector<LargePoint> points = Outline(front);
    const int16_t n = int16_t(points.size());
    double offsets[4];
    GetDepthOnSeries(s, offsets);
    // A filled outline is a connected chain, so each point starts an edge. Otherwise points come
    // in pairs: four points make the edges 0-1 and 2-3, with nothing between 1 and 2.
    for (int16_t k = 0; k <= n - 2 && !err; k = int16_t(k + (Filled(r) ? 1 : 2))) {
      const int i = r->forward ? k : n - 1 - k;
      const LargePoint p1 = points[size_t(i)], p2 = points[size_t(r->forward ? i + 1 : i - 1)];
      ConditionParam c;
      FindCondition(r, k, p1, p2, points.data(), n, offsets, &c);
      if (!c.split) {
        err = BuildDifferentPieces(r, s, p1, p2, front, c, offsets, switched);
        continue;
      }
      const int32_t level = ReferenceLevel(r, points.data(), offsets, switched);
      LargePoint x;
      if (switched)
        x = LargePoint{int32_t(std::trunc(FindIntercept(p1.h, p2.h, p1.v, p2.v, level))), level};
      else
        x = LargePoint{level, int32_t(std::trunc(FindIntercept(p1.v, p2.v, p1.h, p2.h, level)))};
      // Both halves keep the k of the whole edge, so they share its neighbours and its place in
      // the outline.
      for (auto half : {std::make_pair(p1, x), std::make_pair(x, p2)}) {
        FindCondition(r, k, half.first, half.second, points.data(), n, offsets, &c);
        if ((err = BuildDifferentPieces(r, s, half.first, half.second, front, c, offsets, switched))) break;
      }
    }
  }
  delete r;
  DeleteIndexHandle();
  return err;
}
