// The road of one edit: a selection of a data sheet becomes a column chart
// on a new page; one edited cell rebuilds the chart with a new part table.
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "chart/engine/chart_creation.h"
#include "chart/engine/chart_info.h"
#include "chart/engine/chart_list.h"
#include "chart/engine/chart_records.h"
#include "drawkit/element_loop.h"
#include "chart/engine/chart_selection.h"
#include "chart/engine/data_dirt.h"
#include "sheet/sheet_display.h"
#include "chart/engine/chart_selection.h"
#include "chart/engine/gather.h"
#include "chart/objects/append_window.h"
#include "chart/objects/chart_element.h"
#include "chart/objects/chart_updating.h"
#include "chart/objects/plot_frame_resize.h"
#include "document/notebook.h"
#include "document/notebook_records.h"
#include "document/sheet_tokens.h"
#include "foundation/liststore.h"
#include "platform/memory/memory.h"
#include "tests/chart/objects/chart_page_fixture.h"

namespace {

using chartpage::ChartOnPage;
using ChartRoad = ChartOnPage;

TEST_F(ChartRoad, AColumnChartOnANewPageIsRebuiltWhenACellChanges) {
  FillSheet();
  const int16_t drawingsBefore = NoteBookPtr(notebook())->drawingCount;
  ASSERT_EQ(MakeChart(), 1) << "error " << LastChartError;
  EXPECT_EQ(NoteBookPtr(notebook())->drawingCount, drawingsBefore + 1);
  ASheetToken front;
  GetFrontSheet(window, &front);
  EXPECT_EQ(front.kind, kTokenDrawing);
  int16_t n = -1;
  ElementRec* e = ChartElement(chartId, &n);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->kind, kKindChart);
  EXPECT_EQ(e->category, StoredChartKind(kColumnKind));
  EXPECT_TRUE(e->flags & kElemSelected);
  EXPECT_TRUE(e->flags & kElemChartLive);
  EXPECT_EQ(Pieces(chartId, -11, 0).size(), 18u);
  ExpectPageLike("chart_road_before");

  const Handle before = Parts(chartId);
  const LargeRect barBefore = ElementAt(before, Pieces(chartId, -11, 2)[3])->bounds;
  // The fourth month of South doubles.
  tCell c = Cell(5, 3);
  SetValue(5, 3, c.number.value * 2 + 4);
  ASSERT_EQ(NewDirt(sheet()->id, 3, 3), 0);
  ASSERT_EQ(UpdateAll(1, 0), 1);
  const Handle after = Parts(chartId);
  EXPECT_NE(after, before);
  EXPECT_EQ(LastBuiltChart, after);
  const LargeRect barAfter = ElementAt(after, Pieces(chartId, -11, 2)[3])->bounds;
  EXPECT_LT(barAfter.top, barBefore.top);
  EXPECT_EQ(barAfter.bottom, barBefore.bottom);
  ExpectPageLike("chart_road_after");
}

TEST_F(ChartRoad, AChartDrawnOutAboveAndLeftOfThePageIsMovedOntoIt) {
  FillSheet();
  ASSERT_EQ(MakeChart(), 1);  // the page is in front from here on
  std::memset(&NewChartToPlot, 0, sizeof NewChartToPlot);
  NewChartToPlot.bytes[3] = StoredChartKind(kColumnKind);
  UserMakePlotframe = 1;
  NewChartsPlotFrame = LargeRect{-100 * 256, -80 * 256, 150 * 256, 250 * 256};
  ASSERT_EQ(GenerateChart(), 1);
  UserMakePlotframe = 0;
  const ElementRec* e = ChartElement(justMadeChartID);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->bounds.top, 0);
  EXPECT_EQ(e->bounds.left, 0);
  LargeRect frame;
  ASSERT_EQ(GetAPlotFrame(justMadeChartID, &frame), 1);
  EXPECT_GE(frame.top, 0);
  EXPECT_GE(frame.left, 0);
}

TEST_F(ChartRoad, RebuildsReadTheChartsOwnRangesWhateverTheSheetSelects) {
  FillSheet();
  ASSERT_EQ(MakeChart(), 1);
  ASSERT_EQ(UpdateOne(window, chartId, 0), 1);
  SelectBlock(2, 2, 3, 2);  // the user moves on to two cells
  SetValue(4, 4, 1.5);
  ASSERT_EQ(NewDirt(sheet()->id, 4, 4), 0);
  ASSERT_EQ(UpdateAll(1, 0), 1);
  EXPECT_EQ(Pieces(chartId, -11, 0).size(), 18u);
  EXPECT_EQ(sheet()->selTop, 2);
  EXPECT_EQ(sheet()->selBottom, 3);
}

