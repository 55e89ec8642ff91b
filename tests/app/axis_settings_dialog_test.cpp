// Chart > Axis Settings… on a chart page: its pop-ups carry the chart's
// submenus and open the dialogs they name (answered as a user answers
// them); Cancel restores the chart's format list byte for byte (redrawing
// only when something changed), OK keeps it.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "app/axis_settings_dialog.h"
#include "app/chart_menu.h"
#include "app/menu_bars.h"
#include "chart/dialogs/value_axis_dialog.h"
#include "chart/engine/current_chart.h"
#include "foundation/chart_kinds.h"
#include "chart/engine/chart_selection.h"
#include "chart/engine/format_list.h"
#include "chart/objects/chart_element.h"
#include "chart/objects/chart_undo.h"
#include "foundation/handles.h"
#include "platform/controls/controls.h"
#include "platform/events/input.h"
#include "platform/events/timers.h"
#include "platform/memory/fourcc.h"
#include "platform/memory/procs.h"
#include "tests/chart/objects/chart_page_fixture.h"
#include "tests/support/dialog_script.h"
#include "ui/dialogs/dialog_items.h"
#include "ui/dialogs/dialog_run.h"
#include "ui/dialogs/item_state.h"
#include "ui/windows/undo.h"
#include "tests/support/dialog_flippers.h"

