// The New Chart road from a user's seat, through the shell: a new notebook,
// 3 series x 6 categories typed in, a selection made, New Chart with its
// dialog answered, Change Chart Type with the chooser answered, Save As and
// Close with the chart page in front, then the notebook opened again with
// the same chart on its page.
#include "tests/app/chart_road_fixture.h"

namespace {

using filetest::Command;
using roadtest::ChartSeen;
using roadtest::NewChartRoad;

TEST_F(NewChartRoad, TypedDataBecomeAColumnChartChangedToLineThatIsSavedAndReopened) {
  TypeTheData();
  SelectTheBlock();
  ExpectWindowLike("road_sheet_selected");

  const ChartSeen made = MakeTheColumnChart();
  ExpectWindowLike("road_column_chart");

  const ChartSeen changed = ChangeToLine(made);
  ExpectWindowLike("road_line_chart");

  const std::string path = home_ + "/Road.qp7";
  SaveAs(path);
  CloseTheNotebook();  // with the chart's page in front

  Reopen(path);
  ShowTheChartPage();
  const ElementRec* chart = TheChart();
  ASSERT_NE(chart, nullptr);
  ExpectSameChart(Seen(chart), changed);
  ExpectWindowLike("road_reopened_chart");

  CloseTheNotebook();
}

// The advisor bit each command plots with, and after.
uint32_t gFlagsSeen = 0;
int16_t RecordFlags(TemplateDesc*, int16_t*, uint16_t*) {
  gFlagsSeen = (*currentPrefs)->flags & kAdvisorFirstPref;
  return 0;
}

TEST_F(NewChartRoad, TheAdvisorCommandPlotsWithTheAdvisorBitAndTheGalleryCommandWithout) {
  ChartCreationServices create = ChartCreationServicesNow();
  create.plotPanelDialog = RecordFlags;
  SetChartCreationServices(&create);
  struct Case {
    MenuCommand command;
    uint32_t before, during;
  } cases[] = {{FourCC("CHTA"), 0, kAdvisorFirstPref},
               {FourCC("CHTA"), kAdvisorFirstPref, kAdvisorFirstPref},
               {FourCC("CHTG"), kAdvisorFirstPref, 0},
               {FourCC("CHTG"), 0, 0},
               {FourCC("CHTN"), kAdvisorFirstPref, kAdvisorFirstPref}};
  for (const Case& c : cases) {
    (*currentPrefs)->flags = ((*currentPrefs)->flags & ~kAdvisorFirstPref) | c.before;
    gFlagsSeen = 0xFF;
    ASSERT_TRUE(Enabled(c.command)) << c.command;
    EXPECT_EQ(PlotItemFromMenu(c.command), 1);
    EXPECT_EQ(gFlagsSeen, c.during) << c.command;
    EXPECT_EQ((*currentPrefs)->flags & kAdvisorFirstPref, c.before) << c.command;
  }
  InstallPlotPanel();
}

}  // namespace
