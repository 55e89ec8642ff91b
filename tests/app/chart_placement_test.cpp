// Where the shell puts a new chart: New Chart's frame measured from the
// page's view origin and fitted to the screen, the New Chart button's menu
// of recent charts (a new chart from the sheet, the append-data window from
// a page), and the grid that several new charts are laid out in.
#include "chart/engine/chart_creation.h"
#include "tests/app/chart_road_fixture.h"

#include "chart/axes/label_elements.h"
#include "chart/axes/label_records.h"
#include "chart/axes/tick_labels.h"
#include "chart/engine/chart_state.h"
#include "chart/objects/append_window.h"
#include "chart/objects/chart_placement.h"
#include "drawkit/table_edit.h"
#include "platform/controls/controls.h"
#include "ui/windows/window_state.h"

namespace {

using roadtest::ChartSeen;
using roadtest::NewChartRoad;

constexpr int32_t kPoint = 256;

class ChartPlacement : public NewChartRoad {
 protected:
  void TearDown() override {
    if (AppDataWindow) CancelAppendWind();
    ChartProtoSheetID = -1;
    noTrashPlotWindow = 0;
    NewChartsToPlot = 1;
    NumChartToPlot = 0;
    filetest::answers = {2};  // Don't Save
    if (Window()) { EXPECT_EQ(filetest::Command(FourCC("clos")), ev::kNoErr); }
    NewChartRoad::TearDown();
  }
};

TEST_F(ChartPlacement, NewChartsFrameStandsOffTheViewOriginAndFitsTheScreen) {
  TypeTheData();
  SelectTheBlock();
  const ChartSeen made = MakeTheColumnChart();
  const WStateData* s = WindowStatePtr(Window());
  ASSERT_NE(s, nullptr);
  // A column chart: 72, 72 to 288, 360 points; on a screen under 601 pixels
  // 36 points less each way and moved 36 up and 18 left.
  LargeRect want{72 * kPoint, 72 * kPoint, 288 * kPoint, 360 * kPoint};
  if (ChartAvailableHeight(Window()) < 601) want = LargeRect{36 * kPoint, 54 * kPoint, 216 * kPoint, 306 * kPoint};
  EXPECT_EQ(made.frame.top, s->originV + want.top);
  EXPECT_EQ(made.frame.left, s->originH + want.left);
  EXPECT_EQ(made.frame.bottom, s->originV + want.bottom);
  EXPECT_EQ(made.frame.right, s->originH + want.right);
  Rect port = win::GetWindowPortBounds(Window());
  EXPECT_GE(ChartAvailableHeight(Window()), port.bottom - port.top);
}

TEST_F(ChartPlacement, TheNewChartMenuMakesTheLastChartAgainFromTheSheet) {
  TypeTheData();
  SelectTheBlock();
  ASheetToken sheet;
  GetFrontSheet(Window(), &sheet);
  MakeTheColumnChart();
  Handle notebook = GetCurrentNoteBook();
  ASSERT_EQ(DisplaySheet(Window(), sheet.id, 0), 1);
  const int16_t pages = NoteBookPtr(notebook)->drawingCount;
  EXPECT_EQ(HandleQuickPlot(4), 1);  // the first entry: the column chart
  EXPECT_EQ(NoteBookPtr(notebook)->drawingCount, pages + 1);
  const ElementRec* chart = TheChart();
  ASSERT_NE(chart, nullptr);
  EXPECT_EQ(ChartKindOrNone(chart->category), kColumnKind);
  EXPECT_EQ(AppDataWindow, WindowRef(0));
}

// Append Data on a page with the chart selected takes the user to the
// chart's cells in the sheet with the append-data window open; no second
// append starts meanwhile.
TEST_F(ChartPlacement, AppendDataShowsTheChartsCellsWithTheAppendWindow) {
  TypeTheData();
  SelectTheBlock();
  MakeTheColumnChart();
  ASSERT_TRUE(Enabled(FourCC("RVSD")));
  ASSERT_EQ(filetest::Command(FourCC("RVSD")), ev::kNoErr);
  EXPECT_NE(AppDataWindow, WindowRef(0));
  ASheetToken front;
  GetFrontSheet(Window(), &front);
  EXPECT_EQ(front.kind, kTokenDataSheet);
  EXPECT_FALSE(Enabled(FourCC("RVSD")));
}

// The texts of the chart's label pieces of one part, in drawing order.
std::vector<std::string> LabelTexts(const ElementRec* chart, int16_t part) {
  std::vector<std::string> out;
  const ElementTableHeader* h = TableHeader(chart->data);
  for (int16_t n = h ? h->first : -1; n >= 0; n = ElementAt(chart->data, n)->next) {
    const ElementRec* e = ElementAt(chart->data, n);
    if (e->partId != part) continue;
    Handle record = GetLabelRecord(e);
    out.push_back(RecoverText(record));
    mem::DisposeHandle(record);
  }
  return out;
}

Point gReleasedAt{0, 0};

// Appending a series from the sheet keeps the chart's category labels and
// series names, and names the new series from its label cell.
TEST_F(ChartPlacement, AppendedDataKeepsTheChartsLabelsAndNamesTheNewSeries) {
  constexpr int16_t kLegendName = -46;
  TypeTheData();
  SelectTheBlock();
  MakeTheColumnChart();
  const std::vector<std::string> trees{"Oak", "Elm", "Ash", "Fir", "Yew", "Bay"};
  ASSERT_EQ(LabelTexts(TheChart(), kCategoryLabelItem), trees);
  ASSERT_EQ(LabelTexts(TheChart(), kLegendName), (std::vector<std::string>{"North", "South", "East"}));
  ASSERT_EQ(filetest::Command(FourCC("RVSD")), ev::kNoErr);
  ASSERT_NE(AppDataWindow, WindowRef(0));
  Type(1, 5, "West");
  for (int16_t c = 0; c < 6; c++) Type(int16_t(c + 2), 5, std::to_string(c + 2).c_str());
  Select(1, 1, 7, 5);
  // Use Data, pressed and released inside it.
  const Rect b = ctl::GetControlBounds(AppendButton(kAppendAccept));
  gReleasedAt = Point{int16_t(b.top + 5), int16_t(b.left + 5)};
  ctl::SetTrackingInput({[] { return false; }, [](WindowRef) { return gReleasedAt; }});
  WindowClickParams click{};
  click.where = win::LocalToGlobal(AppDataWindow, gReleasedAt);
  SendWindowMessage(AppDataWindow, kMsgClick, reinterpret_cast<intptr_t>(&click));
  ctl::SetTrackingInput({nullptr, nullptr});
  EXPECT_EQ(AppDataWindow, WindowRef(0));
  const ElementRec* chart = TheChart();
  ASSERT_NE(chart, nullptr);
  EXPECT_EQ(LabelTexts(chart, kCategoryLabelItem), trees);
  EXPECT_EQ(LabelTexts(chart, kLegendName), (std::vector<std::string>{"North", "South", "East", "West"}));
}

TEST_F(ChartPlacement, TheNewChartMenuOnAPageAsksForTheDataInTheAppendWindow) {
  TypeTheData();
  SelectTheBlock();
  MakeTheColumnChart();
  ASheetToken page;
  GetFrontSheet(Window(), &page);
  ASSERT_EQ(page.kind, kTokenDrawing);
  EXPECT_EQ(HandleQuickPlot(4), 1);
  EXPECT_NE(AppDataWindow, WindowRef(0));
  EXPECT_EQ(ChartProtoSheetID, page.id);  // the chart goes onto that page
  EXPECT_EQ(noTrashPlotWindow, 1);        // which stays if the chart fails
  EXPECT_EQ(LongToToken(NoteBookPtr(GetCurrentNoteBook())->chartPageToken).id, page.id);
}

TEST_F(ChartPlacement, SeveralNewChartsAreCentredInTheirCellsOneChartSitsOffItsCorner) {
  TypeTheData();
  SelectTheBlock();
  MakeTheColumnChart();
  WindowRef w = Window();
  Handle table = WindowElementTable(w);
  const WStateData* s = WindowStatePtr(w);
  ASSERT_NE(s, nullptr);
  const int32_t cellH = s->pageHeight, cellW = s->pageWidth;
  LargeRect before{};
  ASSERT_TRUE(TableLRect(w, table, &before, true));  // the new chart is selected
  const int32_t height = before.bottom - before.top, width = before.right - before.left;
  ASSERT_LT(width, cellW);
  ASSERT_LT(height, cellH);

  NewChartsToPlot = 3, NumChartToPlot = 12;  // row 1, column 2
  SpecialMove(w, table);
  LargeRect after{};
  TableLRect(w, table, &after, true);
  EXPECT_EQ(after.top, cellH + (cellH - height) / 2);
  EXPECT_EQ(after.left, 2 * cellW + (cellW - width) / 2);

  NewChartsToPlot = 1, NumChartToPlot = 0;
  SpecialMove(w, table);
  TableLRect(w, table, &after, true);
  EXPECT_EQ(after.top, 72 * kPoint);
  EXPECT_EQ(after.left, 72 * kPoint);
}

// The chart read last belongs to the notebook: closing it leaves no chart
// current for the next notebook to be given by mistake.
TEST_F(ChartPlacement, ClosingTheNotebookLeavesNoChartCurrent) {
  TypeTheData();
  SelectTheBlock();
  MakeTheColumnChart();
  const ElementRec* chart = TheChart();
  ASSERT_NE(chart, nullptr);
  theChartID = chart->seriesId;
  filetest::answers = {2};  // Don't Save
  ASSERT_EQ(filetest::Command(FourCC("clos")), ev::kNoErr);
  EXPECT_EQ(theChartID, -1);
}

}  // namespace
