// The append-data window on a real chart: AppendData opens it over the data
// sheet, and its accept button rebuilds the chart from the new selection on
// the chart's page.
#include "chart/objects/append_window.h"
#include "drawing/window/arrangement.h"
#include "drawing/window/draw_undo.h"
#include "ui/windows/undo.h"
#include "chart/objects/chart_element.h"
#include "chart/objects/chart_updating.h"
#include "chart/objects/plot_panel.h"
#include "chart/objects/titles_window.h"
#include "sheet/sheet_display.h"
#include "document/sheet_tokens.h"
#include "tests/chart/objects/chart_page_fixture.h"
#include "ui/windows/root_window.h"
#include "ui/windows/window_services.h"

namespace {

Point gReleasedAt{0, 0};

struct AppendToChart : chartpage::ChartOnPage {
  int16_t page = 0;
  void SetUp() override {
    ChartOnPage::SetUp();
    FillSheet();
    ASSERT_EQ(MakeChart(), 1);
    ASheetToken front;
    GetFrontSheet(window, &front);
    page = front.id;
    InstallAppendWindow();
  }
  void TearDown() override {
    CancelAppendWind();
    ctl::SetTrackingInput({nullptr, nullptr});
    SetChartUpdateServices(nullptr);
    WindowKitServices kit = WindowKit();
    kit.appDataWindow = nullptr;
    kit.cancelAppendData = nullptr;
    SetWindowKitServices(&kit);
    ChartOnPage::TearDown();
  }
  // Clicks one of the window's buttons, released inside it.
  static int32_t Click(int16_t reference) {
    const Rect b = ctl::GetControlBounds(AppendButton(reference));
    gReleasedAt = Point{int16_t(b.top + 5), int16_t(b.left + 5)};
    ctl::SetTrackingInput({[] { return false; }, [](WindowRef) { return gReleasedAt; }});
    WindowClickParams click{};
    click.where = win::LocalToGlobal(AppDataWindow, gReleasedAt);
    return SendWindowMessage(AppDataWindow, kMsgClick, reinterpret_cast<intptr_t>(&click));
  }
};

TEST_F(AppendToChart, AcceptRebuildsTheChartFromTheNewSelection) {
  ASSERT_EQ(Pieces(chartId, -11).size(), 18u);  // 3 series of 6 bars
  AppendData(chartId, window, 0, nullptr, 1);
  ASSERT_TRUE(AppDataWindow);
  EXPECT_EQ(AppendingType, 1);
  EXPECT_EQ(AppRsrcID, kAppendTexts);
  EXPECT_EQ(AppendingData, 1);

  SelectBlock(1, 1, 4, 3);  // two series of three months
  Click(kAppendAccept);
  EXPECT_FALSE(AppDataWindow);
  EXPECT_EQ(AppendingData, 0);
  EXPECT_EQ(AppendingType, 0);
  EXPECT_EQ(AppendingChartID, -1);
  ASheetToken front;
  GetFrontSheet(window, &front);
  EXPECT_EQ(front.kind, kTokenDrawing);  // the chart's page again
  EXPECT_EQ(front.id, page);
  EXPECT_EQ(Pieces(chartId, -11).size(), 6u);
  int16_t n = -1;
  ASSERT_TRUE(ChartElement(chartId, &n));
  EXPECT_TRUE(ChartElement(chartId)->flags & kElemSelected);
}

TEST_F(AppendToChart, AcceptInTheTitlesViewBuildsFromTheDataSelectionAndTakesTheTitles) {
  AppendData(chartId, window, 0, nullptr, 1);
  ASSERT_TRUE(AppDataWindow);
  SelectBlock(1, 1, 4, 3);  // the data: two series of three months
  ASSERT_EQ(Click(kAppendTitles), 1);
  EXPECT_EQ(AppendingType, 4);
  SelectBlock(1, 2, 1, 2);  // a title cell: the first series' name
  Click(kFirstTitleButton);
  const TitleRecord* titles = TitlesOf(sheet());
  ASSERT_TRUE(titles);
  EXPECT_EQ(titles->titles[0].kind, 2);
  Click(kAppendAccept);
  EXPECT_FALSE(AppDataWindow);
  EXPECT_FALSE(LockOut);
  EXPECT_EQ(AppendingType, 0);
  EXPECT_EQ(Pieces(chartId, -11).size(), 6u);  // built from the data selection
  EXPECT_FALSE(Handle(sheet()->optional));     // the gather took the titles
}

TEST_F(AppendToChart, CancelShowsTheChartsPageAndRebuildsNothing) {
  AppendData(chartId, window, 0, nullptr, 1);
  ASSERT_TRUE(AppDataWindow);
  SelectBlock(1, 1, 4, 3);
  Click(kAppendCancel);
  EXPECT_FALSE(AppDataWindow);
  EXPECT_EQ(AppendingChartID, -1);
  ASheetToken front;
  GetFrontSheet(window, &front);
  EXPECT_EQ(front.kind, kTokenDrawing);
  EXPECT_EQ(front.id, page);
  EXPECT_EQ(Pieces(chartId, -11).size(), 18u);
}

}  // namespace

namespace {

// Clear spares the chart being appended to; deleting that chart for good
// closes the append window with it.
TEST_F(AppendToChart, ClearSparesTheChartBeingAppendedToAndItsDeletionClosesTheWindow) {
  int16_t n = -1;
  ASSERT_TRUE(ChartElement(chartId, &n));
  ChartElement(chartId)->flags |= kElemSelected;
  AppendingChartID = chartId;
  DeleteSelection(window);
  EXPECT_TRUE(ChartElement(chartId));
  AppendingChartID = -1;
  CommitUndo(window);

  const Handle page = PageTable();  // the append window shows the data sheet
  AppendData(chartId, window, 0, nullptr, 1);
  ASSERT_TRUE(AppDataWindow);
  ASSERT_EQ(AppendingChartID, chartId);
  EXPECT_EQ(DeleteElements(window, page, false), 1);
  EXPECT_FALSE(AppDataWindow);
}

}  // namespace
