// The kind-table entries of the two-dimensional kinds, and the error-bar
// step, statistics and value-axis rule.
#include "chart/kinds/2d/install_kinds.h"

#include <cmath>

#include "chart/axes/axis_lines.h"
#include "chart/axes/symbol_values.h"
#include "chart/engine/build_state.h"
#include "foundation/chart_kinds.h"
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

const int16_t kInstalledKinds[] = {
    kBarKind, kColumnKind, kLineKind, kAreaKind, kScatterKind, kHiLoKind, kPieKind, kStepKind,
    kStackedBarKind, kStackedColumnKind, kStackedPieKind, kRangeKind, kScatter1XnYKind, kScatterLineKind,
    kScatterLine1XnYKind, kSurvivalKind, kXYColumnKind, kColumnSegmentationKind, kBarSegmentationKind,
    kStackedColumnSegmentationKind, kStackedBarSegmentationKind, kWaterfallKind, kCakeKind, kStackedCakeKind,
    kFloatingColumnKind, kFloatingBarKind, kFloatingStackedColumnKind, kFloatingStackedBarKind,
    kIntensityScatterKind, kPairedIntensityScatterKind};

// Kinds that build through their scripts or through another kind's
// procedures: their defaults.
struct DefaultsOnly {
  int16_t kind;
  ChartKindEntry entry;
};
const DefaultsOnly kDefaultsOnly[] = {
    {kScatter1XnYKind, {nullptr, DefaultScatter1XnYChartParts, nullptr, nullptr}},
    {kScatterLineKind, {nullptr, DefaultScatterLineChartParts, nullptr, nullptr}},
    {kScatterLine1XnYKind, {nullptr, DefaultScatterLine1XnYChartParts, nullptr, nullptr}},
    {kSurvivalKind, {nullptr, DefaultSurvivalParts, nullptr, nullptr}},
    {kXYColumnKind, {nullptr, DefaultXYColumnParts, nullptr, nullptr}},
    {kColumnSegmentationKind, {nullptr, DefaultColumnSegmentationParts, nullptr, nullptr}},
    {kBarSegmentationKind, {nullptr, DefaultBarSegmentationParts, nullptr, nullptr}},
    {kStackedColumnSegmentationKind, {nullptr, DefaultStackedColumnSegmentationParts, nullptr, nullptr}},
    {kStackedBarSegmentationKind, {nullptr, DefaultStackedBarSegmentationParts, nullptr, nullptr}},
    {kWaterfallKind, {nullptr, DefaultWaterfallParts, nullptr, nullptr}},
    {kCakeKind, {nullptr, DefaultCakeParts, nullptr, nullptr}},
    {kStackedCakeKind, {nullptr, DefaultStackedCakeParts, nullptr, nullptr}},
    {kFloatingColumnKind, {nullptr, DefaultFloatingColumnParts, nullptr, nullptr}},
    {kFloatingBarKind, {nullptr, DefaultFloatingBarParts, nullptr, nullptr}},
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
  SetChartKindEntry(kBarKind, &bar);
  SetChartKindEntry(kColumnKind, &column);
  SetChartKindEntry(kLineKind, &line);
  BuildSteps().buildLineSeries = BuildLineSeries;
  static const ChartKindEntry area{FormatAreaChart, DefaultAreaParts, BuildAreaChart, nullptr};
  SetChartKindEntry(kAreaKind, &area);
  static const ChartKindEntry hiLo{FormatHiLoChart, DefaultHiLoParts, BuildHiLoChart, nullptr};
  SetChartKindEntry(kHiLoKind, &hiLo);
  static const ChartKindEntry scatter{FormatScatterChart, DefaultScatterParts, BuildScatterChart, nullptr};
  static const ChartKindEntry range{FormatRangeChart, DefaultRangeParts, BuildRangeChart, nullptr};
  SetChartKindEntry(kScatterKind, &scatter);
  SetChartKindEntry(kRangeKind, &range);
  static const ChartKindEntry step{FormatStepChart, DefaultStepParts, BuildStepChart, nullptr};
  static const ChartKindEntry stackedBar{FormatBarChart, DefaultStackedBarParts, BuildStackedBarChart, nullptr};
  static const ChartKindEntry stackedColumn{FormatColumnChart, DefaultStackedColumnParts, BuildStackedColumnChart,
                                            nullptr};
  static const ChartKindEntry floatingStackedColumn{FormatColumnChart, DefaultFloatingStackedColumnParts,
                                                    BuildStackedColumnChart, nullptr};
  static const ChartKindEntry floatingStackedBar{FormatBarChart, DefaultFloatingStackedBarParts, BuildStackedBarChart,
                                                 nullptr};
  SetChartKindEntry(kStepKind, &step);
  SetChartKindEntry(kStackedBarKind, &stackedBar);
  SetChartKindEntry(kStackedColumnKind, &stackedColumn);
  SetChartKindEntry(kFloatingStackedColumnKind, &floatingStackedColumn);
  SetChartKindEntry(kFloatingStackedBarKind, &floatingStackedBar);
  static const ChartKindEntry pie{FormatPieChart, DefaultPieParts, BuildPieChart, nullptr};
  static const ChartKindEntry stackedPie{FormatStackedPieChart, DefaultStackedPieParts, BuildStackedPieChart, nullptr};
  static const ChartKindEntry intensity{FormatIntensityScatterChart, DefaultIntensityScatterParts,
                                        BuildIntensityScatterChart, nullptr};
  static const ChartKindEntry pairedIntensity{FormatPairedIntensityScatterChart, DefaultPairedIntensityScatterParts,
                                              BuildPairedIntensityScatterChart, nullptr};
  SetChartKindEntry(kPieKind, &pie);
  SetChartKindEntry(kStackedPieKind, &stackedPie);
  SetChartKindEntry(kIntensityScatterKind, &intensity);
  SetChartKindEntry(kPairedIntensityScatterKind, &pairedIntensity);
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
