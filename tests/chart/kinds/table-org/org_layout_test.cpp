// The organization chart's tree, regions, faces and layout, on the tree
// storage alone: the tree linked from a small outline, the reordering of
// rotated groups, the union and faces of regions, and the spacing and
// manager layouts of boxes of given sizes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "chart/kinds/table-org/org_managers.h"
#include "chart/kinds/table-org/org_regions.h"
#include "chart/kinds/table-org/org_spacing.h"
#include "chart/kinds/table-org/org_tree.h"
#include "foundation/handles.h"

namespace {

constexpr int32_t kPt = 256;

// An outline of items at the given levels (the 26-byte header, 22-byte items).
Handle Outline(const std::vector<int8_t>& levels) {
  Handle h = NewZeroHandle(26 + 22 * int32_t(levels.size()));
  for (size_t i = 0; i < levels.size(); i++) {
    const uint16_t id = uint16_t(i + 1);
    std::memcpy(*h + 26 + 22 * i, &id, 2);
    (*h)[26 + 22 * i + 2] = char(levels[i]);
  }
  return h;
}

OrgOptions Options(int16_t direction = 1, uint32_t flags = 0x20, int16_t grouping = 1) {
  OrgOptions o{};
  o.flags = flags;
  o.spacing = 4608;
  o.frame = 1;
  o.grouping = grouping;
  o.direction = direction;
  o.margins = LargePoint{1843, 1843};
  return o;
}

class OrgLayoutTest : public ::testing::Test {
 protected:
  Handle outline = nullptr;
  int32_t keptMinDist = orgMinDist;
  void TearDown() override {
    DisposeOrgStorage(1);
    Org() = OrgStorage{};
    DeleteHandle(outline);
    orgMinDist = keptMinDist;
  }
  // Links the tree of the levels (the root first) with the options.
  void Link(const std::vector<int8_t>& levels, OrgOptions o) {
    outline = Outline(levels);
    int16_t d = 0, m = 0, managers = 0;
    for (size_t i = 1; i < levels.size(); i++) {
      const int16_t r = int16_t(levels[i] - levels[0]);
      if (r > d) ++d, ++managers, m = std::max(m, d);
      else d = r;
    }
    o.levelCount = int16_t(m + 1);
    orgMinDist = o.spacing >> 1;
    ASSERT_EQ(BuildTreeLinks(outline, int16_t(levels.size()), std::max<int16_t>(managers, 1), o), 0);
  }
  // Gives every box the size and lays the tree out as the build does.
  void Layout(int32_t height, int32_t width) {
    OrgStorage& s = Org();
    for (int16_t k = 0; k < s.nodeCnt; k++) {
      s.nodes[size_t(k)].boxHeight = height;
      s.nodes[size_t(k)].boxWidth = width;
      s.nodes[size_t(k)].angle = CalcSibAngle(k);
    }
    for (OrgMgrItem& g : s.nodeMgr) g.userStem = std::max<int32_t>(g.userStem, 1);
    ClearTreeSettings();
    ASSERT_EQ(CalcTreeSpacing(0), 0);
  }
  OrgNode& Node(int16_t k) { return Org().nodes[size_t(k)]; }
  std::vector<int16_t> Group(int16_t first) {
    std::vector<int16_t> order;
    for (int16_t n = first; n; n = Node(n).next) order.push_back(n);
    return order;
  }
  int32_t CentreX(int16_t k) { return (Node(k).box.left + Node(k).box.right) / 2; }
  int32_t CentreY(int16_t k) { return (Node(k).box.top + Node(k).box.bottom) / 2; }
};

TEST_F(OrgLayoutTest, OneItemIsOneBoxWithoutSubordinates) {
  Link({1}, Options());
  EXPECT_EQ(Org().nodeCnt, 1);
  EXPECT_EQ(Node(0).child, 0);
  EXPECT_EQ(Org().mgrCnt, 0);
}

TEST_F(OrgLayoutTest, AnItemSeveralLevelsDeeperGoesOneLevelDeeper) {
  // root, a (two deeper), b (as deep as a), c (one less deep)
  Link({1, 3, 3, 2}, Options());
  EXPECT_EQ(Node(0).child, 1);
  EXPECT_EQ(Node(1).level, 1);
  EXPECT_EQ(Node(1).parent, 0);
  // b stands at depth 2 of the outline: a subordinate of a.
  EXPECT_EQ(Node(2).level, 2);
  EXPECT_EQ(Node(2).parent, 1);
  // c at relative depth 1 joins a's group.
  EXPECT_EQ(Node(3).parent, 0);
  EXPECT_EQ(Node(1).next, 3);
  EXPECT_EQ(Node(3).prev, 1);
  EXPECT_EQ(Node(3).sibPos, 2);
  EXPECT_EQ(Node(1).sibCount, 2);
}

TEST_F(OrgLayoutTest, TwinExchangesReorderAGroupOfFive) {
  struct Case {
    void (*exchange)(int16_t);
    std::vector<int16_t> order;
  } cases[] = {{ExchangeTwins, {3, 4, 5, 1, 2}}, {ExchangeHalfTwins, {3, 2, 1, 5, 4}}};
  for (const Case& c : cases) {
    Link({0, 1, 1, 1, 1, 1}, Options());
    c.exchange(1);
    EXPECT_EQ(Group(Node(0).child), c.order);
    const std::vector<int16_t> g = Group(Node(0).child);
    for (size_t i = 0; i < g.size(); i++) {
      EXPECT_EQ(Node(g[i]).sibPos, int16_t(i + 1));
      EXPECT_EQ(Node(g[i]).first, g[0]);
      EXPECT_EQ(Node(g[i]).prev, i ? g[i - 1] : 0);
    }
    DisposeOrgStorage(1);
    DeleteHandle(outline);
    outline = nullptr;
  }
  // A group of one stays as it is.
  Link({0, 1}, Options());
  ExchangeTwins(1);
  ExchangeHalfTwins(1);
  EXPECT_EQ(Group(Node(0).child), std::vector<int16_t>{1});
}

TEST_F(OrgLayoutTest, RotatedBoxesToTheRightReverseEveryRowGroup) {
  Link({0, 1, 2, 2, 1}, Options(3, 0x420));
  EXPECT_EQ(Group(Node(0).child), (std::vector<int16_t>{4, 1}));
  EXPECT_EQ(Group(Node(1).child), (std::vector<int16_t>{3, 2}));
  // treeOrder is the preorder rank of the reordered tree.
  EXPECT_EQ(Node(0).treeOrder, 1);
  EXPECT_EQ(Node(4).treeOrder, 2);
  EXPECT_EQ(Node(1).treeOrder, 3);
  EXPECT_EQ(Node(3).treeOrder, 4);
  // Without the flag the order is the outline's.
  DisposeOrgStorage(1);
  DeleteHandle(outline);
  Link({0, 1, 2, 2, 1}, Options(3, 0x20));
  EXPECT_EQ(Group(Node(0).child), (std::vector<int16_t>{1, 4}));
  for (int16_t k = 0; k < 5; k++) EXPECT_EQ(Node(k).treeOrder, Node(k).listOrder);
}

TEST_F(OrgLayoutTest, SpacingGivesTheMinimumDistanceAndStartingStems) {
  Link({0, 1}, Options());
  EXPECT_EQ(orgMinDist, 2304);
  EXPECT_EQ(Node(1).dist, 2304);
  EXPECT_EQ(Org().nodeMgr[0].stem, 2305);
}

struct RegionCase {
  const char* name;
  LargeRect a, b;
  LargeRect bounds;
  std::vector<int32_t> lines;  // empty: a plain rectangle (20 bytes)
};

TEST(OrgRegions, UnionsOfRectangles) {
  const RegionCase cases[] = {
      {"apart", {0, 0, 10, 10}, {5, 20, 15, 30}, {0, 0, 15, 30},
       {0, 0, 10, kRgnEnd, 5, 20, 30, kRgnEnd, 10, 0, 10, kRgnEnd, 15, 20, 30, kRgnEnd, kRgnEnd}},
      {"equal", {0, 0, 10, 10}, {0, 0, 10, 10}, {0, 0, 10, 10}, {}},
      {"inside", {0, 0, 10, 10}, {2, 2, 8, 8}, {0, 0, 10, 10}, {}},
      {"touching", {0, 0, 10, 10}, {0, 10, 10, 20}, {0, 0, 10, 20}, {}},
      // A rectangle without width covers nothing, but stretches the bounds.
      {"without width", {0, 0, 10, 10}, {0, 20, 10, 20}, {0, 0, 10, 20}, {}},
  };
  for (const RegionCase& c : cases) {
    OrgRgn a, b, out;
    RectOrgRgn(&a, c.a);
    RectOrgRgn(&b, c.b);
    UnionOrgRgn(&a, &b, &out);
    EXPECT_EQ(out.bounds.top, c.bounds.top) << c.name;
    EXPECT_EQ(out.bounds.right, c.bounds.right) << c.name;
    EXPECT_EQ(out.bounds.bottom, c.bounds.bottom) << c.name;
    EXPECT_EQ(out.lines, c.lines) << c.name;
    // dest may be one of the inputs
    UnionOrgRgn(&a, &b, &a);
    EXPECT_EQ(a.lines, c.lines) << c.name;
  }
}

TEST(OrgRegions, OffsetAndBackGivesTheSameRegion) {
  OrgRgn a, b;
  RectOrgRgn(&a, {0, 0, 10, 10});
  RectOrgRgn(&b, {5, 20, 15, 30});
  UnionOrgRgn(&a, &b, &a);
  const std::vector<int32_t> lines = a.lines;
  OffsetOrgRgn(&a, 7, -3);
  EXPECT_EQ(a.lines[0], -3);
  EXPECT_EQ(a.lines[1], 7);
  OffsetOrgRgn(&a, -7, 3);
  EXPECT_EQ(a.lines, lines);
}

TEST(OrgRegions, FacesAndTheirDistance) {
  OrgRgn r;
  RectOrgRgn(&r, {0, -5, 10, 5});
  RgnFace right, top, left;
  CalcRgnFace1(&r, &right);
  CalcRgnFace2(&r, &top);
  EXPECT_EQ(right.size(), 3u);
  EXPECT_EQ(right[1].value, 5);
  EXPECT_EQ(right[1].end, 10);
  EXPECT_EQ(top[0].end, -5);
  EXPECT_EQ(top[1].value, 0);
  EXPECT_EQ(top[1].end, 5);
  RectOrgRgn(&r, {0, -5, 10, 5});
  CalcRgnFace3(&r, &left);
  EXPECT_EQ(CalcSibDistance(right, left), 10);
  // A stepped region: the right face follows each band.
  OrgRgn a, b;
  RectOrgRgn(&a, {0, 0, 10, 10});
  RectOrgRgn(&b, {5, 20, 15, 30});
  UnionOrgRgn(&a, &b, &a);
  CalcRgnFace1(&a, &right);
  // Bands of equal value are one pair.
  ASSERT_EQ(right.size(), 4u);
  EXPECT_EQ(right[1].value, 10);
  EXPECT_EQ(right[1].end, 5);
  EXPECT_EQ(right[2].value, 30);
  EXPECT_EQ(right[2].end, 15);
  CalcRgnFace4(&a, &top);
  ASSERT_GE(top.size(), 3u);
  EXPECT_EQ(top[1].value, 10);  // the bottom of the left block
  EXPECT_EQ(top[top.size() - 2].value, 15);
}

TEST(OrgRegions, RectanglesAndVectors) {
  LargeRect r{0, -5, 0, 5};
  RotateRect90(&r, 90);
  EXPECT_EQ(r.top, -5);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.bottom, 5);
  EXPECT_EQ(r.right, 0);
  LargeRect s{0, -5, 0, 5};
  RotateRect90(&s, 180);
  EXPECT_EQ(s.left, -5);
  LargeRect t{0, 0, 10, 10};
  InsetLargeRect(&t, 6, 6);
  EXPECT_EQ(t.top, 6);
  EXPECT_EQ(t.bottom, 6);
  EXPECT_EQ(t.right, 6);
  const struct {
    int32_t angle, h, v;
  } turns[] = {{90, 2, -1}, {-90, -2, 1}, {180, -1, -2}, {270, -2, 1}, {0, 1, 2}};
  for (auto c : turns) {
    int32_t h = 1, v = 2;
    RotateVec(&h, &v, c.angle);
    EXPECT_EQ(h, c.h) << c.angle;
    EXPECT_EQ(v, c.v) << c.angle;
  }
}

