// A time line from a user's seat: five dated events typed into the sheet
// and selected, Data > New Chart with Time Line picked from the gallery's
// list of names; the page shows the date axis with the labels in two
// rows joined to their dates. One label dragged stays where it is put (the
// automatic placement goes off), Chart > Options turns the date axis to run
// up the page; saved, the program ended and the file opened again, the
// chart's page shows the same time line and the sheet reads back.
#include "tests/journeys/journey.h"
#include "tests/journeys/read_back.h"

namespace {

using journey::Journey;
using journey::Point;

// The New Chart dialog's Names view, in its client area.
constexpr Point kNamesView{394, 84};
// The Time Line Options dialog's "Run the date axis up the page".
constexpr Point kVerticalBox{30, 45};
// The chart's page around the chart, from the client area's top left.
constexpr Point kChartArea{90, 200};
constexpr int kChartWidth = 700, kChartHeight = 480;
// The "Founded" label of the new time line and where the drag takes it.
constexpr Point kFoundedLabel{156, 367};
constexpr Point kFoundedDropped{156, 316};
constexpr Point kChartButton{90, 45};
// The drawing window's Chart menu title and its Chart Options item.
constexpr Point kChartMenu{336, 11};
constexpr Point kChartOptionsItem{370, 166};

class TimeLineJourney : public Journey {
 protected:
  void TypeTheEvents() {
    TypeCell(1, 1, "Event");
    TypeCell(2, 1, "Company");
    const char* const kEvents[] = {"Founded", "First shop", "Moved", "Merged", "Sold"};
    const char* const kYears[] = {"1", "3", "5", "7", "9"};
    for (int r = 0; r < 5; ++r) {
      TypeCell(1, r + 2, kEvents[r]);
      TypeCell(2, r + 2, kYears[r]);
    }
  }
  bool ChartLooksLike(const std::string& name) {
    return LooksLike(name, window_, kChartArea, kChartWidth, kChartHeight);
  }
};

TEST_F(TimeLineJourney, NewChartMakesATimeLineThatKeepsADraggedLabelAndTurnsUpThePage) {
  ASSERT_TRUE(Start());
  TypeTheEvents();
  ASSERT_EQ(SelectCells(1, 1, 2, 6), 0);

  ASSERT_EQ(Key("ctrl+m"), 0);  // New Chart
  const std::string dialog = WaitForWindow("New Chart");
  ASSERT_FALSE(dialog.empty());
  Focus(dialog);
  ASSERT_EQ(Click(dialog, kNamesView), 0);
  PickKindNamed("Time Line");
  EXPECT_TRUE(ChartLooksLike("time_line_chart.png"));

  // The labels picked by a click on the first and dragged up: they stay
  // there (automatic placement is off) and their ticks follow them.
  ASSERT_EQ(Click(window_, kFoundedLabel), 0);
  const Point w = Origin(window_);
  const std::string h = std::to_string(w.x + kFoundedLabel.x);
  // A pause first, so that the press is no double click.
  std::vector<std::string> drag = {"xdotool", "sleep", "1", "mousemove", h, std::to_string(w.y + kFoundedLabel.y), "mousedown", "1",
                                   "sleep", "0.3"};
  for (int step = 1; step <= 5; ++step)
    drag.insert(drag.end(), {"mousemove", h,
                             std::to_string(w.y + kFoundedLabel.y + (kFoundedDropped.y - kFoundedLabel.y) * step / 5),
                             "sleep", "0.1"});
  drag.insert(drag.end(), {"sleep", "0.2", "mouseup", "1"});
  ASSERT_EQ(X(drag), 0);
  EXPECT_TRUE(ChartLooksLike("time_line_dragged.png"));

  // Chart > Chart Options..., pressed on the drawing window's Chart title.
  ASSERT_EQ(X({"xdotool", "mousemove", std::to_string(w.x + kChartMenu.x), std::to_string(w.y + kChartMenu.y),
               "mousedown", "1", "sleep", "0.3", "mousemove", std::to_string(w.x + kChartOptionsItem.x),
               std::to_string(w.y + kChartOptionsItem.y), "sleep", "0.3", "mouseup", "1"}),
            0);
  const std::string options = WaitForWindow("Time Line Options");
  ASSERT_FALSE(options.empty());
  ASSERT_EQ(Click(options, kVerticalBox), 0);
  ASSERT_EQ(Key("Return"), 0);
  ASSERT_TRUE(WaitUntilGone("Time Line Options"));
  Focus(window_);
  EXPECT_TRUE(ChartLooksLike("time_line_vertical.png"));

  const std::string path = home_ + "/history.qp7";
  ASSERT_TRUE(SaveAsAndQuit(path)) << "saved, and nothing is left to save";
  journey::SavedSheet saved = journey::ReadSavedSheet(path, 7, 3);
  ASSERT_TRUE(saved.read);
  EXPECT_EQ(saved.cells[1][1], "Event");
  EXPECT_EQ(saved.cells[2][1], "Founded");

  ASSERT_TRUE(Start({path}, "history.qp7:Data"));
  ASSERT_TRUE(ShowView(kChartButton, ":Drawing"));
  EXPECT_TRUE(ChartLooksLike("time_line_vertical.png")) << "every label where it was left";
  ASSERT_EQ(Key("ctrl+q"), 0);
  EXPECT_EQ(WaitForEnd(), 0);
}

// The years typed as the row titles and the events beside them: the time
// line is not made, and the alert says the dates are in the row titles.
TEST_F(TimeLineJourney, DatesTypedAsRowTitlesAreRefusedWithAnAlertThatSaysSo) {
  ASSERT_TRUE(Start());
  TypeCell(2, 1, "Company");
  const char* const kEvents[] = {"Founded", "Moved", "Sold"};
  const char* const kYears[] = {"1", "5", "9"};
  for (int r = 0; r < 3; ++r) {
    TypeCell(1, r + 2, kYears[r]);
    TypeCell(2, r + 2, kEvents[r]);
  }
  ASSERT_EQ(SelectCells(1, 1, 2, 4), 0);
  ASSERT_EQ(Key("ctrl+m"), 0);
  const std::string dialog = WaitForWindow("New Chart");
  ASSERT_FALSE(dialog.empty());
  Focus(dialog);
  ASSERT_EQ(Click(dialog, kNamesView), 0);
  PickKindNamed("Time Line");
  const std::string alert = WaitForWindow("quillplot");
  ASSERT_FALSE(alert.empty()) << "an alert, not an empty axis";
  int width = 0, height = 0;
  ASSERT_TRUE(Size(alert, &width, &height));
  EXPECT_TRUE(LooksLike("time_line_dates_in_titles_alert.png", alert, Point{0, 0}, width, height))
      << "the alert says the dates are in the row titles";
  Focus(alert);
  ASSERT_EQ(Key("Return"), 0);
  ASSERT_TRUE(WaitUntilGone("quillplot"));
}

}  // namespace
