// The benchmarks' line charts of many points, made one after another in one
// process: a chart notebook made after another gives the chart it gives
// when made first; and the chart of a full data-sheet column builds and
// draws.
#include <cairo.h>

#include <vector>

#include "chart/axes/tick_labels.h"
#include "chart/engine/chart_list.h"
#include "foundation/liststore.h"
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

// 20 series of 32,000 points: the category axis keeps a major tick per
// category without its minors, and its labels stand at an automatic
// interval, so the part table holds the chart. Its series run the width of
// the plot and it draws (to PDF: an image surface takes a minute over
// 640,000 round-joined points).
TEST(LineChartsInOneProcess, AFullDataSheetColumnBuildsAndDraws) {
  const int16_t kSeries = 20, kPoints = 32000;
  LineChartCase* chart = CurrentLineChart(kPoints, kSeries);
  ASSERT_NE(chart, nullptr) << "error " << LineChartError();
  std::vector<std::vector<LargePoint>> lines = SeriesLinePoints(chart->table);
  ASSERT_EQ(lines.size(), size_t(kSeries));
  ChartRec rec{};
  ASSERT_EQ(GetListItem(GetChartList(), 0, 1, &rec, sizeof rec), 0);
  const LargeRect frame = rec.plotFrame;
  for (const std::vector<LargePoint>& line : lines) {
    ASSERT_EQ(line.size(), 2u * (kPoints - 1));
    EXPECT_LT(line.front().h, line.back().h);
    EXPECT_GE(line.front().h, frame.left);
    EXPECT_LE(line.back().h, frame.right);
    EXPECT_GT(line.back().h - line.front().h, (frame.right - frame.left) * 9 / 10);
  }
  int labels = 0;
  const ElementTableHeader* t = TableHeader(chart->table);
  for (int16_t n = t->first; n >= 0; n = ElementAt(chart->table, n)->next)
    labels += ElementAt(chart->table, n)->partId == kCategoryLabelItem;
  EXPECT_GT(labels, 2);
  EXPECT_LT(labels, 100);
  cairo_surface_t* pdf = NewPageSurface(true);
  chart->page.Render(pdf, chart->table);
  cairo_surface_finish(pdf);
  EXPECT_EQ(cairo_surface_status(pdf), CAIRO_STATUS_SUCCESS);
  cairo_surface_destroy(pdf);
  DropLineChart();
}

}  // namespace
