// The line kind: filled lines, lines, error bars and curves over the back,
// grids and back planes, then the axes and labels, symbols and values, the
// stitching of the series and their depth shift. With LineOptions flag 0x2
// the filled areas, grids and back planes go to the back of the drawing.
#include "chart/kinds/2d/line_kind.h"

#include <algorithm>
#include <cstring>

#include "chart/axes/axis_lines.h"
#include "chart/axes/chart_back.h"
#include "chart/axes/grids_ticks.h"
#include "chart/axes/layering.h"
#include "chart/engine/build_state.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/default_formats.h"
#include "chart/engine/format_list.h"
#include "chart/engine/overlay.h"
#include "chart/kinds/2d/column_bar_kinds.h"
#include "chart/kinds/2d/filled_lines.h"
#include "chart/kinds/2d/later_steps.h"
#include "chart/kinds/2d/line_builder.h"
#include "chart/kinds/2d/line_stitching.h"
#include "foundation/chart_kinds.h"

namespace {

// When set, the frame is left out: back, grids, back planes, axes, tick labels and titles. The
// data parts are still built.
constexpr uint32_t kGeneralDataOnly = 0x4000;

const FormatEntry kLineFormats[] = {
    {1, 0, 0, 58}, {-2, 3, 0, 166}, {-2, 1, 0, 166}, {-3, 3, 0, 36},
    {-3, 1, 0, 36}, {-5, 3, 0, 36}, {-5, 1, 0, 36},  {-6, 1, 0, 36},
};

// The first step that fails ends the build, so stitching and the depth shift run only on a
// complete element list.
int16_t BuildSteps(int16_t switched, uint32_t options) {
  const bool all = !(theGeneral.flags & kGeneralDataOnly);
  if (all) {
    if (int16_t err = BuildBack()) return err;
    if (int16_t err = BuildGridsTicks(1)) return err;
    if (theGeneral.flags & kGeneralDepth) {
      if (int16_t err = BuildBackPlane2(3)) return err;
      if (int16_t err = BuildBackPlane2(1)) return err;
    }
    if (int16_t err = BuildGridsTicks(0)) return err;
  }
  if (int16_t err = BuildFilledLines(switched)) return err;
  if (int16_t err = BuildLines(switched)) return err;
  if (int16_t err = RunErrorBars()) return err;
  if (int16_t err = RunCurve()) return err;
  if (all) {
    if (int16_t err = BuildAxes()) return err;
    if (int16_t err = RunTickLabels(switched)) return err;
    if (int16_t err = RunRotateLabels(0, 2)) return err;
    if (int16_t err = RunTitles()) return err;
  }
  if (int16_t err = RunSymbols(switched)) return err;
  if (int16_t err = RunValues(switched)) return err;
  // Has to follow the symbols and value labels, because stitching can regroup only elements that
  // are already in the list.
  RearrangeLineChart();
  AdjustCurveEBForDepth();
  // Comes after stitching, which also places part 24; the other way round, stitching would pull
  // the filled areas out of the back again.
  if (options & kLineBackParts)
    for (int16_t part : {24, 3, 4, 5, 6, 73}) MoveToFirst(part);
  return 0;
}

const AxisDefaultStyle kLineAxes{false, 0x40, false, false, true, false};

}  // namespace

// Makes the data parts alone. It does no stitching, depth shift or moving to the back, and it does
// not delete the depth handle as BuildLineChart does.
int16_t BuildLineSeries(int16_t switched) {
  if (int16_t err = BuildFilledLines(switched)) return err;
  if (int16_t err = BuildLines(switched)) return err;
  if (int16_t err = RunErrorBars()) return err;
  if (int16_t err = RunCurve()) return err;
  if (int16_t err = RunSymbols(switched)) return err;
  return RunValues(switched);
}

int16_t BuildLineChart() {
  uint32_t options = 0;
  int16_t err = GetFormat(GetLineOptionsID(), 0, 0, &options, sizeof options);
  if (err > 0) return err;
  err = BuildSteps((theGeneral.flags & kGeneralAxesSwitched) ? 1 : 0, options);
  // The depth handle is deleted whether or not the steps succeeded, so that it does not outlive
  // this build.
  DeleteDepthHandle();
  return err;
}

int16_t FormatLineChart() { return InitFormatEntries(kLineFormats, int(sizeof kLineFormats / sizeof kLineFormats[0])); }

// The sign of the id is dropped, so -24 and 24 get the same default. Ids without a case here go on
// to DefaultPart.
int16_t DefaultLineParts(FormatRequest* r) {
  const int16_t id = r->id < 0 ? int16_t(-r->id) : r->id;
  uint8_t rec[32] = {};
  switch (id) {
    // 0x1008 contains 0x1000, the bit without which BuildLines returns at once, so a new line
    // chart shows its lines.
    case 1: KindGeneralDefault(r, kLineKind, 0x1008); return 0;
    case 2: KindAxisDefault(r, kLineAxes); return 0;
    case 72:
    case 119: {
      // Two 16-bit values of 50 are the whole record for these two items.
      const int16_t placement[2] = {50, 50};
      AnswerRecord(r, placement, sizeof placement);
      return 0;
    }
    case 24:
      GetDefaultGraphic(rec, r->series);
      AnswerRecord(r, rec, sizeof rec);
      return 0;
    // These parts take after the front part of the same series. It is read through GetFormat, and
    // a failure there is returned without answering the request.
    case 23: case 25: case 26: case 27: case 298: {
      uint8_t front[32] = {};
      int16_t err = GetFormat(kFrontPart, r->series, 0, front, sizeof front);
      if (err > 0) return err;
      // Only 30 of the 32 bytes are copied; the last two stay zero. The changes below must come
      // after the copy, which would overwrite them.
      std::memcpy(rec, front, 30);
      rec[1] = 3;
      rec[3] = rec[2];
      rec[5] = rec[4];
      AnswerRecord(r, rec, sizeof rec);
      return 0;
    }
    default: return DefaultPart(r);
  }
}
