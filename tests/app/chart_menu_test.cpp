// The chart menu on a chart page: which chart is selected, the axis
// submenus built for the chart's kind, the items leading to their axis
// dialogs, the dialog chain as one undo step, and the spider names turned
// into menu titles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/services_installers.h"
#include "app/axis_menus.h"
#include "app/chart_menu.h"
#include "app/chart_menu_tables.h"
#include "chart/engine/kind_table.h"
#include "app/command_routing.h"
#include "app/menu_bars.h"
#include "app/menu_status.h"
#include "chart/dialogs/value_axis_dialog.h"
#include "chart/engine/current_chart.h"
#include "foundation/chart_kinds.h"
#include "platform/events/input.h"
#include "platform/menus/menu_events.h"
#include "chart/engine/chart_selection.h"
#include "chart/engine/format_list.h"
#include "chart/engine/build_state.h"
#include "chart/kinds/round/install_round_kinds.h"
#include "chart/kinds/round/spider_chart.h"
#include "chart/kinds/round/ternary_chart.h"
#include "chart/objects/chart_element.h"
#include "platform/memory/fourcc.h"
#include "menu_fixture.h"
#include "tests/chart/objects/chart_page_fixture.h"
#include "tests/support/dialog_script.h"
#include "ui/dialogs/dialog_items.h"
#include "ui/windows/undo.h"
#include "tests/support/dialog_flippers.h"

namespace {


namespace ds = dialogscript;

// A chart dialog as it stood open: the code it was opened for, the axis it
// edits and its dialog number.
struct DialogCall {
  int16_t code, axis, dialog;
};
std::vector<DialogCall> calls;
int rebuilds = 0;

ds::Step Note() {
  return [](DialogItemListH items) {
    calls.push_back({gl_transferDestination, gl_currentOrientation, (*items)->dialogNumber});
  };
}

class ChartMenu : public chartpage::ChartOnPage {
 protected:
  void SetUp() override {
    ChartOnPage::SetUp();
    InstallDialogFlippers();  // as the program's start-up does
    calls.clear();
    rebuilds = 0;
    axes = menus::NewMenu(152, "Axes");
    grids = menus::NewMenu(154, "Grid Lines");
    labels = menus::NewMenu(153, "Labels");
  }
  void TearDown() override {
    DontRecalCharts = 0;
    menus::DisposeMenu(axes);
    menus::DisposeMenu(grids);
    menus::DisposeMenu(labels);
    ChartOnPage::TearDown();
  }

  // A chart of the kind made from the sheet and selected.
  void Chart(ChartKind kind, int16_t categories = 6) {
    FillSheet(3, categories);
    ASSERT_EQ(MakeChart(kind), 1);
    int16_t n = -1;
    ASSERT_NE(ChartElement(chartId, &n), nullptr);
    SelectChart(window, PageTable(), n);
  }
  // Rewrites the chart's stored General record.
  void ChangeGeneral(void (*change)(General*)) {
    ForgetCurrentChart();
    ASSERT_EQ(SetFormatGlobals(chartId), 0);
    General g{};
    GetFormat(1, 0, 0, &g, sizeof g);
    change(&g);
    SetFormat(1, 0, 0, &g, sizeof g);
    ForgetCurrentChart();
  }
  // Gives the chart a stored axis 2 like its axis 1 (a second value axis).
  void AddSecondValueAxis() {
    ForgetCurrentChart();
    ASSERT_EQ(SetFormatGlobals(chartId), 0);
    Axis a{};
    ASSERT_LE(GetFormat(-2, 1, 0, &a, sizeof a), 0);
    if (!(uint32_t(a.options) & kAxisValue)) {
      ASSERT_LE(GetFormat(-2, 3, 0, &a, sizeof a), 0);
    }
    ASSERT_NE(uint32_t(a.options) & kAxisValue, 0u);
    a.present = 1;
    SetFormat(-2, 2, 0, &a, sizeof a);
    ForgetCurrentChart();
  }
  static std::vector<std::string> Items(MenuRef menu) {
    std::vector<std::string> out;
    for (MenuItemIndex i = 1; i <= menus::CountMenuItems(menu); i++)
      out.push_back(menus::IsSeparator(menu, i) ? "-"
                                                : (menus::IsMenuItemEnabled(menu, i) ? "" : "(off) ") +
                                                      menus::GetMenuItemText(menu, i));
    return out;
  }
  bool UndoPending() const { return state()->undoRecord.ref != 0; }
  // Runs what opens one chart dialog, which is noted and cancelled.
  static void Cancelled(const std::function<void()>& run) { ds::Answer({Note(), ds::PressEscape()}, run); }

