// Legend layout, placement and moving.
#include "chart/axes/legends.h"

#include <gtest/gtest.h>

#include <cstring>

#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/engine/options_3d.h"
#include "tests/chart/axes/axes_fixture.h"

namespace {

class Legends : public AxesTest {
 protected:
  void TearDown() override {
    mem::DisposeHandle(hCellSizes);
    hCellSizes = Handle();
    CellSizeCount = 0;
    AxesTest::TearDown();
  }
  // Cells of the given widths (large units), 10 points high.
  void Cells(std::initializer_list<int32_t> widths) {
    CellSizeCount = int16_t(widths.size());
    hCellSizes = mem::NewClearHandle(8 * CellSizeCount);
    int16_t k = 0;
    for (int32_t w : widths) {
      int32_t cell[2] = {Pt(10), w};
      std::memcpy(*hCellSizes + 8 * k++, cell, sizeof cell);
    }
  }
  int32_t Cell(int16_t k, int field) {
    int32_t cell[2];
    std::memcpy(cell, *hCellSizes + 8 * k, sizeof cell);
    return cell[field];
  }
};

TEST_F(Legends, SevenCellsInThreeColumnsHoldThreeTwoAndTwo) {
  Cells({Pt(40), Pt(40), Pt(40), Pt(40), Pt(40), Pt(40), Pt(40)});
  tLegendInfo l{};
  l.width = Pt(130);  // three 40-point columns fit, four do not
  l.height = 1;
  LegendLayout layout{};
  ASSERT_EQ(GetLegendColumns(&l, &layout), 0);
  EXPECT_EQ(layout.columns, 3);
  EXPECT_EQ(layout.rows, 3);
  EXPECT_EQ(layout.fullColumns, 1);
  ASSERT_EQ(GetLegendLocations(&l, &layout, 0), 0);
  // Column-major: cells 1-3 in column 1, 4-5 in column 2, 6-7 in column 3.
  const int16_t columns[7] = {1, 1, 1, 2, 2, 3, 3};
  const int16_t rows[7] = {1, 2, 3, 1, 2, 1, 2};
  for (int16_t k = 0; k < 7; ++k) {
    EXPECT_EQ(Cell(k, 1), columns[k]) << k;
    EXPECT_EQ(Cell(k, 0), rows[k]) << k;
  }
  mem::DisposeHandle(layout.edges);
  mem::DisposeHandle(layout.centres);
}

TEST_F(Legends, SizeToFitKeepsOneColumn) {
  Cells({Pt(30), Pt(50), Pt(20)});
  tLegendInfo l{};
  l.width = 1;
  LegendLayout layout{};
  GetLegendColumns(&l, &layout);
  EXPECT_EQ(layout.columns, 1);
  EXPECT_EQ(layout.rows, 3);
  ASSERT_EQ(GetLegendLocations(&l, &layout, -1), 0);
  EXPECT_EQ(l.width, Pt(50) + 2560);  // the widest cell and the inset
  EXPECT_EQ(l.height, 3 * Pt(10));
  mem::DisposeHandle(layout.edges);
  mem::DisposeHandle(layout.centres);
}

TEST_F(Legends, NewLegendStandsRightOfEverythingAtThePlotTop) {
  tLegendInfo l{};
  ASSERT_EQ(GetLegendDefaults(&l, kLegendItem), 0);
  EXPECT_EQ(l.frame.top, theChart.plotFrame.top);
  EXPECT_EQ(l.frame.left, theChart.plotFrame.right + 9216);  // an empty table: the plot frame is all
  EXPECT_EQ(l.vOffset, 0);
  EXPECT_EQ(l.flags, kLegendAutoPlace | kLegendSizeToFit);
  EXPECT_EQ(int32_t(l.swatchWidth), 5120);
}

TEST_F(Legends, MovingByHandClearsAutomaticPlacementAndResizingClearsFitting) {
  tLegendInfo l{};
  GetLegendDefaults(&l, kLegendItem);
  ASSERT_LE(SetFormat(kLegendItem, 0, 0, &l, sizeof l), 0);
  LargeRect old = l.frame;
  LargeRect moved = old;
  OffsetLRect(&moved, Pt(10), Pt(5));
  ASSERT_EQ(SetLegendRect(1, &moved, kLegendFramePart, 1, &old), 0);
  tLegendInfo read{};
  ASSERT_EQ(GetFormat(kLegendItem, 0, 0, &read, sizeof read), 0);
  EXPECT_FALSE(read.flags & kLegendAutoPlace);
  EXPECT_TRUE(read.flags & kLegendSizeToFit);
  EXPECT_EQ(read.frame.top, moved.top);
  EXPECT_EQ(read.hOffset, moved.left - theChart.plotFrame.left);
  LargeRect bigger = moved;
  bigger.bottom += Pt(20);
  ASSERT_EQ(SetLegendRect(1, &bigger, kLegendFramePart, 1, &moved), 0);
  ASSERT_EQ(GetFormat(kLegendItem, 0, 0, &read, sizeof read), 0);
  EXPECT_FALSE(read.flags & kLegendSizeToFit);
  LargeRect frame{};
  ASSERT_EQ(GetOneLegendFrame(&frame, 1), 0);
  EXPECT_EQ(frame.bottom, bigger.bottom);
}

// A 3-D chart's legend counts its offsets from the box's placing point, so
// it stays beside the box however the plot frame is given.
TEST_F(Legends, ThreeDimensionalLegendsCountFromTheBoxPoint) {
  GatherAndPassOne({{1, 2}, {3, 4}}, 0, kColumnKind);
  theGeneral.flags |= 0x4;
  tOptions3d options{};
  options.reference = LargePoint{Pt(200), Pt(150)};
  ASSERT_LE(SetFormat(kOptions3dItem, 0, 0, &options, sizeof options), 0);
  LargePoint corner = LegendReferenceCorner();
  EXPECT_EQ(corner.v, Pt(200));
  EXPECT_EQ(corner.h, Pt(150));
  tLegendInfo l{};
  GetLegendDefaults(&l, kLegendItem);
  l.flags = 0;
  l.height = Pt(40), l.width = Pt(60);
  ASSERT_LE(SetFormat(kLegendItem, 0, 0, &l, sizeof l), 0);
  const LargeRect placed{Pt(90), Pt(400), Pt(130), Pt(460)};
  ASSERT_EQ(SetLegendRect(1, &placed, kLegendFramePart, 1, &l.frame), 0);
  tLegendInfo read{};
  ASSERT_EQ(GetFormat(kLegendItem, 0, 0, &read, sizeof read), 0);
  EXPECT_EQ(read.vOffset, Pt(90 - 200));
  EXPECT_EQ(read.hOffset, Pt(400 - 150));
  // The box placed elsewhere: the legend follows it, not the plot frame.
  options.reference = LargePoint{Pt(220), Pt(170)};
  ASSERT_LE(SetFormat(kOptions3dItem, 0, 0, &options, sizeof options), 0);
  ASSERT_EQ(BuildOneLegend(&read, 0), 0);
  EXPECT_EQ(read.frame.top, Pt(110));
  EXPECT_EQ(read.frame.left, Pt(420));
  const auto frames = ElementsOf(kLegendFramePart, 0);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0]->bounds.left, Pt(420));
  // A two-dimensional chart counts from the plot frame's corner.
  theGeneral.flags &= ~0x4u;
  corner = LegendReferenceCorner();
  EXPECT_EQ(corner.v, theChart.plotFrame.top);
  EXPECT_EQ(corner.h, theChart.plotFrame.left);
}

