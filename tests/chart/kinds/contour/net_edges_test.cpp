// The triangulated net: the smallest net, the tie rule of cocircular
// points, the check of the links, the Z-table diagonals, agreement with
// qhull's Delaunay triangles, and the saved net in the format list.
#include <gtest/gtest.h>

extern "C" {
#include <libqhull_r/qhull_ra.h>
}

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <set>

#include "chart/engine/chart_state.h"
#include "chart/kinds/contour/net_edges.h"
#include "chart/kinds/contour/net_points.h"
#include "foundation/liststore.h"
#include "tests/chart/kinds/contour/contour_fixture.h"

namespace {

using Triangle = std::array<uint32_t, 3>;

class Nets : public NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    keptList = theFormatList;
    theFormatList = NewListHandle(kListSorted);
  }
  void TearDown() override {
    mem::DisposeHandle(theFormatList);
    theFormatList = keptList;
    NetTest::TearDown();
  }
  // The index of the point at (x, y) in the net's order.
  uint32_t At(double x, double y) {
    for (int32_t i = 0; i < c.pointCount; i++)
      if (NetPoints(&c)[i].p.x == x && NetPoints(&c)[i].p.y == y) return uint32_t(i);
    ADD_FAILURE() << "no point at " << x << ", " << y;
    return 0;
  }
  bool HasEdge(uint32_t a, uint32_t b) { return XYZEdges__FindEdge(&c, a, b) >= 0 || FindAny(a, b); }
  bool FindAny(uint32_t a, uint32_t b) {
    for (int32_t i = 0; i < EdgeCount(&c); i++) {
      const tEdge& e = NetEdges(&c)[i];
      if (e.end[0].point == std::min(a, b) && e.end[1].point == std::max(a, b)) return true;
    }
    return false;
  }
  Handle keptList = nullptr;
};

TEST_F(Nets, ThreePointsMakeOneTriangleOnTheOutline) {
  ASSERT_EQ(Net({{0, 0, 1}, {4, 1, 2}, {1, 3, 3}}), 0);
  ASSERT_EQ(EdgeCount(&c), 3);
  for (int32_t i = 0; i < 3; i++) {
    const tEdge& e = NetEdges(&c)[i];
    EXPECT_EQ(e.flags & kEdgeBorder, kEdgeBorder);
    EXPECT_LT(+e.end[0].point, +e.end[1].point);
    int outer = 0;
    for (const tEdgeEnd& end : e.end) outer += (end.link1 == kLinkOutline) + (end.link2 == kLinkOutline);
    EXPECT_EQ(outer, 2) << "one side of each edge is outside";
  }
  for (int32_t i = 0; i < 3; i++) EXPECT_EQ(NetPoints(&c)[i].flags & 0x820, 0x820);
  EXPECT_EQ(Triangles(), (std::vector<Triangle>{{0, 1, 2}}));
}

TEST_F(Nets, CollinearPointsMakeNoNet) {
  EXPECT_EQ(Net({{0, 0, 1}, {1, 1, 2}, {2, 2, 3}, {3, 3, 4}}), kContourBadNet);
}

// Points on a grid are cocircular four at a time: the tie rule takes, of
// two candidates with the same angle, the one nearer Q and farther from P,
// so every cell of a unit grid is split the same way.
TEST_F(Nets, CocircularPointsFollowTheTieRule) {
  std::vector<XYZRow> grid;
  for (int x = 0; x < 4; x++)
    for (int y = 0; y < 3; y++) grid.push_back({double(x), double(y), double(x + y)});
  ASSERT_EQ(Net(grid), 0);
  EXPECT_EQ(Triangles().size(), 12u);
  int rising = 0, falling = 0;
  for (int x = 0; x < 3; x++)
    for (int y = 0; y < 2; y++) {
      rising += HasEdge(At(x, y), At(x + 1, y + 1));
      falling += HasEdge(At(x + 1, y), At(x, y + 1));
    }
  EXPECT_EQ(rising + falling, 6) << "one diagonal a cell";
  EXPECT_TRUE(rising == 6 || falling == 6) << rising << " rising, " << falling << " falling";
  // The net as built, edge by edge, so that a change of the rule shows.
  const tEdge* e = NetEdges(&c);
  EXPECT_EQ(e[0].end[0].point, 0u);
  EXPECT_EQ(+e[0].end[1].point, 1u);
}

