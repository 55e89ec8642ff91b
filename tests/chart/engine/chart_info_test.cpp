// The info list: records made from the chart elements of the notebook's
// drawings, the charts of each sheet, and the repair of stale records.
#include <gtest/gtest.h>

#include <cstring>

#include "chart/engine/chart_info.h"
#include "chart/engine/chart_list.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/current_chart.h"
#include "chart/engine/plot_frame.h"
#include "chart_fixture.h"
#include "document/notebook.h"
#include "drawkit/element_table.h"
#include "foundation/liststore.h"

namespace {

class ChartInfo : public ChartTest {
 protected:
  void SetUp() override {
    ChartTest::SetUp();
    AddDataSheet(10, 5);
    NoteBookPtr(notebook)->chartInfoList = NewListHandle(kListSorted);
    MakeChart(1);
    MakeChart(2);
  }
  void TearDown() override {
    for (Handle t : tables) DisposeElemTable(t);
    ChartTest::TearDown();
  }
  // A drawing (id) whose table holds, after a rectangle, chart elements of the ids.
  Handle AddDrawing(int16_t id, std::initializer_list<int16_t> charts) {
    Handle table = nullptr;
    EXPECT_EQ(MakeNewElemTable(&table), 1);
    NewElement(0, &table);
    for (int16_t chart : charts) {
      int16_t n = NewElement(0, &table);
      ElementAt(table, n)->kind = kKindChart;
      ElementAt(table, n)->seriesId = chart;
      ElementAt(table, n)->category = StoredChartKind(kTestKind);
    }
    AddDrawingRec(id, 0, table);
    tables.push_back(table);
    return table;
  }
  std::vector<Handle> tables;
};

TEST_F(ChartInfo, RecordsNeedAChartAndASheet) {
  ChartDataRec rec{};
  rec.chartId = 3;
  EXPECT_EQ(AddChartData(&rec), 1);  // no sheet
  EXPECT_EQ(GetItemOffset(GetInfoList(), 0, 3), 0);
  rec.sheetId = 1;
  rec.chartId = 0;
  EXPECT_EQ(AddChartData(&rec), 1);
}

TEST_F(ChartInfo, ChartsOfASheetComeInIdOrder) {
  for (int16_t id : {2, 1}) {
    ChartDataRec rec{};
    rec.chartId = id;
    rec.sheetId = 1;
    ASSERT_EQ(AddChartData(&rec), 0);
  }
  int16_t id = 0;
  EXPECT_NE(GetNextChartID(1, &id), 0);
  EXPECT_EQ(id, 1);
  EXPECT_NE(GetNextChartID(1, &id), 0);
  EXPECT_EQ(id, 2);
  EXPECT_EQ(GetNextChartID(1, &id), 0);
  EXPECT_EQ(GetNextChartID(7, &(id = 0)), 0);  // a sheet without charts

  EXPECT_EQ(DeleteChartData(1), 1);
  EXPECT_EQ(GetNextChartID(1, &(id = 0)) != 0 && id == 2, true);
  EXPECT_EQ(GetChartData(-1, nullptr), 0);
}

TEST_F(ChartInfo, StaleRecordsRepairThemselvesFromTheDrawings) {
  Handle table = AddDrawing(4, {1});
  ASSERT_EQ(CollectChartData(1, -1, nullptr, nullptr), 0);
  ChartDataRec rec{};
  // A negative id answers the record as it stands, link and all.
  ASSERT_NE(GetChartData(-1, &rec), 0);
  EXPECT_EQ(int32_t(rec.element), -1);
  EXPECT_EQ(rec.sheetId, 1);  // the current data sheet
  EXPECT_EQ(rec.kind, StoredChartKind(kTestKind));
  // A positive id finds the element in drawing 4 and records where it is.
  ASSERT_NE(GetChartData(1, &rec), 0);
  EXPECT_EQ(rec.drawingId, 4);
  EXPECT_EQ(Handle(uint32_t(rec.table)), table);
  EXPECT_EQ(int32_t(rec.element), 1);
  EXPECT_EQ(FindChartElement(nullptr, -1, 1), ElementAt(table, 1));
  // A chart whose element is gone stays unrepaired and answers 0.
  ElementAt(table, 1)->seriesId = 9;
  EXPECT_EQ(GetChartData(1, &rec), 0);
  EXPECT_EQ(FindChartElement(table, 0, 1), nullptr);
}

TEST_F(ChartInfo, RebuildingCollectsEveryChartFound) {
  Handle table = AddDrawing(5, {2, 1});
  (void)table;
  ASSERT_EQ(CreateChartData(), 0);
  EXPECT_EQ(theCollectDrawingId, -1);
  ChartDataRec rec{};
  ASSERT_NE(GetChartData(1, &rec), 0);
  EXPECT_EQ(int32_t(rec.element), 2);
  EXPECT_EQ(rec.drawingId, 5);
  int16_t id = 0, count = 0;
  while (GetNextChartID(1, &id)) count++;
  EXPECT_EQ(count, 2);
}

TEST_F(ChartInfo, PlotFrameMapsWithTheElementAndMemoryIsCounted) {
  const LargeRect from{0, 0, 1000, 1000}, to{0, 0, 2000, 500};
  ASSERT_EQ(SetNewPlotFrame(-1, from, to), 0);
  ChartRec rec{};
  ASSERT_EQ(GetListItem(GetChartList(), 0, 1, &rec, sizeof rec), 0);
  const LargeRect f = rec.plotFrame;
  // (50, 50, 300, 300) points: vertical doubled, horizontal halved.
  EXPECT_EQ(f.top, 100 * 256);
  EXPECT_EQ(f.left, 25 * 256);
  EXPECT_EQ(f.bottom, 600 * 256);
  EXPECT_EQ(f.right, 150 * 256);
  EXPECT_EQ(GetChartMemory(1), 24 + mem::GetSize(rec.formatList));
}

}  // namespace
