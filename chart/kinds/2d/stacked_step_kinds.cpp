// The stacked kinds build as their plain forms without error bars; the step
// kind builds as the line kind with its own format list and defaults. The
// script-built kinds here answer defaults only. The segmentation kinds take
// their box-width axis and their bubble and vector items from those kinds'
// defaults in the kind table (the plain part defaults while a kind is not
// installed there).
#include "chart/kinds/2d/stacked_step_kinds.h"

#include <algorithm>
#include <cstring>

#include "chart/axes/axis_lines.h"
#include "foundation/chart_kinds.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/default_formats.h"
#include "chart/engine/format_list.h"
#include "chart/engine/kind_table.h"
#include "chart/kinds/2d/column_bar_kinds.h"
#include "chart/kinds/2d/line_kind.h"
#include "chart/kinds/2d/scatter_range_kinds.h"

namespace {

constexpr uint8_t kSpecialAxisColour = 112;

const AxisDefaultStyle kStackedBarAxes{true, 0x40040, false, false, true, false};
const AxisDefaultStyle kStackedColumnAxes{false, 0x40040, false, false, true, false};

const FormatEntry kStepFormats[] = {
    {1, 0, 0, 58}, {-2, 3, 0, 166}, {-2, 1, 0, 166}, {-5, 3, 0, 36}, {-5, 1, 0, 36}, {-6, 1, 0, 36},
};

bool IsItem(const FormatRequest* r, int16_t id) { return r->id == id || r->id == -id; }

int16_t StackedDefaults(FormatRequest* r, ChartKind kind, uint32_t flags, const AxisDefaultStyle& axes) {
  switch (r->id < 0 ? -r->id : r->id) {
    case 1: KindGeneralDefault(r, kind, flags); return 0;
    case 2: KindAxisDefault(r, axes); return 0;
    default: return DefaultPart(r);
  }
}

// Only the kind and the flags written into the caller's record.
void KindAndFlags(FormatRequest* r, ChartKind kind, uint32_t flags, bool orFlags) {
  General g{};
  std::memcpy(&g, r->buffer, std::min<size_t>(sizeof g, r->size));
  g.kind = StoredChartKind(kind);
  g.flags = orFlags ? uint32_t(g.flags | flags) : flags;
  AnswerRecord(r, &g, sizeof g);
}

uint32_t Get32(const FormatRequest* r, size_t at) {
  uint32_t v = 0;
  if (r->size >= at + 4) std::memcpy(&v, static_cast<const uint8_t*>(r->buffer) + at, 4);
  return v;
}
void Put32(FormatRequest* r, size_t at, uint32_t v) {
  if (r->size >= at + 4) std::memcpy(static_cast<uint8_t*>(r->buffer) + at, &v, 4);
}


// The defaults of a kind whose procedures its own library installs in the
// kind table; the plain part defaults while that kind is not there.
int16_t KindDefaults(FormatRequest* r, ChartKind kind) {
  DefaultPartsProc defaults = DefaultParts(kind);
  return defaults ? defaults(r) : DefaultPart(r);
}

int16_t Segmentation(FormatRequest* r, int16_t (*base)(FormatRequest*), ChartKind kind) {
  const int16_t id = r->id < 0 ? int16_t(-r->id) : r->id;
  if (id == 1) return RetypedDefaults(r, base, kind, 0x80);
  // Axis 5, which scales the box widths, is set up as a vector chart's.
  if (id == 2 && r->series == 5) return KindDefaults(r, kVectorKind);
  if (id == 150 || id == 237 || id == 280) return DefaultSegmentationParts(r);
  return base(r);
}

}  // namespace

int16_t BuildStackedBarChart() { return BuildBoxKind(1, false); }
int16_t BuildStackedColumnChart() { return BuildBoxKind(0, false); }

int16_t DefaultStackedBarParts(FormatRequest* r) { return StackedDefaults(r, kStackedBarKind, 0x2300009, kStackedBarAxes); }
int16_t DefaultStackedColumnParts(FormatRequest* r) { return StackedDefaults(r, kStackedColumnKind, 0x2700009, kStackedColumnAxes); }
int16_t DefaultFloatingStackedBarParts(FormatRequest* r) { return StackedDefaults(r, kFloatingStackedBarKind, 0x2300009, kStackedBarAxes); }
int16_t DefaultFloatingStackedColumnParts(FormatRequest* r) {
  return StackedDefaults(r, kFloatingStackedColumnKind, 0x2700009, kStackedColumnAxes);
}
int16_t DefaultStackedCakeParts(FormatRequest* r) { return RetypedDefaults(r, DefaultStackedColumnParts, kStackedCakeKind, 0x30000000); }

