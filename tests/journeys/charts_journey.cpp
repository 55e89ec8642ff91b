// A chart follows its cells: values typed in and selected, New Chart with
// the gallery's Column chart picked, then a charted cell changed on the data
// sheet. With Update Charts pressed, or with "Update charts when data
// change" ticked in Preferences and nothing more, the chart's page shows the
// new bar. A change undone shows in the chart as well.
#include "tests/journeys/chart_page_journey.h"

namespace {

using namespace journey;
using Charts = ChartPageJourney;

// The Preferences dialog's Chart view tab and its "Update charts when data
// change" box, in the dialog's client area.
constexpr Point kChartViewTab{110, 24};
constexpr Point kUpdateWhenDataChange{70, 191};
// Data > Transpose, and the alerts' title.
constexpr int kTranspose = 10, kTransposeSeparators = 2;
const char* const kAlertTitle = "quillplot";

TEST_F(Charts, AChangedCellShowsInTheChartAfterUpdateCharts) {
  ASSERT_TRUE(Start());
  NewColumnChart(true);  // and it looks like charts_column_chart.png

  ASSERT_TRUE(ShowView(kDataButton, ":Data"));
  TypeCell(2, 2, "9");  // North's Oak, from 4
  ASSERT_EQ(Click(window_, kUpdateButton), 0);
  ASSERT_TRUE(ShowView(kChartButton, ":Drawing"));
  EXPECT_TRUE(LooksLike("charts_column_updated.png", window_, kChartArea, kChartWidth, kChartHeight));
}

// A charted cell changed and the notebook saved before Update Charts: opened
// again in a new start, Update Charts still shows the new bar.
TEST_F(Charts, AChangeSavedBeforeUpdateChartsShowsAfterTheNotebookIsOpenedAgain) {
  ASSERT_TRUE(Start());
  NewColumnChart(true);

  ASSERT_TRUE(ShowView(kDataButton, ":Data"));
  TypeCell(2, 2, "9");  // North's Oak, from 4
  const std::string path = home_ + "/trees.qp7";
  ASSERT_TRUE(SaveAsAndQuit(path));
  ASSERT_TRUE(Start({path}, "trees.qp7:Data"));
  ASSERT_EQ(Click(window_, kUpdateButton), 0);
  ASSERT_TRUE(ShowView(kChartButton, ":Drawing"));
  EXPECT_TRUE(LooksLike("charts_column_updated.png", window_, kChartArea, kChartWidth, kChartHeight));
}

// Values up to 1E+24 typed in full: the value axis labels its ticks with
// round numbers, 300000000000000000000000 and not 299999999999999970000000.
TEST_F(Charts, AScaleOfHugeValuesIsLabelledWithRoundNumbers) {
  ASSERT_TRUE(Start());
  TypeCell(2, 1, "Size");
  TypeCell(1, 2, "Big");
  TypeCell(2, 2, "1000000000000000000000000");
  TypeCell(1, 3, "Small");
  TypeCell(2, 3, "300000000000000000000000");
  ASSERT_EQ(SelectCells(1, 1, 2, 3), 0);
  ColumnChartOfTheSelection();
  // The labels stand left of the chart's frame, out to the page's edge; the
  // labels of 7E+23 and 6E+23 are compared closely as well, where a few
  // wrong digits are a large part of the picture.
  EXPECT_TRUE(LooksLike("charts_huge_values.png", window_, Point{0, kChartArea.y}, kChartArea.x + kChartWidth,
                        kChartHeight));
  EXPECT_TRUE(LooksLike("charts_huge_values_labels.png", window_, Point{20, kChartArea.y + 110}, 250, 55));
}

TEST_F(Charts, AChangedCellShowsInTheChartAtOnceWhenChartsUpdateWithTheirData) {
  ASSERT_TRUE(Start());
  ASSERT_TRUE(ChoosePreference(kChartViewTab, kUpdateWhenDataChange));
  Focus(window_);
  NewColumnChart(true);

  ASSERT_TRUE(ShowView(kDataButton, ":Data"));
  TypeCell(2, 2, "9");  // North's Oak, from 4; no Update Charts
  ASSERT_TRUE(ShowView(kChartButton, ":Drawing"));
  EXPECT_TRUE(LooksLike("charts_column_updated.png", window_, kChartArea, kChartWidth, kChartHeight));
}

// The charted block transposed (the alert's question answered Yes) and the
// charts updated, then Edit > Undo and Update Charts again: the page shows
// the chart as it was made.
TEST_F(Charts, AnUndoneTransposeShowsInTheChartAfterUpdateCharts) {
  ASSERT_TRUE(Start());
  NewColumnChart(true);

  ASSERT_TRUE(ShowView(kDataButton, ":Data"));
  // A press inside the block still selected would move it: a cell outside
  // it is clicked first.
  ASSERT_EQ(ClickCell(6, 8), 0);
  ASSERT_EQ(SelectCells(1, 1, 3, 4), 0);
  const std::vector<std::string> before = VisibleAll(kAlertTitle);
  ASSERT_EQ(ChooseFromMenu(window_, "Data", kTranspose, kTransposeSeparators), 0);
  const std::string ask = WaitForNewWindow(kAlertTitle, before);
  ASSERT_FALSE(ask.empty()) << "Transpose asks, as charts read the cells";
  // A key that comes while the question is still being shown is lost, as a
  // hand's would be; the user presses it again while it stays up.
  const auto asked = [&] {
    const std::vector<std::string> shown = VisibleAll(kAlertTitle);
    return std::find(shown.begin(), shown.end(), ask) != shown.end();
  };
  for (int tries = 0; tries < 3 && asked(); ++tries) {
    Focus(ask);
    ASSERT_EQ(Key("Return"), 0);  // Yes
    xtest::WaitFor([&] { return !asked(); }, 3);
  }
  ASSERT_FALSE(asked());
  Focus(window_);
  ASSERT_EQ(Click(window_, kUpdateButton), 0);
  ASSERT_EQ(ChooseFromMenu(window_, "Edit", 0), 0);  // Undo
  ASSERT_EQ(Click(window_, kUpdateButton), 0);
  ASSERT_TRUE(ShowView(kChartButton, ":Drawing"));
  EXPECT_TRUE(LooksLike("charts_column_chart.png", window_, kChartArea, kChartWidth, kChartHeight));
}

}  // namespace