  MenuRef axes = 0, grids = 0, labels = 0;
};

using Titles = std::vector<std::string>;

// Each axes name has one row of the axis table (the table's own check says
// so as it compiles); every kind of the kind table names one.
TEST(ChartMenuTables, EveryChartKindHasOneAxisRow) {
  for (int16_t kind = 1; kind < kChartKindCount; kind++)
    EXPECT_NE(KindFact(ChartKind(kind), &ChartKindRow::axes), kAxesUnlisted) << "kind " << kind;
  const uint8_t none[kAxisSlots] = {};
  for (ChartKind outside : {kNoChartKind, ChartKindOrNone(79)}) {
    EXPECT_EQ(0, std::memcmp(AxTypes(outside), none, kAxisSlots));
    EXPECT_EQ(0, std::memcmp(AxVector(outside), none, kAxisSlots));
  }
  const uint8_t scatter[] = {4, 5, 0, 4, 5}, ternary[] = {13, 14, 15, 0, 0};
  EXPECT_EQ(0, std::memcmp(AxTypes(kScatterKind), scatter, 5));
  EXPECT_EQ(0, std::memcmp(AxTypes(kTernary2Kind), ternary, 5));
  EXPECT_EQ(AxVector(kReservedKind78)[1], 3);
}

TEST_F(ChartMenu, ScatterItemsOpenTheirAxesAndTradePlacesWhenSwitched) {
  Chart(kScatterKind);
  ASSERT_EQ(BuildAxisOptionsMenus(axes, grids, labels), 1);
  EXPECT_EQ(Items(axes), (Titles{"X Value", "Y Value"}));
  EXPECT_EQ(Items(grids), Items(axes));
  Cancelled([] { HandleAxisSubMenu(1); });
  Cancelled([] { HandleAxisSubMenu(2); });
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].code, 8);
  EXPECT_EQ(calls[0].axis, 3);
  EXPECT_EQ(calls[1].code, 9);
  EXPECT_EQ(calls[1].axis, 1);

  ChangeGeneral([](General* g) { g->flags = uint32_t(g->flags) | kGeneralAxesSwitched; });
  calls.clear();
  ASSERT_EQ(ChartMenuCheck(), 1);
  Cancelled([] { HandleAxisSubMenu(1); });
  Cancelled([] { HandleAxisSubMenu(2); });
  Cancelled([] { HandleGridSubMenu(1); });
  Cancelled([] { HandleLabelSubMenu(2); });
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0].axis, 1);
  EXPECT_EQ(calls[1].axis, 3);
  EXPECT_EQ(calls[2].code, 22);
  EXPECT_EQ(calls[2].axis, 1);
  EXPECT_EQ(calls[3].code, 37);
  EXPECT_EQ(calls[3].axis, 3);
}

