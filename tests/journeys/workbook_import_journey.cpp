// Importing a workbook: File > Import of an XLSX workbook through the
// desktop's file dialog, the sheet choice window of its three sheets, the
// second one chosen; its cells arrive in the data sheet and the saved
// notebook holds them. A workbook a script library wrote (openpyxl), with
// dates and formulas it never computed, arrives with its dates as dates
// and those formulas empty; one with a number cell that is not one is
// refused by an alert that names the cell.
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <unistd.h>

#include "tests/journeys/journey.h"
#include "tests/journeys/read_back.h"

namespace {

using journey::Journey;

constexpr int kImportItem = 9, kImportSeparators = 2;

const std::string kWorkbookFixture = std::string(QP_BUILD_DIR) + "/tests/bridge/fixtures/three_sheets.xlsx";

bool HasWorkbookFixture() {
  struct stat st;
  return stat(kWorkbookFixture.c_str(), &st) == 0;
}

class WorkbookImport : public Journey {
 protected:
  // The workbook of three sheets, copied into the journey's home.
  std::string CopyOfWorkbook() {
    const std::string data = home_ + "/book.xlsx";
    std::ifstream in(kWorkbookFixture, std::ios::binary);
    std::ofstream out(data, std::ios::binary);
    out << in.rdbuf();
    return data;
  }
  // The workbook's first sheet imported through the dialog and the sheet
  // choice window.
  void ImportFirstSheet(const std::string& path) {
    ASSERT_TRUE(ImportThroughDialog(path));
    const std::string choice = WaitForWindow("Import Workbook Sheet", 60);
    ASSERT_FALSE(choice.empty()) << "the workbook's sheets are offered";
    Focus(choice);
    ASSERT_EQ(Click(choice, {100, 45}), 0);   // the first sheet
    ASSERT_EQ(Click(choice, {404, 314}), 0);  // Import
    ASSERT_TRUE(WaitUntilGone("Import Workbook Sheet", 60));
  }
};

TEST_F(WorkbookImport, FileImportOfAWorkbookImportsTheSheetChosenInItsWindow) {
  if (!HasWorkbookFixture()) GTEST_SKIP() << "no workbook converter was built (no Java development kit)";
  ASSERT_TRUE(Start());
  const std::string data = CopyOfWorkbook();
  ASSERT_EQ(ChooseFromMenu(window_, "File", kImportItem, kImportSeparators), 0);
  const std::string open = WaitForWindow("Import Data");
  ASSERT_FALSE(open.empty());
  Focus(open);
  // The format pop-up at the bottom right: "Newer spreadsheet workbook", its
  // last entry, which the desktop's open list reaches by End and three Ups.
  int w = 0, h = 0;
  ASSERT_TRUE(Size(open, &w, &h));
  ASSERT_EQ(Click(open, {w - 130, h - 70}), 0);
  usleep(800000);
  ASSERT_EQ(Key("End"), 0);
  for (int i = 0; i < 3; ++i) ASSERT_EQ(Key("Up"), 0);
  ASSERT_EQ(Key("Return"), 0);
  usleep(500000);
  ASSERT_EQ(Key("ctrl+l"), 0);
  ASSERT_EQ(Type(data), 0);
  ASSERT_EQ(Key("Return"), 0);
  if (!WaitUntilGone("Import Data", 3)) { ASSERT_EQ(Key("Return"), 0); }
  // The converter starts Java first: the window can take a while.
  const std::string choice = WaitForWindow("Import Workbook Sheet", 60);
  ASSERT_FALSE(choice.empty()) << "the import shows the workbook's sheets";
  Focus(choice);
  ASSERT_EQ(Click(choice, {100, 65}), 0);   // "Beta Two", the second row
  EXPECT_TRUE(LooksLike("workbook_import_choice.png", choice, {0, 0}, 460, 340));
  ASSERT_EQ(Click(choice, {404, 314}), 0);  // Import
  ASSERT_TRUE(WaitUntilGone("Import Workbook Sheet", 60));

  const std::string path = home_ + "/workbook.qp7";
  ASSERT_TRUE(SaveAsAndQuit(path)) << "saved, and nothing is left to save";
  // Sheet "Beta Two" holds x, y over 1, 2.5; its numbers in column 0 got
  // an empty title column, so they stand in column A.
  journey::SavedSheet saved = journey::ReadSavedSheet(path, 2, 3);
  ASSERT_TRUE(saved.read);
  EXPECT_EQ(saved.cells[0][1], "x");
  EXPECT_EQ(saved.cells[0][2], "y");
  EXPECT_EQ(saved.cells[1][1], "1");
  EXPECT_EQ(saved.cells[1][2], "2.5");
}

// A workbook chosen under the dialog's first format, "Tab-delimited text",
// is read as the workbook its bytes say it is: its sheets are offered, and
// the first one imported.
TEST_F(WorkbookImport, AWorkbookImportedUnderTheDefaultFormatIsReadAsAWorkbook) {
  if (!HasWorkbookFixture()) GTEST_SKIP() << "no workbook converter was built (no Java development kit)";
  ASSERT_TRUE(Start());
  ImportFirstSheet(CopyOfWorkbook());
  EXPECT_FALSE(WaitForWindow("\\*Notebook 1:Data", 20).empty()) << "the imported cells make the notebook changed";
}

// Writes the workbooks with openpyxl, as a script writes them: "sales.xlsx"
// (dates, numbers and a row of totals whose formulas were never computed)
// and "damaged.xlsx", the same with the number of B3 made a word. False
// when the library is not there.
bool WriteScriptWorkbooks(const std::string& folder) {
  const std::string script = folder + "/write_books.py";
  std::ofstream(script) << "import datetime, sys, zipfile, openpyxl\n"
                           "folder = sys.argv[1]\n"
                           "book = openpyxl.Workbook()\n"
                           "sheet = book.active\n"
                           "sheet.title = 'Sales'\n"
                           "sheet.append(['Date', 'Sales', 'Visitors'])\n"
                           "sheet.append([datetime.date(2024, 1, 15), 120, 30])\n"
                           "sheet.append([datetime.date(2024, 2, 15), 150, 42])\n"
                           "sheet.append(['Total', '=SUM(B2:B3)', '=SUM(C2:C3)'])\n"
                           "book.save(folder + '/sales.xlsx')\n"
                           "with zipfile.ZipFile(folder + '/sales.xlsx') as source, "
                           "zipfile.ZipFile(folder + '/damaged.xlsx', 'w') as target:\n"
                           "    for item in source.infolist():\n"
                           "        data = source.read(item.filename)\n"
                           "        if item.filename == 'xl/worksheets/sheet1.xml':\n"
                           "            data = data.replace(b'<v>150</v>', b'<v>many</v>')\n"
                           "        target.writestr(item, data)\n";
  const std::string command = "/usr/bin/python3 '" + script + "' '" + folder + "'";
  return std::system(command.c_str()) == 0;
}

TEST_F(WorkbookImport, AScriptLibrarysWorkbookArrivesWithItsDatesAndItsUncomputedFormulasEmpty) {
  if (!HasWorkbookFixture()) GTEST_SKIP() << "no workbook converter was built (no Java development kit)";
  ASSERT_TRUE(WriteScriptWorkbooks(home_)) << "python3-openpyxl (scripts/packages.txt) writes the workbooks";
  ASSERT_TRUE(Start());
  ImportFirstSheet(home_ + "/sales.xlsx");
  ASSERT_FALSE(WaitForWindow("\\*Notebook 1:Data", 20).empty()) << "the cells arrived";

  const std::string path = home_ + "/sales.qp7";
  ASSERT_TRUE(SaveAsAndQuit(path)) << "saved, and nothing is left to save";
  // The first column holds a text (Total), so it is the row titles: the
  // dates label the rows, as dates.
  journey::SavedSheet saved = journey::ReadSavedSheet(path, 4, 3);
  ASSERT_TRUE(saved.read);
  EXPECT_EQ(saved.cells[0][0], "Date");
  EXPECT_EQ(saved.cells[0][1], "Sales");
  EXPECT_EQ(saved.cells[1][0], "3788121600") << "15 January 2024, in seconds since 1904";
  EXPECT_NE(saved.formats[1][0] & 0x8000u, 0u) << "a date, not the text 2024-01-15";
  EXPECT_EQ(saved.cells[2][0], "3790800000");
  EXPECT_EQ(saved.cells[1][1], "120");
  EXPECT_EQ(saved.cells[2][2], "42");
  EXPECT_EQ(saved.cells[3][0], "Total");
  EXPECT_EQ(saved.cells[3][1], "") << "a formula never computed arrives empty";
  EXPECT_EQ(saved.cells[3][2], "");
}

TEST_F(WorkbookImport, AWorkbookWithANumberThatIsNotOneIsRefusedByAnAlertNamingTheCell) {
  if (!HasWorkbookFixture()) GTEST_SKIP() << "no workbook converter was built (no Java development kit)";
  ASSERT_TRUE(WriteScriptWorkbooks(home_)) << "python3-openpyxl (scripts/packages.txt) writes the workbooks";
  ASSERT_TRUE(Start());
  ImportFirstSheet(home_ + "/damaged.xlsx");
  const std::string alert = WaitForWindow("quillplot", 30);
  ASSERT_FALSE(alert.empty()) << "the refusal is an alert";
  int width = 0, height = 0;
  ASSERT_TRUE(Size(alert, &width, &height));
  EXPECT_TRUE(LooksLike("workbook_refused_cell_alert.png", alert, {0, 0}, width, height))
      << "the alert says cell B3 holds a number that is not one";
  Focus(alert);
  ASSERT_EQ(Key("Return"), 0);
  ASSERT_TRUE(WaitUntilGone("quillplot"));
}

}  // namespace
