// Menus of template cells: their size, scrolling layout, each menu drawing
// its own entries, pictures placed without enlarging them, a menu drawn to
// PNG; and the symbol pop-up's tree built from the open libraries.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/shell_services.h"
#include "app/symbol_menu.h"
#include "app/template_menu.h"
#include "foundation/chart_kinds.h"
#include "chart/objects/template_collection.h"
#include "drawkit/element_table.h"
#include "menu_fixture.h"
#include "platform/graphics/quickdraw.h"
#include "templates/library_record.h"
#include "templates/template_cells.h"
#include "tests/ui/windows/window_kit_fixture.h"

namespace {

void Name(TemplateDesc* d, const std::string& name) {
  d->name()[0] = uint8_t(name.size());
  std::memcpy(d->name() + 1, name.data(), name.size());
}

std::vector<std::string> gAsked;
int16_t FirstMenuTemplates(int16_t menuID, int16_t index, TemplateDesc* out) {
  gAsked.push_back("first " + std::to_string(menuID) + " " + std::to_string(index));
  Name(out, "Bars " + std::to_string(index + 1));
  return 1;
}
int16_t SecondMenuTemplates(int16_t menuID, int16_t index, TemplateDesc* out) {
  gAsked.push_back("second " + std::to_string(menuID) + " " + std::to_string(index));
  Name(out, "Pie");
  return 1;
}

class PictureMenus : public kit::Fixture {
 protected:
  void TearDown() override {
    menus::ResetMenus();
    SetShellServices(nullptr);
    menus::SetMenuScreenBounds(Rect{0, 0, 768, 1024});
    kit::Fixture::TearDown();
  }
};

TEST_F(PictureMenus, TheGridDecidesTheSizeAndATallGridScrollsByRows) {
  MenuRef four = menus::NewMenu(300, "");
  MakePlottingMenu(four, 2, 2, 4, FirstMenuTemplates);
  EXPECT_EQ(menus::GetMenuWidth(four), 156);
  EXPECT_EQ(menus::GetMenuHeight(four), 214);

  // 40 rows where the greatest menu height is 800 (a screen 810 pixels high
  // under the menu bar): 7 rows show between the arrow bands.
  menus::SetMenuScreenBounds(Rect{0, 0, int16_t(810 + menus::GetMBarHeight()), 1024});
  MenuRef tall = menus::NewMenu(301, "");
  MenuTypeHandle record = MakePlottingMenu(tall, 40, 3, 120, FirstMenuTemplates);
  EXPECT_EQ(menus::GetMenuHeight(tall), 793);
  EXPECT_EQ((*record)->scrolling, 1);
  EXPECT_EQ((*record)->firstVisible, 0);
  EXPECT_EQ((*record)->lastVisible, 6);
  // Item 5 (index 4) lies in row 1, column 1, below the top arrow band.
  Rect cell = TemplateCellRect(record, Rect{100, 10, 893, 244}, 4);
  EXPECT_EQ(cell.top, 100 + 22 + 107);
  EXPECT_EQ(cell.left, 10 + 78);
}

TEST_F(PictureMenus, EachMenuDrawsItsOwnEntriesWhenAnotherTemplateMenuIsMade) {
  MenuRef first = menus::NewMenu(310, ""), second = menus::NewMenu(311, "");
  menus::InsertMenu(first, menus::kInsertHierarchicalMenu);
  menus::InsertMenu(second, menus::kInsertHierarchicalMenu);
  MakePlottingMenu(first, 1, 2, 2, FirstMenuTemplates);
  MakePlottingMenu(second, 1, 1, 1, SecondMenuTemplates);
  gfx::Port port = gfx::NewPort(200, 200);
  gfx::Port saved = gfx::GetPort();
  gfx::SetPort(port);
  gAsked.clear();
  DrawOneTemplate(310, Rect{0, 0, 107, 78}, 1, false);
  DrawOneTemplate(311, Rect{0, 0, 107, 78}, 0, false);
  gfx::SetPort(saved);
  gfx::DisposePort(port);
  EXPECT_EQ(gAsked, (std::vector<std::string>{"first 310 1", "second 311 0"}));
}

// A picture with the frame given, filled black.
gfx::PicHandle BlackPicture(Rect frame) {
  gfx::PicHandle pic = gfx::OpenPicture(frame);
  gfx::PaintRect(frame);
  gfx::ClosePicture();
  return pic;
}

TEST_F(PictureMenus, APictureIsCentredAtItsSizeOrScaledDownIntoTheBox) {
  gfx::Port port = gfx::NewPort(100, 100);
  gfx::Port saved = gfx::GetPort();
  gfx::SetPort(port);
  gfx::PicHandle small = BlackPicture(Rect{0, 0, 20, 30});
  Rect at = NicePicture(small, Rect{10, 10, 82, 82});
  EXPECT_EQ(at.top, 10 + 26);
  EXPECT_EQ(at.left, 10 + 21);
  EXPECT_EQ(at.bottom - at.top, 20);
  EXPECT_EQ(at.right - at.left, 30);
  gfx::PicHandle large = BlackPicture(Rect{0, 0, 100, 200});
  at = NicePicture(large, Rect{10, 10, 82, 82});
  EXPECT_EQ(at.top, 10);
  EXPECT_EQ(at.right, 82);
  gfx::KillPicture(small);
  gfx::KillPicture(large);
  gfx::SetPort(saved);
  gfx::DisposePort(port);
}

TEST_F(PictureMenus, AFourCellMenuDrawnToPng) {
  MenuRef menu = menus::NewMenu(320, "");
  menus::InsertMenu(menu, menus::kInsertHierarchicalMenu);
  MakePlottingMenu(menu, 2, 2, 4, FirstMenuTemplates);
  menus::DisableMenuItem(menu, 4);
  Rect r{0, 0, 214, 156};
  gfx::Port port = menutest::DrawMenu(menu, r, 0);
  cairo_surface_t* shot = gfx::GetPortSurface(port);
  // Each cell's picture box is framed 3 pixels inside the cell; without a
  // picture the frame is the whole 72-pixel box, dark, and grey in the
  // disabled cell.
  auto grey = [&](int x, int y) { return int(menutest::PixelAt(shot, x, y) & 0xFF); };
  EXPECT_LT(grey(3, 3), 0x40);
  EXPECT_LT(grey(78 + 3 + 71, 3), 0x40);
  EXPECT_GT(grey(78 + 3 + 71, 107 + 3), 0x80);
  EXPECT_GT(grey(78 + 3 + 72, 3), 0xE0);  // just outside the frame
  menutest::ExpectLooksLikeReference(shot, "template_menu");
  gfx::DisposePort(port);
}

// A built-in chart item has no picture of its own: its cell shows the
// gallery's glyph of its kind inside the frame, not an empty box.
TEST_F(PictureMenus, ABuiltInKindWithoutAPictureShowsItsGlyph) {
  gfx::Port port = gfx::NewPort(2 * 78, 107);
  gfx::Port saved = gfx::GetPort();
  gfx::SetPort(port);
  gfx::RGBBackColor(RGBColor{0xFFFF, 0xFFFF, 0xFFFF});
  gfx::EraseRect(Rect{0, 0, 107, 2 * 78});
  for (ChartKind kind : {kColumnKind, kLineKind}) {
    TemplateDesc d{};
    Name(&d, "Chart");
    d.bytes[3] = uint8_t(StoredChartKind(kind));
    const int16_t left = kind == kColumnKind ? 0 : 78;
    DrawTheTemplate(d, Rect{0, left, 107, int16_t(left + 78)}, false);
  }
  cairo_surface_t* shot = gfx::GetPortSurface(port);
  for (int16_t left : {0, 78}) {
    // Inside the frame, clear of its edge: some coloured ink.
    refimages::Box ink = refimages::InkBounds(shot, 0xFFFFFF, {left + 4, 4, left + 68, 68});
    EXPECT_LT(ink.left, ink.right) << "cell at " << left << " has no glyph";
  }
  gfx::SetPort(saved);
  gfx::DisposePort(port);
}

// Library windows and their records.
std::vector<std::pair<WindowRef, Handle>> gLibraries;
Handle RecordOf(WindowRef w) {
  for (auto& [window, record] : gLibraries)
    if (window == w) return record;
  return nullptr;
}
bool IsLibrary(WindowRef w) { return RecordOf(w) != nullptr; }

// A library record of n items, the first sets symbol sets named "S1" ...:
// the header, then one descriptor per item.
Handle Library(int16_t symbolSets, int16_t others) {
  int16_t count = int16_t(symbolSets + others);
  Handle h = mem::NewClearHandle(kLibraryHeaderSize + count * kDescSize);
  LibHeader(h)->itemCount = count;
  for (int16_t i = 0; i < count; ++i) {
    TemplateDesc* d = LibDesc(h, i);
    d->bytes[0] = i < symbolSets ? kSymbolSetBit : uint8_t(kSymbolSetBit | kNotSymbolBit);
    d->setItemNumber(uint16_t(i + 1));
    Name(d, "S" + std::to_string(i + 1));
  }
  return h;
}

class SymbolMenus : public PictureMenus {
 protected:
  void SetUp() override {
    PictureMenus::SetUp();
    ShellServices shell{};
    shell.isLibraryWindow = IsLibrary;
    shell.libraryRecord = RecordOf;
    SetShellServices(&shell);
  }
  void TearDown() override {
    for (auto& lib : gLibraries) mem::DisposeHandle(lib.second);
    gLibraries.clear();
    PictureMenus::TearDown();
  }
  void OpenLibrary(int16_t symbolSets, int16_t others, const char* title) {
    WindowRef w = NewTestWindow();
    win::SetWindowTitle(w, title);
    gLibraries.push_back({w, Library(symbolSets, others)});
  }
};

TEST_F(SymbolMenus, TheGridOfALibrarySubmenuFollowsItsCount) {
  struct Case {
    int16_t count, rows, columns;
  };
  for (Case c : {Case{5, 2, 3}, Case{16, 4, 4}, Case{4, 2, 2}, Case{3, 1, 3}, Case{15, 5, 3}, Case{1, 1, 1}}) {
    for (auto& lib : gLibraries) mem::DisposeHandle(lib.second);
    gLibraries.clear();
    OpenLibrary(c.count, 2, "Symbols");
    MenuRef root = ConstructLibSymMenu();
    ASSERT_NE(root, 0u);
    MenuRef sub = menus::GetMenuHandle(201);
    ASSERT_NE(sub, 0u);
    MenuTypeHandle record = Find_MyMenu(sub);
    EXPECT_EQ(menus::CountMenuItems(sub), c.count);
    EXPECT_EQ((*record)->rowCount, c.rows) << c.count;
    EXPECT_EQ((*record)->columnCount, c.columns) << c.count;
    DestroyLibSymMenu(root);
    EXPECT_EQ(menus::GetMenuHandle(201), 0u);
    EXPECT_EQ(SymCounter, 0);
  }
}

TEST_F(SymbolMenus, ALibraryWithoutSymbolSetsKeepsItsItemAndTheSecondLibrarysSetsFollow) {
  OpenLibrary(0, 3, "Empty");
  OpenLibrary(3, 1, "Arrows");
  MenuRef root = ConstructLibSymMenu();
  ASSERT_NE(root, 0u);
  ASSERT_EQ(menus::CountMenuItems(root), 2);
  EXPECT_EQ(menus::GetMenuItemText(root, 1), "Empty");
  EXPECT_EQ(menus::CountMenuItems(menus::GetMenuItemHierarchicalMenu(root, 1)), 0);
  EXPECT_EQ(menus::CountMenuItems(menus::GetMenuItemHierarchicalMenu(root, 2)), 3);
  TemplateDesc chosen{};
  ASSERT_EQ(ReturnSymbolInfo(202, 1, &chosen), 1);  // item 2 of the second library
  EXPECT_EQ(chosen.itemNumber(), 2);
  EXPECT_EQ(chosen.menuClass(), 2);
  DestroyLibSymMenu(root);
}

TEST_F(SymbolMenus, WithNoLibraryButTheStandardOneThereIsNoMenu) {
  EXPECT_EQ(ConstructLibSymMenu(), 0u);
  OpenLibrary(0, 2, "No symbols");
  EXPECT_EQ(ConstructLibSymMenu(), 0u);
  EXPECT_EQ(SymCounter, 0);
  EXPECT_EQ(GetFillHandleHandle(&SymFiller), nullptr);
}

Handle ObjectsOnly(uint32_t type, int16_t, int16_t, uint8_t) {
  return type == FourCC("OBJT") ? mem::NewClearHandle(16) : nullptr;
}
Handle ObjectsAndFonts(uint32_t, int16_t, int16_t, uint8_t) { return mem::NewClearHandle(16); }
bool gDrawingHasText = false;
int gFontsMatched = 0;
// The drawing the item's objects make: a rectangle, or a text element.
Handle Drawing(Handle, WindowRef, int16_t) {
  Handle t = nullptr;
  if (MakeNewElemTable(&t) != 1) return nullptr;
  const int16_t n = MakeNewElement(0, &t, gDrawingHasText ? kKindText : kKindRect, 0);
  if (n >= 0 && gDrawingHasText) ElementAt(t, n)->flags |= kElemText;
  return t;
}

// A drawing of shapes only is stored without a font list and still becomes
// a picture; a drawing with text needs its font list, matched once; an
// item that is no symbol set gives nothing.
TEST_F(SymbolMenus, ADrawingOfShapesNeedsNoFontListButOneWithTextDoes) {
  struct Case {
    uint8_t flags;
    Handle (*fetch)(uint32_t, int16_t, int16_t, uint8_t);
    bool text, table;
    int matched;
  };
  const uint8_t set = kSymbolSetBit;
  for (const Case& c : {Case{set, ObjectsOnly, false, true, 0}, Case{set, ObjectsOnly, true, false, 0},
                        Case{uint8_t(set | kItemHasFonts), ObjectsAndFonts, true, true, 1},
                        Case{0, ObjectsAndFonts, false, false, 0}}) {
    ShellServices shell = Shell();
    shell.getLibHandle = c.fetch;
    shell.tableFromHandle = Drawing;
    shell.saveTableToHandle = [](Handle table) { return table; };
    shell.matchFonts = [](Handle, Handle, WindowRef) { ++gFontsMatched; };
    SetShellServices(&shell);
    gDrawingHasText = c.text;
    gFontsMatched = 0;
    TemplateDesc d{};
    d.bytes[0] = c.flags;
    Handle table = GetDataFromTemplate(d, 0, 0);
    EXPECT_EQ(table != nullptr, c.table) << int(c.flags) << " " << c.text;
    EXPECT_EQ(gFontsMatched, c.matched) << int(c.flags) << " " << c.text;
    if (table) DisposeElemTable(table);
  }
  gDrawingHasText = false;
}

}  // namespace
