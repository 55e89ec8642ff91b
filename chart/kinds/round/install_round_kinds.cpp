// The pie kinds' steps over one build record. See install_round_kinds.h.
#include "chart/kinds/round/install_round_kinds.h"

#include <cstring>

#include "chart/axes/chart_back.h"
#include "chart/axes/legends.h"
#include "chart/axes/polar_points.h"
#include "chart/axes/value_label_text.h"
#include "chart/engine/build_state.h"
#include "chart/engine/chart_scripts.h"
#include "chart/engine/kind_table.h"
#include "chart/kinds/2d/pie_kinds.h"
#include "chart/kinds/round/bubble_kind.h"
#include "chart/kinds/round/bubbles.h"
#include "chart/kinds/round/multi_pie.h"
#include "chart/kinds/round/pie_depth.h"
#include "chart/kinds/round/pie_labels.h"
#include "chart/kinds/round/polar_chart.h"
#include "chart/kinds/round/size_legend.h"
#include "chart/kinds/round/spider_chart.h"
#include "chart/kinds/round/spider_names.h"
#include "chart/kinds/round/ternary_chart.h"
#include "chart/kinds/round/stacked_series_labels.h"

namespace {

PieBuildState gPie;

// The series words the pie kind has set: step, first, last, ring count.
PieBuildState& Words() {
  const PieBuildWords& w = PieBuildRecord();
  gPie.seriesStep = w.word[0];
  gPie.firstSeries = w.word[1];
  gPie.lastSeries = w.word[2];
  gPie.ringCount = w.word[3];
  return gPie;
}

int16_t Slices() {
  std::memset(&gPie, 0, sizeof gPie);
  return BuildPieSlices(&Words());
}
int16_t Labels() { return BuildPieLabels(&Words()); }
int16_t DepthStep() { return BuildPieDepth(&Words()); }
int16_t Hole() { return BuildDonutHole(&Words()); }
int16_t Sum() { return BuildSumLabel(&Words()); }

}  // namespace

void InstallRoundChartKinds() {
  PieSteps() = PieBuildSteps{Slices, MoveAllTopFaces, Labels, DepthStep, Hole, Sum, BuildStackedSeriesLabels};
  static const ChartKindEntry multiPie{FormatMultiPieChart, DefaultMultiPieParts, BuildMultiPieChart, nullptr};
  SetChartKindEntry(kMultiPieKind, &multiPie);
  static const ChartKindEntry bubble{FormatBubbleChart, DefaultBubbleParts, BuildBubbleChart, nullptr};
  SetChartKindEntry(kBubbleKind, &bubble);
  ScriptSteps().buildBubbles = BuildBubbles;
  static const SizeLegendServices sizeLegend{BuildSizeLegend, SetBubbleLegendFrame};
  SetSizeLegendServices(&sizeLegend);
  static const ChartKindEntry polar{FormatPolarChart, DefaultPolarParts, BuildPolarChart, nullptr};
  SetChartKindEntry(kPolarKind, &polar);
  SetAdjustPolarGridsTicksProc(AdjustPolarBackLoop);
  InstallPolarPointServices();
  static const ChartKindEntry ternary{FormatTernaryChart, DefaultTernaryParts, BuildTernaryChart, nullptr};
  SetChartKindEntry(kTernaryKind, &ternary);
  static const ChartKindEntry ternary2{FormatTernary2Chart, DefaultTernary2Parts, BuildTernary2Chart, nullptr};
  SetChartKindEntry(kTernary2Kind, &ternary2);
  static const ChartKindEntry spider{FormatSpiderChart, DefaultSpiderParts, BuildSpiderChart, nullptr};
  SetChartKindEntry(kSpiderKind, &spider);
  InstallSpiderPointServices();
  BuildSteps().makeSpiderAxisFormats = MakeSpiderAxisFormats;
  SetSpiderCategoryProc(SpiderCat);
}

void RemoveRoundChartKinds() {
  PieSteps() = PieBuildSteps{};
  SetChartKindEntry(kMultiPieKind, nullptr);
  SetChartKindEntry(kBubbleKind, nullptr);
  ScriptSteps().buildBubbles = nullptr;
  SetSizeLegendServices(nullptr);
  SetChartKindEntry(kPolarKind, nullptr);
  SetAdjustPolarGridsTicksProc(nullptr);
  SetPolarPointServices(nullptr);
  SetChartKindEntry(kTernaryKind, nullptr);
  SetChartKindEntry(kTernary2Kind, nullptr);
  SetChartKindEntry(kSpiderKind, nullptr);
  SetSpiderPointServices(nullptr);
  BuildSteps().makeSpiderAxisFormats = nullptr;
  SetSpiderCategoryProc(nullptr);
}
