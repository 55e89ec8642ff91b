// Pictographs of charts (see chart_pictographs.h).
#include "app/chart_pictographs.h"

#include <cstring>

#include "chart/engine/chart_records.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/current_chart.h"
#include "chart/engine/format_list.h"
#include "chart/engine/pictographs.h"
#include "chart/engine/stored_ticks.h"
#include "chart/objects/chart_being_drawn.h"
#include "chart/objects/chart_undo.h"
#include "chart/objects/picto_cache.h"
#include "chart/objects/piece_attributes.h"
#include "document/drawing_table.h"
#include "drawing/tools/tool_settings.h"
#include "drawing/window/pictograph_commands.h"
#include "drawing/window/pictographs_fill.h"
#include "drawing/window/window_commands.h"
#include "drawkit/element_messages.h"
#include "foundation/handles.h"
#include "foundation/messages.h"
#include "platform/memory/owned_handle.h"
#include "templates/stored_table.h"

namespace {

constexpr int16_t kMemoryAlert = 7;
constexpr uint32_t kGeneralSpansPlotArea = 0x4;
constexpr uint32_t kAxisIsValueAxis = 0x4;
constexpr int16_t kAxisItem = -2;
constexpr int16_t kAlwaysProportionalPart = -38;
// The change masks of a stored pictograph: the graphic parts (never
// rebuilt), then the labels as a text change.
constexpr uint32_t kPictoGraphicMask = 0x20001000, kPictoNoFrameMask = 0x3;
// Sent in a second change after the graphic one, because PictoToChart has the two parts applied
// separately.
constexpr uint32_t kPictoTextMask = 0x40200000;
// Where the text attributes keep a label's pictograph.
constexpr int kTextPictoFlags = 24, kTextPictoNumber = 26, kTextPictoOptions = 27, kTextPictoBlend = 28;
constexpr int16_t kTextPictoMark = 12;

// The result points into the handle's block, so it is good only while that block stays where it
// is. A block smaller than the record counts as no summary.
const OtherDrawData* SummaryOf(WindowRef window) {
  Handle info = window ? WindowOtherInfo(window) : Handle();
  if (!info || mem::GetSize(info) < int32_t(sizeof(OtherDrawData))) return nullptr;
  return reinterpret_cast<const OtherDrawData*>(*info);
}

// Null unless the window's summary names an element that exists and whose data is a table; a
// negative selectedChart means no chart is selected.
ElementRec* SelectedChart(WindowRef window) {
  const OtherDrawData* s = SummaryOf(window);
  if (!s || s->selectedChart < 0) return nullptr;
  ElementRec* e = ElementAt(WindowElementTable(window), s->selectedChart);
  return e && (e->flags & kElemDataIsTable) ? e : nullptr;
}

bool ChartSpansPlotArea(WindowRef window) {
  const ElementRec* chart = SelectedChart(window);
  // A result above 0 from SetFormatGlobals is treated as failure throughout this file. The call
  // has to come before theGeneral is read, since it makes this chart the current one.
  if (!chart || SetFormatGlobals(chart->seriesId) > 0) return false;
  return (theGeneral.flags & kGeneralSpansPlotArea) != 0;
}

// Answers -1 when the element has no table, 0 when nothing in the table is selected, and otherwise
// the kind of the first selected part in list order.
int16_t SelectedPartKind(WindowRef, const ElementRec* element) {
  Handle parts = element && (element->flags & kElemDataIsTable) ? element->data : Handle();
  const ElementTableHeader* t = TableHeader(parts);
  if (!t) return -1;
  for (int16_t n = t->first; n >= 0; n = ElementAt(parts, n)->next)
    if (const ElementRec* e = ElementAt(parts, n); e->flags & kElemSelected) return e->kind;
  return 0;
}

// Reads the axis of whichever chart SetFormatGlobals last made current, so the caller must have
// made that call. An axis whose record can't be read counts as not a value axis.
bool IsValueAxis(int16_t axis) {
  Axis record{};
  return GetFormat(kAxisItem, axis, 0, &record, sizeof record) <= 0 && (record.options & kAxisIsValueAxis);
}

// A chart piece's pictograph while its chart is drawn.
bool ChartPartPicto(WindowRef window, const ElementRec* part, bool wantTicks, PictoChartSource* out) {
  int16_t chartId = ChartIDBeingDrawn;
  if (chartId == -1 || SetFormatGlobals(chartId) > 0) return false;
  const GraphicElement& g = part->attr.graphic;
  if (g.fillFlags & kPictoBuiltIn) return false;   // the built-in pictographs are not among our resources
  // While a chart is drawn its pictograph is built once, for every bar.
  out->table = ReadPictoCache(g.shadeNumber);
  // A table found in the cache stays the cache's property, and the receiver must not dispose of
  // it.
  out->ownsTable = false;
  if (!out->table) {
    out->table = PictureOfChart(window, g.shadeNumber);
    if (!out->table) return false;
    // Ownership goes one way or the other: a cached table belongs to the cache, while one built
    // with the cache closed, or for number 0, is handed to the receiver to dispose of.
    if (PictoCacheOpen() && g.shadeNumber != 0) CachePicto(g.shadeNumber, window, out->table);
    else out->ownsTable = true;
  }
  out->proportional = part->partId == kAlwaysProportionalPart;
  // The plot area is the whole chart's bounds when the flag is set, else the chart's plot frame,
  // and the part's own bounds when no frame can be had.
  if (theGeneral.flags & kGeneralSpansPlotArea) out->plotArea = ChartBoundBeingDrawn;
  else if (!GetAPlotFrame(chartId, &out->plotArea)) out->plotArea = part->bounds;
  // Without wantTicks the tick and value-axis fields are left as the caller set them.
  if (wantTicks) {
    out->ticks1 = GetLCSTickList(1);
    out->ticks3 = GetLCSTickList(3);
    out->valueAxis1 = IsValueAxis(1);
    out->valueAxis3 = IsValueAxis(3);
  }
  return true;
}

}  // namespace

