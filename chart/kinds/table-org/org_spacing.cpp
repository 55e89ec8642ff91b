// Organization tree spacing. See org_spacing.h.
//
// Sibling chains are walked in loops (only the depth of the tree recurses),
// so a wide family cannot exhaust the stack.
#include "chart/kinds/table-org/org_spacing.h"

#include <algorithm>

#include "chart/kinds/table-org/org_managers.h"
#include "chart/kinds/table-org/org_tree.h"

namespace {

constexpr int32_t kFarLine = 5120000;  // 20000 points

OrgNode& N(int16_t k) { return Org().nodes[size_t(k)]; }
OrgMgrItem& GroupOfNode(int16_t k) { return Org().nodeMgr[size_t(N(k).mgr)]; }
int32_t MinDist() { return std::max<int32_t>(orgMinDist, 2); }

// Node 0 is the root and nobody's sibling, so a next of 0 ends the chain. The size test stops a
// chain that loops.
std::vector<int16_t> Chain(int16_t first) {
  std::vector<int16_t> order{first};
  for (int16_t n = N(first).next; n && order.size() <= Org().nodes.size(); n = N(n).next) order.push_back(n);
  return order;
}

void MoveNode(OrgNode& n, int32_t dx, int32_t dy) {
  OffsetLargeRect(&n.box, dx, dy);
  OffsetLargeRect(&n.bounds, dx, dy);
  if (n.rgn) OffsetOrgRgn(n.rgn, dx, dy);
}

// Moves the subtree of node and its following siblings; the root's region
// stays where it is when keepRootRegion is set.
void MoveAll(int16_t node, int32_t dx, int32_t dy, bool keepRootRegion) {
  for (int16_t n : Chain(node)) {
    OrgNode& r = N(n);
    if (r.child) MoveAll(r.child, dx, dy, false);
    if (r.rgn) {
      OffsetLargeRect(&r.box, dx, dy);
      OffsetLargeRect(&r.bounds, dx, dy);
      if (!(keepRootRegion && n == 0)) OffsetOrgRgn(r.rgn, dx, dy);
    }
    // bar and stemRect belong to the whole group, so they move once, with its first sibling. The
    // root is left out because it also holds group index 0, that of the group right below it,
    // which would otherwise move twice.
    if (n != 0 && r.sibPos == 1) {
      OrgMgrItem& g = GroupOfNode(n);
      OffsetLargeRect(&g.bar, dx, dy);
      OffsetLargeRect(&g.stemRect, dx, dy);
    }
    if (n == 0) break;
  }
}

// With check 1, s1 must also clear the sibling after s2, whose region already holds the outlines
// of those behind it. With *d 20, a gap of 30 after s2 and 80 needed from s1 to s3, *d becomes 40
// and the gap grows by 10 to 40; rowOffset and barLength had counted the old gap, so they take the
// same 10.
void SpacingBetween(int16_t s1, int16_t s2, int32_t angle, int32_t* d, int16_t check, bool type2) {
  *d = RegionSpacing(N(s1).rgn, N(s2).rgn, angle, type2);
  const int16_t s3 = N(s2).next;
  if (check != 1 || !s3 || (!N(s1).child && !N(s3).child)) return;
  const int32_t d2 = RegionSpacing(N(s1).rgn, N(s3).rgn, angle, type2);
  if (d2 > *d + N(s2).gap) {
    *d = d2 >> 1;
    const int32_t e = std::max(d2 / 2 - N(s2).gap, 0);
    N(s2).gap += e;
    N(s2).rowOffset += e;
    GroupOfNode(s1).barLength += e;
  }
}

}  // namespace

// angle is the direction in which the next sibling lies: 0 right, 90 up, 180 left, -90 down. The
// facing sides are compared, and toward smaller coordinates the two faces change places, because
// CalcSibDistance measures toward larger values.
int32_t RegionSpacing(const OrgRgn* s1, const OrgRgn* s2, int32_t angle, bool type2) {
  if (!s1 || !s2) return 0;
  angle = NormalAngle(type2 ? angle + 180 : angle);
  RgnFace a, b;
  switch (angle) {
    case 0:
      CalcRgnFace1(s1, &a);
      CalcRgnFace3(s2, &b);
      return CalcSibDistance(a, b);
    case 90:
      CalcRgnFace2(s1, &a);
      CalcRgnFace4(s2, &b);
      return CalcSibDistance(b, a);
    case 180:
    case -180:
      CalcRgnFace3(s1, &a);
      CalcRgnFace1(s2, &b);
      return CalcSibDistance(b, a);
    case -90:
      CalcRgnFace4(s1, &a);
      CalcRgnFace2(s2, &b);
      return CalcSibDistance(a, b);
    default: return 0;
  }
}

