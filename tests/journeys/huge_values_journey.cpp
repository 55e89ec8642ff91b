// A column of small numbers with one typed date below its first row,
// charted with New Chart: the value axis reaches the date's count of
// seconds, and its labels, in full, stand on the page beside the frame,
// which makes room for the widest of them.
#include "tests/journeys/chart_page_journey.h"

namespace {

using journey::ChartPageJourney;
using journey::kChartArea;
using journey::kChartHeight;
using journey::kChartWidth;
using journey::Point;

// The chart's area with the page's left edge, where the labels stand.
constexpr Point kFromThePageEdge{0, kChartArea.y};

class HugeValues : public ChartPageJourney {};

TEST_F(HugeValues, AColumnWithATypedDateIsLabelledOnThePage) {
  ASSERT_TRUE(Start());
  TypeCell(2, 1, "S1");
  const char* const kValues[] = {"4", "7", "12/31/1999", "5", "9"};
  for (int r = 0; r < 5; ++r) {
    TypeCell(1, r + 2, "C" + std::to_string(r + 1));
    TypeCell(2, r + 2, kValues[r]);
  }
  ASSERT_EQ(SelectCells(1, 1, 2, 6), 0);
  ColumnChartOfTheSelection();
  EXPECT_TRUE(LooksLike("huge_values_typed_date_column.png", window_, kFromThePageEdge, kChartArea.x + kChartWidth,
                        kChartHeight))
      << "the labels 0 to 3500000000 stand whole beside the frame";
}

}  // namespace
