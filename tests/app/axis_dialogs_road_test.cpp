// The axis dialogs of part two through the shell: on a column chart of 3
// series x 6 categories, Axes > the category axis crossing halfway up
// in reverse order, Labels > the value axis with its labels at 45 degrees,
// and Axes > the value axis with a break from 40 to 60 per cent of its
// scale from its Axis Break button; each OK rebuilds the chart once.
#include <gtest/gtest.h>

#include "app/axis_menus.h"
#include "app/chart_menu.h"
#include "app/menu_bars.h"
#include "chart/axes/axis_records.h"
#include "chart/dialogs/axis_break_dialog.h"
#include "chart/dialogs/category_axis_dialog.h"
#include "chart/dialogs/dialog_records.h"
#include "chart/dialogs/label_options_dialog.h"
#include "chart/dialogs/value_axis_dialog.h"
#include "chart/engine/chart_selection.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/current_chart.h"
#include "chart/engine/format_list.h"
#include "chart/objects/chart_element.h"
#include "tests/app/chart_road_fixture.h"
#include "tests/support/dialog_script.h"
#include "ui/dialogs/counters.h"
#include "ui/dialogs/item_state.h"
#include "ui/dialogs/text_items.h"

namespace {

using filetest::Command;
namespace ds = dialogscript;

struct AxisDialogsRoad : roadtest::SelectedChartRoad {
  void SetUp() override {
    SelectedChartRoad::SetUp();
    ASSERT_EQ(BuildAxisOptionsMenus(gAxisSubMenu, gGridSubMenu, gLabelsSubMenu), 1);
  }
  Axis AxisRecord(int16_t axis) const {
    Axis a{};
    EXPECT_EQ(SetFormatGlobals(id_), 0);
    EXPECT_LE(GetFormat(-2, axis, 0, &a, sizeof a), 0);
    return a;
  }
};

// The column chart's submenus list the value axis first, the category axis
// second.
constexpr int16_t kValueEntry = 1, kCategoryEntry = 2;

TEST_F(AxisDialogsRoad, CategoryCrossingLabelAngleAndBreakEachRebuildTheChartOnce) {
  // Halfway up the value axis's scale, whatever the data made it.
  double middle = 0;
  ds::Answer({ds::Click(kCAAtValue),
              [&](DialogItemListH items) {
                const CounterRecord& c =
                    *reinterpret_cast<const CounterRecord*>(*Handle(ItemOf(items, kCAValue)->dataHandle));
                middle = (c.maximum + c.minimum) / 2;
                SetCounterValue(items, kCAValue, &middle);
                SaveTextItem(items, kCAValue);
              },
              ds::Click(kCAReverse), ds::PressReturn()},
             [] { HandleAxisSubMenu(kCategoryEntry); });
  EXPECT_EQ(Rebuilds(), 1);
  const Axis category = AxisRecord(3);
  EXPECT_TRUE(category.options & kAFAtValue);
  EXPECT_TRUE(category.options & kAFReversed);
  EXPECT_EQ(AxisRecord(1).crossing.get(), middle);
  ExpectWindowLike("axis_dialogs_road_crossing");

  ds::Answer({[](DialogItemListH items) { SetItemValue(items, kLOLabelRotation, 6); },
              ds::Type(kLOLabelAngle, "45"), ds::PressReturn()},
             [] { HandleLabelSubMenu(kValueEntry); });
  EXPECT_EQ(Rebuilds(), 2);
  LabelInfo info{};
  ASSERT_LE(GetFormat(kLabelInfoItem, 1, 0, &info, sizeof info), 0);
  EXPECT_EQ(info.tickRotation, 145);
  ExpectWindowLike("axis_dialogs_road_labels");

  // A break from 40 to 60 per cent of the scale.
  double begin = 0, end = 0;
  ds::Answer({ds::Click(kVABreak),
              [&](DialogItemListH items) {
                SetItemValue(items, kABUse, 1);
                UseBreakClick(items, kABUse, nullptr);
                const CounterRecord& c =
                    *reinterpret_cast<const CounterRecord*>(*Handle(ItemOf(items, kABEnd)->dataHandle));
                begin = c.minimum + 0.4 * (c.maximum - c.minimum);
                end = c.minimum + 0.6 * (c.maximum - c.minimum);
                SetCounterValue(items, kABBegin, &begin);
                SaveTextItem(items, kABBegin);
                SetCounterValue(items, kABEnd, &end);
                SaveTextItem(items, kABEnd);
              },
              ds::PressReturn(), ds::PressReturn()},
             [] { HandleAxisSubMenu(kValueEntry); });
  EXPECT_EQ(Rebuilds(), 3);
  EXPECT_EQ(AxisRecord(1).broken, 1);
  AxisBreak b{};
  ASSERT_LE(GetFormat(kAxisBreakItem, 1, 0, &b, sizeof b), 0);
  EXPECT_EQ(b.start.get(), begin);
  EXPECT_EQ(b.end.get(), end);
  ExpectWindowLike("axis_dialogs_road_break");
}

}  // namespace
