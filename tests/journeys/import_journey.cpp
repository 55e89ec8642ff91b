// Importing a data file: File > Import of a tab-delimited text file through
// the desktop's file dialog and the import question; the numbers, the date
// and the texts arrive in the data sheet, the notebook shows it has changes,
// and the saved notebook holds them; a ".csv" file picked as the dialog
// first opens is cut at its commas.
#include <cstdio>

#include "tests/journeys/journey.h"
#include "tests/journeys/read_back.h"

namespace {

using journey::Journey;

TEST_F(Journey, FileImportOfATextFilePutsItsCellsIntoTheSheet) {
  ASSERT_TRUE(Start());
  const std::string data = home_ + "/sales.txt";
  if (FILE* f = std::fopen(data.c_str(), "wb")) {
    std::fputs("Year\tSales\tNote\r\n2001\t12.5\tfirst\r\n2002\t15\t\"a, b\"\r\n3/15/2002\t7\tdated\r\n", f);
    std::fclose(f);
  }
  ASSERT_TRUE(ImportThroughDialog(data));
  // The import question: where the cells go; Import takes the default.
  ASSERT_TRUE(AnswerImportQuestion("import_question.png")) << "the import asks where the data go";
  // The title's star says the notebook has changes to save.
  EXPECT_FALSE(WaitForWindow("\\*.*:Data", 5).empty()) << "the imported cells make the notebook changed";

  const std::string path = home_ + "/imported.qp7";
  ASSERT_TRUE(SaveAsAndQuit(path)) << "saved, and nothing is left to save";

  // Row 0 holds the titles; the numbers of column 0 got an empty title
  // column, so the years stand in column A.
  journey::SavedSheet saved = journey::ReadSavedSheet(path, 4, 3);
  ASSERT_TRUE(saved.read);
  EXPECT_EQ(saved.cells[0][1], "Year");
  EXPECT_EQ(saved.cells[0][2], "Sales");
  EXPECT_EQ(saved.cells[1][1], "2001");
  EXPECT_EQ(saved.cells[1][2], "12.5");
  EXPECT_EQ(saved.cells[1][3], "first");
  EXPECT_EQ(saved.cells[2][3], "a, b");
  // The date is a date value: seconds since 1904 in the file.
  EXPECT_EQ(saved.cells[3][1], "3098995200");
  EXPECT_EQ(saved.cells[3][2], "7");
}

// A ".csv" file, picked in the dialog as it first opens (on the tab format),
// arrives cut at its commas, quoted commas kept in their cell.
TEST_F(Journey, FileImportOfACsvFileCutsItAtItsCommas) {
  ASSERT_TRUE(Start());
  const std::string data = home_ + "/harvest.csv";
  if (FILE* f = std::fopen(data.c_str(), "wb")) {
    std::fputs("Region,Oak,Elm\r\nNorth,4,\"5,5\"\r\nSouth,6,7\r\n", f);
    std::fclose(f);
  }
  ASSERT_TRUE(ImportThroughDialog(data));
  ASSERT_TRUE(AnswerImportQuestion()) << "the import asks where the data go";
  EXPECT_FALSE(WaitForWindow("\\*.*:Data", 5).empty()) << "the imported cells make the notebook changed";

  const std::string path = home_ + "/harvest.qp7";
  ASSERT_TRUE(SaveAsAndQuit(path)) << "saved, and nothing is left to save";
  journey::SavedSheet saved = journey::ReadSavedSheet(path, 3, 3);
  ASSERT_TRUE(saved.read);
  EXPECT_EQ(saved.cells[0][0], "Region");
  EXPECT_EQ(saved.cells[0][2], "Elm");
  EXPECT_EQ(saved.cells[1][0], "North");
  EXPECT_EQ(saved.cells[1][1], "4");
  EXPECT_EQ(saved.cells[1][2], "5,5");
  EXPECT_EQ(saved.cells[2][2], "7");
}

}  // namespace
