// The kind-table entries of the special kinds (see install_special_kinds.h).
#include "chart/kinds/special/install_special_kinds.h"

#include <initializer_list>

#include "chart/axes/legends.h"
#include "chart/engine/display_scaling.h"
#include "chart/engine/kind_table.h"
#include "chart/kinds/special/time_line_chart.h"
#include "chart/kinds/special/vector_chart.h"
#include "chart/kinds/special/whisker_chart.h"
#include "chart/kinds/special/whisker_legend.h"

// Fills one record of format, defaults and build functions per special kind and registers each
// under its kind constant, along with the square-grid procedure and the whisker legend services.
// The records are function statics, so the addresses handed over stay valid after the call, and
// installing again just writes the same values. RemoveSpecialChartKinds undoes every registration
// by passing null.
void InstallSpecialChartKinds() {
  static ChartKindEntry timeLine{};
  timeLine.formatChart = FormatTimeLineChart;
  timeLine.defaultParts = DefaultTimeLineParts;
  timeLine.build = BuildTimeLineChart;
  SetChartKindEntry(kTimeLineKind, &timeLine);
  static ChartKindEntry grid{};
  // The three vector kinds share one format function and differ in their defaults and build.
  grid.formatChart = FormatVectorChart;
  grid.defaultParts = DefaultVectorParts;
  grid.build = BuildVectorChart;
  static ChartKindEntry xy{};
  xy.formatChart = FormatVectorChart;
  xy.defaultParts = DefaultXYVectorParts;
  xy.build = BuildXYVectorChart;
  static ChartKindEntry rt{};
  rt.formatChart = FormatVectorChart;
  rt.defaultParts = DefaultRTVectorParts;
  rt.build = BuildRTVectorChart;
  SetChartKindEntry(kVectorKind, &grid);
  SetChartKindEntry(kXYVectorKind, &xy);
  SetChartKindEntry(kRTVectorKind, &rt);
  SetSquareVectorGridsProc(SquareVectorGrids);
  static ChartKindEntry whisker{};
  whisker.formatChart = FormatWhiskerChart;
  whisker.defaultParts = DefaultWhiskerParts;
  whisker.build = BuildWhiskerChart;
  static ChartKindEntry candle{};
  candle.formatChart = FormatWhiskerChart;
  candle.defaultParts = DefaultCandleParts;
  candle.build = BuildCandleChart;
  static ChartKindEntry boxPlot{};
  boxPlot.formatChart = FormatWhiskerChart;
  boxPlot.defaultParts = DefaultBoxParts;
  boxPlot.build = BuildBoxChart;
  static ChartKindEntry volume{};
  // Unlike the other three whisker kinds, this one has a format function of its own.
  volume.formatChart = FormatVolumeWhiskerChart;
  volume.defaultParts = DefaultVolumeWhiskerParts;
  volume.build = BuildVolumeWhiskerChart;
  SetChartKindEntry(kWhiskerKind, &whisker);
  SetChartKindEntry(kCandleKind, &candle);
  SetChartKindEntry(kBoxKind, &boxPlot);
  SetChartKindEntry(kVolumeWhiskerKind, &volume);
  static WhiskerLegendServices legend{};
  legend.buildWhiskerLegend = BuildWhiskerLegend;
  legend.setWhiskerLegendRect = SetWhiskerLegendRect;
  SetWhiskerLegendServices(&legend);
}

// Must cover the same kinds and services as InstallSpecialChartKinds; a kind added there and left
// out here would stay registered after removal.
void RemoveSpecialChartKinds() {
  SetChartKindEntry(kTimeLineKind, nullptr);
  for (ChartKind kind : {kVectorKind, kXYVectorKind, kRTVectorKind, kWhiskerKind, kCandleKind, kBoxKind,
                         kVolumeWhiskerKind})
    SetChartKindEntry(kind, nullptr);
  SetSquareVectorGridsProc(nullptr);
  SetWhiskerLegendServices(nullptr);
}
