// The contour kinds end to end: charts of X, Y, Z rows and of Z tables
// built through the chart engine and drawn to PNG and PDF.
#include <gtest/gtest.h>

#include <cairo.h>

#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/contour/contour_kinds.h"
#include "chart/kinds/contour/contour_lines.h"
#include "tests/chart/kinds/contour/contour_fixture.h"
#include "tests/support/reference_images.h"

namespace {

using ContourKinds = ContourChartTest;

TEST_F(ContourKinds, FilledXYZChartOfSeededRows) {
  PrepareXYZ(32, SeededRows(300));
  ASSERT_EQ(Build(), 0);
  EXPECT_GT(Parts(-68).size(), 5u);
  cairo_surface_destroy(RenderAndCompare("contour_xyz_fill"));
}

TEST_F(ContourKinds, LabelledLineXYZChartOfSeededRows) {
  PrepareXYZ(24, SeededRows(300));
  ASSERT_EQ(Build(), 0);
  EXPECT_GT(Parts(-kLabelledLinePart).size() + Parts(-kLinePart).size(), 5u);
  cairo_surface_destroy(RenderAndCompare("contour_xyz_lines"));
}

}  // namespace
