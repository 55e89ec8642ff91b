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
#include "platform/memory/procs.h"
#include "platform/menus/menu_events.h"
#include "platform/menus/menu_tracking.h"
#include "platform/menus/menus.h"
#include "platform/nav/nav.h"
#include "platform/resources/resources.h"
#include "platform/windows/windows.h"
#include "app/axis_menus.h"
#include "app/axis_settings_dialog.h"
#include "app/preferences_dialog.h"
#include "app/menu_bars.h"
#include "app/symbol_menu.h"
#include "chart/dialogs/axis_break_dialog.h"
#include "chart/dialogs/error_bars_dialog.h"
#include "chart/dialogs/show_values_dialog.h"
#include "chart/dialogs/symbol_dialog.h"
#include "chart/dialogs/ticks_grids_dialog.h"
#include "chart/dialogs/value_axis_dialog.h"
#include "chart/kinds/table-org/org_generate.h"
#include "chart/kinds/table-org/org_tree.h"
#include "chart/objects/chart_clicks.h"
#include "drawing/elements/rect_class.h"
#include "drawing/tools/colour_editor.h"
#include "drawing/tools/library_item_dialog.h"
#include "drawing/window/pictograph_commands.h"
#include "drawing/window/selection_summary.h"
#include "drawkit/large_coords.h"
#include "drawkit/table_edit.h"
#include "sheet/sheet_popups.h"
#include "templates/library_items.h"
#include "templates/library_record.h"
#include "templates/library_window.h"
#include "tests/app/chart_road_fixture.h"
#include "tests/app/org_family.h"
#include "tests/app/shell_fixture.h"
#include "tests/support/dialog_script.h"
#include "tests/support/popup_press.h"
#include "tests/support/window_images.h"
#include "ui/dialogs/dialog_items.h"
#include "ui/dialogs/dialog_run.h"
#include "ui/dialogs/item_state.h"
#include "ui/dialogs/panels.h"
#include "ui/dialogs/popup_items.h"

namespace {

using popuppress::PressAnEntry;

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
    popuppress::ForgetPresses();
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
    popuppress::ClickAndExpectTheChoiceKept(items, p.item);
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
  // Edit > Paste as Pictograph on the chart's first series, selected by a
  // click on one of its bars, with a grey square as the picture: the
  // pictograph dialog asks how the picture fills the bars.
  static void PasteAPictograph() {
    Handle t = WindowElementTable(Window());
    const ElementTableHeader* h = TableHeader(t);
    const ElementRec* bar = nullptr;
    for (int16_t n = h ? h->first : -1; n >= 0; n = ElementAt(t, n)->next) {
      ElementRec* e = ElementAt(t, n);
      if (e->kind != kKindChart) continue;
      e->flags |= kElemSelected;  // as the click that selects the chart
      SelectChart(Window(), t, n);
      const ElementTableHeader* parts = TableHeader(e->data);
      for (int16_t p = parts ? parts->first : -1; p >= 0 && !bar; p = ElementAt(e->data, p)->next)
        if (ElementAt(e->data, p)->partId == kBarPart && ElementAt(e->data, p)->seriesId == 1) bar = ElementAt(e->data, p);
    }
    ASSERT_NE(bar, nullptr);
    WindowClickParams click{};
    click.clickCount = 1;
    ClickChart(Window(), t, (bar->bounds.top + bar->bounds.bottom) / 2, (bar->bounds.left + bar->bounds.right) / 2,
               &click);
    GetSelectedInfo(Window());  // as the window's click does after it
    Handle picture;
    ASSERT_EQ(MakeNewElemTable(&picture), 1);
    const int16_t n = MakeNewElement(Window(), &picture, kKindRect, procs::RefOf(RectClass));
    ElementRec* e = ElementAt(picture, n);
    SetLRect(&e->defining, 0, 0, 20 * 256, 20 * 256);
    e->bounds = e->defining;
    e->attr.graphic.fillPattern = 3;
    e->attr.graphic.fillForeColor = 5;  // grey
    PastePicto(Window(), picture);
    DisposeElemTable(picture);
  }
  static constexpr int16_t kBarPart = -11;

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
        popuppress::BeforeTheClick(it->value, entry);
        winimages::ClickControl((*items)->window, it->control);
      });
      steps.push_back([dialog, item](DialogItemListH items) {
        SCOPED_TRACE("dialog " + std::to_string(dialog) + " item " + std::to_string(item));
        EXPECT_EQ((*items)->dialogNumber, dialog);
        EXPECT_TRUE(ctl::IsControlActive(ItemOf(items, item)->control)) << "the pop-up is enabled";
        popuppress::ExpectTheChoiceKept(ItemOf(items, item)->value);
      });
    }
    steps.push_back(ds::PressEscape());
    return steps;
  }
};

