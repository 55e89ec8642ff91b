// The chart-kind table and the procedures the kinds install.
#include "chart/engine/kind_table.h"

namespace {

// clang-format off
const ChartKindRow kRows[kChartKindCount] = {
    {kNoChartKind, "none", nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, 0x0000, 0, kNeedNone, 0, kPiecesUncounted},
    {kBarKind, "bar", "BuildBarChart", "FormatBarChart", "DefaultBarParts", "BarScript", 0, 0, 0, 2, 0x0011, 4, kNeedColumnPerSeries, kMenuShowValues|kMenuShowValuesOverlay|kMenuDepth|kMenuErrorBars|kMenuErrorBarOverlay|kMenuOverlay, kPiecesEachPoint},
    {kColumnKind, "column", "BuildColumnChart", "FormatColumnChart", "DefaultColumnParts", "ColumnScript", 0, 0, 0, 1, 0x0011, 1, kNeedColumnPerSeries, kMenuShowValues|kMenuShowValuesOverlay|kMenuDepth|kMenuErrorBars|kMenuErrorBarOverlay|kMenuOverlay, kPiecesEachPoint},
    {kLineKind, "line", "BuildLineChart", "FormatLineChart", "DefaultLineParts", "LineScript", 0, 0, 0, 3, 0x0011, 7, kNeedColumnPerSeries, kMenuSymbols|kMenuSymbolOverlay|kMenuShowValues|kMenuShowValuesOverlay|kMenuDepth|kMenuErrorBars|kMenuErrorBarOverlay|kMenuCurveFit|kMenuOverlay, kPiecesUncounted},
    {kAreaKind, "area", "BuildAreaChart", "FormatAreaChart", "DefaultAreaParts", "AreaScript", 0, 0, 0, 5, 0x0011, 14, kNeedTwoRows, kMenuDepth|kMenuOverlay, kPiecesUncounted},
    {k3DColumnKind, "3-D column", "Build3DColumnChart", "Format3DColumnChart", "Default3DColumnParts", nullptr, 0, 0, 0, 12, 0x0021, 26, kNeedColumnPerSeries, 0, kPiecesEachPoint},
    {k3DLineKind, "3-D line", "Build3DLineChart", "Format3DLineChart", "Default3DLineParts", nullptr, 0, 0, 0, 12, 0x0021, 25, kNeedColumnPerSeries, 0, kPiecesEachCategory},
    {k3DRibbonKind, "3-D ribbon", "Build3DRibbonChart", "Format3DRibbonChart", "Default3DRibbonParts", nullptr, 0, 0, 0, 12, 0x0021, 24, kNeedColumnPerSeries, 0, kPiecesEachCategory},
    {k3DWireFrameKind, "3-D wire frame", "Build3DWireFrameChart", "Format3DWireFrameChart", "Default3DWireFrameParts", nullptr, 0, 0, 0, 13, 0x0021, 27, kNeedTwoSeries, 0, kPiecesEachCategory},
    {kScatterKind, "scatter", "BuildScatterChart", "FormatScatterChart", "DefaultScatterParts", "ScatterScript", 0, 0, 0, 4, 0x0012, 11, kNeedPairs, kMenuSymbols|kMenuSymbolOverlay|kMenuShowValues|kMenuShowValuesOverlay|kMenuErrorBars|kMenuErrorBarOverlay|kMenuCurveFit|kMenuOverlay, kPiecesUncounted},
    {kHiLoKind, "high-low", "BuildHiLoChart", "FormatHiLoChart", "DefaultHiLoParts", "HiLoScript", 0, 0, 0, 3, 0x0080, 5, kNeedPairs, kMenuSymbols|kMenuSymbolOverlay|kMenuOverlay, kPiecesEachCategory},
    {kPieKind, "pie", "BuildPieChart", "FormatPieChart", "DefaultPieParts", nullptr, 0, 0, 0, 6, 0x0011, 15, kNeedColumnPerSeries, kMenuShowValues|kMenuDepth, kPiecesEachPoint},
    {kReservedKind12, "none", nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, 0x0000, 0, kNeedNone, 0, kPiecesUncounted},
    {kReservedKind13, "none", nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, 0x0000, 0, kNeedNone, 0, kPiecesUncounted},
    {kStepKind, "step", "BuildStepChart", "FormatStepChart", "DefaultStepParts", "StepScript", 0, 0, 0, 3, 0x0011, 8, kNeedColumnPerSeries, kMenuSymbols|kMenuSymbolOverlay|kMenuShowValues|kMenuShowValuesOverlay|kMenuDepth|kMenuErrorBars|kMenuErrorBarOverlay|kMenuCurveFit|kMenuOverlay, kPiecesUncounted},
    {kReservedKind15, "none", nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, 0x0000, 0, kNeedNone, 0, kPiecesUncounted},
    {k3DScatterKind, "3-D scatter", "Build3DScatterChart", "Format3DScatterChart", "Default3DScatterParts", nullptr, 0, 0, 0, 14, 0x0023, 30, kNeedTriples, kMenuSymbols, kPiecesEachCategory},
    {kStackedBarKind, "stacked bar", "BuildStackedBarChart", "FormatStackedBarChart", "DefaultStackedBarParts", "StackedBarScript", 0, 0, 0, 2, 0x0011, 3, kNeedColumnPerSeries, kMenuShowValues|kMenuShowValuesOverlay|kMenuDepth|kMenuOverlay, kPiecesEachPoint},
    {kStackedColumnKind, "stacked column", "BuildStackedColumnChart", "FormatStackedColumnChart", "DefaultStackedColumnParts", "StackedColumnScript", 0, 0, 0, 1, 0x0011, 2, kNeedColumnPerSeries, kMenuShowValues|kMenuShowValuesOverlay|kMenuDepth|kMenuOverlay, kPiecesEachPoint},
    {kStackedPieKind, "stacked pie", "BuildStackedPieChart", "FormatStackedPieChart", "DefaultStackedPieParts", nullptr, 0, 0, 0, 6, 0x0011, 16, kNeedColumnPerSeries, kMenuShowValues, kPiecesEachPoint},
    {kRangeKind, "range", "BuildRangeChart", "FormatRangeChart", "DefaultRangeParts", "RangeScript", 0, 0, 0, 3, 0x0013, 6, kNeedTriples, kMenuSymbols|kMenuSymbolOverlay|kMenuOverlay, kPiecesEachCategory},
    {kTimeLineKind, "time line", "BuildTimeLineChart", "FormatTimeLineChart", "DefaultTimeLineParts", nullptr, 0, 0, 0, 16, 0x0080, 34, kNeedPairs, 0, kPiecesEachCategory},
    {kPolarKind, "polar", "BuildPolarChart", "FormatPolarChart", "DefaultPolarParts", nullptr, 0, 0, 0, 17, 0x0080, 36, kNeedPairs, kMenuSymbols|kMenuShowValues, kPiecesUncounted},
    {k3DScatterLineKind, "3-D scatter line", "Build3DScatterLineChart", "Format3DScatterLineChart", "Default3DScatterLineParts", nullptr, 0, 0, 0, 14, 0x0023, 31, kNeedTriples, 0, kPiecesUncounted},
    {kXYZContourLineKind, "XYZ contour line", "BuildXYZContourLineChart", "FormatXYZContourLineChart", "DefaultXYZContourLineParts", nullptr, 0, 0, 0, 9, 0x0200, 23, kNeedXYZPoints, kMenuSymbols|kMenuShowValues|kMenuNoLegend, kPiecesUncounted},
    {kXYZSurfaceLineKind, "XYZ surface line", "BuildXYZSurfaceLineChart", "FormatXYZSurfaceLineChart", "DefaultXYZSurfaceLineParts", nullptr, 0, 0, 0, 14, 0x0023, 33, kNeedXYZPoints, kMenuNoLegend, kPiecesUncounted},
    {kScatter1XnYKind, "scatter, one X and n Y", "BuildScatter1XnYChart", "FormatScatter1XnYChart", "DefaultScatter1XnYChartParts", "Scatter1XNYScript", kScatterKind, kScatterKind, 0, 4, 0x0014, 10, kNeedSharedX, kMenuSymbols|kMenuSymbolOverlay|kMenuShowValues|kMenuShowValuesOverlay|kMenuErrorBars|kMenuErrorBarOverlay|kMenuCurveFit|kMenuOverlay, kPiecesUncounted},
    {kScatterLineKind, "scatter line", "BuildScatterLineChart", "FormatScatterLineChart", "DefaultScatterLineChartParts", "ScatterLineScript", kScatterKind, kScatterKind, 0, 4, 0x0012, 12, kNeedPairs, kMenuSymbols|kMenuSymbolOverlay|kMenuShowValues|kMenuShowValuesOverlay|kMenuErrorBars|kMenuErrorBarOverlay|kMenuCurveFit|kMenuOverlay, kPiecesUncounted},
    {kScatterLine1XnYKind, "scatter line, one X and n Y", "BuildScatterLine1XnYChart", "FormatScatterLine1XnYChart", "DefaultScatterLine1XnYChartParts", "ScatterLine1XNYScript", kScatterKind, kScatterKind, 0, 4, 0x0014, 9, kNeedSharedX, kMenuSymbols|kMenuSymbolOverlay|kMenuShowValues|kMenuShowValuesOverlay|kMenuErrorBars|kMenuErrorBarOverlay|kMenuCurveFit|kMenuOverlay, kPiecesUncounted},
    {kXYZSurfaceFillKind, "XYZ surface fill", "BuildXYZSurfaceFillChart", "FormatXYZSurfaceFillChart", "DefaultXYZSurfaceFillParts", nullptr, 0, 0, 0, 14, 0x0023, 32, kNeedXYZPoints, 0, kPiecesUncounted},
    {kTernaryKind, "ternary", "BuildTernaryChart", "FormatTernaryChart", "DefaultTernaryParts", nullptr, 0, 0, 0, 17, 0x0080, 37, kNeedTriples, kMenuSymbols|kMenuShowValues, kPiecesEachCategory},
    {kOrgKind, "organization", "BuildOrgChart", "FormatOrgChart", "DefaultOrgParts", nullptr, 0, 0, 0, 7, 0x0040, 18, kNeedOutline, kMenuNoChartItems|kMenuNoLegend, kPiecesUncounted},
    {kXYZContourFillKind, "XYZ contour fill", "BuildXYZContourFillChart", "FormatXYZContourFillChart", "DefaultXYZContourFillParts", nullptr, 0, 0, 0, 9, 0x0200, 22, kNeedXYZPoints, 0, kPiecesUncounted},
    {kContourLineKind, "contour line", "BuildContourLineChart", "FormatContourLineChart", "DefaultContourLineParts", nullptr, 0, 0, 0, 8, 0x0100, 21, kNeedGrid, kMenuNoLegend, kPiecesUncounted},
    {kSurfaceLineKind, "surface line", "BuildSurfaceLineChart", "FormatSurfaceLineChart", "DefaultSurfaceLineParts", nullptr, 0, 0, 0, 13, 0x0021, 29, kNeedGrid, kMenuNoLegend, kPiecesUncounted},
    {kSurfaceFillKind, "surface fill", "BuildSurfaceFillChart", "FormatSurfaceFillChart", "DefaultSurfaceFillParts", nullptr, 0, 0, 0, 13, 0x0021, 28, kNeedGrid, 0, kPiecesUncounted},
    {kContourFillKind, "contour fill", "BuildContourFillChart", "FormatContourFillChart", "DefaultContourFillParts", nullptr, 0, 0, 0, 8, 0x0100, 20, kNeedGrid, 0, kPiecesUncounted},
    {kBulletKind, "none", nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 7, 0x0040, 19, kNeedNone, kMenuSymbols|kMenuNoLegend, kPiecesUncounted},
    {kMultiPieKind, "multiple pie", "BuildMultiPieChart", "FormatMultiPieChart", "DefaultMultiPieParts", nullptr, 0, 0, 0, 6, 0x0011, 17, kNeedColumnPerSeries, kMenuShowValues|kMenuDepth, kPiecesEachPoint},
    {kBubbleKind, "bubble", "BuildBubbleChart", "FormatBubbleChart", "DefaultBubbleParts", "BubbleScript", 0, 0, 0, 4, 0x0080, 13, kNeedTriples, kMenuShowValues, kPiecesEachCategory},
    {kTable2Kind, "table", "BuildTable2Chart", "FormatTable2Chart", "DefaultTable2Parts", nullptr, 0, 0, 0, 16, 0x000F, 35, kNeedColumnPerSeries, kMenuNoLegend, kPiecesEachPoint},
    {kSpiderKind, "spider", "BuildSpiderChart", "FormatSpiderChart", "DefaultSpiderParts", nullptr, 0, 0, 0, 17, 0x0080, 38, kNeedColumnPerSeries, kMenuSymbols|kMenuShowValues, kPiecesEachCategory},
    {kTernary2Kind, "ternary, second form", "BuildTernary2Chart", "FormatTernary2Chart", "DefaultTernary2Parts", nullptr, 0, kTernaryKind, kBuildVariant, 17, 0x0080, 39, kNeedPairs, kMenuSymbols|kMenuShowValues, kPiecesUncounted},
    {kVectorKind, "vector", "BuildVectorChart", "FormatVectorChart", "DefaultVectorParts", nullptr, 0, 0, 0, 17, 0x0080, 40, kNeedColumnPerSeries, kMenuNoLegend, kPiecesEachCategory},
    {kXYVectorKind, "X-Y vector", "BuildXYVectorChart", "FormatXYVectorChart", "DefaultXYVectorParts", nullptr, 0, kVectorKind, kBuildVariant, 17, 0x0080, 41, kNeedFourColumns, 0, kPiecesUncounted},
    {kWhiskerKind, "whisker", "BuildWhiskerChart", "FormatWhiskerChart", "DefaultWhiskerParts", "WhiskerScript", 0, 0, 0, 3, 0x0400, 42, kNeedFourColumns, 0, kPiecesUncounted},
    {kCandleKind, "candle", "BuildCandleChart", "FormatCandleChart", "DefaultCandleParts", "CandleScript", 0, kWhiskerKind, kBuildVariant, 3, 0x0400, 43, kNeedFourColumns, 0, kPiecesUncounted},
    {kMatrixSingleKind, "matrix, single", "BuildMatrixSingleChart", "FormatMatrixSingleChart", "DefaultMatrixSingleParts", nullptr, 0, kTable2Kind, kBuildFails, 0, 0x0080, 44, kNeedNone, 0, kPiecesUncounted},
    {kMatrixMultipleKind, "matrix, multiple", "BuildMatrixMultipleChart", "FormatMatrixMultipleChart", "DefaultMatrixMultipleParts", nullptr, 0, 0, kEmptyBuild|kEmptyFormat|kEmptyDefaults, 0, 0x0080, 45, kNeedNone, 0, kPiecesUncounted},
    {kHistogramKind, "histogram", "BuildHistogramChart", "FormatHistogramChart", "DefaultHistogramParts", "HistogramScript", 0, kColumnKind, 0, 10, 0x0410, 46, kNeedColumnPerSeries, kMenuShowValues|kMenuDepth, kPiecesUncounted},
    {kRTVectorKind, "radius-angle vector", "BuildRTVectorChart", "FormatRTVectorChart", "DefaultRTVectorParts", nullptr, 0, kVectorKind, kBuildVariant, 17, 0x0080, 47, kNeedPairs, kMenuNoLegend, kPiecesEachCategory},
    {kProbabilityKind, "probability", "BuildProbabilityChart", "FormatProbabilityChart", "DefaultProbabilityParts", nullptr, 0, 0, kEmptyBuild|kEmptyFormat|kEmptyDefaults, 0, 0x0080, 48, kNeedNone, 0, kPiecesUncounted},
    {kXYProbabilityKind, "X-Y probability", "BuildXYProbabilityChart", "FormatXYProbabilityChart", "DefaultXYProbabilityParts", nullptr, 0, 0, kEmptyBuild|kEmptyFormat|kEmptyDefaults, 0, 0x0080, 49, kNeedNone, 0, kPiecesUncounted},
    {kBoxKind, "box", "BuildBoxChart", "FormatBoxChart", "DefaultBoxParts", "BoxScript", 0, kWhiskerKind, kBuildVariant, 10, 0x0080, 50, kNeedTwoSeries, kMenuSymbols|kMenuNoLegend, kPiecesEachCategory},
    {kParetoKind, "Pareto", "BuildParetoChart", "FormatParetoChart", "DefaultParetoParts", "ParetoScript", 0, kColumnKind, 0, 10, 0x0410, 51, kNeedColumnPerSeries, kMenuShowValues|kMenuDepth|kMenuNoLegend, kPiecesUncounted},
    {kOgiveKind, "ogive", "BuildOgiveChart", "FormatOgiveChart", "DefaultOgiveParts", "OgiveScript", 0, kLineKind, 0, 10, 0x0080, 52, kNeedColumnPerSeries, kMenuDepth, kPiecesUncounted},
    {kQCVariableKind, "quality control, variable", "BuildQCVariableChart", "FormatQCVariableChart", "DefaultQCVariableParts", nullptr, 0, 0, kEmptyBuild|kQualityControl, 10, 0x0080, 53, kNeedTwoSeries, 0, kPiecesUncounted},
    {kQCXBarKind, "quality control, X-bar", "BuildQCXBarChart", "FormatQCXBarChart", "DefaultQCXBarParts", nullptr, 0, 0, kQualityControl, 10, 0x0000, 53, kNeedColumnPerSeries, kMenuNoChartItems|kMenuSymbols|kMenuShowValues|kMenuDepth|kMenuErrorBars, kPiecesEachCategory},
    {kQCRSKind, "quality control, R and S", "BuildQCRSChart", "FormatQCRSChart", "DefaultQCRSParts", nullptr, 0, 0, kQualityControl, 10, 0x0000, 53, kNeedColumnPerSeries, kMenuNoChartItems|kMenuSymbols|kMenuShowValues|kMenuDepth|kMenuErrorBars, kPiecesEachCategory},
    {kQCPKind, "quality control, p", "BuildQCPChart", "FormatQCPChart", "DefaultQCPParts", nullptr, 0, 0, kQualityControl, 10, 0x0080, 54, kNeedTwoSeries, kMenuSymbols|kMenuShowValues|kMenuDepth|kMenuErrorBars, kPiecesEachCategory},
    {kQCUCKind, "quality control, u and c", "BuildQCUCChart", "FormatQCUCChart", "DefaultQCUCParts", nullptr, 0, 0, kQualityControl, 10, 0x0080, 55, kNeedTwoSeries, kMenuSymbols|kMenuShowValues|kMenuDepth|kMenuErrorBars, kPiecesEachCategory},
    {kSurvivalKind, "survival", "BuildSurvivalChart", "FormatSurvivalChart", "DefaultSurvivalParts", "SurvivalScript", 0, 0, kEmptyBuild|kEmptyFormat, 10, 0x0012, 56, kNeedPairs, kMenuSymbols|kMenuShowValues|kMenuOverlay, kPiecesUncounted},
    {kXYColumnKind, "X-Y column", "BuildXYColumnChart", "FormatXYColumnChart", "DefaultXYColumnParts", "XYColumnScript", 0, 0, kEmptyBuild|kEmptyFormat, 1, 0x0080, 57, kNeedPairs, kMenuSymbols|kMenuShowValues|kMenuShowValuesOverlay|kMenuErrorBars|kMenuErrorBarOverlay|kMenuOverlay, kPiecesUncounted},
    {kColumnSegmentationKind, "column segmentation", "BuildColumnSegmentationChart", "FormatColumnSegmentationChart", "DefaultColumnSegmentationParts", "ColumnSegmentationScript", 0, 0, kEmptyBuild|kEmptyFormat, 1, 0x0800, 58, kNeedPairs, kMenuShowValues|kMenuShowValuesOverlay|kMenuDepth|kMenuErrorBars|kMenuErrorBarOverlay, kPiecesEachPoint},
    {kBarSegmentationKind, "bar segmentation", "BuildBarSegmentationChart", "FormatBarSegmentationChart", "DefaultBarSegmentationParts", "BarSegmentationScript", 0, 0, kEmptyBuild|kEmptyFormat, 2, 0x0800, 59, kNeedPairs, kMenuShowValues|kMenuShowValuesOverlay|kMenuDepth|kMenuErrorBars|kMenuErrorBarOverlay, kPiecesEachPoint},
    {kStackedColumnSegmentationKind, "stacked column segmentation", "BuildStackedColumnSegmentationChart", "FormatStackedColumnSegmentationChart", "DefaultStackedColumnSegmentationParts", "StackedColumnSegmentationScript", 0, 0, kEmptyBuild|kEmptyFormat, 1, 0x0800, 61, kNeedPairs, kMenuShowValues|kMenuShowValuesOverlay|kMenuDepth, kPiecesUncounted},
    {kStackedBarSegmentationKind, "stacked bar segmentation", "BuildStackedBarSegmentationChart", "FormatStackedBarSegmentationChart", "DefaultStackedBarSegmentationParts", "StackedBarSegmentationScript", 0, 0, kEmptyBuild|kEmptyFormat, 2, 0x0800, 60, kNeedPairs, kMenuShowValues|kMenuShowValuesOverlay|kMenuDepth, kPiecesUncounted},
    {kWaterfallKind, "waterfall", "BuildWaterfallChart", "FormatWaterfallChart", "DefaultWaterfallParts", nullptr, 0, 0, kEmptyBuild|kEmptyFormat, 5, 0x0000, 62, kNeedColumnPerSeries, 0, kPiecesUncounted},
    {kCakeKind, "cake", "BuildCakeChart", "FormatCakeChart", "DefaultCakeParts", "ColumnScript", 0, 0, kEmptyBuild|kEmptyFormat, 1, 0x0011, 63, kNeedColumnPerSeries, kMenuShowValues|kMenuShowValuesOverlay|kMenuDepth|kMenuOverlay, kPiecesEachPoint},
    {kStackedCakeKind, "stacked cake", "BuildStackedCakeChart", "FormatStackedCakeChart", "DefaultStackedCakeParts", "StackedColumnScript", 0, 0, kEmptyBuild|kEmptyFormat, 1, 0x0011, 64, kNeedColumnPerSeries, kMenuShowValues|kMenuShowValuesOverlay|kMenuDepth, kPiecesUncounted},
    {kFloatingColumnKind, "floating column", "BuildFloatingColumnChart", "FormatFloatingColumnChart", "DefaultFloatingColumnParts", "ColumnScript", 0, 0, kEmptyBuild|kEmptyFormat, 1, 0x1000, 65, kNeedPairs, kMenuShowValues|kMenuShowValuesOverlay|kMenuDepth|kMenuErrorBars|kMenuOverlay, kPiecesEachPoint},
    {kFloatingBarKind, "floating bar", "BuildFloatingBarChart", "FormatFloatingBarChart", "DefaultFloatingBarParts", "BarScript", 0, 0, kEmptyBuild|kEmptyFormat, 2, 0x1000, 66, kNeedPairs, kMenuShowValues|kMenuShowValuesOverlay|kMenuDepth|kMenuErrorBars|kMenuOverlay, kPiecesEachPoint},
    {kFloatingStackedColumnKind, "floating stacked column", "BuildFloatingStackedColumnChart", "FormatFloatingStackedColumnChart", "DefaultFloatingStackedColumnParts", "StackedColumnScript", 0, 0, 0, 1, 0x0080, 67, kNeedColumnPerSeries, kMenuShowValues|kMenuShowValuesOverlay|kMenuDepth|kMenuOverlay, kPiecesEachCategory},
    {kFloatingStackedBarKind, "floating stacked bar", "BuildFloatingStackedBarChart", "FormatFloatingStackedBarChart", "DefaultFloatingStackedBarParts", "StackedBarScript", 0, 0, 0, 2, 0x0080, 68, kNeedColumnPerSeries, kMenuShowValues|kMenuShowValuesOverlay|kMenuDepth|kMenuOverlay, kPiecesEachCategory},
    {kVolumeWhiskerKind, "volume whisker", "BuildVolumeWhiskerChart", "FormatVolumeWhiskerChart", "DefaultVolumeWhiskerParts", "VolumeWhiskerScript", 0, 0, 0, 3, 0x2000, 69, kNeedFiveColumns, 0, kPiecesUncounted},
    {kIntensityScatterKind, "intensity scatter", "BuildIntensityScatterChart", "FormatIntensityScatterChart", "DefaultIntensityScatterParts", "IntensityScatter1XNYScript", 0, kScatterKind, 0, 4, 0x0080, 70, kNeedSharedXWithZ, kMenuSymbols|kMenuShowValues|kMenuErrorBars, kPiecesUncounted},
    {kPairedIntensityScatterKind, "paired intensity scatter", "BuildPairedIntensityScatterChart", "FormatPairedIntensityScatterChart", "DefaultPairedIntensityScatterParts", "IntensityScatterScript", 0, kScatterKind, 0, 4, 0x0023, 71, kNeedTriples, kMenuSymbols|kMenuShowValues|kMenuErrorBars, kPiecesUncounted},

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
  gResolved.formatChart = FormatCharts(kind);
  gResolved.defaultParts = DefaultParts(kind);
  gResolved.build = BuildFunctions(kind);
  gResolved.resize = ResizeParts(kind);
  if (!gResolved.formatChart && !gResolved.defaultParts && !gResolved.build && !gResolved.resize) return nullptr;
  return &gResolved;
}

bool BuildsNothing(int16_t kind) {
  BuildChartProc build = BuildFunctions(kind);
  return !build || build == AnswerNothing;
}

bool ItIsAQCChart(int16_t kind) { return InRange(kind) && (kRows[kind].flags & kQualityControl); }
