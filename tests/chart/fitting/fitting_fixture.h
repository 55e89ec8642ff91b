// A chart of the two-dimensional kinds with the curve step installed, and a
// build record over given points for the fit kinds.
#pragma once

#include <string>
#include <vector>

#include "chart/fitting/curve_records.h"
#include "tests/chart/kinds/2d/chart_pages.h"

class Fitting : public ChartPagesTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // A scatter chart of the fixture's 50 points (X in column 2, Y in 3).
  void ScatterOfFixturePoints();
  // Series 1's curve settings: the chart's defaults with a kind.
  CurveInfo Info(int16_t kind);
  void StoreInfo(int16_t series, const CurveInfo& info);
  // A build record of series 1 over the points.
  CurveBuildRec Record(const CurveInfo& info, const std::vector<double>& x, const std::vector<double>& y);
  // Item -102 of a series up to its zero.
  static std::string Formula(int16_t series);
  static std::string Num(double v, int16_t digits);
};
