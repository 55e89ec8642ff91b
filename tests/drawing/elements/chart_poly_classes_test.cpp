// The chart polygon classes: points lent from the poly list and taken back,
// items that do not lie inside their list skipped without stopping the
// table, chart poly-lines, the self-clip of a clipped chart Bezier drawn
// without the window's Quartz record, and multi-polygons hit by the boxes
// of their polygons.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "drawing/elements/chart_poly_classes.h"
#include "drawing/elements/poly_class.h"
#include "drawkit/rotation.h"
#include "drawkit/table_edit.h"
#include "drawkit/table_update.h"
#include "tests/drawing/elements/element_fixture.h"

namespace {

using elemfix::kPt;

// A poly list of items, each a u16 count and its points (v, h in points).
struct PolyList {
  std::vector<uint8_t> bytes;
  int32_t Add(const std::vector<std::pair<int, int>>& points) {
    int32_t at = int32_t(bytes.size());
    uint16_t n = uint16_t(points.size());
    bytes.resize(bytes.size() + 2);
    std::memcpy(&bytes[size_t(at)], &n, 2);
    for (auto [v, h] : points) {
      LargePoint p = {v * kPt, h * kPt};
      size_t o = bytes.size();
      bytes.resize(o + 8);
      std::memcpy(&bytes[o], &p, 8);
    }
    return at;
  }
  // A multi-polygon item of the polygons.
  int32_t AddMulti(const std::vector<std::vector<std::pair<int, int>>>& polygons) {
    int32_t at = int32_t(bytes.size());
    bytes.resize(bytes.size() + 8);
    for (const auto& p : polygons) Add(p);
    uint32_t size = uint32_t(bytes.size() - size_t(at) - 8), count = uint32_t(polygons.size());
    std::memcpy(&bytes[size_t(at)], &size, 4);
    std::memcpy(&bytes[size_t(at) + 4], &count, 4);
    return at;
  }
  Handle Make() const {
    Handle h = mem::NewHandle(int32_t(bytes.size()));
    std::memcpy(*h, bytes.data(), bytes.size());
    return h;
  }
};

struct ChartPolys : elemfix::ElementTest {
  Handle list;
  void TearDown() override {
    mem::DisposeHandle(list);
    ElementTest::TearDown();
  }
  int16_t AddItem(int16_t kind, int32_t offset) {
    int16_t n = Add(kind, 0, 0, 0, 0);
    Element(n)->second = list;
    Element(n)->data2 = uint32_t(offset);
    return n;
  }
};

TEST_F(ChartPolys, LentPointsAreDrawnAndTakenBack) {
  PolyList items;
  items.Add({{10, 10}, {10, 20}});
  int32_t triangle = items.Add({{20, 20}, {20, 120}, {100, 120}});
  list = items.Make();
  int16_t n = AddItem(kKindChartPolygon, triangle);
  Element(n)->flags |= kElemClosed;
  EXPECT_EQ(Draw(n), 1);
  EXPECT_TRUE(Inked(70, 20));
  EXPECT_TRUE(Inked(70, 60));   // the closing edge of a closed chart polygon
  EXPECT_FALSE(Element(n)->data);
}

// The room lent to a large item's points is given back once it is drawn:
// the memory in use after the draw is what it was before, but for the
// scratch handle's resting 48 bytes.
TEST_F(ChartPolys, TheRoomLentToALargeItemIsGivenBackAfterItsDraw) {
  PolyList items;
  std::vector<std::pair<int, int>> zigzag;
  for (int k = 0; k < 20000; k++) zigzag.emplace_back(20 + (k % 2) * 100, 20 + k % 200);
  int32_t at = items.Add(zigzag);
  list = items.Make();
  int16_t n = AddItem(kKindChartPolyLine, at);
  const size_t before = mem::BytesInUse();
  EXPECT_EQ(Draw(n), 1);
  EXPECT_TRUE(Inked(70, 20));
  EXPECT_FALSE(Element(n)->data);
  EXPECT_LE(mem::BytesInUse(), before + 48) << "the points' 160,000 bytes stay lent";
}

TEST_F(ChartPolys, AnItemOutsideItsListIsSkippedAndTheTableGoesOn) {
  PolyList items;
  int32_t good = items.Add({{20, 20}, {20, 120}});
  list = items.Make();
  // A count that runs past the end, and an offset beyond it.
  uint16_t huge = 5000;
  std::memcpy(*list + good, &huge, 2);
  int16_t overlong = AddItem(kKindChartPolygon, good);
  int16_t beyond = AddItem(kKindChartPolyLine, 4000);
  int16_t after = Add(kKindRect, 150, 150, 190, 290);
  Element(after)->attr.graphic.fillPattern = 3;
  Element(after)->attr.graphic.fillForeColor = elemfix::kBlack;
  EXPECT_EQ(Draw(overlong), 1);
  EXPECT_EQ(Draw(beyond), 1);
  EXPECT_FALSE(Element(overlong)->data);
  EXPECT_FALSE(Inked(70, 20));
  gfx::SetPort(win::GetWindowPort(window));
  EXPECT_EQ(UpdateATable(window, table), 1);
  EXPECT_TRUE(Inked(200, 170));
  ElementMessageBlock b = Block(overlong);
  EXPECT_EQ(SendClassMessage(b.classProc, kMsgHilite, window, intptr_t(&b)), 1);
}

TEST_F(ChartPolys, AChartPolyLineTakesItsPointsInPairs) {
  PolyList items;
  int32_t at = items.Add({{30, 20}, {30, 100}, {60, 20}, {60, 100}});
  list = items.Make();
  int16_t n = AddItem(kKindChartPolyLine, at);
  Draw(n);
  EXPECT_TRUE(Inked(60, 30));
  EXPECT_TRUE(Inked(60, 60));
  EXPECT_FALSE(Inked(60, 45));   // no segment between the pairs
}

bool FrameLeftHalf(LargeRect* frame) {
  SetLRect(frame, 0, 0, 200 * kPt, 100 * kPt);
  return true;
}

// A clipped chart Bezier along v 50 from h 20 to h 250, its frame the
// left half (FrameLeftHalf).
int16_t AddClippedLine(ChartPolys* test) {
  static ElementDrawServices s = {};
  s.plotFrame = FrameLeftHalf;
  SetElementDrawServices(&s);
  PolyList items;
  const int32_t at = items.Add({{50, 20}, {50, 20}, {50, 20}, {50, 250}, {50, 250}, {50, 250}});
  test->list = items.Make();
  const int16_t n = test->AddItem(kKindChartBezier, at);
  test->Element(n)->flags |= kElemPlotFrameBounds;
  return n;
}

TEST_F(ChartPolys, AClippedBezierWithoutTheWindowRecordClipsItself) {
  const int16_t n = AddClippedLine(this);
  EXPECT_EQ(Draw(n), 1);
  EXPECT_TRUE(Inked(60, 50));
  EXPECT_FALSE(Inked(150, 50));
  EXPECT_FALSE(Element(n)->data);
}

// Turned a quarter clockwise about (150, 100), as a turned chart turns the
// page's port for its parts, the line stands at h 200 and its frame turns
// with it: the line shows from the top down to the frame's turned edge.
TEST_F(ChartPolys, AClippedBezierOnATurnedPortClipsToItsTurnedFrame) {
  const int16_t n = AddClippedLine(this);
  gfx::SetPort(win::GetWindowPort(window));
  {
    const PortTurn turn(window, 90, LargePoint{100 * kPt, 150 * kPt});
    EXPECT_EQ(Draw(n), 1);
  }
  EXPECT_TRUE(Inked(200, 25));
  EXPECT_FALSE(Inked(200, 80)) << "past the turned frame";
  EXPECT_FALSE(Inked(60, 50)) << "where the unturned line lay";
  CGAffineTransform left;
  EXPECT_FALSE(gfx::GetPortCGTransform(win::GetWindowPort(window), &left)) << "the turn ends with its scope";
}

TEST_F(ChartPolys, AMultiPolygonIsHitWithinTheBoxesOfItsPolygons) {
  PolyList items;
  int32_t two = items.AddMulti({{{20, 20}, {20, 60}, {60, 20}}, {{100, 100}, {100, 140}, {140, 140}}});
  int32_t none = items.AddMulti({});
  list = items.Make();
  int16_t n = AddItem(kKindChartMultiPoly, two);
  EXPECT_TRUE(Hits(n, 50, 50));     // in the first box, outside its triangle
  EXPECT_TRUE(Hits(n, 130, 110));
  EXPECT_FALSE(Hits(n, 80, 80));
  int16_t empty = AddItem(kKindChartMultiPoly, none);
  EXPECT_FALSE(Hits(empty, 50, 50));
  Element(n)->attr.graphic.fillPattern = 3;
  Element(n)->attr.graphic.fillForeColor = elemfix::kBlack;
  EXPECT_EQ(Draw(n), 1);
  EXPECT_TRUE(Inked(25, 25));
  EXPECT_TRUE(Inked(135, 135));
  EXPECT_FALSE(Element(n)->data);
  EXPECT_EQ(Draw(empty), 1);
}

}  // namespace