TEST_F(ChartMenu, BarChartShowsItsSecondSetOnlyWithAnAdditionalAxis) {
  Chart(kBarKind);
  ASSERT_EQ(BuildAxisOptionsMenus(axes, grids, labels), 1);
  EXPECT_EQ(Items(axes), (Titles{"Value (X)", "Category (Y)"}));

  AddSecondValueAxis();
  ASSERT_EQ(BuildAxisOptionsMenus(axes, grids, labels), 1);
  EXPECT_EQ(AddAxis1, 1);
  EXPECT_EQ(AddAxis2, 0);
  Titles five{"Value (X)", "Category (Y)", "-", "Second Value (X)", "(off) Second Category (Y)"};
  EXPECT_EQ(Items(axes), five);
  EXPECT_EQ(Items(grids), five);
  EXPECT_EQ(Items(labels), five);
  // The second set's value item opens axis 2 without the first-set flag.
  Cancelled([] { HandleAxisSubMenu(4); });
  Cancelled([] { HandleGridSubMenu(4); });
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].code, 5);
  EXPECT_EQ(calls[0].axis, 2);
  EXPECT_EQ(calls[1].code, 19);
  EXPECT_EQ(calls[1].axis, 2);
}

TEST_F(ChartMenu, TheSecondSetAxisSubmenuDrawnToPng) {
  Chart(kBarKind);
  AddSecondValueAxis();
  ASSERT_EQ(BuildAxisOptionsMenus(axes, grids, labels), 1);
  menus::CalcMenuSize(axes);
  const int16_t width = int16_t(menus::GetMenuWidth(axes)), height = int16_t(menus::GetMenuHeight(axes));
  ASSERT_GT(width, 80);
  gfx::Port port = menutest::DrawMenu(axes, Rect{0, 0, height, width}, 0);
  cairo_surface_t* shot = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  menutest::Paste(shot, port, 0, 0);
  gfx::DisposePort(port);
  cairo_surface_flush(shot);
  // By hand: the rows of ink are the four texts and the separator, and the
  // last text (the disabled item) is drawn lighter than the one above it.
  uint32_t paper = menutest::PixelAt(shot, width - 2, 2);
  std::vector<std::pair<int, int>> bands;  // rows with ink: top, bottom (outside)
  for (int y = 0; y < height; y++) {
    bool ink = refimages::InkBounds(shot, paper, {0, y, width, y + 1}).right > 0;
    if (ink && (bands.empty() || bands.back().second != y)) bands.push_back({y, y + 1});
    else if (ink) bands.back().second = y + 1;
  }
  ASSERT_EQ(bands.size(), 5u);
  auto Darkest = [&](std::pair<int, int> band) {
    int darkest = 3 * 255;
    for (int y = band.first; y < band.second; y++)
      for (int x = 0; x < width; x++) {
        uint32_t p = menutest::PixelAt(shot, x, y);
        darkest = std::min(darkest, int((p >> 16) & 0xFF) + int((p >> 8) & 0xFF) + int(p & 0xFF));
      }
    return darkest;
  };
  EXPECT_GT(Darkest(bands[4]), Darkest(bands[3]) + 100);
  menutest::ExpectLooksLikeReference(shot, "chart_axis_submenu");
  cairo_surface_destroy(shot);
}

TEST_F(ChartMenu, ItemsAndCommandsChosenFromTheMenusReachTheirDialogs) {
  Chart(kScatterKind);
  InstallCommandChecks();
  MenuRef savedAxes = gAxisSubMenu;
  gAxisSubMenu = axes;
  MenuRef chart = menus::NewMenu(134, "Chart");
  MenuItemIndex axesItem = menus::AppendMenuItem(chart, "Axes", FourCC("CAXS"));
  ChartMenuCheck();
  // Showing the chart menu builds the axis submenu and hangs it on its item.
  EXPECT_TRUE(UpdateMenuItemStatus(chart, axesItem, FourCC("CAXS")));
  EXPECT_TRUE(menus::IsMenuItemEnabled(chart, axesItem));
  EXPECT_EQ(menus::GetMenuItemHierarchicalMenu(chart, axesItem), axes);
  Cancelled([&] { HandleCommandFromMenu(ev::Command{menus::kCommandFromMenu, 0, axes, 2, 0}); });
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].code, 9);
  EXPECT_EQ(calls[0].axis, 1);
  // A command the chart's kind has no dialog for is refused: a scatter
  // chart has no depth.
  ev::ResetBeepCount();
  HandleCommandFromMenu(ev::Command{menus::kCommandFromMenu, FourCC("CDPT"), chart, 0, 0});
  EXPECT_EQ(ev::BeepCount(), 1);
  EXPECT_EQ(calls.size(), 1u);

  menus::DisposeMenu(chart);
  gAxisSubMenu = savedAxes;
  SetMenuCheckLookup(nullptr);
}

