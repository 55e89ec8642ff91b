// Organization manager layouts. See org_managers.h.
#include "chart/kinds/table-org/org_managers.h"

#include <algorithm>

#include "chart/kinds/table-org/org_spacing.h"
#include "platform/memory/owned_handle.h"

namespace {

// Places each group of subordinates around its manager's box, working on the shared nodes and
// groups that Org() returns. AddMgrRgn drives the work: it pairs the two halves of a twin group,
// takes each member's offset from GetMgrOffsets, lets GetMgrAddOffset lengthen the stem where
// regions would collide, and moves the member with everything below it. Each moved region is
// joined to the manager's, and the bar and stem follow last because they are measured from placed
// members. Row offsets count back from the far end of a group, so the first member of a column has
// the largest.
constexpr int32_t kFarStem = 5120000;  // 20000 points

OrgNode& N(int16_t k) { return Org().nodes[size_t(k)]; }
OrgMgrItem& GroupOfNode(int16_t k) { return Org().nodeMgr[size_t(N(k).mgr)]; }

// Node 0 is the root and nobody's sibling, so a next of 0 ends the chain; the size test stops a
// chain that loops.
std::vector<int16_t> Members(int16_t first) {
  std::vector<int16_t> order{first};
  for (int16_t n = N(first).next; n && order.size() <= Org().nodes.size(); n = N(n).next) order.push_back(n);
  return order;
}

int32_t Height(const OrgNode& n) { return n.box.bottom - n.box.top; }
int32_t Width(const OrgNode& n) { return n.box.right - n.box.left; }

void Offset(LargeRect* r, int32_t dx, int32_t dy) { OffsetLargeRect(r, dx, dy); }

// A node's region made again from its own box, stem and subordinates.
void RemakeOwnRegion(int16_t k) {
  OrgNode& n = N(k);
  DisposeOrgRgn(n.rgn);
  n.rgn = MakeOrgRgn(n.box, orgMinDist, n.bounds, 1);
  AddChildRgns(k, n.rgn);
}

// The row is centred on the stem: with a bar of 200 and row offsets 200, 100 and 0, the members
// stand at -100, 0 and 100 along it, all one stem length from the manager's edge.
void MgrOffsetsType1(int16_t manager, int16_t c, const OrgMgrItem& g, int32_t* x, int32_t* y) {
  int32_t hx, hy;
  GetSibOffset(manager, N(c).angle, 0, &hx, &hy);
  const int32_t s = g.userStem + g.stem, t = g.barLength / 2 - N(c).rowOffset;
  switch (NormalAngle(N(c).angle)) {
    case 0: *x = t, *y = s; break;
    case 90: *x = s, *y = -t; break;
    case 180:
    case -180: *x = -t, *y = -s; break;
    case -90: *x = -s, *y = t; break;
    default: *x = *y = 0; break;
  }
  *x += hx;
  *y += hy;
}

void AlongColumn(int32_t angle, int32_t v, int32_t* x, int32_t* y) {
  switch (NormalAngle(angle)) {
    case 0: *x = v, *y = 0; break;
    case 90: *x = 0, *y = -v; break;
    case 180:
    case -180: *x = -v, *y = 0; break;
    case -90: *x = 0, *y = v; break;
    default: *x = *y = 0; break;
  }
}

// The column leaves the manager on the side at g.angle + 90, and the first member is nearest. With
// a stem of 500, a bar of 2000 and row offsets 2000, 800 and 0, the members stand 500, 1700 and
// 2500 from the edge.
void MgrOffsetsType2345(int16_t manager, int16_t c, const OrgMgrItem& g, int32_t* x, int32_t* y) {
  int32_t hx, hy;
  GetSibOffset(manager, g.angle + 90, 0, &hx, &hy);
  AlongColumn(g.angle, g.userStem + g.stem + g.barLength - N(c).rowOffset, x, y);
  *x += hx;
  *y += hy;
}

void MgrOffsetsType6(int16_t manager, int16_t c, const OrgMgrItem& g, int32_t* x, int32_t* y) {
  int32_t hx, hy;
  GetSibOffset(manager, g.angle + 90, 0, &hx, &hy);
  // Half of the first box is added along the column so that this box begins where the stem ends;
  // GetMgrRects relies on it when it draws the stem back from the box's edge.
  const OrgNode& first = N(N(c).first);
  const int32_t hh = Height(first) >> 1, hw = Width(first) >> 1;
  const int32_t v = g.userStem + g.stem + g.barLength - N(c).rowOffset;
  switch (NormalAngle(g.angle)) {
    case -90: *x = 0, *y = v + hh; break;
    case 90: *x = 0, *y = -v - hh; break;
    case 0: *x = g.userStem + g.stem + hw, *y = g.barLength / 2 - N(c).rowOffset; break;
    case 180:
    case -180: *x = -g.userStem - g.stem - hw, *y = g.barLength / 2 - N(c).rowOffset; break;
    default: *x = *y = 0; break;
  }
  *x += hx;
  *y += hy;
}

}  // namespace

