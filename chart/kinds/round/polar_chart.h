// The polar chart (kind 22): angles on axis 1 in degrees, radii on axis 3.
// It builds the rings, spokes, angle and radius tick marks and up to six
// radius axes from the centre outward, then its labels (polar_labels.h),
// then hands over to the common line, symbol and value builders, which map
// their (radius, angle) pairs through the same polar context.
#pragma once

#include <cstdint>

#include "chart/axes/axis_records.h"
#include "foundation/chart_kinds.h"
#include "chart/engine/chart_records.h"
#include "drawkit/large_coords.h"

#pragma pack(push, 2)
// Format item 74 (14 bytes).
struct PolarOptions {
  uint32_t flags;           // 0x1..0x20 radius axes at positions 0..5; kPolar...
  DoubleSlot referenceAngle;  // degrees clockwise from straight up; its last 2 bytes unused
};
#pragma pack(pop)
static_assert(sizeof(PolarOptions) == 14, "PolarOptions is 14 bytes");

enum : uint32_t { kPolarFirstTick = 0x40, kPolarLastTick = 0x80, kPolarClockwise = 0x100 };
enum : int16_t { kPolarOptionsItem = 74, kPolarLabelItem = -70 };
constexpr int32_t kPolarRingFlags = 0x1800;
constexpr int32_t kPolarLabelRecordSize = 44;
constexpr int16_t kPolarTextTooLong = 4040;

struct PolarAxisPosition {
  uint32_t mask;
  double angle;  // in angle-axis units
};

struct PolarContext {
  int16_t gridPass;      // 1 grids, 0 tick marks
  int16_t axisSelector;  // 1 the angle axis, 0 the radius axis
  Axis radius, angle;    // axes 3 and 1
  PolarOptions options;
  GridTick work;
  // Axis 1 minor grid, major grid, minor ticks, major ticks; then axis 3's.
  GridTick grids[8];
  int32_t ringV, ringH, arcEnd, arcStart;
  LargePoint arcOrigin;
  LargePoint centre;
  int32_t vRadius, hRadius;
  int16_t magnitude;  // the grid or tick item being drawn, 3 to 6
  int16_t direction;  // +1 clockwise, -1 counter-clockwise
  int16_t majorPass;
  const TickListEntry* angleTicks;
  int16_t angleTickCount;
  const TickListEntry* radiusTicks;
  int16_t radiusTickCount;
  uint32_t ringFlags;
  // The labels.
  double tickValue;
  int16_t tickFlags;
  uint8_t angleLabel[kPolarLabelRecordSize], radiusLabel[kPolarLabelRecordSize];
  int16_t element, placement;
  LargePoint circleAnchor, labelAnchor;
  int32_t vShift, hShift, labelHeight, labelWidth;
  LargePoint outsideOffset, insideOffset;
  int16_t tickIndex, position;
  PolarAxisPosition positions[6];
  uint16_t centreLabelDone;
  int16_t tickCount;
  TickLength angleLengths, radiusLengths;
};

int16_t BuildPolarChart();
int16_t FormatPolarChart();
int16_t DefaultPolarParts(FormatRequest* request);

int16_t InitPolarGridsTicks(PolarContext* context);
int16_t AdjustPolarGridsTicks(PolarContext* context);
// A radius axis whose ends are equal puts every point at the centre.
void UserToPolar(const PolarContext* context, double radius, double angle, LargePoint* point);
int16_t BuildPolarGridsTicks(PolarContext* context, int16_t grids);
int16_t BuildPolarAxes(PolarContext* context);
int16_t GetOutsideDir(const PolarContext* context);
// A zero axis length L gives no offset.
void DoRadialTickOffset(int32_t length, int16_t side, double L, double dx, double dy, LargePoint* offset);

// The polar back's centring, installed into the chart back.
int16_t AdjustPolarBackLoop(struct PolarBackLoop* loop);
// The polar mapping services the line and symbol builders use.
void InstallPolarPointServices();
