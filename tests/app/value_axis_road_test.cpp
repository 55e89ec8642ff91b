// The value axis dialog from a user's seat, through the shell: a column
// chart of 3 series x 6 categories, the chart menu's Axes > value axis
// (the submenu's first entry) answered with 0 to 200 by 50 and OK, then
// Undo, then Show followed by Cancel.
#include <gtest/gtest.h>

#include "app/axis_menus.h"
#include "app/menu_bars.h"
#include "app/chart_menu.h"
#include "chart/dialogs/value_axis_dialog.h"
#include "chart/engine/chart_selection.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/current_chart.h"
#include "chart/engine/format_list.h"
#include "chart/objects/chart_element.h"
#include "tests/app/chart_road_fixture.h"
#include "tests/support/dialog_script.h"

namespace {

using filetest::Command;
namespace ds = dialogscript;

struct ValueAxisRoad : roadtest::SelectedChartRoad {
  Axis ValueAxis() const {
    Axis a{};
    EXPECT_EQ(SetFormatGlobals(id_), 0);
    EXPECT_LE(GetFormat(-2, 1, 0, &a, sizeof a), 0);
    return a;
  }
  // Axes > the value axis, the submenu's first entry, answered by the steps.
  static void ValueAxisCommand(const std::vector<ds::Step>& steps) {
    ASSERT_EQ(BuildAxisOptionsMenus(gAxisSubMenu, gGridSubMenu, gLabelsSubMenu), 1);
    ASSERT_TRUE(menus::IsMenuItemEnabled(gAxisSubMenu, 1));
    ds::Answer(steps, [] { HandleAxisSubMenu(1); });
  }
};

TEST_F(ValueAxisRoad, ZeroToTwoHundredByFiftyRebuildsOnceAndUndoPutsTheScaleBack) {
  const Axis before = ValueAxis();
  ExpectWindowLike("value_axis_road_before");
  ValueAxisCommand({ds::Type(kVAMin, "0"), ds::Type(kVAMax, "200"), ds::Type(kVAMajor, "50"), ds::PressReturn()});
  Axis a = ValueAxis();
  EXPECT_EQ(a.minimum.get(), 0);
  EXPECT_EQ(a.maximum.get(), 200);
  EXPECT_EQ(a.majorStep.get(), 50);
  EXPECT_EQ(Rebuilds(), 1);
  ExpectWindowLike("value_axis_road_after");
  ASSERT_TRUE(Enabled(FourCC("undo")));
  ASSERT_EQ(Command(FourCC("undo")), ev::kNoErr);
  a = ValueAxis();
  EXPECT_EQ(a.maximum.get(), before.maximum.get());
  EXPECT_EQ(a.majorStep.get(), before.majorStep.get());
}

TEST_F(ValueAxisRoad, ShowThenCancelLeavesTheScaleAsItWas) {
  const Axis before = ValueAxis();
  ValueAxisCommand({ds::Type(kVAMax, "500"), ds::Click(kVAShow), [this](DialogItemListH) {
                      EXPECT_EQ(ValueAxis().maximum.get(), 500);
                    }, ds::Click(2)});
  const Axis a = ValueAxis();
  EXPECT_EQ(a.maximum.get(), before.maximum.get());
  EXPECT_EQ(+a.options, +before.options);
  EXPECT_GE(Rebuilds(), 2);  // the Show and the rebuild that takes it back
}

}  // namespace
