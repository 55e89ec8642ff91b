// Commands through the command table: checks asked, do procedures run,
// refusals beep, rows not built refused and shown disabled, commands
// without identifier routed by their menu, and a command key of a disabled
// item.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "app/chart_menu.h"
#include "app/command_routing.h"
#include "app/command_table.h"
#include "app/menu_bars.h"
#include "app/recent_items.h"
#include "app/sheet_commands.h"
#include "platform/menus/menu_events.h"
#include "tests/ui/windows/window_kit_fixture.h"

namespace {

std::vector<std::string> gCalls;

std::string Text(MenuCommand c) {
  std::string s(4, ' ');
  for (int k = 0; k < 4; ++k) s[size_t(k)] = char(c >> (24 - 8 * k));
  return s;
}
int16_t Allow(MenuRef menu, MenuCommand c) {
  gCalls.push_back("check " + Text(c) + (menu ? " with menu" : ""));
  return 1;
}
int16_t Refuse(MenuRef, MenuCommand c) {
  gCalls.push_back("refuse " + Text(c));
  return 0;
}
int16_t Run(MenuCommand c) {
  gCalls.push_back("do " + Text(c));
  return 1;
}
int16_t RunOther(MenuCommand c) {
  gCalls.push_back("other " + Text(c));
  return 1;
}
int16_t Decline(MenuCommand) { return 0; }

const AppCommandEntry kTestTable[] = {
    {FourCC("aaaa"), Allow, Run, "Allow", "Run", "test", "test"},
    {FourCC("refu"), Refuse, Run, "Refuse", "Run", "test", "test"},
    {FourCC("twic"), Allow, Run, "Allow", "Run", "test", "test"},
    {FourCC("twic"), Allow, RunOther, "Allow", "RunOther", "test", "test"},
    {FourCC("none"), Allow, nullptr, "Allow", "NotYet", "test", "later"},
    {FourCC("decl"), Allow, Decline, "Allow", "Decline", "test", "test"},
    {FourCC("DONE"), AlwaysFalse, DoNothing, "AlwaysFalse", "DoNothing", "", ""},
};

ev::Command FromMenu(MenuCommand c, MenuRef menu = 0, MenuItemIndex item = 0) {
  return ev::Command{menus::kCommandFromMenu, c, menu, item, 0};
}

class Commands : public kit::Fixture {
 protected:
  void SetUp() override {
    kit::Fixture::SetUp();
    gCalls.clear();
  }
  void TearDown() override {
    UseCommandTable(nullptr);
    gRecentItemsMenu = gDataSheetsSubMenu = 0;
    kit::Fixture::TearDown();
  }
};

TEST_F(Commands, TheTableHoldsEveryCommandWithItsProceduresNamedAndEndsWithDone) {
  int rows = 0, hsbg = 0;
  const AppCommandEntry* row = appCommandTable;
  for (; row->command != kCommandTableEnd; ++row, ++rows) {
    EXPECT_STRNE(row->checkName, "") << Text(row->command);
    EXPECT_STRNE(row->doName, "") << Text(row->command);
    // A procedure that is missing has an owner who will bring it.
    if (!row->check) {
      EXPECT_STRNE(row->checkOwner, "") << Text(row->command);
    }
    if (!row->doProc) {
      EXPECT_STRNE(row->doOwner, "") << Text(row->command);
    }
    if (row->command == FourCC("HSBG")) ++hsbg;
  }
  EXPECT_EQ(rows, 169);  // with the ten Size commands
  EXPECT_EQ(row->check, AlwaysFalse);
  EXPECT_EQ(row->doProc, DoNothing);
  // A command listed twice uses its first row.
  EXPECT_EQ(hsbg, 2);
  const AppCommandEntry* first = FindCommandRow(FourCC("HSBG"));
  ASSERT_NE(first, nullptr);
  for (const AppCommandEntry* r = appCommandTable; r < first; ++r) EXPECT_NE(r->command, FourCC("HSBG"));
  EXPECT_EQ(FindCommandRow(FourCC("DONE")), nullptr);
}

// Each row names the procedures it holds (a missing one, the procedure its
// owner will bring): read from the table's source, so that a name left
// behind when a row's procedure changed is caught.
TEST(CommandTableSource, EveryRowNamesItsOwnProcedures) {
  std::ifstream source(std::string(QP_TEST_DATA) + "/../../app/command_table.cpp");
  ASSERT_TRUE(source.is_open());
  const std::regex row(R"re(\{FourCC\("(.{4})"\), (\w+), (\w+), "(\w*)", "(\w*)")re");
  int rows = 0;
  std::string line;
  while (std::getline(source, line)) {
    std::smatch m;
    if (!std::regex_search(line, m, row)) continue;
    ++rows;
    if (m[2] != "nullptr") {
      EXPECT_EQ(m[4], m[2]) << m[1];
    }
    if (m[3] != "nullptr") {
      EXPECT_EQ(m[5], m[3]) << m[1];
    }
  }
  EXPECT_EQ(rows, 170);  // with the ten Size commands and the closing row
}

TEST_F(Commands, WithNoDocumentEveryCommandOfTheTableIsRefusedWithOneBeep) {
  for (const AppCommandEntry* row = appCommandTable; row->command != kCommandTableEnd; ++row) {
    // New, Open and the clipboard window need no document.
    if (IsRowBuilt(*row) && (row->check == AlwaysTrue || row->command == FourCC("SCLP"))) continue;
    ev::ResetBeepCount();
    // The chart selection is looked at first, as the application's command handler does.
    ChartMenuCheck();
    EXPECT_EQ(HandleCommandFromMenu(FromMenu(row->command)), ev::kEventNotHandledErr) << Text(row->command);
    EXPECT_EQ(ev::BeepCount(), 1u) << Text(row->command);
  }
}

TEST_F(Commands, TheCheckDecidesWhetherTheDoProcedureOfTheFirstRowRuns) {
  UseCommandTable(kTestTable);
  struct Case {
    MenuCommand command;
    OSStatus result;
    uint32_t beeps;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {FourCC("aaaa"), ev::kNoErr, 0, {"check aaaa", "do aaaa"}},
      {FourCC("refu"), ev::kEventNotHandledErr, 1, {"refuse refu"}},
      {FourCC("twic"), ev::kNoErr, 0, {"check twic", "do twic"}},
      {FourCC("none"), ev::kEventNotHandledErr, 1, {}},  // not built: refused without asking
      {FourCC("decl"), ev::kEventNotHandledErr, 0, {"check decl"}},
      {FourCC("zzzz"), ev::kEventNotHandledErr, 0, {}},  // in no row: left to the system
  };
  for (const Case& c : cases) {
    gCalls.clear();
    ev::ResetBeepCount();
    EXPECT_EQ(HandleCommandFromMenu(FromMenu(c.command, 0, 1)), c.result) << Text(c.command);
    EXPECT_EQ(ev::BeepCount(), c.beeps) << Text(c.command);
    EXPECT_EQ(gCalls, c.calls) << Text(c.command);
  }
}

// A command without identifier goes by its menu (the sheet submenus, the
// recent items and the text colours are driven on a notebook in their own
// tests). A contextual menu's command answers no error whatever happened; a
// menu no route knows is left to the system, as is a recent item that names
// no file.
TEST_F(Commands, CommandsWithoutIdentifierGoByTheirMenu) {
  gRecentItemsMenu = menus::NewMenu(150, "Open Recent");
  gChartContextualMenu = menus::NewMenu(152, "Chart");
  ev::ResetBeepCount();
  EXPECT_EQ(HandleCommandFromMenu(FromMenu(0, gChartContextualMenu, 2)), ev::kNoErr);
  EXPECT_EQ(HandleCommandFromMenu(FromMenu(0, menus::NewMenu(153, "Other"), 1)), ev::kEventNotHandledErr);
  EXPECT_EQ(HandleCommandFromMenu(FromMenu(0, gRecentItemsMenu, 3)), ev::kEventNotHandledErr);
  EXPECT_EQ(ev::BeepCount(), 0u);
  gChartContextualMenu = 0;
}

// Sends a command-status update of an item to the update handler.
OSStatus UpdateItem(MenuRef menu, MenuItemIndex item) {
  ev::EventRef e = nullptr;
  ev::CreateEvent(ev::kClassCommand, ev::kCommandUpdateStatus, 0, &e);
  ev::Command c = FromMenu(menus::GetMenuItemCommandID(menu, item), menu, item);
  ev::SetEventParameter(e, ev::kParamDirectObject, ev::kTypeCommand, sizeof c, &c);
  OSStatus r = HandleAppMenuUpdateEvents(nullptr, e, nullptr);
  ev::ReleaseEvent(e);
  return r;
}

TEST_F(Commands, ItemsOfRowsNotBuiltShowDisabledAndBuiltOnesFollowTheirCheck) {
  UseCommandTable(kTestTable);
  InstallCommandChecks();
  MenuRef menu = menus::NewMenu(160, "Test");
  MenuItemIndex allowed = menus::AppendMenuItem(menu, "A", FourCC("aaaa"));
  MenuItemIndex refused = menus::AppendMenuItem(menu, "R", FourCC("refu"));
  MenuItemIndex missing = menus::AppendMenuItem(menu, "N", FourCC("none"));
  MenuItemIndex unknown = menus::AppendMenuItem(menu, "Z", FourCC("zzzz"));
  menus::DisableMenuItem(menu, allowed);
  for (MenuItemIndex i : {allowed, refused, missing, unknown}) UpdateItem(menu, i);
  EXPECT_TRUE(menus::IsMenuItemEnabled(menu, allowed));
  EXPECT_FALSE(menus::IsMenuItemEnabled(menu, refused));
  EXPECT_FALSE(menus::IsMenuItemEnabled(menu, missing));
  EXPECT_TRUE(menus::IsMenuItemEnabled(menu, unknown));  // left as it was
  EXPECT_EQ(gCalls, (std::vector<std::string>{"check aaaa with menu", "refuse refu"}));

  // A command is refused while its do procedure is not built, whatever its check says.
  UseCommandTable(nullptr);
  MenuItemIndex link = menus::AppendMenuItem(menu, "Link", FourCC("LINK"));
  UpdateItem(menu, link);
  EXPECT_FALSE(menus::IsMenuItemEnabled(menu, link));
}

TEST_F(Commands, ACommandKeyOfADisabledItemBeeps) {
  InstallMenuBars();
  SetQPMenuBar("Chart MenuBar");
  menus::InstallMenuEventHandlers();
  InstallCommandChecks();
  EventHandlerRef update = 0, keys = 0;
  static const ev::EventTypeSpec kUpdate[] = {{ev::kClassCommand, ev::kCommandUpdateStatus}};
  static const ev::EventTypeSpec kKeys[] = {{ev::kClassKeyboard, ev::kRawKeyDown}};
  ev::InstallEventHandler(ev::GetApplicationTarget(), HandleAppMenuUpdateEvents, 1, kUpdate, nullptr, &update);
  ev::InstallEventHandler(ev::GetApplicationTarget(), HandleRefusedCommandKey, 1, kKeys, nullptr, &keys);

  ASSERT_NE(menus::FindMenuKeyItem('S', ev::kCmdKey), 0);  // Save: its do procedure is not built
  ev::PostKeyDown(1, 's', ev::kCmdKey);
  ev::RunUntilIdle();
  EXPECT_EQ(ev::BeepCount(), 1u);
  MenuRef holder = 0;
  MenuItemIndex item = 0;
  ASSERT_TRUE(menus::GetIndMenuItemWithCommandID(0, FourCC("save"), 1, &holder, &item));
  EXPECT_FALSE(menus::IsMenuItemEnabled(holder, item));

  // A key no item has is nobody's business.
  ASSERT_EQ(menus::FindMenuKeyItem('7', ev::kCmdKey), 0);
  ev::PostKeyDown(26, '7', ev::kCmdKey);
  ev::RunUntilIdle();
  EXPECT_EQ(ev::BeepCount(), 1u);
  ev::RemoveEventHandler(update);
  ev::RemoveEventHandler(keys);
  menus::ResetMenus();
}

}  // namespace