// Goes up on every call of PictureOfChart, including calls that end without a table.
uint32_t gPictoTablesBuilt = 0;

// The chart must already be current through SetFormatGlobals. The stored form is released on
// return, and the table passes to the caller; one without a header is disposed of here and an
// empty handle returned.
Handle PictureOfChart(WindowRef window, int16_t number) {
  ++gPictoTablesBuilt;
  const mem::OwnedHandle stored(GetPictoHandle(number));
  if (!stored) return Handle();
  mem::Owned<Handle> table(MakeTableFromHandle(stored.Get(), window, 0), &DisposeElemTable);
  return TableHeader(table.Get()) ? table.Release() : Handle();
}

// Without a usable table the chart keeps the pictograph number given in the attributes and only
// the other settings change. Answers 0 when nothing was applied and 1 once the graphic change has
// been made.
int16_t PictoToChart(WindowRef window, Handle table, const GraphicElement* attributes, int16_t flags) {
  ElementRec* chart = SelectedChart(window);
  const OtherDrawData* summary = SummaryOf(window);
  if (!chart || !attributes || SetFormatGlobals(chart->seriesId) > 0) return 0;
  // Copied now, so that nothing after the storing and installing below has to read through the
  // summary pointer.
  const bool partSelected = summary->selectedPart != -1;
  uint8_t number = attributes->shadeNumber;
  if (TableHeader(table)) {
    const mem::OwnedHandle stored(StoreTable(table));
    const int16_t installed = stored ? InstallPicto(stored.Get()) : int16_t(0);
    // Only a failure to store raises the memory alert; a failed install returns 0 without one.
    if (!stored) {
      OKAlert(kMemoryAlert);
      return 0;
    }
    if (installed <= 0) return 0;
    number = uint8_t(installed);
  }
  AttributeMessageRecord change{};
  change.window = window;
  change.redraw = 1;
  change.element = chart;
  change.graphic = *attributes;
  GraphicElement& g = change.graphic;
  // The label's settings are written at byte offsets into the text attributes, which started out
  // zeroed. With a blend of 0 the mark at kTextPictoFlags therefore stays 0.
  uint8_t* text = reinterpret_cast<uint8_t*>(&change.text);
  // A non-zero blend turns the chart pictograph on and zero turns it off. The patterns are touched
  // only when a single part is selected.
  if (g.blend != 0) {
    g.fillFlags |= kPictoFromChart;
    if (partSelected) g.fillPattern = g.linePattern = 1;
    int16_t mark = kTextPictoMark;
    std::memcpy(text + kTextPictoFlags, &mark, sizeof mark);
  } else {
    g.fillFlags &= uint8_t(~kPictoFromChart);
    if (partSelected) g.fillPattern = g.linePattern = 3;
  }
  g.shadeNumber = number;
  text[kTextPictoNumber] = number;
  text[kTextPictoOptions] = g.blendSteps;
  text[kTextPictoBlend] = g.blend;
  change.mask = kPictoGraphicMask | ((flags & kPictoNoFrame) ? kPictoNoFrameMask : 0);
  ChangeChartTable(window, chart, &change, false);
  // The element pointer isn't carried over the first change, which works on the chart's table; the
  // chart is looked up again. If it is gone, the answer is still 1 because the graphic part was
  // applied.
  if ((chart = SelectedChart(window)) == nullptr) return 1;
  change.element = chart;
  change.mask = kPictoTextMask;
  ChangeChartTable(window, chart, &change, true);
  return 1;
}

