// The Text menu on a drawing page: a selected chart's texts become bold with
// Command-B and plain again with Command-Shift-T, and take the family chosen
// in the font chooser that Text > Show Fonts (Command-T) opens.
#include "tests/journeys/chart_page_journey.h"

namespace {

using namespace journey;
using TextMenu = ChartPageJourney;

TEST_F(TextMenu, BoldMakesTheSelectedChartsTextsBold) {
  ASSERT_TRUE(Start());
  NewColumnChart(true);
  ASSERT_EQ(Key("ctrl+b"), 0);
  EXPECT_TRUE(LooksLike("text_menu_bold_chart.png", window_, kChartArea, kChartWidth, kChartHeight));
  // Plain again (Command-Shift-T) gives the chart as it was made.
  ASSERT_EQ(Key("ctrl+shift+t"), 0);
  EXPECT_TRUE(LooksLike("charts_column_chart.png", window_, kChartArea, kChartWidth, kChartHeight));
}

TEST_F(TextMenu, ShowFontsPutsTheChosenFontOnTheSelectedChart) {
  ASSERT_TRUE(Start());
  NewColumnChart(true);
  ASSERT_EQ(Key("ctrl+t"), 0);
  const std::string chooser = WaitForWindow("Fonts");
  ASSERT_FALSE(chooser.empty());
  // The chooser's search finds the family; its first face is chosen.
  ASSERT_EQ(Type("Liberation Serif"), 0);
  ASSERT_EQ(Key("Down"), 0);
  ASSERT_EQ(Key("Return"), 0);
  ASSERT_TRUE(WaitUntilGone("Fonts"));
  Focus(window_);
  EXPECT_TRUE(LooksLike("text_menu_serif_chart.png", window_, kChartArea, kChartWidth, kChartHeight));
}

}  // namespace
