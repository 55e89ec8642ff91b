// Month names typed as a chart's categories: each word is a date that shows
// as the month it names, on the sheet and under the bars of a column chart
// made with New Chart.
#include "tests/journeys/chart_page_journey.h"

namespace {

using journey::ChartPageJourney;
using journey::kChartArea;
using journey::kChartHeight;
using journey::kChartWidth;
using journey::Point;

// The top left of the sheet, with the typed months in its first column.
constexpr Point kSheetTop{0, 0};
constexpr int kSheetWidth = 600, kSheetHeight = 260;

class MonthNames : public ChartPageJourney {};

TEST_F(MonthNames, TypedMonthNamesLabelAColumnChartAsTyped) {
  ASSERT_TRUE(Start());
  TypeCell(2, 1, "North");
  TypeCell(3, 1, "South");
  const char* const kMonths[] = {"Jan", "February", "Mar", "December"};
  const char* const kValues[4][2] = {{"4", "6"}, {"5", "8"}, {"3", "5"}, {"7", "2"}};
  for (int r = 0; r < 4; ++r) {
    TypeCell(1, r + 2, kMonths[r]);
    for (int s = 0; s < 2; ++s) TypeCell(s + 2, r + 2, kValues[r][s]);
  }
  ASSERT_EQ(SelectCells(1, 1, 3, 5), 0);
  EXPECT_TRUE(LooksLike("month_names_sheet.png", window_, kSheetTop, kSheetWidth, kSheetHeight))
      << "each month shows as it was typed";
  ColumnChartOfTheSelection();
  EXPECT_TRUE(LooksLike("month_names_column_chart.png", window_, kChartArea, kChartWidth, kChartHeight))
      << "the bars stand over the months as typed";
}

}  // namespace