TEST_F(Nets, ABrokenLinkFailsTheCheck) {
  ASSERT_EQ(Net({{0, 0, 1}, {4, 0, 2}, {0, 4, 3}, {4, 4, 4}, {2, 2.5, 5}}), 0);
  tEdge* e = NetEdges(&c);
  for (int32_t i = 0; i < EdgeCount(&c); i++)
    if (e[i].end[0].link1 >= 0) {
      e[i].end[0].link1 = (e[i].end[0].link1 + 1) % EdgeCount(&c);
      break;
    }
  EXPECT_EQ(XYZEdges__CheckNetwork(&c), kContourBadNet);
}

// On seeded points in general position the triangles are qhull's Delaunay
// triangles, less hull slivers whose circle reaches past the search radius.
TEST_F(Nets, SeededPointsGiveTheDelaunayTrianglesOfQhull) {
  std::mt19937 random(2000);
  std::uniform_real_distribution<double> at(0, 100);
  std::vector<XYZRow> rows;
  for (int i = 0; i < 2000; i++) rows.push_back({at(random), at(random), 0});
  ASSERT_EQ(Net(rows), 0);
  std::vector<coordT> xy;
  for (int32_t i = 0; i < c.pointCount; i++) xy.push_back(+NetPoints(&c)[i].p.x), xy.push_back(+NetPoints(&c)[i].p.y);
  qhT qh_qh;
  qhT* qh = &qh_qh;
  QHULL_LIB_CHECK
  qh_zero(qh, stderr);
  char flags[] = "qhull d Qt Qbb Qz";
  ASSERT_EQ(qh_new_qhull(qh, 2, c.pointCount, xy.data(), False, flags, nullptr, stderr), 0);
  std::set<Triangle> theirs;
  facetT* facet;
  vertexT *vertex, **vertexp;
  FORALLfacets {
    if (facet->upperdelaunay) continue;
    Triangle t{};
    int k = 0;
    FOREACHvertex_(facet->vertices) t[size_t(k++)] = uint32_t(qh_pointid(qh, vertex->point));
    std::sort(t.begin(), t.end());
    theirs.insert(t);
  }
  qh_freeqhull(qh, !qh_ALL);
  int curlong, totlong;
  qh_memfreeshort(qh, &curlong, &totlong);
  const std::vector<Triangle> ours = Triangles();
  for (const Triangle& t : ours) EXPECT_TRUE(theirs.count(t)) << t[0] << " " << t[1] << " " << t[2];
  // Whatever qhull has more lies on the hull.
  for (const Triangle& t : theirs) {
    if (std::binary_search(ours.begin(), ours.end(), t)) continue;
    const bool onOutline = (NetPoints(&c)[t[0]].flags & kPointOutline) || (NetPoints(&c)[t[1]].flags & kPointOutline) ||
                           (NetPoints(&c)[t[2]].flags & kPointOutline);
    EXPECT_TRUE(onOutline) << t[0] << " " << t[1] << " " << t[2];
  }
  EXPECT_GT(ours.size(), theirs.size() * 99 / 100);
}

