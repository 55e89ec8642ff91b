// The five menu bars from the "menubars" layout, the bar of the front
// window's class, the graphics pop-ups and the text colour submenu, items
// enabled and marked by their check procedures, and a bar and a pulled-down
// menu drawn to PNG.
#include <gtest/gtest.h>

#include <cairo.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ui/menus/custom_menus.h"
#include "ui/menus/graphics_menus.h"
#include "ui/menus/graphics_popups.h"
#include "app/command_routing.h"
#include "app/command_table.h"
#include "app/menu_bars.h"
#include "app/menu_status.h"
#include "menu_fixture.h"
#include "platform/menus/menu_events.h"
#include "platform/menus/menus.h"
#include "platform/text/text_box.h"
#include "tests/ui/windows/window_kit_fixture.h"

namespace {

// Every command of the application command table, each once.
const char kTableCommands[][5] = {
    "abou", "new ", "open", "ORCM", "clos", "save", "svas", "rvrt", "OPLB", "NWLB", "IMPT", "EPCT",
    "EPDF", "EEPS", "EOTR", "ETXT", "HDRF", "page", "prnt", "undo", "cut ", "copy", "past", "PSTD",
    "PSTP", "clea", "sall", "DUPL", "INSE", "ECOL", "LYOM", "ALYO", "DLYT", "SHLI", "HSBG", "EDTB",
    "SHLT", "SCLP", "CHTN", "CHTG", "CHTA", "UPDT", "RCLC", "INSI", "DELI", "LBLV", "FRMT", "SORT",
    "TRNS", "DSSB", "SINC", "SINR", "FRMB", "LINK", "RVSD", "CHTP", "CRTO", "CAXS", "CLBL", "CTGD",
    "CSTA", "COPT", "COPB", "COPO", "CDPT", "LGND", "SHWV", "SHWB", "SHWO", "SYMB", "CFMT", "CRVF",
    "ERRB", "3DVW", "CRTT", "shfp", "TPLN", "TBLD", "TITC", "TUNR", "TCDN", "TEXD", "TSUP", "TSUB",
    "TALD", "TALL", "TALC", "TALR", "TALJ", "TALT", "TALM", "TALU", "TALB", "TEXC", "TEXV", "TEXA",
    "TISP", "TISB", "TINL", "TILB", "TEBL", "VNPG", "VDPG", "DVNS", "CVNS", "DSHS", "CSHS", "GOTH",
    "GOLS", "SCAL", "SCL1", "SC15", "SCL4", "SCL2", "SCL7", "SCL6", "SCL5", "SC25", "SCLF", "GOPG",
    "PGRP", "NGRP", "PSHT", "NSHT", "EXCP", "INCP", "HSLY", "CNPG", "SHWP", "SNPO", "OBJA", "BLND",
    "DASH", "SHDW", "PCTO", "ALGN", "ROTR", "ROTL", "FLPV", "FLPH", "ROTO", "MVBK", "MVFT", "MVDN",
    "MVUP", "GRUP", "UNGP", "LOCK", "UNLK", "EDTP", "RNGS", "TOOL", "DOCI", "GTCD", "EDPG", "RBPG",
    "RBAL",};

const std::vector<std::string> kBaseTitles = {"Quillplot", "File", "Edit", "Text", "View"};

// Distinct class procedures standing for the program's window classes; each
// passes its messages to the scrolling window class.
template <int N>
int32_t ClassOf(int32_t message, intptr_t object, intptr_t parameter) {
  static int calls = 0;
  calls += N;
  return ScrollWindClass(message, object, parameter);
}

std::vector<MenuRef> InstalledMenus() {
  std::vector<MenuRef> out;
  for (uint16_t i = 1; i <= menus::CountMenuBarMenus(); ++i) out.push_back(menus::GetMenuBarMenu(i));
  return out;
}
std::vector<MenuRef> StoredMenus(const std::string& name) {
  std::vector<MenuRef> out;
  Handle bar = gQPMenuBars->at(name);
  for (uint16_t i = 1; i <= menus::CountBarMenus(bar); ++i) out.push_back(menus::GetBarMenu(bar, i));
  return out;
}
std::vector<std::string> Titles(const std::vector<MenuRef>& bar) {
  std::vector<std::string> out;
  for (MenuRef m : bar) out.push_back(menus::GetMenuTitle(m));
  return out;
}
// The menus of a bar and, depth first, their submenus.
void Collect(MenuRef menu, std::vector<MenuRef>* out) {
  for (MenuRef seen : *out)
    if (seen == menu) return;
  out->push_back(menu);
  for (MenuItemIndex i = 1; i <= menus::CountMenuItems(menu); ++i)
    if (MenuRef sub = menus::GetMenuItemHierarchicalMenu(menu, i)) Collect(sub, out);
}
// The menu of the installed bar with this title, or 0.
MenuRef BarMenuTitled(const std::string& title) {
  for (MenuRef m : InstalledMenus())
    if (menus::GetMenuTitle(m) == title) return m;
  return 0;
}
MenuItemIndex ItemWithCommand(MenuRef menu, MenuCommand command) {
  for (MenuItemIndex i = 1; i <= menus::CountMenuItems(menu); ++i)
    if (menus::GetMenuItemCommandID(menu, i) == command) return i;
  return 0;
}

MenuRef* const kAllGlobals[] = {&gChartMenu,     &gChartOptionsSubMenu, &gChartShowValuesSubMenu,
                                &gAxisSubMenu,   &gLabelsSubMenu,       &gGridSubMenu,
                                &gChartContextualMenu, &gObjectContextualMenu, &gTextColorMenu,
                                &gLineWeightMenu, &gColorMenu,          &gPatternMenu,
                                &gToolRectMenu,  &gToolEyeMenu};

class MenuBars : public kit::Fixture {
 protected:
  void SetUp() override {
    kit::Fixture::SetUp();
    Forget();
    menus::SetMenuScreenBounds(Rect{0, 0, 420, 720});
  }
  void TearDown() override {
    Forget();
    menus::SetMouseSource(nullptr);
    menus::SetMenuScreenBounds(Rect{0, 0, 768, 1024});
    kit::Fixture::TearDown();
  }
  static void Forget() {
    menus::ResetMenus();
    for (MenuRef* g : kAllGlobals) *g = 0;
    delete gQPMenuBars;
    gQPMenuBars = nullptr;
    SetMenuCheckLookup(nullptr);
  }
};

TEST_F(MenuBars, FiveBarsAreTheBaseBarWithTheirClassMenusBeforeTheWindowMenu) {
  InstallMenuBars();
  ASSERT_NE(gQPMenuBars, nullptr);
  const std::vector<std::pair<std::string, std::vector<std::string>>> bars = {
      {"Chart MenuBar", {"Page", "Chart", "Draw"}},
      {"Data MenuBar", {"Data"}},
      {"Slide MenuBar", {"Page", "Slides"}},
      {"Template MenuBar", {"Template", "Draw"}},
      {"Background MenuBar", {"Draw"}},
  };
  EXPECT_EQ(gQPMenuBars->size(), bars.size());
  for (const auto& [name, added] : bars) {
    std::vector<std::string> want = kBaseTitles;
    want.insert(want.end(), added.begin(), added.end());
    want.push_back("Window");
    ASSERT_TRUE(gQPMenuBars->count(name)) << name;
    EXPECT_EQ(Titles(StoredMenus(name)), want) << name;
    EXPECT_EQ(menus::GetMenuID(StoredMenus(name).back()), 800) << name;
  }
  // Until a program window comes to the front the background composition shows.
  EXPECT_EQ(InstalledMenus(), StoredMenus("Background MenuBar"));
  // The bars share their menu objects.
  EXPECT_EQ(StoredMenus("Chart MenuBar")[5], StoredMenus("Slide MenuBar")[5]);
  EXPECT_EQ(StoredMenus("Chart MenuBar")[7], StoredMenus("Template MenuBar")[6]);
  EXPECT_EQ(StoredMenus("Chart MenuBar")[0], StoredMenus("Data MenuBar")[0]);
  EXPECT_EQ(StoredMenus("Chart MenuBar")[6], gChartMenu);

  // The chart submenus and the contextual menus exist; the axis, label and
  // grid submenus start empty for the chart code to fill.
  for (MenuRef m : {gChartOptionsSubMenu, gChartShowValuesSubMenu, gAxisSubMenu, gLabelsSubMenu, gGridSubMenu})
    EXPECT_TRUE(menus::IsValidMenu(m));
  EXPECT_EQ(menus::CountMenuItems(gAxisSubMenu), 0);
  EXPECT_TRUE(ItemWithCommand(gChartOptionsSubMenu, FourCC("COPO")));
  EXPECT_TRUE(ItemWithCommand(gChartShowValuesSubMenu, FourCC("SHWO")));
  EXPECT_TRUE(ItemWithCommand(gChartContextualMenu, FourCC("CHTP")));
  EXPECT_TRUE(ItemWithCommand(gObjectContextualMenu, FourCC("GRUP")));

  // A second build keeps the submenus that exist.
  MenuRef axis = gAxisSubMenu;
  InstallMenuBars();
  EXPECT_EQ(gAxisSubMenu, axis);
}

TEST_F(MenuBars, TheLayoutCarriesEveryCommandAndNoCommandKeyTwiceInABar) {
  InstallMenuBars();
  std::vector<MenuRef> all;
  for (const auto& [name, bar] : *gQPMenuBars)
    for (uint16_t i = 1; i <= menus::CountBarMenus(bar); ++i) Collect(menus::GetBarMenu(bar, i), &all);
  std::set<MenuCommand> present;
  for (MenuRef m : all)
    for (MenuItemIndex i = 1; i <= menus::CountMenuItems(m); ++i) present.insert(menus::GetMenuItemCommandID(m, i));
  for (MenuRef m : {gChartOptionsSubMenu, gChartShowValuesSubMenu})
    for (MenuItemIndex i = 1; i <= menus::CountMenuItems(m); ++i) present.insert(menus::GetMenuItemCommandID(m, i));
  for (const auto& code : kTableCommands) EXPECT_TRUE(present.count(FourCC(code))) << "no item for " << code;
  EXPECT_TRUE(present.count(FourCC("pref")));

  for (const auto& [name, bar] : *gQPMenuBars) {
    std::vector<MenuRef> menusOfBar;
    for (uint16_t i = 1; i <= menus::CountBarMenus(bar); ++i) Collect(menus::GetBarMenu(bar, i), &menusOfBar);
    std::set<std::pair<char, uint8_t>> keys;
    for (MenuRef m : menusOfBar)
      for (MenuItemIndex i = 1; i <= menus::CountMenuItems(m); ++i)
        if (char key = menus::GetItemCommandKey(m, i)) {
          EXPECT_TRUE(keys.insert({key, menus::GetMenuItemModifiers(m, i)}).second)
              << name << ": key " << key << " twice (" << menus::GetMenuItemText(m, i) << ")";
        }
  }
  // The chart options item carries its command key Y while the chart has no overlay.
  MenuItemIndex options = ItemWithCommand(gChartMenu, FourCC("COPT"));
  EXPECT_EQ(menus::GetItemCommandKey(gChartMenu, options), 'Y');
}

TEST_F(MenuBars, GraphicsPopUpsAndTheTextColourSubmenu) {
  InstallMenuBars();
  const std::vector<std::pair<MenuRef, MenuID>> popups = {{gTextColorMenu, 55}, {gColorMenu, 57},
                                                          {gToolRectMenu, 105}, {gToolEyeMenu, 106},
                                                          {gPatternMenu, 58},   {gLineWeightMenu, 56}};
  for (const auto& [menu, id] : popups) {
    EXPECT_EQ(menus::GetMenuID(menu), id);
    EXPECT_EQ(menus::GetMenuTitle(menu), "");
    EXPECT_EQ(menus::GetMenuDefinition(menu), &GraphicsMDEF) << id;
    EXPECT_TRUE(Find_MyMenu(menu)) << id;
    EXPECT_GT(menus::CountMenuItems(menu), 0) << id;
  }
  // The size procedures decide the item counts: one per weight of the line menu.
  EXPECT_EQ(menus::CountMenuItems(gLineWeightMenu), kLineMenuItems);
  EXPECT_EQ(menus::CountMenuItems(gTextColorMenu), menus::CountMenuItems(gColorMenu));

  // Item i of the text colour menu carries i - 256 as an unsigned number.
  EXPECT_EQ(menus::GetMenuItemCommandID(gTextColorMenu, 1), 0xFFFFFF01u);
  EXPECT_EQ(menus::GetMenuItemCommandID(gTextColorMenu, 3), 0xFFFFFF03u);
  EXPECT_EQ(TextColorItemCommand(3), 0xFFFFFF03u);
  EXPECT_EQ(menus::GetMenuItemCommandID(gColorMenu, 3), 0u);
  // It hangs from the Text Colour item.
  MenuRef holder = 0;
  MenuItemIndex item = 0;
  ASSERT_TRUE(menus::GetIndMenuItemWithCommandID(0, FourCC("TEXC"), 1, &holder, &item));
  EXPECT_EQ(menus::GetMenuItemHierarchicalMenu(holder, item), gTextColorMenu);
}

TEST_F(MenuBars, TheBarFollowsTheClassOfTheWindowThatComesToTheFront) {
  NotebookServices ns{};
  ns.dataWindClass = ClassOf<1>;
  ns.textWindClass = ClassOf<2>;
  ns.drawWindClass = ClassOf<3>;
  ns.sorterClass = ClassOf<4>;
  ns.slideClass = ClassOf<5>;
  ns.backgroundWindClass = ClassOf<6>;
  ns.templateWindClass = ClassOf<7>;
  ns.outlinerClass = ClassOf<8>;
  SetNotebookServices(&ns);
  InstallStandardMBar();

  struct Case {
    ClassProc cls;
    const char* bar;  // null: the bar in place stays
  };
  const Case cases[] = {
      {ClassOf<3>, "Chart MenuBar"},    {ClassOf<1>, "Data MenuBar"},       {ClassOf<4>, "Slide MenuBar"},
      {ClassOf<2>, "Data MenuBar"},     {ClassOf<5>, "Slide MenuBar"},      {ClassOf<7>, "Template MenuBar"},
      {ClassOf<8>, nullptr},            {ClassOf<6>, "Background MenuBar"}, {ClassOf<9>, nullptr},
      {ClassOf<3>, "Chart MenuBar"},
  };
  for (const Case& c : cases) {
    std::vector<MenuRef> before = InstalledMenus();
    WindowRef w = NewTestWindow();
    ASSERT_NE(w, 0u);
    SetWindowClassProc(w, c.cls);
    SendWindowMessage(w, kMsgActivate, 0);
    if (c.bar) EXPECT_EQ(InstalledMenus(), StoredMenus(c.bar)) << c.bar;
    else EXPECT_EQ(InstalledMenus(), before);
  }
}

TEST_F(MenuBars, ItemStatesCarryOverWhenTheBarChanges) {
  InstallMenuBars();
  SetQPMenuBar("Chart MenuBar");
  MenuRef page = BarMenuTitled("Page");
  ASSERT_TRUE(page);
  MenuItemIndex paper = ItemWithCommand(page, FourCC("SHWP"));
  menus::DisableMenuItem(page, paper);
  menus::CheckMenuItem(page, ItemWithCommand(page, FourCC("HSBG")), true);
  SetQPMenuBar("Slide MenuBar");
  ASSERT_EQ(InstalledMenus(), StoredMenus("Slide MenuBar"));
  EXPECT_EQ(BarMenuTitled("Page"), page);
  EXPECT_FALSE(menus::IsMenuItemEnabled(page, paper));
  EXPECT_EQ(menus::GetMenuCommandMark(0, FourCC("HSBG")), menus::kCheckMark);

  // A name with no bar, or no bars at all, leaves the installed bar.
  const std::vector<MenuRef> slide = StoredMenus("Slide MenuBar");
  SetQPMenuBar("Chart Menubar");
  EXPECT_EQ(InstalledMenus(), slide);
  MenuBarDictionary* bars = gQPMenuBars;
  gQPMenuBars = nullptr;
  SetQPMenuBar("Chart MenuBar");
  EXPECT_EQ(InstalledMenus(), slide);
  gQPMenuBars = bars;
}

// Check procedures of the test: Save and About refused, New allowed, the
// view commands allowed with the sorter marked.
int16_t Refuse(MenuRef, MenuCommand) { return 0; }
int16_t Allow(MenuRef, MenuCommand) { return 1; }
int16_t MarkSorter(MenuRef menu, MenuCommand command) {
  menus::SetMenuCommandMark(menu, command, command == FourCC("GOLS") ? menus::kCheckMark : menus::kNoMark);
  return 1;
}
int16_t RefuseScale(MenuRef, MenuCommand) { return 0; }
int16_t Run(MenuCommand) { return 1; }
const AppCommandEntry kTestChecks[] = {
    {FourCC("save"), Refuse, Run, "Refuse", "Run", "test", "test"},
    {FourCC("abou"), Refuse, Run, "Refuse", "Run", "test", "test"},
    {FourCC("VDPG"), Refuse, Run, "Refuse", "Run", "test", "test"},
    {FourCC("new "), Allow, Run, "Allow", "Run", "test", "test"},
    {FourCC("rvrt"), Allow, Run, "Allow", "Run", "test", "test"},
    {FourCC("GOTH"), MarkSorter, Run, "MarkSorter", "Run", "test", "test"},
    {FourCC("GOLS"), MarkSorter, Run, "MarkSorter", "Run", "test", "test"},
    {FourCC("SCAL"), RefuseScale, Run, "RefuseScale", "Run", "test", "test"},
    {kCommandTableEnd, Refuse, Run, "Refuse", "Run", "", ""},
};
// The program's road to the items' status: the command table's check
// procedures behind the menu update handler start-up installs, with the
// test's rows. Gone again at the end of the scope.
struct ProgramChecks {
  EventHandlerRef handler = 0;
  ProgramChecks() {
    UseCommandTable(kTestChecks);
    InstallCommandChecks();
    static const ev::EventTypeSpec kTypes[] = {{ev::kClassCommand, ev::kCommandUpdateStatus},
                                               {ev::kClassMenu, menus::kMenuOpening}};
    ev::InstallEventHandler(ev::GetApplicationTarget(), HandleAppMenuUpdateEvents, 2, kTypes, nullptr, &handler);
  }
  ~ProgramChecks() {
    ev::RemoveEventHandler(handler);
    UseCommandTable(nullptr);
  }
};

// Opens the menu under title index of the installed bar and lets go there.
void OpenAndRelease(uint16_t index) {
  Rect t = menus::GetMenuTitleRect(index);
  menutest::Script({menutest::At(t.left + 5, t.top + 5), menutest::At(t.left + 5, t.top + 5)});
  menus::MenuSelect(menutest::At(t.left + 5, t.top + 5));
}

TEST_F(MenuBars, ItemsAreEnabledAndMarkedByTheirCheckProcedures) {
  InstallMenuBars();
  ProgramChecks checks;
  SetQPMenuBar("Chart MenuBar");
  MenuRef file = BarMenuTitled("File"), view = BarMenuTitled("View"), app = BarMenuTitled("Quillplot");
  menus::DisableMenuItem(file, ItemWithCommand(file, FourCC("new ")));
  menus::DisableMenuItem(app, ItemWithCommand(app, FourCC("abou")));
  menus::DisableMenuItem(app, ItemWithCommand(app, FourCC("pref")));

  OpenAndRelease(2);  // File
  EXPECT_TRUE(menus::IsMenuItemEnabled(file, ItemWithCommand(file, FourCC("new "))));
  EXPECT_FALSE(menus::IsMenuItemEnabled(file, ItemWithCommand(file, FourCC("save"))));
  // Items whose command has no check procedure stay as they are.
  EXPECT_TRUE(menus::IsMenuItemEnabled(file, ItemWithCommand(file, FourCC("open"))));

  OpenAndRelease(1);  // the application menu: About stays enabled, Preferences is enabled
  EXPECT_TRUE(menus::IsMenuItemEnabled(app, ItemWithCommand(app, FourCC("abou"))));
  EXPECT_TRUE(menus::IsMenuItemEnabled(app, ItemWithCommand(app, FourCC("pref"))));

  OpenAndRelease(5);  // View
  EXPECT_EQ(menus::GetItemMark(view, ItemWithCommand(view, FourCC("GOLS"))), menus::kCheckMark);
  EXPECT_EQ(menus::GetItemMark(view, ItemWithCommand(view, FourCC("GOTH"))), menus::kNoMark);
  EXPECT_FALSE(menus::IsMenuItemEnabled(view, ItemWithCommand(view, FourCC("VDPG"))));
  EXPECT_FALSE(menus::IsMenuItemEnabled(view, ItemWithCommand(view, FourCC("SCAL"))));

  // A command key of a refused item chooses nothing.
  EXPECT_EQ(menus::MenuKey('S', 0x100), 0);
  EXPECT_NE(menus::MenuKey('N', 0x100), 0);
}

TEST_F(MenuBars, TheChartBarAndItsViewMenuDrawnToPng) {
  InstallMenuBars();
  ProgramChecks checks;
  SetQPMenuBar("Chart MenuBar");
  OpenAndRelease(5);  // View: the check procedures disable and mark its items

  const int width = 720, height = 420;
  cairo_surface_t* shot = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(shot);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_destroy(cr);

  gfx::Port barPort = gfx::NewPort(width, menus::GetMBarHeight());
  menus::DrawMenuBar(barPort, 5);
  menutest::Paste(shot, barPort, 0, 0);
  gfx::DisposePort(barPort);

  MenuRef view = BarMenuTitled("View");
  menus::CalcMenuSize(view);
  Rect title = menus::GetMenuTitleRect(5);
  Rect menuRect{title.bottom, title.left, int16_t(title.bottom + menus::GetMenuHeight(view)),
                int16_t(title.left + menus::GetMenuWidth(view))};
  gfx::Port menuPort = menutest::DrawMenu(view, menuRect, menuRect.top);
  menutest::Paste(shot, menuPort, menuRect.left, menuRect.top);
  gfx::DisposePort(menuPort);
  cairo_surface_flush(shot);

  // Every title of the bar fits the bar, after the one before it.
  uint16_t count = menus::CountMenuBarMenus();
  ASSERT_EQ(count, 9);
  for (uint16_t i = 2; i <= count; ++i)
    EXPECT_EQ(menus::GetMenuTitleRect(i).left, menus::GetMenuTitleRect(i - 1).right);
  EXPECT_LT(menus::GetMenuTitleRect(count).right, width);
  // The widest row's text and its command key leave a gap between them.
  txt::TextSpec spec;
  spec.size = 12;
  const std::string text = "Previous Group", key = "Shift+Ctrl+[";
  double row = 20 + txt::TextBoxWidth(text.data(), text.size(), spec) + txt::TextBoxWidth(key.data(), key.size(), spec);
  EXPECT_GE(menus::GetMenuWidth(view), row + 12 + 8);
  // The pulled-down menu fits below the bar and on the screen.
  EXPECT_LT(menuRect.bottom, height);
  EXPECT_LT(menuRect.right, width);
  // The open title is drawn selected; past the last title is plain bar.
  uint32_t selected = menutest::PixelAt(shot, title.left + 2, title.top + 2);
  EXPECT_GT(selected & 0xFF, (selected >> 16) & 0xFF) << "selection is blue";
  uint32_t bar = menutest::PixelAt(shot, width - 5, 5);
  for (int shift : {0, 8, 16}) EXPECT_NEAR(int((bar >> shift) & 0xFF), 247, 1) << "plain bar";

  menutest::ExpectLooksLikeReference(shot, "menu_bar_view_menu");
  cairo_surface_destroy(shot);
}

}  // namespace
