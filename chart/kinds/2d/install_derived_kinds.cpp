// The kind-table entries of the binned and quality-control kinds.
#include "chart/kinds/2d/install_derived_kinds.h"

#include "foundation/chart_kinds.h"
#include "chart/engine/kind_table.h"
#include "chart/kinds/2d/histogram_kinds.h"
#include "chart/kinds/2d/qc_kinds.h"
#include "chart/kinds/2d/qc_layout.h"

namespace {

// Registers one table entry for each binned and quality-control kind, and unregisters the same
// kinds by setting their entries to null. This list drives only the removal, while the install
// names each kind itself, so a kind added to one must be added to the other. Otherwise its entry
// would stay registered after the removal.
const ChartKind kDerivedKinds[] = {kHistogramKind, kParetoKind, kOgiveKind, kQCVariableKind,
                                 kQCXBarKind, kQCRSKind, kQCPKind, kQCUCKind};

}  // namespace

// The entries are static because SetChartKindEntry is given their addresses, which must stay valid
// after the return. A second call writes the same procedures into the same objects.
void InstallDerivedDataKinds() {
  static ChartKindEntry histogram{};
  histogram.formatChart = FormatHistogramChart;
  histogram.defaultParts = DefaultHistogramParts;
  histogram.build = BuildHistogramChart;
  static ChartKindEntry pareto{};
  pareto.formatChart = FormatParetoChart;
  pareto.defaultParts = DefaultParetoParts;
  pareto.build = BuildParetoChart;
  static ChartKindEntry ogive{};
  ogive.formatChart = FormatOgiveChart;
  ogive.defaultParts = DefaultOgiveParts;
  ogive.build = BuildOgiveChart;
  static ChartKindEntry variable{};
  variable.formatChart = FormatQCVariableChart;
  variable.defaultParts = DefaultQCVariableParts;
  variable.build = BuildQCVariableChart;
  // The variable chart alone sets a resize procedure here; the other entries keep the empty value
  // from their initialiser.
  variable.resize = ResizeQCVariableParts;
  // The four entries from here on share one format and one build procedure, so only defaultParts
  // tells these kinds apart at this level.
  static ChartKindEntry xBar{};
  xBar.formatChart = FormatQCAttributeChart;
  xBar.defaultParts = DefaultQCXBarParts;
  xBar.build = BuildQCAttributeChart;
  static ChartKindEntry rangeOrDeviation{};
  rangeOrDeviation.formatChart = FormatQCAttributeChart;
  rangeOrDeviation.defaultParts = DefaultQCRSParts;
  rangeOrDeviation.build = BuildQCAttributeChart;
  static ChartKindEntry proportion{};
  proportion.formatChart = FormatQCAttributeChart;
  proportion.defaultParts = DefaultQCPParts;
  proportion.build = BuildQCAttributeChart;
  static ChartKindEntry defects{};
  defects.formatChart = FormatQCAttributeChart;
  defects.defaultParts = DefaultQCUCParts;
  defects.build = BuildQCAttributeChart;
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
  for (ChartKind kind : kDerivedKinds) SetChartKindEntry(kind, nullptr);
}
