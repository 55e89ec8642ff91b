// The variable quality-control chart's layout of its two sub-charts, with
// the chart objects' calls answered here: stacked or side by side, fitted
// inside or to the plot frame, room for turned labels, and a sub-chart that
// cannot be made again.
#include "chart/kinds/2d/qc_layout.h"

#include <vector>

#include "chart/engine/chart_info.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/axes/axis_records.h"
#include "document/notebook.h"
#include "drawkit/poly_builder.h"
#include "foundation/liststore.h"
#include "tests/chart/kinds/2d/kinds_fixture.h"

namespace {

constexpr int16_t kA = 57, kB = 58;

struct Calls {
  std::vector<std::pair<int16_t, LargeRect>> frames;  // every frame given
  std::vector<int16_t> remade;
  bool failRemake = false;
  FoundElements labels{};
  std::vector<Handle> made;
};
Calls* gCalls = nullptr;

void ResetFrame(int16_t chartId, const LargeRect* frame) {
  gCalls->frames.push_back({chartId, *frame});
  ChartDataRec info{};
  const int32_t offset = GetChartData(int16_t(-chartId), &info);
  info.plotFrame = *frame;
  SetChartData(chartId, offset, &info);
}

bool MakeTable(Handle* table) {
  if (MakeNewElemTable(table) != 1) return false;
  TableHeader(*table)->chartPartTable = 1;
  gCalls->made.push_back(*table);
  return true;
}

int32_t Remake(int16_t message, WindowRef, const RemakeChartRecord* record) {
  if (message != kRemakeChartMessage) return -1;
  StartPolyList();  // the making opens the new parts' poly list
  gCalls->remade.push_back(record->chartId);
  return gCalls->failRemake ? 1 : 0;
}

void FindLabels(Handle, int16_t, FoundElements* found) { *found = gCalls->labels; }

class QCLayout : public KindsTest {
 protected:
  void SetUp() override {
    KindsTest::SetUp();
    // The fixture's open poly list is not wanted: the sub-charts' own are.
    TableHeader(theEHH)->polyList = nullptr;
    mem::DisposeHandle(EndPolyList());
    kept_ = theEHH;
    ASSERT_EQ(MakeNewElemTable(&variable_), 1);
    theEHH = variable_;
    NoteBookRec* nb = NoteBookPtr(notebook);
    if (!nb->chartInfoList) {
      nb->chartInfoList = NewListHandle(kListSorted);
      ownInfo_ = true;
    }
    gCalls = &calls;
    static const QCLayoutServices services{ResetFrame, MakeTable, Remake, FindLabels};
    SetQCLayoutServices(&services);
  }
  void TearDown() override {
    SetQCLayoutServices(nullptr);
    gCalls = nullptr;
    if (ownInfo_) {
      NoteBookRec* nb = NoteBookPtr(notebook);
      mem::DisposeHandle(Handle(nb->chartInfoList));
      nb->chartInfoList = nullptr;
    }
    DisposeElemTable(variable_);
    theEHH = kept_;
    KindsTest::TearDown();
  }
  // A sub-chart element whose rectangle is its frame.
  int16_t AddSubChart(int16_t chartId, const LargeRect& rect) {
    const int16_t n = MakeNewElement(0, &theEHH, kKindChart, 0);
    ElementRec* e = ElementAt(theEHH, n);
    e->seriesId = chartId;
    e->defining = e->bounds = rect;
    Handle parts = nullptr;
    EXPECT_EQ(MakeNewElemTable(&parts), 1);
    ElementAt(theEHH, n)->data = parts;
    ChartDataRec info{};
    info.kind = kind_;
    info.chartId = chartId;
    info.drawingId = -1;  // as the multi-chart maker collects them: on no drawing
    info.sheetId = 1;
    info.plotFrame = rect;
    info.table = theEHH.ref;
    info.element = n;
    info.partTable = parts.ref;
    if (chartId > 0) {
      EXPECT_EQ(AddChartData(&info), 0);
    }
    return n;
  }
  LargeRect FrameOf(int16_t chartId) {
    ChartDataRec info{};
    EXPECT_NE(GetChartData(int16_t(-chartId), &info), 0);
    return info.plotFrame;
  }
  void PlotFrame(int32_t top, int32_t left, int32_t bottom, int32_t right) {
    theChart.plotFrame = LargeRect{top, left, bottom, right};
  }
  Calls calls;
  int16_t kind_ = 57;

