// Charts follow the cells they read, through the shell as a user meets it:
// with automatic recalculation on, a value typed into a charted cell shows
// in the chart when its page is shown again; with it off, Update Charts
// rebuilds every chart whose cells changed. A notebook saved and opened
// again has charts that can still be rebuilt, and a linked sheet whose file
// changed rebuilds them as the notebook opens.
#include "tests/app/chart_road_fixture.h"

#include <array>
#include <cstdio>

#include "chart/engine/chart_info.h"
#include "chart/engine/chart_list.h"
#include "foundation/handles.h"
#include "foundation/liststore.h"
#include "chart/engine/chart_selection.h"

namespace {

using filetest::Command;
using roadtest::ChartSeen;
using roadtest::NewChartRoad;

constexpr uint32_t kAutoRecalcPref = 0x20000;
constexpr MenuCommand kUpdateCharts = FourCC("UPDT");
constexpr int16_t kDontSave = 2;

// The heights of the data pieces of every chart of the notebook, chart by
// chart in the order the notebook's drawings hold them.
std::vector<std::vector<int32_t>> BarHeights() {
  std::vector<std::vector<int32_t>> charts;
  Handle found = FindCharts(0);
  const int32_t count = found ? mem::GetSize(found) / int32_t(sizeof(ChartLocator)) : 0;
  for (int32_t i = 0; i < count; ++i) {
    ChartLocator at;
    std::memcpy(&at, *found + i * int32_t(sizeof at), sizeof at);
    const ElementRec* chart = ElementAt(Handle(at.table), int16_t(at.element));
    std::vector<int32_t> heights;
    const ElementTableHeader* h = chart ? TableHeader(chart->data) : nullptr;
    for (int16_t n = h ? h->first : -1; n >= 0; n = ElementAt(chart->data, n)->next) {
      const ElementRec* part = ElementAt(chart->data, n);
      if (part->flags & kElemDataPoint) heights.push_back(part->bounds.bottom - part->bounds.top);
    }
    charts.push_back(heights);
  }
  if (found) mem::DisposeHandle(found);
  return charts;
}

// The pieces whose heights differ, as (index, before, after).
std::vector<std::array<int32_t, 3>> Changed(const std::vector<int32_t>& before, const std::vector<int32_t>& after) {
  std::vector<std::array<int32_t, 3>> out;
  for (size_t k = 0; k < before.size() && k < after.size(); ++k)
    if (before[k] != after[k]) out.push_back({int32_t(k), before[k], after[k]});
  return out;
}

// One chart before and after North's Oak went from 4.1 to 9.0: its bar,
// and only its bar, grew.
void ExpectOnlyOaksNorthBarGrew(const std::vector<std::vector<int32_t>>& before,
                                const std::vector<std::vector<int32_t>>& after) {
  ASSERT_EQ(after.size(), 1u);
  const auto changed = Changed(before[0], after[0]);
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_GT(changed[0][2], changed[0][1] * 2);  // 9.0 against 4.1 on the same axis
  EXPECT_LT(changed[0][2], changed[0][1] * 3);
}

class ChartUpdates : public NewChartRoad {
 protected:
  void SetUp() override {
    NewChartRoad::SetUp();
    keptFlags_ = (*currentPrefs)->flags;
    TypeTheData();
    SelectTheBlock();
    dataSheet_ = Sheet()->id;
  }
  void TearDown() override {
    if (currentPrefs) (*currentPrefs)->flags = keptFlags_;
    filetest::answers.assign(4, kDontSave);  // the changed notebooks close unsaved
    NewChartRoad::TearDown();
  }
  void ShowTheDataSheet() const {
    ASSERT_EQ(DisplaySheet(Window(), dataSheet_, 0), 1);
    ASheetToken front;
    GetFrontSheet(Window(), &front);
    ASSERT_EQ(front.id, dataSheet_);
  }
  // Close with the chart's page in front, the changes not saved.
  static void CloseUnsaved() {
    filetest::answers = {kDontSave};
    ASSERT_EQ(Command(FourCC("clos")), ev::kNoErr);
    EXPECT_EQ(Window(), WindowRef(0));
  }
  // Saves the notebook under the name, closes it, opens it again and shows
  // the chart's page.
  void SaveCloseAndReopen(const std::string& name) const {
    const std::string path = home_ + "/" + name;
    SaveAs(path);
    CloseTheNotebook();
    Reopen(path);
    ShowTheChartPage();
  }
  static void AutoRecalc(bool on) {
    (*currentPrefs)->flags = on ? ((*currentPrefs)->flags | kAutoRecalcPref) : ((*currentPrefs)->flags & ~kAutoRecalcPref);
  }