// In twin groups the second half faces the other way: of five siblings, (5 + 1) / 2 = 3, so the
// fourth and fifth are turned by 180. Type 2 is turned as a whole, and the root takes the angle of
// group 0.
int16_t CalcSibAngle(int16_t node) {
  const OrgNode& n = N(node);
  const OrgMgrItem& g = Org().nodeMgr[size_t(node == 0 ? 0 : n.mgr)];
  int32_t a = g.angle;
  if (node != 0) {
    if ((g.type == 4 || g.type == 5) && n.sibPos > (n.sibCount + 1) / 2) a += 180;
    if (g.type == 2) a += 180;
  }
  return int16_t(NormalAngle(a));
}

// Goes from the centre of the box to its edge in the direction of angle and dist beyond: a box 600
// high with dist 100 at angle 0 gives (0, 400). Angles other than quarter turns give no offset.
void GetSibOffset(int16_t node, int32_t angle, int32_t dist, int32_t* x, int32_t* y) {
  const OrgNode& n = N(node);
  const int32_t h = Height(n) / 2, w = Width(n) / 2;
  switch (NormalAngle(angle)) {
    case 0: *x = 0, *y = dist + h; break;
    case 180:
    case -180: *x = 0, *y = -dist - h; break;
    case 90: *x = dist + w, *y = 0; break;
    case -90: *x = -dist - w, *y = 0; break;
    default: *x = *y = 0; break;
  }
}

// Adds two legs: from the manager's origin to the centre of its box, then from there past its edge
// to the member. With a dist of 1000, no userDist, a height of 800 and angle 0 the first leg is
// 1400 down, and the type's own function adds the rest.
void GetMgrOffsets(int16_t manager, int16_t c, const OrgMgrItem& g, int32_t* x, int32_t* y) {
  int32_t bx, by;
  GetSibOffset(manager, N(manager).angle, N(manager).userDist + N(manager).dist, &bx, &by);
  *x = *y = 0;
  if (g.type == 1)
    MgrOffsetsType1(manager, c, g, x, y);
  else if (g.type >= 2 && g.type <= 5)
    MgrOffsetsType2345(manager, c, g, x, y);
  else if (g.type == 6)
    MgrOffsetsType6(manager, c, g, x, y);
  *x += bx;
  *y += by;
}

// Acts on the first member of a column only. The extra length goes into g->stem, which
// GetMgrOffsets reads for the later members, so the first member has to be handled before them.
void GetMgrAddOffset(int16_t manager, int16_t c, OrgMgrItem* g, int32_t* x, int32_t* y) {
  if (g->type < 2 || g->type > 5 || N(c).sibPos != 1) return;
  OrgNode copy = N(manager);
  int32_t mh = 0, mv = g->userStem;
  RotateVec(&mh, &mv, g->angle + 90);
  // Moving the copy by the user's stem raises the measured distance by the same amount, so that
  // stem is kept on top of the needed clearance instead of being absorbed by it.
  Offset(&copy.box, mh, mv);
  Offset(&copy.bounds, mh, mv);
  // The copy's stem is drawn far out behind the manager, so that the spacing counts that whole
  // line as taken and not just the drawn piece.
  switch (NormalAngle(copy.angle)) {
    case 0: copy.bounds.top -= kFarStem; break;
    case 90: copy.bounds.left -= kFarStem; break;
    case -90: copy.bounds.right += kFarStem; break;
    case 180:
    case -180: copy.bounds.bottom += kFarStem; break;
    default: break;
  }
  const mem::Owned<OrgRgnHandle> ownedCopyRgn(MakeOrgRgn(copy.box, std::max<int32_t>(orgMinDist, 2), copy.bounds, 1),
                                              &DisposeOrgRgn);
  const OrgRgnHandle copyRgn = ownedCopyRgn.Get();
  // In the turned frame the column runs along y, so only y has to grow; the child's region is
  // moved by the crosswise part alone before it is measured.
  RotateVec(x, y, -g->angle - 90);
  int32_t sx = *x, sy = 0;
  RotateVec(&sx, &sy, g->angle + 90);
  OrgNode& child = N(c);
  if (child.rgn) OffsetOrgRgn(child.rgn, sx, sy);
  int32_t d = RegionSpacing(copyRgn, child.rgn, child.angle, g->type == 2);
  if (NormalAngle(g->angle) != -90) d += 1;
  // Only the missing part is added: if 900 is needed and y is 700, the stem grows by 200; if 600
  // is needed, nothing changes.
  d = std::max(d - *y, 0);
  g->stem += d;
  *y += d;
  RotateVec(x, y, g->angle + 90);
  // The region goes back to where it was, because AddMgrRgn moves it by the full offset
  // afterwards.
  if (child.rgn) OffsetOrgRgn(child.rgn, -sx, -sy);
}


