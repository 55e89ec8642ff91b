// The kind-table entries of the two-dimensional kinds, and the error-bar
// step, statistics and value-axis rule.
#include "chart/kinds/2d/install_kinds.h"

#include <cmath>

#include "chart/axes/symbol_values.h"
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
#include "chart/kinds/2d/line_kind.h"
#include "chart/kinds/2d/pie_kinds.h"
#include "chart/kinds/2d/process_data.h"
#include "chart/kinds/2d/scatter_range_kinds.h"
#include "chart/kinds/2d/stacked_step_kinds.h"

namespace {

// Connects the two-dimensional chart kinds to the engine by registering a table entry for each,
// and sets two engine hooks, one for series depth and one for the value-axis index. Most kinds get
// format, defaults and build procedures, while those in kDefaultsOnly get a defaults procedure
// alone. The install ends by calling InstallDerivedDataKinds, and the removal undoes both sets and
// clears the hooks. This list serves the removal only, so it has to name every kind that the
// install registers directly, including the rows of kDefaultsOnly.
const ChartKind kInstalledKinds[] = {
    kBarKind, kColumnKind, kLineKind, kAreaKind, kScatterKind, kHiLoKind, kPieKind, kStepKind,
    kStackedBarKind, kStackedColumnKind, kStackedPieKind, kRangeKind, kScatter1XnYKind, kScatterLineKind,
    kScatterLine1XnYKind, kSurvivalKind, kXYColumnKind, kColumnSegmentationKind, kBarSegmentationKind,
    kStackedColumnSegmentationKind, kStackedBarSegmentationKind, kWaterfallKind, kCakeKind, kStackedCakeKind,
    kFloatingColumnKind, kFloatingBarKind, kFloatingStackedColumnKind, kFloatingStackedBarKind,
    kIntensityScatterKind, kPairedIntensityScatterKind};

// Kinds that build through their scripts or through another kind's
// procedures: their defaults.
struct DefaultsOnly {
  ChartKind kind;
  DefaultPartsProc defaultParts;
};
// Each row becomes one entry in the loop of InstallTwoDimensionalKinds. A kind added here also
// belongs in kInstalledKinds, or RemoveTwoDimensionalKinds would leave its entry in the table.
const DefaultsOnly kDefaultsOnly[] = {
    {kScatter1XnYKind, DefaultScatter1XnYChartParts},
    {kScatterLineKind, DefaultScatterLineChartParts},
    {kScatterLine1XnYKind, DefaultScatterLine1XnYChartParts},
    {kSurvivalKind, DefaultSurvivalParts},
    {kXYColumnKind, DefaultXYColumnParts},
    {kColumnSegmentationKind, DefaultColumnSegmentationParts},
    {kBarSegmentationKind, DefaultBarSegmentationParts},
    {kStackedColumnSegmentationKind, DefaultStackedColumnSegmentationParts},
    {kStackedBarSegmentationKind, DefaultStackedBarSegmentationParts},
    {kWaterfallKind, DefaultWaterfallParts},
    {kCakeKind, DefaultCakeParts},
    {kStackedCakeKind, DefaultStackedCakeParts},
    {kFloatingColumnKind, DefaultFloatingColumnParts},
    {kFloatingBarKind, DefaultFloatingBarParts},
};

}  // namespace

namespace {

// The symbols and value labels of a line series stand on its depth slab.
void LineSeriesDepth(int16_t series, int32_t* h, int32_t* v) {
  double d[4];
  // Fills all four doubles, of which only elements 0 and 2 are used, as the horizontal and
  // vertical shift. Both are cut toward zero, so 2.7 gives 2 and -2.7 gives -2, not -3.
  GetDepthOnSeries(series, d);
  *h = int32_t(std::trunc(d[0]));
  *v = int32_t(std::trunc(d[2]));
}

}  // namespace