TEST_F(ChartMenu, PlaceholderAndMissingChartsLeaveNoChartSelected) {
  EXPECT_EQ(ChartMenuCheck(), 0);  // no chart on the page
  EXPECT_EQ(ChartID, 0);
  Chart(kBarKind);
  ASSERT_EQ(ChartMenuCheck(), 1);
  EXPECT_EQ(ChartID, chartId);
  EXPECT_EQ(SelectedChartKind(), kBarKind);
  for (int16_t placeholder : {kKindUnchart, kKindUnchart3D, kKindMultiChart}) {
    ElementRec* e = ChartElement(chartId);
    int16_t kind = e->kind;
    e->kind = placeholder;
    EXPECT_EQ(ChartMenuCheck(), 0) << placeholder;
    EXPECT_EQ(ChartID, 0) << placeholder;
    EXPECT_EQ(ChartStuffGeneral(), nullptr);
    EXPECT_EQ(BuildAxisOptionsMenus(axes, grids, labels), 0);
    EXPECT_EQ(ChartMenuShell(FourCC("SHWV")), 0);
    ChartElement(chartId)->kind = kind;
  }
}

TEST_F(ChartMenu, ADialogChainIsOneUndoStepAndRebuildsOnlyWhenItEndsInOne) {
  Chart(kScatterKind);
  ChartShowServices show = ChartShowServicesNow();
  show.updateOne = [](WindowRef, int16_t, int16_t) -> int16_t { return int16_t(++rebuilds); };
  SetChartShowServices(&show);
  ASSERT_EQ(ChartMenuCheck(), 1);
  CommitUndo(window);

  // The X axis dialog changes the chart: one rebuild, one undo step.
  ds::Answer({Note(), ds::Type(kVAMax, "500"), ds::PressReturn()}, [] { EXPECT_EQ(HandleAxisSubMenu(1), 0); });
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].code, 8);
  EXPECT_EQ(rebuilds, 1);
  EXPECT_TRUE(UndoPending());
  CommitUndo(window);

  // The chain ends cancelled: no rebuild, the undo step is dropped.
  calls.clear();
  Cancelled([] { EXPECT_EQ(HandleAxisSubMenu(1), 0); });
  EXPECT_EQ(calls.size(), 1u);
  EXPECT_EQ(rebuilds, 1);
  EXPECT_FALSE(UndoPending());

  // A code no dialog answers ends at once the same way.
  calls.clear();
  EXPECT_EQ(RunChartDialogLoop(58), 0);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(rebuilds, 1);
  EXPECT_FALSE(UndoPending());

  // Asked for a code only, nothing runs.
  DontRecalCharts = 1;
  EXPECT_EQ(HandleAxisSubMenu(2), 9);
  EXPECT_EQ(ChartMenuShell(FourCC("SHWV")), 47);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(gl_transferDestination, 47);
}

