// Pictographs on a chart: a small red square drawn on the chart's page is
// copied, the South series of the column chart chosen by a second click on
// one of its bars, and Edit > Paste as Pictograph asks in the pictograph
// dialog; its OK fills every South bar with copies of the square. Draw >
// Pictograph… then takes the pictograph off again.
#include <unistd.h>

#include "tests/journeys/chart_page_journey.h"

namespace {

using journey::ChartPageJourney;
using journey::Point;

using journey::kChartArea;
using journey::kChartHeight;
using journey::kChartWidth;
using journey::kElmSouth;
using journey::kPaletteFillSwatch;
using journey::kPaletteRectangleTool;
using journey::kPaletteRed;
// The picture, below the chart.
constexpr Point kSquareFrom{120, 640}, kSquareTo{150, 670};
// Edit > Paste as Pictograph is item 5 below one separator; Draw >
// Pictograph… is item 4; the dialog's No pictograph box.
constexpr int kPasteAsPictograph = 5, kPasteSeparators = 1;
constexpr int kPictographItem = 4;
constexpr Point kNoPictographBox{28, 23};

class ChartPictograph : public ChartPageJourney {};

TEST_F(ChartPictograph, PasteAsPictographOnASeriesFillsItsBarsAndTheOptionsTakeItOff) {
  ASSERT_TRUE(Start());
  NewColumnChart(true);
  const std::string palette = WaitForWindow("Tools");
  ASSERT_FALSE(palette.empty());
  // The picture: a red square, copied.
  ASSERT_EQ(Click(palette, kPaletteRectangleTool), 0);
  ASSERT_EQ(Drag(window_, kSquareFrom, kSquareTo), 0);
  ASSERT_EQ(Drag(palette, kPaletteFillSwatch, kPaletteRed), 0);
  Focus(window_);
  ASSERT_EQ(Key("ctrl+c"), 0);
  // The chart, then its South series.
  ASSERT_EQ(Click(window_, kElmSouth), 0);
  sleep(1);  // not a double click
  ASSERT_EQ(Click(window_, kElmSouth), 0);
  sleep(1);

  ASSERT_EQ(ChooseFromMenu(window_, "Edit", kPasteAsPictograph, kPasteSeparators), 0);
  const std::string dialog = WaitForWindow("Pictograph");
  ASSERT_FALSE(dialog.empty()) << "Paste as Pictograph asks in the pictograph dialog";
  Focus(dialog);
  ASSERT_EQ(Key("Return"), 0);
  ASSERT_TRUE(WaitUntilGone("Pictograph"));
  EXPECT_TRUE(LooksLike("chart_pictograph_bars.png", window_, kChartArea, kChartWidth, kChartHeight))
      << "the South bars are filled with red squares";

  // Draw > Pictograph… opens on the series' pictograph; No pictograph
  // gives the bars their own fill again.
  Focus(window_);
  ASSERT_EQ(ChooseFromMenu(window_, "Draw", kPictographItem), 0);
  const std::string options = WaitForWindow("Pictograph");
  ASSERT_FALSE(options.empty()) << "Draw > Pictograph… opens the dialog on the series";
  ASSERT_EQ(Click(options, kNoPictographBox), 0);
  Focus(options);
  ASSERT_EQ(Key("Return"), 0);
  ASSERT_TRUE(WaitUntilGone("Pictograph"));
  EXPECT_TRUE(LooksLike("chart_pictograph_removed.png", window_, kChartArea, kChartWidth, kChartHeight))
      << "the South bars are orange again";
}

}  // namespace
