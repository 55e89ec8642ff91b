// Changed sheet ranges, their matching against gathers, and the dirty record
// around a build.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "chart/engine/data_changes.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/data_dirt.h"
#include "chart/engine/dirty_record.h"
#include "chart/engine/gather.h"
#include "chart/engine/chart_list.h"
#include "foundation/liststore.h"
#include "foundation/memreserve.h"
#include "chart_fixture.h"

namespace {

// Keeps a small store of changed column ranges and checks how they reach a chart that gathers
// cells from the same sheet. SetUp gives chart 1 a gather over columns 4 to 6 of sheet 1 and
// zeroes its dirty item. Tests then add changes with NewDirt, push them on with DirtUpdate or a
// ChartColumnCheck query, and look at both ends: Records reads the store, Marked reads the gather
// and the chart. The store and the dirty record are globals, so each test relies on SetUp and
// TearDown to renew them.
class DataDirt : public ChartTest {
 protected:
  void SetUp() override {
    ChartTest::SetUp();
    ASSERT_EQ(InitDirt(), 0);
    MakeChart(1);
    // Chart 1 gathers columns 4 to 6 of sheet 1, rows 1 to 3.
    AddDataSheet(10, 10);
    for (int16_t r = 1; r <= 3; r++)
      for (int16_t c = 4; c <= 6; c++) SetNumber(r, c, r + c);
    Select({1, 4, 3, 6});
    ASSERT_EQ(SelectToGather(1, kTestKind, 0), 0);
    Dirty clear{};
    ASSERT_EQ(SetListItem(theFormatList, 0, kDirtyItem, &clear, sizeof clear), 0);
  }
  void TearDown() override {
    // Lifts any memory limit a test left in force before the rest of the teardown runs.
    mem::SetBudget(SIZE_MAX);
    DestroyFillHandle(&DirtControl);
    ChartTest::TearDown();
  }
  std::vector<std::array<int16_t, 3>> Records() {
    std::vector<std::array<int16_t, 3>> out;
    for (int32_t i = 0; i < DirtControl.recordCount; i++) {
      DirtRec d;
      // Records lie 6 bytes apart from frontOffset on, so record 2 starts at frontOffset + 12.
      std::memcpy(&d, *DirtControl.handle + DirtControl.frontOffset + 6 * i, 6);
      out.push_back({d.sheet, d.firstColumn, d.lastColumn});
    }
    return out;
  }
  // The gather's state bit and the chart's rebuild bit must agree; a mark on one side alone fails
  // the test here, whichever value is returned.
  bool Marked() {
    Handle list = GetGatherList();
    RangeHead h{};
    EXPECT_EQ(GetListItem(list, GatherOffsetOf(list, 1), kGatherHeader, &h, sizeof h), 0);
    Dirty d{};
    EXPECT_EQ(GetListItem(theFormatList, 0, kDirtyItem, &d, sizeof d), 0);
    EXPECT_EQ(h.state & 1, d.words[kDirtyRebuild] & 1);
    return h.state & 1;
  }
  // Both sides have to be reset together, or the comparison in Marked would fail afterwards.
  void Unmark() {
    Handle list = GetGatherList();
    int32_t off = GatherOffsetOf(list, 1);
    RangeHead h{};
    ASSERT_EQ(GetListItem(list, off, kGatherHeader, &h, sizeof h), 0);
    h.state = 0;
    // GetItemOffset answers relative to the gather, so the gather's own offset is added to reach
    // the header in the list.
    std::memcpy(*list + off + GetItemOffset(list, off, kGatherHeader), &h, sizeof h);
    ASSERT_EQ(CleanDirtyItem(), 0);
  }
};

TEST_F(DataDirt, ChangesOfOneSheetMergeWhenTheyTouch) {
  ASSERT_EQ(NewDirt(7, 3, 5), 0);
  ASSERT_EQ(NewDirt(7, 6, 8), 0);
  EXPECT_EQ(Records(), (std::vector<std::array<int16_t, 3>>{{7, 3, 8}}));
  ASSERT_EQ(NewDirt(7, 1, 1), 0);
  EXPECT_EQ(Records(), (std::vector<std::array<int16_t, 3>>{{7, 3, 8}, {7, 1, 1}}));
  // Column 2 touches both records, but just the earlier one grows; {7, 2, 8} and {7, 1, 1} now
  // adjoin and still stay apart.
  ASSERT_EQ(NewDirt(7, 2, 2), 0);
  EXPECT_EQ(Records(), (std::vector<std::array<int16_t, 3>>{{7, 2, 8}, {7, 1, 1}}));
  ASSERT_EQ(NewDirt(8, 2, 2), 0);  // another sheet never merges
  EXPECT_EQ(Records().size(), 3u);
  EXPECT_EQ(ClearDirtItem(8), 1);
  EXPECT_EQ(ClearDirtItem(8), 0);
  EXPECT_EQ(Records().size(), 2u);
}

TEST_F(DataDirt, ColumnsDecideWhetherAGatherMeetsAChange) {
  // Columns 6 to 9 overlap the gather in column 6 alone, its third column, and the answer is
  // 0x1000 plus that series number.
  EXPECT_EQ(ChartColumnCheck(1, 6, 9), 0x1003);  // series 3 reads column 6
  EXPECT_EQ(ChartColumnCheck(1, 7, 9), 0);
  EXPECT_EQ(ChartColumnCheck(2, 4, 6), 0);  // another sheet
  EXPECT_EQ(DirtControl.recordCount, 0);    // the probe leaves no trace
  EXPECT_FALSE(Marked());
}

TEST_F(DataDirt, PropagationMarksTheGatherAndItsChartOnce) {
  ASSERT_EQ(NewDirt(1, 9, 9), 0);
  // The change of column 9 is used up without a mark, because the gather ends at column 6.
  ASSERT_EQ(DirtUpdate(0), 1);
  EXPECT_FALSE(Marked());
  ASSERT_EQ(NewDirt(1, 0, 255), 0);  // rows never matter; every column
  // A pending change is propagated before a query.
  EXPECT_EQ(ChartColumnCheck(3, 0, 0), 0);
  EXPECT_TRUE(Marked());
  Unmark();
  ASSERT_EQ(DirtUpdate(0), 1);  // the store is empty now
  EXPECT_FALSE(Marked());
}

TEST_F(DataDirt, WholeSheetGathersMeetAnyChangeOfTheirSheet) {
  ASSERT_EQ(SelectToGather(1, kTestKind, 1), 0);
  // Column 200 lies far outside the 10 by 10 sheet and still matches; the answer is a plain 1, not
  // a series number.
  EXPECT_EQ(ChartColumnCheck(1, 200, 200), 1);
  EXPECT_EQ(ChartColumnCheck(2, 4, 4), 0);
}

TEST_F(DataDirt, AChangeThatCannotBeRecordedMarksTheSheetsCharts) {
  for (int16_t s = 100; s < 110; s++) ASSERT_EQ(NewDirt(s, 0, 0), 0);  // fills the first block
  // With the budget equal to the bytes in use, the store cannot grow for an eleventh record.
  mem::SetBudget(mem::BytesInUse());
  EXPECT_EQ(NewDirt(1, 50, 50), kChartNoMemory);
  mem::SetBudget(SIZE_MAX);
  EXPECT_EQ(Records().size(), 10u);
  // Column 50 is not gathered, yet the chart is marked: without a record, the sheet alone decides.
  EXPECT_TRUE(Marked());
}

TEST_F(DataDirt, TheDirtyRecordAroundABuild) {
  ASSERT_EQ(SetTheDirty(1), 0);  // an unchanged chart keeps its parts
  EXPECT_EQ(theDirty.words[kDirtyRebuild] & 1, 0u);
  ASSERT_EQ(SetChartDirty(1), 1);
  ASSERT_EQ(SetTheDirty(1), 0);
  EXPECT_EQ(theDirty.words[kDirtyRebuild] & 1, 1u);
  SetDirtyItem(&theDirty, 14);
  // The sign of an item number makes no difference: item 14 was set, and -14 finds it too.
  EXPECT_EQ(GetDirt(-14), 1);
  EXPECT_EQ(GetDirt(14), 1);
  EXPECT_EQ(GetDirt(15), 0);
  ASSERT_EQ(SetDirtyFlags(1, 3), 0);
  Dirty d{};
  ASSERT_EQ(GetListItem(theFormatList, 0, kDirtyItem, &d, sizeof d), 0);
  EXPECT_EQ(d.words[kDirtyRebuild], 3u);
  ASSERT_EQ(CleanDirtyItem(), 0);
  ASSERT_EQ(GetListItem(theFormatList, 0, kDirtyItem, &d, sizeof d), 0);
  EXPECT_EQ(d.words[kDirtyRebuild], 0u);
  ASSERT_EQ(ClearListItem(theFormatList, 0, kDirtyItem), 0);
  EXPECT_EQ(CleanDirtyItem(), kListNoItem);
}

TEST_F(DataDirt, StartUpMakesTheStore) {
  // Drops the store made by SetUp, so the handle checked below can only come from GutsInit.
  DestroyFillHandle(&DirtControl);
  InstallChartDirtStartup();
  EXPECT_EQ(GutsInit(), 0);
  EXPECT_TRUE(DirtControl.handle);
  EXPECT_EQ(DirtControl.recordCount, 0);
  SetGutsStart(6011, nullptr);
}

}  // namespace
