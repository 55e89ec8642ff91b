// Pie slices: the working record the pie builders hand from step to step,
// the pie options record, the slice elements of the pie, stacked-pie and
// multi-pie charts (one arc per series and category, sized by the
// category's share of the series' total) and their explode out from the
// centre.
//
// Angles are large angles: 1/256 degree, 0 straight up, growing clockwise
// as drawn, a full turn 92160 (drawkit/arc_curves.h).
#pragma once

#include <cstdint>

#include "foundation/chart_kinds.h"
#include "chart/engine/chart_records.h"
#include "drawkit/element_table.h"
#include "foundation/cellpack.h"

#pragma pack(push, 2)
// Format item 95 (24 bytes).
struct PieOptions {
  DoubleSlot referenceAngle;  // 0: degrees; where the first slice of every series starts
  int16_t seriesLabelsDirection;  // 10: 0 none, 1 right above, 2 right below, 3 left below, else left above
  uint16_t flags;                 // 12: kPieDonut, kPieSumLabel, kPieHideBorders
  DoubleSlot holeSize;            // 14: percent of the plot frame
};
#pragma pack(pop)
static_assert(sizeof(PieOptions) == 24, "PieOptions is 24 bytes");

enum : uint16_t { kPieDonut = 0x1, kPieSumLabel = 0x2, kPieHideBorders = 0x4 };
enum : int16_t {
  kPieOptionsItem = 95,
  kSlicePart = 33,
  kPieFacePart = 35,
  kPieSkirtPart = 320,
  kPieLabelPart = 70,
  kPieLabelSettingsItem = 77,
  kDonutHolePart = 260,
  kSumLabelPart = 261,
  kPieSeriesLabelPart = 69,
  kPieLeaderPart = 22,
  kPieDepthItem = 71,
  kMultiPieFrameItem = 148,
};
// The round kinds the pie builders tell apart.
constexpr uint32_t kGeneralPieDepth = 0x800, kGeneralPieDataOnly = 0x4000;
constexpr uint32_t kElemSheetData = 0x10000000;
constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr double kLargePerRadian = 14667.719555349075;

// The explode distance of a slice format (item -33, 40 bytes) lives in
// bytes 36 to 39, in large units of the inner square.
constexpr int32_t kSliceFormatSize = 40, kSliceExplodeAt = 36;

struct PieBuildState {
  tCell categoryValue;
  double pieceSweep;
  double unitXRadius, unitYRadius;
  double centreH, centreV;
  long double seriesSum;  // may pass the largest double
  double sliceSweep;
  double sweepSoFar;
  int16_t currentSeries;
  LargePoint centre;
  int32_t yRadius, xRadius;
  int32_t endAngle, startAngle;
  PieOptions options;
  int16_t seriesStep, firstSeries, lastSeries, ringCount;
};

int16_t BuildPieSlices(PieBuildState* state);
int16_t InitBuildSlice(PieBuildState* state);
bool NeedMoreSeries(const PieBuildState* state);
int16_t CalcArcValues(PieBuildState* state);
void NextSeries(PieBuildState* state);
int16_t MoveAllTopFaces();

// The largest square centred in the plot frame of theChart.
void GetInnerSquare(LargeRect* out);
// The chain walk over elements whose part id is +-part: 0 with the next
// one copied, 1 at the end of the chain.
int16_t GetFirstElement(Handle table, ElementRec* copy, uint16_t* number, int16_t part);
int16_t GetNextElement(Handle table, ElementRec* copy, uint16_t* number, int16_t part);
void CalcInnerPoint(const ElementRec* slice, const LargeRect* square, LargePoint* out, const int32_t* explode);
void SetTopFaceCenter(ElementRec* copy, const LargePoint* centre, int16_t number);
// The point of an arc element's ellipse at a large angle.
LargePoint ArcEndlcs(const ElementRec* arc, int32_t angle);
// Reads the explode distance of a slice format; 0 or GetFormat's error.
int16_t GetSliceExplode(int16_t key1, int16_t key2, int32_t* explode);
