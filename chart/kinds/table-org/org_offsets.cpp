// The user offsets under a change of direction (see org_offsets.h).
//
// The reversal works on a light tree of its own made from the tree
// structure records (links and group types and angles only), not on the
// build's storage.
#include "chart/kinds/table-org/org_offsets.h"

#include <algorithm>
#include <array>
#include <vector>

#include "chart/engine/chart_records.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/table-org/org_boxes.h"
#include "chart/kinds/table-org/org_regions.h"
#include "chart/kinds/table-org/org_tree.h"

namespace {

// Carries the offsets the user gave to boxes and groups over to a new chart direction.
// UpdateOffsets turns each stored pair, then the angles in the tree records, and stores the
// records; ReverseUserOffsets then builds the light tree and corrects, from the deepest groups up,
// those whose member order flips or whose halves change sides. The order matters, since the second
// stage reads the pairs the first one has already turned. Changes are written as differences added
// to what is stored, and a pair holds v before h.
struct LightNode {
  int16_t child = 0, next = 0, level = 0, parent = 0, mgr = 0, first = 0, sibPos = 1, sibCount = 1, listOrder = 0;
};
struct LightGroup {
  int16_t type = 1, firstNode = 0;
  int32_t angle = 0;  // before the change
};
struct LightTree {
  std::vector<LightNode> nodes;
  std::vector<LightGroup> groups;
};

// Brings an angle into the range above -180 up to 180, with -180 written as 180: 270 becomes -90.
// One turn is added or taken off, so the input may be at most one and a half turns from 0.
int32_t SetAngle(int32_t angle) {
  if (angle > 180) angle -= 360;
  else if (angle < -180) angle += 360;
  return angle == -180 ? 180 : angle;
}

// The pair is cleared first, so a position without a stored offset reads as no offset; a result
// below zero is not passed on as an error.
int16_t ReadOffset(int16_t partId, int16_t series, int16_t category, int32_t* pair) {
  pair[0] = pair[1] = 0;
  const int16_t err = GetFormat(partId, series, category, pair, 2 * sizeof(int32_t));
  return err > 0 ? err : int16_t(0);
}

int16_t AddToOffset(int16_t partId, int16_t series, int16_t category, int32_t v, int32_t h) {
  return v == 0 && h == 0 ? int16_t(0) : AddOrgOffset(partId, series, category, v, h);
}

// The category is the place in the outline, counted from 1; a record without one takes its own
// position.
int16_t CategoryOf(const TreeLevelInfo& r, int32_t index) {
  return r.listPos > 0 ? r.listPos : int16_t(index + 1);
}

// The size limit ends a chain that loops, and for the root the result is the root alone.
std::vector<int16_t> GroupOf(const LightTree& t, int16_t first) {
  std::vector<int16_t> out;
  for (int16_t n = first; out.size() < t.nodes.size(); n = t.nodes[size_t(n)].next) {
    out.push_back(n);
    if (!t.nodes[size_t(n)].next) break;
  }
  return out;
}

void AddGroup(LightTree& t, int16_t node, const TreeLevelInfo& r, int32_t change) {
  LightGroup g;
  g.type = r.mgrType >= 1 && r.mgrType <= 6 ? r.mgrType : int16_t(1);
  g.firstNode = node;
  // The records already hold the new angles, so the change is taken off to get the old one; types
  // above 1 also lose a quarter turn. A type 3 record now at 180 after a change of 90 gives 0.
  g.angle = SetAngle(SetAngle(r.mgrAngle - change) - (g.type > 1 ? 90 : 0));
  t.nodes[size_t(node)].mgr = int16_t(t.groups.size());
  t.groups.push_back(g);
}

void AddChild(LightTree& t, int16_t parent, int16_t level, const TreeLevelInfo& r, int32_t change) {
  const int16_t k = int16_t(t.nodes.size());
  LightNode n;
  n.level = level;
  n.parent = parent;
  n.first = k;
  n.listOrder = r.listPos;
  t.nodes.push_back(n);
  // The root belongs to no group. Its mgr of 0 is also the index of the first real group, so it
  // must not be used to look up a group for the root.
  if (k == 0) return;
  t.nodes[size_t(parent)].child = k;
  AddGroup(t, k, r, change);
}

// Climbs from the latest parent to the nearest node above the level and joins the group there. The
// returned parent is the starting point for the next record.
int16_t AddSibling(LightTree& t, int16_t level, int16_t from, const TreeLevelInfo& r) {
  int16_t parent = from;
  while (parent > 0 && t.nodes[size_t(parent)].level >= level) parent = t.nodes[size_t(parent)].parent;
  const int16_t k = int16_t(t.nodes.size());
  const int16_t first = t.nodes[size_t(parent)].child;
  LightNode n;
  n.level = level;
  n.parent = parent;
  n.listOrder = r.listPos;
  n.first = first;
  n.mgr = t.nodes[size_t(first)].mgr;
  t.nodes.push_back(n);
  std::vector<int16_t> group = GroupOf(t, first);
  t.nodes[size_t(group.back())].next = k;
  group.push_back(k);
  // The count changes with each new member, so the whole group is numbered again.
  for (size_t i = 0; i < group.size(); i++) {
    t.nodes[size_t(group[i])].sibPos = int16_t(i + 1);
    t.nodes[size_t(group[i])].sibCount = int16_t(group.size());
  }
  return parent;
}

// Each node after the first takes the row part of the one before it in the
// old order, negated when it comes from the first or goes to the last.
void ReverseNodeOffsets(const LightTree& t, int16_t first, int32_t change) {
  const LightGroup& g = t.groups[size_t(t.nodes[size_t(first)].mgr)];
  const int32_t a = SetAngle(g.angle + change);
  const std::vector<int16_t> group = GroupOf(t, first);
  std::vector<std::array<int32_t, 2>> stored(group.size());
  // All pairs are read before any is written, because each correction depends on its neighbour's
  // value from before the reversal.
  for (size_t i = 0; i < group.size(); i++) {
    const LightNode& n = t.nodes[size_t(group[i])];
    ReadOffset(-kOrgNodeOffsetItem, int16_t(n.level + 1), n.listOrder, stored[i].data());
  }
  for (size_t i = 0; i + 1 < group.size(); i++) {
    const LightNode& x = t.nodes[size_t(group[i])];
    const LightNode& y = t.nodes[size_t(group[i + 1])];
    int32_t xh = stored[i][1], xv = stored[i][0], yh = stored[i + 1][1], yv = stored[i + 1][0];
    // Turned back by the group's present angle, h is the part along the row; the part across it is
    // not changed.
    RotateLargeVec(&xh, &xv, -a);
    RotateLargeVec(&yh, &yv, -a);
    // Row parts 10, 20, 30 and 40 become 10, -10, 20 and -30: the second and fourth take negated
    // values, and the first keeps its own.
    if (x.sibPos == 1 || x.sibPos == x.sibCount - 1) xh = -xh;
    if (xh == yh) continue;
    int32_t h = xh - yh, v = 0;
    RotateLargeVec(&h, &v, a);
    AddToOffset(-kOrgNodeOffsetItem, int16_t(y.level + 1), y.listOrder, v, h);
  }
}

// Places count from 1: of five, the fourth and fifth are in the second half.
bool SecondHalf(size_t place, size_t count) { return place >= (count + 1) / 2 + 1; }

// A twin group: each box keeps its distance offset, on its new side.
void ExchangeTwinOffsets(const LightTree& t, int16_t first, int32_t change) {
  const LightGroup& g = t.groups[size_t(t.nodes[size_t(first)].mgr)];
  const std::vector<int16_t> group = GroupOf(t, first);
  const size_t n = group.size();
  struct Twin { int16_t series, listOrder; int32_t oldAngle; int32_t v, h; };
  std::vector<Twin> table(n);
  for (size_t k = 0; k < n; k++) {
    const LightNode& node = t.nodes[size_t(group[k])];
    Twin& tw = table[k];
    tw.series = int16_t(node.level + 1);
    tw.listOrder = node.listOrder;
    // The stored pairs have been turned with the chart, so the side each box faced is turned by
    // the change as well.
    tw.oldAngle = SetAngle(g.angle + change + (SecondHalf(k + 1, n) ? 180 : 0));
    int32_t pair[2];
    ReadOffset(-kOrgNodeOffsetItem, tw.series, tw.listOrder, pair);
    tw.v = pair[0];
    tw.h = pair[1];
  }
  // The group in outline order, then arranged as the build arranges it for
  // the new angle.
  std::vector<int16_t> order;
  for (const Twin& tw : table) order.push_back(tw.listOrder);
  std::sort(order.begin(), order.end());
  const int32_t angle = SetAngle(g.angle + change);
  // For five members in outline order, angle 0 gives 3 4 5 1 2, angle 90 gives 5 4 3 2 1, angle
  // 180 gives 3 2 1 5 4, and -90 keeps the order.
  if (angle == 0) {
    const size_t k = 1 + n / 2;
    if (k <= n) std::rotate(order.begin(), order.begin() + long(k - 1), order.end());
  } else if (angle == 90) {
    std::reverse(order.begin(), order.end());
  } else if (angle == 180) {
    const size_t k = 1 + (n + 1) / 2;
    if (k >= 2 && k <= n) {
      std::reverse(order.begin(), order.begin() + long(k - 1));
      std::reverse(order.begin() + long(k - 1), order.end());
    }
  }
  for (const Twin& tw : table) {
    if (tw.v == 0 && tw.h == 0) continue;
    const auto at = std::find(order.begin(), order.end(), tw.listOrder);
    const size_t place = size_t(at - order.begin()) + 1;
    const int32_t newAngle = SetAngle(angle + (SecondHalf(place, n) ? 180 : 0));
    int32_t h = tw.h, v = tw.v;
    // In the box's own frame v is its distance from the bar and h its shift along the column; h is
    // dropped because the box has a new neighbour. A pair of v 500 and h 300 that goes from angle
    // 0 to 180 ends as v -500 and h 0.
    RotateLargeVec(&h, &v, -tw.oldAngle);
    h = 0;
    RotateLargeVec(&h, &v, newAngle);
    AddToOffset(-kOrgNodeOffsetItem, tw.series, tw.listOrder, v - tw.v, h - tw.h);
  }
}

// Twin groups are dealt with here at once and return false, so the caller does not reverse them
// too.
bool RotateThisManager(const LightTree& t, int16_t first, int32_t change) {
  const LightGroup& g = t.groups[size_t(t.nodes[size_t(first)].mgr)];
  if (g.type == 4 || g.type == 5) {
    ExchangeTwinOffsets(t, first, change);
    return false;
  }
  // Only a change in the running order calls for a reversal: a type 1 row turned from 0 to 90
  // needs one, from 0 to -90 it does not.
  return ChartIsRotated(g.type, g.angle) != ChartIsRotated(g.type, g.angle + change);
}

// Groups below first, deepest first, then first's own group.
void AdjustTreeOffsets(const LightTree& t, int16_t first, int32_t change) {
  for (int16_t n : GroupOf(t, first))
    if (t.nodes[size_t(n)].child) AdjustTreeOffsets(t, t.nodes[size_t(n)].child, change);
  // The root has no group of its own to reverse, so it only starts the descent.
  if (first != 0 && RotateThisManager(t, first, change)) ReverseNodeOffsets(t, first, change);
}

}  // namespace