void ClearTreeSettings() {
  OrgStorage& s = Org();
  for (int16_t k = 0; k < s.numOfNodes && size_t(k) < s.nodes.size(); k++) {
    OrgNode& n = N(k);
    DisposeOrgRgn(n.rgn);
    n.rgn = nullptr;
    n.dist = MinDist();
    n.rowOffset = 0;
  }
  if (!s.nodes.empty()) N(0).dist = 0;
  for (int16_t k = 0; k < s.numOfMgrs && size_t(k) < s.nodeMgr.size(); k++) {
    s.nodeMgr[size_t(k)].barLength = 0;
    s.nodeMgr[size_t(k)].stem = MinDist() + 1;
  }
  if (s.type6Flag) AdjustType6Rects();
}

int16_t CalcTreeSpacing(int16_t node) {
  try {
    const std::vector<int16_t> chain = Chain(node);
    for (int16_t n : chain) {
      if (N(n).child)
        if (int16_t err = CalcTreeSpacing(N(n).child)) return err;
      GetBoundaryRgn(n);
      if (n == 0) break;
    }
    // Pairs run from the last to the first, (b, c) then (a, b) for a, b, c, because CalcSibSpacing
    // builds on the rowOffset and gap already settled for the second node of the pair.
    for (size_t i = chain.size(); i-- > 1;) CalcSibSpacing(chain[i - 1], chain[i]);
  } catch (const std::bad_alloc&) {
    return kOrgNoMemory;
  }
  return 0;
}

int16_t GetBoundaryRgn(int16_t node) {
  OrgNode& n = N(node);
  GetBoundaryRects(node, &n.bounds);
  DisposeOrgRgn(n.rgn);
  n.rgn = MakeOrgRgn(n.box, orgMinDist, n.bounds, 1);
  if (n.child) {
    AddMgrRgn(node);
    if (node != 0) GetSibAddOffset(node);
  }
  return 0;
}

int16_t GetOrgItemRect(int16_t node) {
  OrgNode& n = N(node);
  n.itemRect = LargeRect{0, 0, std::max<int32_t>(n.boxHeight, 2560), std::max<int32_t>(n.boxWidth, 2560)};
  n.box = n.itemRect;
  return 0;
}

void GetBoundaryRects(int16_t node, LargeRect* bounds) {
  GetOrgItemRect(node);
  OrgNode& n = N(node);
  const int32_t h = n.box.bottom - n.box.top, w = n.box.right - n.box.left;
  const bool list = node != 0 && GroupOfNode(node).type >= 6;
  int32_t len = 0, angle = n.angle;
  if (node != 0) {
    if (list) {
      len = n.dist;
      angle = -90;
    } else {
      len = std::max(n.userDist + n.dist, orgMinDist);
    }
  }
  // The attach point is (0, 0): the bounds are the stem, a line of length len, and the box sits
  // centred on its far end. At angle 0 with w 4000 and len 20 the box has left -2000 and top 20.
  switch (NormalAngle(angle)) {
    case 0:
      *bounds = LargeRect{0, 0, len, 0};
      OffsetLargeRect(&n.box, -(w / 2), len);
      break;
    case 90:
      *bounds = LargeRect{0, 0, 0, len};
      OffsetLargeRect(&n.box, len, -(h / 2));
      break;
    case -90:
      *bounds = LargeRect{0, -len, 0, 0};
      OffsetLargeRect(&n.box, -w - len, -(h / 2));
      break;
    case 180:
    case -180:
      *bounds = LargeRect{-len, 0, 0, 0};
      OffsetLargeRect(&n.box, -(w / 2), -h - len);
      break;
    default: break;
  }
  // A negative dist leaves left and right the wrong way round: -30 gives left 30 and right 0,
  // which are swapped here.
  if (list) NormalizeRect(bounds);
}

void CalcSibSpacing(int16_t s1, int16_t s2) {
  OrgNode& a = N(s1);
  OrgMgrItem& g = GroupOfNode(s1);
  const int32_t angle = a.angle;
  switch (g.type) {
    case 1:
    case 3: CalcMgrType1Spacing(s1, s2, angle, &a.gap, 1); break;
    case 2: CalcMgrType2Spacing(s1, s2, angle, &a.gap, 1); break;
    case 4:
    case 5: {
      // Five twins give half 3: places 1 and 2 are spaced forward, place 4 backward. Place 3
      // returns, because the pair (3, 4) spans the two sides and adds no gap to the bar.
      const int16_t half = int16_t((a.sibCount + 1) / 2);
      if (a.sibPos < half)
        CalcMgrType1Spacing(s1, s2, angle, &a.gap, 0);
      else if (a.sibPos > half)
        CalcMgrType2Spacing(s1, s2, angle, &a.gap, 0);
      else
        return;
      break;
    }
    case 6:
      // List boxes are spaced from centre to centre: heights 3000 and 4000 give 3500.
      a.gap = ((a.box.bottom - a.box.top) + (N(s2).box.bottom - N(s2).box.top)) / 2;
      break;
    default: break;
  }
  const int32_t t = a.userGap + a.gap;
  // Distances add up from the end of the row: gaps of 40 and 30 give row offsets 70, 30 and 0.
  a.rowOffset = t + N(s2).rowOffset;
  g.barLength += t;
  if (int16_t s3 = N(s2).next) ShiftedUnionRgn(s2, s3);
}

