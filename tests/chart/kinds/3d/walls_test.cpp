// Walls and axis lines: which walls the eye's place builds, the faces of a
// flat wall, and the axis lines of the two passes.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "chart/axes/axis_records.h"
#include "chart/engine/build_state.h"
#include "chart/engine/chart_state.h"
#include "foundation/liststore.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/3d/scene.h"
#include "chart/kinds/3d/walls.h"
#include "chart/kinds/3d/wall_grids.h"
#include "tests/chart/kinds/3d/three_d_fixture.h"

namespace {

class Walls : public ::testing::Test {
 protected:
  void SetUp() override {
    notebook.SetUp();
    PrepareColumnChart(&notebook, 4, 2);
    // A box of 4 categories, 2 series and values 0 to 10, whatever the
    // counts were when the defaults were made.
    for (int16_t axis : {3, 1, 5}) {
      Axis a{};
      GetFormat(-2, axis, 0, &a, sizeof a);
      a.minimum.set(0);
      a.maximum.set(axis == 3 ? 4 : axis == 1 ? 2 : 10);
      SetFormat(-2, axis, 0, &a, sizeof a);
    }
    // No grids: the walls alone.
    for (int16_t axis : {1, 3, 5})
      for (int16_t id : {kMajorWallGridPart, kMinorWallGridPart}) {
        t3dGrid none{};
        SetFormat(id, axis, 0, &none, sizeof none);
      }
    // A tick list of three majors an axis for the edges' ticks and labels.
    keptTicks = theTickList;
    theTickList = NewListHandle(kListSorted);
    for (int16_t axis : {1, 3, 5}) {
      uint8_t bytes[2 + 3 * 12] = {};
      const int16_t count = 3;
      std::memcpy(bytes, &count, 2);
      for (int i = 0; i < 3; i++) {
        TickListEntry e{};
        e.value.set(double(i));
        e.kind = kTickMajor;
        std::memcpy(bytes + 2 + 12 * i, &e, 12);
      }
      SetListItem(theTickList, 0, axis, bytes, sizeof bytes);
    }
  }
  void TearDown() override {
    mem::DisposeHandle(theTickList);
    theTickList = keptTicks;
    notebook.TearDown();
  }
  Handle keptTicks = nullptr;
  // Loads the scene with the options changed and builds the back stage with
  // the eye moved by move (null: where the view puts it).
  int16_t Back(void (*change)(tOptions3d*), void (*move)(Point3d*)) {
    tOptions3d o{};
    GetFormat(kOptions3dItem, 0, 0, &o, sizeof o);
    if (change) change(&o);
    SetFormat(kOptions3dItem, 0, 0, &o, sizeof o);
    EXPECT_EQ(Init3dGlobals(), 0);
    EXPECT_EQ(InitUser3dToLarge(), 0);
    if (move) move(&userEye);
    return Build3dBackPlanes();
  }
  int Faces(int16_t wall) {
    int n = 0;
    for (const ElementRec* e : PartsOf(theEHH, kWallFacePart)) n += e->seriesId == wall;
    return n;
  }
  ChartNotebook notebook;
};

TEST_F(Walls, AnEyeBelowTheFloorCullsItAndTheStoredOptionStays) {
  BuilderTable t;
  ASSERT_EQ(Back([](tOptions3d* o) { o->tilt = -20; }, nullptr), 0);
  EXPECT_EQ(Faces(kBottomWall), 0);
  EXPECT_GT(Faces(kNorthWall) + Faces(kWestWall) + Faces(kEastWall) + Faces(kSouthWall), 0);
  tOptions3d o{};
  GetFormat(kOptions3dItem, 0, 0, &o, sizeof o);
  EXPECT_TRUE(o.flags & k3dBottomWall);
}

TEST_F(Walls, AnEyeInTheTopPlaneBuildsNoTopAndInTheFloorPlaneStillTheFloor) {
  {
    BuilderTable t;
    ASSERT_EQ(Back([](tOptions3d* o) { o->flags |= k3dTopWall; }, [](Point3d* e) { e->z = AxisZ.maximum.get(); }), 0);
    EXPECT_EQ(Faces(kTopWall), 0);
  }
  BuilderTable t;
  ASSERT_EQ(Back(nullptr, [](Point3d* e) { e->z = AxisZ.minimum.get(); }), 0);
  EXPECT_GT(Faces(kBottomWall), 0);
}

TEST_F(Walls, AWallOfDepthZeroShowsOneFace) {
  BuilderTable t;
  ASSERT_EQ(Back([](tOptions3d* o) { o->bottomDepth = 0; }, nullptr), 0);
  ASSERT_EQ(Faces(kBottomWall), 1);
  for (const ElementRec* e : PartsOf(theEHH, kWallFacePart))
    if (e->seriesId == kBottomWall) {
      EXPECT_EQ(e->category, 5);  // its top, seen from above
    }
}

TEST_F(Walls, WithEveryWallOffTheAxisLinesAndTheirEndsAreStillMade) {
  BuilderTable t;
  ClearFormatItem(kAxisEndsItem, 0, 0);
  ASSERT_EQ(Back([](tOptions3d* o) { o->flags &= ~uint32_t(0x3C0E); }, nullptr), 0);
  EXPECT_TRUE(PartsOf(theEHH, kWallFacePart).empty());
  const auto lines = PartsOf(theEHH, kAxisLinePart);
  EXPECT_EQ(lines.size(), 3u);  // the eye stands east and south of the box: every line is behind
  tAxisReference ends{};
  ASSERT_EQ(GetFormat(kAxisEndsItem, 0, 0, &ends, sizeof ends), 0);
  for (const ElementRec* e : lines)
    if (e->seriesId == 5) {  // from the Z minimum up, relative to the box's page point
      EXPECT_EQ(e->defining.top - Options3d.reference.v, ends.ends[0].v);
    }
}

TEST_F(Walls, TheFrontPassDrawsTheLinesTheEyeLooksPast) {
  BuilderTable t;
  ASSERT_EQ(Back(nullptr, [](Point3d* e) { e->x = -1, e->y = -1; }), 0);
  EXPECT_TRUE(PartsOf(theEHH, kAxisLinePart).empty());
  ASSERT_EQ(BuildAxisLines(0), 0);
  EXPECT_EQ(PartsOf(theEHH, kAxisLinePart).size(), 3u);
  theChartType = k3DScatterKind;  // a scatter kind draws every line in the back pass
  const size_t before = PartsOf(theEHH).size();
  EXPECT_EQ(BuildAxisLines(0), 0);
  EXPECT_EQ(PartsOf(theEHH).size(), before);
  theChartType = k3DColumnKind;
}

}  // namespace