TEST_F(Nets, ASavedNetComesBackOnlyForItsOwnKindAndMarker) {
  ASSERT_EQ(Net({{0, 0, 1}, {4, 0, 2}, {0, 4, 3}, {4, 4, 4}, {2, 2.5, 5}}), 0);
  c.kind = kXYZContourFill;
  ASSERT_EQ(XYZContourFill__SaveNetToFormat(&c), 0);
  const int32_t edges = EdgeCount(&c), points = c.pointCount;
  struct Case {
    const char* what;
    int16_t kind;
    void (*spoil)();
    int16_t result;
  };
  const Case cases[] = {
      {"as saved", kXYZContourFill, nullptr, 0},
      {"another kind", kXYZContourLine, nullptr, 1},
      {"no marker", kXYZContourFill,
       [] {
         uint16_t zero = 0;
         std::memcpy(GetListItemPtr(theFormatList, 0, kSavedNetItem, 2), &zero, 2);
       },
       1},
      {"an edge to a point past the end", kXYZContourFill,
       [] { reinterpret_cast<tEdge*>(GetListItemPtr(theFormatList, 0, kSavedEdgesItem, 42))->end[1].point = 999; },
       1},
      {"points cut short", kXYZContourFill, [] { SetItemSize(theFormatList, 0, kSavedPointsItem, 46 * 2 + 3); }, 1},
  };
  tContourStuff saved = c;
  Handle savedPoints = GetListItemHandle(theFormatList, 0, kSavedPointsItem);
  Handle savedEdges = GetListItemHandle(theFormatList, 0, kSavedEdgesItem);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    SetListItem(theFormatList, 0, kSavedNetItem, &saved, sizeof saved);
    SetListItemHandle(theFormatList, 0, kSavedPointsItem, savedPoints);
    SetListItemHandle(theFormatList, 0, kSavedEdgesItem, savedEdges);
    if (k.spoil) k.spoil();
    tContourStuff restored{};
    restored.kind = k.kind;
    EXPECT_EQ(XYZContourFill__RestoreNetFromFormat(&restored), k.result);
    if (k.result == 0) {
      EXPECT_EQ(+restored.pointCount, points);
      EXPECT_EQ(EdgeCount(&restored), edges);
      EXPECT_EQ(std::memcmp(*restored.edges, *savedEdges, size_t(edges) * sizeof(tEdge)), 0);
    } else {
      for (int16_t id : {kSavedNetItem, kSavedPointsItem, kSavedEdgesItem})
        EXPECT_EQ(GetItemOffset(theFormatList, 0, id), 0) << id;
    }
    XYZEdges__Destroy(&restored);
  }
  mem::DisposeHandle(savedPoints);
  mem::DisposeHandle(savedEdges);
}

// The edge array cannot be stored: neither the record nor the points stay.
TEST_F(Nets, AFailedStoreOfTheEdgesLeavesNoPartOfTheNet) {
  ASSERT_EQ(Net({{0, 0, 1}, {4, 0, 2}, {0, 4, 3}}), 0);
  c.kind = kXYZContourFill;
  Handle edges = c.edges;
  Handle stale = mem::NewHandle(4);
  mem::DisposeHandle(stale);
  c.edges = stale;
  EXPECT_NE(XYZContourFill__SaveNetToFormat(&c), 0);
  for (int16_t id : {kSavedNetItem, kSavedPointsItem, kSavedEdgesItem}) EXPECT_EQ(GetItemOffset(theFormatList, 0, id), 0) << id;
  c.edges = edges;
}

}  // namespace

namespace {

// A kind a dispatcher does not serve calls the debugger hook and skips the
// step; the outline is drawn only by the contour-line family.
TEST_F(Nets, DispatchersSkipKindsTheyDoNotServe) {
  struct Case {
    int16_t kind;
    bool hook;
  };
  for (const Case& k : {Case{0, true}, Case{1, false}, Case{2, false}, Case{3, false}, Case{5, false},
                        Case{6, false}, Case{7, false}, Case{8, false}, Case{9, true}}) {
    tContourStuff other{};
    other.kind = k.kind;
    const uint32_t before = gContourDebuggerCalls;
    EXPECT_EQ(DrawOutline(&other), 0) << k.kind;
    EXPECT_EQ(gContourDebuggerCalls - before, k.hook ? 1u : 0u) << k.kind;
  }
  tContourStuff fill{};
  fill.kind = kXYZContourFill;
  const uint32_t before = gContourDebuggerCalls;
  EXPECT_EQ(StartContourPath(&fill), 0) << "the band family ignores the line calls";
  EXPECT_EQ(BuildTriangles(&fill), 0);
  EXPECT_EQ(gContourDebuggerCalls - before, 1u) << "only the surfaces have triangles";
}

}  // namespace