TEST_F(ChartRoad, AChartWhoseDataChangedUnseenIsRebuiltWhenItsPageIsShownAgain) {
  FillSheet();
  ASSERT_EQ(MakeChart(), 1);
  ASheetToken page;
  GetFrontSheet(window, &page);
  const Handle before = Parts(chartId);
  ASSERT_EQ(DisplaySheet(window, sheet()->id, 1), 1);
  // Unseen, the chart is found through its info record.
  ChartDataRec info{};
  ASSERT_NE(GetChartData(chartId, &info), 0);
  auto unseen = [&] { return FindChartElement(Handle(info.table), int16_t(info.element), chartId); };
  ASSERT_NE(unseen(), nullptr);
  SetValue(2, 2, 9.5);
  ASSERT_EQ(NewDirt(sheet()->id, 2, 2), 0);
  CalcAutoUpdate(sheet()->id);
  EXPECT_TRUE(unseen()->flags & kChartMarkedForUpdate);
  EXPECT_EQ(unseen()->data, before);
  ASSERT_EQ(DisplaySheet(window, page.id, -1), 1);
  EXPECT_FALSE(ChartElement(chartId)->flags & kChartMarkedForUpdate);
  EXPECT_NE(Parts(chartId), before);
}

}  // namespace

namespace {

TEST_F(ChartRoad, DeletingAChartTakesItsRecordsAndClosesTheAppendWindowFirst) {
  FillSheet();
  ASSERT_EQ(MakeChart(), 1);
  ASSERT_EQ(OpenAppendWindow(), 1);
  ASSERT_TRUE(AppDataWindow);
  AppendingChartID = chartId;
  int16_t n = -1;
  ASSERT_NE(ChartElement(chartId, &n), nullptr);
  ElementMessageBlock b{};
  b.window = window;
  b.table = PageTable();
  b.elementNumber = n;
  b.element = ElementAt(PageTable(), n);
  EXPECT_EQ(ChartClass(kMsgDelete, intptr_t(window), intptr_t(&b)), 1);
  const bool closed = !AppDataWindow;
  CancelAppendWind();
  EXPECT_TRUE(closed);
  EXPECT_EQ(ChartElement(chartId), nullptr);
  EXPECT_EQ(GetItemOffset(GetChartList(), 0, chartId), 0);
  EXPECT_EQ(GetItemOffset(GetGatherList(), 0, int16_t(-chartId)), 0);
  EXPECT_EQ(GetChartData(chartId, nullptr), 0);
  EXPECT_EQ(Info()->selectedChartId, -1);
}

}  // namespace

namespace {

// New Chart refused for lack of room, at every depth of its build, takes
// back all it made: the chart's format list and data type list go with its
// chart-list entry. A first chart is made beforehand, and each budget is
// tried twice with the second try counted, so that what a first build or a
// first refusal keeps for later (the resources of its alert) is not counted.
TEST_F(ChartRoad, ARefusedNewChartLeavesNoHandlesBehind) {
  FillSheet();
  ASSERT_EQ(MakeChart(), 1);
  const size_t budget = mem::GetBudget();
  std::set<int16_t> refusals;
  bool made = false;
  for (size_t extra = 0; extra < (1u << 20) && !made; extra += 256) {
    for (int attempt = 0; attempt < 2 && !made; attempt++) {
      const size_t handles = mem::LiveHandles();
      mem::SetBudget(mem::BytesInUse() + extra);
      const int16_t answer = MakeChart();
      mem::SetBudget(budget);
      made = answer == 1;
      if (made || attempt == 0) continue;
      // 0 with the build's error; the set-up before the build answers its own.
      const int16_t err = answer ? answer : LastChartError;
      refusals.insert(err);
      EXPECT_EQ(mem::LiveHandles(), handles) << "refused with " << err << " at " << extra;
    }
  }
  EXPECT_TRUE(made);
  // Refusals of the build's start, its data pass and its part making.
  for (int16_t err : {kChartNoMemory, kChartCannotStore, kChartNoLegendElement})
    EXPECT_TRUE(refusals.count(err)) << "no refusal " << err << " met";
}

}  // namespace
