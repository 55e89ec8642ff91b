// The pie kinds' steps over one build record. See install_round_kinds.h.
#include "chart/kinds/round/install_round_kinds.h"

#include <cstring>

#include "chart/axes/chart_back.h"
#include "chart/axes/legends.h"
#include "chart/axes/polar_points.h"
#include "chart/axes/value_label_text.h"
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

// The pie steps share this one record: whatever the slices step leaves in it is there for the
// labels, depth, hole and sum steps that follow. It also means one pie build at a time.
PieBuildState gPie;

// The series words the pie kind has set: step, first, last, ring count.
PieBuildState& Words() {
  // The four words are copied again at each step, so a change made to them between two steps is
  // picked up, while the rest of the record stays as the earlier steps left it.
  const PieBuildWords& w = PieBuildRecord();
  gPie.seriesStep = w.word[0];
  gPie.firstSeries = w.word[1];
  gPie.lastSeries = w.word[2];
  gPie.ringCount = w.word[3];
  return gPie;
}

// The clearing must come before Words, which fills in the four series words, and this step must
// run before the others, since it wipes anything they would need from the record.
int16_t Slices() {
  std::memset(&gPie, 0, sizeof gPie);
  return BuildPieSlices(&Words());
}
int16_t Labels() { return BuildPieLabels(&Words()); }
int16_t DepthStep() { return BuildPieDepth(&Words()); }
int16_t Hole() { return BuildDonutHole(&Words()); }
int16_t Sum() { return BuildSumLabel(&Words()); }

}  // namespace

// Each kind gets an entry with its format, default and build functions. The entries are static
// because their addresses are handed over, and they have to outlive this call.
void InstallRoundChartKinds() {
  PieBuildSteps& pie = PieSteps();
  pie.buildPieSlices = Slices;
  pie.moveAllTopFaces = MoveAllTopFaces;
  pie.buildPieLabels = Labels;
  pie.buildPieDepth = DepthStep;
  pie.buildDonutHole = Hole;
  pie.buildSumLabel = Sum;
  pie.buildStackedSeriesLabels = BuildStackedSeriesLabels;
  static ChartKindEntry multiPie{};
  multiPie.formatChart = FormatMultiPieChart;
  multiPie.defaultParts = DefaultMultiPieParts;
  multiPie.build = BuildMultiPieChart;
  SetChartKindEntry(kMultiPieKind, &multiPie);
  static ChartKindEntry bubble{};
  bubble.formatChart = FormatBubbleChart;
  bubble.defaultParts = DefaultBubbleParts;
  bubble.build = BuildBubbleChart;
  SetChartKindEntry(kBubbleKind, &bubble);
  // The bubble kind's size legend is reached through this service record, which pairs its builder
  // with the function that stores a moved or resized legend frame.
  static SizeLegendServices sizeLegend{};
  sizeLegend.buildSizeLegend = BuildSizeLegend;
  sizeLegend.setBubbleLegendFrame = SetBubbleLegendFrame;
  SetSizeLegendServices(&sizeLegend);
  static ChartKindEntry polar{};
  polar.formatChart = FormatPolarChart;
  polar.defaultParts = DefaultPolarParts;
  polar.build = BuildPolarChart;
  SetChartKindEntry(kPolarKind, &polar);
  // Polar and spider charts need more than a kind entry: hooks for their grids, points or
  // categories are installed beside it.
  SetAdjustPolarGridsTicksProc(AdjustPolarBackLoop);
  InstallPolarPointServices();
  static ChartKindEntry ternary{};
  ternary.formatChart = FormatTernaryChart;
  ternary.defaultParts = DefaultTernaryParts;
  ternary.build = BuildTernaryChart;
  SetChartKindEntry(kTernaryKind, &ternary);
  static ChartKindEntry ternary2{};
  ternary2.formatChart = FormatTernary2Chart;
  ternary2.defaultParts = DefaultTernary2Parts;
  ternary2.build = BuildTernary2Chart;
  SetChartKindEntry(kTernary2Kind, &ternary2);
  static ChartKindEntry spider{};
  spider.formatChart = FormatSpiderChart;
  spider.defaultParts = DefaultSpiderParts;
  spider.build = BuildSpiderChart;
  SetChartKindEntry(kSpiderKind, &spider);
  InstallSpiderPointServices();
  SetSpiderCategoryProc(SpiderCat);
}

// This undoes each registration made by InstallRoundChartKinds. A kind or hook added there needs
// its counterpart here, or its pointer stays registered after removal.
void RemoveRoundChartKinds() {
  // Assigning a fresh record resets all the pie steps at once.
  PieSteps() = PieBuildSteps{};
  SetChartKindEntry(kMultiPieKind, nullptr);
  SetChartKindEntry(kBubbleKind, nullptr);
  SetSizeLegendServices(nullptr);
  SetChartKindEntry(kPolarKind, nullptr);
  SetAdjustPolarGridsTicksProc(nullptr);
  SetPolarPointServices(nullptr);
  SetChartKindEntry(kTernaryKind, nullptr);
  SetChartKindEntry(kTernary2Kind, nullptr);
  SetChartKindEntry(kSpiderKind, nullptr);
  SetSpiderPointServices(nullptr);
  SetSpiderCategoryProc(nullptr);
}