// x and y are the offset of the member at the far end of the bar. Bar and stem are made around the
// origin, turned, and then moved into place.
void GetMgrRects(int16_t node, const OrgMgrItem& g, int32_t x, int32_t y, LargeRect* bar, LargeRect* stem) {
  const int32_t w = g.barLength, s = g.userStem + g.stem;
  *bar = LargeRect{0, -w / 2, 0, w / 2};
  RotateRect90(bar, g.angle);
  *stem = LargeRect{-s / 2, 0, s / 2, 0};
  RotateRect90(stem, g.type == 1 ? g.angle : g.angle + 90);
  const int32_t a = NormalAngle(g.angle);
  if (g.type == 1) {
    switch (a) {
      // With a bar of 200 and the last member at x = 100, the bar runs from -100 to 100 and the
      // stem meets it at 0, the middle.
      case 0: Offset(bar, x - w / 2, y), Offset(stem, x - w / 2, y - s / 2); break;
      case 90: Offset(bar, x, y + w / 2), Offset(stem, x - s / 2, y + w / 2); break;
      case 180:
      case -180: Offset(bar, x + w / 2, y), Offset(stem, x + w / 2, y + s / 2); break;
      case -90: Offset(bar, x, y - w / 2), Offset(stem, x + s / 2, y - w / 2); break;
      default: break;
    }
  } else if (g.type <= 5) {
    switch (a) {
      // In a column the stem continues the bar past the first member, towards the manager, instead
      // of meeting its middle.
      case 0: Offset(bar, x - w / 2, y), Offset(stem, x - w - s / 2, y); break;
      case 90: Offset(bar, x, y + w / 2), Offset(stem, x, y + w + s / 2); break;
      case 180:
      case -180: Offset(bar, x + w / 2, y), Offset(stem, x + w + s / 2, y); break;
      case -90: Offset(bar, x, y - w / 2), Offset(stem, x, y - w - s / 2); break;
      default: break;
    }
  } else {
    // A stacked list has no separate bar. The stem is drawn from the edge of the node's box, so
    // that box must already stand in its final place and node must be the first member.
    const LargeRect& b = N(node).box;
    switch (a) {
      case 180:
      case -180: *stem = LargeRect{0, b.right, 0, b.right + s}; break;
      case -90: *stem = LargeRect{b.top - s, 0, b.top, 0}; break;
      case 0: *stem = LargeRect{0, b.left - s, 0, b.left}; break;
      case 90: *stem = LargeRect{b.bottom, 0, b.bottom + s, 0}; break;
      default: break;
    }
    *bar = *stem;
  }
}

// The node must have a subordinate. Its region grows to cover the whole group, so that the next
// level up is spaced against all of it.
void AddMgrRgn(int16_t node) {
  const int16_t first = N(node).child;
  OrgMgrItem& g = GroupOfNode(first);
  // The pairing sets the row offsets and the bar length that GetMgrOffsets reads, so it has to
  // come before the loop.
  if (g.type == 4) AdjustType4Sibs(node, first, &g);
  if (g.type == 5) AdjustType5Sibs(node, first, &g);
  int32_t midX = 0, midY = 0, lastX = 0, lastY = 0;
  int16_t last = first;
  for (int16_t c : Members(first)) {
    int32_t x, y;
    GetMgrOffsets(node, c, g, &x, &y);
    GetMgrAddOffset(node, c, &g, &x, &y);
    OrgNode& child = N(c);
    Offset(&child.box, x, y);
    Offset(&child.bounds, x, y);
    if (child.rgn) OffsetOrgRgn(child.rgn, x, y);
    AdjustAllChildRectAndRgn(child.child, x, y);
    if (child.rgn) UnionOrgRgn(N(node).rgn, child.rgn, N(node).rgn);
    if (child.sibPos == (child.sibCount + 1) / 2) midX = x, midY = y;
    lastX = x, lastY = y;
    last = c;
  }
  // The bar is measured back from the member at its far end. For type 4 that is the end of the
  // first half, the third of five; for type 5 it is that member when the count is odd and the last
  // one when it is even.
  if (g.type <= 3)
    GetMgrRects(last, g, lastX, lastY, &g.bar, &g.stemRect);
  else if (g.type == 4)
    GetMgrRects(last, g, midX, midY, &g.bar, &g.stemRect);
  else if (g.type == 5)
    GetMgrRects(last, g, (N(last).sibPos & 1) ? midX : lastX, (N(last).sibPos & 1) ? midY : lastY, &g.bar,
                &g.stemRect);
  else
    GetMgrRects(first, g, lastX, lastY, &g.bar, &g.stemRect);
  const OwnedOrgRgn lines(MakeOrgRgn(g.bar, 1, g.stemRect, 1), &DisposeOrgRgn);
  UnionOrgRgn(N(node).rgn, lines.Get(), N(node).rgn);
}