 private:
  Handle kept_ = nullptr, variable_ = nullptr;
  bool ownInfo_ = false;
};

TEST_F(QCLayout, ASquareFrameStacksTheSubChartsTwentyPointsApartOnOneLeftEdgeAndWidth) {
  PlotFrame(0, 0, 51200, 51200);
  AddSubChart(kA, {1000, 3000, 20000, 45000});
  AddSubChart(kB, {26000, 2000, 50000, 44000});
  ASSERT_EQ(ResizeQCVariableParts(0), 1);
  const LargeRect a = FrameOf(kA), b = FrameOf(kB);
  EXPECT_EQ(b.top - a.bottom, 5120);
  EXPECT_EQ((a.bottom + b.top) / 2, (a.top + b.bottom) / 2);
  EXPECT_EQ(a.left, b.left);
  EXPECT_EQ(a.right - a.left, b.right - b.left);
  EXPECT_EQ(a.top, 0);
  EXPECT_EQ(b.bottom, 51200);
  EXPECT_EQ(calls.remade, (std::vector<int16_t>{kA, kB}));
  // The element takes the new parts, its rectangle covering the frame.
  const ElementRec* e = ElementAt(theEHH, TableHeader(theEHH)->first);
  ASSERT_EQ(calls.made.size(), 2u);
  EXPECT_EQ(e->data, calls.made[0]);
  EXPECT_EQ(e->defining.top, a.top);
  ChartDataRec info{};
  GetChartData(int16_t(-kA), &info);
  EXPECT_EQ(info.multiChart, theChartID);
}

TEST_F(QCLayout, AWideFramePutsTheSubChartsSideBySide) {
  PlotFrame(0, 0, 20000, 60000);
  AddSubChart(kA, {0, 0, 20000, 30000});
  AddSubChart(kB, {0, 30000, 20000, 60000});
  ASSERT_EQ(ResizeQCVariableParts(0), 1);
  EXPECT_EQ(FrameOf(kA).right, 30000 - 2560);
  EXPECT_EQ(FrameOf(kB).left, 30000 + 2560);
}

TEST_F(QCLayout, FittedToTheFrameTheSubChartsKeepTheirMarginsOutside) {
  PlotFrame(0, 0, 60000, 40000);
  // Each frame lies 1000 inside its rectangle, below A and above B.
  AddSubChart(kA, {0, 0, 30000, 40000});
  AddSubChart(kB, {30000, 0, 60000, 40000});
  ChartDataRec info{};
  for (int16_t id : {kA, kB}) {
    const int32_t offset = GetChartData(int16_t(-id), &info);
    info.plotFrame.bottom -= id == kA ? 1000 : 0;
    info.plotFrame.top += id == kB ? 1000 : 0;
    SetChartData(id, offset, &info);
  }
  ASSERT_EQ(ResizeQCVariableParts(-1), 1);
  const int32_t half = (60000 - 1000 - 1000) / 2;
  EXPECT_EQ(FrameOf(kA).top, 0);
  EXPECT_EQ(FrameOf(kA).bottom, half - 2560);
  EXPECT_EQ(FrameOf(kB).top, 60000 - half + 2560);
  EXPECT_EQ(FrameOf(kB).bottom, 60000);
}

TEST_F(QCLayout, APartTableWithoutTwoSubChartsChangesNothing) {
  PlotFrame(0, 0, 51200, 51200);
  AddSubChart(0, {0, 0, 100, 100});
  AddSubChart(kB, {0, 0, 100, 100});
  EXPECT_EQ(ResizeQCVariableParts(0), 0);
  EXPECT_TRUE(calls.frames.empty());
}

// Category labels wider than their room and not yet turned: the frame
// gives up the widest label's width less its height on the labels' side.
TEST_F(QCLayout, LabelsThatDoNotFitTakeRoomFromTheFrame) {
  LabelInfo info{};
  info.tickRotation = 5;
  ASSERT_LE(SetFormat(-98, 3, 0, &info, sizeof info), 0);
  ElementRec label{};
  calls.labels.count = 20;
  calls.labels.tallest = {0, 0, 3000, 9000};
  calls.labels.widest = {0, 0, 3000, 9000};
  calls.labels.first = &label;
  PlotFrame(0, 0, 51200, 51200);
  AddSubChart(kA, {0, 0, 25600, 51200});  // room 51200 / 20 = 2560 < 3000
  AddSubChart(kB, {25600, 0, 51200, 51200});
  LargeRect frame{0, 0, 25600, 51200};
  const LargeRect rect = frame;
  ResizeChartFrame(nullptr, &rect, &rect, &frame);
  EXPECT_EQ(frame.bottom, 25600 - (9000 - 3000));
  EXPECT_EQ(frame.top, 0);
  // Turned labels with room to spare give the frame back their height less
  // their width.
  label.flags = 0x40;
  calls.labels.count = 2;
  calls.labels.tallest = calls.labels.widest = {0, 0, 9000, 3000};
  frame = rect;
  ResizeChartFrame(nullptr, &rect, &rect, &frame);
  EXPECT_EQ(frame.bottom, 25600 + (9000 - 3000));
}

// A sub-chart that cannot be made again keeps its parts and gets its old
// frame back; the table made for it is disposed of.
TEST_F(QCLayout, AFailedRemakePutsTheOldFrameBack) {
  PlotFrame(0, 0, 51200, 51200);
  const int16_t n = AddSubChart(kA, {1000, 3000, 20000, 45000});
  AddSubChart(kB, {26000, 2000, 50000, 44000});
  const Handle oldParts = ElementAt(theEHH, n)->data;
  calls.failRemake = true;
  ASSERT_EQ(ResizeQCVariableParts(0), 1);
  EXPECT_EQ(FrameOf(kA).top, 1000);
  EXPECT_EQ(FrameOf(kA).bottom, 20000);
  EXPECT_EQ(ElementAt(theEHH, n)->data, oldParts);
  ASSERT_FALSE(calls.made.empty());
  EXPECT_FALSE(mem::IsHandle(calls.made[0]));
  EXPECT_EQ(CurrentPolyList(), nullptr);
}

}  // namespace
