// A New Chart whose data do not fit the kind: an XYZ surface of cells that
// hold names and a single column of numbers. The alert names the kind and
// what it needs of the cells while the sheet stays shown behind it, and once
// it is answered the window is as it was: the data sheet under its title,
// with its menus, and no page made. An XYZ contour of rows on one line is
// refused for that.
#include "tests/journeys/chart_page_journey.h"

namespace {

using journey::ChartPageJourney;
using journey::Point;

// The window's menu bar, toolbar and the top left of its sheet.
constexpr Point kTop{0, 0};
constexpr int kTopWidth = 600, kTopHeight = 260;
// The menu bar and the first cells, clear of the alert.
constexpr int kBehindWidth = 300, kBehindHeight = 165;

class FailedNewChart : public ChartPageJourney {
 protected:
  // The alert New Chart gave, like its picture, then answered with Return.
  void AnswerAlertSeenAs(const std::string& alert, const std::string& picture, const char* why) {
    int width = 0, height = 0;
    ASSERT_TRUE(Size(alert, &width, &height));
    EXPECT_TRUE(LooksLike(picture, alert, Point{0, 0}, width, height)) << why;
    Focus(alert);
    ASSERT_EQ(Key("Return"), 0);
    ASSERT_TRUE(WaitUntilGone("quillplot"));
  }
};

TEST_F(FailedNewChart, AnXYZSurfaceOfNamesLeavesTheSheetAsItWas) {
  ASSERT_TRUE(Start());
  TypeCell(2, 1, "North");
  TypeCell(1, 2, "Oak");
  TypeCell(2, 2, "4");
  TypeCell(1, 3, "Elm");
  TypeCell(2, 3, "6");
  ASSERT_EQ(SelectCells(1, 1, 2, 3), 0);
  const std::string title = TitleOf(window_);
  ASSERT_TRUE(LooksLike("failed_new_chart_sheet.png", window_, kTop, kTopWidth, kTopHeight));
  ASSERT_EQ(Key("ctrl+m"), 0);
  PickKindNamed("XYZ Surface Line");
  const std::string alert = WaitForWindow("quillplot");
  ASSERT_FALSE(alert.empty());
  // While the alert is up the sheet stays in its window, not a blank page.
  EXPECT_TRUE(LooksLike("failed_new_chart_behind_alert.png", window_, kTop, kBehindWidth, kBehindHeight))
      << "the sheet shows behind the alert";
  AnswerAlertSeenAs(alert, "failed_new_chart_alert.png", "the alert names the kind and what it needs of the cells");
  EXPECT_EQ(TitleOf(window_), title);
  EXPECT_TRUE(LooksLike("failed_new_chart_sheet.png", window_, kTop, kTopWidth, kTopHeight))
      << "the data sheet's menus and toolbar, its cells shown as they are";
  EXPECT_TRUE(Visible("Tools").empty()) << "no drawing tools";
  EXPECT_TRUE(DrawingPagesLookLike("failed_new_chart_no_pages.png")) << "no page made";
}

// Rows whose X and Y stand on one line: the alert says so, rather than that
// the cells want rows, and the sheet stays as it was.
TEST_F(FailedNewChart, AnXYZContourOfPointsOnOneLineSaysWhatStopsIt) {
  ASSERT_TRUE(Start());
  const char* const heads[] = {"X", "Y", "Z"};
  for (int column = 2; column <= 4; column++) TypeCell(column, 1, heads[column - 2]);
  for (int row = 2; row <= 5; row++) {
    TypeCell(1, row, "P" + std::to_string(row - 1));
    TypeCell(2, row, std::to_string(row - 1));
    TypeCell(3, row, std::to_string(row));
    TypeCell(4, row, std::to_string((row * 7) % 5 + 1));
  }
  ASSERT_EQ(SelectCells(1, 1, 4, 5), 0);
  const std::string title = TitleOf(window_);
  ASSERT_EQ(Key("ctrl+m"), 0);
  PickKindNamed("XYZ Contour Line");
  const std::string alert = WaitForWindow("quillplot");
  ASSERT_FALSE(alert.empty());
  AnswerAlertSeenAs(alert, "failed_new_chart_points_on_one_line.png",
                    "the alert names the kind and that its points stand on one line");
  EXPECT_EQ(TitleOf(window_), title);
  EXPECT_TRUE(DrawingPagesLookLike("failed_new_chart_no_pages.png")) << "no page made";
}

}  // namespace
