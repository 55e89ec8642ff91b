// The spot colour picker: books found in the swatch folders, the start
// colour shown, picking by selection and double-click, OK only with a
// colour, and the look of the dialog.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "drawkit/color_management.h"
#include "drawing/picker/pantone_picker.h"
#include "platform/controls/controls.h"
#include "platform/controls/list_control.h"
#include "platform/events/input.h"
#include "platform/graphics/port.h"
#include "platform/menus/menu_events.h"
#include "platform/menus/menus.h"
#include "platform/windows/windows.h"
#include "tests/drawing/picker/book_fixture.h"
#include "tests/support/scoped_env.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/reference_images.h"

namespace {

using bookfix::Book;

// A book of n RGB colours "<stem> 1" ... "<stem> n", colour k of red k.
void WriteBook(const std::string& path, const std::string& stem, int n) {
  Book b;
  b.Header(uint16_t(n), 0);
  for (int k = 1; k <= n; ++k) b.Record(stem + " " + std::to_string(k), {uint8_t(k), uint8_t(255 - k), 40});
  b.Write(path);
}

std::string Name(const ExtendedPantoneColor& c) {
  return std::string(reinterpret_cast<const char*>(c.color.name + 1), c.color.name[0]);
}

struct Picker : ::testing::Test {
  testscratch::Folder scratch{::testing::UnitTest::GetInstance()->current_test_info()->name()};
  std::string folder = scratch.Path();
  void SetUp() override {
    ev::FlushEventQueue();
    ev::ResetInputState();
    menus::InstallMenuEventHandlers();   // pop-up buttons show their menus' items
    // Three books; the third in a subfolder, which sorts after the files.
    WriteBook(folder + "/Alpha.acb", "Alpha", 3);
    WriteBook(folder + "/Beta.qpc", "Beta", 40);
    std::filesystem::create_directories(folder + "/more");
    WriteBook(folder + "/more/Gamma.acb", "Gamma", 7);
    std::ofstream(folder + "/notes.txt") << "not a book";
    SetSwatchFoldersForTesting({folder});
  }
  void TearDown() override {
    SetSwatchFoldersForTesting({});
    ev::FlushEventQueue();
    ev::ResetInputState();
  }
  static ExtendedPantoneColor Start(int16_t book, int16_t colour) {
    ExtendedPantoneColor c;
    InitAnExtendedPantoneColor(&c);
    c.bookNumber = book, c.colorNumber = colour;
    return c;
  }
  // The global middle of an item's row.
  static Point RowPoint(const CPantonePicker& p, uint32_t item) {
    Rect r = ctl::GetListItemRect(p.ColourList(), item);
    return win::LocalToGlobal(p.Window(), Point{int16_t((r.top + r.bottom) / 2), int16_t(r.left + 100)});
  }
  static void Click(Point where) {
    ev::PostMouseDown(where, 0);
    ev::PostMouseUp(where, 0);
  }
};

TEST_F(Picker, BooksAreListedInNameOrderAndTheThirdShowsItsColours) {
  ExtendedPantoneColor start = Start(0, 0);
  CPantonePicker p(&start);
  ASSERT_EQ(p.Books().size(), 3u);
  MenuRef menu = ctl::GetControlMenu(p.BookPopup());
  ASSERT_EQ(menus::CountMenuItems(menu), 3);
  EXPECT_EQ(menus::GetMenuItemText(menu, 1), "Alpha");   // "Alpha.acb" less its extension
  EXPECT_EQ(menus::GetMenuItemText(menu, 3), "Gamma");
  EXPECT_EQ(p.CurrentBook(), 1);   // book 0 opens the first
  EXPECT_EQ(ctl::CountListItems(p.ColourList()), 4u);   // Registration and three
  ctl::SetControlValue(p.BookPopup(), 3);
  EXPECT_EQ(p.HandleCommand(FourCC("book")), 0);
  EXPECT_EQ(p.CurrentBook(), 3);
  EXPECT_EQ(ctl::CountListItems(p.ColourList()), 8u);
  EXPECT_EQ(p.GetColorPickerData(2, FourCC("name")), "Gamma 1");
  EXPECT_EQ(p.GetColorPickerData(1, FourCC("name")), "Registration");
  EXPECT_EQ(p.HandleCommand(FourCC("zzzz")), kPickerNotHandled);
}

TEST_F(Picker, TheStartColourOpensScrolledToItUnselectedAndOKWaitsForAPick) {
  ExtendedPantoneColor start = Start(2, 30);
  CPantonePicker p(&start);
  EXPECT_EQ(p.CurrentBook(), 2);
  EXPECT_EQ(ctl::GetControlValue(p.BookPopup()), 2);
  EXPECT_GT(ctl::GetListTopItem(p.ColourList()), 1u);
  EXPECT_NE(ctl::GetListItemRect(p.ColourList(), 30).bottom, 0);   // in view
  EXPECT_EQ(ctl::GetListSelection(p.ColourList()), 0u);
  EXPECT_FALSE(ctl::IsControlEnabled(p.OKButton()));
  // OK with nothing picked does not end the dialog.
  EXPECT_EQ(p.HandleCommand(FourCC("ok  ")), kPickerNotHandled);
  EXPECT_FALSE(p.Done());
  // Book 2, colour 5: in view at once, not selected.
  ExtendedPantoneColor five = Start(2, 5);
  CPantonePicker q5(&five);
  EXPECT_NE(ctl::GetListItemRect(q5.ColourList(), 5).bottom, 0);
  EXPECT_EQ(ctl::GetListSelection(q5.ColourList()), 0u);
  EXPECT_EQ(q5.CurrentColour(), 5);
  // A book number past the list shows the first book.
  ExtendedPantoneColor far = Start(9, 1);
  CPantonePicker q(&far);
  EXPECT_EQ(ctl::GetControlValue(q.BookPopup()), 1);
}

TEST_F(Picker, ASelectionIsPickedAndStaysPickedAcrossBooksUntilDeselected) {
  ExtendedPantoneColor start = Start(1, 0);
  CPantonePicker p(&start);
  ctl::SetListSelection(p.ColourList(), 3);   // "Alpha 2": red 2, green 253, blue 40
  ExtendedPantoneColor c = p.GetPantoneColorPicked();
  EXPECT_EQ(Name(c), "Alpha 2");
  EXPECT_EQ(c.bookNumber, 1);
  EXPECT_EQ(c.colorNumber, 3);
  EXPECT_EQ(c.color.red, uint16_t(2 / 255.0f * 65535.0f));
  EXPECT_EQ(c.color.blue, uint16_t(40 / 255.0f * 65535.0f));
  EXPECT_GT(c.color.yellow, 40000);   // little blue: much yellow ink
  EXPECT_TRUE(ctl::IsControlEnabled(p.OKButton()));
  ctl::SetControlValue(p.BookPopup(), 2);
  p.HandleCommand(FourCC("book"));
  EXPECT_EQ(p.GetPantoneColorPicked().bookNumber, 1);
  EXPECT_EQ(p.GetPantoneColorPicked().colorNumber, 3);
  ctl::SetListSelection(p.ColourList(), 1);   // Registration of book 2
  EXPECT_EQ(p.GetPantoneColorPicked().bookNumber, 2);
  EXPECT_EQ(Name(p.GetPantoneColorPicked()), "Registration");
  EXPECT_EQ(p.GetPantoneColorPicked().color.black, 65535);
  ctl::SetListSelection(p.ColourList(), 0);
  c = p.GetPantoneColorPicked();
  EXPECT_FALSE(HoldsPantoneColor(&c));
  EXPECT_FALSE(ctl::IsControlEnabled(p.OKButton()));
  EXPECT_EQ(p.HandleCommand(FourCC("not!")), 0);
  EXPECT_EQ(p.Result(), kPickerCancelled);
}

TEST_F(Picker, ADoubleClickEndsTheDialogWithThatColour) {
  ExtendedPantoneColor colour = Start(3, 0);
  // Where the dialog will show item 4 of book 3 ("Gamma 3").
  Point where;
  {
    CPantonePicker layout(&colour);
    where = RowPoint(layout, 4);
  }
  Click(where);
  Click(where);
  ASSERT_TRUE(PickAPantoneColor(&colour));
  EXPECT_EQ(Name(colour), "Gamma 3");
  EXPECT_EQ(colour.bookNumber, 3);
  EXPECT_EQ(colour.colorNumber, 4);
}

TEST_F(Picker, OKWithoutAColourAndCancelLeaveTheCallersColour) {
  ExtendedPantoneColor colour = Start(2, 5);
  colour.color.name[0] = 3;
  std::memcpy(colour.color.name + 1, "Old", 3);
  Point ok;
  {
    CPantonePicker layout(&colour);
    Rect b = ctl::GetControlBounds(layout.OKButton());
    ok = win::LocalToGlobal(layout.Window(), Point{int16_t(b.top + 5), int16_t(b.left + 5)});
  }
  Click(ok);   // OK is disabled: nothing happens, and the headless loop runs dry
  EXPECT_FALSE(PickAPantoneColor(&colour));
  EXPECT_EQ(Name(colour), "Old");
  EXPECT_EQ(colour.colorNumber, 5);
}

TEST_F(Picker, WithoutSwatchFoldersThePickerIsEmptyAndTheShippedBookIsFound) {
  SetSwatchFoldersForTesting({folder + "/none"});
  ExtendedPantoneColor start = Start(2, 5);
  {
    CPantonePicker p(&start);
    EXPECT_TRUE(p.Books().empty());
    EXPECT_EQ(ctl::CountListItems(p.ColourList()), 0u);
  }
  // The real folders: the bundle's own holds the program's sample book.
  SetSwatchFoldersForTesting({});
  testenv::ScopedEnv env;
  env.Set("XDG_DATA_HOME", folder + "/none");
  std::vector<std::string> folders = SwatchFolders();
  ASSERT_GE(folders.size(), 3u);
  EXPECT_EQ(folders[2], folder + "/none/quillplot/Color Swatches");
  CPantonePicker real(&start);
  ASSERT_FALSE(real.Books().empty());
  EXPECT_EQ(real.Books()[0].bookname, "Quillplot Sample");
}

TEST_F(Picker, APostScriptPaletteInTheSwatchFoldersIsABook) {
  const std::string only = folder + "/palettes";
  std::filesystem::create_directories(only);
  std::ofstream(only + "/Inks.eps") << "%!PS-Adobe-3.0 EPSF-3.0\n%AI5_BeginPalette\n0 0 Pb\n"
                                      "0 0 0 1 (Black) 0 x Pc\n1 0 0 (Red) 0 1 Xx Pc\n%AI5_EndPalette\n";
  SetSwatchFoldersForTesting({only});
  ExtendedPantoneColor start = Start(1, 0);
  CPantonePicker p(&start);
  ASSERT_EQ(p.Books().size(), 1u);
  EXPECT_EQ(p.Books()[0].bookname, "Inks");
  EXPECT_EQ(ctl::CountListItems(p.ColourList()), 3u);
  EXPECT_EQ(p.GetColorPickerData(3, FourCC("name")), "Red");
}

TEST_F(Picker, TheDialogLooksAsBefore) {
  // The program's own sample book, its third colour ("Ember") picked.
  SetSwatchFoldersForTesting({});
  testenv::ScopedEnv env;
  env.Set("XDG_DATA_HOME", folder + "/none");
  ExtendedPantoneColor start = Start(1, 0);
  CPantonePicker p(&start);
  unsetenv("XDG_DATA_HOME");
  ctl::SetListSelection(p.ColourList(), 3);
  win::ShowWindow(p.Window());
  ctl::DrawControls(p.Window());
  gfx::Port port = win::GetWindowPort(p.Window());
  cairo_surface_t* shot = gfx::GetPortSurface(port);
  // The swatch of "Ember" (232, 112, 40) in its row.
  Rect row = ctl::GetListItemRect(p.ColourList(), 3);
  uint32_t swatch = refimages::PixelAt(shot, row.left + 30, (row.top + row.bottom) / 2);
  EXPECT_LE(refimages::ChannelDistance(swatch, 0xE87028), 2);
  std::string out = std::string(QP_BUILD_DIR) + "/drawing_picker_dialog.png";
  std::string ref = std::string(QP_TEST_DATA) + "/drawing_picker_dialog.png";
  EXPECT_LT(refimages::CompareWithReference(shot, ref, out, 64).farFraction, 0.02)
      << "rendered " << out << " differs from " << ref;
}

}  // namespace
