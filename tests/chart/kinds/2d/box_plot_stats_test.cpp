// Box-plot percentiles and means against numpy's hazen percentiles of
// seeded samples, what does not count as a value, and empty categories.
#include "chart/kinds/2d/box_plot_stats.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "tests/chart/kinds/2d/derived_data_fixture.h"
#include "tests/chart/kinds/2d/derived_stats_fixture.h"

namespace {

using namespace derived_fixture;

constexpr int16_t kTypes[6] = {0x1301, 0x1001, 0x1201, 0x1101, 0x1601, 0x1401};

class BoxStatistics : public DerivedDataTest {
 protected:
  // Columns 1 to 6 of a category's row: 10, 25, 50, 75, 90 percent, mean.
  std::vector<double> Row(int16_t category) { return {Number(category, 1), Number(category, 2), Number(category, 3),
                                                      Number(category, 4), Number(category, 5), Number(category, 6)}; }
};

TEST_F(BoxStatistics, OneToFiveGiveTheTablePercentiles) {
  Gather({{1}, {2}, {3}, {4}, {5}}, 0, kColumnKind);
  ASSERT_EQ(Process(3), 0);
  EXPECT_EQ(Row(1), (std::vector<double>{1, 1.75, 3, 4.25, 5, 3}));
  EXPECT_EQ(SeriesCount(), 1);
  for (int i = 0; i < 6; i++) {
    const FormEntry e = Entry(kTypes[i]);
    EXPECT_EQ(e.column, i + 1);
    EXPECT_EQ(e.row, 1);
    EXPECT_EQ(e.count, 1);
  }
}

TEST_F(BoxStatistics, SeededSamplesWithHolesMatchHazenPercentiles) {
  std::vector<std::vector<double>> values;
  for (const auto& series : kBoxValues) values.emplace_back(std::begin(series), std::end(series));
  Gather(values, 0, kColumnKind);
  ASSERT_EQ(Process(3), 0);
  const int categories = int(sizeof kBoxStatistics / sizeof kBoxStatistics[0]);
  for (int16_t c = 1; c <= categories; c++)
    for (int16_t k = 0; k < 6; k++)
      EXPECT_NEAR(Number(c, int16_t(k + 1)), kBoxStatistics[c - 1][k], 1e-9) << "category " << c << " column " << k + 1;
}

TEST_F(BoxStatistics, TextsAndEmptyCellsAreNotValues) {
  Gather({{1, 7}, {2, NAN}, {3, 7}, {100, 7}}, 0, kColumnKind);
  tCell text;
  std::memset(&text, 0, sizeof text);
  text.flags = kCellText;
  std::strcpy(text.text, "n/a");
  PutGathered(4, 1, text);  // the 100 becomes a text
  ASSERT_EQ(Process(3), 0);
  EXPECT_EQ(Row(1), (std::vector<double>{1, 1.25, 2, 2.75, 3, 2}));
  EXPECT_EQ(Row(2), (std::vector<double>{7, 7, 7, 7, 7, 7}));
}

// A category in which no series holds a number shows nothing (it once
// showed percentiles of 0); the entries still reach the last filled one.
TEST_F(BoxStatistics, AnEmptyCategoryStaysEmptyRatherThanShowingPercentilesOfZero) {
  Gather({{1, NAN, 3, NAN}, {2, NAN, 4, NAN}}, 0, kColumnKind);
  ASSERT_EQ(Process(3), 0);
  for (int16_t column = 1; column <= 6; column++) EXPECT_TRUE(IsEmpty(2, column)) << column;
  EXPECT_EQ(Row(3), (std::vector<double>{3, 3, 3.5, 4, 4, 3.5}));
  EXPECT_EQ(Entry(0x1201).count, 3);
  EXPECT_EQ(Entry(0x1401).count, 3);
}

}  // namespace
