// The chart advisor's description of the selected cells: counts without the
// label line, label kinds, format classes, the size words, the group flags
// and negative values; whole columns, several ranges, series in rows, text
// sheets, and a selection with nothing usable.
#include "chart/engine/chart_creation.h"  // ChartProtoSheetID
#include "drawing/window/split_window.h"  // IsDrawWindow
#include "foundation/handles.h"
#include "tests/chart/objects/advisor_fixture.h"
#include "tests/chart/objects/chart_page_fixture.h"

namespace {

using AdvisorData = advisorfixture::Advisor;

TEST_F(AdvisorData, OneEmptyCellAsksForTheDataAfterOK) {
  Select(3, 3, 3, 3);
  // Starting from 0, a 1 afterwards can only have been written by the call.
  uint8_t has = 0;
  DataCharacterization d = Describe(&has);
  // An empty selection is still described as 1 category by 1 series, so the cell count is 1 and
  // not 0.
  EXPECT_EQ(d.categories, 1);
  EXPECT_EQ(d.series, 1);
  EXPECT_EQ(int32_t(d.cells), 1);
  EXPECT_EQ(has, 1);
  EXPECT_EQ(d.formatClass, 2);
  EXPECT_EQ(d.sizeClass, 3);
  EXPECT_EQ(d.tableSize, 1);
  EXPECT_EQ(d.flags, kDataStartFlags);
  // -2 sets this case apart from a usable table, which leaves kNoChartProto as in the month table
  // test.
  EXPECT_EQ(ChartProtoSheetID, -2);
}

TEST_F(AdvisorData, FromADrawingPageTheDataComeLater) {
  // The global is set before the call because it decides the case: with 0 it has to keep its
  // value, while the empty cell above turns it into -2.
  ChartProtoSheetID = 0;
  uint8_t has = 0;
  DataCharacterization d = Describe(&has);
  EXPECT_EQ(d.categories, 1);
  EXPECT_EQ(d.series, 1);
  EXPECT_EQ(has, 1);
  EXPECT_EQ(ChartProtoSheetID, 0);
}

TEST_F(AdvisorData, MonthLabelsAreDatesAndTheLabelLineIsNoData) {
  MonthTable();
  uint8_t has = 0;
  DataCharacterization d = Describe(&has);
  EXPECT_EQ(has, 1);
  EXPECT_EQ(d.categories, 6);
  EXPECT_EQ(d.series, 3);
  // The 6 by 3 block inside the labels gives 18; the label row and label column are part of the
  // selection but not of this product.
  EXPECT_EQ(int32_t(d.cells), 18);
  EXPECT_EQ(d.catLabels, 1);
  EXPECT_EQ(d.serLabels, 1);
  EXPECT_EQ(d.textCatLabels, 0);  // month names are dates
  EXPECT_EQ(d.formatClass, 2);
  EXPECT_EQ(d.dateUse, 3);
  EXPECT_EQ(d.sizeClass, 1);  // 18 cells; only dated values count as more
  EXPECT_EQ(d.largeTable, 1);
  EXPECT_EQ(d.tableSize, 3);
  EXPECT_EQ(d.flags & kDataNegative, 0);
  EXPECT_EQ(ChartProtoSheetID, kNoChartProto);
}

TEST_F(AdvisorData, TimesOfDayWithAColonAreTextThatKeepsItsFormatClass) {
  Put(1, 0, "9:00");
  Put(2, 0, "10:00");
  Put(3, 0, "11:00");
  Put(0, 1, "Visitors");
  // Each inner list is one sheet row, so this fills B2:B4 in one column. Row 0 and column 0 hold
  // the labels, and the selection from 0, 0 takes them in.
  Values(1, 1, {{4}, {7}, {5}});
  Select(0, 0, 3, 1);
  DataCharacterization d = Describe();
  EXPECT_TRUE(d.flags & kDataTimeLabels);
  EXPECT_EQ(d.textCatLabels, 1);
  EXPECT_EQ(d.formatClass, 8);
  EXPECT_EQ(d.dateUse, 1);
}

TEST_F(AdvisorData, FormatKindsGiveTheFormatClass) {
  struct Case {
    // 0x8200 is 33280 and does not fit int16_t, so that entry needs its cast: a narrowing inside
    // braces would not compile.
    int16_t code;
    int16_t formatClass;
  } cases[] = {{0x0300, 1}, {0x0E00, 1}, {0x0100, 2}, {0x0900, 2}, {0x0500, 8}, {int16_t(0x8200), 2}};
  for (const Case& c : cases) {
    Value(1, 1, 3, c.code);
    Value(2, 1, 4, c.code);
    // The selection starts at the first value, without labels, so the cell format alone separates
    // the cases.
    Select(1, 1, 2, 1);
    EXPECT_EQ(Describe().formatClass, c.formatClass) << std::hex << c.code;
  }
}

// The group flags from the values of four series of three categories.
TEST_F(AdvisorData, GroupsOfSeriesAndNegativeValues) {
  // Rows are categories and columns are series. `set` lists flags that must be on and `clear`
  // flags that must be off; 0 in either one checks nothing.
  struct Case {
    const char* what;
    std::initializer_list<std::initializer_list<double>> rows;
    int16_t set, clear;
  } cases[] = {
      {"second never below third: whiskers", {{9, 7, 3, 1}, {8, 6, 6, 2}, {9, 8, 2, 1}}, kDataWhisker, kDataNegative},
      {"third above second once", {{9, 7, 3, 1}, {8, 5, 6, 2}, {9, 8, 2, 1}}, 0, kDataWhisker},
      {"pairs high then low", {{9, 7, 5, 1}, {8, 6, 6, 2}, {9, 8, 7, 1}}, kDataHighLow, kDataRange},
      {"a low above its high", {{7, 9, 5, 1}, {8, 6, 6, 2}, {9, 8, 7, 1}}, 0, kDataHighLow},
      {"one negative value", {{9, 7, 5, 1}, {8, 6, 6, -2}, {9, 8, 7, 1}}, kDataNegative, 0},
  };
  for (const Case& c : cases) {
    // Each case overwrites the same 3 by 4 block, so no value of an earlier case remains. Equal
    // values keep a flag: the row 8, 6, 6, 2 still counts as whiskers, while 8, 5, 6, 2 puts the
    // third (6) above the second (5) and clears it.
    Values(1, 1, c.rows);
    Select(1, 1, 3, 4);
    DataCharacterization d = Describe();
    EXPECT_EQ(d.flags & c.set, c.set) << c.what;
    EXPECT_EQ(d.flags & c.clear, 0) << c.what;
  }
}

TEST_F(AdvisorData, ThreeSeriesOfHighLowMiddleAreARange) {
  // The columns are high, low and middle: in the first row 5 lies between 2 and 9.
  Values(1, 1, {{9, 2, 5}, {8, 3, 4}, {7, 1, 6}});
  Select(1, 1, 3, 3);
  DataCharacterization d = Describe();
  EXPECT_TRUE(d.flags & kDataRange);
  EXPECT_EQ(d.flags & (kDataHighLow | kDataWhisker), 0);  // three series: no pairs, no fours
  // Only the second category changes, to high 8, low 5 and middle 4. One such row is enough to
  // lose the flag, and the selection made above still applies.
  Values(2, 1, {{8, 5, 4}});  // the middle below the low
  EXPECT_EQ(Describe().flags & kDataRange, 0);
}

TEST_F(AdvisorData, ALargeTableOfSixSeries) {
  // 25 rows by 6 columns make 150 cells. No format code is passed, and the class expected below is
  // 1, where the month table gives 2.
  for (int16_t r = 1; r <= 25; ++r)
    for (int16_t c = 1; c <= 6; ++c) Value(r, c, r * c);
  Select(1, 1, 25, 6);
  DataCharacterization d = Describe();
  EXPECT_EQ(int32_t(d.cells), 150);
  EXPECT_EQ(d.formatClass, 1);
  EXPECT_EQ(d.largeTable, 2);
  EXPECT_EQ(d.sizeClass, 3);
  EXPECT_EQ(d.tableSize, 2);
}

TEST_F(AdvisorData, AWholeColumnCountsDownToItsLastFilledRow) {
  Values(1, 1, {{1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}});
  // The selection runs to row 32000 but values end at row 5, so 5 categories by 2 series give 10
  // cells.
  Select(1, 1, 32000, 2);
  DataCharacterization d = Describe();
  EXPECT_EQ(d.categories, 5);
  EXPECT_EQ(d.series, 2);
  EXPECT_EQ(int32_t(d.cells), 10);
}

TEST_F(AdvisorData, FurtherRangesAddSeries) {
  // Column 3 lies between the two ranges and is in neither. If it were counted, there would be 4
  // series and 12 cells instead of 3 and 9.
  Values(1, 1, {{1, 2, 0, 5}, {3, 4, 0, 6}, {5, 6, 0, 7}});
  Select(1, 1, 3, 2);
  Handle extra = NewZeroHandle(8);
  // Row 1, column 4 to row 3, column 4: the same three rows as the main selection, so only the
  // series count grows.
  CellRect second{1, 4, 3, 4};
  std::memcpy(*extra, &second, 8);
  sheet()->extra = extra;
  DataCharacterization d = Describe();
  EXPECT_EQ(d.categories, 3);
  EXPECT_EQ(d.series, 3);
  EXPECT_EQ(int32_t(d.cells), 9);
}

TEST_F(AdvisorData, SeriesInRowsExchangeTheCounts) {
  // Without this flag each row is a series. The single row of two values then reads as 2
  // categories and 1 series.
  sheet()->flags &= ~uint32_t(kSheetData);
  Put(0, 1, "Jan");
  Put(0, 2, "Feb");
  Put(1, 0, "North");
  Values(1, 1, {{4, 5}});
  Select(0, 0, 1, 2);
  DataCharacterization d = Describe();
  EXPECT_EQ(d.categories, 2);  // the columns are the categories
  EXPECT_EQ(d.series, 1);
  EXPECT_EQ(d.catLabels, 1);
  EXPECT_EQ(d.serLabels, 1);
  EXPECT_EQ(d.dateUse, 3);
}

// An outline of two selected items under a selected top-level item, then
// the next top-level item.
struct OutlineItem {
  bool top, selected;
};
// Items 1 to 4 are selected, yet 3 categories are expected below, so the result is not simply the
// number of selected items.
const OutlineItem kOutline[] = {{true, false}, {true, true}, {false, true}, {false, true}, {true, true}};

TEST_F(AdvisorData, ATextSheetCountsTheSelectedOutlineItems) {
  // The first callback gives the number of items and the second looks one up. The 5 must match the
  // length of kOutline, since the lookup indexes it without a check.
  AdvisorOutlineServices outline{[](Handle, int16_t) { return int16_t(5); },
                                 [](Handle, int16_t, int16_t n, bool* top, bool* selected) {
                                   *top = kOutline[n].top;
                                   *selected = kOutline[n].selected;
                                 }};
  SetAdvisorOutlineServices(&outline);
  sheet()->flags |= kSheetText;
  uint8_t has = 0;
  DataCharacterization d = Describe(&has);
  // The text flag is on for the one call only; the checks below work on the copy in d.
  sheet()->flags &= ~uint32_t(kSheetText);
  EXPECT_EQ(d.source, 2);
  EXPECT_EQ(d.categories, 3);
  EXPECT_EQ(d.series, 1);
  EXPECT_EQ(int32_t(d.cells), 3);
  EXPECT_EQ(d.formatClass, 2);
}

TEST_F(AdvisorData, DateWordsAreFoundAnywhereInTheText) {
  // The cases mix lower and upper case and put the date word first or last. A time such as 12:30
  // is not a date, in line with the colon labels above, which stay text.
  struct Case {
    const char* text;
    int16_t date;
  } cases[] = {{"Sales in march", 1}, {"q3 figures", 1}, {"MONDAY", 1}, {"North", 0}, {"12:30", 0}};
  for (const Case& c : cases) {
    // The cell starts zeroed and strncpy copies at most one byte less than the field, so the text
    // is always terminated.
    tCell cell{};
    cell.flags = kCellText;
    std::strncpy(cell.text, c.text, sizeof cell.text - 1);
    EXPECT_EQ(IsTextADateStr(&cell), c.date) << c.text;
  }
}

}  // namespace

