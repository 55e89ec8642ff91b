// Colour ramps: the bands between the ticks of the value axis 5 of contour
// and surface fills, intensity symbols and colour-scale bars each get the
// ramp's colours and their place in the ramp.
#pragma once

#include <cstdint>

#include "chart/engine/chart_records.h"

#pragma pack(push, 2)
// Format item 232, 26 bytes.
struct ContourRamp {
  uint32_t flags;  // kRampTwoParts
  int16_t startColour;
  int16_t endColour;
  int16_t lowerStartColour;
  int16_t lowerEndColour;
  DoubleSlot middle;
  int16_t belowColour;
  int16_t aboveColour;
};
#pragma pack(pop)
static_assert(sizeof(ContourRamp) == 26, "ContourRamp is 26 bytes");

constexpr uint32_t kRampTwoParts = 0x1;
// Bytes of a 30-byte graphic record that a ramp sets.
enum : int {
  kGraphicFillPattern = 0, kGraphicLinePattern = 1, kGraphicFillFore = 2, kGraphicFillBack = 4,
  kGraphicRampSteps = 15, kGraphicRampFlags = 24, kGraphicRampIndex = 25,
};
enum : uint8_t { kRampStep = 0x1, kRampPartStart = 0x2 };

int16_t GetDefaultRampGraphic(uint8_t* graphic);
// The 0-based index of the last tick of axis 5 at or below the value; -1
// below the first tick; 1 when axis 5 has no tick list.
int16_t GetTickIndex(double value);
// GetTickIndex for many values: the tick list and the axis's range are read
// once, when it is made; valid while neither changes.
class TickIndexer {
 public:
  TickIndexer();
  int16_t Index(double value) const;

 private:
  int32_t offset = 0, count = 0;
  double minimum = 0, maximum = 0;
};
// Sets the graphic of band t (1-based: between ticks t - 1 and t), or gives
// it the look of the by-value range exception of the item that covers it.
// *firstBand is set by the caller before the first band of a ramp and
// cleared here.
int16_t SetupRampFormat(int16_t itemId, uint8_t* graphic, const ContourRamp* ramp, int16_t band,
                        int16_t* firstBand, int16_t reset);
