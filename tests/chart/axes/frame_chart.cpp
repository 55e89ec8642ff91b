#include "tests/chart/axes/frame_chart.h"

#include <cstring>
#include <initializer_list>

#include "chart/axes/axis_lines.h"
#include "chart/axes/chart_back.h"
#include "chart/axes/grids_ticks.h"
#include "chart/axes/install_steps.h"
#include "chart/axes/tick_labels.h"
#include "chart/engine/build_pipeline.h"
#include "chart/engine/chart_creation.h"
#include "chart/engine/chart_list.h"
#include "chart/engine/gather.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/default_formats.h"
#include "chart/engine/format_list.h"
#include "chart/engine/kind_table.h"
#include "drawing/element_table.h"
#include "drawing/poly_builder.h"
#include "foundation/liststore.h"

namespace {

constexpr int16_t kColumnKind = 2;
bool gDepth = false;
bool gText = false;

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

int16_t Store(int16_t id, int16_t series, const void* record, int32_t size) {
  int16_t err = SetFormat(id, series, 0, record, size);
  return err > 0 ? err : 0;
}

int16_t FormatFrameKind() {
  General g{};
  g.kind = kColumnKind;
  g.flags = theGeneral.flags | kGeneralBack | (gDepth ? kGeneralDepth : 0);
  if (int16_t err = Store(1, 0, &g, sizeof g)) return err;
  for (int16_t n : {1, 3}) {
    Axis a{};
    a.present = 1;
    a.axisId = n;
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
      if (n == 3 && k.kind == 4) gt.shown = 0;
      if (int16_t err = Store(int16_t(-k.kind), n, &gt, sizeof gt)) return err;
    }
  }
  BackPlane2 back{Graphic(3, 4, 3, 1, 256), 0};
  if (int16_t err = Store(kBackPlaneItem, 5, &back, sizeof back)) return err;
  BackPlane2 floor{Graphic(3, 5, 3, 1, 128), 0}, wall{Graphic(3, 3, 3, 1, 128), 0};
  if (int16_t err = Store(kBackPlaneItem, 1, &floor, sizeof floor)) return err;
  if (int16_t err = Store(kBackPlaneItem, 3, &wall, sizeof wall)) return err;
  Depth depth{-2048, 2048};
  return Store(kDepthItem, 0, &depth, sizeof depth);
}

int16_t FrameKindDefaults(FormatRequest* r) {
  if (r->id == 1 || r->id == -2) {
    uint8_t cleared[166] = {};
    if (r->id == 1) cleared[0] = kColumnKind;
    std::memcpy(r->buffer, cleared, r->size < sizeof cleared ? r->size : sizeof cleared);
    return 0;
  }
  return DefaultPart(r);
}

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
  if (!gText) return 0;
  for (int16_t axis : {1, 3})
    if (int16_t err = BuildOneAxisTickLabels(0, axis)) return err;
  return 0;
}

}  // namespace

void InstallFrameKind(bool depth, bool text) {
  gDepth = depth;
  gText = text;
  ChartKindEntry entry{FormatFrameKind, FrameKindDefaults, BuildFrameKind, nullptr};
  SetChartKindEntry(kColumnKind, &entry);
  InstallAxisBuildSteps();
}

void RemoveFrameKind() {
  SetChartKindEntry(kColumnKind, nullptr);
  BuildSteps() = ChartBuildSteps{};
}

int16_t GatherFrameChart() {
  if (int16_t err = SelectToGather(1, kColumnKind, 0)) return err;
  ChartRec rec{};
  GetListItem(GetChartList(), 0, 1, &rec, sizeof rec);
  MakeDefPlotFrame(0, kColumnKind, &rec.plotFrame);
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
  TableHeader(*table)->polyList = EndPolyList();
  return err;
}
