// The scatter kinds build their frame, then drop lines, error bars, lines,
// the fitted curve, symbols and values. The range kind is a line chart with
// high-low lines between each series' two values.
#include "chart/kinds/2d/scatter_range_kinds.h"

#include <algorithm>
#include <cstring>

#include "chart/axes/layering.h"
#include "foundation/chart_kinds.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/default_formats.h"
#include "chart/engine/format_list.h"
#include "chart/engine/kind_table.h"
#include "chart/kinds/2d/column_bar_kinds.h"
#include "chart/kinds/2d/connector_lines.h"
#include "chart/kinds/2d/error_bars.h"
#include "chart/kinds/2d/frame_steps.h"
#include "chart/kinds/2d/high_low_kind.h"
#include "chart/kinds/2d/later_steps.h"
#include "chart/kinds/2d/line_builder.h"

namespace {

// When set, the frame and axis texts are skipped and only the data parts are built.
constexpr uint32_t kGeneralDataOnly = 0x4000;
constexpr uint8_t kSpecialAxisColour = 112;

const FormatEntry kScatterFormats[] = {
    {-3, 3, 0, 36}, {-4, 1, 0, 36}, {-3, 1, 0, 36}, {-4, 3, 0, 36},
    {-5, 3, 0, 36}, {-5, 1, 0, 36}, {-6, 1, 0, 36}, {-6, 3, 0, 36},
};
const FormatEntry kRangeFormats[] = {
    {1, 0, 0, 58},  {-2, 3, 0, 166}, {-2, 1, 0, 166}, {-3, 1, 0, 36},
    {-5, 3, 0, 36}, {-5, 1, 0, 36},  {-6, 1, 0, 36},
};

int16_t Horizontal() { return (theGeneral.flags & kGeneralAxesSwitched) ? 1 : 0; }
bool AllParts() { return !(theGeneral.flags & kGeneralDataOnly); }

// A request for another item, or one shorter than 6 bytes, gets the plain scatter answer; a short
// request for item 1 is therefore answered with kScatterKind, not the kind passed in.
int16_t KindAndFlags(FormatRequest* r, ChartKind kind, uint32_t flags) {
  if ((r->id != 1 && r->id != -1) || r->size < 6) return DefaultScatterParts(r);
  KindAndFlagsOnly(r, kind, flags);
  return 0;
}

}  // namespace

void KindAndFlagsOnly(FormatRequest* r, ChartKind kind, uint32_t flags) {
  General g{};
  // Starting from the caller's own bytes keeps the fields other than kind and flags as they came;
  // the smaller size bounds the copy, and the rest stays zero.
  std::memcpy(&g, r->buffer, std::min<size_t>(sizeof g, r->size));
  g.kind = StoredChartKind(kind);
  g.flags = flags;
  AnswerRecord(r, &g, sizeof g);
}

void PlainValueAxis(Axis* a) {
  // Replaces the options outright, so a caller must add its own bits after this call.
  a->options = 0x3C04;
  a->maximum.set(10);
  a->minimum.set(0);
  a->majorStep.set(2);
  a->minorDivisions = 4;
  a->crossing.set(0);
  a->majorUnit = 0;
  a->minorUnit = 0;
  a->present = 1;
}

// The steps run in a fixed order and the first error ends the build, leaving the later parts, and
// the final move of part 45, undone.
int16_t BuildScatterChart() {
  const int16_t h = Horizontal();
  if (AllParts()) {
    if (int16_t err = BuildPlainFrame()) return err;
    if (int16_t err = BuildAxisTexts(h)) return err;
  }
  if (int16_t err = BuildDropLines(h)) return err;
  if (int16_t err = BuildErrorBars()) return err;
  if (int16_t err = BuildLines(h)) return err;
  if (int16_t err = RunCurve()) return err;
  if (int16_t err = RunSymbols(h)) return err;
  if (int16_t err = RunValues(h)) return err;
  MoveToLast(45);
  return 0;
}

int16_t FormatScatterChart() {
  const FormatEntry first[] = {{1, 0, 0, 58}, {-2, 3, 0, 166}, {-2, 1, 0, 166}};
  if (int16_t err = InitFormatEntries(first, 3)) return err;
  // Only kinds of the intensity family get the record of a further axis, 5.
  if (KindHas(ChartKindOrNone(theGeneral.kind), kIntensityFamily))
    if (int16_t err = InitPartFormat(-2, 5, 0, 166)) return err;
  return InitFormatEntries(kScatterFormats, int(sizeof kScatterFormats / sizeof kScatterFormats[0]));
}

int16_t DefaultScatterParts(FormatRequest* r) {
  // The sign of the item id is ignored, so 2 and -2 both ask for an axis.
  switch (r->id < 0 ? -r->id : r->id) {
    case 1: KindGeneralDefault(r, kScatterKind, 0x10088); return 0;
    case 2: {
      Axis a{};
      // Axis fields not set below keep the caller's values.
      std::memcpy(&a, r->buffer, std::min<size_t>(sizeof a, r->size));
      const int16_t n = r->series;
      PlainValueAxis(&a);
      a.axisId = n;
      GetDefaultGraphic(a.line, 0);
      // Set after the default line is fetched, which would otherwise overwrite the colour.
      if (theGeneral.flags & kGeneralSpecialColors) a.line[3] = kSpecialAxisColour;
      // Axes 2 and 4 end with 0x3C04 | 0x100 = 0x3D04, the others with 0x3C04.
      if (n == 2 || n == 4) a.options |= 0x100;
      AnswerRecord(r, &a, sizeof a);
      return 0;
    }
    default: return DefaultPart(r);
  }
}

// The two kinds with one X carry the flags of their counterparts plus 0x20000: 0x10088 becomes
// 0x30088, and 0x51098 becomes 0x71098.
int16_t DefaultScatter1XnYChartParts(FormatRequest* r) { return KindAndFlags(r, kScatter1XnYKind, 0x30088); }
int16_t DefaultScatterLineChartParts(FormatRequest* r) { return KindAndFlags(r, kScatterLineKind, 0x51098); }
int16_t DefaultScatterLine1XnYChartParts(FormatRequest* r) { return KindAndFlags(r, kScatterLine1XnYKind, 0x71098); }

// The data-only test is made twice because the axis texts come after the lines here, unlike in the
// scatter build. The high-low marks go last and their result is the build's.
int16_t BuildRangeChart() {
  const int16_t h = Horizontal();
  if (AllParts())
    if (int16_t err = BuildPlainFrame()) return err;
  if (int16_t err = BuildLines(h)) return err;
  if (AllParts())
    if (int16_t err = BuildAxisTexts(h)) return err;
  return BuildHighLowMarks(h);
}

int16_t FormatRangeChart() { return InitFormatEntries(kRangeFormats, int(sizeof kRangeFormats / sizeof kRangeFormats[0])); }

// Only item 1 is the range kind's own; every other item takes the high-low kind's default.
int16_t DefaultRangeParts(FormatRequest* r) {
  if (r->id == 1 || r->id == -1) {
    KindGeneralDefault(r, kRangeKind, 0x1188);
    return 0;
  }
  return DefaultHiLoParts(r);
}
