// The vector charts: one arrow per data point. The grid vector (kind 43)
// puts an arrow of fixed length at each (series, category) cell, turned to
// the cell's angle; the radius-angle vector (kind 50) does the same with a
// length that follows a magnitude; the X-Y vector (kind 44) starts each
// arrow at an (X, Y) point and ends it by an offset, an end point or a
// radius and angle. The three share one build over VectorOptions (item 280).
#pragma once

#include <cstdint>

#include "foundation/chart_kinds.h"
#include "chart/engine/chart_records.h"

#pragma pack(push, 2)
// Format item 280 (32 bytes), chart level.
struct VectorOptions {
  uint32_t flags;          // 0: kVector...
  int16_t dataType;        // 4: 1 offset, 2 end point, 3 radius and angle
  int32_t legendLength;    // 6: the vector legend's axis length, large units
  DoubleSlot refAngle;     // 10: degrees added to every angle
  int16_t pivot;           // 20: 1 head, 2 centre, 3 tail on the data point
  DoubleSlot scale;        // 22: fraction of a grid cell
};
#pragma pack(pop)
static_assert(sizeof(VectorOptions) == 32, "VectorOptions is 32 bytes");

enum : uint32_t {
  kVectorLegend = 0x1,
  kVectorClockwise = 0x2,
  kVectorSquareGrids = 0x4,
  kVectorMagnitudeOnLegend = 0x8,
};
enum : int16_t {
  kVectorOptionsItem = 280,
  kVectorArrowPart = 272,
  kVectorMagnitudeAxis = 5,
};

int16_t BuildVectorChart();
int16_t BuildXYVectorChart();
int16_t BuildRTVectorChart();
int16_t FormatVectorChart();
int16_t DefaultVectorParts(FormatRequest* request);
int16_t DefaultXYVectorParts(FormatRequest* request);
int16_t DefaultRTVectorParts(FormatRequest* request);
// Makes one data unit as long on both axes (VectorOptions flag 0x4): 1 the
// plot frame changed, 0 not, or a format error.
int16_t SquareVectorGrids();

// Item 280 as read: 0 stored, -1 default, or an error above 0.
int16_t ReadVectorOptions(VectorOptions* options);
// Stores item 280 when its bytes differ from what the list holds.
int16_t StoreVectorOptions(const VectorOptions& options);
