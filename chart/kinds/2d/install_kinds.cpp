// The kind-table entries of kinds 1 (bar), 2 (column) and 3 (line).
#include "chart/kinds/2d/install_kinds.h"

#include <cmath>

#include "chart/axes/axis_lines.h"
#include "chart/axes/symbol_values.h"
#include "chart/engine/kind_table.h"
#include "chart/kinds/2d/column_bar_kinds.h"
#include "chart/kinds/2d/filled_lines.h"
#include "chart/kinds/2d/kind_predicates.h"
#include "chart/kinds/2d/line_kind.h"

namespace {

// The symbols and value labels of a line series stand on its depth slab.
void LineSeriesDepth(int16_t series, int32_t* h, int32_t* v) {
  double d[4];
  GetDepthOnSeries(series, d);
  *h = int32_t(std::trunc(d[0]));
  *v = int32_t(std::trunc(d[2]));
}

}  // namespace

void InstallTwoDimensionalKinds() {
  static const ChartKindEntry bar{FormatBarChart, DefaultBarParts, BuildBarChart, nullptr};
  static const ChartKindEntry column{FormatColumnChart, DefaultColumnParts, BuildColumnChart, nullptr};
  static const ChartKindEntry line{FormatLineChart, DefaultLineParts, BuildLineChart, nullptr};
  SetChartKindEntry(1, &bar);
  SetChartKindEntry(2, &column);
  SetChartKindEntry(3, &line);
  SetStackedKindTest(IsStackedKind);
  SetSeriesDepthProc(LineSeriesDepth);
}

void RemoveTwoDimensionalKinds() {
  for (int16_t kind = 1; kind <= 3; kind++) SetChartKindEntry(kind, nullptr);
  SetStackedKindTest(nullptr);
  SetSeriesDepthProc(nullptr);
}
