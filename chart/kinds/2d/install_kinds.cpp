// The kind-table entries of kinds 1 (bar), 2 (column), 3 (line) and 4
// (area), and the error-bar step, statistics and value-axis rule.
#include "chart/kinds/2d/install_kinds.h"

#include "chart/axes/axis_lines.h"
#include "chart/engine/build_pipeline.h"
#include "chart/engine/kind_table.h"
#include "chart/engine/overlay.h"
#include "chart/kinds/2d/area_kind.h"
#include "chart/kinds/2d/column_bar_kinds.h"
#include "chart/kinds/2d/error_bar_settings.h"
#include "chart/kinds/2d/error_bars.h"
#include "chart/kinds/2d/kind_predicates.h"
#include "chart/kinds/2d/later_steps.h"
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
  LaterSteps().buildErrorBars = BuildErrorBars;
  BuildSteps().setStandardThings = SetStandardThings;
  SetValueAxisIndexProc(ErrorBarValueAxisIndex);
}

void RemoveTwoDimensionalKinds() {
  for (int16_t kind = 1; kind <= 4; kind++) SetChartKindEntry(kind, nullptr);
  SetStackedKindTest(nullptr);
  LaterSteps().buildErrorBars = nullptr;
  BuildSteps().setStandardThings = nullptr;
  SetValueAxisIndexProc(nullptr);
}
