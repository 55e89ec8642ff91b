// The chart option dialogs through the shell: the column chart of 3 series
// x 6 categories changed to a stacked column chart; Chart > Chart Options
// with Percentage on and, from its Placement button, a category handle
// dragged, OK, OK: one rebuild, the value axis from 0 to 1, and one Undo
// gives the chart back; Chart > Depth on, and undone (depth and an overlay
// exclude each other); Chart > Overlay with a line overlay from the third
// series. Each step is looked at on the page.
#include <gtest/gtest.h>

#include "app/chart_menu.h"
#include "chart/axes/axis_records.h"
#include "chart/dialogs/bar_column_options_dialog.h"
#include "chart/dialogs/bar_placement_dialog.h"
#include "chart/dialogs/depth_dialog.h"
#include "chart/dialogs/dialog_records.h"
#include "chart/dialogs/option_dialog_pattern.h"
#include "chart/dialogs/overlay_dialog.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/objects/kind_chooser.h"
#include "chart/engine/overlay.h"
#include "tests/app/chart_road_fixture.h"
#include "tests/support/dialog_script.h"
#include "ui/dialogs/counters.h"
#include "ui/dialogs/item_state.h"

namespace {

using filetest::Command;
namespace ds = dialogscript;

constexpr int16_t kStackedColumnKind = 18, kLineKind = 3;

// The chart template of the kind among the chooser's basic ones.
bool ChooseTemplateOfKind(int16_t kind) {
  for (int16_t c = 1; c < kMenuClassCount; ++c) {
    TemplateDesc t;
    for (int16_t p = 0; ReturnInfo(int16_t(kClassSubmenuBase + c), p, &t); ++p)
      if (TemplateOrigin(t) == kOriginBasic && t.kind() == kind) {
        CurrentClass = c, CurrentItem = p;
        return true;
      }
  }
  return false;
}

struct OptionDialogsRoad : roadtest::SelectedChartRoad {
  void SetUp() override {
    SelectedChartRoad::SetUp();
    // Change Chart Type answered with the stacked column chart.
    ASSERT_TRUE(Enabled(FourCC("CHTP")));
    EventLoopTimerRef timer = 0;
    ev::InstallEventLoopTimer(
        0, 0,
        [](EventLoopTimerRef, void*) {
          if (!win::GetModalWindow()) return;
          ChooseTemplateOfKind(kStackedColumnKind);
          ev::PostKeyDown(36, '\r', 0);
          ev::PostKeyUp(36, '\r', 0);
        },
        nullptr, &timer);
    ASSERT_EQ(Command(FourCC("CHTP")), ev::kNoErr);
    ev::RemoveEventLoopTimer(timer);
    ev::FlushEventQueue();
    ASSERT_TRUE(TheChart());
    ASSERT_EQ(TheChart()->category, kStackedColumnKind);
    Rebuilds() = 0;
  }
  template <typename Record>
  Record Stored(int16_t item, int16_t series = 0) const {
    Record r{};
    EXPECT_EQ(SetFormatGlobals(id_), 0);
    EXPECT_LE(GetFormat(item, series, 0, &r, sizeof r), 0);
    return r;
  }
  void MenuCheck() const { ChartMenuCheck(); }
};

TEST_F(OptionDialogsRoad, PercentagePlacementDepthAndOverlayEachRebuildTheChart) {
  ExpectWindowLike("option_dialogs_road_stacked");
  const Axis before = Stored<Axis>(-2, 1);
  const PlacementRec placementBefore = Stored<PlacementRec>(kFIPlacement);

  // Chart Options: Percentage on, Placement with the right category handle
  // dragged 6 pixels, OK, OK.
  MenuCheck();
  ASSERT_TRUE(Enabled(FourCC("COPT")));
  ds::Answer({ds::Click(kBCPercent), ds::Click(kBCPlacement),
              [](DialogItemListH items) {
                DrawItemNow(items, kBPDiagram);
                PlacementDragStep(items, kRightCategoryHandle, 6);
              },
              ds::PressReturn(), ds::PressReturn()},
             [] { Command(FourCC("COPT")); });
  EXPECT_EQ(Rebuilds(), 1);
  const Axis percent = Stored<Axis>(-2, 1);
  EXPECT_EQ(percent.minimum.get(), 0.0);
  EXPECT_EQ(percent.maximum.get(), 1.0);
  EXPECT_LT(Stored<PlacementRec>(kFIPlacement).categoryGap, placementBefore.categoryGap) << "the gaps narrowed";
  ExpectWindowLike("option_dialogs_road_percent");

  // One Undo gives the chart of before back.
  ASSERT_EQ(Command(FourCC("undo")), ev::kNoErr);
  const Axis undone = Stored<Axis>(-2, 1);
  EXPECT_EQ(undone.maximum.get(), before.maximum.get());
  EXPECT_EQ(undone.options, before.options);
  EXPECT_EQ(Stored<PlacementRec>(kFIPlacement).categoryGap, placementBefore.categoryGap);
  ExpectWindowLike("option_dialogs_road_stacked");

  // Chart > Depth, on.
  Rebuilds() = 0;
  MenuCheck();
  ASSERT_TRUE(Enabled(FourCC("CDPT")));
  ds::Answer({ds::Click(kDDDepthOn), ds::PressReturn()}, [] { Command(FourCC("CDPT")); });
  EXPECT_EQ(Rebuilds(), 1);
  EXPECT_TRUE(Stored<General>(kFIGeneral).flags & kGFDepth);
  ExpectWindowLike("option_dialogs_road_depth");
  // Undone: a chart with depth takes no overlay.
  ASSERT_EQ(Command(FourCC("undo")), ev::kNoErr);
  EXPECT_FALSE(Stored<General>(kFIGeneral).flags & kGFDepth);

  // Chart > Overlay, a line chart over the series from the third on.
  Rebuilds() = 0;
  MenuCheck();
  ASSERT_TRUE(Enabled(FourCC("CRTO")));
  ds::Answer({ds::Click(kODOverlay),
              [](DialogItemListH items) {
                ASSERT_TRUE(ChooseTemplateOfKind(kLineKind));
                double first = 3;
                SetCounterValue(items, kODFirstSeries, &first);
                SaveTextItem(items, kODFirstSeries);
                (*items)->changed = 1;
              },
              ds::PressReturn()},
             [] { Command(FourCC("CRTO")); });
  EXPECT_EQ(Rebuilds(), 1);
  const OverlayInfo overlay = Stored<OverlayInfo>(kFIOverlayAxes);
  EXPECT_EQ(overlay.kind, kLineKind);
  EXPECT_EQ(overlay.firstSeries, 3);
  ExpectWindowLike("option_dialogs_road_overlay");
}

}  // namespace
