// The chart option dialogs through the shell: the column chart of 3 series
// x 6 categories changed to a stacked column chart; Chart > Chart Options
// with Percentage on and, from its Placement button, a category handle
// dragged, OK, OK: one rebuild, the value axis from 0 to 1, and one Undo
// gives the chart back; Chart > Depth on, and undone (depth and an overlay
// exclude each other); Chart > Overlay with a line overlay from the third
// series. Each step is looked at on the page.
// The same chart as a line chart: a double click on a symbol of the second
// series opens the symbol dialog on it, a built-in symbol of 12 points and
// OK rebuild the chart once and one Undo gives the symbol back; a double
// click on the legend, keys of 30 points; Chart > Error Bars… 10 %; Chart >
// Show Values… above the points.
#include <gtest/gtest.h>

#include "app/chart_menu.h"
#include "chart/axes/axis_records.h"
#include "chart/dialogs/bar_column_options_dialog.h"
#include "chart/dialogs/bar_placement_dialog.h"
#include "chart/dialogs/depth_dialog.h"
#include "chart/dialogs/error_bars_dialog.h"
#include "chart/dialogs/legend_options_dialog.h"
#include "chart/dialogs/show_values_dialog.h"
#include "chart/dialogs/symbol_dialog.h"
#include "chart/axes/legends.h"
#include "chart/engine/current_chart.h"
#include "foundation/chart_kinds.h"
#include "chart/objects/click_history.h"
#include "chart/kinds/2d/error_bar_settings.h"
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
#include "drawkit/table_edit.h"