TEST_F(OrgLayoutTest, TwoLeavesOfARowStandTheBoxWidthAndSpacingApart) {
  Link({0, 1, 1}, Options());
  Layout(36 * kPt, 90 * kPt);
  const int32_t apart = CentreX(2) - CentreX(1);
  EXPECT_EQ(apart, 108 * kPt);
  EXPECT_EQ(Org().nodeMgr[0].barLength, 108 * kPt);
  EXPECT_EQ(Node(1).rowOffset, 108 * kPt);
  // Both lie below the root, centred under it.
  EXPECT_GT(Node(1).box.top, Node(0).box.bottom);
  EXPECT_EQ(CentreX(1) + CentreX(2), 2 * CentreX(0));
  // The bar runs from the first attach point to the last.
  const OrgMgrItem& g = Org().nodeMgr[0];
  EXPECT_EQ(g.bar.left, CentreX(1));
  EXPECT_EQ(g.bar.right, CentreX(2));
}

TEST_F(OrgLayoutTest, AnEmptyBoxIsLaidOutAsTenPoints) {
  Link({0}, Options());
  Layout(0, 0);
  EXPECT_EQ(Node(0).box.bottom - Node(0).box.top, 10 * kPt);
  EXPECT_EQ(Node(0).box.right - Node(0).box.left, 10 * kPt);
  // The single box's region is the box grown by the minimum distance.
  EXPECT_EQ(Node(0).rgn->bounds.top, Node(0).box.top - orgMinDist);
}

