// The kind-table entries of the two-dimensional kinds, and the error-bar
// step, statistics and value-axis rule.
#include "chart/kinds/2d/install_kinds.h"

#include <cmath>

#include "chart/axes/axis_lines.h"
#include "chart/axes/symbol_values.h"
#include "chart/engine/build_pipeline.h"
#include "chart/engine/kind_table.h"
#include "chart/engine/overlay.h"
#include "chart/kinds/2d/area_kind.h"
#include "chart/kinds/2d/column_bar_kinds.h"
#include "chart/kinds/2d/filled_lines.h"
#include "chart/kinds/2d/error_bar_settings.h"
#include "chart/kinds/2d/error_bars.h"
#include "chart/kinds/2d/high_low_kind.h"
#include "chart/kinds/2d/intensity_scatter_kinds.h"
#include "chart/kinds/2d/install_derived_kinds.h"
#include "chart/kinds/2d/kind_predicates.h"
#include "chart/kinds/2d/later_steps.h"
#include "chart/kinds/2d/line_kind.h"
#include "chart/kinds/2d/pie_kinds.h"
#include "chart/kinds/2d/process_data.h"
#include "chart/kinds/2d/scatter_range_kinds.h"
#include "chart/kinds/2d/stacked_step_kinds.h"

namespace {

const int16_t kInstalledKinds[] = {1,  2,  3,  4,  9,  10, 11, 14, 17, 18, 19, 20, 26, 27, 28,
                                   61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 75, 76};

// Kinds that build through their scripts or through another kind's
// procedures: their defaults.
struct DefaultsOnly {
  int16_t kind;
  ChartKindEntry entry;
};
const DefaultsOnly kDefaultsOnly[] = {
    {26, {nullptr, DefaultScatter1XnYChartParts, nullptr, nullptr}},
    {27, {nullptr, DefaultScatterLineChartParts, nullptr, nullptr}},
    {28, {nullptr, DefaultScatterLine1XnYChartParts, nullptr, nullptr}},
    {61, {nullptr, DefaultSurvivalParts, nullptr, nullptr}},
    {62, {nullptr, DefaultXYColumnParts, nullptr, nullptr}},
    {63, {nullptr, DefaultColumnSegmentationParts, nullptr, nullptr}},
    {64, {nullptr, DefaultBarSegmentationParts, nullptr, nullptr}},
    {65, {nullptr, DefaultStackedColumnSegmentationParts, nullptr, nullptr}},
    {66, {nullptr, DefaultStackedBarSegmentationParts, nullptr, nullptr}},
    {67, {nullptr, DefaultWaterfallParts, nullptr, nullptr}},
    {68, {nullptr, DefaultCakeParts, nullptr, nullptr}},
    {69, {nullptr, DefaultStackedCakeParts, nullptr, nullptr}},
    {70, {nullptr, DefaultFloatingColumnParts, nullptr, nullptr}},
    {71, {nullptr, DefaultFloatingBarParts, nullptr, nullptr}},
};

}  // namespace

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
  BuildSteps().buildLineSeries = BuildLineSeries;
  static const ChartKindEntry area{FormatAreaChart, DefaultAreaParts, BuildAreaChart, nullptr};
  SetChartKindEntry(4, &area);
  static const ChartKindEntry hiLo{FormatHiLoChart, DefaultHiLoParts, BuildHiLoChart, nullptr};
  SetChartKindEntry(10, &hiLo);
  static const ChartKindEntry scatter{FormatScatterChart, DefaultScatterParts, BuildScatterChart, nullptr};
  static const ChartKindEntry range{FormatRangeChart, DefaultRangeParts, BuildRangeChart, nullptr};
  SetChartKindEntry(9, &scatter);
  SetChartKindEntry(20, &range);
  static const ChartKindEntry step{FormatStepChart, DefaultStepParts, BuildStepChart, nullptr};
  static const ChartKindEntry stackedBar{FormatBarChart, DefaultStackedBarParts, BuildStackedBarChart, nullptr};
  static const ChartKindEntry stackedColumn{FormatColumnChart, DefaultStackedColumnParts, BuildStackedColumnChart,
                                            nullptr};
  static const ChartKindEntry floatingStackedColumn{FormatColumnChart, DefaultFloatingStackedColumnParts,
                                                    BuildStackedColumnChart, nullptr};
  static const ChartKindEntry floatingStackedBar{FormatBarChart, DefaultFloatingStackedBarParts, BuildStackedBarChart,
                                                 nullptr};
  SetChartKindEntry(14, &step);
  SetChartKindEntry(17, &stackedBar);
  SetChartKindEntry(18, &stackedColumn);
  SetChartKindEntry(72, &floatingStackedColumn);
  SetChartKindEntry(73, &floatingStackedBar);
  static const ChartKindEntry pie{FormatPieChart, DefaultPieParts, BuildPieChart, nullptr};
  static const ChartKindEntry stackedPie{FormatStackedPieChart, DefaultStackedPieParts, BuildStackedPieChart, nullptr};
  static const ChartKindEntry intensity{FormatIntensityScatterChart, DefaultIntensityScatterParts,
                                        BuildIntensityScatterChart, nullptr};
  static const ChartKindEntry pairedIntensity{FormatPairedIntensityScatterChart, DefaultPairedIntensityScatterParts,
                                              BuildPairedIntensityScatterChart, nullptr};
  SetChartKindEntry(11, &pie);
  SetChartKindEntry(19, &stackedPie);
  SetChartKindEntry(75, &intensity);
  SetChartKindEntry(76, &pairedIntensity);
  for (const DefaultsOnly& d : kDefaultsOnly) SetChartKindEntry(d.kind, &d.entry);
  SetStackedKindTest(IsStackedKind);
  SetSeriesDepthProc(LineSeriesDepth);
  LaterSteps().buildErrorBars = BuildErrorBars;
  BuildSteps().setStandardThings = SetStandardThings;
  SetValueAxisIndexProc(ErrorBarValueAxisIndex);
  ChartBuildSteps& steps = BuildSteps();
  steps.processDataNeedsStart = ProcessDataNeedsStart;
  steps.startProcessData = StartProcessData;
  steps.processDataRequested = ProcessDataRequested;
  steps.processDataStarted = ProcessDataStarted;
  steps.doProcessData = DoProcessData;
  steps.makeChartNeedsRefresh = MakeChartNeedsRefresh;
  steps.cleanProcess = CleanProcess;
  InitProcessStatics();
  InstallDerivedDataKinds();
}

void RemoveTwoDimensionalKinds() {
  for (int16_t kind : kInstalledKinds) SetChartKindEntry(kind, nullptr);
  RemoveDerivedDataKinds();
  SetStackedKindTest(nullptr);
  SetSeriesDepthProc(nullptr);
  LaterSteps().buildErrorBars = nullptr;
  BuildSteps().setStandardThings = nullptr;
  SetValueAxisIndexProc(nullptr);
  ChartBuildSteps& steps = BuildSteps();
  steps.processDataNeedsStart = nullptr;
  steps.startProcessData = nullptr;
  steps.processDataRequested = nullptr;
  steps.processDataStarted = nullptr;
  steps.doProcessData = nullptr;
  steps.makeChartNeedsRefresh = nullptr;
  steps.cleanProcess = nullptr;
}