int16_t BuildStepChart() { return BuildLineChart(); }

int16_t FormatStepChart() { return InitFormatEntries(kStepFormats, int(sizeof kStepFormats / sizeof kStepFormats[0])); }

int16_t DefaultStepParts(FormatRequest* r) {
  const int16_t id = r->id < 0 ? int16_t(-r->id) : r->id;
  switch (id) {
    case 1: KindGeneralDefault(r, kStepKind, 0x1208); return 0;
    case 3: case 4: {
      uint8_t grid[36] = {};
      GetDefaultGraphic(grid, 0);
      if (theGeneral.flags & kGeneralSpecialColors) grid[3] = kSpecialAxisColour;
      if (id == 4) grid[1] = 3;
      const int16_t pen = id == 3 ? 128 : 64, shown = 1;
      std::memcpy(grid + 6, &pen, 2);
      std::memcpy(grid + 34, &shown, 2);
      AnswerRecord(r, grid, sizeof grid);
      return 0;
    }
    case 297: {
      const uint32_t none = 0;
      AnswerRecord(r, &none, sizeof none);
      return 0;
    }
    default: return DefaultLineParts(r);  // axes, bar placement, fronts and pieces as the line kind's
  }
}

int16_t DefaultSurvivalParts(FormatRequest* r) {
  const int16_t id = r->id < 0 ? int16_t(-r->id) : r->id;
  if (id == 1) {
    KindAndFlags(r, kSurvivalKind, 0x13298, false);
    return 0;
  }
  if (id == 297) {
    const uint32_t options = 4;
    AnswerRecord(r, &options, sizeof options);
    return 0;
  }
  int16_t err = DefaultScatterLine1XnYChartParts(r);
  if (!err && id == 3) Put32(r, 30, 0);
  return err;
}

int16_t DefaultXYColumnParts(FormatRequest* r) {
  const int16_t id = r->id < 0 ? int16_t(-r->id) : r->id;
  if (id == 1) {
    KindAndFlags(r, kXYColumnKind, 0x150098, false);
    return 0;
  }
  int16_t err = DefaultScatterLine1XnYChartParts(r);
  if (err) return err;
  if (id == 2 && r->size >= sizeof(Axis)) {
    Axis a;
    std::memcpy(&a, r->buffer, sizeof a);
    a.options = a.options | 0x40000;
    std::memcpy(r->buffer, &a, sizeof a);
  }
  if (id == 3 && ItIsAnEWAxis(r->series)) Put32(r, 30, Get32(r, 30) & ~uint32_t(0x8));
  if (id == 297 || id == 312) Put32(r, 0, Get32(r, 0) | 0x30);
  return 0;
}

int16_t DefaultWaterfallParts(FormatRequest* r) {
  if (!IsItem(r, 1)) return DefaultPart(r);
  KindAndFlags(r, kWaterfallKind, 0x180, true);
  return 0;
}

int16_t DefaultSegmentationParts(FormatRequest* r) {
  const int16_t id = r->id < 0 ? int16_t(-r->id) : r->id;
  switch (id) {
    case 98:
    case 237: return KindDefaults(r, kBubbleKind);
    case 150: {
      const int16_t err = KindDefaults(r, kBubbleKind);
      const int16_t on = 1;
      if (err <= 0 && r->size >= 22) std::memcpy(static_cast<uint8_t*>(r->buffer) + 20, &on, sizeof on);
      return err;
    }
    case 280: return KindDefaults(r, kVectorKind);
    default: return DefaultPart(r);
  }
}

int16_t DefaultColumnSegmentationParts(FormatRequest* r) { return Segmentation(r, DefaultColumnParts, kColumnSegmentationKind); }
int16_t DefaultBarSegmentationParts(FormatRequest* r) { return Segmentation(r, DefaultBarParts, kBarSegmentationKind); }
int16_t DefaultStackedColumnSegmentationParts(FormatRequest* r) {
  return Segmentation(r, DefaultStackedColumnParts, kStackedColumnSegmentationKind);
}
int16_t DefaultStackedBarSegmentationParts(FormatRequest* r) { return Segmentation(r, DefaultStackedBarParts, kStackedBarSegmentationKind); }
