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
#include "chart/kinds/2d/high_low_kind.h"
#include "chart/kinds/2d/kind_predicates.h"
#include "chart/kinds/2d/later_steps.h"
#include "chart/kinds/2d/line_kind.h"
#include "chart/kinds/2d/scatter_range_kinds.h"

namespace {
const int16_t kInstalledKinds[] = {1, 2, 3, 4, 9, 10, 20, 26, 27, 28, 68, 70, 71};
}  // namespace

void InstallTwoDimensionalKinds() {
  static const ChartKindEntry bar{FormatBarChart, DefaultBarParts, BuildBarChart, nullptr};
  static const ChartKindEntry column{FormatColumnChart, DefaultColumnParts, BuildColumnChart, nullptr};
  static const ChartKindEntry line{FormatLineChart, DefaultLineParts, BuildLineChart, nullptr};
  SetChartKindEntry(1, &bar);
  SetChartKindEntry(2, &column);
  SetChartKindEntry(3, &line);
  static const ChartKindEntry area{FormatAreaChart, DefaultAreaParts, BuildAreaChart, nullptr};
  SetChartKindEntry(4, &area);
  static const ChartKindEntry hiLo{FormatHiLoChart, DefaultHiLoParts, BuildHiLoChart, nullptr};
  static const ChartKindEntry cake{nullptr, DefaultCakeParts, nullptr, nullptr};
  static const ChartKindEntry floatingColumn{nullptr, DefaultFloatingColumnParts, nullptr, nullptr};
  static const ChartKindEntry floatingBar{nullptr, DefaultFloatingBarParts, nullptr, nullptr};
  SetChartKindEntry(10, &hiLo);
  static const ChartKindEntry scatter{FormatScatterChart, DefaultScatterParts, BuildScatterChart, nullptr};
  static const ChartKindEntry range{FormatRangeChart, DefaultRangeParts, BuildRangeChart, nullptr};
  static const ChartKindEntry scatter1XnY{nullptr, DefaultScatter1XnYChartParts, nullptr, nullptr};
  static const ChartKindEntry scatterLine{nullptr, DefaultScatterLineChartParts, nullptr, nullptr};
  static const ChartKindEntry scatterLine1XnY{nullptr, DefaultScatterLine1XnYChartParts, nullptr, nullptr};
  SetChartKindEntry(9, &scatter);
  SetChartKindEntry(20, &range);
  SetChartKindEntry(26, &scatter1XnY);
  SetChartKindEntry(27, &scatterLine);
  SetChartKindEntry(28, &scatterLine1XnY);
  SetChartKindEntry(68, &cake);
  SetChartKindEntry(70, &floatingColumn);
  SetChartKindEntry(71, &floatingBar);
  SetStackedKindTest(IsStackedKind);
  LaterSteps().buildErrorBars = BuildErrorBars;
  BuildSteps().setStandardThings = SetStandardThings;
  SetValueAxisIndexProc(ErrorBarValueAxisIndex);
}

void RemoveTwoDimensionalKinds() {
  for (int16_t kind : kInstalledKinds) SetChartKindEntry(kind, nullptr);
  SetStackedKindTest(nullptr);
  LaterSteps().buildErrorBars = nullptr;
  BuildSteps().setStandardThings = nullptr;
  SetValueAxisIndexProc(nullptr);
}
