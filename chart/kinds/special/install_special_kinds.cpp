// The kind-table entries of the special kinds (see install_special_kinds.h).
#include "chart/kinds/special/install_special_kinds.h"

#include "chart/engine/kind_table.h"
#include "chart/kinds/special/time_line_chart.h"

void InstallSpecialChartKinds() {
  static const ChartKindEntry timeLine{FormatTimeLineChart, DefaultTimeLineParts, BuildTimeLineChart, nullptr};
  SetChartKindEntry(kTimeLineKind, &timeLine);
}

void RemoveSpecialChartKinds() { SetChartKindEntry(kTimeLineKind, nullptr); }
