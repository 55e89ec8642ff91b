// Pictographs on a chart: a small red square drawn on the chart's page is
// copied, the South series of the column chart chosen by a second click on
// one of its bars, and Edit > Paste as Pictograph asks in the pictograph
// dialog; its OK fills every South bar with copies of the square. Draw >
// Pictograph… then takes the pictograph off again. In the dialog the bars
// can keep their own fill behind the picture, take another fill type, and
// the saved notebook opens with them as they were.
// Two series given pictographs of their own each show their own picture.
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
// The dialog's size, its type pop-up and its only-the-picture box.
constexpr int kDialogWidth = 460, kDialogHeight = 272;
constexpr Point kTypePopup{170, 70};
constexpr Point kOnlyThePictureBox{30, 175};
// The plot area's background above Oak's bars.
constexpr Point kPlotBackground{156, 240};

class ChartPictograph : public ChartPageJourney {
 protected:
  // A new column chart and a red square below it, copied; then the chart's
  // South series, chosen by a second click on one of its bars.
  void CopyASquareAndChooseSouth() {
    CopyASquare();
    ChooseTwice(kElmSouth);
  }
  void CopyASquare() {
    ASSERT_TRUE(Start());
    NewColumnChart(true);
    const std::string palette = WaitForWindow("Tools");
    ASSERT_FALSE(palette.empty());
    ASSERT_EQ(Click(palette, kPaletteRectangleTool), 0);
    ASSERT_EQ(Drag(window_, kSquareFrom, kSquareTo), 0);
    ASSERT_EQ(Drag(palette, kPaletteFillSwatch, kPaletteRed), 0);
    Focus(window_);
    ASSERT_EQ(Key("ctrl+c"), 0);
  }
  // The chart, then the part at the place.
  void ChooseTwice(Point at) {
    ASSERT_EQ(Click(window_, at), 0);
    sleep(1);  // not a double click
    ASSERT_EQ(Click(window_, at), 0);
    sleep(1);
  }
  bool ChartLooksLike(const std::string& name) {
    return LooksLike(name, window_, kChartArea, kChartWidth, kChartHeight);
  }
  // Opens the type pop-up and lets go on the entry rows below its middle.
  int ChooseType(const std::string& dialog, int rows) {
    const Point o = Origin(dialog);
    return X({"xdotool", "mousemove", std::to_string(o.x + kTypePopup.x), std::to_string(o.y + kTypePopup.y),
              "mousedown", "1", "sleep", "0.3", "mousemove", std::to_string(o.x + kTypePopup.x + 10),
              std::to_string(o.y + kTypePopup.y + rows * journey::kMenuItemHeight), "sleep", "0.3", "mouseup",
              "1"});
  }
};

