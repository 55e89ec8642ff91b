// The Preferences dialog: every panel item shows its bit or field and
// writes back exactly that one; Cancel after changes on several panels
// gives back the whole record and the update keys; OK writes the file;
// without a document the default buttons are disabled; turning automatic
// checks off shows "Not Applicable" at once.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/preferences_dialog.h"
#include "app/startup.h"
#include "app/chart_default_buttons.h"
#include "chart/axes/axis_records.h"
#include "chart/dialogs/ticks_grids_dialog.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "app/update_check.h"
#include "chart/dialogs/symbol_dialog.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/new_chart_format.h"
#include "file_commands_fixture.h"
#include "platform/cf/prefs.h"
#include "platform/memory/procs.h"
#include "platform/resources/resources.h"
#include "prefs/prefs_file.h"
#include "tests/support/dialog_script.h"
#include "tests/support/reference_images.h"
#include "tests/support/window_images.h"
#include "ui/dialogs/dialog_run.h"
#include "ui/dialogs/item_state.h"
#include "ui/dialogs/lister.h"
#include "ui/dialogs/panels.h"

namespace {

PrefsRecord* P() { return *currentPrefs; }

// A user's click on the item's control.
void ClickControlOf(DialogItemListH list, int16_t item) {
  DialogItem* it = ItemOf(list, item);
  ASSERT_TRUE(it && it->control) << item;
  winimages::ClickControl((*list)->window, it->control);
}

// The panel dialog as the command makes it, without running it.
class Panels : public filetest::Files {
 protected:
  void SetUp() override {
    Files::SetUp();
    prefs::Set("Update URL", prefs::Value::String("file:///nonexistent/feed.plist"));
    Handle table = res::Get(FourCC("PNEL"), kPrefsPanelTable);
    ASSERT_TRUE(table);
    res::Detach(table);
    reinterpret_cast<PanelTableHeader*>(*table)->panelProc = procs::RefOf(PrefPanels);
    ASSERT_EQ(GetAPanelDialog(kPrefsDialog, table, 0, 0, &window_), 1);
  }
  void TearDown() override {
    // Left as the dialog leaves it: the panel showing exits before it closes.
    if (window_) ExitPanel(window_), CloseAPanelDialog(window_);
    Files::TearDown();
  }
  DialogItemListH Enter(int16_t index) {
    ExitPanel(window_);
    EXPECT_EQ(EnterPanel(window_, index), 1);
    return PanelListOf(DialogItemsOf(window_));
  }
  WindowRef window_ = 0;
};

struct BitRow {
  int16_t panel;  // index in the tabs
  int16_t item;
  bool wordB;
  uint32_t bit;
  bool inverse;
};
const BitRow kBitRows[] = {
    {0, 4, false, 0x4, true},       {0, 5, false, 0x100, false},   {0, 13, false, 0x10000, false},
    {0, 14, false, 0x20000, false}, {1, 5, false, 0x1, false},     {1, 3, false, 0x8, true},
    {1, 6, false, 0x8000000, true}, {1, 10, false, 0x4000000, false}, {2, 3, false, 0x200, false},
    {3, 2, false, 0x4, true},       {4, 11, true, 0x100, false},
};

TEST_F(Panels, EveryCheckBoxShowsItsBitAndWritesBackOnlyThatBit) {
  for (const BitRow& row : kBitRows) {
    for (bool set : {false, true}) {
      uint32_t word = row.wordB ? P()->flags2 : P()->flags;
      word = set ? (word | row.bit) : (word & ~row.bit);
      (row.wordB ? P()->flags2 : P()->flags) = word;
      DialogItemListH list = Enter(row.panel);
      EXPECT_EQ(ItemOf(list, row.item)->value != 0, set != row.inverse) << row.panel << "/" << row.item;
      uint8_t before[kPrefsSize];
      std::memcpy(before, P(), kPrefsSize);
      SetItemValue(list, row.item, ItemOf(list, row.item)->value ? 0 : 1);
      ASSERT_EQ(SavePanel(window_), 1);
      uint32_t after = row.wordB ? P()->flags2 : P()->flags;
      EXPECT_EQ(after ^ (row.wordB ? reinterpret_cast<PrefsRecord*>(before)->flags2
                                   : reinterpret_cast<PrefsRecord*>(before)->flags),
                row.bit)
          << row.panel << "/" << row.item;
      std::memcpy(P(), before, kPrefsSize);
    }
  }
}

TEST_F(Panels, TheRadioGroupsShowAndWriteTheirBitsAndFields) {
  // General items 8, 9, 10 and B bits 64, 128.
  struct { uint32_t bits; int16_t shown; } cases[] = {{0, 8}, {128, 9}, {64, 10}, {192, 10}};
  for (auto c : cases) {
    P()->flags2 = (P()->flags2 & ~192u) | c.bits;
    DialogItemListH list = Enter(4);
    for (int16_t i = 8; i <= 10; ++i) EXPECT_EQ(ItemOf(list, i)->value != 0, i == c.shown) << c.bits << " " << i;
  }
  for (int16_t item : {8, 9, 10}) {
    DialogItemListH list = Enter(4);
    for (int16_t i = 8; i <= 10; ++i) SetItemValue(list, i, i == item);
    SavePanel(window_);
    EXPECT_EQ(P()->flags2 & 192u, item == 8 ? 0u : item == 9 ? 128u : 64u) << item;
  }
  // Export: the import location is the item less 15; the pop-up's value less 1.
  for (int16_t item = 16; item <= 19; ++item) {
    DialogItemListH list = Enter(2);
    for (int16_t i = 16; i <= 19; ++i) SetItemValue(list, i, i == item);
    SetItemValue(list, 5, 3);
    SavePanel(window_);
    EXPECT_EQ(P()->importLocation, item - 15);
    EXPECT_EQ(P()->exportChoice, 2);
  }
  // Chart view: 7 sets A 0x1000, 6 clears it.
  DialogItemListH list = Enter(0);
  SetItemValue(list, 6, 0);
  SetItemValue(list, 7, 1);
  SavePanel(window_);
  EXPECT_TRUE(P()->flags & 0x1000);
}

TEST_F(Panels, WithoutADocumentTheDefaultButtonsAreDisabled) {
  ASSERT_EQ(GetCurrentDocumentWindow(), 0u);
  struct { int16_t panel, item; } buttons[] = {{0, 10}, {0, 16}, {1, 8}, {3, 8}, {3, 9}, {3, 10}};
  for (auto b : buttons) {
    DialogItemListH list = Enter(b.panel);
    EXPECT_TRUE(ItemOf(list, b.item)->flags & kItemDisabled) << b.panel << "/" << b.item;
  }
}

// Each panel drawn from a known record.
TEST_F(Panels, EachPanelLooksAsItsReferenceShows) {
  for (int16_t panel = 0; panel < 6; ++panel) {
    Enter(panel);
    SelectItemOfTabControl(DialogItemsOf(window_), 3, panel);
    SetPanelMenu(panel);
    ShowADialog(window_);
    std::string name = "prefs_panel_" + std::to_string(panel) + ".png";
    cairo_surface_t* s = winimages::SnapshotControls(window_);
    refimages::Difference d = refimages::CompareWithReference(s, std::string(QP_TEST_DATA) + "/" + name,
                                                              std::string(QP_BUILD_DIR) + "/" + name, 64);
    cairo_surface_destroy(s);
    EXPECT_LT(d.farFraction, 0.02) << name;
  }
}

class PreferencesCommand : public filetest::Files {
 protected:
  // The Preferences dialog's Chart tab chosen, as a click on it does.
  static dialogscript::Step ChartTab() {
    return [](DialogItemListH items) {
      ItemOf(items, 3)->value = 4;
      ExitPanel((*items)->window);
      EnterPanel((*items)->window, 3);
      SelectItemOfTabControl(items, 3, 3);
      SetPanelMenu(3);
    };
  }
  // A button of the panel shown, enabled, clicked.
  static dialogscript::Step PanelButton(int16_t item) {
    return [item](DialogItemListH items) {
      DialogItemListH panel = PanelListOf(items);
      EXPECT_FALSE(ItemOf(panel, item)->flags & kItemDisabled) << item;
      ClickControlOf(panel, item);
    };
  }
};

TEST_F(PreferencesCommand, CancelGivesBackTheRecordAndTheKeysAndOKWritesTheFile) {
  prefs::Set("Update URL", prefs::Value::String("file:///nonexistent/feed.plist"));
  prefs::Remove("AutoUpdating");
  std::vector<uint8_t> before(reinterpret_cast<uint8_t*>(P()), reinterpret_cast<uint8_t*>(P()) + kPrefsSize);
  using namespace dialogscript;
  auto tab = [](int16_t index) {
    return Step([index](DialogItemListH items) {
      ItemOf(items, 3)->value = index + 1;
      SavePanel((*items)->window);
      ExitPanel((*items)->window);
      EnterPanel((*items)->window, index);
      SelectItemOfTabControl(items, 3, index);
      SetPanelMenu(index);
    });
  };
  auto flip = [](int16_t item) {
    return Step([item](DialogItemListH items) {
      DialogItemListH panel = PanelListOf(items);
      ClickControlOf(panel, item);
    });
  };
  std::u16string nextCheck;
  Answer({flip(5), tab(4), flip(10), tab(5), flip(1),
          Step([&](DialogItemListH items) {
            DialogItemListH panel = PanelListOf(items);
            // Absent, the key read as on: the click turned it off, at once.
            EXPECT_FALSE(AmAutoUpdating()) << "the box is stored at once";
          }),
          Step([&](DialogItemListH items) {
            std::string text = ctl::GetControlTitle(ItemOf(PanelListOf(items), 2)->control);
            EXPECT_NE(text.find("Not Applicable"), std::string::npos) << text;
          }),
          PressEscape()},
         [] { shell_entry::PrefDialog(1); });
  EXPECT_EQ(std::vector<uint8_t>(reinterpret_cast<uint8_t*>(P()), reinterpret_cast<uint8_t*>(P()) + kPrefsSize),
            before);
  prefs::Value v;
  EXPECT_FALSE(prefs::Get("AutoUpdating", &v)) << "absent stays absent";

  // General item 10 and OK: the file on disk has B bit 64; config byte 2 follows A 0x1000.
  Answer({tab(4), flip(10), tab(0), flip(7), PressReturn()},
         [] { shell_entry::PrefDialog(1); });
  EXPECT_TRUE(P()->flags2 & 64);
  EXPECT_EQ(config[2], 1);
  ForgetPrefs();
  ASSERT_TRUE(OpenPrefs());
  EXPECT_TRUE(P()->flags2 & 64);
  EXPECT_TRUE(P()->flags & 0x1000);
}

// The Symbols button runs the series symbol dialog on a temporary chart of
// twenty-one series, labelled by number with no Show button; OK takes the
// first twenty symbols over as the defaults (the twenty-first stays), Cancel
// takes nothing; either way the current chart is what it was.
TEST_F(PreferencesCommand, TheSymbolsButtonTakesTheDialogsSymbolsOverAsTheDefaults) {
  using namespace dialogscript;
  ASSERT_EQ(filetest::Command(FourCC("new ")), ev::kNoErr);
  const Handle formats = theFormatList;
  const ChartKind kind = theChartType;
  const int16_t series = theNumSeries;
  std::vector<uint8_t> before(reinterpret_cast<uint8_t*>(P()), reinterpret_cast<uint8_t*>(P()) + kPrefsSize);
  const uint8_t size21 = P()->symbolSizes[20];
  auto clickItem = [](int16_t item) {
    return Step([item](DialogItemListH items) {
      DialogItem* it = ItemOf(items, item);
      ASSERT_TRUE(it && it->clickProc) << item;
      reinterpret_cast<ItemClickProc>(procs::Lookup(it->clickProc))(items, item, nullptr);
      (*items)->changed = 1;  // as the kit marks a hit control
    });
  };
  auto chooseSize = [&](int16_t size) {
    return Step([size, clickItem](DialogItemListH items) {
      SetItemValue(items, kSYSize, SizeMenuItem(size));
      clickItem(kSYSize)(items);
    });
  };
  auto looksLikeDefaults = Step([](DialogItemListH items) {
    EXPECT_EQ(gSymbols.hiNum, 21);
    EXPECT_TRUE(ItemOf(items, kSYShow)->flags & kItemHidden);
    EXPECT_TRUE(ItemOf(items, kSYNone)->flags & kItemDisabled);
    EXPECT_EQ(GetFirstSelected(gSymbols.list), 1);
  });

  int16_t taken = -1;
  Answer({looksLikeDefaults, clickItem(kSYSelectAll), chooseSize(24), Click(2)},
         [&] { taken = SymbolPrefButton(); });
  EXPECT_EQ(taken, 0);
  EXPECT_EQ(std::vector<uint8_t>(reinterpret_cast<uint8_t*>(P()), reinterpret_cast<uint8_t*>(P()) + kPrefsSize),
            before);

  Answer({clickItem(kSYSelectAll), chooseSize(24), Click(1)}, [&] { taken = SymbolPrefButton(); });
  EXPECT_EQ(taken, 1);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(P()->symbolSizes[i], 24) << i + 1;
  EXPECT_EQ(P()->symbolSizes[20], size21) << "the twenty-first is not a default";
  EXPECT_EQ(theFormatList, formats);
  EXPECT_EQ(theChartType, kind);
  EXPECT_EQ(theNumSeries, series);

  // From the dialog's chart panel: the button opens it, and the dialog's
  // Cancel gives the table back.
  std::memcpy(P(), before.data(), kPrefsSize);
  const auto chartTab = ChartTab();
  const auto symbolsButton = PanelButton(10);
  auto sizesTaken = Step([](DialogItemListH) { EXPECT_EQ(P()->symbolSizes[0], 36); });
  Answer({chartTab, symbolsButton, clickItem(kSYSelectAll), chooseSize(36), Click(1), sizesTaken, PressEscape()},
         [] { shell_entry::PrefDialog(1); });
  EXPECT_EQ(std::vector<uint8_t>(reinterpret_cast<uint8_t*>(P()), reinterpret_cast<uint8_t*>(P()) + kPrefsSize),
            before);
  SendWindowMessage(GetCurrentDocumentWindow(), kMsgClose, 0);
}

// The Ticks and Grids button of the chart panel runs the value axis's ticks
// and grids dialog on the preferences' defaults: Cancel takes nothing; OK
// with the minor grid turned on makes it the default of the next new
// chart, and the current chart is what it was.
TEST_F(PreferencesCommand, TheTicksAndGridsButtonMakesTheDialogsChoiceTheNewChartsDefault) {
  using namespace dialogscript;
  ASSERT_EQ(filetest::Command(FourCC("new ")), ev::kNoErr);
  const Handle formats = theFormatList;
  std::vector<uint8_t> before(reinterpret_cast<uint8_t*>(P()), reinterpret_cast<uint8_t*>(P()) + kPrefsSize);
  constexpr uint32_t kGridLine = 0x8;
  ASSERT_FALSE(reinterpret_cast<const GridTick*>(P()->gridTicks[1])->placement & kGridLine);
  const auto chartTab = ChartTab();
  const auto ticksButton = PanelButton(9);
  auto minorGridOff = Step([](DialogItemListH items) { EXPECT_EQ(ItemOf(items, kTGMinorGrid)->value, 0); });
  // Cancelled in the ticks dialog, then in Preferences.
  Answer({chartTab, ticksButton, Click(kTGMinorGrid), Click(2), PressEscape()}, [] { shell_entry::PrefDialog(1); });
  EXPECT_EQ(std::vector<uint8_t>(reinterpret_cast<uint8_t*>(P()), reinterpret_cast<uint8_t*>(P()) + kPrefsSize),
            before);
  // OK in both.
  Answer({chartTab, ticksButton, minorGridOff, Click(kTGMinorGrid), Click(1), PressReturn()},
         [] { shell_entry::PrefDialog(1); });
  EXPECT_TRUE(reinterpret_cast<const GridTick*>(P()->gridTicks[1])->placement & kGridLine);
  EXPECT_EQ(theFormatList, formats);

  // The next column chart has minor grid lines on its value axis.
  ChartRec chart{};
  ASSERT_EQ(InitChFormat(kColumnKind, &chart), 0);
  GridTick minor{};
  EXPECT_LE(GetFormat(kMinorGridItem, 1, 0, &minor, sizeof minor), 0);
  EXPECT_TRUE(minor.placement & kGridLine);
  mem::DisposeHandle(theFormatList);
  theFormatList = formats;
  std::memcpy(P(), before.data(), kPrefsSize);
  SendWindowMessage(GetCurrentDocumentWindow(), kMsgClose, 0);
}

}  // namespace
