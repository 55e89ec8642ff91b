// Journeys on a chart's page: the trees typed into the data sheet and
// selected (Oak, Elm and Ash of North and South), then New Chart with the
// gallery's Column chart, made at once or with its frame still to drag.
#pragma once

#include "tests/journeys/journey.h"

namespace journey {

// The data window's toolbar buttons.
constexpr Point kDataButton{34, 45};
constexpr Point kChartButton{90, 45};
constexpr Point kUpdateButton{258, 45};
// The New Chart dialog's Column chart and its "Make it at once" box.
constexpr Point kColumnInGallery{159, 194};
constexpr Point kMakeItAtOnce{400, 227};
// The chart as New Chart places it, Elm's South bar in it, and the part of
// the page around it that the checks look at.
constexpr Point kChartArea{66, 200};
constexpr int kChartWidth = 680, kChartHeight = 410;
constexpr Point kElmSouth{348, 400};
constexpr Point kPageArea{30, 100};
constexpr int kPageWidth = 760, kPageHeight = 600;

class ChartPageJourney : public Journey {
 protected:
  // With atOnce off, "Make it at once" is cleared before OK.
  void NewColumnChart(bool atOnce) {
    TypeCell(2, 1, "North");
    TypeCell(3, 1, "South");
    const char* const kTrees[] = {"Oak", "Elm", "Ash"};
    const char* const kValues[3][2] = {{"4", "6"}, {"5", "8"}, {"3", "5"}};
    for (int r = 0; r < 3; ++r) {
      TypeCell(1, r + 2, kTrees[r]);
      for (int s = 0; s < 2; ++s) TypeCell(s + 2, r + 2, kValues[r][s]);
    }
    ASSERT_EQ(Drag(window_, CellPlace(1, 1), CellPlace(3, 4)), 0);
    ASSERT_EQ(Key("ctrl+m"), 0);
    const std::string dialog = WaitForWindow("New Chart");
    ASSERT_FALSE(dialog.empty());
    ASSERT_EQ(Click(dialog, kColumnInGallery), 0);
    if (!atOnce) ASSERT_EQ(Click(dialog, kMakeItAtOnce), 0);
    ASSERT_EQ(Key("Return"), 0);
    ASSERT_TRUE(WaitUntilGone("New Chart"));
    Focus(window_);
    if (atOnce) EXPECT_TRUE(LooksLike("charts_column_chart.png", window_, kChartArea, kChartWidth, kChartHeight));
  }

  // Back on the data sheet, North's Oak becomes 9 (from 4); Update, and the
  // chart's page shows again.
  void ChangeNorthOakAndShowThePage() {
    ASSERT_EQ(Click(window_, kDataButton), 0);
    TypeCell(2, 2, "9");
    ASSERT_EQ(Click(window_, kUpdateButton), 0);
    ASSERT_EQ(Click(window_, kChartButton), 0);
  }
};

}  // namespace journey
