// The benchmarks' line charts of many points, made one after another in one
// process: a chart notebook made after another gives the chart it gives
// when made first.
#include <vector>

#include "tests/chart/kinds/2d/chart_pages.h"

namespace {

TEST(LineChartsInOneProcess, EachSizeGivesTheSameChartWhicheverComesFirst) {
  const int16_t kSeries = 20;
  std::vector<std::vector<LargePoint>> small[2], large[2];
  for (int order = 0; order < 2; order++) {
    for (int16_t points : order ? std::vector<int16_t>{10000, 1000} : std::vector<int16_t>{1000, 10000}) {
      LineChartCase* chart = CurrentLineChart(points, kSeries);
      ASSERT_NE(chart, nullptr) << points;
      (points == 1000 ? small : large)[order] = SeriesLinePoints(chart->table);
    }
    DropLineChart();
  }
  for (auto* lines : {small, large}) {
    ASSERT_EQ(lines[0].size(), size_t(kSeries));
    ASSERT_EQ(lines[1].size(), size_t(kSeries));
    for (int16_t s = 0; s < kSeries; s++) {
      ASSERT_FALSE(lines[0][s].empty()) << s;
      ASSERT_EQ(lines[0][s].size(), lines[1][s].size()) << s;
      for (size_t k = 0; k < lines[0][s].size(); k++) {
        EXPECT_EQ(lines[0][s][k].h, lines[1][s][k].h) << s << "/" << k;
        ASSERT_EQ(lines[0][s][k].v, lines[1][s][k].v) << s << "/" << k;
      }
    }
  }
  EXPECT_EQ(small[0][0].size(), 2u * 999);  // every segment repeats its shared point
  EXPECT_EQ(large[0][0].size(), 2u * 9999);
}

}  // namespace
