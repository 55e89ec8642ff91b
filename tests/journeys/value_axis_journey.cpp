// The value axis dialog from a user's seat: a column chart made from typed
// values, a double click on its value axis, a new maximum typed into the
// dialog and OK pressed; the chart's page shows the new scale.
#include "tests/journeys/chart_page_journey.h"

namespace {

using journey::ChartPageJourney;
using journey::kChartArea;
using journey::kChartHeight;
using journey::kChartWidth;
using journey::kColumnInGallery;
using journey::Point;

// The value axis line of the new chart, a little above its foot.
constexpr Point kValueAxis{108, 390};
// The value axis dialog's Maximum field and its Placement button.
constexpr Point kMaximumField{196, 107};
constexpr Point kPlacementButton{58, 334};

class ValueAxis : public ChartPageJourney {
 protected:
  // Three trees in two columns, charted as columns from the gallery.
  void MakeColumnChart() {
    ASSERT_NO_FATAL_FAILURE(TypeTheTrees());
    ASSERT_EQ(Key("ctrl+m"), 0);  // New Chart
    const std::string gallery = WaitForWindow("New Chart");
    ASSERT_FALSE(gallery.empty());
    ASSERT_EQ(Click(gallery, kColumnInGallery), 0);
    ASSERT_EQ(Key("Return"), 0);
    ASSERT_TRUE(WaitUntilGone("New Chart"));
    Focus(window_);
  }
};

TEST_F(ValueAxis, ADoubleClickOnTheAxisOpensItsDialogAndOKRescalesTheChart) {
  ASSERT_TRUE(Start());
  MakeColumnChart();
  EXPECT_TRUE(LooksLike("value_axis_journey_before.png", window_, kChartArea, kChartWidth, kChartHeight));

  ASSERT_EQ(Click(window_, kValueAxis, 2), 0);
  const std::string dialog = WaitForWindow("Value Axis");
  ASSERT_FALSE(dialog.empty());
  EXPECT_TRUE(LooksLike("value_axis_journey_dialog.png", dialog, Point{0, 0}, 470, 356));
  ASSERT_EQ(Click(dialog, kMaximumField, 2), 0);
  ASSERT_EQ(Key("ctrl+a"), 0);
  ASSERT_EQ(Type("20"), 0);
  ASSERT_EQ(Key("Return"), 0);
  ASSERT_TRUE(WaitUntilGone("Value Axis"));
  Focus(window_);
  EXPECT_TRUE(LooksLike("value_axis_journey_after.png", window_, kChartArea, kChartWidth, kChartHeight));
}

// The Placement button's sub-dialog opens centred over the Value Axis
// dialog, wholly inside it, and closing it leaves the parent drawn whole.
TEST_F(ValueAxis, AxisPlacementOpensCentredOverItsParent) {
  ASSERT_TRUE(Start());
  MakeColumnChart();
  ASSERT_EQ(Click(window_, kValueAxis, 2), 0);
  const std::string parent = WaitForWindow("Value Axis");
  ASSERT_FALSE(parent.empty());
  ASSERT_EQ(Click(parent, kPlacementButton), 0);
  const std::string placement = WaitForWindow("Axis Placement");
  ASSERT_FALSE(placement.empty()) << "Placement… opens the sub-dialog";
  Point p{}, c{};
  int pw = 0, ph = 0, cw = 0, ch = 0;
  ASSERT_TRUE(Placed(parent, &p, &pw, &ph));
  ASSERT_TRUE(Placed(placement, &c, &cw, &ch));
  EXPECT_GE(c.x, p.x);
  EXPECT_GE(c.y, p.y);
  EXPECT_LE(c.x + cw, p.x + pw);
  EXPECT_LE(c.y + ch, p.y + ph);
  // Centred across; eight pixels above the middle down.
  EXPECT_NEAR(c.x + cw / 2, p.x + pw / 2, 2);
  EXPECT_NEAR(c.y + ch / 2, p.y + ph / 2 - 8, 12);
  ASSERT_EQ(Key("Escape"), 0);
  ASSERT_TRUE(WaitUntilGone("Axis Placement"));
  EXPECT_TRUE(LooksLike("value_axis_journey_dialog.png", parent, Point{0, 0}, 470, 356))
      << "the parent is drawn again where the sub-dialog stood";
  ASSERT_EQ(Key("Escape"), 0);
  ASSERT_TRUE(WaitUntilGone("Value Axis"));
}

}  // namespace
