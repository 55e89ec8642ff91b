// The New Chart road from a user's seat, through the shell: a new notebook,
// 3 series x 6 categories typed in, a selection made, New Chart with its
// dialog answered, Change Chart Type with the chooser answered, Save As and
// Close with the chart page in front, then the notebook opened again with
// the same chart on its page.
#include <gtest/gtest.h>

#include <cairo.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/chart_menu.h"
#include "app/command_routing.h"
#include "app/plot_commands.h"
#include "prefs/prefs_file.h"
#include "chart/engine/chart_creation.h"
#include "chart/objects/advisor_dialog.h"
#include "chart/objects/advisor_scoring.h"
#include "chart/objects/chart_element.h"
#include "chart/objects/kind_chooser.h"
#include "chart/objects/new_chart_dialog.h"
#include "chart/objects/plot_frame_resize.h"
#include "chart/objects/plot_panel.h"
#include "chart/objects/template_collection.h"
#include "document/notebook.h"
#include "sheet/sheet_display.h"
#include "drawkit/element_table.h"
#include "foundation/handles.h"
#include "file_commands_fixture.h"
#include "platform/events/timers.h"
#include "platform/graphics/port.h"
#include "platform/menus/menus.h"
#include "platform/toolbar/toolbar.h"
#include "tests/support/reference_images.h"
#include "ui/dialogs/dialog_run.h"
#include "ui/windows/window_events.h"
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
// What the advisor showed while its dialog was up.
struct AdvisorSeen {
  bool up = false;
  int16_t suggestions = 0;
  std::string first;
};
AdvisorSeen gAdvisorSeen;
void SeeTheAdvisorAndPressOK(EventLoopTimerRef timer, void*) {
  if (!win::GetModalWindow()) return;
  ev::RemoveEventLoopTimer(timer);  // once the dialog is up, once only
  gAdvisorSeen.up = IsValidHdl(caDialogData);
  if (!gAdvisorSeen.up) {
    // New Chart stayed on the gallery: cancelled, so that the test goes on.
    ev::PostKeyDown(53, 27, 0);
    ev::PostKeyUp(53, 27, 0);
    return;
  }
  gAdvisorSeen.suggestions = numOfSuggestions;
  if (const TemplateDesc* t = SuggestedTemplate(0))
    gAdvisorSeen.first.assign(reinterpret_cast<const char*>(t->name() + 1), t->name()[0]);
  ev::PostKeyDown(36, '\r', 0);
  ev::PostKeyUp(36, '\r', 0);
}
AdvisorSeen RunWithTheAdvisorSeen(const std::function<void()>& run) {
  gAdvisorSeen = AdvisorSeen{};
  EventLoopTimerRef timer = 0;
  ev::InstallEventLoopTimer(0, 0.05, SeeTheAdvisorAndPressOK, nullptr, &timer);
  run();
  if (ev::IsValidTimer(timer)) ev::RemoveEventLoopTimer(timer);
  ev::FlushEventQueue();
  return gAdvisorSeen;
}

// A table of 3 series and 4 categories, with the program's own resources
// as start-up prepares them: New Chart with the advisor suggests kinds for
// it and OK makes the first; Ask the Advisor for that chart suggests too.
// The New Chart button's menu lists the last chart made; choosing it with
// the data sheet in front makes that chart again, on a page of its own.
TEST_F(NewChartRoad, TheNewChartButtonsMenuMakesTheLastChartAgain) {
  TypeTheData();
  SelectTheBlock();
  const int16_t dataSheet = Sheet()->id;
  MakeTheColumnChart();
  ASSERT_NE(gNewChartButtonMenu, MenuRef(0));
  BuildChartPopupMenu(gNewChartButtonMenu);
  ASSERT_EQ(menus::CountMenuItems(gNewChartButtonMenu), 4);
  EXPECT_EQ(menus::GetMenuItemText(gNewChartButtonMenu, 4), "Column");
  BuildChartPopupMenu(gNewChartButtonMenu);  // built again, not grown
  EXPECT_EQ(menus::CountMenuItems(gNewChartButtonMenu), 4);

  ASSERT_EQ(DisplaySheet(Window(), dataSheet, 0), 1);
  const int16_t pages = NoteBookPtr(GetCurrentNoteBook())->drawingCount;
  EXPECT_EQ(HandleCommandFromMenu(ev::Command{menus::kCommandFromMenu, 0, uint32_t(gNewChartButtonMenu), 4, 0}),
            ev::kNoErr);
  EXPECT_EQ(NoteBookPtr(GetCurrentNoteBook())->drawingCount, pages + 1);
  const ElementRec* chart = TheChart();
  ASSERT_NE(chart, nullptr);
  EXPECT_EQ(ChartKindOrNone(chart->category), kColumnKind);
  filetest::answers = {2};  // Don't Save
  EXPECT_EQ(Command(FourCC("clos")), ev::kNoErr);
}

TEST_F(NewChartRoad, TheAdvisorSuggestsKindsForAThreeByFourTable) {
  for (int16_t r = 1; r <= 4; ++r)
    for (int16_t c = 1; c <= 3; ++c) Type(r, c, std::to_string(r * c + r));
  Select(1, 1, 4, 3);
  AdvisorSeen seen = RunWithTheAdvisorSeen([] { EXPECT_EQ(Command(FourCC("CHTA")), ev::kNoErr); });
  EXPECT_TRUE(filetest::asked.empty()) << filetest::asked.front();
  ASSERT_TRUE(seen.up);
  EXPECT_GE(seen.suggestions, 1);
  EXPECT_FALSE(seen.first.empty());
  const ElementRec* chart = TheChart();
  ASSERT_NE(chart, nullptr) << "OK on the advisor made no chart";

  Handle t = WindowElementTable(Window());
  const ElementTableHeader* h = TableHeader(t);
  for (int16_t n = h ? h->first : -1; n >= 0; n = ElementAt(t, n)->next)
    if (ElementAt(t, n)->kind == kKindChart) SelectChart(Window(), t, n);
  int16_t item = 0;
  seen = RunWithTheAdvisorSeen([&item] { EXPECT_EQ(RunChartAdvisorDialog(0, &item), kAdvisorOK); });
  EXPECT_TRUE(filetest::asked.empty()) << filetest::asked.front();
  ASSERT_TRUE(seen.up);
  EXPECT_GE(seen.suggestions, 1);

  SaveAs(home_ + "/Advised.qp7");
  CloseTheNotebook();
}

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
