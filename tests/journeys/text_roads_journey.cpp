// Everyday data files through File > Import arrive as the same text typed
// would: the guide's sales.txt, its Month column of Jan to Apr beside
// North, South and East, comes in with the months as the rows' titles
// showing the words, and New Chart's Column chart stands its bars of three
// series over the four months; a ".tsv" file is shown and read as
// tab-delimited text.
#include <cstdio>
#include <string>

#include "tests/journeys/chart_page_journey.h"
#include "tests/journeys/read_back.h"

namespace {

using journey::ChartPageJourney;
using journey::kChartArea;
using journey::kChartHeight;
using journey::kChartWidth;

class TextRoads : public ChartPageJourney {
 protected:
  std::string WriteFile(const std::string& name, const std::string& bytes) {
    const std::string path = home_ + "/" + name;
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
      std::fwrite(bytes.data(), 1, bytes.size(), f);
      std::fclose(f);
    }
    return path;
  }
};

TEST_F(TextRoads, TheGuidesSalesFileChartsItsMonthsAsCategories) {
  ASSERT_TRUE(Start());
  const std::string data = WriteFile(
      "sales.txt", "Month\tNorth\tSouth\tEast\nJan\t12\t9\t7\nFeb\t15\t11\t8\nMar\t14\t13\t10\nApr\t18\t12\t11\n");
  ASSERT_TRUE(ImportThroughDialog(data));
  ASSERT_TRUE(AnswerImportQuestion()) << "the import asks where the data go";
  EXPECT_FALSE(WaitForWindow("\\*.*:Data", 5).empty()) << "the imported cells make the notebook changed";
  EXPECT_TRUE(LooksLike("text_roads_sales_sheet.png", window_, {0, 0}, 600, 260))
      << "the months show as words in the rows' titles, the regions over the columns";
  // The imported cells are selected: New Chart charts them.
  ColumnChartOfTheSelection();
  EXPECT_TRUE(LooksLike("text_roads_sales_column_chart.png", window_, kChartArea, kChartWidth, kChartHeight))
      << "three series of bars over Jan, Feb, Mar and Apr";

  const std::string path = home_ + "/sales.qp7";
  ASSERT_TRUE(SaveAsAndQuit(path)) << "saved, and nothing is left to save";
  journey::SavedSheet saved = journey::ReadSavedSheet(path, 4, 3);
  ASSERT_TRUE(saved.read);
  EXPECT_EQ(saved.cells[0][0], "Month");
  EXPECT_EQ(saved.cells[0][1], "North");
  EXPECT_EQ(saved.cells[0][3], "East");
  // Jan is a date of 1970 whose format shows the month's name, as typing
  // "Jan" keeps it; the numbers stand in columns A to C.
  EXPECT_EQ(saved.cells[1][0], "2082844800");
  EXPECT_EQ(saved.formats[1][0], 0x8B00u);
  EXPECT_EQ(saved.formats[4][0], 0x8B00u);
  EXPECT_EQ(saved.cells[1][1], "12");
  EXPECT_EQ(saved.cells[4][3], "11");
}

TEST_F(TextRoads, ATsvFileIsImportedAsTabDelimitedText) {
  ASSERT_TRUE(Start());
  const std::string data = WriteFile("harvest.tsv", "Region\tOak\tElm\nNorth\t4\t1,234.5\nSouth\t6\t$7.50\n");
  ASSERT_TRUE(ImportThroughDialog(data)) << "the dialog shows and takes the .tsv file";
  ASSERT_TRUE(AnswerImportQuestion()) << "the import asks where the data go, and refuses nothing";
  EXPECT_FALSE(WaitForWindow("\\*.*:Data", 5).empty()) << "the imported cells make the notebook changed";
  const std::string path = home_ + "/harvest.qp7";
  ASSERT_TRUE(SaveAsAndQuit(path)) << "saved, and nothing is left to save";
  journey::SavedSheet saved = journey::ReadSavedSheet(path, 2, 2);
  ASSERT_TRUE(saved.read);
  EXPECT_EQ(saved.cells[0][0], "Region");
  EXPECT_EQ(saved.cells[0][2], "Elm");
  EXPECT_EQ(saved.cells[1][0], "North");
  EXPECT_EQ(saved.cells[1][1], "4");
  // Under the desktop's C.UTF-8 the guide's numbers read as numbers.
  EXPECT_EQ(saved.cells[1][2], "1234.5");
  EXPECT_EQ(saved.cells[2][2], "7.5");
}

}  // namespace