int16_t OrgDirectionAngle(int16_t direction) {
  switch (direction) {
    case 2: return 180;
    case 3: return 90;
    case 4: return -90;
    default: return 0;
  }
}

void RotateLargeVec(int32_t* h, int32_t* v, int32_t angle) { RotateVec(h, v, NormalAngle(angle) % 360); }

bool ChartIsRotated(int16_t type, int32_t angle) {
  angle = SetAngle(NormalAngle(angle));
  switch (type) {
    case 1:
    case 2:
    case 3: return angle == 90 || angle == 180;
    case 4:
    case 5: return angle == 0 || angle == 180;
    case 6: return angle == 90;
    default: return false;
  }
}

int16_t UpdateOffsets(Handle levels, int16_t* oldDirection, int16_t newDirection) {
  if (newDirection == *oldDirection) return 1;
  const int32_t change = OrgDirectionAngle(newDirection) - OrgDirectionAngle(*oldDirection);
  // Different direction numbers can share an angle, as 1 and any unlisted number do with 0; then
  // there is nothing to turn.
  if (change == 0) {
    *oldDirection = newDirection;
    return 1;
  }
  if (!levels) return 1;
  const int32_t count = mem::GetSize(levels) / int32_t(sizeof(TreeLevelInfo));
  for (int32_t i = 0; i < count; i++) {
    const TreeLevelInfo r = reinterpret_cast<const TreeLevelInfo*>(*levels)[i];
    const int16_t category = CategoryOf(r, i);
    for (int16_t part : {int16_t(-kOrgNodeOffsetItem), int16_t(-kOrgGroupOffsetItem)}) {
      int32_t pair[2];
      if (int16_t err = ReadOffset(part, r.level, category, pair)) return err;
      if (pair[0] == 0 && pair[1] == 0) continue;
      int32_t h = pair[1], v = pair[0];
      // Going from direction 1 to 2 turns by 180, so v 300 and h -100 become -300 and 100, and the
      // differences -600 and 200 are added.
      RotateLargeVec(&h, &v, change);
      if (int16_t err = AddToOffset(part, r.level, category, v - pair[0], h - pair[1])) return err;
    }
  }
  for (int32_t i = 0; i < count; i++) {
    TreeLevelInfo& r = reinterpret_cast<TreeLevelInfo*>(*levels)[i];
    r.mgrAngle = int16_t(SetAngle(NormalAngle(r.mgrAngle + change)));
  }
  // The angles have to be turned before this, as ReverseUserOffsets takes the change off them
  // again to find the old ones.
  if (int16_t err = SetFormatHandle(levels, -kOrgTreeLevelItem, 1, 0, 0); err > 0) return err;
  ReverseUserOffsets(levels, change);
  *oldDirection = newDirection;
  return 1;
}

void ReverseUserOffsets(Handle levels, int32_t change) {
  if (!levels) return;
  const int32_t count = mem::GetSize(levels) / int32_t(sizeof(TreeLevelInfo));
  if (count < 1) return;
  const TreeLevelInfo* recs = reinterpret_cast<const TreeLevelInfo*>(*levels);
  LightTree t;
  t.nodes.reserve(size_t(count));
  auto record = [&](int32_t i) {
    TreeLevelInfo r = recs[i];
    r.listPos = CategoryOf(r, i);
    return r;
  };
  AddChild(t, 0, 0, record(0), change);
  int16_t parent = 0, lastLevel = 0;
  // Record levels 1, 2, 3, 2 put the second under the root and the third under the second; the
  // fourth climbs back to the root and joins the second as its sibling.
  for (int32_t i = 1; i < count; i++) {
    const int16_t level = int16_t(recs[i].level - 1);
    if (level > lastLevel) {
      parent = int16_t(t.nodes.size() - 1);
      lastLevel++;
      AddChild(t, parent, lastLevel, record(i), change);
    } else {
      parent = AddSibling(t, level, parent, record(i));
      lastLevel = level;
    }
  }
  AdjustTreeOffsets(t, 0, change);
}
