// The vector charts: the data type of the grid kinds, the length and pivot
// of grid vectors, clipping, the radius-angle rule of X-Y vectors, square
// grids, the defaults and the pictures.
#include <cmath>
#include <cstring>
#include <limits>

#include "chart/engine/chart_state.h"
#include "chart/engine/display_scaling.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/special/vector_chart.h"
#include "tests/chart/kinds/special/glyph_fixture.h"

namespace {

VectorOptions Options() {
  VectorOptions o{};
  ReadVectorOptions(&o);
  return o;
}
void SetOptions(const VectorOptions& o) { SetFormat(kVectorOptionsItem, 0, 0, &o, sizeof o); }

}  // namespace

TEST_F(GlyphChartTest, GridVectorPicture) {
  ASSERT_EQ(Make(kGridVectorKind, {{0, 45, 90, 135}, {180, 225, 270, 315}, {30, 60, 120, 150}}), 0);
  EXPECT_EQ(Part(-kVectorArrowPart).size(), 12u);
  RenderBoth("grid_vector_page");
}

TEST_F(GlyphChartTest, XYVectorPicture) {
  ASSERT_EQ(Make(kXYVectorKind, {{1, 3, 5, 7}, {2, 4, 3, 6}, {1, 1, -1, 2}, {1, -1, 2, 1}}), 0);
  EXPECT_EQ(Part(-kVectorArrowPart).size(), 4u);
  RenderBoth("xy_vector_page");
}

TEST_F(GlyphChartTest, RadiusAngleVectorPicture) {
  ASSERT_EQ(Make(kRTVectorKind, {{1, 2, 3, 4}, {0, 30, 60, 90}, {4, 3, 2, 1}, {90, 120, 150, 180}}), 0);
  EXPECT_EQ(Part(-kVectorArrowPart).size(), 8u);
  RenderBoth("rt_vector_page");
}
