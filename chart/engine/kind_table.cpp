// The chart-kind table and the procedures the kinds install.
#include "chart/engine/kind_table.h"

namespace {

// clang-format off
const ChartKindRow kRows[kChartKindCount] = {
    {0, "none", nullptr, nullptr, nullptr, nullptr, 0, 0, 0},
    {1, "bar", "BuildBarChart", "FormatBarChart", "DefaultBarParts", "BarScript", 0, 0, 0},
    {2, "column", "BuildColumnChart", "FormatColumnChart", "DefaultColumnParts", "ColumnScript", 0, 0, 0},
    {3, "line", "BuildLineChart", "FormatLineChart", "DefaultLineParts", "LineScript", 0, 0, 0},
    {4, "area", "BuildAreaChart", "FormatAreaChart", "DefaultAreaParts", "AreaScript", 0, 0, 0},
    {5, "3-D column", "Build3DColumnChart", "Format3DColumnChart", "Default3DColumnParts", nullptr, 0, 0, 0},
    {6, "3-D line", "Build3DLineChart", "Format3DLineChart", "Default3DLineParts", nullptr, 0, 0, 0},
    {7, "3-D ribbon", "Build3DRibbonChart", "Format3DRibbonChart", "Default3DRibbonParts", nullptr, 0, 0, 0},
    {8, "3-D wire frame", "Build3DWireFrameChart", "Format3DWireFrameChart", "Default3DWireFrameParts", nullptr, 0, 0, 0},
    {9, "scatter", "BuildScatterChart", "FormatScatterChart", "DefaultScatterParts", "ScatterScript", 0, 0, 0},
    {10, "high-low", "BuildHiLoChart", "FormatHiLoChart", "DefaultHiLoParts", "HiLoScript", 0, 0, 0},
    {11, "pie", "BuildPieChart", "FormatPieChart", "DefaultPieParts", nullptr, 0, 0, 0},
    {12, "none", nullptr, nullptr, nullptr, nullptr, 0, 0, 0},
    {13, "none", nullptr, nullptr, nullptr, nullptr, 0, 0, 0},
    {14, "step", "BuildStepChart", "FormatStepChart", "DefaultStepParts", "StepScript", 0, 0, 0},
    {15, "none", nullptr, nullptr, nullptr, nullptr, 0, 0, 0},
    {16, "3-D scatter", "Build3DScatterChart", "Format3DScatterChart", "Default3DScatterParts", nullptr, 0, 0, 0},
    {17, "stacked bar", "BuildStackedBarChart", "FormatStackedBarChart", "DefaultStackedBarParts", "StackedBarScript", 0, 0, 0},
    {18, "stacked column", "BuildStackedColumnChart", "FormatStackedColumnChart", "DefaultStackedColumnParts", "StackedColumnScript", 0, 0, 0},
    {19, "stacked pie", "BuildStackedPieChart", "FormatStackedPieChart", "DefaultStackedPieParts", nullptr, 0, 0, 0},
    {20, "range", "BuildRangeChart", "FormatRangeChart", "DefaultRangeParts", "RangeScript", 0, 0, 0},
    {21, "time line", "BuildTimeLineChart", "FormatTimeLineChart", "DefaultTimeLineParts", nullptr, 0, 0, 0},
    {22, "polar", "BuildPolarChart", "FormatPolarChart", "DefaultPolarParts", nullptr, 0, 0, 0},
    {23, "3-D scatter line", "Build3DScatterLineChart", "Format3DScatterLineChart", "Default3DScatterLineParts", nullptr, 0, 0, 0},
    {24, "XYZ contour line", "BuildXYZContourLineChart", "FormatXYZContourLineChart", "DefaultXYZContourLineParts", nullptr, 0, 0, 0},
    {25, "XYZ surface line", "BuildXYZSurfaceLineChart", "FormatXYZSurfaceLineChart", "DefaultXYZSurfaceLineParts", nullptr, 0, 0, 0},
    {26, "scatter, one X and n Y", "BuildScatter1XnYChart", "FormatScatter1XnYChart", "DefaultScatter1XnYChartParts", "Scatter1XNYScript", 9, 9, 0},
    {27, "scatter line", "BuildScatterLineChart", "FormatScatterLineChart", "DefaultScatterLineChartParts", "ScatterLineScript", 9, 9, 0},
    {28, "scatter line, one X and n Y", "BuildScatterLine1XnYChart", "FormatScatterLine1XnYChart", "DefaultScatterLine1XnYChartParts", "ScatterLine1XNYScript", 9, 9, 0},
    {29, "XYZ surface fill", "BuildXYZSurfaceFillChart", "FormatXYZSurfaceFillChart", "DefaultXYZSurfaceFillParts", nullptr, 0, 0, 0},
    {30, "ternary", "BuildTernaryChart", "FormatTernaryChart", "DefaultTernaryParts", nullptr, 0, 0, 0},
    {31, "organization", "BuildOrgChart", "FormatOrgChart", "DefaultOrgParts", nullptr, 0, 0, 0},
    {32, "XYZ contour fill", "BuildXYZContourFillChart", "FormatXYZContourFillChart", "DefaultXYZContourFillParts", nullptr, 0, 0, 0},
    {33, "contour line", "BuildContourLineChart", "FormatContourLineChart", "DefaultContourLineParts", nullptr, 0, 0, 0},
    {34, "surface line", "BuildSurfaceLineChart", "FormatSurfaceLineChart", "DefaultSurfaceLineParts", nullptr, 0, 0, 0},
    {35, "surface fill", "BuildSurfaceFillChart", "FormatSurfaceFillChart", "DefaultSurfaceFillParts", nullptr, 0, 0, 0},
    {36, "contour fill", "BuildContourFillChart", "FormatContourFillChart", "DefaultContourFillParts", nullptr, 0, 0, 0},
    {37, "none", nullptr, nullptr, nullptr, nullptr, 0, 0, 0},
    {38, "multiple pie", "BuildMultiPieChart", "FormatMultiPieChart", "DefaultMultiPieParts", nullptr, 0, 0, 0},
    {39, "bubble", "BuildBubbleChart", "FormatBubbleChart", "DefaultBubbleParts", "BubbleScript", 0, 0, 0},
    {40, "table", "BuildTable2Chart", "FormatTable2Chart", "DefaultTable2Parts", nullptr, 0, 0, 0},
    {41, "spider", "BuildSpiderChart", "FormatSpiderChart", "DefaultSpiderParts", nullptr, 0, 0, 0},
    {42, "ternary, second form", "BuildTernary2Chart", "FormatTernary2Chart", "DefaultTernary2Parts", nullptr, 0, 30, kBuildVariant},
    {43, "vector", "BuildVectorChart", "FormatVectorChart", "DefaultVectorParts", nullptr, 0, 0, 0},
    {44, "X-Y vector", "BuildXYVectorChart", "FormatXYVectorChart", "DefaultXYVectorParts", nullptr, 0, 43, kBuildVariant},
    {45, "whisker", "BuildWhiskerChart", "FormatWhiskerChart", "DefaultWhiskerParts", "WhiskerScript", 0, 0, 0},
    {46, "candle", "BuildCandleChart", "FormatCandleChart", "DefaultCandleParts", "CandleScript", 0, 45, kBuildVariant},
    {47, "matrix, single", "BuildMatrixSingleChart", "FormatMatrixSingleChart", "DefaultMatrixSingleParts", nullptr, 0, 40, kBuildFails},
    {48, "matrix, multiple", "BuildMatrixMultipleChart", "FormatMatrixMultipleChart", "DefaultMatrixMultipleParts", nullptr, 0, 0, kEmptyBuild|kEmptyFormat|kEmptyDefaults},
    {49, "histogram", "BuildHistogramChart", "FormatHistogramChart", "DefaultHistogramParts", "HistogramScript", 0, 2, 0},
    {50, "radius-angle vector", "BuildRTVectorChart", "FormatRTVectorChart", "DefaultRTVectorParts", nullptr, 0, 43, kBuildVariant},
    {51, "probability", "BuildProbabilityChart", "FormatProbabilityChart", "DefaultProbabilityParts", nullptr, 0, 0, kEmptyBuild|kEmptyFormat|kEmptyDefaults},
    {52, "X-Y probability", "BuildXYProbabilityChart", "FormatXYProbabilityChart", "DefaultXYProbabilityParts", nullptr, 0, 0, kEmptyBuild|kEmptyFormat|kEmptyDefaults},
    {53, "box", "BuildBoxChart", "FormatBoxChart", "DefaultBoxParts", "BoxScript", 0, 45, kBuildVariant},
    {54, "Pareto", "BuildParetoChart", "FormatParetoChart", "DefaultParetoParts", "ParetoScript", 0, 2, 0},
    {55, "ogive", "BuildOgiveChart", "FormatOgiveChart", "DefaultOgiveParts", "OgiveScript", 0, 3, 0},
    {56, "quality control, variable", "BuildQCVariableChart", "FormatQCVariableChart", "DefaultQCVariableParts", nullptr, 0, 0, kEmptyBuild},
    {57, "quality control, X-bar", "BuildQCXBarChart", "FormatQCXBarChart", "DefaultQCXBarParts", nullptr, 0, 0, 0},
    {58, "quality control, R and S", "BuildQCRSChart", "FormatQCRSChart", "DefaultQCRSParts", nullptr, 0, 0, 0},
    {59, "quality control, p", "BuildQCPChart", "FormatQCPChart", "DefaultQCPParts", nullptr, 0, 0, 0},
    {60, "quality control, u and c", "BuildQCUCChart", "FormatQCUCChart", "DefaultQCUCParts", nullptr, 0, 0, 0},
    {61, "survival", "BuildSurvivalChart", "FormatSurvivalChart", "DefaultSurvivalParts", "SurvivalScript", 0, 0, kEmptyBuild|kEmptyFormat},
    {62, "X-Y column", "BuildXYColumnChart", "FormatXYColumnChart", "DefaultXYColumnParts", "XYColumnScript", 0, 0, kEmptyBuild|kEmptyFormat},
    {63, "column segmentation", "BuildColumnSegmentationChart", "FormatColumnSegmentationChart", "DefaultColumnSegmentationParts", "ColumnSegmentationScript", 0, 0, kEmptyBuild|kEmptyFormat},
    {64, "bar segmentation", "BuildBarSegmentationChart", "FormatBarSegmentationChart", "DefaultBarSegmentationParts", "BarSegmentationScript", 0, 0, kEmptyBuild|kEmptyFormat},
    {65, "stacked column segmentation", "BuildStackedColumnSegmentationChart", "FormatStackedColumnSegmentationChart", "DefaultStackedColumnSegmentationParts", "StackedColumnSegmentationScript", 0, 0, kEmptyBuild|kEmptyFormat},
    {66, "stacked bar segmentation", "BuildStackedBarSegmentationChart", "FormatStackedBarSegmentationChart", "DefaultStackedBarSegmentationParts", "StackedBarSegmentationScript", 0, 0, kEmptyBuild|kEmptyFormat},
    {67, "waterfall", "BuildWaterfallChart", "FormatWaterfallChart", "DefaultWaterfallParts", nullptr, 0, 0, kEmptyBuild|kEmptyFormat},
    {68, "cake", "BuildCakeChart", "FormatCakeChart", "DefaultCakeParts", "ColumnScript", 0, 0, kEmptyBuild|kEmptyFormat},
    {69, "stacked cake", "BuildStackedCakeChart", "FormatStackedCakeChart", "DefaultStackedCakeParts", "StackedColumnScript", 0, 0, kEmptyBuild|kEmptyFormat},
    {70, "floating column", "BuildFloatingColumnChart", "FormatFloatingColumnChart", "DefaultFloatingColumnParts", "ColumnScript", 0, 0, kEmptyBuild|kEmptyFormat},
    {71, "floating bar", "BuildFloatingBarChart", "FormatFloatingBarChart", "DefaultFloatingBarParts", "BarScript", 0, 0, kEmptyBuild|kEmptyFormat},
    {72, "floating stacked column", "BuildFloatingStackedColumnChart", "FormatFloatingStackedColumnChart", "DefaultFloatingStackedColumnParts", "StackedColumnScript", 0, 0, 0},
    {73, "floating stacked bar", "BuildFloatingStackedBarChart", "FormatFloatingStackedBarChart", "DefaultFloatingStackedBarParts", "StackedBarScript", 0, 0, 0},
    {74, "volume whisker", "BuildVolumeWhiskerChart", "FormatVolumeWhiskerChart", "DefaultVolumeWhiskerParts", "VolumeWhiskerScript", 0, 0, 0},
    {75, "intensity scatter", "BuildIntensityScatterChart", "FormatIntensityScatterChart", "DefaultIntensityScatterParts", "IntensityScatter1XNYScript", 0, 9, 0},
    {76, "paired intensity scatter", "BuildPairedIntensityScatterChart", "FormatPairedIntensityScatterChart", "DefaultPairedIntensityScatterParts", "IntensityScatterScript", 0, 9, 0},

};
// clang-format on

ChartKindEntry gInstalled[kChartKindCount];
ChartKindEntry gResolved;

int16_t AnswerNothing() { return 0; }
int16_t AnswerBadKind() { return kChartBadKind; }
int16_t NoDefaults(FormatRequest*) { return 0; }

bool InRange(int16_t kind) { return kind >= 1 && kind < kChartKindCount; }

}  // namespace

