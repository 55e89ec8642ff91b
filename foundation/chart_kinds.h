// The chart kinds, by name, for every layer that reads, draws or builds a
// chart. A chart's kind is stored in its General record and in documents and
// templates, so the numbers are fixed: never renumber a kind, and give a new
// kind the next free number. The kind table (chart/engine/kind_table.h) has
// one row for each of these.
//
// Code passes a kind as a ChartKind. Only the stored number (the General
// record, documents, templates, the script bridge) is an int16_t; it becomes
// a kind through ChartKindFromStored, which refuses numbers that name no
// kind, and goes back through StoredChartKind. A switch over a ChartKind
// lists every kind and has no default, so that the compiler names each
// switch to visit when a kind is added.
#pragma once

#include <cstddef>
#include <cstdint>

enum class ChartKind : int16_t {
  kNoChartKind = 0,
  kBarKind = 1,
  kColumnKind = 2,
  kLineKind = 3,
  kAreaKind = 4,
  k3DColumnKind = 5,
  k3DLineKind = 6,
  k3DRibbonKind = 7,
  k3DWireFrameKind = 8,
  kScatterKind = 9,
  kHiLoKind = 10,
  kPieKind = 11,
  kReservedKind12 = 12,  // no builder: format lists of kinds 12, 13 and 15 are never revised
  kReservedKind13 = 13,
  kStepKind = 14,
  kReservedKind15 = 15,
  k3DScatterKind = 16,
  kStackedBarKind = 17,
  kStackedColumnKind = 18,
  kStackedPieKind = 19,
  kRangeKind = 20,
  kTimeLineKind = 21,
  kPolarKind = 22,
  k3DScatterLineKind = 23,
  kXYZContourLineKind = 24,
  kXYZSurfaceLineKind = 25,
  kScatter1XnYKind = 26,
  kScatterLineKind = 27,
  kScatterLine1XnYKind = 28,
  kXYZSurfaceFillKind = 29,
  kTernaryKind = 30,
  kOrgKind = 31,
  kXYZContourFillKind = 32,
  kContourLineKind = 33,
  kSurfaceLineKind = 34,
  kSurfaceFillKind = 35,
  kContourFillKind = 36,
  kBulletKind = 37,  // the bullet chart of older notebooks, made of text; no builder
  kMultiPieKind = 38,
  kBubbleKind = 39,
  kTable2Kind = 40,
  kSpiderKind = 41,
  kTernary2Kind = 42,
  kVectorKind = 43,
  kXYVectorKind = 44,
  kWhiskerKind = 45,
  kCandleKind = 46,
  kMatrixSingleKind = 47,
  kMatrixMultipleKind = 48,
  kHistogramKind = 49,
  kRTVectorKind = 50,
  kProbabilityKind = 51,
  kXYProbabilityKind = 52,
  kBoxKind = 53,
  kParetoKind = 54,
  kOgiveKind = 55,
  kQCVariableKind = 56,
  kQCXBarKind = 57,
  kQCRSKind = 58,
  kQCPKind = 59,
  kQCUCKind = 60,
  kSurvivalKind = 61,
  kXYColumnKind = 62,
  kColumnSegmentationKind = 63,
  kBarSegmentationKind = 64,
  kStackedColumnSegmentationKind = 65,
  kStackedBarSegmentationKind = 66,
  kWaterfallKind = 67,
  kCakeKind = 68,
  kStackedCakeKind = 69,
  kFloatingColumnKind = 70,
  kFloatingBarKind = 71,
  kFloatingStackedColumnKind = 72,
  kFloatingStackedBarKind = 73,
  kVolumeWhiskerKind = 74,
  kIntensityScatterKind = 75,
  kPairedIntensityScatterKind = 76,
  // Numbers past the kind table that the chart menu's axis table still
  // serves: no chart is built or made of them.
  kReservedKind77 = 77,
  kReservedKind78 = 78,
};