constexpr int16_t kValueEntry = 1, kCategoryEntry = 2;

// Axis Settings gathers the axis, grids and labels menus as pop-ups: an
// entry chosen opens that axis's dialog at once (answered with Escape),
// and the pop-up shows its title again.
struct AxisSettingsRow {
  int16_t item, entry, dialog;
};
const AxisSettingsRow kAxisSettingsRows[] = {
    {kAxisSettingsAxes, 1 + kValueEntry, 4000},
    {kAxisSettingsGrids, 1 + kValueEntry, kTicksGridsDialog},
    {kAxisSettingsLabels, 1 + kValueEntry, 4034},
};

TEST_F(SetUpPopupsRoad, AxisSettingsPopupsOpenTheChosenAxisDialog) {
  int16_t opened = 0;  // the dialog the last entry opened
  std::vector<ds::Step> steps;
  for (const AxisSettingsRow& row : kAxisSettingsRows) {
    steps.push_back([row, &opened](DialogItemListH items) {
      const DialogItem* it = ItemOf(items, row.item);
      ASSERT_TRUE(it && it->control);
      popuppress::BeforeTheClick(it->value, row.entry);
      opened = 0;
      winimages::ClickControl((*items)->window, it->control);
    });
    // The axis's dialog, left as it came.
    steps.push_back([&opened](DialogItemListH items) {
      opened = (*items)->dialogNumber;
      if (opened != kAxisSettingsDialog) ds::PressEscape()(items);
    });
    steps.push_back([row, &opened](DialogItemListH items) {
      SCOPED_TRACE("item " + std::to_string(row.item));
      EXPECT_EQ((*items)->dialogNumber, kAxisSettingsDialog);
      EXPECT_TRUE(popuppress::gSeen.menu) << "no menu opened";
      EXPECT_EQ(popuppress::gSeen.pressed, row.entry);
      EXPECT_EQ(opened, row.dialog) << "the entry chosen opens its dialog";
      EXPECT_EQ(+ItemOf(items, row.item)->value, 1) << "the pop-up shows its title again";
    });
  }
  steps.push_back(ds::PressEscape());
  ChartMenuCheck();
  ds::Answer(steps, [] { Command(FourCC("CSTA")); });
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
    {"ApplyToAllText", 5007, [] { Command(FourCC("TEXA")); }, 0, {4, 6}, {}},
    // Last: it leaves a series selected.
    {"Pictograph", 1157, SetUpPopupsRoad::PasteAPictograph, 0, {4, 6}, {}},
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

// The axis dialogs of the column chart. The minor time unit is left out:
// a unit the scale cannot take is put back to the major unit by the
// dialog's own rule. The value axis's break opens from its Axis Break
// button.
const SetUpCase kAxisCases[] = {
    {"ValueAxisTime", 4000, [] { HandleAxisSubMenu(kValueEntry); }, 0, {23}, {kVATime}},
    {"CategoryAxis", 4003, [] { HandleAxisSubMenu(kCategoryEntry); }, 0, {18, 22}, {}},
    {"AxisLabels", 4034, [] { HandleLabelSubMenu(kValueEntry); }, 0, {8, 13}, {}},
    {"AxisBreak", 8010, [] { HandleAxisSubMenu(kValueEntry); }, kVABreak, {10, 12, 13}, {kABUse}},
};

TEST_F(SetUpPopupsRoad, TheAxisDialogsPopupsOpenAndKeepTheChoice) { RunEach(kAxisCases); }

const SetUpCase kOptionCases[] = {
    {"ShowValuesLocation", 4026, [] { Command(FourCC("SHWV")); }, 0, {5, 7}, {kSVShow}},
    {"ErrorBars", 4033, [] { Command(FourCC("ERRB")); }, 0, {16, 23, 25, 29}, {kEBColumn}},
};

TEST_F(SetUpPopupsRoad, TheOptionDialogsPopupsOpenAndKeepTheChoice) { RunEach(kOptionCases); }

// The dialogs of a line chart's series: its symbols and its curve fit.
struct LinePopupsRoad : SetUpPopupsRoad {
  void SetUp() override {
    SetUpPopupsRoad::SetUp();
    ChangeTheChartTo(kLineKind);
  }
  void TearDown() override {
    if (shelf_) LibClass(kMsgClose, intptr_t(shelf_), 0);
    SetUpPopupsRoad::TearDown();
  }
  WindowRef shelf_ = 0;
};

const SetUpCase kLineCases[] = {
    {"Symbols", 5003, [] { Command(FourCC("SYMB")); }, 0, {6, 7}, {}},
    {"CurveFitting", 3002, [] { Command(FourCC("CRVF")); }, 0, {18}, {}},
    // Define belongs to the user formula.
    {"DefineCurve", 3003, [] { Command(FourCC("CRVF")); }, 26, {6}, {}, {}, ds::Click(27)},
};

TEST_F(LinePopupsRoad, EachDialogOfTheTableOpensItsPopupsAndKeepsTheChoice) { RunEach(kLineCases); }

// The picture pop-up of a custom symbol lists the open libraries, each
// with a submenu of its symbol sets: New Library, a rectangle drawn on the
// chart's page stored in it as a symbol set, then the Symbols dialog, whose
// pop-up answers from the library's submenu.
TEST_F(LinePopupsRoad, TheSymbolPicturesPopupOpensOnAnOpenLibrary) {
  nav::PushHeadlessReply(nav::Reply{true, {home_ + "/Symbols.lb7"}, 0, 0, {}, {}});
  ASSERT_EQ(Command(FourCC("NWLB")), ev::kNoErr);
  ASSERT_FALSE(LibraryWindows().empty());
  shelf_ = LibraryWindows().back();
  Handle t = WindowElementTable(Window());
  for (int16_t n = TableHeader(t)->first; n >= 0; n = ElementAt(t, n)->next) ElementAt(t, n)->flags &= ~kElemSelected;
  const int16_t box = MakeNewElement(Window(), &t, kKindRect, procs::RefOf(RectClass));
  ASSERT_GE(box, 0);
  SetLRect(&ElementAt(t, box)->defining, 20 * 256, 30 * 256, 60 * 256, 90 * 256);
  ElementAt(t, box)->bounds = ElementAt(t, box)->defining;
  ElementAt(t, box)->flags |= kElemSelected;
  GetSelectedInfo(Window());
  ds::Answer({ds::Type(kLibItemName, "Box"), ds::PressReturn()}, [this] { StoreSelection(Window(), shelf_, 9999); });
  ASSERT_EQ(LibHeader(LibraryOfWindow(shelf_))->itemCount, 1);
  // The chart selected again.
  t = WindowElementTable(Window());
  for (int16_t n = TableHeader(t)->first; n >= 0; n = ElementAt(t, n)->next)
    if (ElementAt(t, n)->kind == kKindChart) SelectChart(Window(), t, n);
  ChartMenuCheck();
  // The library pictures belong to a custom symbol.
  std::vector<ds::Step> steps = ClickEach(5003, {kSYPicture}, {kSYCustom});
  steps.insert(steps.end() - 1, [](DialogItemListH) {
    EXPECT_EQ(PopupHValue, kSymbolRootMenu + 1) << "the first library's submenu answers";
  });
  ds::Answer(steps, [] { Command(FourCC("SYMB")); });
}

// The option dialogs of other kinds: the chart changed to the kind, then
// its Chart Options.
struct KindCase {
  ChartKind kind;
  SetUpCase dialog;
};
void ChartOptions() { Command(FourCC("COPT")); }
// The series labels' direction belongs to the stacked pie: a plain pie
// disables it.
const KindCase kKindCases[] = {
    {kStackedPieKind, {"StackedPieOptions", 4031, ChartOptions, 0, {7}, {}}},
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

// The kinds a column chart's Change Chart Type does not offer: the chart
// made by New Chart with the kind picked in the gallery, from the typed
// table, from typed X, Y and Z columns or from typed vectors, selected on
// its page (the organization chart drawn from a family of the outline);
// then the command or the axis, grids or labels menu entry that opens the
// dialog.
enum DataForm { kCategoryTable, kXYZColumns, kVectorColumns, kOrgFamily };
struct GalleryKindCase {
  ChartKind kind;
  DataForm data;
  SetUpCase dialog;
  void (*prepare)() = nullptr;  // what a user changes on the chart first
};
void FirstAxis() { HandleAxisSubMenu(1); }
void SecondAxis() { HandleAxisSubMenu(2); }
void FirstGrids() { HandleGridSubMenu(1); }
void FirstLabels() { HandleLabelSubMenu(1); }
// Ticks and labels laid flat: the 3-D options' box "in perspective" (6)
// turned off and the options kept. The flat ticks' direction pop-up
// stands in for the other then.
void LayTicksFlat() {
  ChartMenuCheck();
  ds::Answer({[](DialogItemListH items) {
                const DialogItem* it = ItemOf(items, 6);
                ASSERT_TRUE(it && it->control);
                if (it->value) winimages::ClickControl((*items)->window, it->control);
              },
              ds::PressReturn()},
             ChartOptions);
}
// The walls' pop-up belongs to one wall: "One wall" (17) on first.
const GalleryKindCase kGalleryKindCases[] = {
    {k3DColumnKind, kCategoryTable, {"Column3DOptions", 4016, ChartOptions, 0, {18}, {17}}},
    {k3DColumnKind, kCategoryTable, {"ValuePlacement3D", 4004, FirstAxis, kVAPlacement, {7}, {}}},
    {k3DColumnKind, kCategoryTable, {"CategoryAxis3D", 4006, SecondAxis, 0, {12}, {}}},
    {k3DColumnKind, kCategoryTable, {"TicksAndGrids3D", 4009, FirstGrids, 0, {7, 20}, {6}}},
    {k3DColumnKind, kCategoryTable, {"FlatTicksAndGrids3D", 4009, FirstGrids, 0, {41}, {}}, LayTicksFlat},
    {k3DColumnKind, kCategoryTable, {"AxisLabels3D", 4027, FirstLabels, 0, {9, 14, 19}, {8}}},
    {k3DLineKind, kCategoryTable, {"Line3DOptions", 4017, ChartOptions, 0, {18}, {17}}},
    {k3DRibbonKind, kCategoryTable, {"Ribbon3DOptions", 4030, ChartOptions, 0, {18}, {17}}},
    {k3DWireFrameKind, kCategoryTable, {"WireFrameOptions", 4021, ChartOptions, 0, {18}, {17}}},
    {k3DScatterKind, kXYZColumns, {"Scatter3DOptions", 4023, ChartOptions, 0, {18}, {17}}},
    {k3DScatterLineKind, kXYZColumns, {"ScatterLine3DOptions", 4032, ChartOptions, 0, {18}, {17}}},
    {kXYZContourLineKind, kXYZColumns, {"ContourOptions", 4005, ChartOptions, 0, {8}, {}}},
    {kSurfaceLineKind, kCategoryTable, {"SurfaceOptions", 4045, ChartOptions, 0, {18}, {17}}},
    {kTernaryKind, kCategoryTable, {"TernaryOptions", 4043, ChartOptions, 0, {14}, {}}},
    {kSpiderKind, kCategoryTable, {"SpiderLabels", 4046, FirstLabels, 0, {5, 6, 7}, {}}},
    // The caps belong to the box plot.
    {kBoxKind, kCategoryTable, {"WhiskerOptions", 5011, ChartOptions, 0, {17}, {16}}},
    // The grid vector's data type is radius and angle, and disabled.
    {kVectorKind, kCategoryTable, {"GridVectorOptions", 5012, ChartOptions, 0, {9}, {}}},
    // The pivot belongs to vectors given by radius and angle, the data
    // type's third entry.
    {kXYVectorKind, kVectorColumns, {"VectorOptions", 5013, ChartOptions, 0, {18, 9}, {}, {3}}},
    // The binning of a histogram, from its Binning button: the labels'
    // pop-up of each side a value on a bin's edge goes to.
    {kHistogramKind, kCategoryTable, {"Binning", 4040, ChartOptions, 10, {12, 25}, {}}},
    {kHistogramKind, kCategoryTable, {"BinningEdgeValueDown", 4040, ChartOptions, 10, {26}, {18}}},
    // The sum pop-ups belong to the ogive; the axes switched show theirs.
    {kHistogramKind, kCategoryTable, {"HistogramSwitched", 4035, ChartOptions, 0, {14}, {11, 12}}},
    {kParetoKind, kCategoryTable, {"Pareto", 4039, ChartOptions, 0, {11, 14}, {13}}},
    {kParetoKind, kCategoryTable, {"ParetoSwitched", 4039, ChartOptions, 0, {15, 16}, {12, 13}}},
    {kOgiveKind, kCategoryTable, {"OgiveSwitched", 4029, ChartOptions, 0, {13}, {5}}},
    {kOrgKind, kOrgFamily, {"OrganizationOptions", 4042, ChartOptions, 0, {11, 12, 13, 15, 17}, {}}},
    {kTimeLineKind, kCategoryTable, {"EventTicks", 5001, [] { HandleGridSubMenu(kCategoryEntry); }, 0, {5}, {}}},
    {kQCPKind, kCategoryTable, {"QualityControlOptions", 8009, ChartOptions, 0, {5}, {}}},
};

struct GalleryKindPopupsRoad : roadtest::NewChartRoad, ::testing::WithParamInterface<GalleryKindCase> {
  void SetUp() override {
    NewChartRoad::SetUp();
    cell_ = plotInfo.cell;
  }
  void TearDown() override {
    popuppress::ForgetPresses();
    plotInfo.cell = cell_;
    filetest::answers = {2};  // Don't Save
    if (Window()) {
      EXPECT_EQ(filetest::Command(FourCC("clos")), ev::kNoErr);
    }
    NewChartRoad::TearDown();
  }
  // Typed from row 1, column 1, and selected.
  static void TypeRows(const std::vector<std::vector<const char*>>& rows) {
    size_t columns = 0;
    for (size_t r = 0; r < rows.size(); ++r) {
      columns = std::max(columns, rows[r].size());
      for (size_t c = 0; c < rows[r].size(); ++c) Type(int16_t(r + 1), int16_t(c + 1), rows[r][c]);
    }
    Select(1, 1, int16_t(rows.size()), int16_t(columns));
  }
  // Nine points of a gentle hill over a 3 x 3 grid.
  static void TypeXYZ() {
    TypeRows({{"X", "Y", "Z"}, {"1", "1", "2"}, {"2", "1", "3"}, {"3", "1", "2.5"}, {"1", "2", "3.5"},
              {"2", "2", "5"}, {"3", "2", "4"}, {"1", "3", "2"}, {"2", "3", "3"}, {"3", "3", "2.2"}});
  }
  // Numbers in every column: the X-Y vectors' X, Y, angle and length.
  static void TypeVectors() {
    TypeRows({{"X", "Y", "Angle", "Length"}, {"1", "2", "30", "1"}, {"2", "4", "60", "2"},
              {"3", "3", "90", "1.5"}, {"4", "6", "120", "2.5"}, {"5", "5", "150", "3"}});
  }
  // A new page, as the sheet pop-up's Drawing makes it, with the family of
  // the organization tests under its title, and its chart.
  void MakeTheOrgChart() {
    TypeTheData();
    ASSERT_EQ(ChooseNewSheet(3), 1);
    ASheetToken front;
    GetFrontSheet(Window(), &front);
    ASSERT_EQ(front.kind, kTokenDrawing);
    ASSERT_GE(GetAnOutliner(Window(), GetCurrentNoteBook()), 0);
    orgfamily::WriteFamily(front.id);
    const LargeRect bounds{72 * 256, 72 * 256, 300 * 256, 400 * 256};
    ASSERT_EQ(GenerateOrgChart(Window(), front.id, &bounds, 1), 1) << LastChartError;
  }
  // New Chart with the kind picked in the gallery, the chart selected on
  // its page as a click selects it.
  void MakeTheChart(const GalleryKindCase& c) {
    if (c.data == kOrgFamily) {
      ASSERT_NO_FATAL_FAILURE(MakeTheOrgChart());
    } else {
      if (c.data == kXYZColumns) {
        TypeXYZ();
      } else if (c.data == kVectorColumns) {
        TypeVectors();
      } else {
        TypeTheData();
        SelectTheBlock();
      }
      plotInfo.cell = GalleryCellOfKind(c.kind);
      ASSERT_GE(plotInfo.cell.row, 0) << "the gallery shows no chart of kind " << StoredChartKind(c.kind);
      filetest::asked.clear();
      ASSERT_EQ(NewChartAnswered(), ev::kNoErr);
    }
    // A three-dimensional chart is an element of its own kind.
    Handle t = WindowElementTable(Window());
    const ElementTableHeader* h = TableHeader(t);
    int16_t chart = -1;
    for (int16_t n = h ? h->first : -1; n >= 0; n = ElementAt(t, n)->next)
      if (ElementAt(t, n)->kind == kKindChart || ElementAt(t, n)->kind == kKindChart3D) chart = n;
    ASSERT_GE(chart, 0) << "no chart on the new page: " << (filetest::asked.empty() ? "no alert" : filetest::asked.back());
    ASSERT_EQ(ElementAt(t, chart)->category, StoredChartKind(c.kind));
    SelectChart(Window(), t, chart);
    ASSERT_TRUE(ChartMenuCheck());
    // An organization chart has no axes.
    if (c.data != kOrgFamily) { ASSERT_EQ(BuildAxisOptionsMenus(gAxisSubMenu, gGridSubMenu, gLabelsSubMenu), 1); }
    menus::SetNextInputSource(PressAnEntry);
  }
  GalleryCell cell_{};
};

TEST_P(GalleryKindPopupsRoad, TheKindsDialogOpensItsPopupsAndKeepsTheChoice) {
  ASSERT_NO_FATAL_FAILURE(MakeTheChart(GetParam()));
  if (GetParam().prepare) GetParam().prepare();
  const SetUpCase one[] = {GetParam().dialog};
  RunEach(one);
}

INSTANTIATE_TEST_SUITE_P(Kinds, GalleryKindPopupsRoad, ::testing::ValuesIn(kGalleryKindCases),
                         [](const ::testing::TestParamInfo<GalleryKindCase>& info) {
                           return std::string(info.param.dialog.name);
                         });

// The data sheet's dialogs, on the typed block selected in the sheet.
struct SheetPopupsRoad : roadtest::NewChartRoad {
  void SetUp() override {
    NewChartRoad::SetUp();
    TypeTheData();
    SelectTheBlock();
    menus::SetNextInputSource(PressAnEntry);
    mode_ = ColorEditMode;
  }
  void TearDown() override {
    popuppress::ForgetPresses();
    ColorEditMode = mode_;  // the colour editor keeps its mode from one run to the next
    filetest::answers = {2};  // Don't Save
    if (Window()) { EXPECT_EQ(filetest::Command(FourCC("clos")), ev::kNoErr); }
    NewChartRoad::TearDown();
  }
  static void SelectTheFirstSeriesColumn() { Select(0, 2, 31999, 2); }
  int16_t mode_ = 0;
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

// The pop-ups of the panels of panel dialogs, on the panel shown: the tab
// of the panel clicked where the tab control draws it (0: the panel the
// dialog opens on), then each pop-up clicked and checked, then Escape.
struct PanelCase {
  const char* name;
  void (*open)();
  int16_t tab, panel;
  std::vector<int16_t> popups;
};

ds::Step ClickTab(int16_t tab) {
  return [tab](DialogItemListH items) {
    const DialogItem* it = ItemOf(items, 3);
    ASSERT_TRUE(it && it->control);
    const Rect b = ctl::GetControlBounds(it->control);
    for (int16_t h = b.left; h < b.right; ++h) {
      const Point at{int16_t(b.top + 10), h};
      if (ctl::TestControl(it->control, at) != tab) continue;
      const Point global = win::LocalToGlobal((*items)->window, Point{at.v, int16_t(h + 8)});
      ev::PostMouseDown(global, 0);
      ev::PostMouseUp(global, 0);
      return;
    }
    ADD_FAILURE() << "no tab " << tab;
  };
}

const PanelCase kPanelCases[] = {
    {"PreferencesExport", [] { shell_entry::PrefDialog(1); }, 3, 1102, {5}},
    {"EditColours", [] { Command(FourCC("ECOL")); }, 0, 1901, {kColMode}},
    {"EditColoursSecondPanel", [] { Command(FourCC("ECOL")); }, 2, 1902, {kColMode}},
    // From a drawing page, which the destination names beside a new page.
    {"NewChartGallery", [] {
       ASSERT_EQ(ChooseNewSheet(3), 1);
       Command(FourCC("CHTN"));
     }, 0, 8008, {21}},
};

TEST_F(SheetPopupsRoad, EachPanelOfTheTableOpensItsPopupsAndKeepsTheChoice) {
  for (const PanelCase& c : kPanelCases) {
    SCOPED_TRACE(c.name);
    std::vector<ds::Step> steps;
    if (c.tab) steps.push_back(ClickTab(c.tab));
    for (int16_t item : c.popups) {
      steps.push_back([item](DialogItemListH items) {
        DialogItemListH panel = PanelListOf(items);
        ASSERT_TRUE(panel);
        const DialogItem* it = ItemOf(panel, item);
        ASSERT_TRUE(it && it->control);
        popuppress::BeforeTheClick(it->value);
        winimages::ClickControl((*panel)->window, it->control);
      });
      steps.push_back([panelNumber = c.panel, item](DialogItemListH items) {
        SCOPED_TRACE("panel " + std::to_string(panelNumber) + " item " + std::to_string(item));
        DialogItemListH panel = PanelListOf(items);
        ASSERT_TRUE(panel);
        EXPECT_EQ((*panel)->dialogNumber, panelNumber);
        popuppress::ExpectTheChoiceKept(ItemOf(panel, item)->value);
      });
    }
    steps.push_back(ds::PressEscape());
    ds::Answer(steps, c.open);
  }
}

// The builder needs whole columns: the first series' column selected.
const SetUpCase kFormulaCases[] = {
    {"ColumnFormula", 1222, [] {
       SheetPopupsRoad::SelectTheFirstSeriesColumn();
       Command(FourCC("FRMB"));
     }, 0, {6}, {}},
};

TEST_F(SheetPopupsRoad, TheFormulaBuilderOnAWholeColumnOpensItsPopup) { RunEach(kFormulaCases); }

// Every pop-up whose menu its dialog's own set-up gives is clicked by one
// of the roads' tables above, and each table names real pop-ups: a pop-up
// added to a dialog gets a road too.
// The pop-ups no road clicks, by dialog and item: the grid vector's data
// type, radius and angle and disabled for its kind.
const std::pair<int16_t, int16_t> kRoadsToCome[] = {
    {5012, 18},
};

TEST(DialogPopupsRoads, EverySetUpPopupIsClickedByARoad) {
  std::set<std::pair<int16_t, int16_t>> clicked;
  auto add = [&clicked](const SetUpCase& c) {
    for (int16_t item : c.popups) clicked.insert({c.dialog, item});
  };
  for (const SetUpCase& c : kSetUpCases) add(c);
  for (const SetUpCase& c : kAxisCases) add(c);
  for (const SetUpCase& c : kOptionCases) add(c);
  for (const SetUpCase& c : kLineCases) add(c);
  for (const SetUpCase& c : kSheetCases) add(c);
  for (const SetUpCase& c : kFormulaCases) add(c);
  for (const KindCase& c : kKindCases) add(c.dialog);
  for (const GalleryKindCase& c : kGalleryKindCases) add(c.dialog);
  for (const AxisSettingsRow& row : kAxisSettingsRows) clicked.insert({kAxisSettingsDialog, row.item});
  clicked.insert({kSymbolDialogId, kSYPicture});  // the symbol pictures road, on an open library
  const std::set<std::pair<int16_t, int16_t>> toCome(std::begin(kRoadsToCome), std::end(kRoadsToCome));
  // The hidden pop-ups are shown as a user shows them, then clicked; a
  // road clicks some of those the kit finds too.
  std::set<std::pair<int16_t, int16_t>> setUp, kit;
  for (const Popup& p : kPopups)
    if (p.reach == kSetUp || p.reach == kHidden) setUp.insert({p.dialog, p.item});
    else if (p.reach == kKit) kit.insert({p.dialog, p.item});
  for (const auto& [dialog, item] : setUp)
    EXPECT_TRUE(clicked.count({dialog, item}) || toCome.count({dialog, item}))
        << "dialog " << dialog << " item " << item << " is clicked by no road";
  for (const auto& [dialog, item] : clicked)
    EXPECT_TRUE(setUp.count({dialog, item}) || kit.count({dialog, item}))
        << "dialog " << dialog << " item " << item << " is no pop-up of a running dialog";
  for (const auto& [dialog, item] : toCome)
    EXPECT_FALSE(clicked.count({dialog, item})) << "dialog " << dialog << " item " << item << " has its road now";
}

}  // namespace
