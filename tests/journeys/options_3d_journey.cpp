// The 3-D view and the 3-D column options from a user's seat, on a 3-D
// Column chart made from a typed table: Chart > 3-D View… with the rotation
// and elevation typed (the cube turns with them), OK: the chart is turned,
// and after one Undo the dialog opens on the view as it was; turned again,
// then Chart > Chart Options… (Control-Y)
// with cylinders and columns 80 % wide, OK: the chart shows round columns.
// Saved, ended and opened again: the chart is as it was, and both dialogs
// open on the settings chosen (the options dialog with its back-plane
// diagram).
#include "tests/journeys/journey.h"

namespace {

using journey::Journey;
using journey::Point;

// The New Chart dialog's Names view and the kinds, by their names there.
constexpr Point kNamesView{394, 84};
constexpr const char kThreeDColumn[] = "3-D Column", kThreeDRibbon[] = "3-D Ribbon";
constexpr Point kChartArea{30, 120};
constexpr int kChartWidth = 560, kChartHeight = 610;
constexpr Point kChartButton{90, 45};
constexpr Point kAColumn{300, 400};
// The drawing window's Chart menu and its 3-D View item: the 15th, below
// three separators.
constexpr int kChartMenuX = 336;
constexpr int kView3dItem = 14, kSeparatorsAbove = 3;
// In the 3-D View dialog: the elevation and rotation fields.
constexpr Point kElevationField{427, 28};
constexpr Point kRotationField{427, 54};
constexpr int kViewWidth = 492, kViewHeight = 332;
// Its arrow buttons: elevation up, and rotation up (pointing left).
constexpr Point kElevationUp{256, 171};
constexpr Point kRotationUp{198, 245};
// In the 3-D column options: the Cylinder button and the width field.
constexpr Point kCylinder{400, 233};
constexpr Point kWidthField{423, 184};
constexpr int kOptionsWidth = 496, kOptionsHeight = 342;
// In the 3-D ribbon options: the ribbon width field.
constexpr Point kRibbonWidthField{423, 188};

class Options3dJourney : public Journey {
 protected:
  void TypeTheTable() {
    const char* const kSeries[] = {"North", "South", "East"};
    const char* const kTrees[] = {"Oak", "Elm", "Ash", "Fir", "Yew", "Box"};
    for (int s = 0; s < 3; ++s) TypeCell(s + 2, 1, kSeries[s]);
    for (int c = 0; c < 6; ++c) {
      TypeCell(1, c + 2, kTrees[c]);
      for (int s = 0; s < 3; ++s) TypeCell(s + 2, c + 2, std::to_string(2 + (3 * c + 5 * s) % 9));
    }
  }
  // The kind of this name from the gallery's names list.
  void NewThreeDChart(const char* kind = kThreeDColumn) {
    TypeTheTable();
    ASSERT_EQ(SelectCells(1, 1, 4, 7), 0);
    ASSERT_EQ(ChooseFromMenu(window_, "Data", 0), 0);  // New Chart...
    const std::string gallery = WaitForWindow("New Chart");
    ASSERT_FALSE(gallery.empty());
    Focus(gallery);
    ASSERT_EQ(Click(gallery, kNamesView), 0);
    PickKindNamed(kind);
    ASSERT_EQ(Click(window_, kAColumn), 0);
  }
  bool ChartLooksLike(const std::string& name) {
    return LooksLike(name, window_, kChartArea, kChartWidth, kChartHeight);
  }
  void TypeInto(const std::string& dialog, Point field, const std::string& text) {
    ASSERT_EQ(Click(dialog, field, 2), 0);
    ASSERT_EQ(Key("ctrl+a"), 0);
    ASSERT_EQ(Type(text), 0);
  }
  // Chart > 3-D View…: the dialog's window.
  std::string OpenView() {
    // The menu opened by a click on its title, then the item clicked.
    const Point o = Origin(window_);
    const int x = o.x + kChartMenuX;
    if (X({"xdotool", "sleep", "0.6", "mousemove", std::to_string(x), std::to_string(o.y + journey::kMenuBarY),
           "click", "1", "sleep", "0.4", "mousemove", std::to_string(x + 10),
           std::to_string(o.y + journey::MenuItemY(kView3dItem, kSeparatorsAbove)), "sleep", "0.3", "click", "1"}) != 0)
      return std::string();
    const std::string view = WaitForWindow("3-D View");
    if (!view.empty()) Focus(view);
    return view;
  }
  // Rotation 30 and elevation 20 typed, the dialog looked at, OK.
  void TurnTheChart(bool look) {
    const std::string view = OpenView();
    ASSERT_FALSE(view.empty()) << "Chart > 3-D View opens the rotation dialog";
    TypeInto(view, kRotationField, "30");
    TypeInto(view, kElevationField, "20");
    if (look) { EXPECT_TRUE(LooksLike("options_3d_view.png", view, Point{0, 0}, kViewWidth, kViewHeight)); }
    ASSERT_EQ(Key("Return"), 0);
    ASSERT_TRUE(WaitUntilGone("3-D View"));
    Focus(window_);
  }
};

TEST_F(Options3dJourney, TheViewAndTheColumnOptionsChangeTheChartAndTheFileKeepsThem) {
  ASSERT_TRUE(Start());
  NewThreeDChart();
  EXPECT_TRUE(ChartLooksLike("options_3d_before.png"));

  TurnTheChart(true);
  EXPECT_TRUE(ChartLooksLike("options_3d_turned.png"));
  // One Undo puts the stored view back: the chart is drawn as before and
  // the dialog opens on the view again.
  ASSERT_EQ(Key("ctrl+z"), 0);
  EXPECT_TRUE(ChartLooksLike("options_3d_before.png"));
  ASSERT_EQ(Click(window_, kAColumn), 0);
  {
    const std::string undone = OpenView();
    ASSERT_FALSE(undone.empty());
    EXPECT_TRUE(LooksLike("options_3d_view_undone.png", undone, Point{0, 0}, kViewWidth, kViewHeight));
    ASSERT_EQ(Key("Escape"), 0);
    ASSERT_TRUE(WaitUntilGone("3-D View"));
    Focus(window_);
  }

  ASSERT_EQ(Click(window_, kAColumn), 0);
  TurnTheChart(false);
  ASSERT_EQ(Key("ctrl+y"), 0);
  const std::string options = WaitForWindow("3-D Column Options");
  ASSERT_FALSE(options.empty()) << "Chart Options opens the 3-D column options";
  Focus(options);
  ASSERT_EQ(Click(options, kCylinder), 0);
  TypeInto(options, kWidthField, "80");
  EXPECT_TRUE(LooksLike("options_3d_column_dialog.png", options, Point{0, 0}, kOptionsWidth, kOptionsHeight));
  ASSERT_EQ(Key("Return"), 0);
  ASSERT_TRUE(WaitUntilGone("3-D Column Options"));
  Focus(window_);
  EXPECT_TRUE(ChartLooksLike("options_3d_cylinders.png"));

  const std::string path = home_ + "/turned.qp7";
  ASSERT_TRUE(SaveAsAndQuit(path)) << "saved, and nothing is left to save";
  ASSERT_TRUE(Start({path}, "turned.qp7:Data"));
  ASSERT_TRUE(ShowView(kChartButton, ":Drawing"));
  EXPECT_TRUE(ChartLooksLike("options_3d_cylinders.png")) << "the reopened chart";
  ASSERT_EQ(Click(window_, kAColumn), 0);
  const std::string view = OpenView();
  ASSERT_FALSE(view.empty());
  EXPECT_TRUE(LooksLike("options_3d_view.png", view, Point{0, 0}, kViewWidth, kViewHeight))
      << "the view's settings were saved";
  ASSERT_EQ(Key("Escape"), 0);
  ASSERT_TRUE(WaitUntilGone("3-D View"));
  Focus(window_);
  ASSERT_EQ(Key("ctrl+y"), 0);
  const std::string again = WaitForWindow("3-D Column Options");
  ASSERT_FALSE(again.empty());
  EXPECT_TRUE(LooksLike("options_3d_column_reopened.png", again, Point{0, 0}, kOptionsWidth, kOptionsHeight))
      << "cylinders, 80 % wide";
  Focus(again);
  ASSERT_EQ(Key("Escape"), 0);
  ASSERT_TRUE(WaitUntilGone("3-D Column Options"));
  Focus(window_);
  ASSERT_EQ(Key("ctrl+q"), 0);
  EXPECT_EQ(WaitForEnd(), 0);
}

// The 3-D view turned by its arrow buttons: a click on the elevation's up
// arrow steps it once, the rotation's held down steps it again and again;
// OK turns the chart as the cube showed.
TEST_F(Options3dJourney, TheArrowButtonsTurnTheViewAndRepeatWhileHeld) {
  ASSERT_TRUE(Start());
  NewThreeDChart();
  std::string view = OpenView();
  ASSERT_FALSE(view.empty());
  EXPECT_TRUE(LooksLike("options_3d_arrows.png", view, Point{0, 0}, kViewWidth, kViewHeight))
      << "the arrows are drawn as small-icon buttons";
  // A field's number as a user reads it off: selected and copied.
  auto number = [&](Point field) {
    if (Click(view, field, 2) != 0 || Key("ctrl+a") != 0 || Key("ctrl+c") != 0) return -1000;
    X({"xdotool", "sleep", "0.5"});  // the copy reaches the desktop's clipboard
    std::string text;
    xtest::WaitFor([&] { return !(text = ClipboardText()).empty(); }, 5);
    return text.empty() ? -1000 : std::atoi(text.c_str());
  };
  const int elevation = number(kElevationField), rotation = number(kRotationField);
  ASSERT_GT(elevation, -1000);
  ASSERT_EQ(Click(view, kElevationUp), 0);
  const Point o = Origin(view);
  ASSERT_EQ(X({"xdotool", "mousemove", std::to_string(o.x + kRotationUp.x), std::to_string(o.y + kRotationUp.y),
               "mousedown", "1", "sleep", "2", "mouseup", "1"}),
            0);
  EXPECT_EQ(number(kElevationField), elevation + 5) << "one click, one step";
  const int turned = number(kRotationField);
  EXPECT_GE(turned, rotation + 15) << "held, the arrow steps again and again";
  EXPECT_LE(turned, 360);
  ASSERT_EQ(Key("Return"), 0);
  ASSERT_TRUE(WaitUntilGone("3-D View"));
  Focus(window_);
  // Opened again, the view is the one the arrows set.
  ASSERT_EQ(Click(window_, kAColumn), 0);
  view = OpenView();
  ASSERT_FALSE(view.empty());
  EXPECT_EQ(number(kElevationField), elevation + 5);
  EXPECT_EQ(number(kRotationField), turned);
  ASSERT_EQ(Key("Escape"), 0);
  ASSERT_TRUE(WaitUntilGone("3-D View"));
}

// A 3-D Ribbon chart: Chart Options opens the ribbon's options, and ribbons
// 20 % wide are drawn thinner.
TEST_F(Options3dJourney, TheRibbonOptionsMakeTheRibbonsThinner) {
  ASSERT_TRUE(Start());
  NewThreeDChart(kThreeDRibbon);
  EXPECT_TRUE(ChartLooksLike("options_3d_ribbon_before.png"));
  ASSERT_EQ(Key("ctrl+y"), 0);
  const std::string options = WaitForWindow("3-D Ribbon Options");
  ASSERT_FALSE(options.empty()) << "Chart Options opens the 3-D ribbon options";
  Focus(options);
  TypeInto(options, kRibbonWidthField, "20");
  EXPECT_TRUE(LooksLike("options_3d_ribbon_dialog.png", options, Point{0, 0}, kOptionsWidth, kOptionsHeight));
  ASSERT_EQ(Key("Return"), 0);
  ASSERT_TRUE(WaitUntilGone("3-D Ribbon Options"));
  Focus(window_);
  EXPECT_TRUE(ChartLooksLike("options_3d_ribbon_thin.png"));
  ASSERT_EQ(Key("ctrl+q"), 0);
}

}  // namespace
