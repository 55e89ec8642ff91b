// The pieces of the surfaces over bare contexts: the triangle list and its
// silhouette marks, the cut of a traced segment at a silhouette, the test of
// a triangle in front of a point, the band pieces and their order, and the
// grid-cell contour polygons.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>

#include "chart/engine/chart_state.h"
#include "chart/kinds/3d/scene.h"
#include "chart/kinds/contour/grid_contours.h"
#include "chart/kinds/contour/net_edges.h"
#include "chart/kinds/contour/surface_bands.h"
#include "chart/kinds/contour/surface_mesh.h"
#include "foundation/fillhandle.h"
#include "tests/chart/kinds/contour/contour_fixture.h"

namespace {

// A view straight from above: x to the right, y down the page, 256 large
// units a data unit.
class SurfaceParts : public NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    UnitMatrix(&PMatrix);
    PMatrix.set(0, 0, 256);
    PMatrix.set(1, 1, 256);
    PMatrix.set(2, 2, 1);
    PerspectiveOn = 0;
    Xfo = Yfo = 0;
  }
  void TearDown() override {
    if (c.triangles) mem::DisposeHandle(c.triangles);
    c.triangles = nullptr;
    if (c.cutFill.handle) DestroyFillHandle(&c.cutFill);
    UnitMatrix(&PMatrix);
    NetTest::TearDown();
  }
  // The net of rows projected, its edges' triangles unknown.
  void Surface(const std::vector<XYZRow>& rows) {
    ASSERT_EQ(Net(rows), 0);
    c.kind = kXYZSurfaceLine;
    for (int32_t i = 0; i < c.pointCount; i++) {
      const Point3d p = NetPoints(&c)[i].p;  // the net points are packed: worked on as copies
      LargePoint lp{};
      User3dToLarge(&p, &lp);
      NetPoints(&c)[i].lp = lp;
    }
    for (int32_t e = 0; e < EdgeCount(&c); e++) NetEdges(&c)[e].end[0].spare = NetEdges(&c)[e].end[1].spare = -1;
    ASSERT_EQ(XYZSurfaceLine__GetTriangles(&c), 0);
  }
};

std::vector<XYZRow> Grid3x3() {
  std::vector<XYZRow> rows;
  for (int y = 0; y < 3; y++)
    for (int x = 0; x < 3; x++) rows.push_back({double(x) + 0.01 * y, double(y) + 0.013 * x, double(x + y)});
  return rows;
}

TEST_F(SurfaceParts, EveryTriangleIsListedOnceAndTheBorderIsMarked) {
  Surface(Grid3x3());
  EXPECT_EQ(c.triangleCount, 8);
  EXPECT_EQ(sizeof(SurfaceTriangle), 18u);
  XYZSurfaceLine__MarkCuttingEdges(&c);
  int border = 0;
  for (int32_t e = 0; e < EdgeCount(&c); e++) {
    const tEdge& edge = NetEdges(&c)[e];
    const bool outline = edge.end[0].link1 < 0 || edge.end[0].link2 < 0;
    EXPECT_EQ((edge.flags & kEdgeBorder) != 0, outline) << "edge " << e;
    border += outline;
    // Every end names its triangle or none.
    for (const tEdgeEnd& end : edge.end) EXPECT_TRUE(end.spare == -2 || (end.spare >= 0 && end.spare < 8));
  }
  EXPECT_EQ(border, 8);
}