// The short names the tree reads kinds by.
constexpr ChartKind kNoChartKind = ChartKind::kNoChartKind;
constexpr ChartKind kBarKind = ChartKind::kBarKind;
constexpr ChartKind kColumnKind = ChartKind::kColumnKind;
constexpr ChartKind kLineKind = ChartKind::kLineKind;
constexpr ChartKind kAreaKind = ChartKind::kAreaKind;
constexpr ChartKind k3DColumnKind = ChartKind::k3DColumnKind;
constexpr ChartKind k3DLineKind = ChartKind::k3DLineKind;
constexpr ChartKind k3DRibbonKind = ChartKind::k3DRibbonKind;
constexpr ChartKind k3DWireFrameKind = ChartKind::k3DWireFrameKind;
constexpr ChartKind kScatterKind = ChartKind::kScatterKind;
constexpr ChartKind kHiLoKind = ChartKind::kHiLoKind;
constexpr ChartKind kPieKind = ChartKind::kPieKind;
constexpr ChartKind kReservedKind12 = ChartKind::kReservedKind12;
constexpr ChartKind kReservedKind13 = ChartKind::kReservedKind13;
constexpr ChartKind kStepKind = ChartKind::kStepKind;
constexpr ChartKind kReservedKind15 = ChartKind::kReservedKind15;
constexpr ChartKind k3DScatterKind = ChartKind::k3DScatterKind;
constexpr ChartKind kStackedBarKind = ChartKind::kStackedBarKind;
constexpr ChartKind kStackedColumnKind = ChartKind::kStackedColumnKind;
constexpr ChartKind kStackedPieKind = ChartKind::kStackedPieKind;
constexpr ChartKind kRangeKind = ChartKind::kRangeKind;
constexpr ChartKind kTimeLineKind = ChartKind::kTimeLineKind;
constexpr ChartKind kPolarKind = ChartKind::kPolarKind;
constexpr ChartKind k3DScatterLineKind = ChartKind::k3DScatterLineKind;
constexpr ChartKind kXYZContourLineKind = ChartKind::kXYZContourLineKind;
constexpr ChartKind kXYZSurfaceLineKind = ChartKind::kXYZSurfaceLineKind;
constexpr ChartKind kScatter1XnYKind = ChartKind::kScatter1XnYKind;
constexpr ChartKind kScatterLineKind = ChartKind::kScatterLineKind;
constexpr ChartKind kScatterLine1XnYKind = ChartKind::kScatterLine1XnYKind;
constexpr ChartKind kXYZSurfaceFillKind = ChartKind::kXYZSurfaceFillKind;
constexpr ChartKind kTernaryKind = ChartKind::kTernaryKind;
constexpr ChartKind kOrgKind = ChartKind::kOrgKind;
constexpr ChartKind kXYZContourFillKind = ChartKind::kXYZContourFillKind;
constexpr ChartKind kContourLineKind = ChartKind::kContourLineKind;
constexpr ChartKind kSurfaceLineKind = ChartKind::kSurfaceLineKind;
constexpr ChartKind kSurfaceFillKind = ChartKind::kSurfaceFillKind;
constexpr ChartKind kContourFillKind = ChartKind::kContourFillKind;
constexpr ChartKind kBulletKind = ChartKind::kBulletKind;
constexpr ChartKind kMultiPieKind = ChartKind::kMultiPieKind;
constexpr ChartKind kBubbleKind = ChartKind::kBubbleKind;
constexpr ChartKind kTable2Kind = ChartKind::kTable2Kind;
constexpr ChartKind kSpiderKind = ChartKind::kSpiderKind;
constexpr ChartKind kTernary2Kind = ChartKind::kTernary2Kind;
constexpr ChartKind kVectorKind = ChartKind::kVectorKind;
constexpr ChartKind kXYVectorKind = ChartKind::kXYVectorKind;
constexpr ChartKind kWhiskerKind = ChartKind::kWhiskerKind;
constexpr ChartKind kCandleKind = ChartKind::kCandleKind;
constexpr ChartKind kMatrixSingleKind = ChartKind::kMatrixSingleKind;
constexpr ChartKind kMatrixMultipleKind = ChartKind::kMatrixMultipleKind;
constexpr ChartKind kHistogramKind = ChartKind::kHistogramKind;
constexpr ChartKind kRTVectorKind = ChartKind::kRTVectorKind;
constexpr ChartKind kProbabilityKind = ChartKind::kProbabilityKind;
constexpr ChartKind kXYProbabilityKind = ChartKind::kXYProbabilityKind;
constexpr ChartKind kBoxKind = ChartKind::kBoxKind;
constexpr ChartKind kParetoKind = ChartKind::kParetoKind;
constexpr ChartKind kOgiveKind = ChartKind::kOgiveKind;
constexpr ChartKind kQCVariableKind = ChartKind::kQCVariableKind;
constexpr ChartKind kQCXBarKind = ChartKind::kQCXBarKind;
constexpr ChartKind kQCRSKind = ChartKind::kQCRSKind;
constexpr ChartKind kQCPKind = ChartKind::kQCPKind;
constexpr ChartKind kQCUCKind = ChartKind::kQCUCKind;
constexpr ChartKind kSurvivalKind = ChartKind::kSurvivalKind;
constexpr ChartKind kXYColumnKind = ChartKind::kXYColumnKind;
constexpr ChartKind kColumnSegmentationKind = ChartKind::kColumnSegmentationKind;
constexpr ChartKind kBarSegmentationKind = ChartKind::kBarSegmentationKind;
constexpr ChartKind kStackedColumnSegmentationKind = ChartKind::kStackedColumnSegmentationKind;
constexpr ChartKind kStackedBarSegmentationKind = ChartKind::kStackedBarSegmentationKind;
constexpr ChartKind kWaterfallKind = ChartKind::kWaterfallKind;
constexpr ChartKind kCakeKind = ChartKind::kCakeKind;
constexpr ChartKind kStackedCakeKind = ChartKind::kStackedCakeKind;
constexpr ChartKind kFloatingColumnKind = ChartKind::kFloatingColumnKind;
constexpr ChartKind kFloatingBarKind = ChartKind::kFloatingBarKind;
constexpr ChartKind kFloatingStackedColumnKind = ChartKind::kFloatingStackedColumnKind;
constexpr ChartKind kFloatingStackedBarKind = ChartKind::kFloatingStackedBarKind;
constexpr ChartKind kVolumeWhiskerKind = ChartKind::kVolumeWhiskerKind;
constexpr ChartKind kIntensityScatterKind = ChartKind::kIntensityScatterKind;
constexpr ChartKind kPairedIntensityScatterKind = ChartKind::kPairedIntensityScatterKind;
constexpr ChartKind kReservedKind77 = ChartKind::kReservedKind77;
constexpr ChartKind kReservedKind78 = ChartKind::kReservedKind78;