// Position i shares a row with i + h - 1. For five members h is 4, so 1 pairs with 4, 2 with 5,
// and 3 stands alone at the end. A single member has nothing to pair with and is left unchanged.
void AdjustType4Sibs(int16_t, int16_t first, OrgMgrItem* g) {
  const std::vector<int16_t> m = Members(first);
  const int32_t n = int32_t(m.size());
  if (n < 2) return;
  const int32_t h = (n + 1) / 2 + 1;
  auto at = [&](int32_t pos) -> OrgNode& { return N(m[size_t(pos - 1)]); };
  // The pairing joins the partner's region into that of the first half, so each pass starts from
  // fresh regions.
  for (int16_t k : m) RemakeOwnRegion(k);
  at(n).gap = at(n).userGap = 0;
  at(h - 1).gap = at(h - 1).userGap = 0;
  for (int32_t i = 1; i <= h - 1; i++) {
    at(i).rowOffset = 0;
    const int32_t j = i + h - 1;
    if (j > n) continue;
    // Both partners take the wider gap, so the row has room for the larger of the two.
    const int32_t gap = std::max(at(i).gap, at(j).gap);
    at(i).gap = at(j).gap = gap;
    if (at(i).rgn && at(j).rgn) UnionOrgRgn(at(i).rgn, at(j).rgn, at(i).rgn);
    at(j).rowOffset = 0;
  }
  if (n % 2) {
    // The end of the first half has no partner: the last partner follows
    // the place before it.
    const int32_t q = n;
    if (h - 2 >= 1) {
      at(q).userGap = at(h - 2).userGap;
      at(q).gap = at(h - 2).gap;
    }
  }
  // Offsets add up from the end towards the manager: shared gaps of 400 and 200 before the last
  // row give 600, 200 and 0, and the bar is 600 long.
  for (int32_t p2 = h - 2; p2 >= 1; p2--) {
    const int32_t p1 = p2 + 1, q = p2 + h - 1;
    const int32_t v = at(p2).userGap + at(p2).gap + at(p1).rowOffset;
    at(p2).rowOffset = v;
    if (q <= n) at(q).rowOffset = v;
  }
  g->barLength = at(1).rowOffset;
  ReaddRgns(m[size_t(h - 1)]);
}

