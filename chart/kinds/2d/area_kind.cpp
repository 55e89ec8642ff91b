// The area kind: back, grids and back planes, then the areas with the front
// polygons moved to the end, then the front grids, axes and labels. With
// General flag 0x4000 only the areas are built.
#include "chart/kinds/2d/area_kind.h"

#include <cstring>

#include "chart/axes/axis_lines.h"
#include "chart/axes/chart_back.h"
#include "chart/axes/grids_ticks.h"
#include "chart/axes/layering.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/default_formats.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/2d/area_builder.h"
#include "chart/kinds/2d/column_bar_kinds.h"
#include "chart/kinds/2d/later_steps.h"
#include "foundation/chart_kinds.h"

namespace {

// Builds the area chart's elements in drawing order and answers requests for its default records.
// BuildAreaChart runs its steps one after the other and returns the first error. DefaultAreaParts
// chooses an answer by format id, and an id without a case here goes on to DefaultPart.
constexpr uint32_t kGeneralDataOnly = 0x4000;

const FormatEntry kAreaFormats[] = {
    {1, 0, 0, 58},    {-2, 3, 0, 166}, {-2, 1, 0, 166}, {-3, 3, 0, 36},
    {-3, 1, 0, 36},   {-5, 3, 0, 36},  {-5, 1, 0, 36},  {-6, 1, 0, 36},
};

const AxisDefaultStyle kAreaAxes{false, 0x20000, false, false, true, false};

void AreaGraphic(FormatRequest* r, uint8_t fill) {
  uint8_t rec[32] = {};
  GetDefaultGraphic(rec, r->series);
  if (fill) rec[0] = fill;
  rec[1] = 3;
  rec[3] = 1;
  const int16_t one = 1;
  std::memcpy(rec + 30, &one, 2);
  AnswerRecord(r, rec, sizeof rec);
}

}  // namespace

// KindAxisDefault has to answer first, because the maximum is then patched into its answer. An
// axis that ItIsANSAxis accepts, or a buffer shorter than an Axis, keeps that answer unchanged.
// Five categories give a maximum of 4.
void CategoryEndsOnLastTick(FormatRequest* r, const AxisDefaultStyle& style) {
  KindAxisDefault(r, style);
  if (ItIsANSAxis(r->series) || r->size < sizeof(Axis)) return;
  Axis a;
  std::memcpy(&a, r->buffer, sizeof a);
  a.maximum.set(theNumCategories - 1.0);
  std::memcpy(r->buffer, &a, sizeof a);
}

int16_t BuildAreaChart() {
  const int16_t h = (theGeneral.flags & kGeneralAxesSwitched) ? 1 : 0;
  const bool all = !(theGeneral.flags & kGeneralDataOnly);
  if (all) {
    if (int16_t err = BuildBack()) return err;
    if (int16_t err = BuildGridsTicks(1)) return err;
    if (theGeneral.flags & kGeneralDepth) {
      if (int16_t err = BuildBackPlane2(3)) return err;
      if (int16_t err = BuildBackPlane2(1)) return err;
    }
  }
  if (int16_t err = BuildAreas(h)) return err;
  // Has to follow BuildAreas, which makes the polygons, and to precede the front grids and axes,
  // which are meant to come after them.
  MoveToLast(24);
  if (!all) return 0;
  if (int16_t err = BuildGridsTicks(0)) return err;
  if (int16_t err = BuildAxes()) return err;
  if (int16_t err = RunTickLabels(h)) return err;
  if (int16_t err = RunRotateLabels(0, 2)) return err;
  return RunTitles();
}

int16_t FormatAreaChart() { return InitFormatEntries(kAreaFormats, int(sizeof kAreaFormats / sizeof kAreaFormats[0])); }

int16_t DefaultAreaParts(FormatRequest* r) {
  // The sign of the id is ignored, so -24 and 24 get the same answer.
  switch (r->id < 0 ? -r->id : r->id) {
    case 1: KindGeneralDefault(r, kAreaKind, 0x2500009); return 0;
    case 2: CategoryEndsOnLastTick(r, kAreaAxes); return 0;
    case 24: AreaGraphic(r, 0); return 0;
    case 25: case 26: case 27: case 61: AreaGraphic(r, 7); return 0;
    default: return DefaultPart(r);
  }
}