// The highest kind: keep it at the last row above.
constexpr ChartKind kLastChartKind = kReservedKind78;

// The number a kind is stored as.
constexpr int16_t StoredChartKind(ChartKind kind) { return static_cast<int16_t>(kind); }

// Whether a stored number names a kind (0, no chart, is one); the kinds are
// numbered without a gap.
constexpr bool IsStoredChartKind(int16_t stored) {
  return stored >= StoredChartKind(kNoChartKind) && stored <= StoredChartKind(kLastChartKind);
}

// The kind a stored number names; false, with *kind untouched, for a number
// that names none.
inline bool ChartKindFromStored(int16_t stored, ChartKind* kind) {
  if (!IsStoredChartKind(stored)) return false;
  *kind = static_cast<ChartKind>(stored);
  return true;
}

// The kind a stored number names, or kNoChartKind for one that names none.
inline ChartKind ChartKindOrNone(int16_t stored) {
  ChartKind kind = kNoChartKind;
  ChartKindFromStored(stored, &kind);
  return kind;
}

// The kinds drawn as a table of cells with table controls: selecting one
// starts editing its cells.
constexpr bool IsTableLikeChart(ChartKind kind) { return kind == kTable2Kind || kind == kMatrixSingleKind; }

// The place of a kind in a table with a row for each kind from 0.
constexpr size_t KindIndex(ChartKind kind) { return static_cast<size_t>(StoredChartKind(kind)); }