// Staggers the halves, so that a box of one side falls between two of the other. With four
// members, gaps of 1000 and the last at 0, the offsets are 1500 and 500 on the first side and 1000
// and 0 on the second.
void AdjustType5Sibs(int16_t, int16_t first, OrgMgrItem* g) {
  const std::vector<int16_t> m = Members(first);
  const int32_t n = int32_t(m.size());
  if (n < 2) return;
  const int32_t h = (n + 1) / 2 + 1;
  auto at = [&](int32_t pos) -> OrgNode& { return N(m[size_t(pos - 1)]); };
  for (int16_t k : m) RemakeOwnRegion(k);
  if (n == 2) {
    at(2).rowOffset = at(2).userGap = 0;
    at(1).rowOffset = 0;
    g->barLength = 0;
  } else {
    int32_t half = 0;
    OrgNode& p = at(h - 1);
    if (n % 2 == 0) {
      p.userGap = 0;
      p.gap = at(n - 1).userGap + at(n - 1).gap;
      half = p.gap / 2;
    } else {
      p.gap = p.userGap = 0;
    }
    int32_t q = h, lastQ = h;
    for (int32_t i = 1; i + 1 < h; i++) {
      if (q > n) break;
      const int32_t a = at(i).userGap + at(i).gap, b = at(i + 1).userGap + at(i + 1).gap;
      const int32_t s = at(q).userGap + at(q).gap;
      // The gap on one side should equal the mean of the two facing it, and the short side is
      // widened. For a = b = 1000, s = 700 grows by 300; s = 1300 adds 600 to a, since (1600 +
      // 1000) / 2 = 1300.
      if ((a + b) / 2 > s) at(q).gap += (a + b) / 2 - s;
      if ((a + b) / 2 < s) at(i).gap += 2 * s - a - b;
      at(q).rowOffset = 0;
      at(i + 1).rowOffset = 0;
      lastQ = q;
      q++;
    }
    const int32_t p1 = h - 2;
    if (n % 2) {
      // With an odd count the last box of the second side goes halfway between the last two of the
      // first: a gap of 1000 there puts it at 500.
      if (p1 >= 1) at(lastQ).gap = (at(p1).userGap + at(p1).gap) / 2 - at(lastQ).userGap;
    } else {
      p.rowOffset = p.gap = half;
    }
    int32_t pp = h - 1, qq = lastQ;
    for (int32_t q1 = p1; q1 >= 1; q1--) {
      at(q1).rowOffset = at(q1).userGap + at(q1).gap + at(pp).rowOffset;
      if (qq >= h && qq <= n)
        at(qq).rowOffset = at(qq).userGap + at(qq).gap + (qq < n ? at(qq + 1).rowOffset : 0);
      pp = q1;
      qq--;
    }
    g->barLength = at(1).rowOffset;
  }
  for (int32_t i = 1; i < h; i++) {
    const int32_t q = i + h - 1;
    if (q > n || !at(i).rgn || !at(q).rgn) continue;
    // The partner stands further along the column by the difference of the offsets, 500 for 1500
    // and 1000, so its region is moved by that for the union and then moved back.
    int32_t dx = 0, dy = at(i).rowOffset - at(q).rowOffset;
    RotateVec(&dx, &dy, g->angle + 90);
    OffsetOrgRgn(at(q).rgn, dx, dy);
    UnionOrgRgn(at(i).rgn, at(q).rgn, at(i).rgn);
    OffsetOrgRgn(at(q).rgn, -dx, -dy);
  }
  ReaddRgns(m[size_t(h - 1)]);
}

// Changes group types, angles and distances, so it has to run before the groups are placed.
void AdjustType6Rects() {
  OrgStorage& s = Org();
  for (int16_t k = 1; k < s.nodeCnt; k++) {
    if (N(k).prev != 0 || N(k).sibPos != 1) continue;
    OrgMgrItem& g = GroupOfNode(k);
    if (g.type != 6) continue;
    const std::vector<int16_t> m = Members(k);
    bool list = true;
    int32_t widest = 0;
    for (int16_t c : m) {
      // A stacked list is kept only if every member is on the last level and has no subordinates;
      // one exception turns the whole group into a row.
      if (N(c).child || N(c).level != s.numOfLevels - 1) list = false;
      widest = std::max(widest, N(c).boxWidth);
    }
    if (list) {
      for (int16_t c : m) {
        N(c).boxWidth = widest;
        N(c).userDist = 0;
        N(c).dist = -(widest >> 1);
        N(c).userGap = 0;
      }
    } else {
      g.type = 1;
      // Type 1 angles point from the manager to the group, the others a quarter turn short of
      // that, so the change of type adds 90.
      g.angle = int16_t(NormalAngle(g.angle + 90));
      for (int16_t c : m) N(c).angle = int16_t(NormalAngle(N(c).angle + 90));
    }
  }
}

// A gap belongs to the member before it, so the first member refers to its own and a later one to
// its predecessor's. In a twin group the head of the second half, the fourth of five, also uses
// its own.
int16_t CalcDragType(int16_t node, int16_t* type, int32_t* gap) {
  const OrgNode& n = N(node);
  const OrgMgrItem& g = GroupOfNode(node);
  const bool first = n.sibPos == 1;
  const int32_t own = n.userGap, before = n.prev ? N(n.prev).userGap : n.userGap;
  if (node == 0) {
    *type = 1;
    *gap = own;
  } else if (g.type == 1 || g.type == 3) {
    *type = first ? 1 : 2;
    *gap = first ? own : before;
  } else if (g.type == 2) {
    *type = first ? 2 : 1;
    *gap = first ? own : before;
  } else {
    const int32_t h = (n.sibCount + 1) / 2 + 1;
    if (n.sibPos < h) {
      *type = first ? 1 : 2;
      *gap = first ? own : before;
    } else if (n.sibPos == h) {
      *type = 2;
      *gap = own;
    } else {
      *type = 1;
      *gap = before;
    }
  }
  return *type;
}
