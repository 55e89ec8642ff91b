// Menus of template cells: their size, scrolling layout, each menu drawing
// its own entries, pictures placed without enlarging them, a menu drawn to
// PNG; and the symbol pop-up's tree built from the open libraries.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/symbol_menu.h"
#include "drawing/elements/rect_class.h"
#include "file_commands_fixture.h"
#include "platform/memory/procs.h"
#include "platform/resources/resources.h"
#include "templates/library_open.h"
#include "templates/library_window.h"
#include "templates/stored_table.h"
#include "templates/v7_library.h"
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

// The symbol pop-up over the program's own library windows: libraries made
// on disk in the test's home folder and opened as a user opens them, on a
// notebook whose page the symbols are drawn for.
class SymbolMenus : public filetest::Files {
 protected:
  void SetUp() override {
    Files::SetUp();
    ASSERT_EQ(filetest::Command(FourCC("new ")), ev::kNoErr);
    ASSERT_EQ(filetest::Command(FourCC("CVNS")), ev::kNoErr);
  }
  void TearDown() override {
    CloseLibraries();
    filetest::answers = {2};  // Don't Save
    if (GetCurrentDocumentWindow()) EXPECT_EQ(filetest::Command(FourCC("clos")), ev::kNoErr);
    Files::TearDown();
  }
  static void CloseLibraries() {
    for (WindowRef w : LibraryWindows())
      if (w != StandardLibWindow) LibClass(kMsgClose, intptr_t(w), 0);
  }
  // A stored drawing of one rectangle, or of one text element.
  static Handle StoredDrawing(bool text) {
    Handle t = nullptr;
    if (MakeNewElemTable(&t) != 1) return nullptr;
    const mem::Owned<Handle> table(t, &DisposeElemTable);
    const int16_t n = MakeNewElement(0, &t, text ? kKindText : kKindRect, text ? 0 : procs::RefOf(RectClass));
    if (n < 0) return nullptr;
    SetLRect(&ElementAt(t, n)->defining, 10 * 256, 10 * 256, 40 * 256, 60 * 256);
    ElementAt(t, n)->bounds = ElementAt(t, n)->defining;
    if (text) ElementAt(t, n)->flags |= kElemText;
    return StoreTable(t);
  }
  // A library of symbol sets named "S1" ... (drawings of a rectangle, or of
  // a text), then items that are pictures only, opened in its window.
  void OpenLibrary(int16_t symbolSets, int16_t others, const std::string& title, bool text = false) {
    const std::string path = home_ + "/" + title + ".lb7";
    ASSERT_EQ(MakeNewV7Library(path), 1);
    Handle library = NewLibraryRecord(0, OpenLibraryFile(path));
    ASSERT_TRUE(BuildNewLibraryStuff(library));
    for (int16_t i = 0; i < symbolSets + others; ++i) {
      const std::string name = "S" + std::to_string(i + 1);
      Handle objects = i < symbolSets ? StoredDrawing(text) : nullptr;
      Handle picture = i < symbolSets ? nullptr : mem::Duplicate(res::Get(FourCC("PICT"), kPicture));
      ASSERT_TRUE(objects || picture) << name;
      ASSERT_EQ(NewStuffIntoLibrary(library, 9999, nullptr, picture, objects, nullptr, nullptr, nullptr, name, 0), 1);
    }
    CloseV7LibFile(library);
    ASSERT_EQ(OpenALibrary(path), 1);
  }
  static constexpr int16_t kPicture = 1000;  // one of the program's own pictures
};

TEST_F(SymbolMenus, TheGridOfALibrarySubmenuFollowsItsCount) {
  struct Case {
    int16_t count, rows, columns;
  };
  for (Case c : {Case{5, 2, 3}, Case{16, 4, 4}, Case{4, 2, 2}, Case{3, 1, 3}, Case{15, 5, 3}, Case{1, 1, 1}}) {
    CloseLibraries();
    ASSERT_NO_FATAL_FAILURE(OpenLibrary(c.count, 2, "Symbols " + std::to_string(c.count)));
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
  ASSERT_NO_FATAL_FAILURE(OpenLibrary(0, 3, "Empty"));
  ASSERT_NO_FATAL_FAILURE(OpenLibrary(3, 1, "Arrows"));
  MenuRef root = ConstructLibSymMenu();
  ASSERT_NE(root, 0u);
  ASSERT_EQ(menus::CountMenuItems(root), 2);
  EXPECT_EQ(menus::GetMenuItemText(root, 1).rfind("Empty", 0), 0u) << menus::GetMenuItemText(root, 1);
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
  ASSERT_NO_FATAL_FAILURE(OpenLibrary(0, 2, "No symbols"));
  EXPECT_EQ(ConstructLibSymMenu(), 0u);
  EXPECT_EQ(SymCounter, 0);
  EXPECT_EQ(GetFillHandleHandle(&SymFiller), nullptr);
}

// A symbol set chosen from the pop-up becomes a drawing for the page: a
// drawing of shapes is stored without a font list and still comes back; a
// drawing with text but no font list, and an item that is no symbol set,
// give nothing.
TEST_F(SymbolMenus, AChosenSymbolSetComesBackAsADrawingAndAPictureItemGivesNothing) {
  ASSERT_NO_FATAL_FAILURE(OpenLibrary(2, 1, "Shapes"));
  MenuRef root = ConstructLibSymMenu();
  ASSERT_NE(root, 0u);
  TemplateDesc chosen{};
  ASSERT_EQ(ReturnSymbolInfo(201, 0, &chosen), 1);
  EXPECT_FALSE(chosen.sourceFlags() & kItemHasFonts);
  WindowRef page = GetCurrentDocumentWindow();
  Handle stored = GetDataFromTemplate(chosen, page, 0);
  ASSERT_NE(stored, nullptr);
  mem::Owned<Handle> table(MakeTableFromHandle(stored, page, 0), &DisposeElemTable);
  mem::DisposeHandle(stored);
  ASSERT_TRUE(table);
  EXPECT_EQ(CountTable(table.Get(), false), 1);
  EXPECT_EQ(ElementAt(table.Get(), TableHeader(table.Get())->first)->kind, kKindRect);

  TemplateDesc picture = *LibDesc(LibraryOfWindow(LibraryWindows().back()), 2);
  EXPECT_EQ(GetDataFromTemplate(picture, page, 0), nullptr);
  DestroyLibSymMenu(root);

  ASSERT_NO_FATAL_FAILURE(OpenLibrary(1, 0, "Words", true));
  root = ConstructLibSymMenu();
  ASSERT_NE(root, 0u);
  ASSERT_EQ(ReturnSymbolInfo(202, 0, &chosen), 1);
  EXPECT_EQ(GetDataFromTemplate(chosen, page, 0), nullptr);
  DestroyLibSymMenu(root);
}

}  // namespace