// The four cases of the silhouette marks, by which triangles face.
TEST_F(SurfaceParts, SilhouetteMarksFollowWhichSideFaces) {
  Surface(Grid3x3());
  int32_t inner = -1, outer = -1;
  for (int32_t e = 0; e < EdgeCount(&c); e++) {
    const tEdge& edge = NetEdges(&c)[e];
    if (edge.end[0].link1 >= 0 && edge.end[0].link2 >= 0 && inner < 0) inner = e;
    if (edge.end[0].link1 < 0 && outer < 0) outer = e;
  }
  ASSERT_GE(inner, 0);
  ASSERT_GE(outer, 0);
  auto mark = [&](int32_t e, bool face0, bool face1) {
    for (int32_t t = 0; t < c.triangleCount; t++) ::Triangles(&c)[t].flags = 0;
    tEdge& edge = NetEdges(&c)[e];
    if (edge.end[0].spare >= 0) ::Triangles(&c)[edge.end[0].spare].flags = face0 ? kTriangleFacesEye : 0;
    if (edge.end[1].spare >= 0) ::Triangles(&c)[edge.end[1].spare].flags = face1 ? kTriangleFacesEye : 0;
    edge.flags &= ~uint16_t(kEdgeCutting | kEdgeBorder | kEdgeFacingSide);
    XYZSurfaceLine__MarkCuttingEdges(&c);
    return uint16_t(NetEdges(&c)[e].flags & 0x7);
  };
  EXPECT_EQ(mark(inner, true, false), 0x1);
  EXPECT_EQ(mark(inner, false, true), 0x5);
  EXPECT_EQ(mark(inner, true, true), 0x0);
  EXPECT_EQ(mark(outer, false, false), 0x2);
  EXPECT_EQ(mark(outer, false, true), 0x6);
}

