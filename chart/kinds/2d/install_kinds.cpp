// The kind-table entries of kinds 1 (bar), 2 (column) and 3 (line).
#include "chart/kinds/2d/install_kinds.h"

#include "chart/axes/axis_lines.h"
#include "chart/engine/kind_table.h"
#include "chart/kinds/2d/area_kind.h"
#include "chart/kinds/2d/column_bar_kinds.h"
#include "chart/kinds/2d/kind_predicates.h"
#include "chart/kinds/2d/line_kind.h"

void InstallTwoDimensionalKinds() {
  static const ChartKindEntry bar{FormatBarChart, DefaultBarParts, BuildBarChart, nullptr};
  static const ChartKindEntry column{FormatColumnChart, DefaultColumnParts, BuildColumnChart, nullptr};
  static const ChartKindEntry line{FormatLineChart, DefaultLineParts, BuildLineChart, nullptr};
  SetChartKindEntry(1, &bar);
  SetChartKindEntry(2, &column);
  SetChartKindEntry(3, &line);
  static const ChartKindEntry area{FormatAreaChart, DefaultAreaParts, BuildAreaChart, nullptr};
  SetChartKindEntry(4, &area);
  SetStackedKindTest(IsStackedKind);
}

void RemoveTwoDimensionalKinds() {
  for (int16_t kind = 1; kind <= 4; kind++) SetChartKindEntry(kind, nullptr);
  SetStackedKindTest(nullptr);
}