namespace {

namespace ds = dialogscript;

int rebuilds = 0;
std::function<void(WindowRef, DialogItemListH)> answer;
bool answered = false;

void RunAnswer(EventLoopTimerRef, void*) {
  WindowRef dialog = win::GetModalWindow();
  if (!dialog || answered) return;
  answered = true;
  ev::RunUntilIdle();
  answer(dialog, DialogItemsOf(dialog));
}

void Press(uint16_t code, char c) {
  ev::PostKeyDown(code, c, 0);
  ev::PostKeyUp(code, c, 0);
}

class AxisSettings : public chartpage::ChartOnPage {
 protected:
  void SetUp() override {
    ChartOnPage::SetUp();
    InstallDialogFlippers();   // as the program's start-up does
    rebuilds = 0;
    real = ChartShowServicesNow();
    ChartShowServices show = real;
    show.updateOne = [](WindowRef, int16_t, int16_t) -> int16_t { return int16_t(++rebuilds); };
    SetChartShowServices(&show);
    axes = menus::NewMenu(152, "Axes");
    grids = menus::NewMenu(154, "Grid Lines");
    labels = menus::NewMenu(153, "Labels");
    saved[0] = gAxisSubMenu, saved[1] = gGridSubMenu, saved[2] = gLabelsSubMenu;
    gAxisSubMenu = axes, gGridSubMenu = grids, gLabelsSubMenu = labels;
  }
  void TearDown() override {
    gAxisSubMenu = saved[0], gGridSubMenu = saved[1], gLabelsSubMenu = saved[2];
    SetChartShowServices(nullptr);
    menus::DisposeMenu(axes);
    menus::DisposeMenu(grids);
    menus::DisposeMenu(labels);
    ChartOnPage::TearDown();
  }
  void Chart(ChartKind kind) {
    FillSheet();
    ASSERT_EQ(MakeChart(kind), 1);
    int16_t n = -1;
    ASSERT_NE(ChartElement(chartId, &n), nullptr);
    SelectChart(window, PageTable(), n);
    ASSERT_EQ(ChartMenuCheck(), 1);
  }
  int16_t Run(std::function<void(WindowRef, DialogItemListH)> a) {
    answer = std::move(a);
    answered = false;
    EventLoopTimerRef timer = 0;
    ev::InstallEventLoopTimer(0, 0, RunAnswer, nullptr, &timer);
    int16_t result = MultiMenuDo(FourCC("CSTA"));
    ev::RemoveEventLoopTimer(timer);
    EXPECT_TRUE(answered);
    return result;
  }
  // The pop-up's entry chosen as the control leaves it, then its procedure.
  static void Choose(DialogItemListH items, int16_t item, int16_t entry) {
    DialogItem* it = ItemOf(items, item);
    ctl::SetControlValue(it->control, entry + 1);
    procs::Get<int16_t(DialogItemListH, int16_t, WindowClickParams*)>(it->clickProc)(items, item, nullptr);
  }
  // The first axis entry chosen, the value axis dialog it opens answered
  // with a new maximum and OK.
  static void ChooseAndChangeTheValueAxis(DialogItemListH items) {
    ds::Answer({[](DialogItemListH dialog) { EXPECT_EQ((*dialog)->dialogNumber, kValueAxisDialogId); },
                ds::Type(kVAMax, "500"), ds::PressReturn()},
               [&] { Choose(items, kAxisSettingsAxes, 1); });
  }
  // The stored maximum of the chart's first value axis.
  double ValueMaximum() const {
    ForgetCurrentChart();
    SetFormatGlobals(chartId);
    Axis a{};
    EXPECT_LE(GetFormat(-2, FindAxis(kAxisValue, 0), 0, &a, sizeof a), 0);
    ForgetCurrentChart();
    return a.maximum.get();
  }
  // The chart's whole format list as stored.
  std::string Format() const {
    Handle h = SaveChartsFormat(chartId);
    EXPECT_TRUE(h);
    std::string bytes = h ? std::string(*h, size_t(mem::GetSize(h))) : std::string();
    DeleteHandle(h);
    return bytes;
  }
  ChartShowServices real{};   // the chart's own rebuild, before the counting one
  MenuRef axes = 0, grids = 0, labels = 0;
  MenuRef saved[3] = {};
};

TEST_F(AxisSettings, CancelRestoresTheFormatAndRedrawsOnlyAfterAChange) {
  Chart(kBarKind);
  const double before = ValueMaximum();
  ASSERT_NE(before, 500);
  EXPECT_EQ(Run([](WindowRef, DialogItemListH items) {
              EXPECT_GT(menus::CountMenuItems(ctl::GetControlMenu(ItemOf(items, kAxisSettingsAxes)->control)), 1);
              ChooseAndChangeTheValueAxis(items);
              Press(53, 27);
            }),
            0);
  EXPECT_EQ(ValueMaximum(), before) << "Cancel puts the saved format back";
  EXPECT_EQ(rebuilds, 1) << "and redraws the changed chart";

  EXPECT_EQ(Run([](WindowRef, DialogItemListH) { Press(53, 27); }), 0);
  EXPECT_EQ(rebuilds, 1) << "no change, no redraw";
}

// With the chart's own rebuild, Cancel leaves the whole format as it was
// before the dialog opened, after a change and without one.
TEST_F(AxisSettings, CancelLeavesTheWholeFormatAsItWas) {
  SetChartShowServices(&real);
  Chart(kBarKind);
  const std::string format = Format();
  EXPECT_EQ(Run([](WindowRef, DialogItemListH items) {
              ChooseAndChangeTheValueAxis(items);
              Press(53, 27);
            }),
            0);
  EXPECT_TRUE(Format() == format) << "the rebuild after Cancel clears what the change marked";
  EXPECT_EQ(Run([](WindowRef, DialogItemListH) { Press(53, 27); }), 0);
  EXPECT_TRUE(Format() == format) << "nothing changed: no rebuild is left pending in the format";
}

TEST_F(AxisSettings, OkKeepsTheChangeAsOneUndoStep) {
  Chart(kBarKind);
  EXPECT_EQ(Run([](WindowRef, DialogItemListH items) {
              ChooseAndChangeTheValueAxis(items);
              Press(36, '\r');
            }),
            1);
  EXPECT_EQ(ValueMaximum(), 500);
  EXPECT_EQ(rebuilds, 1);
  EXPECT_NE(state()->undoRecord.ref, 0u);
}

TEST_F(AxisSettings, PolarChartsHaveNoLabelPopup) {
  Chart(kBarKind);
  reinterpret_cast<General*>(ChartStuff)->kind = StoredChartKind(kPolarKind);   // the selection read as a polar chart
  Run([](WindowRef, DialogItemListH items) {
    EXPECT_FALSE(ctl::IsControlActive(ItemOf(items, kAxisSettingsLabels)->control));
    EXPECT_TRUE(ctl::IsControlActive(ItemOf(items, kAxisSettingsAxes)->control));
    Press(53, 27);
  });
}

}  // namespace
