/*
 * Supplies a chart kind of its own, through format, default and build callbacks, and the calls
 * that make one chart of it and build its element table. InstallFrameKind comes first, because it
 * records the choices that the callbacks and GatherFrameChart read from file-level variables.
 * GatherFrameChart then makes the chart in slot 1 of the chart list, ShowValuesAbovePoints can add
 * value labels to its formats, and BuildFrameChart turns it into elements. RemoveFrameKind undoes
 * the installation. Functions that return a number stop at the first failing step and pass its
 * error on.
 */
#include "tests/chart/axes/frame_chart.h"

#include <cstring>
#include <initializer_list>

#include "chart/axes/axis_lines.h"
#include "chart/axes/chart_back.h"
#include "chart/axes/grids_ticks.h"
#include "chart/axes/install_steps.h"
#include "chart/axes/axis_titles.h"
#include "chart/axes/label_rotation.h"
#include "chart/axes/symbol_values.h"
#include "chart/axes/tick_labels.h"
#include "chart/axes/value_label_placement.h"
#include "chart/engine/build_pipeline.h"
#include "chart/engine/build_state.h"
#include "chart/engine/chart_creation.h"
#include "foundation/chart_kinds.h"
#include "tests/chart/axes/axis_build_steps.h"
#include "chart/engine/chart_list.h"
#include "chart/engine/gather.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/default_formats.h"
#include "chart/engine/format_list.h"
#include "chart/engine/kind_table.h"
#include "chart/engine/overlay.h"
#include "drawkit/element_table.h"
#include "drawkit/poly_builder.h"
#include "foundation/liststore.h"

namespace {

// The callbacks have no parameter for these choices, so they are shared here. gKind also tells
// RemoveFrameKind which entry to clear, so it must not change in between.
ChartKind gKind = kColumnKind;
bool gDepth = false;
FrameText gText = FrameText::None;

GraphicElement Graphic(uint8_t fill, uint8_t fillColour, uint8_t line, uint8_t lineColour, int16_t pen) {
  GraphicElement g{};
  g.fillPattern = fill;
  g.fillForeColor = fillColour;
  g.fillBackColor = fillColour;
  g.linePattern = line;
  g.lineForeColor = lineColour;
  g.penWidth = pen;
  return g;
}

// Negative results of SetFormat become 0, so callers can treat any nonzero return as an error.
int16_t Store(int16_t id, int16_t series, const void* record, int32_t size) {
  int16_t err = SetFormat(id, series, 0, record, size);
  return err > 0 ? err : 0;
}

int16_t FormatFrameKind() {
  General g{};
  g.kind = StoredChartKind(gKind);
  // Flags already set in theGeneral are kept and new ones only added: with gDepth false, a depth
  // bit that is already there stays on.
  g.flags = theGeneral.flags | kGeneralBack | (gDepth ? uint32_t(kGeneralDepth) : 0u);
  if (int16_t err = Store(1, 0, &g, sizeof g)) return err;
  for (int16_t n : {1, 3}) {
    Axis a{};
    a.present = 1;
    a.axisId = n;
    // Only axis 1 is a value axis that scales itself; axis 3 has no options set.
    a.options = n == 1 ? kAxisValue | kAxisAutoMin | kAxisAutoMax | kAxisAutoMajor | kAxisAutoMinor : 0;
    GraphicElement line = Graphic(1, 0, 3, 1, 256);
    std::memcpy(a.line, &line, sizeof a.line);
    if (int16_t err = Store(-2, n, &a, sizeof a)) return err;
    TickLength lengths{1536, 768, 1024};
    if (int16_t err = Store(kTickLengthItem, n, &lengths, sizeof lengths)) return err;
    // Major grid lines and outside major and minor ticks on both axes.
    struct {
      int16_t kind;
      uint32_t placement;
      GraphicElement graphic;
    } kinds[] = {{3, 0x8, Graphic(1, 0, 3, 6, 128)},
                 {4, 0x8, Graphic(1, 0, 3, 3, 64)},
                 {5, 0x1, Graphic(1, 0, 3, 1, 192)},
                 {6, 0x1, Graphic(1, 0, 3, 1, 128)}};
    for (auto& k : kinds) {
      GridTick gt{k.graphic, k.placement, 1};
      // Kind 4 is hidden on axis 3 but its record is still stored. The item id is the negated
      // kind, so kinds 3 to 6 go to items -3 to -6.
      if (n == 3 && k.kind == 4) gt.shown = 0;
      if (int16_t err = Store(int16_t(-k.kind), n, &gt, sizeof gt)) return err;
    }
  }
  // The legend: a white frame with a black outline, and the series' boxes
  // in a pale blue, a grey and a dark grey.
  GraphicElement legend = Graphic(3, 0, 3, 1, 128);
  if (int16_t err = Store(41, 0, &legend, sizeof legend)) return err;
  const uint8_t fills[3] = {4, 3, 5};
  for (int16_t series = 1; series <= 3; series++) {
    // The graphic fills the front of a 32-byte record and the remaining bytes stay zero.
    uint8_t box[32] = {};
    GraphicElement g = Graphic(3, fills[series - 1], 3, 1, 128);
    std::memcpy(box, &g, sizeof g);
    if (int16_t err = Store(-11, series, box, sizeof box)) return err;
  }
  BackPlane2 back{Graphic(3, 4, 3, 1, 256), 0};
  if (int16_t err = Store(kBackPlaneItem, 5, &back, sizeof back)) return err;
  // Both planes are stored whether or not the chart has depth; BuildFrameKind builds them only
  // when the depth flag is set.
  BackPlane2 floor{Graphic(3, 5, 3, 1, 128), 0}, wall{Graphic(3, 3, 3, 1, 128), 0};
  if (int16_t err = Store(kBackPlaneItem, 1, &floor, sizeof floor)) return err;
  if (int16_t err = Store(kBackPlaneItem, 3, &wall, sizeof wall)) return err;
  Depth depth{-2048, 2048};
  return Store(kDepthItem, 0, &depth, sizeof depth);
}

// General and axis records default to zeros, with the kind in the first byte of the general one.
// At most 166 bytes are written, and a smaller buffer gets just the front part. Other items take
// the engine's defaults.
int16_t FrameKindDefaults(FormatRequest* r) {
  if (r->id == 1 || r->id == -2) {
    uint8_t cleared[166] = {};
    if (r->id == 1) cleared[0] = uint8_t(StoredChartKind(gKind));
    std::memcpy(r->buffer, cleared, r->size < sizeof cleared ? r->size : sizeof cleared);
    return 0;
  }
  return DefaultPart(r);
}

// Works from the chart back forward, with one BuildGridsTicks pass before the axis lines and one
// after them. gText then sets how far the text goes: None ends after the second pass, TickLabels
// after the unturned tick labels, and All adds rotation, titles and value labels.
int16_t BuildFrameKind() {
  if (int16_t err = BuildChartBack()) return err;
  if (theGeneral.flags & kGeneralDepth) {
    if (int16_t err = BuildBackPlane2(1)) return err;
    if (int16_t err = BuildBackPlane2(3)) return err;
  }
  if (int16_t err = BuildGridsTicks(1)) return err;
  for (int16_t axis : {1, 3})
    if (int16_t err = BuildOneAxis(axis, 0)) return err;
  if (int16_t err = BuildGridsTicks(0)) return err;
  if (gText == FrameText::None) return 0;
  for (int16_t axis : {1, 3})
    if (int16_t err = BuildOneAxisTickLabels(0, axis)) return err;
  if (gText == FrameText::TickLabels) return 0;
  // Rotation needs the labels built above and must precede the titles: turned labels reach lower,
  // and the title of axis 3 is placed below the lowest of them.
  if (int16_t err = RotateLabels(0, 2)) return err;
  if (int16_t err = BuildTitles()) return err;
  return BuildValues(0);
}

}  // namespace

