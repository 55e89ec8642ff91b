// Pies built from a notebook through the chart engine with the round kinds
// installed: a sheet of series x categories whose values a case gives (NaN
// makes a text cell), the chart's items set before the build, and the
// built table's parts in drawing order.
#pragma once

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "chart/kinds/round/pie_slices.h"
#include "tests/chart/kinds/2d/chart_pages.h"

class PieTest : public ChartPagesTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Builds a chart of the kind from values[series][category]; `before`
  // stores items between the chart's making and its build.
  int16_t Make(ChartKind kind, const std::vector<std::vector<double>>& values, uint32_t flags = 0,
               const std::function<void()>& before = nullptr);
  // The chain's elements in drawing order, and the slices among them.
  std::vector<const ElementRec*> Chain();
  std::vector<const ElementRec*> Slices() { return Part(-kSlicePart); }
  // Points of a chart polygon element's poly-list item.
  std::vector<LargePoint> Points(const ElementRec* e);
  LargeRect Frame();
  // A label element's text, inline codes included.
  static std::string Text(const ElementRec* e);
  void SetOptions(double reference, uint16_t flags, double hole = 50, int16_t direction = 0);
  void SetExplode(int16_t category, int16_t series, int32_t explode);
};
