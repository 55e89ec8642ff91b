// Contour charts for the tests: charts of kinds 24, 32, 33 and 36 made from
// a data sheet of X, Y, Z rows or of a Z table and built through the chart
// engine, and a bare context over points set straight into it, with a Z
// tick list of its own, for the net and tracer tests.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "chart/kinds/contour/contour_context.h"
#include "tests/chart/kinds/2d/chart_pages.h"

using XYZRow = std::array<double, 3>;

// n rows of seeded scattered points in [0, 10] x [0, 10] over two hills and
// a hollow.
std::vector<XYZRow> SeededRows(int n, uint32_t seed = 7);
double Landscape(double x, double y);

class ContourChartTest : public ChartPagesTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // A chart of the kind over X, Y, Z rows (kinds 24, 32).
  void PrepareXYZ(ChartKind kind, const std::vector<XYZRow>& rows);
  // A chart of the kind over a table of series x categories (kinds 33, 36);
  // NaN leaves a cell empty.
  void PrepareTable(ChartKind kind, int16_t series, int16_t categories, const std::function<double(int, int)>& z);
  // Changes the contour options of the chart.
  void Options(const std::function<void(FreeContourOptions*)>& change);
  // Levels fixed at minimum, minimum + step, ... maximum (the Z axis).
  void FixZ(double minimum, double maximum, double step);
  int16_t Build();
  // The points of a polygon element.
  std::vector<LargePoint> PolyOf(const ElementRec* e);
  // The series of a part's elements in drawing order.
  std::vector<int16_t> SeriesOf(int16_t part);
  std::vector<const ElementRec*> Parts(int16_t part);
};

// A context with the points given (X, Y, Z), axes over their ranges mapped
// one data unit to 256 large units, and a Z tick list of the levels.
class NetTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  void Levels(const std::vector<double>& levels, const std::vector<bool>& labelled = {});
  // Gathers the points as scattered data (sorted and merged) into c.
  int16_t Points(const std::vector<XYZRow>& rows);
  // Points, then the triangulation and its check.
  int16_t Net(const std::vector<XYZRow>& rows);
  // The triangles of the net as sorted point-index triples.
  std::vector<std::array<uint32_t, 3>> Triangles();
  tContourStuff c{};
  Handle keptTicks = nullptr;
  Handle keptTable = nullptr;
};
