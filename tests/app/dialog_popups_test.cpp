// The pop-up items of every dialog the program's resources hold, found in
// the resources themselves and named in a table, so that a pop-up added to
// a dialog must be named here too. Those whose menu the dialog kit finds by
// itself are clicked on the real kit after the program's own start-up (so
// the colour, pattern and line menus are the application's): the click
// opens a menu, a press on one of its entries chooses it, and the item
// keeps the choice.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/events/events.h"
#include "platform/events/input.h"
#include "platform/menus/menu_events.h"
#include "platform/menus/menu_tracking.h"
#include "platform/menus/menus.h"
#include "platform/resources/resources.h"
#include "platform/windows/windows.h"
#include "app/axis_menus.h"
#include "app/menu_bars.h"
#include "chart/dialogs/axis_break_dialog.h"
#include "chart/dialogs/error_bars_dialog.h"
#include "chart/dialogs/show_values_dialog.h"
#include "chart/dialogs/ticks_grids_dialog.h"
#include "chart/dialogs/value_axis_dialog.h"
#include "tests/app/chart_road_fixture.h"
#include "tests/app/shell_fixture.h"
#include "tests/support/dialog_script.h"
#include "tests/support/popup_press.h"
#include "tests/support/window_images.h"
#include "ui/dialogs/dialog_items.h"
#include "ui/dialogs/dialog_run.h"
#include "ui/dialogs/item_state.h"

