// Pies drawn as a user sees them: a pie of one series with an exploded
// slice, depth and outside labels; a donut with its sum label; a stacked
// pie of three rings with its series labels. Rendered to PNG and PDF and
// compared loosely with the references beside this test.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstring>

#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "tests/chart/kinds/round/pie_fixture.h"
#include "tests/support/reference_images.h"

namespace {

constexpr uint32_t kDepth = 0x800;

class PiePages : public PieTest {
 protected:
  // Slices coloured as the page's series colours, by category.
  void ColourSlices(int16_t categories, int16_t series) {
    for (int16_t s = 0; s <= series; s++)
      for (int16_t c = 1; c <= categories; c++) {
        uint8_t f[kSliceFormatSize] = {};
        GetFormat(-kSlicePart, c, s, f, sizeof f);
        GraphicElement g;
        std::memcpy(&g, f, sizeof g);
        g.fillPattern = 3;
        g.fillForeColor = g.fillBackColor = kSeriesFill[(c - 1) % 3] + (c > 3 ? 3 : 0);
        g.lineForeColor = 1;
        std::memcpy(f, &g, sizeof g);
        SetFormat(-kSlicePart, c, s, f, sizeof f);
      }
  }
  void Depth(int32_t v, int32_t h) {
    LargePoint d{v, h};
    SetFormat(kPieDepthItem, 0, 0, &d, sizeof d);
  }
};

TEST_F(PiePages, APieWithDepthAndAnExplodedSlice) {
  ASSERT_EQ(Make(kPieKind, {{4, 3, 2, 5, 1, 3}}, kDepth,
                 [this] {
                   ColourSlices(6, 0);
                   SetExplode(2, 0, 3840);
                   Depth(3840, 0);
                 }),
            0);
  EXPECT_EQ(Part(-kPieLabelPart).size(), 6u);
  cairo_surface_destroy(RenderAndCompare("pie_depth_exploded"));
  PdfMatchesReference("pie_depth_exploded");
}

TEST_F(PiePages, ADonutWithItsSum) {
  ASSERT_EQ(Make(kPieKind, {{4, 3, 2, 5}}, 0,
                 [this] {
                   ColourSlices(4, 0);
                   SetOptions(0, kPieDonut | kPieSumLabel, 50);
                 }),
            0);
  cairo_surface_destroy(RenderAndCompare("pie_donut_sum"));
}

TEST_F(PiePages, AStackedPieWithSeriesLabels) {
  ASSERT_EQ(Make(kStackedPieKind, {{4, 3, 2, 5}, {3, 3, 3, 3}, {1, 2, 3, 4}}, 0,
                 [this] {
                   ColourSlices(4, 3);
                   SetOptions(0, 0, 50, 1);
                 }),
            0);
  EXPECT_EQ(Part(-kPieSeriesLabelPart).size(), 3u);
  EXPECT_EQ(Part(-kPieLeaderPart).size(), 3u);
  cairo_surface_destroy(RenderAndCompare("stacked_pie_series_labels"));
  PdfMatchesReference("stacked_pie_series_labels");
}

}  // namespace