void InstallFrameKind(bool depth, FrameText text) {
  gDepth = depth;
  gText = text;
  gKind = text == FrameText::All ? kLineKind : kColumnKind;
  ChartKindEntry entry{FormatFrameKind, FrameKindDefaults, BuildFrameKind, nullptr};
  // The chart is made as kind 2; its format makes it the kind that builds.
  SetChartKindEntry(kColumnKind, &entry);
  // For a column chart this repeats the call above; for FrameText::All it registers the line kind
  // as well.
  SetChartKindEntry(gKind, &entry);
  InstallAxisBuildSteps();
  BuildSteps() = AxisBuildSteps();
}

void RemoveFrameKind() {
  SetChartKindEntry(kColumnKind, nullptr);
  SetChartKindEntry(gKind, nullptr);
  // An empty set of steps replaces the installed ones, so they do not carry over into a later
  // test.
  BuildSteps() = ChartBuildSteps{};
}

// Needs a selection of data cells. The record read from the list is a copy, so it is written back
// once the default plot frame for the kind is filled in.
int16_t GatherFrameChart() {
  if (int16_t err = SelectToGather(1, gKind, 0)) return err;
  ChartRec rec{};
  GetListItem(GetChartList(), 0, 1, &rec, sizeof rec);
  MakeDefPlotFrame(0, gKind, &rec.plotFrame);
  SetListItem(GetChartList(), 0, 1, &rec, sizeof rec);
  return 0;
}

int16_t BuildFrameChart(Handle* table) {
  if (MakeNewElemTable(table) != 1) return kChartNoMemory;
  TableHeader(*table)->chartPartTable = 1;
  TableHeader(*table)->polyList = StartPolyList();
  ChartRec rec{};
  Handle charts = GetChartList();
  GetListItem(charts, 0, 1, &rec, sizeof rec);
  int16_t err = MakeNewChart(1, 0, &rec, table);
  // The poly list is closed before the error is returned, so a failed build does not leave it
  // open. The table stays with the caller in either case.
  TableHeader(*table)->polyList = EndPolyList();
  return err;
}

// The same record is stored once for the whole chart and once for each point: 3 series of 6 points
// make 18 point records. Series and points count from 1.
int16_t ShowValuesAbovePoints(int16_t series, int16_t points, uint8_t size) {
  ShowValues shown{};
  shown.location = 2;
  shown.content = 1;
  shown.rotation = 1;
  shown.flags = 0x1;
  shown.text.font = 21;
  shown.text.size = size;
  shown.text.color = 1;
  shown.text.boxPattern = 1;
  if (int16_t err = Store(GetSymbolLabelsID(), 0, &shown, sizeof shown)) return err;
  for (int16_t s = 1; s <= series; s++)
    for (int16_t c = 1; c <= points; c++)
      if (int16_t err = SetFormat(-45, s, c, &shown, sizeof shown); err > 0) return err;
  // The general record is read back so that only one flag is added to it. This has to follow the
  // gathering, which stores the chart's own record.
  General g{};
  if (int16_t err = GetFormat(1, 0, 0, &g, sizeof g); err > 0) return err;
  g.flags |= 0x40000000;
  return Store(1, 0, &g, sizeof g);
}
