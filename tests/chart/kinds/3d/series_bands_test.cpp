// Series bands of the 3-D line kind: cut at missing values, clipped at the
// value axis's range, and horizontal grid lines only where the band is.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/3d/column_chart.h"
#include "chart/kinds/3d/scene.h"
#include "chart/kinds/3d/series_bands.h"
#include "tests/chart/kinds/3d/three_d_fixture.h"

namespace {

// Checks the band and grid-line builders by calling them directly on a one-series column chart and
// comparing the polygons they add to a table with corner lists given as (x, z) pairs in the plane
// y = 0.5. Category c stands at x = c - 0.5, so the first value is at 0.5. Values has to run
// before a builder, because it loads the data and the scene that the builders and the projection
// read.
class SeriesBands : public ChartPagesTest {
 protected:
  // One series of the values (NaN: a cell without a number), built once so
  // that the scene and the data are loaded.
  void Values(const std::vector<double>& values) {
    PrepareColumnChart(&notebook, int16_t(values.size()), 1);
    for (size_t c = 0; c < values.size(); c++) {
      // Only NaN is unequal to itself, so this test finds the missing values; index 0 goes to cell
      // (2, 2).
      if (values[c] != values[c]) notebook.SetText(int16_t(c + 2), 2, "");
      else notebook.SetNumber(int16_t(c + 2), 2, values[c]);
    }
    ASSERT_EQ(notebook.BuildTable(&table), 0);
  }
  std::vector<LargePoint> Points(const ElementRec* e) { return PolyPoints(e); }
  std::vector<LargePoint> Expected(const std::vector<std::pair<double, double>>& xz) {
    std::vector<LargePoint> out;
    for (const auto& [x, z] : xz) {
      LargePoint p;
      AxToLarge(x, 0.5, z, &p);
      out.push_back(p);
    }
    return out;
  }
  void ExpectPoints(const ElementRec* e, const std::vector<std::pair<double, double>>& xz) {
    const std::vector<LargePoint> got = Points(e), want = Expected(xz);
    ASSERT_EQ(got.size(), want.size());
    for (size_t k = 0; k < got.size(); k++) {
      // One unit of slack absorbs the rounding of projected points.
      EXPECT_NEAR(got[k].v, want[k].v, 1) << k;
      EXPECT_NEAR(got[k].h, want[k].h, 1) << k;
    }
  }
  const Point3d base = MakePoint3d(0, 0.5, 0);
  const GraphicElement graphic{};
  const PartSpec part{kColumnYLowFace, 1, 0};
};

TEST_F(SeriesBands, AMissingValueCutsTheBandInTwo) {
  Values({1, 2, NAN, 3, 4});
  BuilderTable t;
  ASSERT_EQ(Build3dSeriesDataPoly(1, &base, &graphic, &part, 0), 0);
  const auto bands = PartsOf(t.table, kColumnYLowFace);
  ASSERT_EQ(bands.size(), 2u);
  // Each run of values drops to 0 at both its ends. The missing third value, at x = 2.5, belongs
  // to neither band.
  ExpectPoints(bands[0], {{0.5, 0}, {0.5, 1}, {1.5, 2}, {1.5, 0}});
  ExpectPoints(bands[1], {{3.5, 0}, {3.5, 3}, {4.5, 4}, {4.5, 0}});
}

TEST_F(SeriesBands, ClippingCutsTheBandAtTheRange) {
  Values({5, 15, 5});
  AxisZ.minimum.set(0);
  AxisZ.maximum.set(10);
  theGeneral.flags |= kGeneralClip;
  BuilderTable t;
  ASSERT_EQ(Build3dSeriesDataPoly(1, &base, &graphic, &part, 0), 0);
  const auto bands = PartsOf(t.table, kColumnYLowFace);
  ASSERT_EQ(bands.size(), 1u);
  // 5 to 15 reaches 10 halfway, at x = 1.0, and 15 to 5 at 2.0. The point at 1.5 stays but is
  // lowered to 10.
  ExpectPoints(bands[0], {{0.5, 0}, {0.5, 5}, {1.0, 10}, {1.5, 10}, {2.0, 10}, {2.5, 5}, {2.5, 0}});
  theGeneral.flags &= ~kGeneralClip;
}

TEST_F(SeriesBands, ALevelCoveredTwiceGivesTwoSegmentsAndOneAboveEveryValueNone) {
  Values({5, 1, 5});
  BuilderTable t;
  Point3d level = base;
  level.z = 3;
  const PartSpec grid{kColumnMajorGrid, 5, 1};
  ASSERT_EQ(BuildSeriesPolyZGrid(1, &graphic, &grid, &level), 0);
  const auto lines = PartsOf(t.table, kColumnMajorGrid);
  ASSERT_EQ(lines.size(), 1u);
  // 5 to 1 crosses 3 halfway, at 1.0; 1 to 5 at 2.0.
  ExpectPoints(lines[0], {{0.5, 3}, {1.0, 3}, {2.0, 3}, {2.5, 3}});
  level.z = 8;
  ASSERT_EQ(BuildSeriesPolyZGrid(1, &graphic, &grid, &level), 0);
  // The table still holds the line from the first call, so a count of one means that level 8 added
  // nothing.
  EXPECT_EQ(PartsOf(t.table, kColumnMajorGrid).size(), 1u);
}

}  // namespace
