// The number format dialog answered as a user answers it: the codes it
// opens on (general, the default 1551, kinds and times it does not offer),
// what OK builds from the panes (a date code with neither part, currency
// with or without a chosen currency), Cancel, and pictures of both panes.
#include "tests/drawing/tools/tools_fixture.h"
#include "tests/drawing/tools/dialog_answer.h"

#include <string>

#include "drawing/tools/number_format_dialog.h"
#include "formula/recognition.h"
#include "tests/support/window_images.h"
#include "ui/dialogs/counters.h"
#include "ui/dialogs/item_state.h"

namespace {

using dialoganswer::Cancel;
using dialoganswer::Ok;


struct NumberFormat : toolsfixture::ToolsPage {
  dialoganswer::Answering answering;
  dialoganswer::ScriptedPopUps popUps;

  void SetUp() override {
    toolsfixture::ToolsPage::SetUp();
    popUps.Install();
  }
  void TearDown() override {
    popUps.Remove();
    toolsfixture::ToolsPage::TearDown();
  }

  bool Run(uint16_t* code, uint32_t* lcid, dialoganswer::Answer a) {
    return answering.With(std::move(a), [&] { return FormatDialog(code, lcid); });
  }
  static Point Centre(ControlRef c) {
    Rect b = ctl::GetControlBounds(c);
    return Point{int16_t((b.top + b.bottom) / 2), int16_t(b.right - 20)};
  }
  // A click on the control that chooses menu item choice (0: only a click).
  static void ClickControl(WindowRef dialog, ControlRef c, int32_t choice = 0) {
    dialoganswer::ScriptedPopUps::Choice() = choice;
    dialoganswer::ClickAt(dialog, Centre(c));
  }
  static void Click(WindowRef dialog, DialogItemListH items, int16_t item, int32_t choice = 0) {
    ClickControl(dialog, ItemOf(items, item)->control, choice);
  }
  static int32_t ValueOf(DialogItemListH items, int16_t item) { return ItemOf(items, item)->value; }
  static bool Disabled(DialogItemListH items, int16_t item) {
    return (ItemOf(items, item)->flags & kItemDisabled) != 0;
  }
  static std::string Example(DialogItemListH items) {
    return ctl::GetControlTitle(ItemOf(items, kFormatExample)->control);
  }
  static std::string Decimals(DialogItemListH items) {
    return ctl::GetEditText(ItemOf(items, kFormatDecimals)->control);
  }
  static bool PaneShown(WindowRef dialog, int16_t pane) {
    ControlRef c = 0;
    ctl::GetControlByID(dialog, {FourCC("tabs"), pane}, &c);
    return c && ctl::IsControlVisible(c);
  }
};

TEST_F(NumberFormat, TheCodeItOpensOnSetsPaneKindAndDecimals) {
  struct Case {
    uint16_t code;
    int32_t kind;           // item 6
    const char* decimals;   // item 8's field
    bool decimalsDisabled;
    bool datePane;
    int32_t date, time;     // items 13, 12 on the date pane
  };
  const Case cases[] = {
      {0x0000, 1, "0", true, false, 1, 1},    // general
      {0x0005, 1, "0", true, false, 1, 1},    // general: its decimals go
      {1551, 2, "15", false, false, 1, 1},    // the default code: fixed, 15 decimals
      {0x0902, 1, "2", true, false, 1, 1},    // kind 9 is not offered: general
      {0x1102, 3, "2", false, false, 1, 1},   // grouped currency
      {0x8100, 1, "0", true, true, 2, 1},     // short date
      {0xF500, 1, "0", true, true, 4, 1},     // time 0x70 is not offered: no time part
      {0xB200, 1, "0", true, true, 5, 5},     // long date, 24-hour clock
  };
  for (const Case& c : cases) {
    uint16_t code = c.code;
    uint32_t lcid = 0;
    EXPECT_TRUE(Run(&code, &lcid, [&](WindowRef dialog, DialogItemListH items) {
      EXPECT_EQ(ValueOf(items, kFormatTabs), c.datePane ? 2 : 1) << c.code;
      EXPECT_EQ(PaneShown(dialog, 1), !c.datePane) << c.code;
      EXPECT_EQ(PaneShown(dialog, 2), c.datePane) << c.code;
      if (c.datePane) {
        EXPECT_EQ(ValueOf(items, kFormatDate), c.date) << c.code;
        EXPECT_EQ(ValueOf(items, kFormatTime), c.time) << c.code;
      } else {
        EXPECT_EQ(ValueOf(items, kFormatKind), c.kind) << c.code;
        EXPECT_EQ(Decimals(items), c.decimals) << c.code;
        EXPECT_EQ(Disabled(items, kFormatDecimals), c.decimalsDisabled) << c.code;
      }
      Ok();
    })) << c.code;
  }
}

TEST_F(NumberFormat, OkOnAnUntouchedCodeGivesItBack) {
  // 1551 has 15 decimals, more than the dialog offers; OK still takes it.
  for (uint16_t start : {uint16_t(1551), uint16_t(0x5102), uint16_t(0x8100), uint16_t(0xB200), uint16_t(0)}) {
    uint16_t code = start;
    uint32_t lcid = 7;
    EXPECT_TRUE(Run(&code, &lcid, [&](WindowRef, DialogItemListH) { Ok(); })) << start;
    EXPECT_EQ(code, start);
  }
}

TEST_F(NumberFormat, BothDatePopUpsOnNoneGiveTheBareDateCodeAndABlankExample) {
  uint16_t code = 0x8100;
  uint32_t lcid = 0;
  EXPECT_TRUE(Run(&code, &lcid, [&](WindowRef dialog, DialogItemListH items) {
    EXPECT_FALSE(Example(items).empty());
    EXPECT_NE(Example(items), " ");
    Click(dialog, items, kFormatDate, 1);
    EXPECT_EQ(ValueOf(items, kFormatDate), 1);
    EXPECT_EQ(Example(items), " ");
    Ok();
  }));
  EXPECT_EQ(code, 0x8000);
}

TEST_F(NumberFormat, ChoicesOnTheNumberPaneBuildTheCodeAndShowTheExample) {
  uint16_t code = 0;
  uint32_t lcid = 99;
  EXPECT_TRUE(Run(&code, &lcid, [&](WindowRef dialog, DialogItemListH items) {
    EXPECT_EQ(Example(items), "-12345.6789");
    Click(dialog, items, kFormatKind, 2);   // fixed
    EXPECT_FALSE(Disabled(items, kFormatDecimals));
    ControlRef field = ItemOf(items, kFormatDecimals)->control;
    ClickControl(dialog, field);
    ctl::SetEditText(field, "");
    dialoganswer::Key(0, '2');
    ev::RunUntilIdle();
    EXPECT_EQ(Example(items), "-12345.68");
    Click(dialog, items, kFormatGrouping);
    Click(dialog, items, kFormatParentheses);
    EXPECT_EQ(ValueOf(items, kFormatMinus), 0);
    EXPECT_EQ(Example(items), "(12,345.68)");
    Ok();
  }));
  EXPECT_EQ(code, 0x5602);
  EXPECT_EQ(lcid, 99u) << "the locale is written only for currency";
}

TEST_F(NumberFormat, CurrencyShowsItsPopUpAndWritesTheChosenLocale) {
  EnsureQPLocaleTables();  // as the dialog's currency pop-up makes them
  ASSERT_FALSE(currencyCode2LCIDDictionary.empty());
  // A currency other than the sheet's own: the euro of some locale.
  auto euro = currencyCode2LCIDDictionary.find("EUR");
  ASSERT_NE(euro, currencyCode2LCIDDictionary.end());
  uint16_t code = 0x0602;
  uint32_t lcid = 0;
  EXPECT_TRUE(Run(&code, &lcid, [&](WindowRef dialog, DialogItemListH items) {
    ControlRef currency = GetCurrencyPopup(dialog);
    ASSERT_TRUE(currency);
    EXPECT_FALSE(ctl::IsControlVisible(currency));
    Click(dialog, items, kFormatKind, 3);   // currency
    EXPECT_TRUE(ctl::IsControlVisible(currency));
    EXPECT_EQ(ctl::GetControlValue(currency), 1);
    EXPECT_EQ(GetSelectedLCID(dialog), 0u);
    SetSelectedLCID(dialog, euro->second);
    int32_t item = ctl::GetControlValue(currency);
    EXPECT_GT(item, 1);
    ClickControl(dialog, currency, item);
    EXPECT_NE(Example(items).find("\u20AC"), std::string::npos) << Example(items);
    toolsfixture::ExpectLooksAsReference(winimages::RenderControls(dialog), "number_format_numbers");
    Ok();
  }));
  EXPECT_EQ(code, 0x0102);
  EXPECT_EQ(lcid, euro->second);
  // Item 1 of the currency pop-up stands for the value's own locale: 0.
  EXPECT_TRUE(Run(&code, &lcid, [&](WindowRef dialog, DialogItemListH) {
    EXPECT_EQ(GetSelectedLCID(dialog), euro->second);
    ClickControl(dialog, GetCurrencyPopup(dialog), 1);
    Ok();
  }));
  EXPECT_EQ(lcid, 0u);
}

TEST_F(NumberFormat, TheTabsSwitchPanesAndCancelLeavesTheCode) {
  uint16_t code = 0x0602;
  uint32_t lcid = 5;
  EXPECT_FALSE(Run(&code, &lcid, [&](WindowRef dialog, DialogItemListH items) {
    ControlRef tabs = ItemOf(items, kFormatTabs)->control;
    Rect b = ctl::GetControlBounds(tabs);
    // The second tab lies right of the middle of the tab row.
    dialoganswer::ClickAt(dialog, Point{int16_t(b.top + 10), int16_t((b.left + b.right) / 2 + 40)});
    EXPECT_EQ(ValueOf(items, kFormatTabs), 2);
    EXPECT_TRUE(PaneShown(dialog, 2));
    EXPECT_FALSE(PaneShown(dialog, 1));
    Click(dialog, items, kFormatDate, 7);   // d-MMM-yyyy
    Click(dialog, items, kFormatTime, 5);   // 24-hour clock
    toolsfixture::ExpectLooksAsReference(winimages::RenderControls(dialog), "number_format_dates");
    Cancel();
  }));
  EXPECT_EQ(code, 0x0602);
  EXPECT_EQ(lcid, 5u);
}

TEST_F(NumberFormat, TheMenuTablesMapAsTheCodeDoes) {
  EXPECT_EQ(FormatToMenu(formatMenu, 0), 2);
  EXPECT_EQ(FormatToMenu(formatMenu, 14), 9);
  EXPECT_EQ(FormatToMenu(formatMenu, 5), 1);
  EXPECT_EQ(FormatToMenu(timeMenu, 0x50), 2);
  EXPECT_EQ(FormatToMenu(timeMenu, 0x70), 1);
  EXPECT_EQ(FormatToMenu(dateMenu, 14), 15);
}

}  // namespace
