// The bubble chart (kind 39): its defaults, its format items, its build when
// its chart script cannot run, and the bubble options (item 150) that the
// bubbles and the size legend share, with the small operations by which the
// legend code and the chart drags read, move and resize the size legend.
#pragma once

#include <cstdint>

#include "foundation/chart_kinds.h"
#include "chart/engine/chart_records.h"
#include "drawkit/large_coords.h"

#pragma pack(push, 2)
// Format item 150 (64 bytes), chart level.
struct BubbleOptions {
  int32_t largestSize;     // 0: diameter of a bubble at axis 5's maximum
  LargeRect axisLine;      // 4: the legend axis line's two ends
  int16_t sizeMode;        // 20: 1 linear, 2 area, 3 volume
  uint32_t flags;          // 22: kBubble...
  int32_t gap;             // 26
  LargeRect frame;         // 30: the legend frame
  int16_t largestSample;   // 46
  LargePoint frameSize;    // 48: v height, h width
  LargePoint frameOffset;  // 56: frame top-left minus plot frame top-left
};
#pragma pack(pop)
static_assert(sizeof(BubbleOptions) == 64, "BubbleOptions is 64 bytes");

enum : uint32_t {
  kBubbleLegendHorizontal = 0x1,
  kBubbleLegendSamples = 0x2,
  kBubbleLabelsAfter = 0x4,
  kBubbleSamplesCentred = 0x8,
  kBubbleLegendHidden = 0x10,
  kBubbleFrameAutoSize = 0x20,
  kBubbleFrameAutoPlace = 0x40,
  kBubbleLegendBuilt = 0x80,
};
enum : int16_t {
  kBubbleOptionsItem = 150,
  kBubblePart = 152,
  kSampleBubblePart = 236,
  kSizeLegendAxisFrame = 237,
  kSizeLegendSampleFrame = 238,
  kSizeAxis = 5,
};

int16_t BuildBubbleChart();
int16_t FormatBubbleChart();
int16_t DefaultBubbleParts(FormatRequest* request);

int32_t GetDefaultLegendAxisLength();
// Item 150's defaults: a horizontal axis line as long as the default
// largest bubble below the plot frame, sized and placed automatically.
BubbleOptions DefaultBubbleOptions();
void GetDefaultLegendAxisPosition(LargeRect* line, int32_t length);
void UpdateBubbleOptions();
int16_t GetBubbleLegendFrame(LargeRect* frame);
void SetBubbleLegendFrame(const LargeRect* oldFrame, const LargeRect* newFrame, uint16_t byUser);
void ResizeBSFrame(const LargeRect* newFrame);
void ResizeBSAxis(const LargeRect* newLine);
void ResizeBSBubble(const LargeRect* newBubble);
int16_t GetBigBubSeries();

// Item 150 as read (a default when not stored): 0 stored, -1 default, or
// an error above 0.
int16_t ReadBubbleOptions(BubbleOptions* options);
// The size mode, an unknown one read as area.
inline int16_t BubbleSizeMode(const BubbleOptions& o) {
  return o.sizeMode == 1 || o.sizeMode == 3 ? o.sizeMode : int16_t(2);
}
// Stores item 150 when its bytes differ from what the list holds.
int16_t StoreBubbleOptions(const BubbleOptions& options);