TEST_F(OrgLayoutTest, ATwoSidedColumnPairsItsHalves) {
  // grouping 5 is the two-sided column (type 4)
  Link({0, 1, 2, 2, 2, 2, 2}, Options(1, 0x20, 5));
  Layout(36 * kPt, 90 * kPt);
  ASSERT_EQ(Org().nodeMgr[1].type, 4);
  const std::vector<int16_t> g = Group(2);
  ASSERT_EQ(g.size(), 5u);
  // 4 and 5 stand opposite 1 and 2, 3 alone at the end of the column.
  EXPECT_EQ(CentreY(g[3]), CentreY(g[0]));
  EXPECT_EQ(CentreY(g[4]), CentreY(g[1]));
  EXPECT_LT(CentreX(g[0]), CentreX(1));
  EXPECT_GT(CentreX(g[3]), CentreX(1));
  EXPECT_GT(CentreY(g[2]), CentreY(g[1]));
  EXPECT_EQ(Org().nodeMgr[1].barLength, Node(g[0]).rowOffset);
}

TEST_F(OrgLayoutTest, AStackedListWithASubordinateIsLaidOutAsARow) {
  // grouping code 6 gives type 5; a stored type 6 comes from the tree
  // structure, so set it on the group before the layout.
  Link({0, 1, 2, 2, 3}, Options());
  Org().nodeMgr[1].type = 6;
  Org().nodeMgr[1].angle = -90;
  Org().type6Flag = 1;
  Layout(36 * kPt, 90 * kPt);
  EXPECT_EQ(Org().nodeMgr[1].type, 1);
  EXPECT_EQ(Org().nodeMgr[1].angle, 0);
  // A row: side by side below the manager (the one with a subordinate
  // stands a unit lower, its own stem clearing the group's line).
  EXPECT_LT(CentreX(2), CentreX(3));
  EXPECT_LE(std::abs(CentreY(2) - CentreY(3)), kPt);
  EXPECT_GT(Node(2).box.top, Node(1).box.bottom);
}

TEST_F(OrgLayoutTest, AWideFamilyIsLaidOutWithoutLosingBoxes) {
  std::vector<int8_t> levels{0};
  for (int i = 0; i < 1000; i++) levels.push_back(1);
  Link(levels, Options());
  Layout(36 * kPt, 90 * kPt);
  EXPECT_EQ(Org().nodeCnt, 1001);
  EXPECT_EQ(CentreX(1000) - CentreX(1), 999 * 108 * kPt);
}

}  // namespace
