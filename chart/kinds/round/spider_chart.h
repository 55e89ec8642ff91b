// The spider chart (kind 41): every category is a spoke spread evenly
// around the centre, each with a value axis of its own (or all with axis
// 1's); every series is a closed web through its values. The build makes
// the back, the series webs (filled areas and outlines, pinched into the
// centre or broken at a missing value), the data symbols, then the rings,
// category grid lines, spokes and tick marks (spider_axes.cpp) and the
// labels and group decorations (spider_labels.cpp). Categories are grouped
// by their texts (spider_names.h).
#pragma once

#include <cstdint>

#include "chart/axes/axis_records.h"
#include "foundation/chart_kinds.h"
#include "chart/engine/chart_records.h"
#include "drawkit/large_coords.h"

#pragma pack(push, 2)
// Format item 172 (20 bytes).
struct SpiderOptions {
  uint16_t flags;          // kSpider...
  DoubleSlot startAngle;   // degrees clockwise from straight up; its last 2 bytes unused
  int32_t separatorHalf;   // 12: half length of a group separator, large units
  int32_t labelPush;       // 16: labels pushed outward beyond their anchor, large units
};
#pragma pack(pop)
static_assert(sizeof(SpiderOptions) == 20, "SpiderOptions is 20 bytes");

enum : uint16_t {
  kSpiderGroups = 0x1,
  kSpiderCounterClockwise = 0x2,
  kSpiderCommonAxis = 0x4,
  kSpiderNoMaximumLabels = 0x8,
  kSpiderCategoryGrids = 0x10,
  kSpiderMajorRings = 0x20,
  kSpiderNoAreas = 0x40,
  kSpiderNoOutlines = 0x80,
  kSpiderMinorRings = 0x100,
  kSpiderNoAxes = 0x200,
  kSpiderBreakAtMissing = 0x400,
};
enum : int16_t { kSpiderOptionsItem = 172, kSpiderSeriesItem = -24 };

struct SpiderContext {
  int16_t category;  // 1-based
  uint16_t series;
  Axis axis;         // the current spoke's value axis
  LargePoint start, end;
  LargePoint centre;
  double hScale, vScale;  // large units per value unit of the current spoke
  SpiderOptions options;
  double startAngle;      // radians
};

int16_t BuildSpiderChart();
int16_t FormatSpiderChart();
int16_t DefaultSpiderParts(FormatRequest* request);

int16_t InitSpider(SpiderContext* context);
// Loads the value axis of the context's category and sets the scales; the
// spoke's angle (radians, before the start angle) into *angle. A spoke
// whose axis has equal ends gets scales of 0: its values lie at the centre.
int16_t InitSpiderAreaCategory(SpiderContext* context, double* angle);
// The spoke angle of category c (1-based) before the start angle.
double SpokeAngle(const SpiderContext* context, double c);
void PolarToLCS(const SpiderContext* context, double value, double angle, LargePoint* point);
int16_t BuildSpiderAreas(SpiderContext* context);

// Spider axes, grids and ticks.
int16_t MakeSpiderAxisFormats();
int16_t GetSpiderAxisFormat(int16_t category, Axis* buffer, uint16_t optionsFlags);
int16_t GetSpiderTickFormat(int16_t item, int16_t category, GridTick* buffer, uint16_t optionsFlags);
int16_t GetSpiderTickLengthFormat(int16_t category, TickLength* buffer, uint16_t optionsFlags);
// Loads the value axis of the context's category and sets both scales.
int16_t InitSpiderAxis(SpiderContext* context);
int16_t BuildSpiderRadiusGrids(SpiderContext* context);
int16_t BuildSpiderCategoryGrids(SpiderContext* context);
int16_t BuildSpiderAxes(SpiderContext* context);
int16_t BuildSpiderTicks(SpiderContext* context);

// Spider labels and group decorations.
int16_t BuildSpiderLabelsEtc(SpiderContext* context);

// The spider mapping services the symbol and value builders use.
void InstallSpiderPointServices();
