// Charts found in the drawings, automatic recalculation, showing a chart,
// and the format backup of the chart dialogs.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "prefs/prefs_file.h"
#include "chart/engine/chart_info.h"
#include "chart/engine/chart_list.h"
#include "chart/engine/chart_selection.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_backup.h"
#include "chart/engine/format_list.h"
#include "chart/engine/gather.h"
#include "chart_fixture.h"
#include "document/notebook.h"
#include "drawkit/element_table.h"
#include "foundation/liststore.h"

namespace {

// Filled by the updateOne stub that SetUp installs, one entry per rebuild in call order. Tests
// compare the whole vector, so an unexpected extra rebuild fails them too. Being global, it
// outlives a test and is cleared in SetUp.
std::vector<std::pair<int16_t, int16_t>> gUpdated;  // chart id, mode

// Owns the element tables handed to AddDrawing and disposes of them in TearDown. A table that
// hangs only from an element's data has to be pushed onto tables by the test itself.
class ChartFinding : public ChartTest {
 protected:
  void SetUp() override {
    ChartTest::SetUp();
    AddDataSheet(10, 5);
    NoteBookPtr(notebook)->chartInfoList = NewListHandle(kListSorted);
    gUpdated.clear();
    ChartShowServices s{};
    s.updateOne = [](WindowRef, int16_t id, int16_t mode) {
      gUpdated.push_back({id, mode});
      return int16_t(1);
    };
    SetChartShowServices(&s);
  }
  void TearDown() override {
    SetChartShowServices(nullptr);
    for (Handle t : tables) DisposeElemTable(t);
    ChartTest::TearDown();
  }
  Handle NewTable() {
    Handle t = nullptr;
    EXPECT_EQ(MakeNewElemTable(&t), 1);
    return t;
  }
  // The category is stored negated on purpose, so that a search has something to normalise. The
  // answer is the element's index for ElementAt.
  int16_t AddChart(Handle* table, int16_t id, int16_t kind = kKindChart) {
    int16_t n = NewElement(0, table);
    ElementAt(*table, n)->kind = kind;
    ElementAt(*table, n)->seriesId = id;
    ElementAt(*table, n)->category = int16_t(-StoredChartKind(kTestKind));
    return n;
  }
  void AddDrawing(int16_t id, uint32_t window, Handle table) {
    AddDrawingRec(id, window, table);
    tables.push_back(table);
  }
  // Takes over the handle: the records are copied out and the handle is disposed of. The count
  // comes from the byte size, and a null handle gives an empty vector.
  std::vector<ChartLocator> Found(Handle h) {
    std::vector<ChartLocator> out;
    if (!h) return out;
    out.resize(size_t(mem::GetSize(h)) / sizeof(ChartLocator));
    std::memcpy(out.data(), *h, out.size() * sizeof(ChartLocator));
    mem::DisposeHandle(h);
    return out;
  }
  // Changes bit 0 of the stored state and keeps the other bits: 6 becomes 7 when changed, 7
  // becomes 6 when not. The offset is not checked, so the chart's gather must already exist.
  void SetGatherChanged(int16_t chartId, bool changed) {
    Handle gathers = GetGatherList();
    int32_t offset = GatherOffsetOf(gathers, chartId);
    RangeHead head{};
    GetListItem(gathers, offset, kGatherHeader, &head, sizeof head);
    head.state = changed ? head.state | 1 : head.state & ~1;
    SetListItem(gathers, offset, kGatherHeader, &head, sizeof head);
  }
  std::vector<Handle> tables;
};

TEST_F(ChartFinding, ChartsAreFoundInGroupsAndMultiChartsToo) {
  Handle page = NewTable(), group = NewTable(), multi = NewTable();
  NewElement(0, &page);  // a plain element
  AddChart(&page, 1);
  // A group is an element whose data is itself an element table; kElemDataIsTable says so. The
  // multi chart below is built the same way, but is also a chart with an id of its own.
  int16_t g = NewElement(0, &page);
  ElementAt(page, g)->kind = kKindGroup;
  ElementAt(page, g)->flags |= kElemDataIsTable;
  ElementAt(page, g)->data = group;
  AddChart(&group, 2);
  int16_t m = AddChart(&page, 3, kKindMultiChart);
  ElementAt(page, m)->flags |= kElemDataIsTable;
  ElementAt(page, m)->data = multi;
  AddChart(&multi, -4);
  AddDrawing(7, 100, page);
  Handle other = NewTable();
  AddChart(&other, 5);
  AddDrawing(8, 200, other);

  std::vector<ChartLocator> all = Found(FindCharts(0));
  std::vector<int16_t> ids;
  for (const ChartLocator& at : all) ids.push_back(at.chartId);
  // A table's own charts come before those nested in it: 1 and 3 lie on the page, 2 in the group,
  // 4 in the multi chart, then 5 in the second drawing. That is why all[2] below is the chart in
  // the group.
  EXPECT_EQ(ids, (std::vector<int16_t>{1, 3, 2, 4, 5}));
  EXPECT_EQ(Handle(uint32_t(all[2].table)), group);
  EXPECT_EQ(int32_t(all[0].drawingId), 7);
  // Index 0 is the plain element, which is passed over but still counts.
  EXPECT_EQ(int32_t(all[0].element), 1);
  EXPECT_EQ(int32_t(all[0].flags), 1);
  EXPECT_EQ(ElementAt(multi, 0)->seriesId, 4);  // ids and kinds made positive
  EXPECT_EQ(ElementAt(page, 1)->category, StoredChartKind(kTestKind));
  EXPECT_EQ(Found(FindCharts(200)).size(), 1u);
  // TearDown disposes of the nested tables one by one, so the links from the page are cut below
  // and no table is reached a second time through its element.
  tables.push_back(group);
  tables.push_back(multi);
  ElementAt(page, g)->data = nullptr;
  ElementAt(page, m)->data = nullptr;
}

TEST_F(ChartFinding, NoDrawingsFindNothing) { EXPECT_EQ(FindCharts(0), nullptr); }

// Two charts over the same three cells, elements 0 and 1 of the page. Chart 1's gather is
// unchanged and chart 2's is changed; the tests tell the two apart by that alone.
class Recalc : public ChartFinding {
 protected:
  void SetUp() override {
    ChartFinding::SetUp();
    for (int16_t r = 1; r <= 3; r++) SetNumber(r, 1, r);
    // SelectToGather below works from the selection, so the cells are filled and selected before
    // any chart is gathered.
    Select({1, 1, 3, 1});
    page = NewTable();
    // The data is collected under the id that the drawing gets only afterwards, in AddDrawing(3,
    // ...). The id goes back to -1 once both charts are collected.
    theCollectDrawingId = 3;
    for (int16_t id : {1, 2}) {
      MakeChart(id);
      ASSERT_EQ(SelectToGather(id, kTestKind, 0), 0);
      int16_t n = AddChart(&page, id);
      ASSERT_EQ(CollectChartData(id, n, page, nullptr), 0);
    }
    theCollectDrawingId = -1;
    AddDrawing(3, 100, page);
    // Both states are set explicitly, and only after the loop, because the gathers do not exist
    // before it.
    SetGatherChanged(1, false);
    SetGatherChanged(2, true);
  }
  Handle page = nullptr;
};

TEST_F(Recalc, OnlyChartsWhoseGatherChangedAreMarkedAndRebuilt) {
  // This step only marks elements. The rebuild comes from UpdateChartFromData, which answers 0 for
  // the unmarked chart as well, so gUpdated is what shows that chart 1 was passed over.
  CalcAutoUpdate(1);
  EXPECT_FALSE(ElementAt(page, 0)->flags & kElemRecalcChart);
  EXPECT_TRUE(ElementAt(page, 1)->flags & kElemRecalcChart);
  LoopRec loop{};
  for (int16_t n : {0, 1}) {
    loop.block.element = ElementAt(page, n);
    EXPECT_EQ(UpdateChartFromData(100, &loop), 0);
  }
  EXPECT_EQ(gUpdated, (std::vector<std::pair<int16_t, int16_t>>{{2, 0}}));
  EXPECT_FALSE(ElementAt(page, 1)->flags & kElemRecalcChart);
}

TEST_F(Recalc, AnotherSheetsChartsAreLeftAlone) {
  // The charts' data is not on sheet 5, so even the changed chart stays unmarked. With 0 it is
  // marked without its sheet being named.
  CalcAutoUpdate(5);
  EXPECT_FALSE(ElementAt(page, 1)->flags & kElemRecalcChart);
  CalcAutoUpdate(0);
  EXPECT_TRUE(ElementAt(page, 1)->flags & kElemRecalcChart);
}

TEST_F(Recalc, TheUpdateListUnmarksChangedCharts) {
  std::vector<ChartLocator> list = Found(MyCalcUpdate());
  ASSERT_EQ(list.size(), 2u);
  // Bit 0 is set in a locator as found and cleared for a chart whose gather changed, so a set bit
  // here means that nothing has to be recalculated.
  EXPECT_EQ(int32_t(list[0].flags & 1), 1);
  EXPECT_EQ(int32_t(list[1].flags & 1), 0);
}

TEST_F(Recalc, AutomaticRecalculationFollowsThePreference) {
  (*currentPrefs)->flags &= ~kPrefsAutoChartRecalc;
  EXPECT_EQ(DoAutoChartRecalc(), 1);
  (*currentPrefs)->flags |= kPrefsAutoChartRecalc;
  EXPECT_EQ(DoAutoChartRecalc(), 1);  // no split data and drawing window in front
}

TEST_F(Recalc, ShowingAChartRebuildsItUnlessShiftIsHeldOrThereIsNoWindow) {
  EXPECT_EQ(UShowTheChart(100, 2, 1), 1);
  // Without a window the answer is 0 and updateOne is not reached, so the list below holds just
  // the first call, with its third argument as the mode.
  EXPECT_EQ(UShowTheChart(0, 2, 1), 0);
  EXPECT_EQ(gUpdated, (std::vector<std::pair<int16_t, int16_t>>{{2, 1}}));
}

// BackupID and BackupChart are global. Dropping the backup before the base teardown keeps one
// test's backup from being taken for the next one's.
class FormatBackup : public OneChartTest {
 protected:
  void TearDown() override {
    DeleteFormatBackup();
    OneChartTest::TearDown();
  }
  // A fresh copy of the chart's list record. Changing it has no effect on the list until it is
  // written back with SetListItem.
  ChartRec Entry() {
    ChartRec rec{};
    GetListItem(GetChartList(), 0, 1, &rec, sizeof rec);
    return rec;
  }
};

TEST_F(FormatBackup, CancelPutsBackTheFormatAndFrameInTheSameHandle) {
  ASSERT_EQ(SaveBackupFormat(1), 1);
  ChartRec before = Entry();
  int32_t size = mem::GetSize(before.formatList);
  // The contents are copied because the handle is expected to stay the same; comparing handles
  // alone would not show that the old bytes came back.
  std::vector<char> bytes(*before.formatList, *before.formatList + size);
  // Adding a 200-byte item makes the format list differ in size as well as content, so restoring
  // has to bring the handle back to its old size.
  uint8_t big[200] = {7};
  ASSERT_LE(SetFormat(-500, 0, 0, big, sizeof big), 0);
  ChartRec changed = Entry();
  changed.plotFrame = LargeRect{1, 2, 3, 4};
  SetListItem(GetChartList(), 0, 1, &changed, sizeof changed);

  ASSERT_EQ(RestoreFormat(1), 1);
  ChartRec after = Entry();
  EXPECT_EQ(Handle(after.formatList), Handle(before.formatList));
  ASSERT_EQ(mem::GetSize(after.formatList), size);
  EXPECT_EQ(std::memcmp(*after.formatList, bytes.data(), size_t(size)), 0);
  EXPECT_EQ(int32_t(after.plotFrame.top), int32_t(before.plotFrame.top));
  // 65535 stands for no backup. A successful restore uses the backup up, so the second one answers
  // 0.
  EXPECT_EQ(BackupID, 65535);
  EXPECT_EQ(RestoreFormat(1), 0);
}

TEST_F(FormatBackup, OneBackupAtATime) {
  MakeChart(2);
  ASSERT_EQ(SaveBackupFormat(1), 1);
  Handle first = BackupChart.formatList;
  // Saving the same chart again keeps the first state, so a later restore still goes back to the
  // format before any change.
  ASSERT_EQ(SaveBackupFormat(1), 1);
  EXPECT_EQ(Handle(BackupChart.formatList), first);  // not taken again
  ASSERT_EQ(SaveBackupFormat(2), 1);
  EXPECT_EQ(BackupID, 2);
  // Asking for chart 1 while chart 2's backup is held restores nothing, yet still drops that
  // backup.
  EXPECT_EQ(RestoreFormat(1), 0);
  EXPECT_EQ(BackupID, 65535);
}

TEST_F(FormatBackup, ABackupThatCannotBePutBackIsKept) {
  ASSERT_EQ(SaveBackupFormat(1), 1);
  ChartRec rec = Entry();
  // The backup has grown beyond what the locked list can take.
  Handle backup = BackupChart.formatList;
  ASSERT_EQ(mem::SetSize(backup, mem::GetSize(backup) + 100000), kNoErr);
  // A locked block cannot move to find room, so the restore fails. The backup must survive that,
  // because after the unlock the same call is expected to succeed.
  mem::Lock(rec.formatList);
  EXPECT_EQ(RestoreFormat(1), 0);
  EXPECT_EQ(BackupID, 1);
  EXPECT_EQ(Handle(BackupChart.formatList), backup);
  mem::Unlock(rec.formatList);
  EXPECT_EQ(RestoreFormat(1), 1);
}

}  // namespace
