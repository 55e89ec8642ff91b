/*
 * Finds where a value falls among the ticks of axis 5 and fills in a band's graphic record from
 * that place. SetupRampFormat takes a ramp one band per call: the first call reads the ticks and
 * the split between the lower and upper part into sInfo, and the later calls rely on it. As sInfo
 * is shared, the bands of two ramps must not be interleaved. Ticks are reached by offset from
 * theTickList, which is dereferenced at each read.
 */
#include "chart/engine/colour_ramps.h"

#include <cstring>

#include "chart/engine/build_state.h"
#include "chart/engine/default_formats.h"
#include "foundation/maths.h"
#include "chart/engine/format_exceptions.h"
#include "chart/engine/format_list.h"
#include "foundation/liststore.h"

namespace {

constexpr int16_t kValueAxis = 5;
constexpr int16_t kIntensitySymbols = 21;
constexpr int32_t kTickRecord = 12;

// The ramp state, filled at the first band of a ramp.
struct RampState {
  int32_t ticksOffset = 0;  // of axis 5's ticks in theTickList; 0 none
  int32_t count = 0;
  int32_t split = 0;
  uint16_t parts = 0;  // 0x1 first upper step marked, 0x2 first lower step marked
} sInfo;

// The ticks of axis 5: their count and the offset of the first record; false
// when the axis has none. The count is cut to what the item holds.
bool AxisTicks(int32_t* offset, int32_t* count) {
  if (!theTickList) return false;
  int32_t at = GetItemOffset(theTickList, 0, kValueAxis);
  if (at <= 0) return false;
  int32_t size = GetItemSize(theTickList, 0, kValueAxis);
  uint16_t n = 0;
  if (size < 2) return false;
  std::memcpy(&n, *theTickList + at, sizeof n);
  // The item is a 2-byte count followed by 12-byte records: one of 50 bytes has room for 4, so a
  // stored count of 9 is cut to 4.
  int32_t room = (size - 2) / kTickRecord;
  *count = n > room ? room : n;
  *offset = at + 2;
  return true;
}

double TickAt(int32_t offset, int32_t i) {
  double v;
  std::memcpy(&v, *theTickList + offset + i * kTickRecord, sizeof v);
  return v;
}

uint8_t Low(int16_t colour) { return uint8_t(colour & 0xFF); }

}  // namespace

int16_t GetDefaultRampGraphic(uint8_t* g) {
  std::memset(g, 0, 30);
  GetDefaultGraphic(g, 0);
  g[kGraphicFillPattern] = 3;
  g[kGraphicLinePattern] = 1;
  g[kGraphicFillFore] = 1;
  g[kGraphicFillBack] = 0;
  return 0;
}

TickIndexer::TickIndexer() {
  if (!AxisTicks(&offset, &count) || count < 1) {
    count = 0;
    return;
  }
  Axis axis{};
  GetFormat(-2, kValueAxis, 0, &axis, sizeof axis);
  minimum = axis.minimum.get();
  maximum = axis.maximum.get();
}

// The linear estimate only picks where to start; the two walks settle the answer, which needs
// ticks in rising order. With ticks 0, 10, 20, 30, 40 and v = 25 the estimate is 2.5, so i starts
// and stays at 2.
int16_t TickIndexer::Index(double v) const {
  if (count < 1) return 1;
  const int32_t m = count - 1;
  int32_t i = 0;
  // Equal ends give no estimate: the walk starts from the first tick.
  if (maximum != minimum) {
    double estimate = m * (v - minimum) / (maximum - minimum);
    i = estimate >= m ? m : estimate <= 0 ? 0 : int32_t(estimate);
  }
  while (i >= 0 && TickAt(offset, i) > v && !IsClose(TickAt(offset, i), v)) i--;
  if (i < 0) i = -1;
  while (i < m && (v > TickAt(offset, i + 1) || IsClose(v, TickAt(offset, i + 1)))) i++;
  return int16_t(i);
}

int16_t GetTickIndex(double v) { return TickIndexer().Index(v); }

int16_t SetupRampFormat(int16_t itemId, uint8_t* g, const ContourRamp* r, int16_t t, int16_t* firstBand,
                        int16_t reset) {
  if (reset) GetDefaultRampGraphic(g);
  if (*firstBand) {
    sInfo = RampState{};
    if (!AxisTicks(&sInfo.ticksOffset, &sInfo.count)) return 0;
    if (r->flags & kRampTwoParts) sInfo.split = 1 + GetTickIndex(r->middle.get());
    *firstBand = 0;
  }
  if (!sInfo.ticksOffset) return 0;
  const int32_t n = sInfo.count, s = sInfo.split;
  if (t <= 1) {
    g[kGraphicFillFore] = g[kGraphicFillBack] = Low(r->belowColour);
    return 0;
  }
  if (t > n) {
    g[kGraphicFillFore] = g[kGraphicFillBack] = Low(r->aboveColour);
    return 0;
  }
  if (SetValueRangeException(g, t, itemId)) {
    // Setting the flag again makes the next call refill sInfo, which also clears the marks of the
    // parts already started.
    if (itemId == kIntensitySymbols) *firstBand = 1;
    return 0;
  }
  g[kGraphicRampFlags] |= kRampStep;
  const int32_t i = t - 1;
  if ((r->flags & kRampTwoParts) && i < s) {
    g[kGraphicFillFore] = Low(r->lowerStartColour);
    g[kGraphicFillBack] = Low(r->lowerEndColour);
    // Steps holds the highest index of the part. Five ticks with the middle on the third give s =
    // 3: bands 2 and 3 get indexes 0 and 1 here, bands 4 and 5 get 0 and 1 in the upper part, both
    // with steps 1.
    g[kGraphicRampSteps] = uint8_t(s - 2);
    g[kGraphicRampIndex] = uint8_t(t - 2);
    if (!(sInfo.parts & 0x2)) g[kGraphicRampFlags] |= kRampPartStart, sInfo.parts |= 0x2;
  } else {
    g[kGraphicFillFore] = Low(r->startColour);
    g[kGraphicFillBack] = Low(r->endColour);
    g[kGraphicRampSteps] = uint8_t(n - s - 1);
    g[kGraphicRampIndex] = uint8_t(i - s);
    if (!(sInfo.parts & 0x1)) g[kGraphicRampFlags] |= kRampPartStart, sInfo.parts |= 0x1;
  }
  return 0;
}
