// Every picture pop-up of the chart dialogs opens its menu when clicked, as a
// user clicks it: the click goes through the dialog kit to the item, the
// menu opens, a press on one of its entries chooses it, and the item keeps
// the choice.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "chart/dialogs/chart_dialog_driver.h"
#include "chart/dialogs/labels_3d_dialog.h"
#include "chart/dialogs/cube_diagrams.h"
#include "chart/engine/chart_state.h"
#include "chart/kinds/3d/install_kinds.h"
#include "chart/kinds/round/install_round_kinds.h"
#include "chart/dialogs/ternary_options_dialog.h"
#include "chart/dialogs/ticks_grids_3d_dialog.h"
#include "chart/dialogs/ticks_grids_dialog.h"
#include "chart/dialogs/time_line_dialogs.h"
#include "chart/kinds/round/ternary_chart.h"
#include "chart/kinds/special/install_special_kinds.h"
#include "chart/kinds/special/time_line_records.h"
#include "platform/events/events.h"
#include "platform/events/input.h"
#include "platform/menus/menu_events.h"
#include "platform/menus/menu_tracking.h"
#include "platform/menus/menus.h"
#include "tests/chart/dialogs/open_dialog_fixture.h"
#include "tests/support/popup_press.h"
#include "tests/support/window_images.h"
#include "ui/dialogs/dialog_run.h"

namespace {

using chartdialogs::OpenDialogs;

using popuppress::PressAnEntry;

struct Case {
  const char* dialog;
  ChartKind kind;
  int16_t is3D, axis, number;
  ChartDialogInit init;
  ChartDialogDispose dispose;
  std::vector<int16_t> items;
};

// Each dialog with its picture pop-ups, on a chart of a kind that offers it.
const Case kCases[] = {
    {"TicksAndGrids", kColumnKind, 0, 1, kTicksGridsDialog, InitValueTicksGridsDialog, DisposeValueTickGridsDialog, {5, 6}},
    {"ThreeDTicksAndGrids", k3DColumnKind, 1, 1, kTicksGrids3DDialog, InitTicksGridsDialog3D, DisposeTicksGridsDialog3D, {7}},
    {"ThreeDAxisLabels", k3DColumnKind, 1, 3, kLabels3DDialogId, Init3DLabelsDialog, Dispose3dLabelsDialog, {9}},
    {"EventTicks", kTimeLineKind, 0, 1, kEventTickDialogId, InitEventTickDialog, DisposeEventTickDialog, {5}},
    {"TernaryOptions", kTernaryKind, 0, 1, kTernaryOptionsDialog, InitTernaryOptionsDialog,
     DisposeTernaryOptionsDialog, {14}},
};

struct PopupsOpen : OpenDialogs, ::testing::WithParamInterface<Case> {
  void SetUp() override {
    OpenDialogs::SetUp();
    InstallSpecialChartKinds();
    InstallThreeDimensionalKinds();
    InstallRoundChartKinds();
  }
  void TearDown() override {
    OpenDialogs::TearDown();
    popuppress::ForgetPresses();
    RemoveRoundChartKinds();
    RemoveThreeDimensionalKinds();
    RemoveSpecialChartKinds();
    gl_is3D = 0;
    gl_currentOrientation = 1;
  }
};

TEST_P(PopupsOpen, EachPicturePopupOpensItsMenuAndKeepsTheChoice) {
  const Case& c = GetParam();
  ASSERT_TRUE(MakeSelectedChart(c.kind, 3));
  gl_is3D = c.is3D;
  gl_currentOrientation = c.axis;
  ASSERT_TRUE(OpenDialog(c.number, c.init, c.dispose));
  win::MoveWindow(dialog, 100, 80, false);  // where the menus' screen shows it whole
  ShowADialog(dialog);
  menus::SetNextInputSource(PressAnEntry);
  for (int16_t item : c.items) {
    SCOPED_TRACE("item " + std::to_string(item));
    popuppress::ClickAndExpectTheChoiceKept(items, item);
  }
}

INSTANTIATE_TEST_SUITE_P(ChartDialogs, PopupsOpen, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.dialog); });

}  // namespace
