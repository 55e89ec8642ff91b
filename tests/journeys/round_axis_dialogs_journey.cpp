// The axis dialogs of round charts from a user's seat. Radii and angles made
// into a Polar chart through New Chart's gallery, the chart selected, Chart >
// Axes and the angle axis chosen from its submenu; the Angle Axis dialog turns
// the full circle into a half circle from 0 to 180 degrees, OK, and the chart
// redraws so; the notebook saved, quit and opened again keeps the half circle.
// A Spider chart's Chart > Labels > Spider Labels dialog turns its category
// labels, OK, and the chart redraws so.
#include "tests/journeys/gallery_journey.h"

namespace {

using journey::Point;

constexpr const char kPolar[] = "Polar", kSpider[] = "Spider";
constexpr Point kChartArea{60, 150};
constexpr int kChartWidth = 700, kChartHeight = 450;
// A spot of the chart's plot area that selects the chart.
constexpr Point kInsideTheChart{400, 250};
// The drawing window's Chart menu title, its Axes item below one separator,
// and the submenu beside it.
constexpr int kChartMenuX = 336;
constexpr int kAxesItem = 2, kLabelsItem = 3;
constexpr int kSubmenuX = 546;
// The spider chart's part of the page; the Spider Labels dialog's spoke
// names pop-up, and the height of a row of its open menu.
constexpr Point kSpiderArea{0, 70};
constexpr int kSpiderWidth = 800, kSpiderHeight = 680;
constexpr Point kSpokeNames{230, 74};
constexpr int kPopupRow = 19;
// The Angle Axis dialog's end angle field and its Auto box.
constexpr Point kEndField{225, 187};
constexpr Point kEndAuto{316, 187};

class RoundAxisDialogs : public journey::GalleryJourney {
 protected:
  // A click opens Chart, the pointer goes along the item into its submenu
  // and down to the submenu's entry, counted from 0 beside the item.
  void ChooseFromSubmenu(int item, int entry, const std::string& picture) {
    const Point o = Origin(window_);
    const std::string along = std::to_string(o.y + journey::MenuItemY(item, 1));
    const std::string down = std::to_string(o.y + journey::MenuItemY(item + entry, 1));
    ASSERT_TRUE(OpenMenuTitle(o, kChartMenuX, "Chart"));
    std::vector<std::string> moves = {"xdotool"};
    for (int x = kChartMenuX + 10; x <= kSubmenuX; x += 20)
      moves.insert(moves.end(), {"mousemove", std::to_string(o.x + x), along, "sleep", "0.03"});
    moves.insert(moves.end(), {"sleep", "0.3", "mousemove", std::to_string(o.x + kSubmenuX), down, "sleep", "0.3",
                               "mousemove", std::to_string(o.x + kSubmenuX + 1), down, "sleep", "0.5"});
    ASSERT_EQ(X(moves), 0);
    EXPECT_TRUE(LooksLikeFrom(picture, o, Point{300, 0}, 320, 160));
    ASSERT_EQ(X({"xdotool", "click", "1"}), 0);
  }
  bool ChartLooksLike(const std::string& name) { return LooksLike(name, window_, kChartArea, kChartWidth, kChartHeight); }
};

TEST_F(RoundAxisDialogs, TheAngleAxisBecomesAHalfCircleAndTheFileKeepsIt) {
  ASSERT_TRUE(Start());
  TypeNumberColumns(1, {"Radius", "Angle"}, {{2, 4, 6, 8, 9, 7}, {0, 30, 60, 90, 120, 150}});
  MakeChart(kPolar);
  // The new page comes to the front once the chart is made.
  ASSERT_TRUE(xtest::WaitFor([&] { return FocusedTitle().find(":Drawing") != std::string::npos; }, 20)) << FocusedTitle();
  ASSERT_EQ(X({"xdotool", "sleep", "1"}), 0);
  EXPECT_TRUE(ChartLooksLike("polar_axis_chart.png"));
  ASSERT_EQ(Click(window_, kInsideTheChart), 0);
  // Chart > Axes lists Radius and Angle for a polar chart.
  ChooseFromSubmenu(kAxesItem, 1, "polar_axis_menu.png");
  const std::string dialog = WaitForWindow("Angle Axis");
  ASSERT_FALSE(dialog.empty());
  int w = 0, h = 0;
  ASSERT_TRUE(Size(dialog, &w, &h));
  EXPECT_TRUE(LooksLike("polar_axis_dialog.png", dialog, Point{0, 0}, w, h));
  ASSERT_EQ(Click(dialog, kEndAuto), 0);
  ASSERT_EQ(Click(dialog, kEndField, 2), 0);
  ASSERT_EQ(Key("ctrl+a"), 0);
  ASSERT_EQ(Type("180"), 0);
  EXPECT_TRUE(LooksLike("polar_axis_half.png", dialog, Point{0, 0}, w, h));
  ASSERT_EQ(Key("Return"), 0);
  ASSERT_TRUE(WaitUntilGone("Angle Axis"));
  Focus(window_);
  EXPECT_TRUE(ChartLooksLike("polar_axis_half_chart.png"));

  const std::string path = home_ + "/polar.qp7";
  ASSERT_TRUE(SaveAsAndQuit(path)) << "saved, and nothing is left to save";
  ASSERT_TRUE(Start({path}, "polar.qp7:Data"));
  Focus(window_);
  ASSERT_EQ(Click(window_, journey::kChartButton), 0);
  EXPECT_TRUE(ChartLooksLike("polar_axis_reopened.png"));
  ASSERT_EQ(Key("ctrl+q"), 0);
  EXPECT_EQ(WaitForEnd(), 0);
}

TEST_F(RoundAxisDialogs, TheSpiderLabelsDialogTurnsTheCategoryLabels) {
  ASSERT_TRUE(Start());
  TypeColumns(2, {"Food", "Price", "Taste"},
              {{"Fruit|Apple", "Pear", "Veg|Leek", "Kale"}, {"4", "6", "8", "5"}, {"7", "3", "5", "8"}});
  MakeChart(kSpider);
  ASSERT_TRUE(xtest::WaitFor([&] { return FocusedTitle().find(":Drawing") != std::string::npos; }, 20)) << FocusedTitle();
  ASSERT_EQ(X({"xdotool", "sleep", "1"}), 0);
  EXPECT_TRUE(LooksLike("spider_labels_before.png", window_, kSpiderArea, kSpiderWidth, kSpiderHeight));
  // The new chart is the selected one: the Chart menu works on it. (A click
  // on the page inside its frame but on none of its parts would take the
  // selection away.)
  ChooseFromSubmenu(kLabelsItem, 0, "spider_labels_menu.png");
  const std::string dialog = WaitForWindow("Spider Labels");
  ASSERT_FALSE(dialog.empty());
  int w = 0, h = 0;
  ASSERT_TRUE(Size(dialog, &w, &h));
  // The spoke names' pop-up pressed, and released on "Along the spoke",
  // four rows below Horizontal.
  const Point d = Origin(dialog);
  ASSERT_EQ(X({"xdotool", "mousemove", std::to_string(d.x + kSpokeNames.x), std::to_string(d.y + kSpokeNames.y),
               "mousedown", "1", "sleep", "0.3", "mousemove", std::to_string(d.x + kSpokeNames.x + 10),
               std::to_string(d.y + kSpokeNames.y + 4 * kPopupRow), "sleep", "0.3", "mouseup", "1"}),
            0);
  EXPECT_TRUE(LooksLike("spider_labels_dialog.png", dialog, Point{0, 0}, w, h));
  ASSERT_EQ(Key("Return"), 0);
  ASSERT_TRUE(WaitUntilGone("Spider Labels"));
  Focus(window_);
  EXPECT_TRUE(LooksLike("spider_labels_along.png", window_, kSpiderArea, kSpiderWidth, kSpiderHeight));
  ASSERT_EQ(Key("ctrl+q"), 0);
}

}  // namespace
