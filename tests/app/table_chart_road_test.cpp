// The table chart's road through the shell: 3 series x 6 categories typed
// in and selected, New Chart with the gallery's Table picked and the page
// drawn, then saved, closed and opened again with the same table on its
// page.
#include <gtest/gtest.h>

#include <string>

#include "chart/kinds/table-org/table_formats.h"
#include "tests/app/chart_road_fixture.h"

namespace {

using roadtest::ChartSeen;
using roadtest::NewChartRoad;

constexpr GalleryCell kTableCell{0, 21};  // the gallery's Table, on its sixth page

using TableChartRoad = NewChartRoad;

TEST_F(TableChartRoad, TypedDataBecomeATableThatIsSavedAndReopened) {
  TypeTheData();
  SelectTheBlock();
  plotInfo.cell = kTableCell;
  const int16_t pages = NoteBookPtr(GetCurrentNoteBook())->drawingCount;
  ASSERT_EQ(NewChartAnswered(), ev::kNoErr);
  ASSERT_EQ(NoteBookPtr(GetCurrentNoteBook())->drawingCount, pages + 1);
  ASheetToken front;
  GetFrontSheet(Window(), &front);
  chartPage_ = front.id;
  const ElementRec* chart = TheChart();
  ASSERT_NE(chart, nullptr);
  const ChartSeen made = Seen(chart);
  EXPECT_EQ(made.kind, kTable2Kind);
  // 7 x 4 cells, each a text and a back, the lines, the table back and frame.
  EXPECT_GE(made.parts, 2 * 28 + 6 + 3 + 2);
  ExpectWindowLike("road_table_chart");

  const std::string path = home_ + "/Table.qp7";
  SaveAs(path);
  CloseTheNotebook();
  Reopen(path);
  ShowTheChartPage();
  chart = TheChart();
  ASSERT_NE(chart, nullptr);
  ExpectSameChart(Seen(chart), made);
  ExpectWindowLike("road_table_reopened");
  CloseTheNotebook();
}

}  // namespace
