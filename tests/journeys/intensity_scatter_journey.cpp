// An intensity scatter from a user's seat: X, Y and Z columns typed in and
// selected, New Chart with the kinds of X, Y, Z data shown and "Intensity"
// typed to pick the kind, OK: the points are drawn in the colours of the scale beside
// them, from blue for the smallest Z to orange for the larger ones.
#include "tests/journeys/chart_page_journey.h"

namespace {

using journey::ChartPageJourney;
using journey::Point;

// The New Chart dialog's "X, Y, Z kinds" choice (its own layout), and where
// the points of Z 0 and Z 80 are drawn on the page.
constexpr Point kXYZKinds{400, 153};
constexpr Point kZeroPoint{66 + 150, 200 + 255}, kEightyPoint{66 + 366, 200 + 116};

using IntensityScatter = ChartPageJourney;

TEST_F(IntensityScatter, ThePointsTakeTheColoursOfTheirThirdValue) {
  ASSERT_TRUE(Start());
  TypeCell(1, 1, "X");
  TypeCell(2, 1, "Y");
  TypeCell(3, 1, "Z");
  const char* const kRows[6][3] = {{"1", "2", "0"},  {"2", "4", "20"}, {"3", "3", "40"},
                                   {"4", "6", "60"}, {"5", "5", "80"}, {"6", "7", "100"}};
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < 3; ++c) TypeCell(c + 1, r + 2, kRows[r][c]);
  ASSERT_EQ(SelectCells(1, 1, 3, 7), 0);
  ASSERT_EQ(Key("ctrl+m"), 0);
  const std::string dialog = WaitForWindow("New Chart");
  ASSERT_FALSE(dialog.empty());
  ASSERT_EQ(Click(dialog, kXYZKinds), 0);
  Focus(dialog);
  ASSERT_EQ(Type("Intensity"), 0);  // the gallery picks the kind by its name
  ASSERT_EQ(Key("Return"), 0);
  ASSERT_TRUE(WaitUntilGone("New Chart"));
  Focus(window_);
  EXPECT_TRUE(LooksLike("intensity_scatter_ramp_colours.png", window_, journey::kChartArea, journey::kChartWidth,
                        journey::kChartHeight));
  // The colour under each point, from the screen.
  const Point o = Origin(window_);
  auto colour = [&](Point p) {
    cairo_surface_t* shot = display_->Screenshot(o.x + p.x, o.y + p.y, 1, 1);
    const uint32_t rgb = shot ? refimages::PixelAt(shot, 0, 0) : 0;
    if (shot) cairo_surface_destroy(shot);
    return rgb;
  };
  const uint32_t zero = colour(kZeroPoint), eighty = colour(kEightyPoint);
  EXPECT_GT(int(zero & 0xFF), int(zero >> 16) + 60) << std::hex << zero << ": Z 0 is drawn blue";
  EXPECT_GT(int(eighty >> 16), int(eighty & 0xFF) + 60) << std::hex << eighty << ": Z 80 is drawn orange";
}

}  // namespace
