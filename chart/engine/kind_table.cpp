// The chart-kind table and the procedures the kinds install.
#include "chart/engine/kind_table.h"

#include <algorithm>

namespace {

// clang-format off
const ChartKindRow kRows[kChartKindCount] = {
    {kNoChartKind, "none", nullptr, nullptr, nullptr, nullptr, kNoChartKind, kNoChartKind, 0, 0, 0x0000, 0, kNeedNone, 0, kPiecesUncounted, kAxesUnlisted, kFrameSquare, kNoChartKind, 0, 0, 0},
    {kBarKind, "bar", "BuildBarChart", "FormatBarChart", "DefaultBarParts", "BarScript", kNoChartKind, kNoChartKind, kTurnsLabels|kPictoTicks|kSeriesErrorBars|kLinkedTable, 2, 0x0011, 4, kNeedColumnPerSeries, kMenuShowValues|kMenuShowValuesOverlay|kMenuDepth|kMenuErrorBars|kMenuErrorBarOverlay|kMenuOverlay, kPiecesEachPoint, kAxesBar, kFrameWide, kNoChartKind, 0, 0, 0},
    {kColumnKind, "column", "BuildColumnChart", "FormatColumnChart", "DefaultColumnParts", "ColumnScript", kNoChartKind, kNoChartKind, kTurnsLabels|kPictoTicks|kSeriesErrorBars|kLinkedTable, 1, 0x0011, 1, kNeedColumnPerSeries, kMenuShowValues|kMenuShowValuesOverlay|kMenuDepth|kMenuErrorBars|kMenuErrorBarOverlay|kMenuOverlay, kPiecesEachPoint, kAxesColumn, kFrameWide, kNoChartKind, 0, 0, 0},
    {kLineKind, "line", "BuildLineChart", "FormatLineChart", "DefaultLineParts", "LineScript", kNoChartKind, kNoChartKind, kTurnsLabels|kPictoTicks|kSeriesErrorBars|kLinkedTable, 3, 0x0011, 7, kNeedColumnPerSeries, kMenuSymbols|kMenuSymbolOverlay|kMenuShowValues|kMenuShowValuesOverlay|kMenuDepth|kMenuErrorBars|kMenuErrorBarOverlay|kMenuCurveFit|kMenuOverlay, kPiecesUncounted, kAxesColumn, kFrameWide, kNoChartKind, 0, 0, 0},
    {kAreaKind, "area", "BuildAreaChart", "FormatAreaChart", "DefaultAreaParts", "AreaScript", kNoChartKind, kNoChartKind, kTurnsLabels|kPictoTicks|kLinkedTable, 5, 0x0011, 14, kNeedTwoRows, kMenuDepth|kMenuOverlay, kPiecesUncounted, kAxesColumn, kFrameWide, kNoChartKind, 0, 0, 0},
    {k3DColumnKind, "3-D column", "Build3DColumnChart", "Format3DColumnChart", "Default3DColumnParts", nullptr, kNoChartKind, kNoChartKind, 0, 12, 0x0021, 26, kNeedColumnPerSeries, 0, kPiecesEachPoint, kAxes3D, kFrameSquare, kNoChartKind, 0, 0, 0},
    {k3DLineKind, "3-D line", "Build3DLineChart", "Format3DLineChart", "Default3DLineParts", nullptr, kNoChartKind, kNoChartKind, 0, 12, 0x0021, 25, kNeedColumnPerSeries, 0, kPiecesEachCategory, kAxes3D, kFrameSquare, kNoChartKind, 0, 0, 0},
    {k3DRibbonKind, "3-D ribbon", "Build3DRibbonChart", "Format3DRibbonChart", "Default3DRibbonParts", nullptr, kNoChartKind, kNoChartKind, 0, 12, 0x0021, 24, kNeedColumnPerSeries, 0, kPiecesEachCategory, kAxes3D, kFrameSquare, kNoChartKind, 0, 0, 0},
    {k3DWireFrameKind, "3-D wire frame", "Build3DWireFrameChart", "Format3DWireFrameChart", "Default3DWireFrameParts", nullptr, kNoChartKind, kNoChartKind, 0, 13, 0x0021, 27, kNeedTwoSeries, 0, kPiecesEachCategory, kAxes3D, kFrameSquare, kNoChartKind, 0, 0, 0},
    {kScatterKind, "scatter", "BuildScatterChart", "FormatScatterChart", "DefaultScatterParts", "ScatterScript", kNoChartKind, kNoChartKind, kTurnsLabels|kPictoTicks|kSeriesErrorBars, 4, 0x0012, 11, kNeedPairs, kMenuSymbols|kMenuSymbolOverlay|kMenuShowValues|kMenuShowValuesOverlay|kMenuErrorBars|kMenuErrorBarOverlay|kMenuCurveFit|kMenuOverlay, kPiecesUncounted, kAxesScatter, kFrameNarrow, kNoChartKind, 67, 70, 0},
    {kHiLoKind, "high-low", "BuildHiLoChart", "FormatHiLoChart", "DefaultHiLoParts", "HiLoScript", kNoChartKind, kNoChartKind, kTurnsLabels|kPictoTicks, 3, 0x0080, 5, kNeedPairs, kMenuSymbols|kMenuSymbolOverlay|kMenuOverlay, kPiecesEachCategory, kAxesColumn, kFrameWide, kNoChartKind, 0, 0, 0},
    {kPieKind, "pie", "BuildPieChart", "FormatPieChart", "DefaultPieParts", nullptr, kNoChartKind, kNoChartKind, kKeepsCrossings|kRoundFrame, 6, 0x0011, 15, kNeedColumnPerSeries, kMenuShowValues|kMenuDepth, kPiecesEachPoint, kAxesNone, kFrameNarrow, kNoChartKind, 0, 0, 0},
    {kReservedKind12, "none", nullptr, nullptr, nullptr, nullptr, kNoChartKind, kNoChartKind, kColourScale, 0, 0x0000, 0, kNeedNone, 0, kPiecesUncounted, kAxes3D, kFrameSquare, kNoChartKind, 0, 0, 0},
    {kReservedKind13, "none", nullptr, nullptr, nullptr, nullptr, kNoChartKind, kNoChartKind, kTurnsLabels|kColourScale, 0, 0x0000, 0, kNeedNone, 0, kPiecesUncounted, kAxesReserved13, kFrameSquare, kNoChartKind, 0, 0, 0},
    {kStepKind, "step", "BuildStepChart", "FormatStepChart", "DefaultStepParts", "StepScript", kNoChartKind, kNoChartKind, kTurnsLabels|kPictoTicks|kSeriesErrorBars|kLinkedTable, 3, 0x0011, 8, kNeedColumnPerSeries, kMenuSymbols|kMenuSymbolOverlay|kMenuShowValues|kMenuShowValuesOverlay|kMenuDepth|kMenuErrorBars|kMenuErrorBarOverlay|kMenuCurveFit|kMenuOverlay, kPiecesUncounted, kAxesColumn, kFrameWide, kNoChartKind, 0, 0, 0},
    {kReservedKind15, "none", nullptr, nullptr, nullptr, nullptr, kNoChartKind, kNoChartKind, kKeepsCrossings, 0, 0x0000, 0, kNeedNone, 0, kPiecesUncounted, kAxesNone, kFrameSquare, kNoChartKind, 0, 0, 0},
    {k3DScatterKind, "3-D scatter", "Build3DScatterChart", "Format3DScatterChart", "Default3DScatterParts", nullptr, kNoChartKind, kNoChartKind, 0, 14, 0x0023, 30, kNeedTriples, kMenuSymbols, kPiecesEachCategory, kAxesXYZ, kFrameSquare, kNoChartKind, 0, 0, 0},
    {kStackedBarKind, "stacked bar", "BuildStackedBarChart", "FormatStackedBarChart", "DefaultStackedBarParts", "StackedBarScript", kNoChartKind, kNoChartKind, kTurnsLabels|kPictoTicks|kLinkedTable, 2, 0x0011, 3, kNeedColumnPerSeries, kMenuShowValues|kMenuShowValuesOverlay|kMenuDepth|kMenuOverlay, kPiecesEachPoint, kAxesBar, kFrameWide, kBarKind, 0, 0, 0},
    {kStackedColumnKind, "stacked column", "BuildStackedColumnChart", "FormatStackedColumnChart", "DefaultStackedColumnParts", "StackedColumnScript", kNoChartKind, kNoChartKind, kTurnsLabels|kPictoTicks|kLinkedTable, 1, 0x0011, 2, kNeedColumnPerSeries, kMenuShowValues|kMenuShowValuesOverlay|kMenuDepth|kMenuOverlay, kPiecesEachPoint, kAxesColumn, kFrameWide, kColumnKind, 0, 0, 0},
    {kStackedPieKind, "stacked pie", "BuildStackedPieChart", "FormatStackedPieChart", "DefaultStackedPieParts", nullptr, kNoChartKind, kNoChartKind, kKeepsCrossings|kRoundFrame, 6, 0x0011, 16, kNeedColumnPerSeries, kMenuShowValues, kPiecesEachPoint, kAxesNone, kFrameNarrow, kNoChartKind, 0, 0, 0},
    {kRangeKind, "range", "BuildRangeChart", "FormatRangeChart", "DefaultRangeParts", "RangeScript", kNoChartKind, kNoChartKind, kTurnsLabels|kPictoTicks, 3, 0x0013, 6, kNeedTriples, kMenuSymbols|kMenuSymbolOverlay|kMenuOverlay, kPiecesEachCategory, kAxesColumn, kFrameWide, kNoChartKind, 0, 0, 0},
    {kTimeLineKind, "time line", "BuildTimeLineChart", "FormatTimeLineChart", "DefaultTimeLineParts", nullptr, kNoChartKind, kNoChartKind, kKeepsCrossings|kFixedAxes, 16, 0x0080, 34, kNeedPairs, 0, kPiecesEachCategory, kAxesTimeLine, kFrameTall, kNoChartKind, 0, 0, 0},
    {kPolarKind, "polar", "BuildPolarChart", "FormatPolarChart", "DefaultPolarParts", nullptr, kNoChartKind, kNoChartKind, kRoundFrame|kFixedAxes, 17, 0x0080, 36, kNeedPairs, kMenuSymbols|kMenuShowValues, kPiecesUncounted, kAxesPolar, kFrameNarrow, kNoChartKind, 0, 0, 0},
    {k3DScatterLineKind, "3-D scatter line", "Build3DScatterLineChart", "Format3DScatterLineChart", "Default3DScatterLineParts", nullptr, kNoChartKind, kNoChartKind, 0, 14, 0x0023, 31, kNeedTriples, 0, kPiecesUncounted, kAxesXYZ, kFrameSquare, kNoChartKind, 0, 0, 0},
    {kXYZContourLineKind, "XYZ contour line", "BuildXYZContourLineChart", "FormatXYZContourLineChart", "DefaultXYZContourLineParts", nullptr, kNoChartKind, kNoChartKind, kTurnsLabels|kPictoTicks, 9, 0x0200, 23, kNeedXYZPoints, kMenuSymbols|kMenuShowValues|kMenuNoLegend, kPiecesUncounted, kAxesXYZ, kFrameSquare, kNoChartKind, 0, 0, 0x12198},
    {kXYZSurfaceLineKind, "XYZ surface line", "BuildXYZSurfaceLineChart", "FormatXYZSurfaceLineChart", "DefaultXYZSurfaceLineParts", nullptr, kNoChartKind, kNoChartKind, 0, 14, 0x0023, 33, kNeedXYZPoints, kMenuNoLegend, kPiecesUncounted, kAxesXYZ, kFrameSquare, kNoChartKind, 80, 0, 0},
    {kScatter1XnYKind, "scatter, one X and n Y", "BuildScatter1XnYChart", "FormatScatter1XnYChart", "DefaultScatter1XnYChartParts", "Scatter1XNYScript", kScatterKind, kScatterKind, kTurnsLabels|kPictoTicks|kSeriesErrorBars, 4, 0x0014, 10, kNeedSharedX, kMenuSymbols|kMenuSymbolOverlay|kMenuShowValues|kMenuShowValuesOverlay|kMenuErrorBars|kMenuErrorBarOverlay|kMenuCurveFit|kMenuOverlay, kPiecesUncounted, kAxesScatter, kFrameNarrow, kNoChartKind, 23, 3, 0},
    {kScatterLineKind, "scatter line", "BuildScatterLineChart", "FormatScatterLineChart", "DefaultScatterLineChartParts", "ScatterLineScript", kScatterKind, kScatterKind, kTurnsLabels|kPictoTicks|kSeriesErrorBars, 4, 0x0012, 12, kNeedPairs, kMenuSymbols|kMenuSymbolOverlay|kMenuShowValues|kMenuShowValuesOverlay|kMenuErrorBars|kMenuErrorBarOverlay|kMenuCurveFit|kMenuOverlay, kPiecesUncounted, kAxesScatter, kFrameNarrow, kNoChartKind, 69, 72, 0},
    {kScatterLine1XnYKind, "scatter line, one X and n Y", "BuildScatterLine1XnYChart", "FormatScatterLine1XnYChart", "DefaultScatterLine1XnYChartParts", "ScatterLine1XNYScript", kScatterKind, kScatterKind, kTurnsLabels|kPictoTicks|kSeriesErrorBars, 4, 0x0014, 9, kNeedSharedX, kMenuSymbols|kMenuSymbolOverlay|kMenuShowValues|kMenuShowValuesOverlay|kMenuErrorBars|kMenuErrorBarOverlay|kMenuCurveFit|kMenuOverlay, kPiecesUncounted, kAxesScatter, kFrameNarrow, kNoChartKind, 68, 71, 0},
    {kXYZSurfaceFillKind, "XYZ surface fill", "BuildXYZSurfaceFillChart", "FormatXYZSurfaceFillChart", "DefaultXYZSurfaceFillParts", nullptr, kNoChartKind, kNoChartKind, kColourScale, 14, 0x0023, 32, kNeedXYZPoints, 0, kPiecesUncounted, kAxesXYZ, kFrameSquare, kNoChartKind, 81, 0, 0},
    {kTernaryKind, "ternary", "BuildTernaryChart", "FormatTernaryChart", "DefaultTernaryParts", nullptr, kNoChartKind, kNoChartKind, kRoundFrame|kFixedAxes, 17, 0x0080, 37, kNeedTriples, kMenuSymbols|kMenuShowValues, kPiecesEachCategory, kAxesTernary, kFrameNarrow, kNoChartKind, 0, 0, 0},
    {kOrgKind, "organization", "BuildOrgChart", "FormatOrgChart", "DefaultOrgParts", nullptr, kNoChartKind, kNoChartKind, kKeepsCrossings, 7, 0x0040, 18, kNeedOutline, kMenuNoChartItems|kMenuNoLegend, kPiecesUncounted, kAxesNone, kFrameSmallSquare, kNoChartKind, 0, 0, 0},
    {kXYZContourFillKind, "XYZ contour fill", "BuildXYZContourFillChart", "FormatXYZContourFillChart", "DefaultXYZContourFillParts", nullptr, kNoChartKind, kNoChartKind, kTurnsLabels|kPictoTicks|kColourScale, 9, 0x0200, 22, kNeedXYZPoints, 0, kPiecesUncounted, kAxesXYZ, kFrameSquare, kNoChartKind, 0, 0, 0x10188},
    {kContourLineKind, "contour line", "BuildContourLineChart", "FormatContourLineChart", "DefaultContourLineParts", nullptr, kNoChartKind, kNoChartKind, kTurnsLabels|kPictoTicks, 8, 0x0100, 21, kNeedGrid, kMenuNoLegend, kPiecesUncounted, kAxesContour, kFrameWide, kNoChartKind, 0, 0, 0x2008},
    {kSurfaceLineKind, "surface line", "BuildSurfaceLineChart", "FormatSurfaceLineChart", "DefaultSurfaceLineParts", nullptr, kNoChartKind, kNoChartKind, 0, 13, 0x0021, 29, kNeedGrid, kMenuNoLegend, kPiecesUncounted, kAxesSurface, kFrameSquare, kNoChartKind, 78, 0, 0},
    {kSurfaceFillKind, "surface fill", "BuildSurfaceFillChart", "FormatSurfaceFillChart", "DefaultSurfaceFillParts", nullptr, kNoChartKind, kNoChartKind, kColourScale, 13, 0x0021, 28, kNeedGrid, 0, kPiecesUncounted, kAxesSurface, kFrameSquare, kNoChartKind, 79, 0, 0},
    {kContourFillKind, "contour fill", "BuildContourFillChart", "FormatContourFillChart", "DefaultContourFillParts", nullptr, kNoChartKind, kNoChartKind, kTurnsLabels|kPictoTicks|kColourScale, 8, 0x0100, 20, kNeedGrid, 0, kPiecesUncounted, kAxesContour, kFrameWide, kNoChartKind, 0, 0, 0x8},
    {kBulletKind, "none", nullptr, nullptr, nullptr, nullptr, kNoChartKind, kNoChartKind, kKeepsCrossings, 7, 0x0040, 19, kNeedNone, kMenuSymbols|kMenuNoLegend, kPiecesUncounted, kAxesNone, kFrameTall, kNoChartKind, 0, 0, 0},
    {kMultiPieKind, "multiple pie", "BuildMultiPieChart", "FormatMultiPieChart", "DefaultMultiPieParts", nullptr, kNoChartKind, kNoChartKind, kKeepsCrossings, 6, 0x0011, 17, kNeedColumnPerSeries, kMenuShowValues|kMenuDepth, kPiecesEachPoint, kAxesNone, kFrameSmallSquare, kNoChartKind, 0, 0, 0},
    {kBubbleKind, "bubble", "BuildBubbleChart", "FormatBubbleChart", "DefaultBubbleParts", "BubbleScript", kNoChartKind, kNoChartKind, kTurnsLabels|kPictoTicks|kSizeLegend, 4, 0x0080, 13, kNeedTriples, kMenuShowValues, kPiecesEachCategory, kAxesBubble, kFrameSquare, kNoChartKind, 0, 0, 0},
    {kTable2Kind, "table", "BuildTable2Chart", "FormatTable2Chart", "DefaultTable2Parts", nullptr, kNoChartKind, kNoChartKind, kKeepsCrossings, 16, 0x000F, 35, kNeedColumnPerSeries, kMenuNoLegend, kPiecesEachPoint, kAxesNone, kFrameSquare, kNoChartKind, 0, 0, 0},
    {kSpiderKind, "spider", "BuildSpiderChart", "FormatSpiderChart", "DefaultSpiderParts", nullptr, kNoChartKind, kNoChartKind, kKeepsCrossings|kRoundFrame|kFixedAxes, 17, 0x0080, 38, kNeedColumnPerSeries, kMenuSymbols|kMenuShowValues, kPiecesEachCategory, kAxesNone, kFrameNarrow, kNoChartKind, 0, 0, 0},
    {kTernary2Kind, "ternary, second form", "BuildTernary2Chart", "FormatTernary2Chart", "DefaultTernary2Parts", nullptr, kNoChartKind, kTernaryKind, kBuildVariant|kRoundFrame|kFixedAxes, 17, 0x0080, 39, kNeedPairs, kMenuSymbols|kMenuShowValues, kPiecesUncounted, kAxesTernary, kFrameNarrow, kNoChartKind, 0, 0, 0},
    {kVectorKind, "vector", "BuildVectorChart", "FormatVectorChart", "DefaultVectorParts", nullptr, kNoChartKind, kNoChartKind, kTurnsLabels, 17, 0x0080, 40, kNeedColumnPerSeries, kMenuNoLegend, kPiecesEachCategory, kAxesVector, kFrameSquare, kNoChartKind, 0, 0, 0},
    {kXYVectorKind, "X-Y vector", "BuildXYVectorChart", "FormatXYVectorChart", "DefaultXYVectorParts", nullptr, kNoChartKind, kVectorKind, kBuildVariant|kTurnsLabels|kSizeLegend, 17, 0x0080, 41, kNeedFourColumns, 0, kPiecesUncounted, kAxesXYVector, kFrameSquare, kNoChartKind, 0, 0, 0},
    {kWhiskerKind, "whisker", "BuildWhiskerChart", "FormatWhiskerChart", "DefaultWhiskerParts", "WhiskerScript", kNoChartKind, kNoChartKind, kTurnsLabels, 3, 0x0400, 42, kNeedFourColumns, 0, kPiecesUncounted, kAxesColumn, kFrameSquare, kNoChartKind, 0, 0, 0},
    {kCandleKind, "candle", "BuildCandleChart", "FormatCandleChart", "DefaultCandleParts", "CandleScript", kNoChartKind, kWhiskerKind, kBuildVariant|kTurnsLabels, 3, 0x0400, 43, kNeedFourColumns, 0, kPiecesUncounted, kAxesColumn, kFrameSquare, kNoChartKind, 0, 0, 0},
    {kMatrixSingleKind, "matrix, single", "BuildMatrixSingleChart", "FormatMatrixSingleChart", "DefaultMatrixSingleParts", nullptr, kNoChartKind, kTable2Kind, kBuildFails|kTurnsLabels, 0, 0x0080, 44, kNeedNone, 0, kPiecesUncounted, kAxesNone, kFrameSquare, kNoChartKind, 0, 0, 0},
    {kMatrixMultipleKind, "matrix, multiple", "BuildMatrixMultipleChart", "FormatMatrixMultipleChart", "DefaultMatrixMultipleParts", nullptr, kNoChartKind, kNoChartKind, kEmptyBuild|kEmptyFormat|kEmptyDefaults|kTurnsLabels, 0, 0x0080, 45, kNeedNone, 0, kPiecesUncounted, kAxesNone, kFrameSquare, kNoChartKind, 0, 0, 0},
    {kHistogramKind, "histogram", "BuildHistogramChart", "FormatHistogramChart", "DefaultHistogramParts", "HistogramScript", kNoChartKind, kColumnKind, kTurnsLabels|kPictoTicks, 10, 0x0410, 46, kNeedColumnPerSeries, kMenuShowValues|kMenuDepth, kPiecesUncounted, kAxesColumn, kFrameSquare, kNoChartKind, 0, 0, 0},
    {kRTVectorKind, "radius-angle vector", "BuildRTVectorChart", "FormatRTVectorChart", "DefaultRTVectorParts", nullptr, kNoChartKind, kVectorKind, kBuildVariant|kTurnsLabels|kSizeLegend, 17, 0x0080, 47, kNeedPairs, kMenuNoLegend, kPiecesEachCategory, kAxesVector, kFrameSquare, kNoChartKind, 0, 0, 0},
    {kProbabilityKind, "probability", "BuildProbabilityChart", "FormatProbabilityChart", "DefaultProbabilityParts", nullptr, kNoChartKind, kNoChartKind, kEmptyBuild|kEmptyFormat|kEmptyDefaults|kTurnsLabels, 0, 0x0080, 48, kNeedNone, 0, kPiecesUncounted, kAxesColumn, kFrameSquare, kNoChartKind, 0, 0, 0},
    {kXYProbabilityKind, "X-Y probability", "BuildXYProbabilityChart", "FormatXYProbabilityChart", "DefaultXYProbabilityParts", nullptr, kNoChartKind, kNoChartKind, kEmptyBuild|kEmptyFormat|kEmptyDefaults|kTurnsLabels, 0, 0x0080, 49, kNeedNone, 0, kPiecesUncounted, kAxesScatter, kFrameSquare, kNoChartKind, 0, 0, 0},
    {kBoxKind, "box", "BuildBoxChart", "FormatBoxChart", "DefaultBoxParts", "BoxScript", kNoChartKind, kWhiskerKind, kBuildVariant|kTurnsLabels|kPictoTicks, 10, 0x0080, 50, kNeedTwoSeries, kMenuSymbols|kMenuNoLegend, kPiecesEachCategory, kAxesColumn, kFrameSquare, kNoChartKind, 0, 0, 0},
    {kParetoKind, "Pareto", "BuildParetoChart", "FormatParetoChart", "DefaultParetoParts", "ParetoScript", kNoChartKind, kColumnKind, kTurnsLabels|kPictoTicks, 10, 0x0410, 51, kNeedColumnPerSeries, kMenuShowValues|kMenuDepth|kMenuNoLegend, kPiecesUncounted, kAxesColumn, kFrameSquare, kNoChartKind, 0, 0, 0},
    {kOgiveKind, "ogive", "BuildOgiveChart", "FormatOgiveChart", "DefaultOgiveParts", "OgiveScript", kNoChartKind, kLineKind, kTurnsLabels|kPictoTicks, 10, 0x0080, 52, kNeedColumnPerSeries, kMenuDepth, kPiecesUncounted, kAxesColumn, kFrameSquare, kNoChartKind, 0, 0, 0},
    {kQCVariableKind, "quality control, variable", "BuildQCVariableChart", "FormatQCVariableChart", "DefaultQCVariableParts", nullptr, kNoChartKind, kNoChartKind, kEmptyBuild|kQualityControl|kTurnsLabels, 10, 0x0080, 53, kNeedTwoSeries, 0, kPiecesUncounted, kAxesColumn, kFrameLong, kNoChartKind, 0, 0, 0},
    {kQCXBarKind, "quality control, X-bar", "BuildQCXBarChart", "FormatQCXBarChart", "DefaultQCXBarParts", nullptr, kNoChartKind, kNoChartKind, kQualityControl|kTurnsLabels|kPictoTicks, 10, 0x0000, 53, kNeedColumnPerSeries, kMenuNoChartItems|kMenuSymbols|kMenuShowValues|kMenuDepth|kMenuErrorBars, kPiecesEachCategory, kAxesColumn, kFrameWide, kNoChartKind, 0, 0, 0},
    {kQCRSKind, "quality control, R and S", "BuildQCRSChart", "FormatQCRSChart", "DefaultQCRSParts", nullptr, kNoChartKind, kNoChartKind, kQualityControl|kTurnsLabels|kPictoTicks, 10, 0x0000, 53, kNeedColumnPerSeries, kMenuNoChartItems|kMenuSymbols|kMenuShowValues|kMenuDepth|kMenuErrorBars, kPiecesEachCategory, kAxesColumn, kFrameWide, kNoChartKind, 0, 0, 0},
    {kQCPKind, "quality control, p", "BuildQCPChart", "FormatQCPChart", "DefaultQCPParts", nullptr, kNoChartKind, kNoChartKind, kQualityControl|kTurnsLabels|kPictoTicks, 10, 0x0080, 54, kNeedTwoSeries, kMenuSymbols|kMenuShowValues|kMenuDepth|kMenuErrorBars, kPiecesEachCategory, kAxesColumn, kFrameWide, kNoChartKind, 0, 0, 0},
    {kQCUCKind, "quality control, u and c", "BuildQCUCChart", "FormatQCUCChart", "DefaultQCUCParts", nullptr, kNoChartKind, kNoChartKind, kQualityControl|kTurnsLabels|kPictoTicks, 10, 0x0080, 55, kNeedTwoSeries, kMenuSymbols|kMenuShowValues|kMenuDepth|kMenuErrorBars, kPiecesEachCategory, kAxesColumn, kFrameWide, kNoChartKind, 0, 0, 0},
    {kSurvivalKind, "survival", "BuildSurvivalChart", "FormatSurvivalChart", "DefaultSurvivalParts", "SurvivalScript", kNoChartKind, kNoChartKind, kEmptyBuild|kEmptyFormat|kTurnsLabels|kPictoTicks, 10, 0x0012, 56, kNeedPairs, kMenuSymbols|kMenuShowValues|kMenuOverlay, kPiecesUncounted, kAxesScatter, kFrameNarrow, kNoChartKind, 0, 0, 0},
    {kXYColumnKind, "X-Y column", "BuildXYColumnChart", "FormatXYColumnChart", "DefaultXYColumnParts", "XYColumnScript", kNoChartKind, kNoChartKind, kEmptyBuild|kEmptyFormat|kTurnsLabels|kPictoTicks, 1, 0x0080, 57, kNeedPairs, kMenuSymbols|kMenuShowValues|kMenuShowValuesOverlay|kMenuErrorBars|kMenuErrorBarOverlay|kMenuOverlay, kPiecesUncounted, kAxesScatter, kFrameNarrow, kNoChartKind, 0, 0, 0},
    {kColumnSegmentationKind, "column segmentation", "BuildColumnSegmentationChart", "FormatColumnSegmentationChart", "DefaultColumnSegmentationParts", "ColumnSegmentationScript", kNoChartKind, kNoChartKind, kEmptyBuild|kEmptyFormat|kTurnsLabels|kPictoTicks|kSizeLegend|kSeriesErrorBars, 1, 0x0800, 58, kNeedPairs, kMenuShowValues|kMenuShowValuesOverlay|kMenuDepth|kMenuErrorBars|kMenuErrorBarOverlay, kPiecesEachPoint, kAxesColumnSegments, kFrameWide, kNoChartKind, 0, 0, 0},
    {kBarSegmentationKind, "bar segmentation", "BuildBarSegmentationChart", "FormatBarSegmentationChart", "DefaultBarSegmentationParts", "BarSegmentationScript", kNoChartKind, kNoChartKind, kEmptyBuild|kEmptyFormat|kTurnsLabels|kPictoTicks|kSizeLegend|kSeriesErrorBars, 2, 0x0800, 59, kNeedPairs, kMenuShowValues|kMenuShowValuesOverlay|kMenuDepth|kMenuErrorBars|kMenuErrorBarOverlay, kPiecesEachPoint, kAxesBarSegments, kFrameWide, kNoChartKind, 0, 0, 0},
    {kStackedColumnSegmentationKind, "stacked column segmentation", "BuildStackedColumnSegmentationChart", "FormatStackedColumnSegmentationChart", "DefaultStackedColumnSegmentationParts", "StackedColumnSegmentationScript", kNoChartKind, kNoChartKind, kEmptyBuild|kEmptyFormat|kTurnsLabels|kPictoTicks|kSizeLegend, 1, 0x0800, 61, kNeedPairs, kMenuShowValues|kMenuShowValuesOverlay|kMenuDepth, kPiecesUncounted, kAxesColumnSegments, kFrameWide, kColumnSegmentationKind, 0, 0, 0},
    {kStackedBarSegmentationKind, "stacked bar segmentation", "BuildStackedBarSegmentationChart", "FormatStackedBarSegmentationChart", "DefaultStackedBarSegmentationParts", "StackedBarSegmentationScript", kNoChartKind, kNoChartKind, kEmptyBuild|kEmptyFormat|kTurnsLabels|kPictoTicks|kSizeLegend, 2, 0x0800, 60, kNeedPairs, kMenuShowValues|kMenuShowValuesOverlay|kMenuDepth, kPiecesUncounted, kAxesBarSegments, kFrameWide, kBarSegmentationKind, 0, 0, 0},
    {kWaterfallKind, "waterfall", "BuildWaterfallChart", "FormatWaterfallChart", "DefaultWaterfallParts", nullptr, kNoChartKind, kNoChartKind, kEmptyBuild|kEmptyFormat|kTurnsLabels|kPictoTicks, 5, 0x0000, 62, kNeedColumnPerSeries, 0, kPiecesUncounted, kAxesScatter, kFrameNarrow, kNoChartKind, 0, 0, 0},
    {kCakeKind, "cake", "BuildCakeChart", "FormatCakeChart", "DefaultCakeParts", "ColumnScript", kNoChartKind, kNoChartKind, kEmptyBuild|kEmptyFormat|kTurnsLabels|kPictoTicks|kLinkedTable, 1, 0x0011, 63, kNeedColumnPerSeries, kMenuShowValues|kMenuShowValuesOverlay|kMenuDepth|kMenuOverlay, kPiecesEachPoint, kAxesColumn, kFrameWide, kNoChartKind, 0, 0, 0},
    {kStackedCakeKind, "stacked cake", "BuildStackedCakeChart", "FormatStackedCakeChart", "DefaultStackedCakeParts", "StackedColumnScript", kNoChartKind, kNoChartKind, kEmptyBuild|kEmptyFormat|kTurnsLabels|kPictoTicks|kLinkedTable, 1, 0x0011, 64, kNeedColumnPerSeries, kMenuShowValues|kMenuShowValuesOverlay|kMenuDepth, kPiecesUncounted, kAxesColumn, kFrameWide, kNoChartKind, 0, 0, 0},
    {kFloatingColumnKind, "floating column", "BuildFloatingColumnChart", "FormatFloatingColumnChart", "DefaultFloatingColumnParts", "ColumnScript", kNoChartKind, kNoChartKind, kEmptyBuild|kEmptyFormat|kTurnsLabels|kPictoTicks|kSeriesErrorBars, 1, 0x1000, 65, kNeedPairs, kMenuShowValues|kMenuShowValuesOverlay|kMenuDepth|kMenuErrorBars|kMenuOverlay, kPiecesEachPoint, kAxesColumn, kFrameWide, kNoChartKind, 0, 0, 0},
    {kFloatingBarKind, "floating bar", "BuildFloatingBarChart", "FormatFloatingBarChart", "DefaultFloatingBarParts", "BarScript", kNoChartKind, kNoChartKind, kEmptyBuild|kEmptyFormat|kTurnsLabels|kPictoTicks|kSeriesErrorBars, 2, 0x1000, 66, kNeedPairs, kMenuShowValues|kMenuShowValuesOverlay|kMenuDepth|kMenuErrorBars|kMenuOverlay, kPiecesEachPoint, kAxesBar, kFrameWide, kNoChartKind, 0, 0, 0},
    {kFloatingStackedColumnKind, "floating stacked column", "BuildFloatingStackedColumnChart", "FormatFloatingStackedColumnChart", "DefaultFloatingStackedColumnParts", "StackedColumnScript", kNoChartKind, kNoChartKind, kTurnsLabels|kPictoTicks|kLinkedTable, 1, 0x0080, 67, kNeedColumnPerSeries, kMenuShowValues|kMenuShowValuesOverlay|kMenuDepth|kMenuOverlay, kPiecesEachCategory, kAxesColumn, kFrameWide, kNoChartKind, 0, 0, 0},
    {kFloatingStackedBarKind, "floating stacked bar", "BuildFloatingStackedBarChart", "FormatFloatingStackedBarChart", "DefaultFloatingStackedBarParts", "StackedBarScript", kNoChartKind, kNoChartKind, kTurnsLabels|kPictoTicks|kLinkedTable, 2, 0x0080, 68, kNeedColumnPerSeries, kMenuShowValues|kMenuShowValuesOverlay|kMenuDepth|kMenuOverlay, kPiecesEachCategory, kAxesBar, kFrameWide, kNoChartKind, 0, 0, 0},
    {kVolumeWhiskerKind, "volume whisker", "BuildVolumeWhiskerChart", "FormatVolumeWhiskerChart", "DefaultVolumeWhiskerParts", "VolumeWhiskerScript", kNoChartKind, kNoChartKind, kTurnsLabels, 3, 0x2000, 69, kNeedFiveColumns, 0, kPiecesUncounted, kAxesColumn, kFrameSquare, kNoChartKind, 0, 0, 0},
    {kIntensityScatterKind, "intensity scatter", "BuildIntensityScatterChart", "FormatIntensityScatterChart", "DefaultIntensityScatterParts", "IntensityScatter1XNYScript", kNoChartKind, kScatterKind, kTurnsLabels|kPictoTicks|kColourScale, 4, 0x0080, 70, kNeedSharedXWithZ, kMenuSymbols|kMenuShowValues|kMenuErrorBars, kPiecesUncounted, kAxesIntensity, kFrameNarrow, kNoChartKind, 176, 0, 0},
    {kPairedIntensityScatterKind, "paired intensity scatter", "BuildPairedIntensityScatterChart", "FormatPairedIntensityScatterChart", "DefaultPairedIntensityScatterParts", "IntensityScatterScript", kNoChartKind, kScatterKind, kTurnsLabels|kPictoTicks|kColourScale, 4, 0x0023, 71, kNeedTriples, kMenuSymbols|kMenuShowValues|kMenuErrorBars, kPiecesUncounted, kAxesIntensity, kFrameNarrow, kNoChartKind, 176, 0, 0},

};
// clang-format on

ChartKindEntry gInstalled[kChartKindCount];
ChartKindEntry gResolved;

int16_t AnswerNothing() { return 0; }
int16_t AnswerBadKind() { return kChartBadKind; }
int16_t NoDefaults(FormatRequest*) { return 0; }

bool InRange(ChartKind kind) { return StoredChartKind(kind) >= 1 && StoredChartKind(kind) < kChartKindCount; }

}  // namespace