TEST_F(ChartPictograph, PasteAsPictographOnASeriesFillsItsBarsAndTheOptionsTakeItOff) {
  CopyASquareAndChooseSouth();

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

// Through the dialog: the series' bars keep their own orange behind the
// squares; Draw > Pictograph… opens on the chart's types and one square
// stretched over each bar replaces them; saved, the notebook opens with the
// bars so.
TEST_F(ChartPictograph, TheDialogsChoicesFillTheSeriesAndTheSavedNotebookKeepsThem) {
  CopyASquareAndChooseSouth();
  ASSERT_EQ(ChooseFromMenu(window_, "Edit", kPasteAsPictograph, kPasteSeparators), 0);
  std::string dialog = WaitForWindow("Pictograph");
  ASSERT_FALSE(dialog.empty());
  EXPECT_TRUE(LooksLike("chart_pictograph_dialog.png", dialog, Point{0, 0}, kDialogWidth, kDialogHeight))
      << "a series: the chart's types, one copy in proportion per tick, only the picture";
  ASSERT_EQ(Click(dialog, kOnlyThePictureBox), 0);
  Focus(dialog);
  ASSERT_EQ(Key("Return"), 0);
  ASSERT_TRUE(WaitUntilGone("Pictograph"));
  EXPECT_TRUE(ChartLooksLike("chart_pictograph_behind.png")) << "red squares over the orange bars";

  Focus(window_);
  ASSERT_EQ(ChooseFromMenu(window_, "Draw", kPictographItem), 0);
  dialog = WaitForWindow("Pictograph");
  ASSERT_FALSE(dialog.empty()) << "Draw > Pictograph… opens on the series";
  // From "Per tick, in proportion" (7) up to "One copy, stretched" (2).
  ASSERT_EQ(ChooseType(dialog, -5), 0);
  EXPECT_TRUE(LooksLike("chart_pictograph_options.png", dialog, Point{0, 0}, kDialogWidth, kDialogHeight));
  Focus(dialog);
  ASSERT_EQ(Key("Return"), 0);
  ASSERT_TRUE(WaitUntilGone("Pictograph"));
  EXPECT_TRUE(ChartLooksLike("chart_pictograph_stretched.png")) << "one square stretched over each bar";

  const std::string path = home_ + "/squares.qp7";
  ASSERT_TRUE(SaveAsAndQuit(path)) << "saved, and nothing is left to save";
  ASSERT_TRUE(Start({path}, "squares.qp7:Data"));
  Focus(window_);
  ASSERT_EQ(Click(window_, journey::kChartButton), 0);
  EXPECT_TRUE(ChartLooksLike("chart_pictograph_reopened.png")) << "the reopened chart is as it was saved";
}

// The plot area chosen by a second click on its background takes the
// pictograph too: the dialog offers the chart's types with the plot-area
// box, and one copy stretched fills the area behind the bars.
TEST_F(ChartPictograph, APictographPastedOnThePlotAreaFillsItBehindTheBars) {
  CopyASquare();
  ChooseTwice(kPlotBackground);
  ASSERT_EQ(ChooseFromMenu(window_, "Edit", kPasteAsPictograph, kPasteSeparators), 0);
  const std::string dialog = WaitForWindow("Pictograph");
  ASSERT_FALSE(dialog.empty()) << "Paste as Pictograph asks in the pictograph dialog";
  // From "Per tick, in proportion" (7) up to "One copy, stretched" (2).
  ASSERT_EQ(ChooseType(dialog, -5), 0);
  EXPECT_TRUE(LooksLike("chart_pictograph_plot_dialog.png", dialog, Point{0, 0}, kDialogWidth, kDialogHeight));
  Focus(dialog);
  ASSERT_EQ(Key("Return"), 0);
  ASSERT_TRUE(WaitUntilGone("Pictograph"));
  EXPECT_TRUE(ChartLooksLike("chart_pictograph_plot_area.png"));
  Focus(window_);
  ASSERT_EQ(ChooseFromMenu(window_, "Draw", kPictographItem), 0);
  ASSERT_FALSE(WaitForWindow("Pictograph").empty()) << "Draw > Pictograph… opens on the plot area";
  EXPECT_TRUE(LooksLike("chart_pictograph_plot_options.png", WaitForWindow("Pictograph"), Point{0, 0},
                        kDialogWidth, kDialogHeight));
  ASSERT_EQ(Key("Escape"), 0);
  ASSERT_TRUE(WaitUntilGone("Pictograph"));
}

}  // namespace

namespace {

// The palette's oval tool, below the rectangle tool; a colour of the fills
// pop-up other than red, from the pop-up's top left; the oval's place
// beside the square; North's Elm bar.
constexpr Point kPaletteOvalTool{kPaletteRectangleTool.x, kPaletteRectangleTool.y + 40};
constexpr Point kPaletteOther{57 + 67, 303 + 93};
constexpr Point kOvalFrom{200, 640}, kOvalTo{230, 670};
constexpr Point kElmNorth{300, 450};

// Two series with pictographs of their own: the South bars keep their red
// squares once North takes an oval of another colour, and each series'
// bars show its own picture, also in the legend.
TEST_F(ChartPictograph, TwoSeriesEachShowTheirOwnPictograph) {
  CopyASquareAndChooseSouth();
  ASSERT_EQ(ChooseFromMenu(window_, "Edit", kPasteAsPictograph, kPasteSeparators), 0);
  ASSERT_FALSE(WaitForWindow("Pictograph").empty());
  ASSERT_EQ(Key("Return"), 0);
  ASSERT_TRUE(WaitUntilGone("Pictograph"));
  ASSERT_TRUE(ChartLooksLike("chart_pictograph_bars.png"));

  const std::string palette = WaitForWindow("Tools");
  ASSERT_FALSE(palette.empty());
  ASSERT_EQ(Click(palette, kPaletteOvalTool), 0);
  ASSERT_EQ(Drag(window_, kOvalFrom, kOvalTo), 0);
  ASSERT_EQ(Drag(palette, kPaletteFillSwatch, kPaletteOther), 0);
  Focus(window_);
  ASSERT_EQ(Key("ctrl+c"), 0);
  ChooseTwice(kElmNorth);
  ASSERT_EQ(ChooseFromMenu(window_, "Edit", kPasteAsPictograph, kPasteSeparators), 0);
  ASSERT_FALSE(WaitForWindow("Pictograph").empty());
  ASSERT_EQ(Key("Return"), 0);
  ASSERT_TRUE(WaitUntilGone("Pictograph"));
  EXPECT_TRUE(ChartLooksLike("chart_pictograph_two_series.png")) << "ovals on North, red squares on South";
}

}  // namespace
