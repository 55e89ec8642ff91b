// File > Import and Export > Text from a user's seat: a comma-delimited
// file and a binary worksheet imported through the Import dialog and the
// import question, the sheet drawn; the sheet exported as text; a damaged
// file reported by name with the sheet left as it was.
#include <gtest/gtest.h>

#include <cairo.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <string>

#include "app/import_commands.h"
#include "docfiles/type_popups.h"
#include "file_commands_fixture.h"
#include "platform/files/files.h"
#include "platform/graphics/port.h"
#include "platform/nib/nib.h"
#include "platform/nib/nib_windows.h"
#include "platform/windows/windows.h"
#include "tests/io/io_fixture.h"
#include "tests/support/reference_images.h"
#include "ui/windows/window_events.h"

namespace {

using filetest::Command;

class ImportCommands : public filetest::Files {
 protected:
  void SetUp() override {
    Files::SetUp();
    ASSERT_EQ(Command(FourCC("new ")), ev::kNoErr);
    char pattern[] = "/tmp/qp_import_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
  }
  void TearDown() override {
    filetest::answers = {2};  // Don't Save
    if (GetCurrentDocumentWindow()) Command(FourCC("clos"));
    Files::TearDown();
    (void)std::system(("rm -rf '" + folder_ + "'").c_str());
  }
  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = folder_ + "/" + name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  // The Import dialog's choice that shows files of this type (or, with a
  // format code, of that format).
  static int ChoiceOf(OSType type, OSType format = 0) {
    SetImportMenu(kDataImportBits);
    int choice = -1, seen = 0;
    for (int16_t k = 1; k <= NavMenuItemCount() && choice < 0; k++) {
      const NavMenuItemSpec* item = NavMenuItem(k);
      if (item->menuType == 0) continue;
      if (item->menuType == type && (!format || item->menuCreator == format)) choice = seen;
      seen++;
    }
    DisposeNavMenu();
    return choice;
  }
  // File > Import of the file with the dialog's choice; the import question
  // is answered with Return.
  static void ImportThrough(const std::string& path, int choice) {
    nav::PushHeadlessReply({true, {path}, choice, -1, {}, {}});
    ev::PostKeyDown(36, '\r', 0);
    ev::PostKeyUp(36, '\r', 0);
    Command(FourCC("IMPT"));  // not handled when nothing was imported
  }
  static std::string Shown(int16_t row, int16_t column) {
    tCell cell{};
    CellGet(Sheet()->data, &cell, row, column);
    if (cell.flags & kCellText) return cell.text;
    if (cell.flags & kCellValue) {
      char text[40];
      std::snprintf(text, sizeof text, "%.15g", cell.number.value);
      return text;
    }
    return "";
  }
  static void ExpectSheetLike(const std::string& name) { ExpectWindowLike(GetCurrentDocumentWindow(), name); }
  static void ExpectWindowLike(WindowRef w, const std::string& name) {
    gfx::SetPort(win::GetWindowPort(w));
    win::InvalWindowRect(w, win::GetWindowPortBounds(w));
    UpdateWindow(w, false);
    cairo_surface_t* s = gfx::GetPortSurface(win::GetWindowPort(w));
    refimages::Difference d = refimages::CompareWithReference(s, std::string(QP_TEST_DATA) + "/" + name + ".png",
                                                              std::string(QP_BUILD_DIR) + "/" + name + ".png", 64);
    EXPECT_LT(d.farFraction, 0.01) << name;
  }
  std::string folder_;
};

TEST_F(ImportCommands, ACommaFileArrivesInTheSheetAndIsExportedAsText) {
  EXPECT_TRUE(Enabled(FourCC("IMPT")));
  EXPECT_TRUE(Enabled(FourCC("ETXT")));
  const std::string csv = Write("sales.csv", "Region,Sales,Costs\r\nNorth,12.5,8\r\nSouth,15,\"9\"\r\nEast,\"1,5\",4\r\n");
  ImportThrough(csv, ChoiceOf(FourCC("TEXT")) + 1);  // the comma item follows the tab item
  EXPECT_EQ(Shown(0, 0), "Region");
  EXPECT_EQ(Shown(0, 2), "Costs");
  EXPECT_EQ(Shown(1, 1), "12.5");
  EXPECT_EQ(Shown(2, 2), "9");
  EXPECT_EQ(Shown(3, 1), "1,5");
  ExpectSheetLike("import_comma_sheet");

  // Export > Text writes the sheet as it shows it, rows ended by line feeds.
  const std::string out = folder_ + "/sales out.txt";
  ChooseInDialog(out);
  ASSERT_EQ(Command(FourCC("ETXT")), ev::kNoErr);
  EXPECT_EQ(filetest::Contents(out), "Region\tSales\tCosts\nNorth\t12.5\t8\nSouth\t15\t9\nEast\t1,5\t4\n");
  files::FinderInfo info{};
  ASSERT_EQ(files::GetInfo(out, &info), 0);
  EXPECT_EQ(info.type, FourCC("TEXT"));

  EXPECT_EQ(Command(FourCC("undo")), ev::kNoErr);
  EXPECT_EQ(Shown(0, 0), "") << "the import is one change that Undo takes back";
}

// A ".csv" file chosen under the tab format, which the dialog offers first,
// is cut as its contents show: by its commas, or by its tabs when it has
// any. A ".txt" file keeps the format chosen, commas and all.
TEST_F(ImportCommands, ACsvFileChosenUnderTheTabFormatIsCutAsItsContentsShow) {
  struct Case {
    const char* name;
    const char* bytes;
    const char* cells[2][3];
  } cases[] = {
      {"comma.csv", "Region,Sales,Note\r\nNorth,12.5,\"a, b\"\r\n", {{"Region", "Sales", "Note"}, {"North", "12.5", "a, b"}}},
      {"TABS.CSV", "Region\tSales,Costs\tNote\r\nNorth\t12.5\tx\r\n", {{"Region", "Sales,Costs", "Note"}, {"North", "12.5", "x"}}},
      {"comma.txt", "Region,Sales\r\nNorth,12.5\r\n", {{"Region,Sales", "", ""}, {"North,12.5", "", ""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ImportThrough(Write(c.name, c.bytes), ChoiceOf(FourCC("TEXT"), FourCC("tab ")));
    for (int16_t row = 0; row < 2; row++)
      for (int16_t column = 0; column < 3; column++) EXPECT_EQ(Shown(row, column), c.cells[row][column]);
    ASSERT_EQ(Command(FourCC("undo")), ev::kNoErr);
  }
}

// A ".tsv" file is shown under the tab format and cut at its tabs, its
// first line a row of titles.
TEST_F(ImportCommands, ATsvFileIsTabDelimitedText) {
  const std::string path = Write("sales.tsv", "Month\tNorth\tSouth\nJan\t12\t1,234.5\nFeb\t14\t9\n");
  filetest::asked.clear();
  ImportThrough(path, ChoiceOf(FourCC("TEXT"), FourCC("tab ")));
  EXPECT_EQ(Shown(0, 1), "North");
  EXPECT_EQ(Shown(2, 1), "14");
  tCell month{};
  ASSERT_EQ(CellGet(Sheet()->data, &month, 1, 0), 0);
  EXPECT_EQ(month.flags, kCellValue | kCellDate | kCellFormat);  // a month name that shows as typed
  EXPECT_NE(uint16_t(month.number.formatCode), 0x8100);
  EXPECT_EQ(Shown(1, 2), "1234.5");
  EXPECT_TRUE(filetest::asked.empty());
}

// The delimiter dialog as it is drawn (the journey looks at the import
// question, whose pop-up needs its menu installed).
TEST_F(ImportCommands, TheDelimiterDialogLooksComplete) {
  for (const char* name : {"importdelimiter"}) {
    nib::NibRef nib = 0;
    ASSERT_EQ(nib::Open(name, &nib), 0);
    WindowRef window = 0;
    ASSERT_EQ(nib::CreateWindowFromLayout(nib, name, &window), 0) << name;
    nib::Close(nib);
    win::ShowWindow(window);
    gfx::SetPort(win::GetWindowPort(window));
    ctl::DrawControls(window);
    cairo_surface_t* surface = gfx::GetPortSurface(win::GetWindowPort(window));
    const std::string image = std::string("import_dialog_") + name;
    refimages::Difference d = refimages::CompareWithReference(
        surface, std::string(QP_TEST_DATA) + "/" + image + ".png", std::string(QP_BUILD_DIR) + "/" + image + ".png", 64);
    EXPECT_LT(d.farFraction, 0.01) << image;
    ctl::DisposeWindowControls(window);
    win::DisposeWindow(window);
  }
}

TEST_F(ImportCommands, ADelimiterOfTheUsersOwnIsAskedFor) {
  const int choice = ChoiceOf(FourCC("TEXT"), FourCC("cstx"));
  ASSERT_GE(choice, 0);
  const std::string path = Write("semi.txt", "Name;Count\rapples;3\r");
  nav::PushHeadlessReply({true, {path}, choice, -1, {}, {}});
  for (const char* keys : {";\r", "\r"})  // the delimiter, then the import question
    for (const char* k = keys; *k; k++) {
      ev::PostKeyDown(*k == '\r' ? 36 : 41, *k, 0);
      ev::PostKeyUp(*k == '\r' ? 36 : 41, *k, 0);
    }
  Command(FourCC("IMPT"));
  EXPECT_EQ(Shown(0, 1), "Count");
  EXPECT_EQ(Shown(1, 1), "3");
}

TEST_F(ImportCommands, AWorksheetFileIsReadAndADamagedOneReportedByName) {
  BiffWriter w;
  w.Bof().Record(0x001E, std::string("\x04") + "0.00").Record(0x0243, std::string("\0\0", 2) + std::string(10, '\0'));
  w.Record(0x0218, std::string("\0\0\0\4", 4) + U16(7) + "Data" + "\x2D" + U16(0) + U16(2) + "\0\1");
  w.Dimensions(0, 3, 0, 2).Label3(0, 0, "Item").Label3(0, 1, "Price");
  w.Label3(1, 0, "Tea").Number3(1, 1, 0, 3.25).Label3(2, 0, "Caf\xE9").Number3(2, 1, 0, 4).Eof();
  const std::string book = Write("prices.xls", w.bytes);
  const int workbooks = ChoiceOf(FourCC("XLS8"));
  ASSERT_GE(workbooks, 0);
  ImportThrough(book, workbooks);
  EXPECT_EQ(Shown(1, 0), "Tea");
  EXPECT_EQ(Shown(1, 1), "3.25");
  EXPECT_EQ(Shown(2, 0), "Caf\xC3\xA9");
  ExpectSheetLike("import_worksheet_sheet");

  // The same file cut short: one alert names it, and the sheet keeps its cells.
  const std::string cut = Write("cut.xls", w.bytes.substr(0, w.bytes.size() - 9));
  filetest::asked.clear();
  ImportThrough(cut, workbooks);
  ASSERT_EQ(filetest::asked.size(), 1u);
  EXPECT_NE(filetest::asked[0].find("cut.xls"), std::string::npos) << filetest::asked[0];
  EXPECT_EQ(Shown(1, 0), "Tea");
}

// On a drawing page File > Import offers pictures: the picture chosen
// becomes an element of the page.
TEST_F(ImportCommands, APictureImportedOntoADrawingPageIsAnElementOfIt) {
  ASSERT_EQ(Command(FourCC("CVNS")), ev::kNoErr);  // a drawing page in front
  EXPECT_TRUE(Enabled(FourCC("IMPT")));
  const std::string png = folder_ + "/dots.png";
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 40, 30);
  ASSERT_EQ(cairo_surface_write_to_png(image, png.c_str()), CAIRO_STATUS_SUCCESS);
  cairo_surface_destroy(image);
  SetImportMenu(kPictureImportBits | kMovieImportBit | kImageImportBit);
  int choice = -1, seen = 0;
  for (int16_t k = 1; k <= NavMenuItemCount() && choice < 0; k++) {
    const NavMenuItemSpec* item = NavMenuItem(k);
    if (item->menuType == 0) continue;
    if (item->menuType == FourCC("PNG ")) choice = seen;
    seen++;
  }
  DisposeNavMenu();
  ASSERT_GE(choice, 0) << "PNG is offered";
  nav::PushHeadlessReply({true, {png}, choice, -1, {}, {}});
  Command(FourCC("IMPT"));
  Handle table = WindowElementTable(GetCurrentDocumentWindow());
  const ElementTableHeader* h = TableHeader(table);
  int pictures = 0;
  for (int16_t n = h ? h->first : -1; n >= 0; n = ElementAt(table, n)->next)
    pictures += ElementAt(table, n)->kind == 13;
  EXPECT_EQ(pictures, 1);
}

}  // namespace
