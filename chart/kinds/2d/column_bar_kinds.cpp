// The column and bar kinds. Their builds are the same steps with the back
// planes and the box direction exchanged; with General flag 0x4000 (data
// parts only) only the depth set-up, boxes, error bars and label layering
// run.
#include "chart/kinds/2d/column_bar_kinds.h"

#include <algorithm>
#include <cstring>

#include "chart/axes/axis_lines.h"
#include "chart/axes/chart_back.h"
#include "chart/axes/grids_ticks.h"
#include "chart/axes/layering.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/default_formats.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/2d/depth_setup.h"
#include "chart/kinds/2d/later_steps.h"
#include "foundation/chart_kinds.h"

namespace {

// Builds column and bar charts through one routine and supplies their default formats.
// BuildColumnChart and BuildBarChart differ only in the direction they pass to BuildBoxKind. The
// Format functions set up the parts listed in a table, while the Default functions fill a
// request's buffer with a general or axis record and send every other part to DefaultPart. The
// axis defaults depend on the current category count and general flags, so those globals must be
// set before a default is asked for.
constexpr uint32_t kGeneralDataOnly = 0x4000;
constexpr uint8_t kSpecialAxisColour = 112;

// Each entry is part id, key, category and record size, in the order InitFormatEntries passes them
// on. The size has to match the stored record, as the 4 of item 72 does with BarPlacement.
const FormatEntry kColumnFormats[] = {
    {1, 0, 0, 58},    {-2, 3, 0, 166},  {-2, 1, 0, 166}, {-3, 3, 0, 36}, {-3, 1, 0, 36},
    {-5, 3, 0, 36},   {-5, 1, 0, 36},   {-6, 1, 0, 36},  {72, 0, 0, 4},
};
const FormatEntry kBarFormats[] = {
    {1, 0, 0, 58},   {-2, 3, 0, 166}, {-2, 1, 0, 166}, {-3, 3, 0, 36},  {-3, 1, 0, 36},  {-5, 3, 0, 36},
    {-5, 1, 0, 36},  {-6, 3, 0, 36},  {72, 0, 0, 4},   {-73, 1, 0, 32}, {-73, 3, 0, 32}, {-73, 5, 0, 32},
};

// The first value tells which direction the value axis runs, the second gives the category axis
// its options. Columns turn all four remaining switches on and bars turn them off, which leaves
// the fields concerned as the request's buffer had them.
const AxisDefaultStyle kColumnAxes{false, 0x40040, true, true, true, true};
const AxisDefaultStyle kBarAxes{true, 0x40040, false, false, false, false};

}  // namespace

// InitBuildDepth comes first because depth.depthOn decides whether back planes are made. An error
// ends the build at once, and elements made up to then are not removed here.
int16_t BuildBoxKind(int16_t horizontal, bool errorBars) {
  BuildDepthRec depth;
  if (int16_t err = InitBuildDepth(&depth)) return err;
  const bool all = !(theGeneral.flags & kGeneralDataOnly);
  if (all) {
    if (int16_t err = BuildBack()) return err;
    if (int16_t err = BuildGridsTicks(1)) return err;
    if (depth.depthOn) {
      // Columns make plane 3 and then 1, bars the reverse; both fall between the two grid passes.
      const int16_t planes[2] = {int16_t(horizontal ? 1 : 3), int16_t(horizontal ? 3 : 1)};
      for (int16_t plane : planes)
        if (int16_t err = BuildBackPlane2(plane)) return err;
    }
    if (int16_t err = BuildGridsTicks(0)) return err;
  }
  if (int16_t err = BuildBoxes(horizontal)) return err;
  if (errorBars)
    if (int16_t err = RunErrorBars()) return err;
  if (all) {
    if (int16_t err = BuildAxes()) return err;
    if (int16_t err = RunTickLabels(horizontal)) return err;
    if (int16_t err = RunRotateLabels(0, 2)) return err;
    if (int16_t err = RunTitles()) return err;
  }
  MoveToLast(45);
  return 0;
}

// Copies no more than the buffer holds, so a short request gets the start of the record; a longer
// buffer keeps its remaining bytes.
void AnswerRecord(FormatRequest* r, const void* record, size_t size) {
  std::memcpy(r->buffer, record, std::min<size_t>(size, r->size));
}

// Starts from a zeroed record, so unlike KindAxisDefault it keeps nothing the buffer held before.
void KindGeneralDefault(FormatRequest* r, ChartKind kind, uint32_t flags) {
  General g{};
  g.kind = StoredChartKind(kind);
  g.flags = flags;
  g.legendH.set(1.25);
  g.legendV.set(0.25);
  g.legendWidth = 256;
  g.legendHeight = 256;
  AnswerRecord(r, &g, sizeof g);
}