// On true the caller owns the table. On false the table is empty, but the attributes may already
// have been overwritten with the selection's.
bool ChartPicto(WindowRef window, GraphicElement* attributes, Handle* table) {
  const ElementRec* chart = SelectedChart(window);
  const OtherDrawData* summary = SummaryOf(window);
  *table = Handle();
  if (!chart || SetFormatGlobals(chart->seriesId) > 0) return false;
  *attributes = summary->selectionGraphic;
  if (!(attributes->fillFlags & kPictoFromChart) || (attributes->fillFlags & kPictoBuiltIn)) return false;
  *table = PictureOfChart(window, attributes->shadeNumber);
  return TableHeader(*table) != nullptr;
}

void InstallChartPictographs() {
  SetChartPictoProc(ChartPartPicto);
  // The eyedropper keeps the picture fills it picks up as stored tables.
  DropperPictoServices dropper{};
  dropper.storeTable = StoreTable;
  // Unlike PictureOfChart, which passes 0, this builds the table with the window's own ID.
  dropper.tableFromStored = [](Handle stored, WindowRef window) {
    Handle table = MakeTableFromHandle(stored, window, WindowToWindowID(window));
    return TableHeader(table) ? table : Handle();
  };
  // The chart is made current first, since a pictograph number is looked up within the current
  // chart.
  dropper.chartPicture = [](int16_t chartId, int16_t number) {
    return SetFormatGlobals(chartId) > 0 ? Handle() : GetPictoHandle(number);
  };
  dropper.installInChart = [](int16_t chartId, Handle stored) {
    return SetFormatGlobals(chartId) > 0 ? int16_t(0) : InstallPicto(stored);
  };
  SetDropperPictoServices(&dropper);
  // Shift-Paste, or Paste on a graphic placeholder, pastes as a pictograph.
  SetPastePictoProc([](WindowRef window, int16_t) { return PastePicto(window, Handle()); });
}

namespace picto_command_entry {

// The leading :: reaches the function in the unnamed namespace; without it the call would find
// this wrapper and recurse without end.
bool ChartSpansPlotArea(WindowRef window) { return ::ChartSpansPlotArea(window); }
int16_t SelectedPartKind(WindowRef window, const ElementRec* element) { return ::SelectedPartKind(window, element); }

}  // namespace picto_command_entry
