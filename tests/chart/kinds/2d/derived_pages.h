// Whole charts of derived data from the notebook's sheet: a quality-control
// chart of seeded subgroups, and the texts of its limit labels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/chart/kinds/2d/chart_pages.h"

class DerivedChartPagesTest : public ChartPagesTest {
 protected:
  // The bin labels use the formula tokens, which the program loads at
  // start-up.
  void SetUp() override;
  void TearDown() override;
  // Twelve seeded subgroups of five as a chart of the kind, not yet built.
  void SubgroupChart(ChartKind kind, uint32_t generalFlags);
  // The texts of the limit labels, in drawing order.
  std::vector<std::string> LimitLabels();

 private:
  bool loadedTokens_ = false;
};