// Offsets or a frame beyond three plot-frame sizes around the plot frame
// are implausible; the bounds themselves are allowed.
TEST_F(Legends, ImplausibleOffsetsAreThoseFarBeyondThePlotFrame) {
  const LargeRect plot{Pt(0), Pt(0), Pt(100), Pt(200)};  // grown by 600 points on every side
  struct Case {
    int32_t v, h;      // offsets
    LargeRect frame;
    int16_t bad;
  } cases[] = {
      {Pt(0), Pt(236), {Pt(0), Pt(236), Pt(40), Pt(300)}, 0},
      {Pt(-600), Pt(800), {Pt(-600), Pt(800), Pt(-590), Pt(800)}, 0},  // on the edges
      {Pt(-601), Pt(0), {Pt(0), Pt(0), Pt(10), Pt(10)}, 1},           // the offsets
      {Pt(0), Pt(0), {Pt(0), Pt(0), Pt(10), Pt(801)}, 1},             // the frame's far corner
      {Pt(0), Pt(0), {Pt(-700), Pt(0), Pt(10), Pt(10)}, 1},           // its near corner
  };
  for (const Case& c : cases) {
    tLegendInfo l{};
    l.vOffset = c.v, l.hOffset = c.h, l.frame = c.frame;
    EXPECT_EQ(BadLegendOffset(&plot, &l), c.bad) << c.v << " " << c.frame.right;
  }
}

TEST_F(Legends, NoStoredLegendAnswersMinusOne) {
  LargeRect frame{};
  EXPECT_EQ(GetOneLegendFrame(&frame, 1), -1);
  EXPECT_EQ(GetOneLegendFrame(&frame, 4), 1);
  EXPECT_EQ(GetOneLegendFrame(&frame, 3), 1);  // a kind without a legend of its own
  theChartType = kWhiskerKind;
  uint8_t whisker[68] = {};
  LargeRect stored{Pt(10), Pt(20), Pt(30), Pt(40)};
  std::memcpy(whisker + 4, &stored, sizeof stored);
  ASSERT_LE(SetFormat(282, 0, 0, whisker, sizeof whisker), 0);
  ASSERT_EQ(GetOneLegendFrame(&frame, 3), 0);
  EXPECT_EQ(frame.right, Pt(40));
}

TEST_F(Legends, TheSeriesCountIsGivenBackAfterTheStackedFloatingKinds) {
  GatherAndPassOne({{1, 2}, {3, 4}, {5, 6}}, 0, kFloatingStackedColumnKind);
  int16_t series = theNumSeries;
  ASSERT_EQ(BuildLegend(), 0);
  EXPECT_EQ(theNumSeries, series);
  theNumSeries = 0;
  EXPECT_EQ(BuildLegend(), 0);  // no series: no legend
}

}  // namespace
