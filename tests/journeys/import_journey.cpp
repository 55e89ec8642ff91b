// Importing a data file: File > Import of a tab-delimited text file through
// the desktop's file dialog and the import question; the numbers, the date
// and the texts arrive in the data sheet, the notebook shows it has changes,
// and the saved notebook holds them; a ".csv" file picked as the dialog
// first opens is cut at its commas; a comma file another spreadsheet program
// wrote in Windows-1252 arrives with its accented texts and its quoted line
// breaks in their cells, and an alert says how many long texts were cut.
#include <cstdio>
#include <string>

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

// LibreOffice's comma text in Windows-1252: "Café crème", a cell of two
// lines, a quoted comma, and two texts longer than a cell holds.
TEST_F(Journey, AnotherProgramsCsvFileArrivesAsItWasWritten) {
  ASSERT_TRUE(Start());
  const std::string data = home_ + "/shop.csv";
  if (FILE* in = std::fopen((std::string(QP_TEST_DATA) + "/../io/other_programs/shop_1252.csv").c_str(), "rb")) {
    if (FILE* out = std::fopen(data.c_str(), "wb")) {
      char buffer[4096];
      for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;) std::fwrite(buffer, 1, n, out);
      std::fclose(out);
    }
    std::fclose(in);
  }
  ASSERT_TRUE(ImportThroughDialog(data));
  ASSERT_TRUE(AnswerImportQuestion()) << "the import asks where the data go";
  const std::string alert = WaitForWindow("quillplot");
  ASSERT_FALSE(alert.empty()) << "an alert says texts were cut";
  int width = 0, height = 0;
  ASSERT_TRUE(Size(alert, &width, &height));
  EXPECT_TRUE(LooksLike("import_texts_cut_alert.png", alert, {0, 0}, width, height))
      << "the alert names the file and says 2 texts were cut";
  Focus(alert);
  ASSERT_EQ(Key("Return"), 0);
  ASSERT_TRUE(WaitUntilGone("quillplot"));
  EXPECT_FALSE(WaitForWindow("\\*.*:Data", 5).empty()) << "the imported cells make the notebook changed";
  EXPECT_TRUE(LooksLike("import_other_program_sheet.png", window_, {0, 0}, 600, 300))
      << "the sheet shows the accented texts in their rows";

  const std::string path = home_ + "/shop.qp7";
  ASSERT_TRUE(SaveAsAndQuit(path)) << "saved, and nothing is left to save";
  journey::SavedSheet saved = journey::ReadSavedSheet(path, 9, 3);
  ASSERT_TRUE(saved.read);
  EXPECT_EQ(saved.cells[1][0], "Caf\xC3\xA9 cr\xC3\xA8me");
  EXPECT_EQ(saved.cells[1][1], "12.5");
  EXPECT_EQ(saved.cells[1][2], "two\nlines");
  EXPECT_EQ(saved.cells[2][2], "a, b \"quoted\"");
  EXPECT_EQ(saved.cells[6][0], "\xE2\x82\xAC price");
  // The rows after the line breaks keep their places.
  EXPECT_EQ(saved.cells[8][0], "Zo\xC3\xAB");
  EXPECT_EQ(saved.cells[8][1], "8");
}

}  // namespace