const ChartKindRow* ChartKindRowOf(ChartKind kind) {
  return StoredChartKind(kind) >= 0 && StoredChartKind(kind) < kChartKindCount ? &kRows[KindIndex(kind)] : nullptr;
}

void SetChartKindEntry(ChartKind kind, const ChartKindEntry* entry) {
  if (InRange(kind)) gInstalled[KindIndex(kind)] = entry ? *entry : ChartKindEntry{};
}

BuildChartProc BuildFunctions(ChartKind kind) {
  if (!InRange(kind)) return nullptr;
  if (BuildChartProc own = gInstalled[KindIndex(kind)].build) return own;
  const ChartKindRow& row = kRows[KindIndex(kind)];
  if (row.flags & kEmptyBuild) return AnswerNothing;
  if (row.flags & kBuildFails) return AnswerBadKind;
  return row.buildVia != kNoChartKind ? gInstalled[KindIndex(row.buildVia)].build : nullptr;
}

FormatChartProc FormatCharts(ChartKind kind) {
  if (!InRange(kind)) return nullptr;
  if (FormatChartProc own = gInstalled[KindIndex(kind)].formatChart) return own;
  const ChartKindRow& row = kRows[KindIndex(kind)];
  if (row.flags & kEmptyFormat) return AnswerNothing;
  return row.formatVia != kNoChartKind ? gInstalled[KindIndex(row.formatVia)].formatChart : nullptr;
}