namespace {

using filetest::Command;
namespace ds = dialogscript;


struct OptionDialogsRoad : roadtest::SelectedChartRoad {
  void SetUp() override {
    SelectedChartRoad::SetUp();
    ChangeTheChartTo(kStackedColumnKind);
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
  EXPECT_EQ(+undone.options, +before.options);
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
  EXPECT_EQ(ChartKindOrNone(overlay.kind), kLineKind);
  EXPECT_EQ(overlay.firstSeries, 3);
  ExpectWindowLike("option_dialogs_road_overlay");
}

struct SymbolDialogsRoad : OptionDialogsRoad {
  void SetUp() override {
    SelectedChartRoad::SetUp();
    ChangeTheChartTo(kLineKind);
    Rebuilds() = 0;
  }
  // The chart's piece of the part (and series, when not 0): -1 when none.
  static int16_t Piece(int16_t part, int16_t series) {
    Handle parts = TheChart() && (TheChart()->flags & kElemDataIsTable) ? TheChart()->data : Handle();
    const ElementTableHeader* h = TableHeader(parts);
    for (int16_t n = h ? h->first : -1; n >= 0; n = ElementAt(parts, n)->next) {
      const ElementRec* e = ElementAt(parts, n);
      if ((e->partId == part || e->partId == -part) && (series == 0 || e->seriesId == series)) return n;
    }
    return -1;
  }
  static void DoubleClick(int16_t piece) {
    ASSERT_GE(piece, 0);
    Handle parts = TheChart()->data;
    EXPECT_EQ(DoubleClickedPiece(Window(), parts, piece), 1);
  }
  SymbolRecord38 Symbol(int16_t series) const {
    SymbolRecord38 r{};
    EXPECT_EQ(SetFormatGlobals(id_), 0);
    EXPECT_LE(GetFormat(-kSeriesSymbol, series, 0, r.bytes, kSymbolRecordBytes), 0);
    return r;
  }
};

TEST_F(SymbolDialogsRoad, ASymbolTheLegendErrorBarsAndValuesEachRebuildTheChart) {
  ExpectWindowLike("symbols_road_line");
  const SymbolRecord38 before = Symbol(2);

  // A double click on a symbol of the second series: its row is selected;
  // a built-in symbol of 12 points, OK.
  auto clickItem = [](int16_t item) {
    return ds::Step([item](DialogItemListH items) {
      DialogItem* it = ItemOf(items, item);
      ASSERT_TRUE(it && it->clickProc) << item;
      reinterpret_cast<ItemClickProc>(procs::Lookup(it->clickProc))(items, item, nullptr);
      (*items)->changed = 1;
    });
  };
  int16_t opened = 0;
  ds::Answer({[&](DialogItemListH) { opened = FirstSelected(); }, ds::Click(kSYBuiltIn),
              [](DialogItemListH items) { SetItemValue(items, kSYSize, SizeMenuItem(12)); }, clickItem(kSYSize),
              ds::Click(1)},
             [&] { DoubleClick(Piece(kSeriesSymbol, 2)); });
  EXPECT_EQ(opened, 2);
  EXPECT_EQ(Rebuilds(), 1);
  const SymbolRecord38 builtIn = Symbol(2);
  EXPECT_EQ(builtIn.bytes[kSymShape] & (kSymShapeDrawn | kSymShapePicture), kSymShapeDrawn);
  EXPECT_EQ(builtIn.bytes[kSymSize], 12);
  ExpectWindowLike("symbols_road_built_in");
  ASSERT_EQ(Command(FourCC("undo")), ev::kNoErr);
  EXPECT_EQ(std::memcmp(Symbol(2).bytes, before.bytes, kSymbolRecordBytes), 0);
  ExpectWindowLike("symbols_road_line");

  // A double click on the legend: keys of 30 points.
  Rebuilds() = 0;
  ds::Answer({[](DialogItemListH items) {
                double v = 30;
                SetCounterValue(items, kLGKeyWidth, &v);
                SaveTextItem(items, kLGKeyWidth);
                (*items)->changed = 1;
              },
              ds::Click(1)},
             [&] {
               int16_t legend = -1;
               for (int16_t part : {38, 40, 46})
                 if (legend < 0) legend = Piece(part, 0);
               DoubleClick(legend);
             });
  EXPECT_EQ(Rebuilds(), 1);
  tLegendInfo legend{};
  EXPECT_EQ(SetFormatGlobals(id_), 0);
  ASSERT_LE(GetFormat(kLegendItem, 0, 0, &legend, sizeof legend), 0);
  EXPECT_EQ(+legend.swatchWidth, 30 * 256);
  ExpectWindowLike("symbols_road_legend");

  // Chart > Error Bars…, 10 %.
  Rebuilds() = 0;
  MenuCheck();
  ASSERT_TRUE(Enabled(FourCC("ERRB")));
  ds::Answer({ds::Click(kEBPercent),
              [](DialogItemListH items) {
                double v = 10;
                SetCounterValue(items, kEBPercentValue, &v);
                SaveTextItem(items, kEBPercentValue);
                (*items)->changed = 1;
              },
              ds::Click(1)},
             [] { Command(FourCC("ERRB")); });
  EXPECT_EQ(Rebuilds(), 1);
  EXPECT_TRUE(Stored<General>(kFIGeneral).flags & kGFErrorBars);
  ExpectWindowLike("symbols_road_error_bars");

  // Chart > Show Values…, above the points.
  Rebuilds() = 0;
  MenuCheck();
  ASSERT_TRUE(Enabled(FourCC("SHWV")));
  ds::Answer({[](DialogItemListH items) {
                SetItemValue(items, kSVLocation, 2);
                DialogItem* it = ItemOf(items, kSVLocation);
                reinterpret_cast<ItemClickProc>(procs::Lookup(it->clickProc))(items, kSVLocation, nullptr);
                (*items)->changed = 1;
              },
              ds::Click(1)},
             [] { Command(FourCC("SHWV")); });
  EXPECT_EQ(Rebuilds(), 1);
  EXPECT_TRUE(Stored<General>(kFIGeneral).flags & kGFValueLabels);
  ExpectWindowLike("symbols_road_values");
}

// A series' symbol in the legend sits on its key's line: a press on it finds
// the symbol, and a double click opens Symbols on that series.
TEST_F(SymbolDialogsRoad, TheLegendsSymbolTakesTheClickAndOpensSymbolsOnItsSeries) {
  constexpr int16_t kLegendSymbolPart = 39;
  for (int16_t series : {1, 2}) {
    const int16_t symbol = Piece(kLegendSymbolPart, series);
    ASSERT_GE(symbol, 0) << series;
    Handle parts = TheChart()->data;
    const LargePoint at = ElementAt(parts, symbol)->origin;
    uint8_t block[kClickBlockSize] = {};
    const int16_t hit = ClickATable(Window(), parts, at.v, at.h, block);
    ASSERT_EQ(hit, symbol) << "found part " << (hit >= 0 ? ElementAt(parts, hit)->partId : 0);
    int16_t opened = 0;
    ds::Answer({[&](DialogItemListH) { opened = FirstSelected(); }, ds::Click(2)}, [&] { DoubleClick(hit); });
    EXPECT_EQ(opened, series);
  }
}

}  // namespace
