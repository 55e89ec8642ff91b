// Importing a data file: File > Import of a tab-delimited text file through
// the desktop's file dialog and the import question; the numbers, the date
// and the texts arrive in the data sheet, the notebook shows it has changes,
// and the saved notebook holds them.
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
  const std::string ask = WaitForWindow("Place Imported Data");
  ASSERT_FALSE(ask.empty()) << "the import asks where the data go";
  Focus(ask);
  EXPECT_TRUE(LooksLike("import_question.png", ask, {0, 0}, 400, 140));
  ASSERT_EQ(Key("Return"), 0);
  ASSERT_TRUE(WaitUntilGone("Place Imported Data"));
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

}  // namespace