namespace {

using popuppress::gCurrent;
using popuppress::gSeen;
using popuppress::PressAnEntry;
using popuppress::Seen;

// How a pop-up item gets its menu.
enum Reach {
  kKit,     // the kit finds it: the layout's menu, or the application's graphics menus
  kSetUp,   // its dialog's own set-up gives it (texts, a menu it builds, a picture menu)
  kHidden,  // hidden until its dialog's set-up shows it in place of another
  kPanel,   // an item of a panel, whose control is the panel's pane
};
struct Popup {
  int16_t dialog, item;
  Reach reach;
};
const Popup kPopups[] = {
    {1102, 5, kPanel},  // Export
    {1105, 5, kPanel},  // Export (other)
    {1120, 6, kSetUp},  // Number Format
    {1120, 12, kSetUp},  // Number Format
    {1120, 13, kSetUp},  // Number Format
    {1157, 4, kSetUp},  // Pictograph
    {1157, 6, kSetUp},  // Pictograph
    {1222, 6, kSetUp},  // Column Formula
    {1301, 3, kSetUp},  // Gradient Fill
    {1301, 4, kKit},  // Gradient Fill
    {1301, 5, kKit},  // Gradient Fill
    {1379, 3, kKit},  // Shadow
    {1379, 4, kKit},  // Shadow
    {1379, 5, kKit},  // Shadow
    {1379, 13, kSetUp},  // Shadow
    {1597, 4, kSetUp},  // Axis Settings
    {1597, 5, kSetUp},  // Axis Settings
    {1597, 6, kSetUp},  // Axis Settings
    {1613, 5, kKit},  // Object Attributes
    {1613, 6, kKit},  // Object Attributes
    {1613, 7, kKit},  // Object Attributes
    {1613, 9, kKit},  // Object Attributes
    {1613, 10, kKit},  // Object Attributes
    {1613, 11, kKit},  // Object Attributes
    {1613, 12, kKit},  // Object Attributes
    {1613, 16, kSetUp},  // Object Attributes
    {1613, 18, kSetUp},  // Object Attributes
    {1613, 19, kKit},  // Object Attributes
    {1901, 9, kPanel},  // Colours 106 to 121
    {1902, 9, kPanel},  // Colours 90 to 105
    {2001, 3, kSetUp},  // Sort
    {2001, 4, kSetUp},  // Sort
    {2001, 5, kSetUp},  // Sort
    {2001, 6, kKit},  // Sort
    {2001, 7, kKit},  // Sort
    {2001, 8, kKit},  // Sort
    {3000, 7, kKit},  // Multiple Pie Options
    {3000, 14, kKit},  // Multiple Pie Options
    {3001, 6, kKit},  // Bubble Options
    {3002, 18, kSetUp},  // Curve Fitting
    {3003, 6, kSetUp},  // Define Curve
    {4000, 23, kSetUp},  // Value Axis
    {4000, 24, kSetUp},  // Value Axis
    {4002, 10, kSetUp},  // Value Placement
    {4002, 12, kKit},  // Value Placement
    {4002, 14, kSetUp},  // Value Placement
    {4003, 18, kSetUp},  // Category Axis
    {4003, 20, kKit},  // Category Axis
    {4003, 22, kSetUp},  // Category Axis
    {4004, 7, kSetUp},  // Three-Dimensional Value Placement
    {4005, 8, kSetUp},  // Contour Options
    {4006, 12, kSetUp},  // 3-D Category or Series Axis
    {4009, 7, kSetUp},  // Three-Dimensional Ticks and Grids
    {4009, 20, kSetUp},  // Three-Dimensional Ticks and Grids
    {4009, 41, kSetUp},  // Three-Dimensional Ticks and Grids
    {4012, 4, kKit},  // Rulers and Grids
    {4016, 18, kSetUp},  // 3-D Column Options
    {4017, 18, kSetUp},  // 3-D Line Options
    {4021, 18, kSetUp},  // 3-D Wire Frame Options
    {4023, 18, kSetUp},  // 3-D Scatter Options
    {4026, 5, kSetUp},  // Show Values
    {4026, 6, kSetUp},  // Show Values
    {4026, 7, kSetUp},  // Show Values
    {4027, 9, kSetUp},  // Three-Dimensional Axis Labels
    {4027, 14, kSetUp},  // Three-Dimensional Axis Labels
    {4027, 19, kSetUp},  // Three-Dimensional Axis Labels
    {4029, 12, kKit},  // Ogive Options
    {4029, 13, kHidden},  // Ogive Options
    {4030, 18, kSetUp},  // 3-D Ribbon Options
    {4031, 7, kSetUp},  // Pie Options
    {4032, 18, kSetUp},  // 3-D Scatter Line Options
    {4033, 16, kSetUp},  // Error Bars
    {4033, 23, kSetUp},  // Error Bars
    {4033, 25, kSetUp},  // Error Bars
    {4033, 29, kSetUp},  // Error Bars
    {4034, 8, kSetUp},  // Axis Labels
    {4034, 13, kSetUp},  // Axis Labels
    {4035, 13, kKit},  // Histogram Options
    {4035, 14, kHidden},  // Histogram Options
    {4037, 5, kSetUp},  // Ticks and Grids
    {4037, 6, kSetUp},  // Ticks and Grids
    {4039, 11, kKit},  // Pareto Options
    {4039, 14, kKit},  // Pareto Options
    {4039, 15, kHidden},  // Pareto Options
    {4039, 16, kHidden},  // Pareto Options
    {4040, 12, kKit},  // Binning
    {4040, 25, kSetUp},  // Binning
    {4040, 26, kSetUp},  // Binning
    {4042, 11, kSetUp},  // Organization Chart Options
    {4042, 12, kSetUp},  // Organization Chart Options
    {4042, 13, kSetUp},  // Organization Chart Options
    {4042, 15, kSetUp},  // Organization Chart Options
    {4042, 17, kSetUp},  // Organization Chart Options
    {4043, 14, kSetUp},  // Ternary Options
    {4045, 18, kSetUp},  // Surface Options
    {4046, 5, kSetUp},  // Spider Labels
    {4046, 6, kSetUp},  // Spider Labels
    {4046, 7, kSetUp},  // Spider Labels
    {5001, 5, kSetUp},  // Event Ticks
    {5003, 6, kSetUp},  // Symbols
    {5003, 7, kSetUp},  // Symbols
    {5003, 14, kKit},  // Symbols
    {5003, 18, kSetUp},  // Symbols
    {5007, 4, kSetUp},  // Apply to All Text
    {5007, 5, kKit},  // Apply to All Text
    {5007, 6, kSetUp},  // Apply to All Text
    {5009, 6, kKit},  // Colour Ramp
    {5009, 7, kKit},  // Colour Ramp
    {5009, 9, kKit},  // Colour Ramp
    {5009, 10, kKit},  // Colour Ramp
    {5009, 15, kKit},  // Colour Ramp
    {5009, 16, kKit},  // Colour Ramp
    {5011, 17, kSetUp},  // Whisker Options
    {5012, 9, kSetUp},  // Vector Options
    {5012, 18, kSetUp},  // Vector Options
    {5013, 9, kSetUp},  // Vector Options
    {5013, 18, kSetUp},  // Vector Options
    {8004, 12, kSetUp},  // Header and Footer
    {8004, 13, kSetUp},  // Header and Footer
    {8008, 21, kPanel},  // Chart gallery
    {8009, 5, kSetUp},  // Quality Control Options
    {8010, 10, kSetUp},  // Axis Break
    {8010, 12, kSetUp},  // Axis Break
    {8010, 13, kSetUp},  // Axis Break
};

bool IsPopup(uint8_t type) {
  return type == kItemPopup || type == kItemGraphicPopup || type == kItemStringPopup || type == kItemColourPopup;
}

constexpr ResType kItemListType = res::FourCC("DLGI");

// The pop-up items of every dialog item list in the resources: dialog and
// item numbers.
std::vector<std::pair<int16_t, int16_t>> PopupsOfTheResources() {
  std::vector<std::pair<int16_t, int16_t>> found;
  for (int32_t id = 1; id <= 32767; ++id) {
    Handle h = res::Get(kItemListType, int16_t(id));
    if (!h) continue;
    res::Release(h);
    WindowRef w = 0;
    if (GetADialog(int16_t(id), &w) != 1 || !w) {
      ADD_FAILURE() << "dialog " << id << " cannot be made";
      continue;
    }
    DialogItemListH items = DialogItemsOf(w);
    for (int16_t n = 1; items && n <= (*items)->itemCount; ++n)
      if (const DialogItem* it = ItemOf(items, n); it && IsPopup(it->type)) found.push_back({int16_t(id), n});
    CloseADialog(w);
  }
  return found;
}

struct DialogPopups : shelltest::Shell {
  void TearDown() override {
    menus::InstallMenuEventHandlers();  // the event layer's own sources again
    gSeen = Seen{};
    gCurrent = 0;
    Shell::TearDown();
  }
};

TEST_F(DialogPopups, TheTableNamesEveryPopupOfEveryDialog) {
  ASSERT_EQ(StartUp(), 0);
  std::set<std::pair<int16_t, int16_t>> inTable;
  for (const Popup& p : kPopups) EXPECT_TRUE(inTable.insert({p.dialog, p.item}).second) << p.dialog << " " << p.item;
  const std::vector<std::pair<int16_t, int16_t>> popups = PopupsOfTheResources();
  const std::set<std::pair<int16_t, int16_t>> inResources(popups.begin(), popups.end());
  for (const auto& [dialog, item] : inResources)
    EXPECT_TRUE(inTable.count({dialog, item})) << "dialog " << dialog << " item " << item << " is not in the table";
  for (const auto& [dialog, item] : inTable)
    EXPECT_TRUE(inResources.count({dialog, item})) << "dialog " << dialog << " item " << item << " is no pop-up";
}

TEST_F(DialogPopups, EachPopupTheKitOpensKeepsTheChoice) {
  ASSERT_EQ(StartUp(), 0);
  menus::SetNextInputSource(PressAnEntry);
  int16_t open = 0;
  WindowRef dialog = 0;
  DialogItemListH items;
  for (const Popup& p : kPopups) {
    if (p.reach != kKit) continue;
    SCOPED_TRACE("dialog " + std::to_string(p.dialog) + " item " + std::to_string(p.item));
    if (p.dialog != open) {
      if (dialog) CloseADialog(dialog);
      dialog = 0;
      ASSERT_EQ(GetADialog(p.dialog, &dialog), 1);
      items = DialogItemsOf(dialog);
      win::MoveWindow(dialog, 60, 40, false);  // where the menus' screen shows it whole
      ShowADialog(dialog);
      open = p.dialog;
    }
    const DialogItem* it = ItemOf(items, p.item);
    ASSERT_TRUE(it && it->control);
    gSeen = Seen{};
    gCurrent = int16_t(it->value);
    winimages::ClickControl(dialog, it->control);
    ev::RunUntilIdle();
    ASSERT_TRUE(gSeen.menu) << "no menu opened";
    EXPECT_GT(gSeen.bounds.bottom - gSeen.bounds.top, 0);
    const int32_t value = ItemOf(items, p.item)->value;
    if (gSeen.pressed > 0) {
      EXPECT_EQ(value, gSeen.pressed) << "the choice is the item's value";
    } else {
      EXPECT_NE(value, gCurrent) << "a swatch other than the current one is the item's value";
      EXPECT_GE(value, 1);
    }
  }
  if (dialog) CloseADialog(dialog);
}

// The pop-ups whose menus their dialogs' own set-up gives, in the dialogs
// the commands open on a selected column chart: each clicked in the running
// dialog, its menu pressed, its choice kept.
namespace ds = dialogscript;
using filetest::Command;

struct SetUpPopupsRoad : roadtest::SelectedChartRoad {
  void SetUp() override {
    SelectedChartRoad::SetUp();
    ASSERT_EQ(BuildAxisOptionsMenus(gAxisSubMenu, gGridSubMenu, gLabelsSubMenu), 1);
    menus::SetNextInputSource(PressAnEntry);
  }
  void TearDown() override {
    popuppress::ForgetPresses();
    SelectedChartRoad::TearDown();
  }
  // The steps that click each pop-up of the running dialog and check it,
  // then leave the dialog with Escape.
  // First the items that enable the pop-ups are clicked (boxes only when
  // off; a box given negated only when on, as None), as a user turns on
  // what a pop-up belongs to.
  // entries: the entry to press in each pop-up, where the test names one.
  static std::vector<ds::Step> ClickEach(int16_t dialog, const std::vector<int16_t>& popups,
                                         const std::vector<int16_t>& enabling = {},
                                         const std::vector<int16_t>& entries = {}) {
    std::vector<ds::Step> steps;
    for (int16_t item : enabling)
      steps.push_back([item](DialogItemListH items) {
        const DialogItem* it = ItemOf(items, int16_t(std::abs(item)));
        ASSERT_TRUE(it && it->control);
        if ((it->value != 0) == (item < 0)) winimages::ClickControl((*items)->window, it->control);
      });
    for (size_t n = 0; n < popups.size(); ++n) {
      const int16_t item = popups[n], entry = n < entries.size() ? entries[n] : int16_t(0);
      steps.push_back([item, entry](DialogItemListH items) {
        const DialogItem* it = ItemOf(items, item);
        ASSERT_TRUE(it && it->control);
        gSeen = popuppress::Seen{};
        popuppress::gWanted = entry;
        gCurrent = int16_t(it->value);
        winimages::ClickControl((*items)->window, it->control);
      });
      steps.push_back([dialog, item](DialogItemListH items) {
        SCOPED_TRACE("dialog " + std::to_string(dialog) + " item " + std::to_string(item));
        EXPECT_EQ((*items)->dialogNumber, dialog);
        EXPECT_TRUE(ctl::IsControlActive(ItemOf(items, item)->control)) << "the pop-up is enabled";
        EXPECT_TRUE(gSeen.menu) << "no menu opened";
        EXPECT_GT(gSeen.bounds.bottom - gSeen.bounds.top, 0);
        const int32_t value = ItemOf(items, item)->value;
        if (gSeen.menu && gSeen.pressed > 0) {
          EXPECT_EQ(value, gSeen.pressed) << "the choice is the item's value";
        } else if (gSeen.menu) {
          EXPECT_NE(value, gCurrent) << "a cell other than the current one is the item's value";
          EXPECT_GE(value, 1);
        }
      });
    }
    steps.push_back(ds::PressEscape());
    return steps;
  }
};

constexpr int16_t kValueEntry = 1, kCategoryEntry = 2;

TEST_F(SetUpPopupsRoad, TheAxisDialogsPopupsOpenAndKeepTheChoice) {
  // The minor time unit is left out: a unit the scale cannot take is put
  // back to the major unit by the dialog's own rule.
  ds::Answer(ClickEach(4000, {23}, {kVATime}), [] { HandleAxisSubMenu(kValueEntry); });
  ds::Answer(ClickEach(4003, {18, 22}), [] { HandleAxisSubMenu(kCategoryEntry); });
  ds::Answer(ClickEach(4034, {8, 13}), [] { HandleLabelSubMenu(kValueEntry); });
  // The value axis's break, from its Axis Break button.
  std::vector<ds::Step> broken = ClickEach(8010, {10, 12, 13}, {kABUse});
  broken.insert(broken.begin(), ds::Click(kVABreak));
  broken.push_back(ds::PressEscape());
  ds::Answer(broken, [] { HandleAxisSubMenu(kValueEntry); });
}

TEST_F(SetUpPopupsRoad, TheOptionDialogsPopupsOpenAndKeepTheChoice) {
  ChartMenuCheck();
  ds::Answer(ClickEach(4026, {5, 7}, {kSVShow}), [] { Command(FourCC("SHWV")); });
  ChartMenuCheck();
  ds::Answer(ClickEach(4033, {16, 23, 25, 29}, {kEBColumn}), [] { Command(FourCC("ERRB")); });
}

// The rest of the set-up pop-ups, one row a dialog: the command that opens
// it (or its parent), the button of the parent that opens it as a
// sub-dialog, the items a user turns on first, and its pop-ups.
struct SetUpCase {
  const char* name;
  int16_t dialog;
  void (*open)();
  int16_t parentButton;  // 0: the command opens the dialog itself
  std::vector<int16_t> popups, enabling;
  std::vector<int16_t> entries = {};  // the entries to press, where a row names them
  ds::Step before = nullptr;  // what a user does first in the first dialog shown
};

const SetUpCase kSetUpCases[] = {
    {"TicksAndGrids", kTicksGridsDialog, [] { HandleGridSubMenu(kValueEntry); }, 0,
     {kTGMajorPlacement, kTGMinorPlacement}, {kTGShow}},
    {"ValuePlacement", 4002, [] { HandleAxisSubMenu(kValueEntry); }, kVAPlacement, {10, 14}, {}},
    // Rotation before location: the last location disables the rotation.
    {"ShowValues", 4026, [] { Command(FourCC("SHWV")); }, 0, {6, 5}, {kSVShow}},
    // Major unit minutes, minor unit seconds: a pair the scale of a few
    // seconds takes.
    {"ValueAxisTimeUnits", 4000, [] { HandleAxisSubMenu(kValueEntry); }, 0, {23, 24}, {kVATime}, {2, 1}},
    {"HeaderAndFooter", 8004, [] { Command(FourCC("HDRF")); }, 0, {12, 13}, {4}},
    {"ObjectAttributes", 1613, [] { Command(FourCC("OBJA")); }, 0, {16, 18}, {}},
    {"Shadow", 1379, [] { Command(FourCC("SHDW")); }, 0, {13}, {-8}},
    {"GradientFill", 1301, [] { Command(FourCC("BLND")); }, 0, {3}, {}},
};

// Each row's dialog opened, its pop-ups clicked and checked.
template <size_t N>
void RunEach(const SetUpCase (&cases)[N]) {
  for (const SetUpCase& c : cases) {
    SCOPED_TRACE(c.name);
    ChartMenuCheck();
    std::vector<ds::Step> steps = SetUpPopupsRoad::ClickEach(c.dialog, c.popups, c.enabling, c.entries);
    if (c.parentButton) {
      steps.insert(steps.begin(), ds::Click(c.parentButton));
      steps.push_back(ds::PressEscape());
    }
    if (c.before) steps.insert(steps.begin(), c.before);
    ds::Answer(steps, c.open);
  }
}

TEST_F(SetUpPopupsRoad, EachDialogOfTheTableOpensItsPopupsAndKeepsTheChoice) { RunEach(kSetUpCases); }

// The dialogs of a line chart's series: its symbols and its curve fit.
struct LinePopupsRoad : SetUpPopupsRoad {
  void SetUp() override {
    SetUpPopupsRoad::SetUp();
    ChangeTheChartTo(kLineKind);
  }
};

const SetUpCase kLineCases[] = {
    {"Symbols", 5003, [] { Command(FourCC("SYMB")); }, 0, {6, 7}, {}},
    {"CurveFitting", 3002, [] { Command(FourCC("CRVF")); }, 0, {18}, {}},
    // Define belongs to the user formula.
    {"DefineCurve", 3003, [] { Command(FourCC("CRVF")); }, 26, {6}, {}, {}, ds::Click(27)},
};

TEST_F(LinePopupsRoad, EachDialogOfTheTableOpensItsPopupsAndKeepsTheChoice) { RunEach(kLineCases); }

// The option dialogs of other kinds: the chart changed to the kind, then
// its Chart Options.
struct KindCase {
  int16_t kind;
  SetUpCase dialog;
};
void ChartOptions() { Command(FourCC("COPT")); }
// The series labels' direction belongs to the stacked pie: a plain pie
// disables it.
const KindCase kKindCases[] = {
    {19, {"StackedPieOptions", 4031, ChartOptions, 0, {7}, {}}},
};

struct KindPopupsRoad : SetUpPopupsRoad, ::testing::WithParamInterface<KindCase> {
  // The chooser's choice, which Change Chart Type leaves behind, put back.
  void SetUp() override {
    SetUpPopupsRoad::SetUp();
    class_ = CurrentClass, item_ = CurrentItem;
  }
  void TearDown() override {
    CurrentClass = class_, CurrentItem = item_;
    SetUpPopupsRoad::TearDown();
  }
  decltype(CurrentClass) class_{};
  decltype(CurrentItem) item_{};
};

TEST_P(KindPopupsRoad, TheKindsDialogOpensItsPopupsAndKeepsTheChoice) {
  ASSERT_NO_FATAL_FAILURE(ChangeTheChartTo(GetParam().kind));
  const SetUpCase one[] = {GetParam().dialog};
  RunEach(one);
}

INSTANTIATE_TEST_SUITE_P(Kinds, KindPopupsRoad, ::testing::ValuesIn(kKindCases),
                         [](const ::testing::TestParamInfo<KindCase>& info) { return std::string(info.param.dialog.name); });

// The data sheet's dialogs, on the typed block selected in the sheet.
struct SheetPopupsRoad : roadtest::NewChartRoad {
  void SetUp() override {
    NewChartRoad::SetUp();
    TypeTheData();
    SelectTheBlock();
    menus::SetNextInputSource(PressAnEntry);
  }
  void TearDown() override {
    popuppress::ForgetPresses();
    NewChartRoad::TearDown();
  }
};

// The second tab of Number Format, right of the middle of the tab row,
// shows the pane of dates and times.
void ClickTheDatesTab(DialogItemListH items) {
  const Rect b = ctl::GetControlBounds(ItemOf(items, 3)->control);
  const Point at = win::LocalToGlobal((*items)->window, Point{int16_t(b.top + 10), int16_t((b.left + b.right) / 2 + 40)});
  ev::PostMouseDown(at, 0);
  ev::PostMouseUp(at, 0);
}

const SetUpCase kSheetCases[] = {
    {"NumberFormat", 1120, [] { Command(FourCC("FRMT")); }, 0, {6}, {}},
    {"NumberFormatDates", 1120, [] { Command(FourCC("FRMT")); }, 0, {12, 13}, {}, {}, ClickTheDatesTab},
    {"Sort", 2001, [] { Command(FourCC("SORT")); }, 0, {3, 4, 5}, {}},
};

TEST_F(SheetPopupsRoad, EachDialogOfTheTableOpensItsPopupsAndKeepsTheChoice) { RunEach(kSheetCases); }

TEST_F(SheetPopupsRoad, TheFormulaBuilderOnAWholeColumnOpensItsPopup) {
  // The builder needs whole columns: the first series' column selected.
  const SetUpCase formula[] = {
      {"ColumnFormula", 1222, [] {
         Select(0, 2, 31999, 2);
         Command(FourCC("FRMB"));
       }, 0, {6}, {}},
  };
  RunEach(formula);
}

}  // namespace
