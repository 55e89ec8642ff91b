// The dash table from the application's resources, the break points of the
// dash engine, the drawing of pieces, and the Quartz dash lengths.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "drawkit/dashes.h"
#include "drawkit/poly_builder.h"
#include "foundation/handles.h"
#include "platform/graphics/gworld.h"
#include "platform/graphics/port.h"
#include "platform/resources/resources.h"

namespace {

struct DashTable : ::testing::Test {
  static void SetUpTestSuite() {
    ResFileRef app = res::OpenApplicationResources();
    ASSERT_NE(app, 0) << res::LastError();
    ASSERT_EQ(LoadDashTable(), 0);
    res::Close(app);
  }
  void TearDown() override { DashElemEnd(); }
};

gfx::PolyHandle Polygon(std::vector<Point> points) {
  OpenAPoly();
  for (Point p : points) PolyPoint(p);
  return CloseAPoly();
}

std::vector<DashPoint> Breaks(std::vector<Point> points, std::vector<uint8_t> lengths,
                              int16_t scale) {
  gfx::PolyHandle poly = Polygon(points);
  Handle list = nullptr;
  EXPECT_EQ(MakeDashedPoly(&list, poly, lengths.data(), int16_t(lengths.size()), scale), 1);
  TossPoly();
  std::vector<DashPoint> out;
  if (!list) return out;
  out.resize(size_t(mem::GetSize(list)) / sizeof(DashPoint));
  std::memcpy(out.data(), *list, out.size() * sizeof(DashPoint));
  DeleteHandle(list);
  return out;
}

// Breaks as (element, h) along a horizontal edge, or (element, v, h).
std::vector<std::vector<int>> Flat(const std::vector<DashPoint>& d, bool withV) {
  std::vector<std::vector<int>> out;
  for (auto r : d) {
    if (withV)
      out.push_back({r.element, r.point.v, r.point.h});
    else
      out.push_back({r.element, r.point.h});
  }
  return out;
}

TEST_F(DashTable, TableComesFromTheResourceInItsLayout) {
  ASSERT_TRUE(dashData);
  int16_t count;
  std::memcpy(&count, *dashData, 2);
  EXPECT_EQ(count, 9);
  EXPECT_EQ(mem::GetSize(dashData), 2 + 7 * count);
  uint8_t entry[7];
  ASSERT_TRUE(GetDashData(3, entry));
  EXPECT_EQ(std::vector<uint8_t>(entry, entry + 7), (std::vector<uint8_t>{2, 6, 3, 0, 0, 0, 0}));
  ASSERT_TRUE(GetDashData(6 | kDashRoundEnds, entry));
  EXPECT_EQ(entry[0], 6);

  EXPECT_EQ(GetDashLength(3), 2304);
  EXPECT_EQ(GetDashLength(3 | kDashDoubled), 2304);  // flags are not applied
  EXPECT_EQ(GetDashLength(0), 0);
  // A style beyond the table's count has no entry: no length, nothing read.
  EXPECT_FALSE(GetDashData(12, entry));
  EXPECT_EQ(entry[0], 0);
  EXPECT_EQ(GetDashLength(12), 0);
}

TEST_F(DashTable, BreakPointsAlongAnEdge) {
  // 2 drawn, 1 gap, in points; at 100 % 16 and 8 eighths along an 80-eighth edge.
  EXPECT_EQ(Flat(Breaks({{0, 0}, {0, 10}}, {2, 1}, 8), false),
            (std::vector<std::vector<int>>{{0, 0}, {0, 2}, {1, 3}, {0, 5}, {1, 6}, {0, 8}, {1, 9},
                                          {0, 10}}));
  // A dash longer than the edge goes round the corner.
  EXPECT_EQ(Flat(Breaks({{0, 0}, {0, 3}, {3, 3}}, {4, 4}, 8), true),
            (std::vector<std::vector<int>>{{0, 0, 0}, {0, 0, 3}, {0, 1, 3}, {1, 3, 3}}));
  // Lengths are capped at 65536 eighths: the first break of a 255-point dash at
  // scale 512 lies 8192 pixels along.
  auto capped = Breaks({{0, 0}, {0, 9000}}, {255, 255}, 512);
  ASSERT_GE(capped.size(), 2u);
  EXPECT_EQ(capped[1].point.h, 8192);
  // On an edge longer than 16,000 pixels every break still lies on the edge.
  auto longEdge = Breaks({{0, 0}, {0, 20000}}, {2, 1}, 8);
  ASSERT_GE(longEdge.size(), 3u);
  EXPECT_EQ(longEdge[1].point.h, 2);
  EXPECT_EQ(longEdge[2].point.h, 3);
  EXPECT_EQ(longEdge.back().point.h, 20000);
  for (size_t i = 1; i < longEdge.size(); i++)
    ASSERT_GE(longEdge[i].point.h, longEdge[i - 1].point.h) << i;
  // A scale below 1 counts as 1: a 6-point dash is 6 eighths, under one pixel.
  auto small = Breaks({{0, 0}, {0, 8}}, {6, 2}, 0);
  ASSERT_GE(small.size(), 2u);
  EXPECT_EQ(small[1].point.h, 8 - 8 * (64 - 6) / 64);
}

TEST_F(DashTable, PolyLineSegmentsContinueThePattern) {
  DashElemStart();
  auto first = Breaks({{0, 0}, {0, 3}}, {4, 4}, 8);
  EXPECT_EQ(RemainingLength, 8);
  EXPECT_EQ(WhichSegment, 0);
  auto second = Breaks({{0, 3}, {3, 3}}, {4, 4}, 8);
  DashElemEnd();
  EXPECT_EQ(Flat(second, true), (std::vector<std::vector<int>>{{0, 0, 3}, {0, 1, 3}, {1, 3, 3}}));
  // Outside the bracket every outline starts afresh.
  auto fresh = Breaks({{0, 3}, {3, 3}}, {4, 4}, 8);
  EXPECT_EQ(Flat(fresh, true), (std::vector<std::vector<int>>{{0, 0, 3}, {0, 3, 3}}));
}

TEST_F(DashTable, DrawsDashesAndGapsInThePort) {
  gfx::Port port = gfx::NewPort(40, 10);
  ASSERT_TRUE(port);
  gfx::SetPort(port);
  gfx::PenNormal();
  gfx::PolyHandle line = Polygon({{5, 0}, {5, 30}});
  DrawDash(8, line, 3, 1, 3);  // 6 drawn, 3 gap
  EXPECT_TRUE(gfx::GetPixel(3, 5));
  EXPECT_FALSE(gfx::GetPixel(7, 5));
  EXPECT_FALSE(gfx::GetPixel(8, 5));
  EXPECT_TRUE(gfx::GetPixel(12, 5));
  EXPECT_FALSE(gfx::GetPixel(16, 5));

  // Doubled: 12 drawn, 6 gap.
  gfx::EraseRect(Rect{0, 0, 10, 40});
  DrawDash(8, line, 3 | kDashDoubled, 1, 3);
  EXPECT_TRUE(gfx::GetPixel(11, 5));
  EXPECT_FALSE(gfx::GetPixel(14, 5));

  // A style the table lacks is drawn solid.
  gfx::EraseRect(Rect{0, 0, 10, 40});
  DrawDash(8, line, 12, 1, 3);
  for (int h = 0; h <= 30; h++) EXPECT_TRUE(gfx::GetPixel(h, 5)) << h;
  TossPoly();
  gfx::SetPort(gfx::Port(nullptr));
  gfx::DisposePort(port);
}

TEST_F(DashTable, WidePiecesAreQuadrilateralsWithRoundEndsFromThreePixels) {
  gfx::Port port = gfx::NewPort(40, 20);
  gfx::SetPort(port);
  gfx::PenNormal();
  gfx::PolyHandle scratch = gfx::PolyHandle(NewZeroHandle(30));
  DashPiece piece{scratch, Point{10, 10}, Point{10, 30}, 4, false, true, true};
  DrawDashSegment(&piece);
  EXPECT_TRUE(gfx::GetPixel(20, 10));   // inside the band, 4 pixels wide
  EXPECT_FALSE(gfx::GetPixel(20, 15));
  EXPECT_FALSE(gfx::GetPixel(8, 11));   // no cap without the round-ends flag
  piece.roundEnds = true;
  DrawDashSegment(&piece);
  EXPECT_TRUE(gfx::GetPixel(9, 11));    // the cap reaches before the start
  gfx::EraseRect(Rect{0, 0, 20, 40});
  piece.penWidth = 2;                   // half the width is one pixel: no caps
  DrawDashSegment(&piece);
  EXPECT_FALSE(gfx::GetPixel(9, 11));
  DeleteHandle(scratch);
  gfx::SetPort(gfx::Port(nullptr));
  gfx::DisposePort(port);
}

LargeWindowView gView;
LargeWindowView* ViewOf(WindowRef w) { return w == 1 ? &gView : nullptr; }

TEST_F(DashTable, ScalesAndQuartzLengths) {
  gView = LargeWindowView{};
  gView.zoomNumerator = 1;
  gView.zoomDenominator = 16;
  SetWindowViewProc(ViewOf);
  EXPECT_EQ(GetScale(1), 0);
  EXPECT_EQ(GetScale(0), 8);
  gView.zoomNumerator = 2;
  gView.zoomDenominator = 1;
  EXPECT_EQ(GetScale(1), 16);

  float lengths[7];
  uint8_t count = 0;
  GetCGDashData(1, 3 | kDashDoubled | kDashHalved, lengths, &count);
  EXPECT_EQ(count, 2);
  EXPECT_FLOAT_EQ(lengths[0], 6 * 2 * 2);  // doubled only, times the zoom
  EXPECT_FLOAT_EQ(lengths[1], 3 * 2 * 2);
  GetCGDashData(0, 3 | kDashHalved, lengths, &count);
  EXPECT_FLOAT_EQ(lengths[0], 3);
  GetCGDashData(0, 13, lengths, &count);
  EXPECT_EQ(count, 0);
  SetWindowViewProc(nullptr);

  ElementRec e{};
  e.attr.graphic.penWidth = 0;
  EXPECT_EQ(ScalePen(0, &e), 1);
  e.attr.graphic.penWidth = 768;
  EXPECT_EQ(ScalePen(0, &e), 3);
}

std::vector<LargeRect> gBoxes;
Handle RecordSlice(LargeRect box, int32_t, int32_t, int32_t) {
  gBoxes.push_back(box);
  return nullptr;
}

TEST_F(DashTable, RoundedRectangleCornerIsLimitedByItsSides) {
  SetCurveChainProcs(RecordSlice, nullptr);
  gBoxes.clear();
  ElementRec e{};
  e.defining = LargeRect{0, 0, 40, 100};
  e.attr.graphic.cornerSize = 60;
  e.attr.graphic.dash = 3;
  DashRRectElement(0, &e);
  ASSERT_EQ(gBoxes.size(), 4u);
  for (auto b : gBoxes) {
    EXPECT_EQ(b.bottom - b.top, 20);
    EXPECT_EQ(b.right - b.left, 20);
  }
  EXPECT_EQ(gBoxes[0].right, 100);
  SetCurveChainProcs(nullptr, nullptr);
}

}  // namespace
