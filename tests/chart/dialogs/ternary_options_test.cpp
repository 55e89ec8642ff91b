// The ternary options: the corner pop-up's pictures and what OK stores,
// the sides' direction kept as a flag, and how the dialog looks.
#include <gtest/gtest.h>

#include "chart/dialogs/chart_dialog_driver.h"
#include "chart/dialogs/dialog_records.h"
#include "chart/dialogs/option_dialog_pattern.h"
#include "chart/dialogs/options_dispatch.h"
#include "chart/dialogs/ternary_options_dialog.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/round/install_round_kinds.h"
#include "chart/kinds/round/ternary_chart.h"
#include "platform/menus/menus.h"
#include "tests/chart/dialogs/chart_dialog_fixture.h"
#include "ui/dialogs/dialog_run.h"
#include "ui/dialogs/item_state.h"
#include "ui/menus/custom_menus.h"

namespace {

using chartdialogs::ChartDialogs;

// Each test opens the dialog on a selected ternary chart, sets items, saves, and reads the stored
// formats back.
struct TernaryOptionsTest : ChartDialogs {
  void SetUp() override {
    ChartDialogs::SetUp();
    InstallRoundChartKinds();
  }
  void TearDown() override {
    // Disposing needs the items, so it comes before the close. A test that does both itself must
    // set dialog to 0, or they would run twice.
    if (dialog) {
      DisposeTernaryOptionsDialog(items);
      CloseADialog(dialog);
    }
    ChartDialogs::TearDown();
  }
  // If the chart can't be made, dialog stays 0 and TearDown has nothing to close.
  bool OpenFor(ChartKind kind) {
    if (!MakeSelectedChart(kind, 3)) return false;
    dialog = Open(kTernaryOptionsDialog, &items);
    return InitTernaryOptionsDialog(items) == 1;
  }
  static TernaryOptions Stored() {
    TernaryOptions t{};
    GetFormat(kTernaryOptionsItem, 0, 0, &t, sizeof t);
    return t;
  }
  WindowRef dialog = 0;
  DialogItemListH items;
};

TEST_F(TernaryOptionsTest, TheFourthCornerOrderIsStoredAndShowsItsPicture) {
  ASSERT_TRUE(OpenFor(kTernaryKind));
  MenuRef menu = menus::GetMenuHandle(kTernaryCornerMenu);
  ASSERT_NE(menu, 0u);
  // Three corners can be assigned in 3 * 2 * 1 = 6 orders, one menu item for each.
  EXPECT_EQ(menus::CountMenuItems(menu), 6);
  ASSERT_TRUE(Find_MyMenu(menu));
  SetItemValue(items, kTOCorners, 4);
  SetItemValue(items, kTOCornerTitles, 1);
  SetItemValue(items, kTOSideTitles, 0);
  SetItemValue(items, kTOTicksAcross, 0);
  ASSERT_EQ(SaveTernaryOptionsDialog(items, 1, Handle()), 1);
  const TernaryOptions t = Stored();
  // The menu's item number is stored unchanged, counted from 1.
  EXPECT_EQ(t.assignment, 4);
  EXPECT_TRUE(t.flags & kTernaryCornerTitles);
  // The flag has the opposite sense to the check: kTOTicksAcross at 0 is stored as flat ticks.
  EXPECT_TRUE(t.flags & kTernaryFlatTicks);
  // The picture is compared while the dialog and its menu still exist.
  ExpectDialogLike(dialog, "ternary_options");  // the pop-up shows 'ICN#' 4033
  DisposeTernaryOptionsDialog(items);
  EXPECT_EQ(menus::GetMenuHandle(kTernaryCornerMenu), 0u) << "the menu leaves with the dialog";
  CloseADialog(dialog);
  dialog = 0;
}

TEST_F(TernaryOptionsTest, TheSidesDirectionIsAFlagAndBothKindsReachTheDialog) {
  ASSERT_TRUE(OpenFor(kTernary2Kind));
  EXPECT_TRUE(ItemIsOn(items, kTOClockwise));
  // Both direction items are set by hand, since each call names just one of them.
  SetItemValue(items, kTOCounterClockwise, 1);
  SetItemValue(items, kTOClockwise, 0);
  ASSERT_EQ(SaveTernaryOptionsDialog(items, 1, Handle()), 1);
  // The direction is kept in the chart's general format, not in the ternary record that Stored
  // reads, and counterclockwise is the switched state.
  General g{};
  GetFormat(kFIGeneral, 0, 0, &g, sizeof g);
  EXPECT_TRUE(g.flags & kGFSwitched);
  EXPECT_NE(OptionsDialogFor(kTernaryKind), nullptr);
  EXPECT_NE(OptionsDialogFor(kTernary2Kind), nullptr);
}

}  // namespace
