// The whisker kinds: one glyph per (series, category) from a group of
// values. The whisker (kind 45) draws a line from high to low with an open
// and a close tick, the candle (46) the line and a box from open to close
// coloured by direction, the box plot (53) a line between the 10th and 90th
// percentiles with optional caps, a box from the 25th to the 75th, a median
// line and a mean symbol, and the volume whisker (74) the whisker beside
// volume columns. Their chart scripts build them through BuildWhiskers; the
// build procedures are the fallback.
#pragma once

#include <cstdint>

#include "foundation/chart_kinds.h"
#include "chart/engine/chart_records.h"
#include "drawkit/large_coords.h"

#pragma pack(push, 2)
// Format item 282 (68 bytes), chart level.
struct WhiskerOptions {
  uint32_t flags;             // 0: kWhisker...
  LargeRect legendFrame;      // 4
  LargePoint legendOffset;    // 20: from the plot frame's top-left (v, h)
  LargePoint legendSize;      // 28: height, width
  LargePoint candleGlyph;     // 36: a legend candle's height, width
  LargePoint whiskerGlyph;    // 44: the legend whisker's height, width
  DoubleSlot tickFraction;    // 52: the legend whisker's tick, of its width
  int32_t capLength;          // 62: large units
  int16_t spare;              // 66
};
#pragma pack(pop)
static_assert(sizeof(WhiskerOptions) == 68, "WhiskerOptions is 68 bytes");

enum : uint32_t {
  kWhiskerSharePlace = 0x1,
  kWhiskerOpenCloseSwitch = 0x2,
  kWhiskerLegendShown = 0x4,
  kWhiskerHideOpen = 0x8,
  kWhiskerHideClose = 0x10,
  kWhiskerLegendSizedByUser = 0x20,
  kWhiskerLegendMovedByUser = 0x40,
  kWhiskerLegendPlaced = 0x80,
  kWhiskerCaps = 0x100,
};
enum : int16_t {
  kWhiskerOptionsItem = 282,
  kWhiskerPart = 273,
  kCandleRisingPart = 274,
  kCandleFallingPart = 275,
  kMedianPart = 22,
  kMeanPart = 21,
};

int16_t BuildWhiskerChart();
int16_t BuildCandleChart();
int16_t BuildBoxChart();
int16_t BuildVolumeWhiskerChart();
// The glyphs of every series and category, over broken axes too; the
// step the chart scripts call. 0 or an error.
int16_t BuildWhiskers(int16_t candle, int16_t box);
int16_t FormatWhiskerChart();
int16_t FormatVolumeWhiskerChart();
int16_t DefaultWhiskerParts(FormatRequest* request);
int16_t DefaultCandleParts(FormatRequest* request);
int16_t DefaultBoxParts(FormatRequest* request);
int16_t DefaultVolumeWhiskerParts(FormatRequest* request);

// Item 282 as read: 0 stored, -1 default, or an error above 0.
int16_t ReadWhiskerOptions(WhiskerOptions* options);
// Stores item 282 when its bytes differ from what the list holds.
int16_t StoreWhiskerOptions(const WhiskerOptions& options);