void KindAxisDefault(FormatRequest* r, const AxisDefaultStyle& style) {
  Axis a{};
  // The buffer is read first so that fields not set below keep their contents; whatever a short
  // buffer does not cover stays zero.
  std::memcpy(&a, r->buffer, std::min<size_t>(sizeof a, r->size));
  const int16_t n = r->series;
  // The same axis number can be value or category axis depending on the kind. With 5 categories
  // the category axis runs from 0 to 5 in steps of 1, the value axis from 0 to 10 in steps of 2.
  const bool value = style.valueRunsEastWest ? ItIsAnEWAxis(n) : ItIsANSAxis(n);
  const double categories = theNumCategories;
  a.options = value ? 0x3C04 : style.categoryFlags;
  a.maximum.set(value ? 10 : categories);
  a.minimum.set(0);
  a.majorStep.set(value ? 2 : 1);
  a.minorDivisions = value ? 4 : 2;
  a.crossing.set(0);
  a.majorUnit = 0;
  a.minorUnit = 0;
  a.present = 1;
  if (!value) a.labelStep = 1;
  if (style.writesEnd) a.crossing2.set(value ? 10 : categories);
  if (value || style.categoryGetsId) a.axisId = n;
  GetDefaultGraphic(a.line, 0);
  // Must follow GetDefaultGraphic, which fills the line format this byte belongs to; it needs both
  // the style's switch and the chart's flag.
  if (style.specialColour && (theGeneral.flags & kGeneralSpecialColors)) a.line[3] = kSpecialAxisColour;
  // Axes 2 and 4 get an extra option. For a column category axis 0x40040 becomes 0x40140 and, with
  // 0x40 cleared, 0x40100; a bar's stays at 0x40140.
  if (n == 2 || n == 4) {
    a.options |= 0x100;
    if (style.clearsUserCrossing) a.options &= ~uint32_t(0x40);
  }
  AnswerRecord(r, &a, sizeof a);
}

// Lets a related kind borrow another kind's defaults: base answers first, then only a general
// record that fits whole is given the new kind. The flags are added to base's, so this cannot
// switch one off.
int16_t RetypedDefaults(FormatRequest* r, DefaultPartsProc base, ChartKind kind, uint32_t flags) {
  int16_t err = base(r);
  if (err || (r->id != 1 && r->id != -1) || r->size < sizeof(General)) return err;
  General g;
  std::memcpy(&g, r->buffer, sizeof g);
  g.kind = StoredChartKind(kind);
  g.flags = g.flags | flags;
  std::memcpy(r->buffer, &g, sizeof g);
  return 0;
}

// Stops at the first failing entry; those before it stay set up.
int16_t InitFormatEntries(const FormatEntry* entries, int count) {
  for (int i = 0; i < count; i++) {
    int16_t err = InitPartFormat(entries[i].id, entries[i].key, entries[i].category, entries[i].size);
    if (err) return err;
  }
  return 0;
}

int16_t BuildColumnChart() { return BuildBoxKind(0, true); }
int16_t BuildBarChart() { return BuildBoxKind(1, true); }

int16_t FormatColumnChart() {
  return InitFormatEntries(kColumnFormats, int(sizeof kColumnFormats / sizeof kColumnFormats[0]));
}
int16_t FormatBarChart() { return InitFormatEntries(kBarFormats, int(sizeof kBarFormats / sizeof kBarFormats[0])); }

int16_t DefaultColumnParts(FormatRequest* r) {
  // The sign is dropped, so 1 and -1 both ask for the general record and 2 and -2 for an axis.
  switch (r->id < 0 ? -r->id : r->id) {
    case 1: KindGeneralDefault(r, kColumnKind, 0x8); return 0;
    case 2: KindAxisDefault(r, kColumnAxes); return 0;
    default: return DefaultPart(r);
  }
}

int16_t DefaultBarParts(FormatRequest* r) {
  switch (r->id < 0 ? -r->id : r->id) {
    // The same 0x8 as for columns, plus 0x400000.
    case 1: KindGeneralDefault(r, kBarKind, 0x400008); return 0;
    case 2: KindAxisDefault(r, kBarAxes); return 0;
    default: return DefaultPart(r);
  }
}

// Spacing is a percentage of the box's width, so -100 moves each next box back by a full width and
// stacked boxes share one position; 0 sets them edge to edge. The gap is one box width in both
// cases.
void GetBarPlacementDefaults(BarPlacement* record, int16_t stacked) {
  record->spacing = stacked ? -100 : 0;
  record->gap = 100;
}
