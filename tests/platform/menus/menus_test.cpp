// Menus, items, the menu list, bar handles and the search by command.
#include <gtest/gtest.h>

#include "platform/menus/menus.h"

using namespace menus;

namespace {

constexpr MenuCommand Cmd(const char (&s)[5]) { return FourCC(s); }

class MenusTest : public ::testing::Test {
 protected:
  void TearDown() override { ResetMenus(); }
};

TEST_F(MenusTest, ItemsKeepTextCommandStateMarkKeyAndProperties) {
  MenuRef m = NewMenu(128, "Fichier");
  ASSERT_TRUE(IsValidMenu(m));
  EXPECT_EQ(AppendMenuItem(m, "Caf\u00e9 ouvert", Cmd("open")), 1);
  EXPECT_EQ(AppendSeparator(m), 2);
  EXPECT_EQ(InsertMenuItem(m, 0, "First"), 1);
  ASSERT_EQ(CountMenuItems(m), 3);
  EXPECT_EQ(GetMenuItemText(m, 2), "Caf\u00e9 ouvert");
  EXPECT_EQ(GetMenuItemCommandID(m, 2), Cmd("open"));
  EXPECT_TRUE(IsSeparator(m, 3));
  EXPECT_FALSE(IsMenuItemSelectable(m, 3));

  SetItemMark(m, 2, kCheckMark);
  SetItemCommandKey(m, 2, 'O');
  SetMenuItemModifiers(m, 2, kMenuShiftModifier);
  EXPECT_EQ(GetItemMark(m, 2), kCheckMark);
  EXPECT_EQ(GetItemCommandKey(m, 2), 'O');
  EXPECT_EQ(GetMenuItemModifiers(m, 2), kMenuShiftModifier);

  // Item 0 holds properties of the menu itself; items have their own.
  int16_t maxItems = 8;
  ASSERT_TRUE(SetMenuItemProperty(m, 0, Cmd("RecM"), Cmd("MaxI"), 2, &maxItems));
  char ref[80] = {1, 2, 3};
  ASSERT_TRUE(SetMenuItemProperty(m, 2, Cmd("RecM"), Cmd("File"), sizeof ref, ref));
  int16_t got = 0;
  uint32_t size = 0;
  EXPECT_TRUE(GetMenuItemProperty(m, 0, Cmd("RecM"), Cmd("MaxI"), 2, &size, &got));
  EXPECT_EQ(got, 8);
  char small[4];
  EXPECT_FALSE(GetMenuItemProperty(m, 2, Cmd("RecM"), Cmd("File"), sizeof small, &size, small));
  EXPECT_EQ(size, 80u);
  EXPECT_FALSE(GetMenuItemProperty(m, 1, Cmd("RecM"), Cmd("File"), 80, nullptr, ref));

  DeleteMenuItem(m, 1);
  EXPECT_EQ(GetMenuItemText(m, 1), "Caf\u00e9 ouvert");
  SetMenuItemCount(m, 5);
  EXPECT_EQ(CountMenuItems(m), 5);
  EXPECT_EQ(GetMenuItemText(m, 5), "");
}

TEST_F(MenusTest, DisabledMenuOrItemCannotBeChosen) {
  MenuRef m = NewMenu(1, "Edit");
  AppendMenuItem(m, "Cut", Cmd("cut "));
  DisableMenuItem(m, 1);
  EXPECT_FALSE(IsMenuItemSelectable(m, 1));
  EnableMenuItem(m, 1);
  DisableMenuItem(m, 0);
  EXPECT_TRUE(IsMenuItemEnabled(m, 1));  // its own state is kept
  EXPECT_FALSE(IsMenuItemSelectable(m, 1));
  EXPECT_FALSE(IsMenuItemSelectable(m, 9));
}

TEST_F(MenusTest, StaleReferencesAreRefused) {
  MenuRef m = NewMenu(1, "A");
  MenuRef parent = NewMenu(2, "B");
  AppendMenuItem(parent, "Sub");
  SetMenuItemHierarchicalMenu(parent, 1, m);
  InsertMenu(m, 0);
  DisposeMenu(m);
  EXPECT_FALSE(IsValidMenu(m));
  EXPECT_EQ(CountMenuBarMenus(), 0);
  EXPECT_EQ(GetMenuItemHierarchicalMenu(parent, 1), 0u);
  MenuRef again = NewMenu(3, "C");  // reuses the slot under a new generation
  EXPECT_NE(again, m);
  EXPECT_EQ(AppendMenuItem(m, "x"), 0);
  EXPECT_EQ(GetMenuID(m), 0);
}

TEST_F(MenusTest, InsertBeforeIdAndHierarchicalMenus) {
  MenuRef file = NewMenu(129, "File"), help = NewMenu(800, "Window"), data = NewMenu(140, "Data");
  MenuRef pop = NewMenu(55, "");
  InsertMenu(file, 0);
  InsertMenu(help, 0);
  InsertMenu(data, 800);
  InsertMenu(pop, kInsertHierarchicalMenu);
  InsertMenu(data, 0);  // already there: stays
  ASSERT_EQ(CountMenuBarMenus(), 3);
  EXPECT_EQ(GetMenuBarMenu(2), data);
  EXPECT_EQ(GetMenuHandle(55), pop);
  InsertMenu(NewMenu(141, "Late"), 999);  // no such ID: at the end
  EXPECT_EQ(GetMenuID(GetMenuBarMenu(4)), 141);
  DeleteMenu(55);
  EXPECT_EQ(GetMenuHandle(55), 0u);
}

TEST_F(MenusTest, BarHandlesCopyInstallAndShareMenus) {
  MenuRef file = NewMenu(129, "File"), page = NewMenu(150, "Page"), win = NewMenu(800, "Window");
  AppendMenuItem(page, "Next", Cmd("NSHT"));
  InsertMenu(file, 0);
  InsertMenu(win, 0);
  Handle base = GetMenuBar();
  Handle copy = mem::Duplicate(base);
  ASSERT_TRUE(SetMenuBar(copy));
  mem::DisposeHandle(copy);
  InsertMenu(page, 800);
  Handle chart = GetMenuBar();
  ASSERT_TRUE(SetMenuBar(base));
  EXPECT_EQ(CountMenuBarMenus(), 2);
  DisableMenuItem(page, 1);
  ASSERT_TRUE(SetMenuBar(chart));
  ASSERT_EQ(CountMenuBarMenus(), 3);
  EXPECT_EQ(GetMenuBarMenu(2), page);
  EXPECT_FALSE(IsMenuItemEnabled(page, 1));  // the same object in every bar
  EXPECT_EQ(CountBarMenus(chart), 3);

  Handle junk = mem::NewClearHandle(12);
  EXPECT_FALSE(SetMenuBar(junk));
  EXPECT_EQ(CountMenuBarMenus(), 3);
  mem::DisposeHandle(junk);
  mem::DisposeHandle(base);
  mem::DisposeHandle(chart);
}

TEST_F(MenusTest, CommandsAreFoundInMenusAndSubmenus) {
  MenuRef format = NewMenu(130, "Format"), sizes = NewMenu(131, "Size"), other = NewMenu(132, "X");
  AppendMenuItem(format, "Bold", Cmd("TBLD"));
  AppendMenuItem(format, "Size");
  SetMenuItemHierarchicalMenu(format, 2, sizes);
  AppendMenuItem(sizes, "9", Cmd("TS09"));
  AppendMenuItem(sizes, "Bold again", Cmd("TBLD"));
  AppendMenuItem(other, "Bold elsewhere", Cmd("TBLD"));
  SetMenuItemHierarchicalMenu(sizes, 1, format);  // a cycle is walked once
  InsertMenu(format, 0);
  InsertMenu(other, kInsertHierarchicalMenu);

  MenuRef m;
  MenuItemIndex i;
  ASSERT_TRUE(GetIndMenuItemWithCommandID(0, Cmd("TBLD"), 2, &m, &i));
  EXPECT_EQ(m, sizes);
  EXPECT_EQ(i, 2);
  ASSERT_TRUE(GetIndMenuItemWithCommandID(0, Cmd("TBLD"), 3, &m, &i));
  EXPECT_EQ(m, other);
  EXPECT_FALSE(GetIndMenuItemWithCommandID(0, Cmd("TBLD"), 4, &m, &i));
  EXPECT_FALSE(GetIndMenuItemWithCommandID(sizes, Cmd("none"), 1, &m, &i));
  EXPECT_FALSE(GetIndMenuItemWithCommandID(0, 0, 1, &m, &i));  // 0 is no command

  DisableMenuCommand(0, Cmd("TBLD"));
  EXPECT_FALSE(IsMenuItemEnabled(format, 1));
  EXPECT_FALSE(IsMenuItemEnabled(sizes, 2));
  EXPECT_FALSE(IsMenuItemEnabled(other, 1));
  EnableMenuCommand(sizes, Cmd("TBLD"));  // sizes and its submenu (format) only
  EXPECT_TRUE(IsMenuItemEnabled(format, 1));
  EXPECT_FALSE(IsMenuItemEnabled(other, 1));

  SetMenuCommandMark(0, Cmd("TS09"), kCheckMark);
  EXPECT_EQ(GetItemMark(sizes, 1), kCheckMark);
  EXPECT_EQ(GetMenuCommandMark(0, Cmd("TS09")), kCheckMark);
}

}  // namespace

namespace {

TEST_F(MenusTest, HelpMenuStaysLastInEveryBar) {
  MenuRef file = NewMenu(129, "File");
  InsertMenu(file, 0);
  Handle withoutHelp = GetMenuBar();
  MenuItemIndex first = 0;
  MenuRef help = GetHelpMenu(&first);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(GetHelpMenu(nullptr), help);
  EXPECT_EQ(GetMenuTitle(help), "Help");
  AppendMenuItem(help, "Quillplot User Guide", Cmd("help"));
  GetHelpMenu(&first);
  EXPECT_EQ(first, 2);

  InsertMenu(NewMenu(140, "Data"), 0);
  ASSERT_EQ(CountMenuBarMenus(), 3);
  EXPECT_EQ(GetMenuBarMenu(3), help);
  ASSERT_TRUE(SetMenuBar(withoutHelp));  // a bar composed before it existed
  EXPECT_EQ(CountMenuBarMenus(), 2);
  EXPECT_EQ(GetMenuBarMenu(2), help);
  EXPECT_TRUE(IsMenuCommandEnabled(0, Cmd("help")));
  mem::DisposeHandle(withoutHelp);
}

}  // namespace