DefaultPartsProc DefaultParts(ChartKind kind) {
  if (!InRange(kind)) return nullptr;
  if (DefaultPartsProc own = gInstalled[KindIndex(kind)].defaultParts) return own;
  return (kRows[KindIndex(kind)].flags & kEmptyDefaults) ? NoDefaults : nullptr;
}

ResizePartsProc ResizeParts(ChartKind kind) { return InRange(kind) ? gInstalled[KindIndex(kind)].resize : nullptr; }

const ChartKindEntry* ChartKindEntryOf(ChartKind kind) {
  gResolved.formatChart = FormatCharts(kind);
  gResolved.defaultParts = DefaultParts(kind);
  gResolved.build = BuildFunctions(kind);
  gResolved.resize = ResizeParts(kind);
  if (!gResolved.formatChart && !gResolved.defaultParts && !gResolved.build && !gResolved.resize) return nullptr;
  return &gResolved;
}

bool BuildsNothing(ChartKind kind) {
  BuildChartProc build = BuildFunctions(kind);
  return !build || build == AnswerNothing;
}

bool ItIsAQCChart(ChartKind kind) { return KindHas(kind, kQualityControl); }

bool KindHas(ChartKind kind, uint16_t flags) {
  return InRange(kind) && (kRows[KindIndex(kind)].flags & flags) == flags;
}

bool KindOneOf(ChartKind kind, std::initializer_list<ChartKind> kinds) {
  return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}
