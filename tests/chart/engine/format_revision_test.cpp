// Bringing old format lists up to the current revision, widening their old
// attribute records, and the fonts and disposal of whole format lists.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "prefs/prefs_file.h"
#include "chart/engine/chart_fonts.h"
#include "chart/engine/chart_list.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_item_ids.h"
#include "chart/engine/format_list.h"
#include "chart/engine/format_revision.h"
#include "chart_fixture.h"
#include "docfiles/notebook_read.h"
#include "drawing/fonttable/font_table.h"
#include "foundation/liststore.h"

extern uint8_t chartFromNewChart;

namespace {

// The order counts: the text expander comes first, then the graphic one.
const RecordExpanders kExpanders{ExpandTextInfo, ExpandGraphicInfo};

// Each test writes an old state into the list and then revises it. The expanders are installed
// globally, so TearDown removes them again, also after a test that changed them itself.
class Revision : public OneChartTest {
 protected:
  void SetUp() override {
    OneChartTest::SetUp();
    SetRecordExpanders(&kExpanders);
  }
  void TearDown() override {
    SetRecordExpanders(nullptr);
    OneChartTest::TearDown();
  }
  // Writes with SetListItem, past the tracking in SetFormat. The width 1234 is a mark: revising
  // from revision 0 clears it, while the later revisions tested here keep it.
  void SetKind(int16_t kind, int16_t revision) {
    General g{};
    ASSERT_LE(GetFormat(1, 0, 0, &g, sizeof g), 0);
    g.kind = kind;
    g.plotWidth = 1234;
    ASSERT_EQ(SetListItem(theFormatList, 0, 1, &g, sizeof g), 0);
    // A negative revision removes the item, which ReviseChart treats as revision 0.
    if (revision < 0)
      ClearListItem(theFormatList, 0, kRevisionItem);
    else
      ASSERT_EQ(SetListItem(theFormatList, 0, kRevisionItem, &revision, 2), 0);
  }
  int16_t StoredRevision() {
    int16_t r = -1;
    GetListItem(theFormatList, 0, kRevisionItem, &r, 2);
    return r;
  }
  // Copies the whole block, since the list may change or move afterwards. Comparing two copies
  // shows any difference, not just one in the items a test reads.
  std::vector<char> Bytes() { return std::vector<char>(*theFormatList, *theFormatList + mem::GetSize(theFormatList)); }
};

TEST_F(Revision, AListWithoutItsRevisionIsRevisedOnceAndThenLeftAlone) {
  SetKind(9, -1);  // scatter
  ASSERT_EQ(ReviseChart(theFormatList, 0), 0);
  EXPECT_EQ(StoredRevision(), kCurrentRevision);
  General g{};
  ASSERT_EQ(GetFormat(1, 0, 0, &g, sizeof g), 0);
  EXPECT_TRUE(g.flags & 0x10000);  // scatter flag
  EXPECT_EQ(int32_t(g.plotWidth), 0);       // frame size from the plot frame again
  EXPECT_GT(GetItemSize(theFormatList, 0, 293), 0);  // default patterns and colours
  EXPECT_GT(GetItemSize(theFormatList, 0, 294), 0);
  std::vector<char> once = Bytes();
  ASSERT_EQ(ReviseChart(theFormatList, 0), 0);
  EXPECT_EQ(Bytes(), once);
}

TEST_F(Revision, AxisRecordsGetTheirNumberAndOrderedEnds) {
  SetKind(2, 31);
  Axis a{};
  GetFormat(-2, 3, 0, &a, sizeof a);
  // The ends are stored the wrong way round, 10 to 2, and the number is 0. Revising must fill the
  // unreversed ends with 2 and 10 and take the number 3 from the entry's key.
  a.minimum.set(10);
  a.maximum.set(2);
  a.axisId = 0;
  ASSERT_LE(SetFormat(-2, 3, 0, &a, sizeof a), 0);
  ASSERT_EQ(ReviseChart(theFormatList, 0), 0);
  ASSERT_EQ(GetFormat(-2, 3, 0, &a, sizeof a), 0);
  EXPECT_EQ(a.unreversedMin.get(), 2.0);
  EXPECT_EQ(a.unreversedMax.get(), 10.0);
  EXPECT_EQ(a.axisId, 3);
}

TEST_F(Revision, EachStepRunsUpToTheRevisionThatIntroducedIt) {
  struct Case {
    int16_t kind, revision;
    uint32_t flag;  // General flag the step sets
    bool set;
  };
  // The first six rows are pairs around a step's limit: a line chart (kind 3) at revision 6 gets
  // 0x1000, at revision 7 it no longer does. The last row has no flag, so just its width and final
  // revision are checked.
  const Case cases[] = {
      {3, 6, 0x1000, true},  {3, 7, 0x1000, false},  // lines of line charts
      {41, 7, 0x10, true},   {41, 8, 0x10, false},   // no symbols
      {1, 4, 0x400000, true}, {1, 5, 0x400000, false},  // reverse legend
      {1, 32, 0, false},
  };
  for (const Case& c : cases) {
    SetKind(c.kind, c.revision);
    General g{};
    GetFormat(1, 0, 0, &g, sizeof g);
    // All flags are cleared after SetKind, so a flag found later was set by ReviseChart and not
    // left by the row before.
    g.flags = 0;
    ASSERT_EQ(SetListItem(theFormatList, 0, 1, &g, sizeof g), 0);
    ASSERT_EQ(ReviseChart(theFormatList, 0), 0) << c.kind;
    ASSERT_EQ(GetFormat(1, 0, 0, &g, sizeof g), 0);
    if (c.flag) { EXPECT_EQ((g.flags & c.flag) != 0, c.set) << c.kind << " at " << c.revision; }
    EXPECT_EQ(int32_t(g.plotWidth), 1234) << c.kind;  // only a list of revision 0 loses its frame size
    EXPECT_EQ(StoredRevision(), kCurrentRevision);
  }
}

TEST_F(Revision, APieOfRevision8GetsItsHoleSize) {
  for (int16_t revision : {8, 9}) {
    const uint8_t none[24] = {};
    // Zeroed on each pass, because the pass for revision 8 leaves 50.0 in the item and the pass
    // for 9 would find it.
    ASSERT_EQ(SetListItem(theFormatList, 0, 95, none, sizeof none), 0);
    SetKind(11, revision);
    ASSERT_EQ(ReviseChart(theFormatList, 0), 0);
    uint8_t pie[24] = {};
    GetListItem(theFormatList, 0, 95, pie, sizeof pie);
    double hole;
    // The hole size is a double at byte 14, which is not aligned for one, hence the copy.
    std::memcpy(&hole, pie + 14, 8);
    EXPECT_EQ(hole == 50.0, revision == 8) << revision;
  }
}

TEST_F(Revision, TheCurveMaskMarksTheFittedSeries) {
  uint8_t fit[18] = {};
  ASSERT_LE(SetFormat(-100, 3, 0, fit, sizeof fit), 0);
  fit[0] = 1;
  ASSERT_LE(SetFormat(-100, 20, 0, fit, sizeof fit), 0);
  // Series n has bit n - 1 in the mask. Series 20, whose first byte is 1, gives 1 << 19. Series 3
  // has 0 there and adds no bit, but the last four bytes of its 18-byte record are set to ones.
  EXPECT_EQ(ReviseOldCurveFitting(), 1u << 19);
  ASSERT_EQ(GetFormat(-100, 3, 0, fit, sizeof fit), 0);
  uint32_t word;
  std::memcpy(&word, fit + 14, 4);
  EXPECT_EQ(word, 0xFFFFFFFFu);
}

// A list of revision 2 with a text item, a graphic container and a point entry.
void OldRecords(Handle list) {
  // An old attribute record takes 16 bytes. The text item is just that, numbered 1 to 16, while
  // the graphic entry has four more bytes behind it.
  uint8_t text[16], graphic[20];
  for (int i = 0; i < 16; i++) text[i] = uint8_t(i + 1);
  std::memset(graphic, 0, sizeof graphic);
  graphic[0] = 3;
  graphic[16] = 0x77;  // bytes behind the old record move with it
  ASSERT_EQ(SetListItem(list, 0, 46, text, sizeof text), 0);
  // NewListItem gives the container's offset, or 0 on failure, and the entry is then stored
  // relative to it.
  int32_t c = NewListItem(list, 0, kListSorted, -22);
  ASSERT_NE(c, 0);
  ASSERT_EQ(SetListItem(list, c, 1, graphic, sizeof graphic), 0);
}

TEST_F(Revision, ARevision2ListGrowsItsRecordsTo30Bytes) {
  // The id classes decide which expander a record goes through, so the test depends on these two.
  ASSERT_TRUE(IsTextID(46) && IsGraphicID(-22));
  OldRecords(theFormatList);
  SetKind(2, 2);
  SetRecordExpanders(nullptr);
  EXPECT_EQ(ReviseChart(theFormatList, 0), kRevisionFailed);  // no expanders: not revised
  EXPECT_EQ(StoredRevision(), 2);
  SetRecordExpanders(&kExpanders);
  // Called with 3, the expansion leaves the records alone, so the growth checked below comes from
  // ReviseChart starting at revision 2.
  ASSERT_EQ(ExpandFormatItems(theFormatList, 3), 0);
  EXPECT_EQ(GetItemSize(theFormatList, 0, 46), 16);  // revision 3 keeps them
  ASSERT_EQ(ReviseChart(theFormatList, 0), 0);
  EXPECT_EQ(GetItemSize(theFormatList, 0, 46), 30);
  // The offset is looked up after revising, since growing items can shift the ones behind them.
  int32_t c = GetItemOffset(theFormatList, 0, -22);
  // The 16-byte record becomes 30 and the four bytes behind it stay: 20 grows to 34, and the 0x77
  // moves from byte 16 to byte 30.
  EXPECT_EQ(GetItemSize(theFormatList, c, 1), 34);
  uint8_t text[30], graphic[34];
  GetListItem(theFormatList, 0, 46, text, sizeof text);
  GetListItem(theFormatList, c, 1, graphic, sizeof graphic);
  EXPECT_EQ(text[0], 1);
  EXPECT_EQ(text[15], 16);
  EXPECT_EQ(graphic[0], 3);
  EXPECT_EQ(graphic[30], 0x77);
}

TEST_F(Revision, ChartFontsAreRenumberedThroughTheTableAndGoneWithTheirChart) {
  uint8_t text[30] = {};
  // The font number is the first two bytes of a text record. One record is a plain item and the
  // other sits in a container, so the renumbering has to reach both levels.
  int16_t font = 3;
  std::memcpy(text, &font, 2);
  ASSERT_EQ(SetListItem(theFormatList, 0, 46, text, sizeof text), 0);
  font = 9;
  std::memcpy(text, &font, 2);
  ASSERT_LE(SetFormat(-43, 1, 0, text, sizeof text), 0);
  FontTableEntry entry{};
  entry.stored = 3;
  // A table of one entry: font 3 becomes 20, and 9 has no match.
  entry.local = 20;
  Handle table = mem::HandleFromBytes(&entry, sizeof entry);
  ASSERT_EQ(SetChartFonts(table), 0);
  mem::DisposeHandle(table);
  GetListItem(theFormatList, 0, 46, text, sizeof text);
  std::memcpy(&font, text, 2);
  EXPECT_EQ(font, 20);
  GetFormat(-43, 1, 0, text, sizeof text);
  std::memcpy(&font, text, 2);
  EXPECT_EQ(font, 9);  // not in the table: unchanged
  // Deleting the chart releases its list, and the chart is no longer current.
  Handle list = theFormatList;
  EXPECT_EQ(DeleteChartFormat(GetChartList(), 1), 1);
  // The handle was saved beforehand because theFormatList is null by now and could not show that
  // the block itself was released.
  EXPECT_FALSE(mem::IsHandle(list));
  EXPECT_EQ(theFormatList, nullptr);
  EXPECT_EQ(DeleteChartItem(1, nullptr), 0);  // already gone
}

TEST_F(Revision, AGalleryChartTakesThePreferencesFontExceptForSymbols) {
  uint8_t text[30] = {};
  int16_t font = 3;
  std::memcpy(text, &font, 2);
  ASSERT_EQ(SetListItem(theFormatList, 0, 46, text, sizeof text), 0);
  uint8_t symbol[38] = {};
  std::memcpy(symbol, &font, 2);
  ASSERT_LE(SetFormat(-21, 1, 0, symbol, sizeof symbol), 0);
  ASSERT_TRUE(currentPrefs);
  // A raw pointer into the preferences block, good only while that block stays in place, so it is
  // used at once.
  uint8_t* prefs = reinterpret_cast<uint8_t*>(*currentPrefs);
  const int16_t chartFont = 42;
  std::memcpy(prefs + 14, &chartFont, 2);
  prefs[1901] = 0;
  // The flag is global and is set just around this call, so that later tests do not run as if
  // their charts came from the gallery.
  chartFromNewChart = 1;
  FixAChartFormat(theFormatList, nullptr);
  chartFromNewChart = 0;
  GetListItem(theFormatList, 0, 46, text, sizeof text);
  std::memcpy(&font, text, 2);
  EXPECT_EQ(font, 42);
  // Both records began with font 3. Item 46 took 42 from the preferences, while the symbol record
  // under -21 must still hold 3.
  GetFormat(-21, 1, 0, symbol, sizeof symbol);
  std::memcpy(&font, symbol, 2);
  EXPECT_EQ(font, 3);
}

}  // namespace
