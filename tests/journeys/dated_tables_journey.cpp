// Dated tables from a user's seat: a file of Date, Sales, Visitors and a
// file of stock prices (Date, Open, High, Low, Close) imported through
// File > Import. The dates arrive in column A as dates, beside empty row
// titles, so a Line chart of the whole table draws them as a series of
// values; Scatter Line, One X and n Y draws the values along a date axis;
// the prices selected from Open to Close make candles; and a time line of
// the dates and the sales shows each event, named by its date.
#include <cstdio>
#include <string>

#include "tests/journeys/journey.h"
#include "tests/journeys/read_back.h"

namespace {

using journey::Journey;
using journey::Point;

// The chart's page around a new chart, from the client area's top left.
constexpr Point kChartArea{50, 190};
constexpr int kChartWidth = 740, kChartHeight = 490;

class DatedTables : public Journey {
 protected:
  // The file written into the journey's home and imported with File >
  // Import, the import question answered with its default place.
  void Import(const std::string& name, const std::string& text) {
    const std::string data = home_ + "/" + name;
    if (FILE* f = std::fopen(data.c_str(), "wb")) {
      std::fputs(text.c_str(), f);
      std::fclose(f);
    }
    ASSERT_TRUE(ImportThroughDialog(data));
    ASSERT_TRUE(AnswerImportQuestion()) << "the import asks where the data go";
    ASSERT_FALSE(WaitForWindow("\\*.*:Data", 5).empty()) << "the cells arrived";
    Focus(window_);
    // One click in the sheet, so that the imported block is no longer the
    // selection a drag would start inside.
    ASSERT_EQ(ClickCell(3, 8), 0);
    ASSERT_TRUE(ShowsSelected(3, 8, 5));
  }
  // New Chart of what is selected, the kind picked by its name.
  void NewChart(const std::string& kind) {
    ASSERT_EQ(Key("ctrl+m"), 0);
    ASSERT_FALSE(WaitForWindow("New Chart").empty());
    PickKindNamed(kind);
  }
  bool ChartLooksLike(const std::string& name) {
    return LooksLike(name, window_, kChartArea, kChartWidth, kChartHeight);
  }
};

const char kSales[] =
    "Date\tSales\tVisitors\n1/15/2024\t120\t30\n2/15/2024\t150\t42\n3/15/2024\t90\t38\n4/15/2024\t170\t51\n"
    "5/15/2024\t160\t47\n6/15/2024\t190\t55\n";

// The whole table as a Line chart: its dates are values in column A, a
// series far above the sales (the row titles, which would label the
// categories, are empty); saved, the sheet holds the dates as dates.
TEST_F(DatedTables, AnImportedDatedTableIsALineOfDatesBesideItsValues) {
  ASSERT_TRUE(Start());
  Import("sales.txt", kSales);
  ASSERT_EQ(Key("ctrl+a"), 0);  // Select All
  NewChart("Line");
  EXPECT_TRUE(ChartLooksLike("dated_line_whole_table.png")) << "Date, Sales and Visitors are three series";

  const std::string path = home_ + "/sales.qp7";
  ASSERT_TRUE(SaveAsAndQuit(path)) << "saved, and nothing is left to save";
  journey::SavedSheet saved = journey::ReadSavedSheet(path, 6, 3);
  ASSERT_TRUE(saved.read);
  EXPECT_EQ(saved.cells[0][1], "Date");
  EXPECT_EQ(saved.cells[1][0], "") << "the row titles stay empty";
  // 15 January 2024 in seconds since 1904, shown in a date format.
  EXPECT_EQ(saved.cells[1][1], "3788121600");
  EXPECT_NE(saved.formats[1][1] & 0x8000u, 0u) << "a date, not a number";
  EXPECT_EQ(saved.cells[1][2], "120");
}

// The same table as Scatter Line, One X and n Y: the dates of column A
// are every series' X values, on a date axis.
TEST_F(DatedTables, AScatterLineOfOneXDrawsTheValuesAlongTheirDates) {
  ASSERT_TRUE(Start());
  Import("sales.txt", kSales);
  ASSERT_EQ(Key("ctrl+a"), 0);
  NewChart("Scatter Line, One X");
  EXPECT_TRUE(ChartLooksLike("dated_scatter_line.png")) << "Sales and Visitors along a date axis";
}

// A file of stock prices: selected from Open to Close, the candles stand
// where their prices are, rising ones open and falling ones filled.
TEST_F(DatedTables, StockPricesSelectedFromOpenToCloseAreCandles) {
  ASSERT_TRUE(Start());
  Import("stock.txt",
         "Date\tOpen\tHigh\tLow\tClose\n1/8/2024\t50\t54\t48\t52\n1/9/2024\t52\t56\t50\t55\n"
         "1/10/2024\t55\t57\t51\t53\n1/11/2024\t53\t55\t49\t50\n1/12/2024\t50\t53\t47\t51\n");
  ASSERT_EQ(SelectCells(2, 1, 5, 5), 0);
  NewChart("Candle");
  EXPECT_TRUE(ChartLooksLike("dated_candles.png")) << "five candles between 47 and 57";
}

// A time line of the Date and Sales columns: each sale is an event named
// by its date.
TEST_F(DatedTables, ATimeLineOfDatesAndSalesShowsItsEvents) {
  ASSERT_TRUE(Start());
  Import("sales.txt", kSales);
  ASSERT_EQ(SelectCells(1, 1, 2, 6), 0);
  NewChart("Time Line");
  EXPECT_TRUE(ChartLooksLike("dated_time_line.png")) << "six events, each named by its date";
}

}  // namespace
