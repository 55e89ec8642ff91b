// The kind-table entries of the special kinds (see install_special_kinds.h).
#include "chart/kinds/special/install_special_kinds.h"

#include <initializer_list>

#include "chart/axes/legends.h"
#include "chart/engine/chart_scripts.h"
#include "chart/engine/display_scaling.h"
#include "chart/engine/kind_table.h"
#include "chart/kinds/special/time_line_chart.h"
#include "chart/kinds/special/vector_chart.h"
#include "chart/kinds/special/whisker_chart.h"
#include "chart/kinds/special/whisker_legend.h"

void InstallSpecialChartKinds() {
  static const ChartKindEntry timeLine{FormatTimeLineChart, DefaultTimeLineParts, BuildTimeLineChart, nullptr};
  SetChartKindEntry(kTimeLineKind, &timeLine);
  static const ChartKindEntry grid{FormatVectorChart, DefaultVectorParts, BuildVectorChart, nullptr};
  static const ChartKindEntry xy{FormatVectorChart, DefaultXYVectorParts, BuildXYVectorChart, nullptr};
  static const ChartKindEntry rt{FormatVectorChart, DefaultRTVectorParts, BuildRTVectorChart, nullptr};
  SetChartKindEntry(kVectorKind, &grid);
  SetChartKindEntry(kXYVectorKind, &xy);
  SetChartKindEntry(kRTVectorKind, &rt);
  SetSquareVectorGridsProc(SquareVectorGrids);
  static const ChartKindEntry whisker{FormatWhiskerChart, DefaultWhiskerParts, BuildWhiskerChart, nullptr};
  static const ChartKindEntry candle{FormatWhiskerChart, DefaultCandleParts, BuildCandleChart, nullptr};
  static const ChartKindEntry boxPlot{FormatWhiskerChart, DefaultBoxParts, BuildBoxChart, nullptr};
  static const ChartKindEntry volume{FormatVolumeWhiskerChart, DefaultVolumeWhiskerParts, BuildVolumeWhiskerChart,
                                     nullptr};
  SetChartKindEntry(kWhiskerKind, &whisker);
  SetChartKindEntry(kCandleKind, &candle);
  SetChartKindEntry(kBoxKind, &boxPlot);
  SetChartKindEntry(kVolumeWhiskerKind, &volume);
  ScriptSteps().buildWhiskers = BuildWhiskers;
  static const WhiskerLegendServices legend{BuildWhiskerLegend, SetWhiskerLegendRect};
  SetWhiskerLegendServices(&legend);
}

void RemoveSpecialChartKinds() {
  SetChartKindEntry(kTimeLineKind, nullptr);
  for (int16_t kind : std::initializer_list<int16_t>{kVectorKind, kXYVectorKind, kRTVectorKind, kWhiskerKind,
                                                     kCandleKind, kBoxKind, kVolumeWhiskerKind})
    SetChartKindEntry(kind, nullptr);
  SetSquareVectorGridsProc(nullptr);
  ScriptSteps().buildWhiskers = nullptr;
  SetWhiskerLegendServices(nullptr);
}
