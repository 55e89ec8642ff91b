// Chart > Make Linked Table from a user's seat: with charts updating with
// their data, a column chart made and clicked, then the command; a table of the chart's cells stands below the
// chart. An edit of one of the chart's cells on the data sheet shows in the
// table: the notebook saved and printed by a headless run holds the new
// value, which only the table shows as text.
#include "tests/journeys/print_to_file.h"
#include "tests/journeys/read_back.h"

namespace {

using namespace journey;
using LinkedTableJourney = PrintToFileJourney;

constexpr int kMakeLinkedTableItem = 15, kMakeLinkedTableSeparators = 4;
// The Preferences dialog's Chart view tab and its "Update charts when data
// change" box, in the dialog's client area.
constexpr Point kChartViewTab{110, 24};
constexpr Point kUpdateWhenDataChange{70, 191};
// The chart and the table below it, on the page as the window shows it.
constexpr Point kPageArea{16, 120};
constexpr int kPageWidth = 730, kPageHeight = 560;

TEST_F(LinkedTableJourney, TheTableMadeBesideTheChartFollowsItsCells) {
  ASSERT_TRUE(Start());
  ASSERT_TRUE(ChoosePreference(kChartViewTab, kUpdateWhenDataChange));
  Focus(window_);
  NewColumnChart(true);
  ASSERT_EQ(Click(window_, kElmSouth), 0);  // the chart selected
  ASSERT_EQ(ChooseFromMenu(window_, "Chart", kMakeLinkedTableItem, kMakeLinkedTableSeparators), 0);
  EXPECT_TRUE(LooksLike("linked_table_made.png", window_, kPageArea, kPageWidth, kPageHeight));

  // Oak's South, 6 before.
  ASSERT_TRUE(ShowView(kDataButton, ":Data"));
  TypeCell(3, 2, "4.75");
  ASSERT_TRUE(ShowView(kChartButton, ":Drawing"));
  const std::string path = home_ + "/Linked.qp7";
  ASSERT_TRUE(SaveAsAndQuit(path));
  int charts = 0;
  for (const SavedDrawing& d : ReadSavedDrawings(path))
    for (int kind : d.kinds) charts += kind == 10 ? 1 : 0;  // chart elements
  EXPECT_EQ(charts, 2) << "the chart and its table";
  int status = -2;
  const std::string pdf = PrintSavedHeadless(path, &status);
  ASSERT_FALSE(pdf.empty());
  EXPECT_EQ(status, 0);
  EXPECT_NE(PdfText(pdf).find("4.75"), std::string::npos) << PdfText(pdf);
}

}  // namespace