void CalcMgrType1Spacing(int16_t s1, int16_t s2, int32_t angle, int32_t* distance, int16_t check) {
  SpacingBetween(s1, s2, angle, distance, check, false);
}

void CalcMgrType2Spacing(int16_t s1, int16_t s2, int32_t angle, int32_t* distance, int16_t check) {
  SpacingBetween(s1, s2, angle, distance, check, true);
}

// s3 is moved into s2's frame for the union and then moved back, so its region keeps its own
// frame.
void ShiftedUnionRgn(int16_t s2, int16_t s3) {
  OrgNode &a = N(s2), &b = N(s3);
  if (!a.rgn || !b.rgn) return;
  int32_t h = a.userGap + a.gap, v = 0;
  RotateVec(&h, &v, GroupOfNode(s2).angle);
  OffsetOrgRgn(b.rgn, h, v);
  UnionOrgRgn(a.rgn, b.rgn, a.rgn);
  OffsetOrgRgn(b.rgn, -h, -v);
}

void ReaddRgns(int16_t node) {
  // Joins the siblings before node from back to front: for a, b, c, d and node d, c goes into b,
  // then b into a. The region of node itself is not joined.
  for (int16_t x = N(node).prev; x && N(x).prev; x = N(x).prev) ShiftedUnionRgn(N(x).prev, x);
}

void AddChildRgns(int16_t node, OrgRgnHandle into) {
  const OrgNode& n = N(node);
  if (!n.child || !into) return;
  const OrgMgrItem& g = GroupOfNode(n.child);
  const OwnedOrgRgn lines(MakeOrgRgn(g.bar, 1, g.stemRect, 1), &DisposeOrgRgn);
  UnionOrgRgn(into, lines.Get(), into);
  if (N(n.child).rgn) UnionOrgRgn(into, N(n.child).rgn, into);
}

void GetSibAddOffset(int16_t node) {
  OrgNode& n = N(node);
  const OrgMgrItem& g = GroupOfNode(node);
  if (g.type >= 6) return;
  const int32_t a = n.angle;
  // Measures how far the box and its subordinates reach back over a line along the node's row,
  // then pushes box, stem and subtree out by that much.
  LargeRect line{0, -kFarLine, 0, kFarLine};
  RotateRect90(&line, g.angle);
  int32_t vh = 0, vv = n.userDist;
  RotateVec(&vh, &vv, a);
  InsetLargeRect(&line, -1, -1);
  // The long ends lie beyond kFarLine after the growth, so the test finds just the two thin sides
  // and sets both to the user distance, across or down by the node's angle.
  for (int32_t* value : {&line.top, &line.left, &line.bottom, &line.right})
    if (std::abs(*value) < kFarLine) *value = vh != 0 ? vh : vv;
  OrgRgn lineRgn;
  RectOrgRgn(&lineRgn, line);
  // The box and its subordinates, not the node's own stem: the stem always
  // crosses a line moved by the user distance, and counting it pushed every
  // manager with a user distance that distance again.
  const OwnedOrgRgn copy(MakeOrgRgn(n.box, orgMinDist, n.box, orgMinDist), &DisposeOrgRgn);
  AddChildRgns(node, copy.Get());
  const int32_t angle = g.angle - 90;
  bool type2 = g.type == 2;
  if (g.type == 4 || g.type == 5) type2 = n.sibPos > (n.sibCount + 1) / 2;
  const int32_t d = std::max(RegionSpacing(&lineRgn, copy.Get(), angle, type2), 0);
  if (d <= 0) return;
  // The stem is lengthened backward first because MoveNode then shifts it by d: at angle 0 a stem
  // from 0 to 20 with d 50 becomes -50 to 20 and ends as 0 to 70, still starting at the attach
  // point.
  LargeRect stem = n.bounds;
  switch (NormalAngle(a)) {
    case 0: stem.top -= d; break;
    case 90: stem.left -= d; break;
    case -90: stem.right += d; break;
    case 180:
    case -180: stem.bottom += d; break;
    default: break;
  }
  n.bounds = stem;
  LargeRect grown = stem;
  InsetLargeRect(&grown, -1, -1);
  OrgRgn stemRgn;
  RectOrgRgn(&stemRgn, grown);
  UnionOrgRgn(n.rgn, &stemRgn, n.rgn);
  n.dist += d;
  int32_t dx = 0, dy = d;
  RotateVec(&dx, &dy, a);
  MoveNode(n, dx, dy);
  AdjustAllChildRectAndRgn(n.child, dx, dy);
}

void AdjustAllChildRectAndRgn(int16_t node, int32_t dx, int32_t dy) {
  if (node == 0) return;
  MoveAll(node, dx, dy, false);
}

void AdjustAllRects(int16_t root, int32_t dx, int32_t dy) { MoveAll(root, dx, dy, true); }