  uint32_t keptFlags_ = 0;
  int16_t dataSheet_ = -1;
};

// North's Oak (row 2, column 2) goes from 4.1 to 9.0: its bar, and only
// its bar, grows when the chart's page is shown again.
TEST_F(ChartUpdates, AValueTypedIntoAChartedCellShowsWhenThePageIsShown) {
  AutoRecalc(true);
  MakeTheColumnChart();
  const auto before = BarHeights();
  ASSERT_EQ(before.size(), 1u);
  ASSERT_EQ(before[0].size(), 18u);

  ShowTheDataSheet();
  Type(2, 2, "9.0");
  ShowTheChartPage();
  ExpectOnlyOaksNorthBarGrew(before, BarHeights());
  ExpectWindowLike("chart_follows_cell");
  CloseUnsaved();
}

// Without automatic recalculation the page shows the old chart until Update
// Charts, which rebuilds both charts that read the changed cell; the command
// is offered only when the notebook has a chart.
TEST_F(ChartUpdates, UpdateChartsRebuildsEveryChartWhoseCellsChanged) {
  AutoRecalc(false);
  EXPECT_FALSE(Enabled(kUpdateCharts));
  MakeTheColumnChart();
  ShowTheDataSheet();
  SelectTheBlock();
  MakeTheColumnChart();  // a second page with the same chart
  const auto before = BarHeights();
  ASSERT_EQ(before.size(), 2u);

  ShowTheDataSheet();
  EXPECT_TRUE(Enabled(kUpdateCharts));
  Type(2, 2, "9.0");
  ShowTheChartPage();
  EXPECT_EQ(BarHeights(), before);

  ShowTheDataSheet();
  ASSERT_EQ(Command(kUpdateCharts), ev::kNoErr);
  const auto after = BarHeights();
  ASSERT_EQ(after.size(), 2u);
  for (size_t c = 0; c < 2; ++c) {
    const auto changed = Changed(before[c], after[c]);
    ASSERT_EQ(changed.size(), 1u) << "chart " << c;
    EXPECT_GT(changed[0][2], changed[0][1] * 2) << "chart " << c;
  }
}

// Undo and Redo of a change that swaps the whole sheet (here Transpose)
// change the charted cells too: Update Charts then shows the chart of the
// sheet as it now stands.
TEST_F(ChartUpdates, UpdateChartsFollowsAnUndoneAndRedoneTranspose) {
  AutoRecalc(false);
  MakeTheColumnChart();
  const auto before = BarHeights();
  ASSERT_EQ(before.size(), 1u);

  ShowTheDataSheet();
  SelectTheBlock();
  filetest::answers = {1};  // Yes: the charts read these columns
  ASSERT_EQ(Command(FourCC("TRNS")), ev::kNoErr);
  ASSERT_EQ(Command(kUpdateCharts), ev::kNoErr);
  const auto turned = BarHeights();
  ASSERT_NE(turned, before);

  ASSERT_EQ(Command(FourCC("undo")), ev::kNoErr);
  ASSERT_EQ(Command(kUpdateCharts), ev::kNoErr);
  EXPECT_EQ(BarHeights(), before) << "after Undo";
  ASSERT_EQ(Command(FourCC("undo")), ev::kNoErr);  // now Redo
  ASSERT_EQ(Command(kUpdateCharts), ev::kNoErr);
  EXPECT_EQ(BarHeights(), turned) << "after Redo";
}

// A notebook saved and opened again: Change Chart Type makes its column
// chart a line chart, which a notebook whose charts were not known after
// opening could not do.
TEST_F(ChartUpdates, AReopenedChartChangesToALineChart) {
  const ChartSeen made = MakeTheColumnChart();
  SaveCloseAndReopen("Reopened.qp7");
  ASSERT_NE(TheChart(), nullptr);
  const ChartSeen changed = ChangeToLine(Seen(TheChart()));
  EXPECT_EQ(changed.kind, kLineKind);
  EXPECT_NE(changed.parts, made.parts);
  ExpectWindowLike("chart_reopened_as_line");
  CloseUnsaved();
}

// A reopened notebook's chart still follows its cells: a value typed into
// it after opening shows once Update Charts is chosen.
TEST_F(ChartUpdates, AReopenedChartFollowsAValueTypedAfterOpening) {
  AutoRecalc(false);
  MakeTheColumnChart();
  const auto before = BarHeights();
  SaveCloseAndReopen("Follows.qp7");
  ASSERT_EQ(BarHeights(), before);
  ShowTheDataSheet();
  Type(2, 2, "9.0");
  ASSERT_EQ(Command(kUpdateCharts), ev::kNoErr);
  const auto after = BarHeights();
  ASSERT_EQ(after.size(), 1u);
  const auto changed = Changed(before[0], after[0]);
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_GT(changed[0][2], changed[0][1] * 2);
}

// The fixture's table as tab text, with a note at A1 and North's Oak (row
// 2, column 2) as given.
std::string TheTable(const char* oak) {
  std::string text = "note\r\n\t\tNorth\tSouth\tEast\r\n";
  text += std::string("\tOak\t") + oak + "\t6.2\t8.5\r\n";
  text += "\tElm\t5.3\t7.9\t6.1\r\n\tAsh\t3.2\t5.0\t9.4\r\n\tFir\t6.8\t4.4\t7.7\r\n";
  text += "\tYew\t2.5\t8.1\t5.6\r\n\tBay\t4.9\t6.6\t8.8\r\n";
  return text;
}

// The table imported from a file with the link box on and charted; the
// file changes while the notebook is closed. Opening it reads the file
// again and rebuilds the chart, though charts are not recalculated on their
// own: Oak's North bar, and only it, grows.
TEST_F(ChartUpdates, ALinkedSheetWhoseFileChangedRebuildsItsChartsWhenTheNotebookOpens) {
  AutoRecalc(false);
  const std::string source = home_ + "/table.txt";
  WriteDated(source, TheTable("4.1"), 1700000000);
  ImportLinked(source);
  ASSERT_EQ(Text(0, 0), "note");
  SelectTheBlock();
  MakeTheColumnChart();
  const auto before = BarHeights();
  ASSERT_EQ(before.size(), 1u);
  ASSERT_EQ(before[0].size(), 18u);
  SaveAs(home_ + "/Linked.qp7");
  CloseTheNotebook();

  WriteDated(source, TheTable("9.0"), 1700000100);
  Reopen(home_ + "/Linked.qp7");
  ShowTheChartPage();
  ExpectOnlyOaksNorthBarGrew(before, BarHeights());
  CloseUnsaved();
}

// Closing a notebook frees its charts' format and data type lists with its
// chart list.
TEST_F(ChartUpdates, ClosingANotebookFreesItsChartsFormatLists) {
  MakeTheColumnChart();
  const ElementRec* chart = TheChart();
  ASSERT_NE(chart, nullptr);
  ChartRec rec{};
  ASSERT_EQ(GetListItem(GetChartList(), 0, chart->seriesId, &rec, sizeof rec), 0);
  ASSERT_TRUE(IsValidHdl(rec.formatList));
  ASSERT_TRUE(IsValidHdl(rec.dataTypeList));
  const size_t before = mem::LiveHandles();
  filetest::answers = {kDontSave};
  ASSERT_EQ(Command(FourCC("clos")), ev::kNoErr);
  ASSERT_EQ(Window(), WindowRef(0));
  EXPECT_FALSE(IsValidHdl(rec.formatList));
  EXPECT_FALSE(IsValidHdl(rec.dataTypeList));
  EXPECT_LT(mem::LiveHandles(), before);
}

// Round after round of a new notebook with a chart changed to a line chart,
// closed unsaved, the program's handles come back to the count it had with
// no notebook open. The first round loads what stays for the program's life
// (resources, pictures, menus); every later round must leave nothing of its
// own: the notebook's print records, its drawings' tables and the chart-kind
// chooser's menus once did.
TEST_F(ChartUpdates, NewNotebooksWithChartsLeaveNoHandleBehindWhenClosed) {
  ChangeToLine(MakeTheColumnChart());  // the warm-up
  CloseUnsaved();
  const size_t none = mem::LiveHandles();
  for (int n = 0; n < 3; ++n) {
    ASSERT_EQ(Command(FourCC("new ")), ev::kNoErr);
    TypeTheData();
    SelectTheBlock();
    ChangeToLine(MakeTheColumnChart());
    CloseUnsaved();
    EXPECT_EQ(mem::LiveHandles(), none) << "round " << n;
  }
  ASSERT_EQ(Command(FourCC("new ")), ev::kNoErr);  // the fixture closes one
}

// The same for a notebook with a chart opened from its file, round after
// round: what the file's reading made goes with the notebook.
TEST_F(ChartUpdates, ReopenedNotebooksWithChartsLeaveNoHandleBehindWhenClosed) {
  MakeTheColumnChart();
  const std::string path = home_ + "/Counted.qp7";
  SaveAs(path);
  CloseTheNotebook();
  Reopen(path);  // the warm-up
  CloseTheNotebook();
  const size_t none = mem::LiveHandles();
  for (int n = 0; n < 3; ++n) {
    Reopen(path);
    ShowTheChartPage();
    ASSERT_NE(TheChart(), nullptr);
    CloseTheNotebook();
    EXPECT_EQ(mem::LiveHandles(), none) << "round " << n;
  }
  std::remove(path.c_str());
  ASSERT_EQ(Command(FourCC("new ")), ev::kNoErr);  // the fixture closes one
}

}  // namespace
