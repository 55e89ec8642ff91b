// Derived data: where the gathered slick lays out a series' further values,
// one pass without processing, two with it, and derived data said to be
// stored with the chart.
#include "chart/kinds/2d/process_data.h"

#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "foundation/cellgrid.h"
#include "foundation/liststore.h"
#include "tests/chart/kinds/2d/kinds_fixture.h"

namespace {

// Follows derived data from a stored request to the slick that the chart is built from. Each test
// gathers data and, where it wants processing, stores a request before StartProcessData reads it;
// DoProcessData then runs the processor registered for the kind or restores stored data.
// MakeChartNeedsRefresh tells whether another pass is due. gRuns counts the processor's runs,
// which separates processing from restoring.
int gRuns = 0;

// Hands a new form and new cells to the caller through out. The header of 1 by 1 is what the
// restoring test later finds again.
int16_t FakeBinning(SlickHandles* out) {
  gRuns++;
  out->form = NewListHandle(kListSorted);
  out->cells = CellNewHandle();
  return AddHeaderForm(out->form, 1, 1);
}

class ProcessData : public KindsTest {
 protected:
  void SetUp() override {
    KindsTest::SetUp();
    gRuns = 0;
    SetDataProcessor(2, FakeBinning);
  }
  // The processor table outlives the test, so the entry for kind 2 is cleared before the slick and
  // the derived data are released.
  void TearDown() override {
    SetDataProcessor(2, nullptr);
    DeleteSlick();
    CleanProcess();
    KindsTest::TearDown();
  }
  void Request(int16_t kind, uint32_t flags) {
    ProcessDataFormat f{};
    f.kind = kind;
    f.flags = flags;
    Store(kProcessDataItem, 0, &f, sizeof f);
  }
};

TEST_F(ProcessData, WithTwoColumnsPerSeriesTheThirdSeriesStartsInColumnFive) {
  Gather({{1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}, {11, 12}}, 0x88, kHiLoKind);
  FormEntry main{}, second{};
  ASSERT_EQ(GetFormEntry(GetSlickForm(), 0x1003, &main), 0);
  ASSERT_EQ(GetFormEntry(GetSlickForm(), 0x1303, &second), 0);
  // Six columns make three series of two, so series 3 starts at 2 * (3 - 1) + 1 = 5 and its second
  // value lies in column 6.
  EXPECT_EQ(main.column, 5);
  EXPECT_EQ(second.column, 6);
  EXPECT_EQ(main.row, 1);
}

TEST_F(ProcessData, KindZeroBuildsInOnePass) {
  Gather({{1, 2}}, 0, kColumnKind);
  ASSERT_EQ(StartProcessData(), 0);
  EXPECT_FALSE(ProcessDataRequested());
  ASSERT_EQ(DoProcessData(), 0);
  EXPECT_FALSE(MakeChartNeedsRefresh());
  EXPECT_EQ(gRuns, 0);
}

TEST_F(ProcessData, AProcessingKindSwitchesTheDerivedSlickInForASecondPass) {
  Gather({{1, 2}}, 0, kColumnKind);
  Request(2, 0);
  // Taken before processing, to tell the gathered form from the derived one that replaces it in
  // s_slick.
  const Handle gathered = GetSlickForm();
  ASSERT_EQ(StartProcessData(), 0);
  EXPECT_TRUE(ProcessDataRequested());
  EXPECT_FALSE(ProcessDataStarted());
  ASSERT_EQ(DoProcessData(), 0);
  EXPECT_EQ(gRuns, 1);
  const Handle derived = s_slick.form;
  EXPECT_NE(derived, gathered);
  SwitchOutProcessData();  // as the binning does to read the gathered data
  EXPECT_EQ(s_slick.form, gathered);
  SwitchInProcessData();
  EXPECT_EQ(s_slick.form, derived);
  EXPECT_TRUE(MakeChartNeedsRefresh());
  ASSERT_EQ(DoProcessData(), 0);  // the second pass
  EXPECT_FALSE(MakeChartNeedsRefresh());
  Handle form = GetFormatHandle(kDerivedDataItem, 1, 0, 0, 0);
  ASSERT_NE(form, nullptr);
  // The handle that GetFormatHandle returned is disposed of here by the test.
  mem::DisposeHandle(form);
  ProcessDataFormat stored{};
  GetFormat(kProcessDataItem, 0, 0, &stored, sizeof stored);
  EXPECT_EQ(stored.flags & 0x1, 0u);  // never stored as present
}

TEST_F(ProcessData, DerivedDataSaidToBeStoredButMissingAreProcessedAgain) {
  Gather({{1, 2}}, 0, kColumnKind);
  // Claims stored data although none were stored, so the processor has to run once.
  Request(2, 0x1 | 0x4);
  ASSERT_EQ(StartProcessData(), 0);
  ASSERT_EQ(DoProcessData(), 0);
  EXPECT_EQ(gRuns, 1);
  EXPECT_NE(s_slick.form, nullptr);
}

TEST_F(ProcessData, StoredDerivedDataAreRestoredWithoutProcessing) {
  Gather({{1, 2}}, 0, kColumnKind);
  Request(2, 0x2);
  ASSERT_EQ(StartProcessData(), 0);
  ASSERT_EQ(DoProcessData(), 0);  // stores the form and the cells
  ASSERT_EQ(gRuns, 1);
  // Drops the data in memory, so that the second round can get its form only from what was stored
  // with the chart.
  DeleteSlick();
  CleanProcess();
  ASSERT_EQ(InitSlick(theChartID, 1), 0);
  Request(2, 0x1 | 0x2 | 0x4);
  ASSERT_EQ(StartProcessData(), 0);
  ASSERT_EQ(DoProcessData(), 0);
  EXPECT_EQ(gRuns, 1);
  int16_t header[2] = {};
  ASSERT_EQ(GetListItem(s_slick.form, 0, 1, header, sizeof header), 0);
  // The 1 that FakeBinning put into the header, although the processor did not run again.
  EXPECT_EQ(header[0], 1);
}

}  // namespace
