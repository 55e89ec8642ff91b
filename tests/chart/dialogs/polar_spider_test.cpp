// The polar and spider options: what a partial circle enables, the
// connect box's companion, the spider's exclusive data-only choice, the
// distances kept when untouched, and how the dialogs look.
#include <gtest/gtest.h>

#include "chart/dialogs/chart_dialog_driver.h"
#include "chart/dialogs/dialog_records.h"
#include "chart/dialogs/option_dialog_pattern.h"
#include "chart/dialogs/options_dispatch.h"
#include "chart/dialogs/polar_spider_options_dialogs.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/engine/build_state.h"
#include "chart/kinds/round/install_round_kinds.h"
#include "chart/kinds/round/polar_chart.h"
#include "chart/kinds/round/spider_chart.h"
#include "chart/objects/chart_element.h"
#include "tests/chart/dialogs/chart_dialog_fixture.h"
#include "ui/dialogs/counters.h"
#include "ui/dialogs/dialog_run.h"
#include "ui/dialogs/item_state.h"

namespace {

using chartdialogs::ChartDialogs;

// Opens the polar and spider options on freshly made charts, changes items and checks both the
// dialog's state and the records saved from it. Each opener prepares the chart's data first,
// because the dialog's setup decides from that data what to enable and show. Saving leaves the
// dialog open, so a test can save, change an item and save again. The round chart kinds and the
// spider's axis step must be installed before a chart is made.
struct PolarSpider : ChartDialogs {
  void SetUp() override {
    ChartDialogs::SetUp();
    InstallRoundChartKinds();
    // The spider's axis formats, a build step the program installs with the others.
    BuildSteps().makeSpiderAxisFormats = MakeSpiderAxisFormats;
  }
  // The build step is a shared hook, so it is cleared again to keep later tests from running it.
  void TearDown() override {
    Close();
    BuildSteps().makeSpiderAxisFormats = nullptr;
    ChartDialogs::TearDown();
  }
  void Close() {
    if (dialog) CloseADialog(dialog);
    dialog = 0;
  }
  bool MakeSelected(ChartKind kind) { return MakeSelectedChart(kind, kind == kPolarKind ? 2 : 3); }
  // Reads the axis, changes its two ends and writes it back, which leaves its other settings
  // alone. This happens before the dialog opens, since the setup looks at the range.
  bool OpenPolar(double minimum, double maximum) {
    if (!MakeSelected(kPolarKind)) return false;
    Axis a = ReadAxis(1);
    a.minimum.set(minimum);
    a.maximum.set(maximum);
    WriteAxis(1, a);
    dialog = Open(kPolarOptionsDialog, &items);
    return InitPolarOptionsDialog(items) == 1;
  }
  // With no options given, the spider chart keeps those it was made with; otherwise the given
  // record replaces them before the dialog opens.
  bool OpenSpider(const SpiderOptions* stored = nullptr) {
    if (!MakeSelected(kSpiderKind)) return false;
    if (stored) SetFormat(kSpiderOptionsItem, 0, 0, stored, sizeof *stored);
    dialog = Open(kSpiderOptionsDialog, &items);
    return InitSpiderOptionsDialog(items) == 1;
  }
  static SpiderOptions Spider() {
    SpiderOptions s{};
    GetFormat(kSpiderOptionsItem, 0, 0, &s, sizeof s);
    return s;
  }
  WindowRef dialog = 0;
  DialogItemListH items;
};

TEST_F(PolarSpider, OnlyPartOfACircleOffersTheAxesAlongItsEndAngles) {
  struct Case {
    double minimum, maximum;
    // What counts is the span and not the end value: -90 to 270 covers 270 + 90 = 360 degrees, a
    // full circle, so the end angles are not offered, while 0 to 180 covers half and they are.
    bool offered;
  } const kCases[] = {{0, 360, false}, {0, 180, true}, {-90, 270, false}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.maximum);
    ASSERT_TRUE(OpenPolar(c.minimum, c.maximum));
    EXPECT_EQ(!ItemDisabled(items, kPOFirstAngle), c.offered);
    EXPECT_EQ(!ItemDisabled(items, kPOLastAngle), c.offered);
    Close();
  }
}