const ChartKindRow* ChartKindRowOf(int16_t kind) {
  return kind >= 0 && kind < kChartKindCount ? &kRows[kind] : nullptr;
}

void SetChartKindEntry(int16_t kind, const ChartKindEntry* entry) {
  if (InRange(kind)) gInstalled[kind] = entry ? *entry : ChartKindEntry{};
}

BuildChartProc BuildFunctions(int16_t kind) {
  if (!InRange(kind)) return nullptr;
  if (BuildChartProc own = gInstalled[kind].build) return own;
  const ChartKindRow& row = kRows[kind];
  if (row.flags & kEmptyBuild) return AnswerNothing;
  if (row.flags & kBuildFails) return AnswerBadKind;
  return row.buildVia ? gInstalled[row.buildVia].build : nullptr;
}

FormatChartProc FormatCharts(int16_t kind) {
  if (!InRange(kind)) return nullptr;
  if (FormatChartProc own = gInstalled[kind].formatChart) return own;
  const ChartKindRow& row = kRows[kind];
  if (row.flags & kEmptyFormat) return AnswerNothing;
  return row.formatVia ? gInstalled[row.formatVia].formatChart : nullptr;
}

DefaultPartsProc DefaultParts(int16_t kind) {
  if (!InRange(kind)) return nullptr;
  if (DefaultPartsProc own = gInstalled[kind].defaultParts) return own;
  return (kRows[kind].flags & kEmptyDefaults) ? NoDefaults : nullptr;
}

ResizePartsProc ResizeParts(int16_t kind) { return InRange(kind) ? gInstalled[kind].resize : nullptr; }

const ChartKindEntry* ChartKindEntryOf(int16_t kind) {
  gResolved = ChartKindEntry{FormatCharts(kind), DefaultParts(kind), BuildFunctions(kind), ResizeParts(kind)};
  if (!gResolved.formatChart && !gResolved.defaultParts && !gResolved.build && !gResolved.resize) return nullptr;
  return &gResolved;
}

bool BuildsNothing(int16_t kind) {
  BuildChartProc build = BuildFunctions(kind);
  return !build || build == AnswerNothing;
}
