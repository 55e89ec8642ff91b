// The stacked pie's series labels: their heights beside the plot frame,
// their leader lines from the pie's centre line to 2 points (and half the
// pen) short of the label, a numeric series name in its cell's format,
// and no labels at direction 0.
#include <gtest/gtest.h>

#include <cmath>

#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "tests/chart/kinds/round/pie_fixture.h"

namespace {

class SeriesLabels : public PieTest {};

TEST_F(SeriesLabels, ThreeSeriesStandRightOfTheFrameAboveTheCentre) {
  ASSERT_EQ(Make(kStackedPieKind, {{1, 2}, {3, 4}, {5, 6}}, 0, [this] { SetOptions(0, 0, 50, 1); }), 0);
  auto labels = Part(-kPieSeriesLabelPart);
  auto lines = Part(-kPieLeaderPart);
  ASSERT_EQ(labels.size(), 3u);
  ASSERT_EQ(lines.size(), 3u);
  const LargeRect f = Frame();
  const int32_t cv = (f.top + f.bottom) / 2, ch = (f.left + f.right) / 2, hh = (f.bottom - f.top) / 2;
  for (size_t i = 0; i < 3; i++) {
    const ElementRec* label = labels[i];
    const ElementRec* line = lines[i];
    const int16_t s = label->seriesId;
    EXPECT_EQ(s, int16_t(i + 1));
    const int32_t y = int32_t(cv - hh * (s - 0.3333333333333333) / 3);
    const LargeRect r = label->defining;
    EXPECT_EQ(r.left, f.right + 512);
    EXPECT_EQ(r.top, int32_t(y - 0.4 * (r.bottom - r.top)));
    EXPECT_EQ(line->defining.top, y);
    EXPECT_EQ(line->defining.bottom, y);
    EXPECT_EQ(line->defining.left, ch);
    EXPECT_EQ(line->defining.right, r.left - (line->attr.graphic.penWidth / 2 + 512));
  }
  EXPECT_EQ(Text(labels[0]), "North");
}

TEST_F(SeriesLabels, ANumericSeriesNameShowsInItsCellsFormat) {
  ASSERT_EQ(Make(kStackedPieKind, {{1, 2}, {3, 4}}, 0,
                 [this] {
                   SetOptions(0, 0, 50, 3);
                   notebook.SetNumber(1, 2, 1234.5);
                 }),
            0);
  auto labels = Part(-kPieSeriesLabelPart);
  ASSERT_EQ(labels.size(), 2u);
  EXPECT_EQ(Text(labels[0]), "1234.5");
  // Direction 3: left of the frame, below the centre.
  const LargeRect f = Frame();
  EXPECT_EQ(labels[0]->defining.right, f.left - 512);
  EXPECT_GT(labels[0]->defining.bottom, (f.top + f.bottom) / 2);
}

TEST_F(SeriesLabels, DirectionZeroMakesNone) {
  ASSERT_EQ(Make(kStackedPieKind, {{1, 2}, {3, 4}}, 0, [this] { SetOptions(0, 0, 50, 0); }), 0);
  EXPECT_TRUE(Part(-kPieSeriesLabelPart).empty());
  EXPECT_TRUE(Part(-kPieLeaderPart).empty());
}

}  // namespace
