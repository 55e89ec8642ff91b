// Importing a workbook: File > Import of an XLSX workbook through the
// desktop's file dialog, the sheet choice window of its three sheets, the
// second one chosen; its cells arrive in the data sheet and the saved
// notebook holds them.
#include <sys/stat.h>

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
  const std::string data = CopyOfWorkbook();
  ASSERT_TRUE(ImportThroughDialog(data));
  const std::string choice = WaitForWindow("Import Workbook Sheet", 60);
  ASSERT_FALSE(choice.empty()) << "the workbook's sheets are offered";
  Focus(choice);
  ASSERT_EQ(Click(choice, {100, 45}), 0);   // the first sheet
  ASSERT_EQ(Click(choice, {404, 314}), 0);  // Import
  ASSERT_TRUE(WaitUntilGone("Import Workbook Sheet", 60));
  EXPECT_FALSE(WaitForWindow("\\*Notebook 1:Data", 20).empty()) << "the imported cells make the notebook changed";
}

}  // namespace