// Every entry is a function-local static, since SetChartKindEntry is given its address and the
// object must outlive this call. Each entry gets its procedures before it is registered, so the
// table is never handed a half-filled one. Calling the install again refills the same objects with
// the same values.
void InstallTwoDimensionalKinds() {
  static ChartKindEntry bar{};
  bar.formatChart = FormatBarChart;
  bar.defaultParts = DefaultBarParts;
  bar.build = BuildBarChart;
  static ChartKindEntry column{};
  column.formatChart = FormatColumnChart;
  column.defaultParts = DefaultColumnParts;
  column.build = BuildColumnChart;
  static ChartKindEntry line{};
  line.formatChart = FormatLineChart;
  line.defaultParts = DefaultLineParts;
  line.build = BuildLineChart;
  SetChartKindEntry(kBarKind, &bar);
  SetChartKindEntry(kColumnKind, &column);
  SetChartKindEntry(kLineKind, &line);
  static ChartKindEntry area{};
  area.formatChart = FormatAreaChart;
  area.defaultParts = DefaultAreaParts;
  area.build = BuildAreaChart;
  SetChartKindEntry(kAreaKind, &area);
  static ChartKindEntry hiLo{};
  hiLo.formatChart = FormatHiLoChart;
  hiLo.defaultParts = DefaultHiLoParts;
  hiLo.build = BuildHiLoChart;
  SetChartKindEntry(kHiLoKind, &hiLo);
  static ChartKindEntry scatter{};
  scatter.formatChart = FormatScatterChart;
  scatter.defaultParts = DefaultScatterParts;
  scatter.build = BuildScatterChart;
  static ChartKindEntry range{};
  range.formatChart = FormatRangeChart;
  range.defaultParts = DefaultRangeParts;
  range.build = BuildRangeChart;
  SetChartKindEntry(kScatterKind, &scatter);
  SetChartKindEntry(kRangeKind, &range);
  static ChartKindEntry step{};
  step.formatChart = FormatStepChart;
  step.defaultParts = DefaultStepParts;
  step.build = BuildStepChart;
  // Stacked bars share the format procedure of plain bars but have a build of their own; the
  // stacked columns below follow the same pattern with the column format.
  static ChartKindEntry stackedBar{};
  stackedBar.formatChart = FormatBarChart;
  stackedBar.defaultParts = DefaultStackedBarParts;
  stackedBar.build = BuildStackedBarChart;
  static ChartKindEntry stackedColumn{};
  stackedColumn.formatChart = FormatColumnChart;
  stackedColumn.defaultParts = DefaultStackedColumnParts;
  stackedColumn.build = BuildStackedColumnChart;
  // The floating stacked kinds use the very format and build procedures of the stacked kinds.
  // Their defaults procedure is the only difference, so a change to BuildStackedColumnChart or
  // BuildStackedBarChart affects the floating charts too.
  static ChartKindEntry floatingStackedColumn{};
  floatingStackedColumn.formatChart = FormatColumnChart;
  floatingStackedColumn.defaultParts = DefaultFloatingStackedColumnParts;
  floatingStackedColumn.build = BuildStackedColumnChart;
  static ChartKindEntry floatingStackedBar{};
  floatingStackedBar.formatChart = FormatBarChart;
  floatingStackedBar.defaultParts = DefaultFloatingStackedBarParts;
  floatingStackedBar.build = BuildStackedBarChart;
  SetChartKindEntry(kStepKind, &step);
  SetChartKindEntry(kStackedBarKind, &stackedBar);
  SetChartKindEntry(kStackedColumnKind, &stackedColumn);
  SetChartKindEntry(kFloatingStackedColumnKind, &floatingStackedColumn);
  SetChartKindEntry(kFloatingStackedBarKind, &floatingStackedBar);
  static ChartKindEntry pie{};
  pie.formatChart = FormatPieChart;
  pie.defaultParts = DefaultPieParts;
  pie.build = BuildPieChart;
  static ChartKindEntry stackedPie{};
  stackedPie.formatChart = FormatStackedPieChart;
  stackedPie.defaultParts = DefaultStackedPieParts;
  stackedPie.build = BuildStackedPieChart;
  static ChartKindEntry intensity{};
  intensity.formatChart = FormatIntensityScatterChart;
  intensity.defaultParts = DefaultIntensityScatterParts;
  intensity.build = BuildIntensityScatterChart;
  // Registered with procedures of its own name, though its build and format only forward to the
  // same work as the unpaired kind; the defaults carry the difference.
  static ChartKindEntry pairedIntensity{};
  pairedIntensity.formatChart = FormatPairedIntensityScatterChart;
  pairedIntensity.defaultParts = DefaultPairedIntensityScatterParts;
  pairedIntensity.build = BuildPairedIntensityScatterChart;
  SetChartKindEntry(kPieKind, &pie);
  SetChartKindEntry(kStackedPieKind, &stackedPie);
  SetChartKindEntry(kIntensityScatterKind, &intensity);
  SetChartKindEntry(kPairedIntensityScatterKind, &pairedIntensity);
  // One element per row of kDefaultsOnly, so each kind has its own lasting address. A single
  // reused entry would leave all these kinds with the defaults of the last row.
  static ChartKindEntry defaultsOnly[std::size(kDefaultsOnly)]{};
  for (size_t i = 0; i < std::size(kDefaultsOnly); ++i) {
    // Only the defaults are set. The other procedures keep the empty value of the initialiser, so
    // code that looks up this entry must not count on a format or build procedure in it.
    defaultsOnly[i].defaultParts = kDefaultsOnly[i].defaultParts;
    SetChartKindEntry(kDefaultsOnly[i].kind, &defaultsOnly[i]);
  }
  // This hook moves the symbols and value labels of a series by its depth. It is shared engine
  // state rather than part of a kind's entry, so the removal has to clear it separately.
  SetSeriesDepthProc(LineSeriesDepth);
  SetValueAxisIndexProc(ErrorBarValueAxisIndex);
  InitProcessStatics();
  // Registers the binned and quality-control kinds as well, so a caller of this install needs no
  // second call for them.
  InstallDerivedDataKinds();
}

void RemoveTwoDimensionalKinds() {
  // A null entry unregisters the kind; the static entry itself stays in memory and is used again
  // by a later install.
  for (ChartKind kind : kInstalledKinds) SetChartKindEntry(kind, nullptr);
  RemoveDerivedDataKinds();
  // Both hooks are cleared along with the kinds, so the engine keeps no pointer to these
  // procedures after the removal.
  SetSeriesDepthProc(nullptr);
  SetValueAxisIndexProc(nullptr);
}