namespace {

// Wall grids over a tick list of known entries.
class WallGrid : public TickListTest {
 protected:
  void SetUp() override {
    TickListTest::SetUp();
    ASSERT_EQ(SetScene(0, 6, 0, 3, 0, 6), 0);
  }
  // The heights of the grid lines one call draws on the floor's edge.
  std::vector<double> Lines(int16_t major, uint32_t flags) {
    BuilderTable t;
    t3dGrid grid{};
    grid.flags = flags;
    const Point3d a = MakePoint3d(0, 0, 0), b = MakePoint3d(6, 0, 0);
    EXPECT_EQ(Build3dGrid(5, &a, &b, &grid, major), 0);
    std::vector<double> heights;
    for (const ElementRec* e : PartsOf(theEHH, major ? kMajorWallGridPart : kMinorWallGridPart)) {
      int16_t n = 0;
      std::memcpy(&n, *e->second + e->data2, 2);
      for (int16_t k = 0; k < n; k += 2) {
        LargePoint p;
        std::memcpy(&p, *e->second + e->data2 + 2 + 8 * k, 8);
        for (int z = 0; z <= 6; z++) {
          LargePoint q;
          AxToLarge(0, 0, z, &q);
          if (std::abs(q.v - p.v) <= 1 && std::abs(q.h - p.h) <= 1) heights.push_back(z);
        }
      }
    }
    return heights;
  }
};

TEST_F(WallGrid, StartAndSkipThinTheLinesAndFlag0x10ExchangesTheTicks) {
  Store(5, std::vector<bool>(7, true));
  AxisZ.firstTickSkip = 2;
  AxisZ.thinning = 1;
  EXPECT_EQ(Lines(1, 0), (std::vector<double>{2, 4, 6}));
  EXPECT_TRUE(Lines(0, 0).empty());  // no minor ticks: no element, and no error
  Store(5, {true, false, true, false, true, false, true});
  AxisZ.firstTickSkip = 0;
  AxisZ.thinning = 0;
  EXPECT_EQ(Lines(1, k3dGridOtherTicks), (std::vector<double>{1, 3, 5}));
  EXPECT_EQ(Lines(0, k3dGridOtherTicks), (std::vector<double>{0, 2, 4, 6}));
}

}  // namespace