TEST_F(PolarSpider, AcrossMissingValuesIsKeptWhileTheConnectBoxIsOff) {
  ASSERT_TRUE(OpenPolar(0, 360));
  SetItemValue(items, kPOConnected, 1);
  // The click does not toggle the box; it reacts to the value already set, so SetItemValue has to
  // come first.
  ClickItem(items, kPOConnected);
  SetItemValue(items, kPOAcrossMissing, 1);
  SetItemValue(items, kPOConnected, 0);
  ClickItem(items, kPOConnected);
  EXPECT_TRUE(ItemDisabled(items, kPOAcrossMissing));
  // The companion box is dimmed but keeps its mark, and the save below stores that mark even
  // though connecting is off.
  EXPECT_TRUE(ItemIsOn(items, kPOAcrossMissing));
  SetItemValue(items, kPOBottom, 1);
  ASSERT_EQ(SavePolarOptionsDialog(items, 1, Handle()), 1);
  // The two connecting flags are kept in the chart's general record, while the choice for the
  // bottom goes into the polar record.
  General g{};
  GetFormat(kFIGeneral, 0, 0, &g, sizeof g);
  EXPECT_TRUE(g.flags & kGFAcrossMissing);
  EXPECT_FALSE(g.flags & kGFConnected);
  PolarOptions p{};
  GetFormat(kPolarOptionsItem, 0, 0, &p, sizeof p);
  EXPECT_TRUE(p.flags & 0x1);
}

TEST_F(PolarSpider, AnUntouchedSpiderKeepsBothDistances) {
  SpiderOptions s{};
  // Distances are stored in 256ths of a point. A trip through whole points would turn 1000 into
  // 1024 (4 x 256) and 300 into 256, so unchanged values must survive the save exactly.
  s.separatorHalf = 1000;  // not whole points
  s.labelPush = 300;
  s.startAngle.set(0);
  ASSERT_TRUE(OpenSpider(&s));
  ASSERT_EQ(SaveSpiderOptionsDialog(items, 1, Handle()), 1);
  EXPECT_EQ(Spider().separatorHalf, 1000);
  EXPECT_EQ(Spider().labelPush, 300);
  double twelve = 12;
  // Once the counter is changed, its value is what gets stored: 12 points become 3072.
  SetCounterValue(items, kSOSecondDistance, &twelve);
  ASSERT_EQ(SaveSpiderOptionsDialog(items, 1, Handle()), 1);
  EXPECT_EQ(Spider().labelPush, 12 * 256);
}

TEST_F(PolarSpider, DataPartsOnlyAndTheSpidersFrameExcludeEachOther) {
  ASSERT_TRUE(OpenSpider());
  // These boxes are turned on first, so that finding them off later shows that the data-only
  // choice cleared them.
  for (int16_t i : {kSOArrows, kSOLabels, kSOAxes, kSOBack}) SetItemValue(items, i, 1);
  SetItemValue(items, kSODataOnly, 1);
  ClickItem(items, kSODataOnly);
  for (int16_t i : {kSOArrows, kSOLabels, kSOCategoryGrid, kSOMajorGrid, kSOMinorGrid, kSOAxes, kSOBack})
    EXPECT_FALSE(ItemIsOn(items, i)) << i;
  // The exclusion works in the other direction too: turning on one part of the frame takes the
  // data-only mark away.
  SetItemValue(items, kSOMajorGrid, 1);
  ClickItem(items, kSOMajorGrid);
  EXPECT_FALSE(ItemIsOn(items, kSODataOnly));
  SetItemValue(items, kSOCounterClockwise, 1);
  ClickItem(items, kSOCounterClockwise);
  EXPECT_FALSE(ItemIsOn(items, kSOClockwise));
  ASSERT_EQ(SaveSpiderOptionsDialog(items, 1, Handle()), 1);
  EXPECT_TRUE(Spider().flags & kSpiderCounterClockwise);
  EXPECT_TRUE(Spider().flags & kSpiderMajorRings);
  EXPECT_TRUE(Spider().flags & kSpiderNoMaximumLabels);
}

TEST_F(PolarSpider, TheOptionsCommandReachesBothAndTheyLookRight) {
  EXPECT_EQ(OptionsDialogFor(kPolarKind) != nullptr, true);
  EXPECT_EQ(OptionsDialogFor(kSpiderKind) != nullptr, true);
  // Half a circle is used so that the picture shows the end-angle boxes enabled.
  ASSERT_TRUE(OpenPolar(0, 180));
  ExpectDialogLike(dialog, "polar_options");
  Close();
  ASSERT_TRUE(OpenSpider());
  ExpectDialogLike(dialog, "spider_options");
}

}  // namespace
