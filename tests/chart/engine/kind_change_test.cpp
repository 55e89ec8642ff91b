// A change of chart kind: axis switching, the flags and axis records of the
// new kind, the script it builds by, and a failed change leaving the chart
// as it was.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "chart/engine/chart_list.h"
#include "chart/engine/chart_scripts.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/current_chart.h"
#include "chart/engine/format_list.h"
#include "chart/engine/kind_change.h"
#include "chart/engine/kind_table.h"
#include "chart/engine/plot_frame.h"
#include "chart_fixture.h"
#include "foundation/liststore.h"

namespace {

// Tests edit the stored records of chart 1, change its kind and then look at the records again.
// Reload reads the globals back from the chart list, so a change that only reached memory would
// show up as missing.
class KindChange : public OneChartTest {
 protected:
  void SetKind(int16_t kind, uint32_t flags) {
    General g{};
    // Read, altered and written back, so the other fields of the record survive. Answers of zero
    // or below are accepted here; only a positive one fails.
    ASSERT_LE(GetFormat(1, 0, 0, &g, sizeof g), 0);
    g.kind = kind;
    g.flags = flags;
    ASSERT_LE(SetFormat(1, 0, 0, &g, sizeof g), 0);
    theChartID = -1;
    ASSERT_EQ(SetFormatGlobals(1), 0);
  }
  // A missing record comes back as all zeros, so a test for a set option fails rather than reading
  // stray bits.
  Axis AxisOf(int16_t n) {
    Axis a{};
    GetFormat(-2, n, 0, &a, sizeof a);
    return a;
  }
  void StoreAxis(int16_t n, const Axis& a) { ASSERT_LE(SetFormat(-2, n, 0, &a, sizeof a), 0); }
  // Hands out the handle kept in the chart record, not a copy, so callers compare it and must not
  // dispose it.
  Handle ChartsFormatList() {
    ChartRec rec{};
    GetListItem(GetChartList(), 0, 1, &rec, sizeof rec);
    return rec.formatList;
  }
  // Makes the chart current again from the chart list, as a reader would.
  General Reload() {
    theChartID = -1;
    SetFormatGlobals(1);
    return theGeneral;
  }
};

TEST_F(KindChange, WhichChangesSwitchTheAxes) {
  struct Case {
    ChartKind from;
    bool switched;
    ChartKind to;
    int16_t answer;
  };
  // Columns and lines agree with each other, and bars lie across them. A line chart already
  // switched lies like bars, so going to bars needs nothing, while going to columns has to switch
  // it back.
  const Case cases[] = {
      {kColumnKind, false, kBarKind, 1},     {kLineKind, false, kBarKind, 1},  {kLineKind, true, kBarKind, 0},
      {kBarKind, false, kColumnKind, 1},     {kBarKind, false, kLineKind, 1},  {kLineKind, true, kColumnKind, 1},
      {kLineKind, false, kColumnKind, 0},    {kBarKind, false, kStackedBarKind, 0}, {kColumnKind, false, kPieKind, 0},
  };
  for (const Case& c : cases) {
    // The question is answered from the globals alone, so no chart record is touched.
    theChartType = c.from;
    theGeneral.flags = c.switched ? uint32_t(kGeneralAxesSwitched) : 0u;
    EXPECT_EQ(DoAxesNeedSwitching(c.to), c.answer) << StoredChartKind(c.from) << " to " << StoredChartKind(c.to);
  }
}

TEST_F(KindChange, ColumnToBarSwitchesTheAxesAndKeepsTheDepth) {
  SetKind(2, kGeneralStacked | 0x800);
  Axis value = AxisOf(1);
  // A value that can be recognised later: if only the options were swapped and not the whole
  // record, the 5 would stay on axis 1.
  value.minimum.set(5);
  StoreAxis(1, value);
  ASSERT_EQ(ChangeChartType(1, kBarKind), 0);
  General g = Reload();
  EXPECT_EQ(g.kind, 1);
  EXPECT_TRUE(g.flags & 0x800);
  EXPECT_FALSE(g.flags & kGeneralStacked);
  EXPECT_FALSE(AxisOf(1).options & kAxisValue);
  EXPECT_TRUE(AxisOf(3).options & kAxisValue);
  EXPECT_EQ(AxisOf(3).minimum.get(), 5.0);  // the value axis moved to 3
}

TEST_F(KindChange, BarToStackedBarMakesALogAxisLinear) {
  SetKind(1, 0);
  Axis log = AxisOf(3);
  log.present = 1;
  log.options = kAxisLog | kAxisValue;
  // On a logarithmic axis the bounds are exponents: 1 and 2 stand for 10 and 100, the values
  // expected once the axis is linear.
  log.minimum.set(1);
  log.maximum.set(2);
  StoreAxis(3, log);
  Axis automatic = AxisOf(1);
  automatic.present = 1;
  automatic.options = kAxisLog | kAxisValue | kAxisAutoMin;
  automatic.minimum.set(1);
  StoreAxis(1, automatic);
  ASSERT_EQ(ChangeChartType(1, kStackedBarKind), 0);
  Reload();
  EXPECT_TRUE(theGeneral.flags & kGeneralStacked);
  Axis a = AxisOf(3);
  EXPECT_FALSE(a.options & kAxisLog);
  EXPECT_TRUE(a.options & kAxisAutoMajor);
  EXPECT_DOUBLE_EQ(a.minimum.get(), 10.0);
  EXPECT_DOUBLE_EQ(a.maximum.get(), 100.0);
  EXPECT_DOUBLE_EQ(AxisOf(1).minimum.get(), 1.0);  // an automatic minimum keeps its exponent
}

TEST_F(KindChange, TheScriptEditsGoToTheNewKindsScript) {
  SetKind(1, 0x40);  // error bars on
  ASSERT_NE(GetScriptEntryPtr(2), nullptr);
  ASSERT_EQ(ChangeChartType(1, kColumnKind), 0);
  // Both charts' scripts and flags are judged after the change: the error bar flag must be gone
  // and kind 2 must have a script of its own.
  Reload();
  EXPECT_FALSE(theGeneral.flags & 0x40);  // columns take no error bars
  Handle mine = GetFormatHandle(kScriptContainer, 2, 0, 0, 0);
  ASSERT_NE(mine, nullptr);
  // Without this flag the loop would pass on a script that has no error bar entry at all. An entry
  // that is turned off keeps its number with the sign reversed, so 23 becomes -23.
  bool sawErrorBars = false;
  for (int32_t i = 0; i < ScriptCount(mine); i++)
    if (ScriptEntries(mine)[i].op == 23 || ScriptEntries(mine)[i].op == -23) {
      sawErrorBars = true;
      EXPECT_EQ(ScriptEntries(mine)[i].op, -23);
    }
  // The script was handed out as a handle of the caller's own, so it is released here.
  mem::DisposeHandle(mine);
  EXPECT_TRUE(sawErrorBars);
  EXPECT_EQ(GetFormatHandle(kScriptContainer, 1, 0, 0, 0), nullptr);  // the old kind's is untouched
}

TEST_F(KindChange, PieToStackedPieSquaresTheFrameAndClearsSliceOffsets) {
  SetKind(11, 0);
  // Two categories mean two offsets of 4 bytes from byte 32, which fills the 40-byte record
  // exactly.
  theNumCategories = 2;
  uint8_t face[40] = {};
  int32_t offset = 300;
  std::memcpy(face + 32, &offset, 4);
  std::memcpy(face + 36, &offset, 4);
  ASSERT_LE(SetFormat(-33, 2, 0, face, sizeof face), 0);
  // The frame is 20000 high and 50000 wide. Squaring keeps the left edge at 2000 and takes the
  // height as the width, so the right edge becomes 22000.
  ASSERT_EQ(SetPlotFrame(LargeRect{1000, 2000, 21000, 52000}), 0);
  ASSERT_EQ(ChangeChartType(1, kStackedPieKind), 0);
  Reload();
  EXPECT_EQ(int32_t(theChart.plotFrame.right), 2000 + 20000);
  ASSERT_EQ(GetFormat(-33, 2, 0, face, sizeof face), 0);
  std::memcpy(&offset, face + 32, 4);
  EXPECT_EQ(offset, 0);
}

// A kind whose format procedure fails: the change is refused whole.
int16_t FailingFormat() { return kChartNotScalable; }
// Only the first procedure is set, as the change is expected to stop there.
const ChartKindEntry kFailing{FailingFormat, nullptr, nullptr, nullptr};

TEST_F(KindChange, AFailedChangeLeavesTheChartAsItWas) {
  SetKind(2, 0x800);
  Handle before = ChartsFormatList();
  // The bytes are copied because the list could be altered in place: the same handle alone would
  // not prove that nothing changed.
  std::vector<char> bytes(*before, *before + mem::GetSize(before));
  SetChartKindEntry(kBarKind, &kFailing);
  EXPECT_EQ(ChangeChartType(1, kBarKind), kChartNotScalable);
  // The table outlives this test, so the override is withdrawn before the assertions, which may
  // return early.
  SetChartKindEntry(kBarKind, nullptr);
  Handle after = ChartsFormatList();
  ASSERT_EQ(after, before);
  ASSERT_EQ(mem::GetSize(after), int32_t(bytes.size()));
  EXPECT_EQ(std::memcmp(*after, bytes.data(), bytes.size()), 0);
  EXPECT_EQ(Reload().kind, 2);
  EXPECT_TRUE(AxisOf(1).options & kAxisValue);
}

TEST_F(KindChange, SwitchAxesKeepsTheHandleAndTradesTheAxes) {
  Axis one = AxisOf(1);
  one.minimum.set(7);
  StoreAxis(1, one);
  Handle list = theFormatList;
  ASSERT_EQ(SwitchAxes(), 0);
  // The contents trade places inside the same handle, so whoever holds the list needs no update.
  EXPECT_EQ(theFormatList, list);
  EXPECT_EQ(AxisOf(3).minimum.get(), 7.0);
  EXPECT_EQ(CopyFormats(list, 0, 1, list, 0, -5), 1);  // a record cannot become a container
}

}  // namespace