TEST_F(ChartMenu, ChecksFollowTheKindAndTheOverlay) {
  Chart(kScatterKind);
  ChartMenuCheck();
  EXPECT_EQ(SymbolCheck(0, FourCC("SYMB")), 1);
  EXPECT_EQ(CurveFitCheck(0, FourCC("CRVF")), 1);
  EXPECT_EQ(DepthItemCheck(0, FourCC("CDPT")), 0);  // a scatter chart has no depth
  EXPECT_EQ(ChartItemCheck(0, FourCC("CHTP")), 1);
  EXPECT_EQ(ChartOptionsCheck(0, FourCC("COPB")), 0);  // no overlay

  MenuRef chart = menus::NewMenu(134, "Chart");
  MenuItemIndex item = menus::AppendMenuItem(chart, "?", FourCC("COPT"));
  menus::SetMenuItemHierarchicalMenu(chart, item, axes);
  EXPECT_EQ(ChartOptionsCheck(chart, FourCC("COPT")), 1);
  EXPECT_EQ(menus::GetMenuItemText(chart, item), "Chart Options\u2026");
  EXPECT_EQ(menus::GetItemCommandKey(chart, item), 'Y');
  EXPECT_EQ(menus::GetMenuItemHierarchicalMenu(chart, item), MenuRef(0));

  // With an overlay the item opens the base and overlay submenu instead, without its key.
  MenuRef savedOptions = gChartOptionsSubMenu;
  gChartOptionsSubMenu = grids;
  OverlayType = kLineKind;
  EXPECT_EQ(ChartOptionsCheck(chart, FourCC("COPT")), 1);
  EXPECT_EQ(menus::GetMenuItemText(chart, item), "Chart Options");
  EXPECT_EQ(menus::GetItemCommandKey(chart, item), 0);
  EXPECT_EQ(menus::GetMenuItemHierarchicalMenu(chart, item), grids);
  EXPECT_EQ(ChartOptionsCheck(0, FourCC("COPB")), 1);
  gChartOptionsSubMenu = savedOptions;
  OverlayType = kNoChartKind;
  menus::DisposeMenu(chart);
}

// The spider and ternary kinds made for themselves.
class RoundChartMenu : public ChartMenu {
 protected:
  void SetUp() override {
    ChartMenu::SetUp();
    InstallRoundChartKinds();
    // The spider's axis formats, a build step the program installs with the others.
    BuildSteps().makeSpiderAxisFormats = MakeSpiderAxisFormats;
  }
  void TearDown() override {
    RemoveRoundChartKinds();
    BuildSteps().makeSpiderAxisFormats = nullptr;
    ChartMenu::TearDown();
  }
};

TEST_F(RoundChartMenu, SpiderMenusNameTheCategories) {
  // The spokes are the chart's categories, named in its sheet.
  Chart(kSpiderKind, 3);
  Put(2, 1, "North");
  Put(3, 1, "South");
  Put(4, 1, "East");
  ASSERT_EQ(BuildAxisOptionsMenus(axes, grids, labels), 1);
  EXPECT_EQ(Items(axes), (Titles{"North", "South", "East"}));
  EXPECT_EQ(Items(grids), Items(axes));
  EXPECT_EQ(Items(labels), (Titles{"Spider Labels"}));
  Cancelled([] { HandleAxisSubMenu(2); });
  Cancelled([] { HandleGridSubMenu(3); });
  Cancelled([] { HandleLabelSubMenu(1); });
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].code, 20005);
  EXPECT_EQ(calls[0].axis, 2);
  EXPECT_EQ(calls[1].code, 20006);
  EXPECT_EQ(calls[1].axis, 3);
  EXPECT_EQ(calls[2].code, 20004);

  // A chart whose data has no categories: no items.
  ASSERT_EQ(ChartMenuCheck(), 1);
  theNumCategories = 0;
  EXPECT_EQ(BuildAxisOptionsMenus(axes, grids, labels), 0);
  ForgetCurrentChart();
}