namespace {

// A column chart made from the sheet's selection, selected on its page.
struct AdvisorChartPage : chartpage::ChartOnPage {
  void SetUp() override {
    chartpage::ChartOnPage::SetUp();
    ForgetDateWords();
    // This is a global that CharacterizeChartData can change, as the last check below shows, so it
    // is reset before and after each test.
    ChartProtoSheetID = kNoChartProto;
  }
  void TearDown() override {
    ChartProtoSheetID = kNoChartProto;
    chartpage::ChartOnPage::TearDown();
  }
};

TEST_F(AdvisorChartPage, TheSelectedChartsRangesAreTheData) {
  FillSheet(3, 6);
  DataCharacterization fromSheet{};
  uint8_t has = 0;
  // This has to run before MakeChart: afterwards the current window is the drawing page, and the
  // description comes from the selected chart.
  CharacterizeChartData(&fromSheet, &has);
  ASSERT_EQ(has, 1);
  ASSERT_EQ(MakeChart(), 1);
  ASSERT_TRUE(IsDrawWindow(window));
  ASSERT_EQ(Info()->selectedChartId, chartId);
  DataCharacterization fromChart{};
  has = 0;
  CharacterizeChartData(&fromChart, &has);
  EXPECT_EQ(has, 1);
  // The whole records are compared. Both start from {}, so a field that the call leaves alone does
  // not make them differ.
  EXPECT_EQ(std::memcmp(&fromChart, &fromSheet, sizeof fromChart), 0);
  EXPECT_EQ(fromChart.series, 4);  // the label column is data unless it is column 0
  EXPECT_EQ(fromChart.categories, 7);

  // The same page and chart remain and only the selection goes, which gives the single cell and
  // the -2 of the empty sheet selection.
  Info()->selectedChartId = -1;  // no chart selected: nothing usable
  CharacterizeChartData(&fromChart, &has);
  EXPECT_EQ(int32_t(fromChart.cells), 1);
  EXPECT_EQ(ChartProtoSheetID, -2);
}

}  // namespace
