// The intensity scatter kinds store the tick list of the intensity axis as
// a format item before building as scatter charts; the colour-scale legend
// reads it in the legend step. Their defaults add the intensity axis, the
// colour ramp and the points' outline to the scatter defaults.
#include "chart/kinds/2d/intensity_scatter_kinds.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "chart/engine/build_state.h"
#include "chart/engine/default_formats.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/2d/column_bar_kinds.h"
#include "chart/kinds/2d/scatter_range_kinds.h"
#include "foundation/chart_kinds.h"
#include "foundation/liststore.h"

namespace {

// Prepares the intensity axis for the colour scale and otherwise behaves as a scatter chart. A
// build copies the tick list of axis 5 from theTickList into a format item and starts the scatter
// build only if that worked. Defaults pass through up to three layers: IntensityDefaults takes
// items 1 and 232, CommonIntensityScatterParts takes the axis, ramp and graphic items, and
// DefaultScatterParts answers the rest.
constexpr int16_t kIntensityAxis = 5;
constexpr size_t kTickEntrySize = 12;

int16_t StoreIntensityTicks() {
  const int32_t at = theTickList ? GetItemOffset(theTickList, 0, kIntensityAxis) : 0;
  // A missing list, or an offset of 0 or less, ends here with ListError if it is set and
  // kListNoItem otherwise.
  if (at <= 0) return ListError ? ListError : int16_t(kListNoItem);
  int16_t count;
  std::memcpy(&count, *theTickList + at, 2);
  const int32_t available = GetItemSize(theTickList, 0, kIntensityAxis);
  // The list is a 2-byte count followed by 12-byte entries, so 6 ticks take 6 * 12 + 2 = 74 bytes.
  // A negative count is treated as 0 and stores just the count word.
  const int32_t size = int32_t(std::max<int16_t>(count, 0) * kTickEntrySize + 2);
  // The count comes from the data itself, so it is checked against the item's real size before
  // that many bytes are read.
  if (size > available) return kChartReadTooBig;
  std::vector<uint8_t> ticks(*theTickList + at, *theTickList + at + size);
  const int16_t err = SetFormat(kIntensityTicksItem, kIntensityAxis, 0, ticks.data(), size);
  // Codes below 0 from SetFormat are turned into 0, so they do not stop the build.
  return err > 0 ? err : 0;
}

// Item 1 carries only the kind and the flags; other items the kind's own.
int16_t IntensityDefaults(FormatRequest* r, ChartKind kind, uint32_t flags) {
  const int16_t id = r->id < 0 ? int16_t(-r->id) : r->id;
  if (id == 232) {
    uint8_t ramp[26] = {};
    const int16_t words[][2] = {{4, 114}, {6, 115}, {8, 1}, {10, 0}, {22, 0}, {24, 1}};
    // Each pair is a byte offset and the 16-bit value written there: {4, 114} fills bytes 4 and 5.
    // Bytes not named stay 0.
    for (const auto& w : words) std::memcpy(ramp + w[0], &w[1], 2);
    AnswerRecord(r, ramp, sizeof ramp);
    return 0;
  }
  if (id != 1) return CommonIntensityScatterParts(r);
  KindAndFlagsOnly(r, kind, flags);
  return 0;
}

}  // namespace

int16_t BuildIntensityScatterChart() {
  if (int16_t err = StoreIntensityTicks()) return err;
  return BuildScatterChart();
}
int16_t BuildPairedIntensityScatterChart() { return BuildIntensityScatterChart(); }
int16_t FormatIntensityScatterChart() { return FormatScatterChart(); }
int16_t FormatPairedIntensityScatterChart() { return FormatScatterChart(); }

int16_t DefaultIntensityScatterParts(FormatRequest* r) { return IntensityDefaults(r, kIntensityScatterKind, 0x30188); }
int16_t DefaultPairedIntensityScatterParts(FormatRequest* r) { return IntensityDefaults(r, kPairedIntensityScatterKind, 0x10188); }

int16_t CommonIntensityScatterParts(FormatRequest* r) {
  switch (r->id < 0 ? -r->id : r->id) {
    case 2: {
      // Only axis 5 gets the record below; the other axes keep the scatter defaults.
      if (r->series != kIntensityAxis) return DefaultScatterParts(r);
      Axis a{};
      // Fields not set below keep what the request's buffer held, or 0 where the buffer is shorter
      // than the record.
      std::memcpy(&a, r->buffer, std::min<size_t>(sizeof a, r->size));
      a.present = 1;
      a.labelStep = 1;
      a.options = 0x41C14;
      // From 0 to 10 with a major step of 2, the major ticks fall on 0, 2, 4, 6, 8 and 10.
      a.maximum.set(10);
      a.minimum.set(0);
      a.majorStep.set(2);
      a.minorDivisions = 2;
      AnswerRecord(r, &a, sizeof a);
      return 0;
    }
    case 106: {
      uint8_t g[30] = {};
      GetDefaultGraphic(g, 0);
      AnswerRecord(r, g, sizeof g);
      return 0;
    }
    case 127: {
      uint8_t ramp[46] = {};
      const uint32_t steps = 5;
      const int16_t shade = 768;
      // Pairs of byte offset and value, with the offset cast back to an integer before use. The
      // last pair puts 0.125 in bytes 38 to 45, exactly the end of the 46-byte record.
      const double reals[][2] = {{6, 0}, {16, 4}, {26, 0}, {38, 0.125}};
      std::memcpy(ramp, &steps, 4);
      for (const auto& v : reals) std::memcpy(ramp + size_t(v[0]), &v[1], 8);
      std::memcpy(ramp + 36, &shade, 2);
      AnswerRecord(r, ramp, sizeof ramp);
      return 0;
    }
    case 128: {
      uint8_t g[30] = {};
      GetDefaultGraphic(g, 0);
      const int16_t quarterPoint = 64;
      // Written after GetDefaultGraphic so that 64 replaces the default word at byte 6; item 106
      // keeps that default.
      std::memcpy(g + 6, &quarterPoint, 2);
      AnswerRecord(r, g, sizeof g);
      return 0;
    }
    default: return DefaultScatterParts(r);
  }
}
