// Chart > Axis Settings… on a new column chart: the axes pop-up opens the
// value axis dialog, whose new maximum rescales the chart once Show is
// pressed; Cancel then undoes it and the chart is as it was made; opened
// again, the change is made and kept with OK.
#include <vector>

#include "tests/journeys/chart_page_journey.h"

namespace {

using journey::ChartPageJourney;
using journey::Point;

// The Chart menu's title in a chart page's menu bar; Axis Settings… is its
// item 5, below one separator.
constexpr int kChartTitleX = 335, kAxisSettingsItem = 5;
// In the Axis Settings dialog: the axes pop-up, its second entry once open
// (the first is its title), and the Show button.
constexpr Point kAxesPopup{170, 50};
constexpr int kPopupRow = 19;
constexpr Point kShowButton{48, 142};
// The value axis dialog's Maximum field.
constexpr Point kMaximumField{196, 107};

struct AxisSettingsJourney : ChartPageJourney {
  int ChooseAxisSettings() {
    Point o = Origin(window_);
    return X({"xdotool", "mousemove", std::to_string(o.x + kChartTitleX), std::to_string(o.y + journey::kMenuBarY),
              "mousedown", "1", "sleep", "0.2", "mousemove", std::to_string(o.x + kChartTitleX + 10),
              std::to_string(o.y + journey::MenuItemY(kAxisSettingsItem, 1)), "sleep", "0.2", "mouseup", "1"});
  }
  // Opens the value axis dialog from the axes pop-up: its id, empty when
  // it did not open.
  std::string OpenValueAxis(const std::string& settings) {
    Point o = Origin(settings);
    if (X({"xdotool", "mousemove", std::to_string(o.x + kAxesPopup.x), std::to_string(o.y + kAxesPopup.y),
           "mousedown", "1", "sleep", "0.3", "mousemove", std::to_string(o.x + kAxesPopup.x + 10),
           std::to_string(o.y + kAxesPopup.y + kPopupRow), "sleep", "0.3", "mouseup", "1"}) != 0)
      return std::string();
    return WaitForWindow("Value Axis");
  }
  // Opens the value axis dialog and types a maximum.
  bool NewMaximum(const std::string& settings, const std::string& maximum) {
    const std::string axis = OpenValueAxis(settings);
    if (axis.empty()) return false;
    return Click(axis, kMaximumField, 2) == 0 && Key("ctrl+a") == 0 && Type(maximum) == 0 && Key("Return") == 0 &&
           WaitUntilGone("Value Axis");
  }
};

TEST_F(AxisSettingsJourney, CancelUndoesTheAxisChangeAndOkKeepsIt) {
  ASSERT_TRUE(Start());
  NewColumnChart(true);
  ASSERT_EQ(ChooseAxisSettings(), 0);
  std::string settings = WaitForWindow("Axis Settings");
  ASSERT_FALSE(settings.empty()) << "Chart > Axis Settings… opens its dialog";
  EXPECT_TRUE(LooksLike("axis_settings_dialog.png", settings, {0, 0}, 340, 168));
  ASSERT_TRUE(NewMaximum(settings, "20")) << "the axes pop-up opens the value axis dialog";
  ASSERT_EQ(Click(settings, kShowButton), 0);
  EXPECT_TRUE(LooksLike("axis_settings_shown.png", window_, journey::kChartArea, journey::kChartWidth,
                        journey::kChartHeight))
      << "Show redraws the chart with the new maximum";
  Focus(settings);
  ASSERT_EQ(Key("Escape"), 0);
  ASSERT_TRUE(WaitUntilGone("Axis Settings"));
  EXPECT_TRUE(LooksLike("charts_column_chart.png", window_, journey::kChartArea, journey::kChartWidth,
                        journey::kChartHeight))
      << "Cancel gives back the chart as it was made";

  Focus(window_);
  ASSERT_EQ(ChooseAxisSettings(), 0);
  settings = WaitForWindow("Axis Settings");
  ASSERT_FALSE(settings.empty());
  ASSERT_TRUE(NewMaximum(settings, "20"));
  Focus(settings);
  ASSERT_EQ(Key("Return"), 0);
  ASSERT_TRUE(WaitUntilGone("Axis Settings"));
  EXPECT_TRUE(LooksLike("axis_settings_shown.png", window_, journey::kChartArea, journey::kChartWidth,
                        journey::kChartHeight))
      << "OK keeps the new maximum";
}

// A click in the Maximum field leaves the caret there (after the text);
// with no more input, the field is seen with and without it as the caret
// blinks.
TEST_F(AxisSettingsJourney, TheCaretBlinksInAFieldWhileTheDialogWaits) {
  ASSERT_TRUE(Start());
  NewColumnChart(true);
  ASSERT_EQ(ChooseAxisSettings(), 0);
  const std::string settings = WaitForWindow("Axis Settings");
  ASSERT_FALSE(settings.empty());
  const std::string axis = OpenValueAxis(settings);
  ASSERT_FALSE(axis.empty()) << "the axes pop-up opens the value axis dialog";
  ASSERT_EQ(Click(axis, kMaximumField), 0);
  const Point o = Origin(axis);
  std::vector<cairo_surface_t*> shots;
  bool changed = false;
  // Two seconds are nearly four caret times.
  for (int k = 0; k < 20 && !changed; ++k) {
    X({"xdotool", "sleep", "0.1"});
    cairo_surface_t* shot = display_->Screenshot(o.x + kMaximumField.x - 64, o.y + kMaximumField.y - 10, 128, 20);
    ASSERT_NE(shot, nullptr);
    changed = !shots.empty() && refimages::Compare(shots.front(), shot, 0).worst > 0;
    shots.push_back(shot);
  }
  for (cairo_surface_t* s : shots) cairo_surface_destroy(s);
  EXPECT_TRUE(changed) << "the field looked the same for two seconds";
  Focus(axis);
  ASSERT_EQ(Key("Escape"), 0);
  ASSERT_TRUE(WaitUntilGone("Value Axis"));
  Focus(settings);
  ASSERT_EQ(Key("Escape"), 0);
  ASSERT_TRUE(WaitUntilGone("Axis Settings"));
}

}  // namespace
