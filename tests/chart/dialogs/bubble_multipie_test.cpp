// The bubble and multiple pie options: the size legend's choices and its
// axis line turned with the orientation, the automatic pie length and the
// length's limits, and how the dialogs look.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "chart/dialogs/bubble_multipie_dialogs.h"
#include "chart/dialogs/chart_dialog_driver.h"
#include "chart/dialogs/option_dialog_pattern.h"
#include "chart/dialogs/options_dispatch.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/round/bubble_kind.h"
#include "chart/kinds/round/install_round_kinds.h"
#include "chart/kinds/round/multi_pie.h"
#include "chart/objects/chart_element.h"
#include "tests/chart/dialogs/chart_dialog_fixture.h"
#include "ui/dialogs/counters.h"
#include "ui/dialogs/dialog_run.h"
#include "ui/dialogs/item_state.h"
#include "ui/dialogs/text_items.h"

namespace {

using chartdialogs::ChartDialogs;

// Checks the bubble and multiple pie option dialogs by storing a known options record, opening the
// dialog on it, calling item procedures by hand and reading the record back after a save. The
// round chart kinds are installed on top of the base setup, before any chart is made. The dialog
// is held in one member that is closed before the base teardown removes the chart.
struct BubbleMultiPie : ChartDialogs {
  void SetUp() override {
    ChartDialogs::SetUp();
    InstallRoundChartKinds();
  }
  void TearDown() override {
    Close();
    ChartDialogs::TearDown();
  }
  void Close() {
    if (dialog) CloseADialog(dialog);
    dialog = 0;
  }
  bool MakeSelected(ChartKind kind, int16_t series) { return MakeSelectedChart(kind, series); }
  // Reads the new chart's own record first and changes only the flags and the axis line, so the
  // other options keep the values the chart was made with.
  bool OpenBubble(uint32_t flags, const LargeRect& line) {
    if (!MakeSelected(kBubbleKind, 3)) return false;
    BubbleOptions b{};
    GetFormat(kBubbleOptionsItem, 0, 0, &b, sizeof b);
    b.flags = flags;
    b.axisLine = line;
    SetFormat(kBubbleOptionsItem, 0, 0, &b, sizeof b);
    dialog = Open(kBubbleOptionsDialog, &items);
    return InitBubbleOptionsDialog(items) == 1;
  }
  static BubbleOptions Bubble() {
    BubbleOptions b{};
    GetFormat(kBubbleOptionsItem, 0, 0, &b, sizeof b);
    return b;
  }
  WindowRef dialog = 0;
  DialogItemListH items;
};

// The second argument asks for a horizontal line. The flat line runs from 2000 to 6000, so its
// centre is 4000 and half its length 2000; turned upright it stands at 4000 and runs from -1000 to
// 3000. A line that already has the wanted direction comes back byte for byte.
TEST_F(BubbleMultiPie, TheLegendLineTurnsUprightAboutItsCentreOnlyWhenItMust) {
  const LargeRect flat{1000, 2000, 1000, 6000};  // no height: a horizontal line
  const LargeRect kept = TurnLegendLine(flat, true);
  EXPECT_EQ(std::memcmp(&flat, &kept, sizeof flat), 0) << "left as it is";
  const LargeRect upright = TurnLegendLine(flat, false);
  EXPECT_EQ(upright.top, 1000 - 2000);
  EXPECT_EQ(upright.bottom, 1000 + 2000);
  EXPECT_EQ(upright.left, 4000);
  EXPECT_EQ(upright.right, 4000);
  ASSERT_TRUE(OpenBubble(kBubbleLegendHorizontal, flat));
  SetItemValue(items, kBOVertical, 1);
  ClickItem(items, kBOVertical);
  EXPECT_FALSE(ItemIsOn(items, kBOHorizontal));
  ASSERT_EQ(SaveBubbleOptionsDialog(items, 1, Handle()), 1);
  // Equal left and right sides mean the saved line is upright: the save turned it to match the new
  // orientation.
  EXPECT_EQ(Bubble().axisLine.left, Bubble().axisLine.right);
  EXPECT_FALSE(Bubble().flags & kBubbleLegendHorizontal);
}

TEST_F(BubbleMultiPie, NoSizeLegendLeavesBothKindsOffAndItsButtonDisablesTheSideBySideBox) {
  ASSERT_TRUE(OpenBubble(kBubbleLegendHidden, LargeRect{0, 0, 0, 5000}));
  EXPECT_FALSE(ItemIsOn(items, kBOSizeAxis));
  EXPECT_FALSE(ItemIsOn(items, kBOSamples));
  EXPECT_TRUE(ItemIsOn(items, kBONone));
  // Opening with the legend hidden leaves kBOCentred enabled, while clicking kBONone further down
  // disables it. The two paths differ, and the test holds both.
  EXPECT_FALSE(ItemDisabled(items, kBOCentred));
  EXPECT_TRUE(ItemDisabled(items, kBOHorizontal));
  ClickItem(items, kBOSamples);
  EXPECT_FALSE(ItemDisabled(items, kBOHorizontal));
  // The stored flags held only kBubbleLegendHidden, so this box being on does not come from the
  // record.
  EXPECT_TRUE(ItemIsOn(items, kBOAutoSize));
  ClickItem(items, kBONone);
  EXPECT_TRUE(ItemDisabled(items, kBOCentred));
  ASSERT_EQ(SaveBubbleOptionsDialog(items, 1, Handle()), 1);
  EXPECT_TRUE(Bubble().flags & kBubbleLegendHidden);
}

TEST_F(BubbleMultiPie, AutomaticLengthShowsTheRootOfTheSeriesCountAndTheLengthFitsItsField) {
  ASSERT_TRUE(MakeSelected(kMultiPieKind, 10));
  MultiPieOptions o{};
  GetFormat(kMultiPieOptionsItem, 0, 0, &o, sizeof o);
  // The automatic flag is cleared and the length set to 7, so the 3 seen later can only come from
  // the click. The root of 10 series is about 3.16, shown as 3.
  o.flags &= ~uint32_t(kMultiPieAutoLength);
  o.length = 7;
  SetFormat(kMultiPieOptionsItem, 0, 0, &o, sizeof o);
  dialog = Open(kMultiPieOptionsDialog, &items);
  ASSERT_EQ(InitMultiPieOptionsDialog(items), 1);
  EXPECT_TRUE(ctl::IsControlActive(ItemControlByID(items, 112)));
  SetItemValue(items, kMPAutoLength, 1);
  ClickItem(items, kMPAutoLength);
  double length = 0;
  GetCounterValue(items, kMPLength, &length);
  EXPECT_EQ(length, 3);
  EXPECT_FALSE(ctl::IsControlActive(ItemControlByID(items, 112)));
  // Read before any save: the click procedure itself writes the new length into the record.
  GetFormat(kMultiPieOptionsItem, 0, 0, &o, sizeof o);
  EXPECT_EQ(o.length, 3) << "stored at once";
  // The values just outside both ends of the range, 1 to 32767; CheckCounter answers 0 for each.
  for (const char* text : {"32768", "0"}) {
    const std::string t = text;
    unsigned char p[16] = {uint8_t(t.size())};
    std::memcpy(p + 1, t.data(), t.size());
    SetNewText(items, kMPLength, p);
    EXPECT_EQ(CheckCounter(items, kMPLength), 0) << text;
  }
  double most = kLongestPieRow;
  SetCounterValue(items, kMPLength, &most);
  // The automatic box is still on, yet the save stores the length in the field and not the root
  // again.
  ASSERT_EQ(SaveMultiPieOptionsDialog(items, 1, Handle()), 1);
  GetFormat(kMultiPieOptionsItem, 0, 0, &o, sizeof o);
  EXPECT_EQ(o.length, 32767);
}

TEST_F(BubbleMultiPie, TheOptionsCommandReachesBothAndTheyLookRight) {
  EXPECT_NE(OptionsDialogFor(kBubbleKind), nullptr);
  EXPECT_NE(OptionsDialogFor(kMultiPieKind), nullptr);
  ASSERT_TRUE(OpenBubble(kBubbleLegendSamples | kBubbleFrameAutoSize, LargeRect{0, 0, 0, 5000}));
  ExpectDialogLike(dialog, "bubble_options");
  Close();
  ASSERT_TRUE(MakeSelected(kMultiPieKind, 4));
  dialog = Open(kMultiPieOptionsDialog, &items);
  ASSERT_EQ(InitMultiPieOptionsDialog(items), 1);
  ExpectDialogLike(dialog, "multipie_options");
}

}  // namespace