TEST_F(RoundChartMenu, TernaryChartsHaveOneAxisItemAndThreeSides) {
  Chart(kTernaryKind);
  // Drawn clockwise with the second assignment of axes to sides: side B is
  // axis 5's and side C axis 1's.
  ForgetCurrentChart();
  ASSERT_EQ(SetFormatGlobals(chartId), 0);
  const TernaryOptions options{2, 0};
  ASSERT_LE(SetFormat(kTernaryOptionsItem, 0, 0, &options, sizeof options), 0);
  ForgetCurrentChart();
  ASSERT_EQ(BuildAxisOptionsMenus(axes, grids, labels), 1);
  EXPECT_EQ(Items(axes), (Titles{"Value"}));
  EXPECT_EQ(Items(grids), (Titles{"Side A", "Side B", "Side C"}));
  EXPECT_EQ(Items(labels), Items(grids));
  Cancelled([] { HandleAxisSubMenu(1); });
  Cancelled([] { HandleGridSubMenu(2); });
  Cancelled([] { HandleLabelSubMenu(3); });
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].code, 2);
  EXPECT_EQ(calls[0].axis, FindAxis(kAxisValue, 0));
  EXPECT_NE(calls[0].axis, 0);
  EXPECT_EQ(calls[1].code, 53);
  EXPECT_EQ(calls[1].axis, 5);
  EXPECT_EQ(calls[2].code, 57);
  EXPECT_EQ(calls[2].axis, 1);
}

// When the ternary options cannot be read the side names no axis: the
// side commands open no dialog rather than taking the read's error number
// for an axis.
TEST_F(ChartMenu, ATernarySideWhoseOptionsCannotBeReadOpensNothing) {
  Chart(kBarKind);
  ChangeGeneral([](General* g) { g->kind = StoredChartKind(kTernaryKind); });
  ASSERT_EQ(BuildAxisOptionsMenus(axes, grids, labels), 1);
  ForgetCurrentChart();
  ASSERT_EQ(SetFormatGlobals(chartId), 0);
  const Handle list = theFormatList;
  theFormatList = nullptr;
  TernaryOptions o{};
  const int16_t err = GetFormat(kTernaryOptionsItem, 0, 0, &o, sizeof o);
  EXPECT_GT(err, 0);
  EXPECT_EQ(FindCorrectTernarySide(2, ChartStuffGeneral()), err);
  EXPECT_EQ(ChartMenuDispatch(53), 0);
  EXPECT_EQ(ChartMenuDispatch(56), 0);
  theFormatList = list;
  EXPECT_TRUE(calls.empty());
  ForgetCurrentChart();
}

TEST(SpiderNames, BecomeLengthPrefixedInPlaceAndLongOnesAreCutAtACharacter) {
  std::string longName;
  for (int i = 0; i < 150; i++) longName += "\xC3\xA9";  // 300 bytes of two-byte characters
  std::string block = std::string("North", 6) + longName + std::string(1, '\0') + std::string("East", 5);
  Handle h = mem::NewHandle(int32_t(block.size()));
  std::memcpy(*h, block.data(), block.size());

  std::vector<std::string> titles = SpiderNamesToTitles(h, 3);
  ASSERT_EQ(titles.size(), 3u);
  EXPECT_EQ(titles[0], "North");
  EXPECT_EQ(titles[1], longName.substr(0, 254));  // 255 would split a character
  EXPECT_EQ(titles[2], "East");
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(*h);
  EXPECT_EQ(bytes[0], 5);
  EXPECT_EQ(0, std::memcmp(bytes + 1, "North", 5));
  EXPECT_EQ(bytes[6], 254);
  EXPECT_EQ(bytes[6 + 301], 4);  // the third name is where it was
  mem::DisposeHandle(h);

  // A name that runs past the block ends the walk; more names than asked for are left.
  Handle open = mem::NewHandle(9);
  std::memcpy(*open, "Ab\0Cd\0Efg", 9);
  EXPECT_EQ(SpiderNamesToTitles(open, 5), (std::vector<std::string>{"Ab", "Cd"}));
  EXPECT_EQ(SpiderNamesToTitles(open, 0), std::vector<std::string>{});
  mem::DisposeHandle(open);
}

}  // namespace
