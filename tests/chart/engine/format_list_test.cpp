// Format items: reads, stores, the walk's levels and the dirty record.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "chart/engine/chart_list.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/current_chart.h"
#include "chart/engine/dirty_record.h"
#include "chart/engine/format_item_ids.h"
#include "chart/engine/format_list.h"
#include "chart/engine/new_chart_format.h"
#include "chart/engine/plot_frame.h"
#include "chart_fixture.h"
#include "document/notebook.h"
#include "foundation/liststore.h"

namespace {

// Bytes count up from first and wrap at 256, so Pattern(40, 100) holds 100 to 139 and Pattern(20,
// 200) holds 200 to 219. The two share no value, which shows for each byte read back which store
// it came from.
std::vector<uint8_t> Pattern(size_t n, uint8_t first) {
  std::vector<uint8_t> b(n);
  for (size_t i = 0; i < n; i++) b[i] = uint8_t(first + i);
  return b;
}

// Reads the record with GetListItem straight from the list and returns a copy. A copy taken before
// a later store is out of date, so the tests call this again after each store.
Dirty StoredDirt() {
  Dirty d{};
  EXPECT_EQ(GetListItem(theFormatList, 0, kDirtyItem, &d, sizeof d), 0);
  return d;
}

// Chart 1 is made and current before each test, so theFormatList is the list that GetFormat and
// SetFormat work on.
class FormatList : public ChartTest {
 protected:
  void SetUp() override {
    ChartTest::SetUp();
    MakeChart(1);
  }
};

TEST_F(FormatList, ShortRecordsReadWithZerosAndShortStoresKeepTheTail) {
  std::vector<uint8_t> thirty = Pattern(30, 1);
  // A successful store answers -1 when it makes the item and 0 when the item was already there.
  // The tests below rely on this difference.
  ASSERT_EQ(SetFormat(150, 0, 0, thirty.data(), 30), -1);
  // The 0xEE filling proves that GetFormat itself writes the ten zeros behind the 30 stored bytes.
  std::vector<uint8_t> read(40, 0xEE);
  EXPECT_EQ(GetFormat(150, 0, 0, read.data(), 40), 0);
  EXPECT_EQ(0, std::memcmp(read.data(), thirty.data(), 30));
  EXPECT_EQ(std::vector<uint8_t>(read.begin() + 30, read.end()), std::vector<uint8_t>(10, 0));

  std::vector<uint8_t> forty = Pattern(40, 100), twenty = Pattern(20, 200);
  ASSERT_EQ(SetFormat(-21, 2, 0, forty.data(), 40), -1);
  // The item stays 40 bytes long: bytes 0 to 19 become 200 to 219, while bytes 20 to 39 keep 120
  // to 139 from the first store.
  EXPECT_EQ(SetFormat(-21, 2, 0, twenty.data(), 20), 0);
  EXPECT_EQ(GetFormat(-21, 2, 0, read.data(), 40), 0);
  EXPECT_EQ(0, std::memcmp(read.data(), twenty.data(), 20));
  EXPECT_EQ(0, std::memcmp(read.data() + 20, forty.data() + 20, 20));
}

TEST_F(FormatList, MissingItemsReadAsDefaultsAndStoreNothing) {
  uint8_t rec[32];
  EXPECT_EQ(GetFormat(-22, 3, 0, rec, sizeof rec), -1);
  // Answering -1 a second time shows that the first read handed out a default without storing it.
  EXPECT_EQ(GetFormat(-22, 3, 0, rec, sizeof rec), -1);
  EXPECT_EQ(GetItemSize(theFormatList, 0, -22), 0);
  EXPECT_EQ(ListError, kListNoItem);

  std::memset(rec, 0x5A, sizeof rec);
  // The size passed is far larger than rec, so this call must be refused before a byte is copied.
  // The 0x5A mark shows that it was.
  EXPECT_EQ(GetFormat(-22, 3, 0, rec, 1001), kChartReadTooBig);
  EXPECT_EQ(rec[0], 0x5A);
  // No default: the error, and the buffer as it was.
  EXPECT_EQ(GetFormat(280, 0, 0, rec, 32), kChartNoDefault);
  EXPECT_EQ(rec[0], 0x5A);
}

TEST_F(FormatList, ContainersAreMadeOnTheWay) {
  Axis a{};
  a.axisId = 5;
  // Under a negative id the second argument is a key inside a container. Neither the container for
  // id -2 nor its entry 5 has to exist beforehand.
  EXPECT_EQ(SetFormat(-2, 5, 0, &a, sizeof a), -1);
  Axis back{};
  EXPECT_EQ(GetFormat(-2, 5, 0, &back, sizeof back), 0);
  EXPECT_EQ(back.axisId, 5);
  // A negative series holds a third level keyed by category.
  int16_t exception = 77;
  EXPECT_EQ(SetFormat(-110, -2, 4, &exception, 2), -1);
  int16_t read = 0;
  EXPECT_EQ(GetFormat(-110, -2, 4, &read, 2), 0);
  EXPECT_EQ(read, 77);
  // Category 0 names the whole sub-container of series -2, so the entry for category 4 goes with
  // it.
  EXPECT_EQ(ClearFormatItem(-110, -2, 0), 0);
  EXPECT_EQ(GetFormat(-110, -2, 4, &read, 2), -1);
}

TEST_F(FormatList, KindOutsideTheTablesMakesNoFormatList) {
  ChartRec rec{};
  EXPECT_EQ(InitChFormat(kReservedKind12, &rec), kChartBadKind);
  EXPECT_EQ(InitChFormat(kNoChartKind, &rec), kChartBadKind);
  EXPECT_EQ(InitChFormat(kReservedKind77, &rec), kChartBadKind);
  EXPECT_EQ(rec.formatList, nullptr);
  // SetUp had made a chart current, so a null here means that the failed call also dropped the
  // current list.
  EXPECT_EQ(theFormatList, nullptr);
}

TEST_F(FormatList, NewChartHasDirtGeneralRevisionAndTables) {
  EXPECT_EQ(theGeneral.kind, StoredChartKind(kTestKind));
  EXPECT_EQ(theChartType, kTestKind);
  Dirty d = StoredDirt();
  EXPECT_EQ(d.words[kDirtyRebuild] & 1, 1u);
  int16_t revision = 0;
  EXPECT_EQ(GetFormat(109, 0, 0, &revision, 2), 0);
  EXPECT_EQ(revision, 33);
  EXPECT_NE(GetItemSize(theFormatList, 0, 293), 0);
  EXPECT_NE(GetItemSize(theFormatList, 0, 294), 0);
  EXPECT_NE(GetItemSize(theFormatList, 0, 241), 0);
}

// Mended: a tracked store without the dirty record used to store the new
// item and then fail; it now stores nothing.
TEST_F(FormatList, TrackedStoreWithoutDirtStoresNothing) {
  ASSERT_EQ(ClearListItem(theFormatList, 0, kDirtyItem), 0);
  int16_t v = 9;
  EXPECT_EQ(SetFormat(150, 0, 0, &v, 2), kListNoItem);
  EXPECT_EQ(GetItemSize(theFormatList, 0, 150), 0);
  EXPECT_EQ(SetFormat(-2, 4, 0, &v, 2), kListNoItem);
  Axis a{};
  EXPECT_EQ(GetFormat(-2, 4, 0, &a, sizeof a), -1);  // still missing
  // With tracking suppressed the store no longer needs the dirty record and succeeds. The switch
  // is global and has to go back to 0, or later stores would go unrecorded.
  gSuppressDirty = 1;
  EXPECT_EQ(SetFormat(150, 0, 0, &v, 2), -1);
  gSuppressDirty = 0;
}

TEST_F(FormatList, StoresAreRecordedInTheDirtyRecord) {
  // A new chart starts with its rebuild bit set, so the record is zeroed first. Bits found
  // afterwards come from the stores below.
  Dirty clear{};
  ASSERT_EQ(SetListItem(theFormatList, 0, kDirtyItem, &clear, sizeof clear), 0);
  // Only the options word of axis 1 changes: word 1, not item 2's bit.
  Axis a{};
  ASSERT_EQ(GetFormat(-2, 1, 0, &a, sizeof a), 0);
  // The axes word collects the option bits that changed: flipping 0x80000 leaves exactly 0x80000
  // there.
  a.options ^= 0x80000;
  ASSERT_EQ(SetFormat(-2, 1, 0, &a, sizeof a), 0);
  Dirty d = StoredDirt();
  EXPECT_EQ(d.words[kDirtyAxes], 0x80000u);
  EXPECT_FALSE(IsItemDirty(d, 2));
  // The maximum lies outside the options word, so this change is recorded under the item's own
  // bit, 2 for id -2.
  a.maximum.set(10);
  ASSERT_EQ(SetFormat(-2, 1, 0, &a, sizeof a), 0);
  EXPECT_TRUE(IsItemDirty(StoredDirt(), 2));
  // Another item sets its bit; a General flag change sets word 0.
  int16_t v = 1;
  ASSERT_EQ(SetFormat(-22, 1, 0, &v, 2), -1);
  // The sign of the id is dropped for the dirty bit: a store to -22 marks item 22.
  EXPECT_TRUE(IsItemDirty(StoredDirt(), 22));
  General g = theGeneral;
  g.flags ^= 0x40;
  ASSERT_EQ(SetFormat(1, 0, 0, &g, sizeof g), 0);
  EXPECT_EQ(StoredDirt().words[kDirtyGeneral], 0x40u);
  EXPECT_EQ(StoredDirt().words[kDirtyRebuild], 0u);
  g.kind = 3;
  ASSERT_EQ(SetFormat(1, 0, 0, &g, sizeof g), 0);
  EXPECT_EQ(StoredDirt().words[kDirtyRebuild] & 1, 1u);
}

TEST_F(FormatList, HandleEntriesFollowAPath) {
  const char text[] = "abc";  // four bytes with its zero
  Handle h = mem::HandleFromBytes(text, 3);
  // The list keeps its own copy of the bytes. The caller still owns h, whose size the call may
  // change, and the handle from GetFormatHandle is the caller's to dispose of as well.
  EXPECT_EQ(SetFormatHandle(h, -147, 2, 0, 0), 0);
  EXPECT_EQ(mem::GetSize(h), 4);  // odd lengths grow by a zero byte
  Handle back = GetFormatHandle(-147, 2, 0, 0, 0);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(mem::GetSize(back), 4);
  EXPECT_EQ(std::memcmp(*back, "abc", 4), 0);
  mem::DisposeHandle(back);
  EXPECT_EQ(GetFormatHandle(-147, 3, 0, 0, 0), nullptr);
  EXPECT_EQ(GetFormatHandle(0, 0, 0, 0, 0), nullptr);
  Handle empty = mem::NewHandle(0);
  EXPECT_EQ(SetFormatHandle(empty, -147, 9, 0, 0), 0);  // a missing entry counts as removed
  // Storing an empty handle removes an existing entry, which is why the next read finds nothing.
  EXPECT_EQ(SetFormatHandle(empty, -147, 2, 0, 0), 0);
  EXPECT_EQ(GetFormatHandle(-147, 2, 0, 0, 0), nullptr);
  EXPECT_EQ(SetFormatHandle(h, 1, 2, 3, 4), kChartCannotStore);
  mem::DisposeHandle(h);
  mem::DisposeHandle(empty);
}

TEST_F(FormatList, SizeTableAndIdClasses) {
  InitFormatSizeTable();
  struct Case {
    int16_t id;
    uint32_t size;
  } cases[] = {{1, 58}, {-2, 166}, {109, 2}, {41, 30}, {131, 0}, {319, 0}, {321, 32}, {318, 94}, {42, 182}};
  // Sizes are looked up without the sign, so -2 gives the 166 bytes of an axis. Ids such as 131
  // and 319 answer 0.
  for (const Case& c : cases) EXPECT_EQ(FormatItemSize(c.id), c.size) << c.id;
  EXPECT_EQ(theFormatSizeTable[110], 206u);
  EXPECT_TRUE(IsSymbolID(-64));
  EXPECT_TRUE(IsTextID(241) && !IsTextID(41));
  EXPECT_TRUE(IsGraphicID(41) && !IsGraphicID(42));
  EXPECT_TRUE(IsFlipID(-2) && !IsFlipID(9));
  EXPECT_FALSE(IsLevel3Exception(234));
  EXPECT_TRUE(IsLevel3Exception(21));
}

TEST_F(FormatList, CurrentChartLoadsOnceAndKeepsLegendAndPlotFrame) {
  EXPECT_EQ(SetFormatGlobals(1), 0);
  EXPECT_EQ(SetFormatGlobals(2), kListNoItem);  // not in the chart list
  // Clearing the id makes the next call load chart 1 again instead of taking it as already
  // current.
  theChartID = -1;
  ASSERT_EQ(SetFormatGlobals(1), 0);
  EXPECT_EQ(theChart.plotFrame.left, 50 * 256);
  LargeRect frame{50 * 256, 50 * 256, 150 * 256, 150 * 256};
  ASSERT_EQ(SetPlotFrame(frame), 0);
  // Coordinates are in 1/256 units: the frame runs from 50 to 150, so the stored width is 100 *
  // 256 = 25600.
  EXPECT_EQ(int32_t(theGeneral.plotWidth), 100 * 256);
  ASSERT_EQ(SetLegendFrame(), 0);
  EXPECT_EQ(int32_t(theGeneral.legendFrame.left), 175 * 256);
  EXPECT_EQ(int32_t(theGeneral.legendFrame.top), 75 * 256);
  std::vector<uint8_t> stuff(kChartStuffSize);
  ASSERT_EQ(GetChartStuff(stuff.data(), 1), 1);
  Axis slot{};
  for (int16_t n = 1; n <= 6; n++) {
    // Axis slots are 166 bytes each and slot n starts at 58 + 166 * n, so slot 1 is at 224 and
    // slot 6 at 1054. Copying avoids reading an Axis through an unaligned pointer.
    std::memcpy(&slot, &stuff[58 + 166 * n], sizeof slot);
    EXPECT_EQ(slot.present, n == 1 || n == 3 ? 1 : 0) << n;
  }
}

// Chart ids are counted in each notebook: the same id in the notebook made
// current afterwards is another chart, and is loaded as such.
TEST_F(FormatList, TheSameIdInAnotherNotebooksChartListIsLoadedAgain) {
  const Handle first = theFormatList;
  const Handle ownList = Handle(NoteBookPtr(notebook)->chartList);
  const Handle otherList = InitChList();
  NoteBookPtr(notebook)->chartList = otherList;
  MakeChart(1);
  const Handle second = theFormatList;
  ASSERT_NE(second, first);
  NoteBookPtr(notebook)->chartList = ownList;
  // The id is 1 before and after the switch, so comparing ids alone would leave the second list
  // current.
  ASSERT_EQ(SetFormatGlobals(1), 0);
  EXPECT_EQ(theFormatList, first) << "the current notebook's chart 1";
  NoteBookPtr(notebook)->chartList = otherList;
  ASSERT_EQ(SetFormatGlobals(1), 0);
  EXPECT_EQ(theFormatList, second) << "the other notebook's chart 1";
  ASSERT_EQ(SetFormatGlobals(1), 0);
  EXPECT_EQ(theFormatList, second);
  NoteBookPtr(notebook)->chartList = ownList;
  // The notebook gets its own list back and the current chart is forgotten before the disposals,
  // so neither still refers to a handle that is gone.
  ForgetCurrentChart();
  mem::DisposeHandle(second);
  mem::DisposeHandle(otherList);
}

}  // namespace
