// The multi-pie chart (kind 38): one pie per series, laid out in a grid of
// rows and columns, each in its own frame with an optional title, all in
// one enclosing frame. The pies are made by the pie builders, once per pie,
// with the chart's plot frame replaced by the pie's frame; each pie builds
// on a chain of its own, and the chains are joined at the end.
#pragma once

#include <cstdint>

#include "chart/engine/chart_records.h"
#include "drawkit/large_coords.h"

#pragma pack(push, 2)
// Format item 138 (26 bytes).
struct MultiPieOptions {
  uint32_t flags;          // kMultiPieByColumn ... kMultiPieAutoLength
  int16_t length;          // pies per row (per column with kMultiPieByColumn)
  int16_t sizeMode;        // 1 full frames, 2 by total, 3 by the root of the total
  int32_t superWidth, superHeight;
  int32_t pieWidth, pieHeight;
  int16_t titlePlacement;  // 1 above, 2 below, 3 none
};
#pragma pack(pop)
static_assert(sizeof(MultiPieOptions) == 26, "MultiPieOptions is 26 bytes");

enum : uint32_t {
  kMultiPieByColumn = 0x1,
  kMultiPieAutoFrames = 0x2,
  kMultiPieAutoSuperFrame = 0x4,
  kMultiPieAutoLength = 0x8,
};
enum : int16_t {
  kMultiPieOptionsItem = 138,
  kMultiPieTargetPart = 146,
  kMultiPieTitlePart = 42,
  kMultiPieSuperPart = 73,
};
constexpr int32_t kMultiPieFrameSize = 25600;  // 100 points

int16_t BuildMultiPieChart();
int16_t FormatMultiPieChart();
int16_t DefaultMultiPieParts(FormatRequest* request);

void MultiPieSetAutoLength(MultiPieOptions* options);
void MultiPieSetAutoTargetFrames(MultiPieOptions* options);
int16_t MultiPieClearAutoSuperFrame();
int16_t MultiPieClearAutoTargetFrames();
int16_t MultiPieNewTargetFrame(const LargeRect* frame);
int16_t MultiPieResizeBound(const LargeRect* oldFrame, const LargeRect* newFrame);
