// Vector and whisker charts built from a notebook through the chart engine
// with the special kinds and the chart scripts installed: a sheet of
// columns x categories whose numbers the test gives, chart 1 of a kind made
// from it as a user selects it, built into a part table of its own and
// drawn on the test page.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tests/chart/kinds/2d/chart_pages.h"

class GlyphChartTest : public ChartPagesTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // columns[c][k] is column c's number of category k (NaN an empty cell);
  // `before` runs between the gather and the build (format items set).
  int16_t Make(ChartKind kind, const std::vector<std::vector<double>>& columns, uint32_t flags = 0,
               const std::function<void()>& before = nullptr);
  int16_t Rebuild();
  std::vector<LargePoint> Points(const ElementRec* e);
  static void SetGeneralFlags(uint32_t set, uint32_t clear);
  static LargeRect PlotFrame();
  // Renders to PNG and PDF, both compared with the reference PNG.
  void RenderBoth(const std::string& name);
};