// A plane z = 10 lies between the point at z = 0 and the eye above; a plane
// that holds the line to the eye meets it nowhere and is not in front.
TEST_F(SurfaceParts, ATriangleIsInFrontOnlyWhenItsPlaneLiesTowardTheEye) {
  c.viewVector = MakePoint3d(0, 0, 100);
  auto in = [&](std::vector<XYZRow> corners, Point3d q) {
    if (c.points) mem::DisposeHandle(c.points);
    c.points = mem::NewClearHandle(3 * int32_t(sizeof(tNetPoint)));
    for (int k = 0; k < 3; k++)
      NetPoints(&c)[k].p = MakePoint3d(corners[size_t(k)][0], corners[size_t(k)][1], corners[size_t(k)][2]);
    c.pointCount = 3;
    if (c.triangles) mem::DisposeHandle(c.triangles);
    SurfaceTriangle t{};
    t.p[0] = 0, t.p[1] = 1, t.p[2] = 2;
    c.triangles = mem::HandleFromBytes(&t, sizeof t);
    c.triangleCount = 1;
    return XYZSurfaceLine__IsTriangleInFront(&c, &q, 0);
  };
  EXPECT_EQ(in({{0, 0, 10}, {1, 0, 10}, {0, 1, 10}}, MakePoint3d(0.2, 0.2, 0)), 1);
  EXPECT_EQ(in({{0, 0, -10}, {1, 0, -10}, {0, 1, -10}}, MakePoint3d(0.2, 0.2, 0)), 0);
  EXPECT_EQ(in({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, MakePoint3d(0, 1, 0)), 0);
}

// Segments and edges at the ends of the 32-bit range: the products of
// their differences pass 2^64 and the crossing is still found.
TEST_F(SurfaceParts, ASilhouetteCutsASegmentOfSaturatedCoordinates) {
  EXPECT_TRUE(QuotientInZeroToOne(0, -5));
  EXPECT_TRUE(QuotientInZeroToOne(-5, -5));
  EXPECT_FALSE(QuotientInZeroToOne(6, 5));
  EXPECT_FALSE(QuotientInZeroToOne(1, -5));
  c.points = mem::NewClearHandle(5 * int32_t(sizeof(tNetPoint)));
  c.pointCount = 5;
  tNetPoint* p = NetPoints(&c);
  p[0].lp = LargePoint{INT32_MAX, INT32_MIN};
  p[1].lp = LargePoint{INT32_MIN, INT32_MAX};
  p[2].p = MakePoint3d(0, 0, 10), p[3].p = MakePoint3d(1, 0, 10), p[4].p = MakePoint3d(0, 1, 10);
  SurfaceTriangle t{};
  t.p[0] = 2, t.p[1] = 3, t.p[2] = 4;
  c.triangles = mem::HandleFromBytes(&t, sizeof t);
  c.triangleCount = 1;
  tEdge edge{};
  edge.end[0].point = 0, edge.end[1].point = 1;
  edge.end[0].spare = 0, edge.end[1].spare = -2;
  edge.flags = kEdgeBorder;
  ASSERT_EQ(WithEdgeFill(&c, [&edge](tFillHandleControl* fill) {
              return InitFillHandle(fill, sizeof edge) ? FillHandle(fill, &edge, sizeof edge) : int16_t(-1);
            }),
            0);
  ASSERT_NE(InitFillHandle(&c.cutFill, 200), nullptr);
  c.viewVector = MakePoint3d(0, 0, 100);
  c.segmentTriangle = -1;
  c.lastPoint = LargePoint{INT32_MIN, INT32_MIN};
  c.curPoint = LargePoint{INT32_MAX, INT32_MAX};
  ASSERT_EQ(XYZSurfaceLine__GetPathParts(&c), 0);
  ASSERT_EQ(c.cutFill.recordCount, 2);
  const CutPoint* cuts = CutPoints(&c);
  EXPECT_NEAR(cuts[0].t.get(), 0.5, 1e-9);
  EXPECT_EQ(std::abs(cuts[0].depthChange), 1);
  EXPECT_EQ(cuts[1].t.get(), 1.0);
  EXPECT_EQ(cuts[1].depthChange, 0);
  // The same segment ending on the edge: the closing cut asks for a recount.
  EmptyFillHandle(&c.cutFill);
  c.curPoint = LargePoint{0, 0};
  c.lastPoint = LargePoint{-1000, -1000};
  ASSERT_EQ(XYZSurfaceLine__GetPathParts(&c), 0);
  ASSERT_EQ(c.cutFill.recordCount, 2);
  EXPECT_EQ(CutPoints(&c)[1].depthChange, -9999);
  // A segment of no length has no parts.
  c.lastPoint = c.curPoint;
  EXPECT_EQ(XYZSurfaceLine__GetPathParts(&c), 0xFFFF);
}

// The count of layers in front is made at the middle of the widest gap
// between cut points, in data space as on the page: there the traced line
// (rising from z 0 to 20) is above the plane z = 10 that covers it, though
// at the start of the first gap it lies below.
TEST_F(SurfaceParts, TheDepthIsCountedAtTheMiddleOfTheWidestGap) {
  c.points = mem::NewClearHandle(3 * int32_t(sizeof(tNetPoint)));
  c.pointCount = 3;
  const LargePoint lp[3] = {{0, 0}, {1000, 0}, {0, 1000}};
  for (int k = 0; k < 3; k++) NetPoints(&c)[k].lp = lp[k];
  NetPoints(&c)[0].p = MakePoint3d(0, 0, 10), NetPoints(&c)[1].p = MakePoint3d(1, 0, 10);
  NetPoints(&c)[2].p = MakePoint3d(0, 1, 10);
  SurfaceTriangle t{};
  t.flags = kTriangleFacesEye;
  t.p[0] = 0, t.p[1] = 1, t.p[2] = 2;
  c.triangles = mem::HandleFromBytes(&t, sizeof t);
  c.triangleCount = 1;
  c.segmentTriangle = -1;
  c.viewVector = MakePoint3d(0, 0, 100);
  c.prevPoint3d = MakePoint3d(0, 0, 0);
  c.curPoint3d = MakePoint3d(0, 0, 20);
  c.lastPoint = LargePoint{0, 0};
  ASSERT_NE(InitFillHandle(&c.cutFill, 200), nullptr);
  CutPoint cuts[2] = {};
  cuts[0].t.set(0.1), cuts[0].place = LargePoint{50, 50};
  cuts[1].t.set(1.0), cuts[1].place = LargePoint{150, 150};
  for (const CutPoint& cut : cuts) ASSERT_EQ(FillHandle(&c.cutFill, &cut, sizeof cut), 0);
  XYZSurfaceLine__InitVisibleDepth(&c, 0);
  EXPECT_EQ(c.hiddenDepth, 0);
  // The line falling instead: the plane lies between it and the eye.
  c.prevPoint3d = MakePoint3d(0, 0, 20);
  c.curPoint3d = MakePoint3d(0, 0, 0);
  XYZSurfaceLine__InitVisibleDepth(&c, 0);
  EXPECT_EQ(c.hiddenDepth, 1);
}

TEST_F(SurfaceParts, BandsComeFarthestFromTheEyesHeightFirst) {
  Levels({0, 1, 2, 3, 4});
  int16_t order[8], n = 0;
  XYZSurfaceFill__BandOrder(&c, -1, order, &n);
  EXPECT_EQ(std::vector<int16_t>(order, order + n), (std::vector<int16_t>{4, 3, 2, 1, 0}));
  XYZSurfaceFill__BandOrder(&c, 9, order, &n);
  EXPECT_EQ(std::vector<int16_t>(order, order + n), (std::vector<int16_t>{0, 1, 2, 3, 4}));
  XYZSurfaceFill__BandOrder(&c, 2.5, order, &n);
  EXPECT_EQ(std::vector<int16_t>(order, order + n), (std::vector<int16_t>{0, 1, 2, 4, 3}));
}

// A triangle from band 0 to band 2: each band has a piece, the middle one
// with five corners; pieces are pushed half a point out from their centre.
TEST_F(SurfaceParts, ATriangleAcrossThreeBandsGivesEachAPiece) {
  Levels({0, 1, 2, 3});
  c.points = mem::NewClearHandle(3 * int32_t(sizeof(tNetPoint)));
  c.pointCount = 3;
  const double z[3] = {0.5, 1.5, 2.5};
  const LargePoint lp[3] = {{0, 0}, {0, 25600}, {25600, 0}};
  for (int k = 0; k < 3; k++) {
    NetPoints(&c)[k].p = MakePoint3d(0, 0, z[k]);
    NetPoints(&c)[k].lp = lp[k];
    NetPoints(&c)[k].tick = int16_t(k);
  }
  SurfaceTriangle t{};
  t.p[0] = 0, t.p[1] = 1, t.p[2] = 2;
  c.triangles = mem::HandleFromBytes(&t, sizeof t);
  c.triangleCount = 1;
  SubPolygon piece{};
  XYZSurfaceFill__TrianglePiece(&c, 0, 0, &piece);
  EXPECT_EQ(piece.count, 3);
  XYZSurfaceFill__TrianglePiece(&c, 0, 1, &piece);
  EXPECT_EQ(piece.count, 5);
  XYZSurfaceFill__TrianglePiece(&c, 0, 2, &piece);
  EXPECT_EQ(piece.count, 3);
  XYZSurfaceFill__TrianglePiece(&c, 0, 3, &piece);
  EXPECT_EQ(piece.count, 0);

  SubPolygon square{4, {{0, 0}, {0, 1000}, {1000, 1000}, {1000, 0}}};
  XYZSurfaceFill__EnlargePiece(&square);
  EXPECT_EQ(square.p[0].v, -90);
  EXPECT_EQ(square.p[0].h, -90);
  EXPECT_EQ(square.p[2].v, 1090);
  EXPECT_EQ(square.p[3].h, -90);
}

// --- grid cells -------------------------------------------------------------------

class GridCells : public ::testing::Test {
 protected:
  void SetUp() override {
    r.levelCount = 4;  // levels 0, 1, 2, 3
    r.zAxis.minimum.set(0);
    r.zAxis.maximum.set(3);
    r.zAxis.majorStep.set(1);
    r.zAxis.minorDivisions = 1;
    r.firstAxis.displayScale.set(256);
    r.secondAxis.displayScale.set(256);
    ASSERT_EQ(InitContourHandles(&r), 0);
  }
  void TearDown() override { ClearContour(&r); }
  void Values(double a, double b, double d, double e) {
    const double v[4] = {a, b, d, e};
    for (int k = 0; k < 4; k++) {
      r.corners[k] = tCell{};
      if (std::isnan(v[k])) continue;
      r.corners[k].flags = kCellValue;
      r.corners[k].number.value = v[k];
    }
    r.diagonal = 0;
  }
  uint16_t Count(int16_t range) { return reinterpret_cast<uint16_t*>(*r.pointCounts)[range - 1]; }
  GridContourRec r{};
};

TEST_F(GridCells, TheDiagonalJoinsTheLargerPairOrAvoidsAMissingCorner) {
  Values(0, 2, 2, 0);
  EXPECT_EQ(GridCellDiagonal(&r), 1);
  Values(2, 0, 0, 2);
  EXPECT_EQ(GridCellDiagonal(&r), 2);
  Values(1, NAN, 1, 1);
  EXPECT_EQ(GridCellDiagonal(&r), 1);
  Values(1, 1, 1, NAN);
  EXPECT_EQ(GridCellDiagonal(&r), 2);
}

TEST_F(GridCells, ATriangleInsideOneRangeGoesWholeIntoItsList) {
  Values(1.2, 1.5, 1.4, 1.7);
  ASSERT_EQ(FindGridTrianglePieces(&r, 0, 0, 3), 0);
  EXPECT_EQ(r.lowestRange, 3);
  EXPECT_EQ(r.highestRange, 3);
  EXPECT_EQ(Count(3), 4);  // three corners and the first again
}

TEST_F(GridCells, AValueOnABoundaryJoinsTheNextCornersSide) {
  EXPECT_EQ(FindRangeIndex(0, 3, 1.0, 1, 1, 6), 3);
  EXPECT_EQ(FindRangeIndex(0, 3, 1.0, 1, 0, 6), 2);
  EXPECT_EQ(FindRangeIndex(0, 3, -0.5, 1, 0, 6), 1);
  EXPECT_EQ(FindRangeIndex(0, 3, 3.5, 1, 0, 6), 6);
  EXPECT_EQ(FindRangeIndex(0, 3, 0.5, 1, 0, 6), 2);
  // A triangle from 0.5 to 2.5 has pieces in three ranges, each closed.
  Values(0.5, 1.5, 2.5, 2.5);
  r.diagonal = 2;
  ASSERT_EQ(FindGridTrianglePieces(&r, 0, 0, 3), 0);
  EXPECT_EQ(r.lowestRange, 2);
  EXPECT_EQ(r.highestRange, 4);
  EXPECT_EQ(Count(2), 4);
  EXPECT_EQ(Count(3), 6);
  EXPECT_EQ(Count(4), 4);
}

// A range list that fills up grows, keeping what every list holds.
TEST_F(GridCells, AFullRangeListGrows) {
  r.listCapacity = 2;
  Values(0.5, 1.5, 2.5, 2.5);
  r.diagonal = 2;
  ASSERT_EQ(FindGridTrianglePieces(&r, 0, 0, 3), 0);
  EXPECT_GE(r.listCapacity, 6);
  EXPECT_EQ(mem::GetSize(r.pointLists), int32_t(r.rangeCount) * r.listCapacity * 8);
  EXPECT_EQ(Count(2), 4);
  EXPECT_EQ(Count(3), 6);
  EXPECT_EQ(Count(4), 4);
  // Each list is closed: its last point is its first.
  const LargePoint* lists = reinterpret_cast<const LargePoint*>(*r.pointLists);
  for (int16_t m = 2; m <= 4; m++) {
    const LargePoint* list = lists + (m - 1) * r.listCapacity;
    EXPECT_EQ(list[0].v, list[Count(m) - 1].v);
    EXPECT_EQ(list[0].h, list[Count(m) - 1].h);
  }
}

TEST_F(GridCells, HandlesThatCannotBeHadAnswer4016) {
  GridContourRec other{};
  other.levelCount = 10;
  const size_t budget = mem::GetBudget();
  mem::SetBudget(mem::BytesInUse());
  EXPECT_EQ(InitContourHandles(&other), kGridContourNoMemory);
  mem::SetBudget(budget);
  EXPECT_EQ(other.pointCounts, nullptr);
  EXPECT_EQ(other.pointLists, nullptr);
}

}  // namespace
namespace {
// Scattered points: each triangle of the net is listed once.
TEST_F(SurfaceParts, ScatteredNetsListEachTriangleOnce) {
  Surface(SeededRows(100));
  EXPECT_EQ(size_t(c.triangleCount), Triangles().size());
  int facing = 0;
  for (int32_t t = 0; t < c.triangleCount; t++) facing += (::Triangles(&c)[t].flags & kTriangleFacesEye) ? 1 : 0;
  EXPECT_TRUE(facing == 0 || facing == c.triangleCount) << facing << " of " << c.triangleCount;
}
}  // namespace
