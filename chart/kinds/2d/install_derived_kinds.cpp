// The kind-table entries of the binned and quality-control kinds.
#include "chart/kinds/2d/install_derived_kinds.h"

#include "foundation/chart_kinds.h"
#include "chart/engine/kind_table.h"
#include "chart/kinds/2d/histogram_kinds.h"
#include "chart/kinds/2d/qc_kinds.h"
#include "chart/kinds/2d/qc_layout.h"

namespace {

const int16_t kDerivedKinds[] = {kHistogramKind, kParetoKind, kOgiveKind, kQCVariableKind,
                                 kQCXBarKind, kQCRSKind, kQCPKind, kQCUCKind};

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
  SetChartKindEntry(kHistogramKind, &histogram);
  SetChartKindEntry(kParetoKind, &pareto);
  SetChartKindEntry(kOgiveKind, &ogive);
  SetChartKindEntry(kQCVariableKind, &variable);
  SetChartKindEntry(kQCXBarKind, &xBar);
  SetChartKindEntry(kQCRSKind, &rangeOrDeviation);
  SetChartKindEntry(kQCPKind, &proportion);
  SetChartKindEntry(kQCUCKind, &defects);
}

void RemoveDerivedDataKinds() {
  for (int16_t kind : kDerivedKinds) SetChartKindEntry(kind, nullptr);
}
