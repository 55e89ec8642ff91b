// The axis dialogs from a user's seat, on a column chart made from typed
// values. A double click on the category axis: the axis moved to cross the value axis
// at 5 with the categories in reverse order, OK; the chart redraws so, and
// the saved and reopened notebook keeps it. A double click on the value
// axis, its Axis Break button: a break from 6 to 7 turned on, OK, OK; the value axis
// shows the break.
#include "tests/journeys/chart_page_journey.h"

namespace {

using journey::ChartPageJourney;
using journey::Point;

// The category axis line between Oak and Elm, and the value axis line a
// little above its foot.
constexpr Point kCategoryAxis{241, 548};
constexpr Point kValueAxis{108, 390};
// The category axis dialog's "At the value" radio, its field and the
// reverse order box.
constexpr Point kAtTheValue{40, 85};
constexpr Point kCrossingField{260, 85};
constexpr Point kReverseOrder{40, 235};
constexpr int kCategoryWidth = 420, kCategoryHeight = 436;
// The value axis dialog's Axis Break button; the break dialog's check box
// and its begin and end fields.
constexpr Point kAxisBreakButton{160, 334};
constexpr Point kBreakTheAxis{30, 21};
constexpr Point kBeginField{228, 61};
constexpr Point kEndField{228, 89};
constexpr int kBreakWidth = 412, kBreakHeight = 386;

class AxisDialogs : public ChartPageJourney {
 protected:
  bool ChartLooksLike(const std::string& name) {
    return LooksLike(name, window_, journey::kChartArea, journey::kChartWidth, journey::kChartHeight);
  }
  // A double click on the axis opens its dialog.
  void OpenAxisDialog(Point axis) { ASSERT_EQ(Click(window_, axis, 2), 0); }
  void TypeInto(const std::string& dialog, Point field, const std::string& text) {
    ASSERT_EQ(Click(dialog, field, 2), 0);
    ASSERT_EQ(Key("ctrl+a"), 0);
    ASSERT_EQ(Type(text), 0);
  }
};

TEST_F(AxisDialogs, TheCategoryAxisCrossesAtAValueInReverseOrderAndTheFileKeepsIt) {
  ASSERT_TRUE(Start());
  NewColumnChart(true);
  OpenAxisDialog(kCategoryAxis);
  const std::string dialog = WaitForWindow("Category Axis");
  ASSERT_FALSE(dialog.empty());
  ASSERT_EQ(Click(dialog, kAtTheValue), 0);
  TypeInto(dialog, kCrossingField, "5");
  ASSERT_EQ(Click(dialog, kReverseOrder), 0);
  EXPECT_TRUE(LooksLike("axis_dialogs_category.png", dialog, Point{0, 0}, kCategoryWidth, kCategoryHeight));
  ASSERT_EQ(Key("Return"), 0);
  ASSERT_TRUE(WaitUntilGone("Category Axis"));
  Focus(window_);
  EXPECT_TRUE(ChartLooksLike("axis_dialogs_crossing.png"));

  const std::string path = home_ + "/crossing.qp7";
  ASSERT_TRUE(SaveAsAndQuit(path)) << "saved, and nothing is left to save";
  ASSERT_TRUE(Start({path}, "crossing.qp7:Data"));
  Focus(window_);
  ASSERT_EQ(Click(window_, journey::kChartButton), 0);
  EXPECT_TRUE(ChartLooksLike("axis_dialogs_reopened.png"));
  ASSERT_EQ(Key("ctrl+q"), 0);
  EXPECT_EQ(WaitForEnd(), 0);
}

TEST_F(AxisDialogs, TheValueAxisDialogsBreakButtonBreaksTheAxis) {
  ASSERT_TRUE(Start());
  NewColumnChart(true);
  OpenAxisDialog(kValueAxis);
  const std::string axis = WaitForWindow("Value Axis");
  ASSERT_FALSE(axis.empty());
  ASSERT_EQ(Click(axis, kAxisBreakButton), 0);
  const std::string brk = WaitForWindow("Axis Break");
  ASSERT_FALSE(brk.empty());
  ASSERT_EQ(Click(brk, kBreakTheAxis), 0);
  TypeInto(brk, kBeginField, "6");
  TypeInto(brk, kEndField, "7");
  EXPECT_TRUE(LooksLike("axis_dialogs_break.png", brk, Point{0, 0}, kBreakWidth, kBreakHeight));
  ASSERT_EQ(Key("Return"), 0);
  ASSERT_TRUE(WaitUntilGone("Axis Break"));
  Focus(axis);
  ASSERT_EQ(Key("Return"), 0);
  ASSERT_TRUE(WaitUntilGone("Value Axis"));
  Focus(window_);
  EXPECT_TRUE(ChartLooksLike("axis_dialogs_broken.png"));
}

}  // namespace
