// The kind-table entries of the binned and quality-control kinds.
#include "chart/kinds/2d/install_derived_kinds.h"

#include "chart/engine/kind_table.h"
#include "chart/kinds/2d/histogram_kinds.h"
#include "chart/kinds/2d/qc_kinds.h"
#include "chart/kinds/2d/qc_layout.h"

namespace {

const int16_t kDerivedKinds[] = {49, 54, 55, 56, 57, 58, 59, 60};

}  // namespace

void InstallDerivedDataKinds() {
  static const ChartKindEntry histogram{FormatHistogramChart, DefaultHistogramParts, BuildHistogramChart, nullptr};
  static const ChartKindEntry pareto{FormatParetoChart, DefaultParetoParts, BuildParetoChart, nullptr};
  static const ChartKindEntry ogive{FormatOgiveChart, DefaultOgiveParts, BuildOgiveChart, nullptr};
  static const ChartKindEntry variable{FormatQCVariableChart, DefaultQCVariableParts, BuildQCVariableChart,
                                       ResizeQCVariableParts};
  static const ChartKindEntry xBar{FormatQCAttributeChart, DefaultQCXBarParts, BuildQCAttributeChart, nullptr};
  static const ChartKindEntry rangeOrDeviation{FormatQCAttributeChart, DefaultQCRSParts, BuildQCAttributeChart,
                                               nullptr};
  static const ChartKindEntry proportion{FormatQCAttributeChart, DefaultQCPParts, BuildQCAttributeChart, nullptr};
  static const ChartKindEntry defects{FormatQCAttributeChart, DefaultQCUCParts, BuildQCAttributeChart, nullptr};
  SetChartKindEntry(49, &histogram);
  SetChartKindEntry(54, &pareto);
  SetChartKindEntry(55, &ogive);
  SetChartKindEntry(56, &variable);
  SetChartKindEntry(57, &xBar);
  SetChartKindEntry(58, &rangeOrDeviation);
  SetChartKindEntry(59, &proportion);
  SetChartKindEntry(60, &defects);
}

void RemoveDerivedDataKinds() {
  for (int16_t kind : kDerivedKinds) SetChartKindEntry(kind, nullptr);
}
