#include "templates/library_items.h"
#include "platform/memory/owned_handle.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "chart/engine/chart_creation.h"
#include "chart/engine/chart_fonts.h"
#include "chart/engine/chart_list.h"
#include "chart/engine/current_chart.h"
#include "chart/engine/dirty_record.h"
#include "chart/engine/gather.h"
#include "chart/kinds/3d/build_frame.h"
#include "chart/kinds/contour/contour_context.h"
#include "chart/kinds/table-org/org_tree.h"
#include "chart/objects/chart_3d_element.h"
#include "chart/objects/chart_clipboard.h"
#include "chart/objects/chart_element.h"
#include "chart/objects/chart_general.h"
#include "chart/engine/chart_state.h"
#include "chart/objects/plot_frame_resize.h"
#include "drawing/window/arrangement.h"
#include "templates/template_apply.h"
#include "chart/objects/chart_placement.h"
#include "chart/objects/chart_updating.h"
#include "chart/objects/multi_chart.h"
#include "document/notebook.h"
#include "document/notebook_records.h"
#include "document/notebook_services.h"
#include "document/sheet_tokens.h"
#include "ui/windows/doc_list.h"
#include "drawing/fonttable/font_table.h"
#include "drawing/window/drag_move.h"
#include "drawing/window/drag_out.h"
#include "drawing/window/drawing_clipboard.h"
#include "drawing/window/draw_update.h"
#include "drawing/window/drop_tracking.h"
#include "drawing/window/page_drops.h"
#include "drawing/window/pictograph_commands.h"
#include "drawing/window/selection_summary.h"
#include "drawing/tools/library_item_dialog.h"
#include "drawkit/chart_scan.h"
#include "drawkit/element_table.h"
#include "drawkit/selection_edits.h"
#include "drawkit/table_edit.h"
#include "drawing/window/draw_window.h"
#include "outline/outline_org.h"
#include "presentation/slide_copy.h"
#include "sheet/cell_entry.h"
#include "ui/windows/window_state.h"
#include "foundation/handles.h"
#include "foundation/liststore.h"
#include "foundation/messages.h"
#include "foundation/strings.h"
#include "drawkit/update_area.h"
#include "foundation/dispatch.h"
#include "platform/graphics/port.h"
#include "platform/drag/drag.h"
#include "platform/events/input.h"
#include "templates/item_conversion.h"
#include "templates/item_data.h"
#include "templates/library_record.h"
#include "templates/resource_library.h"
#include "templates/library_window.h"
#include "templates/stored_table.h"
#include "templates/v7_library.h"
#include "ui/windows/undo.h"
#include "ui/windows/window_state.h"

drag::DragRef NewLibraryItemDrag(WindowRef window, int16_t index) {
  drag::DragRef d = drag::NewDrag();
  uint8_t flavour[kLibraryFlavorSize];
  std::memcpy(flavour, &window, 4);
  std::memcpy(flavour + 4, &index, 2);
  drag::AddDragItemFlavor(d, 1, kFlavorLibraryItem, flavour, kLibraryFlavorSize, drag::kFlavorSenderOnly);
  Rect item;
  GetLibItemRect(window, LibraryOfWindow(window), index, &item);
  const Point a = win::LocalToGlobal(window, Point{item.top, item.left});
  const Point b = win::LocalToGlobal(window, Point{item.bottom, item.right});
  drag::SetDragItemBounds(d, 1, Rect{a.v, a.h, b.v, b.h});
  return d;
}

int16_t DragLibStuff(WindowRef window, int16_t index, Point local) {
  if (!LibDesc(LibraryOfWindow(window), index) || !WaitMouseMoved(win::LocalToGlobal(window, local))) return 0;
  const mem::Owned<drag::DragRef> d(NewLibraryItemDrag(window, index), &drag::DisposeDrag);
  drag::TrackDrag(d.Get(), window);
  return 1;
}

namespace {

// The native form of one part of the item; 0 when the item has none or it
// cannot be converted.
Handle NativePart(Handle record, const TemplateDesc& desc, OSType type) {
  Handle part = LibraryPart(record, type, DescItemID(desc));
  if (!part) return nullptr;
  const uint8_t version = DescFormatVersion(desc);
  const bool foreign = DescPlatform(desc) != kThisPlatform;
  switch (type) {
    case FourCC("OBJT"): return MakeANativeObjectHandle(part, version, foreign, false);
    case FourCC("CHRT"): return MakeANativeChartHandle(part, version, foreign);
    case FourCC("CHDA"): return MakeANativeDataHandle(part, version, foreign);
    case FourCC("CHRN"): return MakeANativeGatherHandle(part, version, foreign);
    case FourCC("LFNT"): {
      // Its names are looked up on this system: the family numbers stored
      // are the storing system's.
      Handle fonts = MakeANativeFontHandle(part, version, foreign);
      ResolveItemFonts(fonts);
      return fonts;
    }
    default: DeleteHandle(part); return nullptr;
  }
}

// The charts of the item being placed, keyed by the ids they were stored
// under: their format lists, their cells and their gathers.
struct PlacingCharts {
  Handle fonts;
  Handle charts;
  Handle data;
  Handle gathers;
  WindowRef window;
  bool sheetsMade;
  bool failed;
  // The new organization charts, each with the family text it was stored
  // with (0 when none came), to be given their families once placed.
  std::vector<std::pair<int16_t, Handle>> orgCharts;
  // The stored ids of the multi-charts' sub-charts: they are made anew by
  // their multi-charts from the format lists those carry.
  std::vector<int16_t> subCharts;
};
PlacingCharts* gPlacing = nullptr;

// The chart ids the multi-charts of a stored drawing's table give their
// sub-charts.
std::vector<int16_t> StoredSubCharts(Handle table) {
  std::vector<int16_t> ids;
  for (int16_t n : TablePile(table))
    if (const ElementRec* e = ElementAt(table, n); e->kind == kKindMultiChart && (e->flags & kElemDataIsTable) && e->data)
      for (int16_t m : TablePile(e->data)) ids.push_back(ElementAt(e->data, m)->seriesId);
  return ids;
}

// The multi-chart element n of table, made in the notebook as chartId, gets
// new sub-charts, owned by it and drawing from its data, made from the
// format lists its format list carries and laid out by its stored frames;
// the sub-charts copied with the element go.
bool BuildMultiChartFromLibrary(WindowRef window, Handle table, int16_t n, int16_t chartId) {
  // A stored sub-chart is a format list or left out (-1); a sub-chart id
  // would name a chart of this notebook, so an item holding one (only a
  // damaged or crafted one does) is left out too.
  Handle formats = GetTheFormat(chartId);
  const int32_t subs = formats ? GetItemOffset(formats, 0, kSubChartList) : 0;
  if (!subs) return false;
  int16_t kind = 0;
  for (int16_t nth = 1; GetNthOffset(formats, GetItemOffset(formats, 0, kSubChartList), nth, &kind); nth++) {
    const int32_t list = GetItemOffset(formats, 0, kSubChartList);
    int16_t id = -1;
    if (GetItemSize(formats, list, kind) == 2 && GetListItem(formats, list, kind, &id, 2) == 0 && id >= 0) {
      const int16_t leftOut = -1;
      if (SetListItem(formats, list, kind, &leftOut, sizeof leftOut)) return false;
    }
  }
  Handle members = Handle();
  if (MakeNewChartElementTable(&members, 1)) return false;
  ElementRec* e = ElementAt(table, n);
  if (e->data) DisposeElemTable(e->data);
  e->data = members;
  e->flags |= kElemDataIsTable;
  ChartMakeRec make{window, members, nullptr, nullptr, -1, chartId};
  theChartID = -1;
  const int16_t err = MakeMultiChart(kMsgNewOpened, window, &make);
  e = ElementAt(table, n);
  e->data = make.table;
  if (err) return false;
  TableLRect(window, e->data, &e->defining, false);
  SetMultiChartBound(e);
  return true;
}

// The appended chart element stored as oldId gets a new chart of the
// notebook made from its stored format list; with its stored cells, a data
// sheet of its own (an empty one of the notebook, else a new one) and its
// stored gather pointed at that sheet.
int16_t MakeChartFromLibrary(WindowRef window, Handle* table, int16_t n, int16_t oldId) {
  PlacingCharts* p = gPlacing;
  // A multi-chart's sub-chart, copied into its member table before it: the
  // table is replaced when the multi-chart is reached, with sub-charts made
  // from the format lists it carries.
  if (p && *table != WindowElementTable(p->window) &&
      std::find(p->subCharts.begin(), p->subCharts.end(), oldId) != p->subCharts.end())
    return 0;
  Handle formats = p && p->charts ? GetListItemHandle(p->charts, 0, oldId) : Handle(nullptr);
  const ChartKind kind = formats ? ChartKindOrNone(ExtractChartType(formats)) : kNoChartKind;
  if (formats) {
    FilthifyFormat(formats);
    if (p->fonts) FixAChartFormat(formats, p->fonts);
  }
  const int16_t newId = kind != kNoChartKind ? SetupChartFromLibrary(p->window, formats, kind) : 0;
  if (!newId) {
    DeleteHandle(formats);
    if (p) p->failed = true;
    return -1;
  }
  if (kind == kOrgKind) {
    // Its data is an outline family, kept as text under its id + 10000 (an
    // item of older stores under its id is no cell list); the family joins
    // the page's outline once the chart is on the page.
    Handle text = p->data ? GetListItemHandle(p->data, 0, int16_t(oldId + kOrgTextOffset)) : Handle(nullptr);
    p->orgCharts.push_back({newId, text});
    return newId;
  }
  Handle gathers = GetGatherList();
  mem::OwnedHandle cells(p->data ? GetListItemHandle(p->data, 0, oldId) : Handle(nullptr), &DeleteHandle);
  if (cells && gathers && p->gathers && CopyGatherBetween(p->gathers, oldId, gathers, newId)) {
    const int16_t sheet = NewOrEmptySheet();

    SheetRec* rec = sheet > 0 ? SheetToPtr(GetCurrentNoteBook(), sheet) : nullptr;
    if (rec) {
      DeleteHandle(rec->data);
      rec->data = cells.Release();
      MoveGatherToSheet(gathers, newId, sheet);
      p->sheetsMade = true;
    }
  }
  if (ElementAt(*table, n)->kind == kKindMultiChart && !BuildMultiChartFromLibrary(window, *table, n, newId)) {
    p->failed = true;
    return -1;
  }
  return newId;
}

// Each organization chart placed gets its family in the page's outline (the
// text it was stored with, else the default boxes of its shape), which it is
// then built from. A placeholder the drop did not fill is passed over.
void GiveOrgChartsFamilies(WindowRef window, PlacingCharts& placing) {
  const int16_t proto = ProtoChartToUse;
  ProtoChartToUse = -1;
  for (auto& [chartId, text] : placing.orgCharts) {
    InsertDefaultOrgText(window, chartId, 0, text);
    DeleteHandle(text);
    text = nullptr;
  }
  ProtoChartToUse = proto;
}

// The selected chart placeholder of the window's page (kinds 123 to 125),
// or -1.
int16_t SelectedChartPlaceholder(WindowRef window) {
  if (!ProtoIsSelected || ProtoChartToUse < 0) return -1;
  const ElementRec* e = ElementAt(WindowElementTable(window), ProtoChartToUse);
  return e && (e->flags & kElemSelected) && e->kind >= 123 && e->kind <= 125 ? ProtoChartToUse : -1;
}

// A single chart left selected by the drop becomes the window's selected
// chart, as a click on it makes it.
void SelectChartIfSelected(WindowRef window) {
  Handle table = WindowElementTable(window);
  if (CountTable(table, true) != 1) return;
  const ElementTableHeader* h = TableHeader(table);
  for (int16_t n = h ? h->first : -1; n >= 0; n = ElementAt(table, n)->next) {
    const ElementRec* e = ElementAt(table, n);
    if (!(e->flags & kElemSelected)) continue;
    if (e->kind == kKindChart || e->kind == kKindChart3D || e->kind == kKindMultiChart) SelectChart(window, table, n);
    return;
  }
}

// The first selected chart element of the table, in drawing order, or -1.
int16_t FirstSelectedChart(Handle table) {
  const ElementTableHeader* h = TableHeader(table);
  for (int16_t n = h ? h->first : -1; n >= 0; n = ElementAt(table, n)->next) {
    const ElementRec* e = ElementAt(table, n);
    if ((e->flags & kElemSelected) && IsChartKind(e->kind)) return n;
  }
  return -1;
}

}  // namespace

Handle LibraryItemTable(WindowRef library, int16_t index, WindowRef window, Handle fonts) {
  Handle record = LibraryOfWindow(library);
  const TemplateDesc* d = LibDesc(record, index);
  if (!d) return nullptr;
  const TemplateDesc desc = *d;
  const mem::OwnedHandle native(NativePart(record, desc, FourCC("OBJT")));
  if (!native) return nullptr;
  const WStateData* s = WindowStatePtr(window);
  Handle table = MakeTableFromHandle(native.Get(), window, s ? s->sheetID : 0);
  if (table && fonts) MatchItemFonts(window, table, fonts);
  return table;
}

Handle LibraryItemFonts(WindowRef library, int16_t index) {
  Handle record = LibraryOfWindow(library);
  const TemplateDesc* d = LibDesc(record, index);
  return d ? NativePart(record, *d, FourCC("LFNT")) : nullptr;
}

void Map3DChartFrame(int16_t chartId, const LargeRect* rect) {
  ThreeDOptions options{};
  if (Get3dOpt(chartId, &options) == 1) return;  // not three-dimensional
  ThreeDOptions fitted = options;
  Make3DFromRect(rect, reinterpret_cast<uint8_t*>(&fitted));
  // The box's depth and offsets: the five 32-bit values from byte 8.
  std::memcpy(reinterpret_cast<uint8_t*>(&options) + 8, reinterpret_cast<const uint8_t*>(&fitted) + 8, 20);
  Set3dOpt(chartId, &options);
}

bool FixChartProto(WindowRef window, int16_t chart, int16_t proto, int16_t chartId) {
  Handle table = WindowElementTable(window);
  ElementRec* f = ElementAt(table, chart);
  ElementRec* p = ElementAt(table, proto);
  if (!f || !p || chart == proto) return false;
  // The chart takes the placeholder's part on the page.
  SetLinkKind(f, 103);
  f->flags |= kChartFromPlaceholder;
  f->seriesId = chartId;
  SetFormatGlobals(chartId);
  const LargeRect fixUpRect = p->bounds;
  LastChartElemIndex = proto;
  General g{};
  if (ReadGeneral(chartId, &g) && (g.flags & kGeneralThreeD))
    Map3DChartFrame(chartId, &fixUpRect);
  else
    ResetPlotFrame(chartId, &fixUpRect);
  // Drawn where the placeholder was in the pile, which goes.
  RemoveElement(table, chart);
  InsertAfter(&table, chart, proto);
  InvalXRect(window, &fixUpRect);
  DeleteOneObject(window, table, proto, 0);
  LastChartElemIndex = chart;
  // Rebuilt in its new frame.
  theChartID = -1;
  UpdateOne(window, chartId, 0);
  ProtoChartToUse = -1;
  ProtoIsSelected = 0;
  return true;
}

bool DropAsPictograph(WindowRef library, int16_t index, WindowRef window, LargePoint at) {
  const TemplateDesc* d = LibDesc(LibraryOfWindow(library), index);
  if (!d || (DescFlags(*d) & (kItemHasObjects | kItemHasCharts)) != kItemHasObjects) return false;
  Handle info = WindowOtherInfo(window);
  if (!info || mem::GetSize(info) < int32_t(sizeof(OtherDrawData))) return false;
  Handle table = WindowElementTable(window);
  int16_t target = reinterpret_cast<const OtherDrawData*>(*info)->selectedChart;
  if (target < 0 && CountTable(table, true) == 1) {
    const ElementTableHeader* h = TableHeader(table);
    for (int16_t n = h ? h->first : -1; n >= 0 && target < 0; n = ElementAt(table, n)->next)
      if (ElementAt(table, n)->flags & kElemSelected) target = n;
  }
  const ElementRec* e = target >= 0 ? ElementAt(table, target) : nullptr;
  if (!e || !LPtInRect(&e->bounds, at)) return false;
  GraphicElement attributes{};
  int16_t flags = 0, noDialog = 0;
  if (!CanAcceptPicto(window, &attributes, &flags, &noDialog)) return false;
  const mem::OwnedHandle fonts(LibraryItemFonts(library, index), &DeleteHandle);
  const mem::OwnedHandle picture(LibraryItemTable(library, index, window, fonts.Get()), &DisposeElemTable);
  if (!picture) return false;
  // Cancelled in the dialog, nothing changes, and the drop is done with.
  PastePicto(window, picture.Get());
  return true;
}

void DropTemplate(WindowRef library, int16_t index, WindowRef window, LargePoint at) {
  if (DropAsPictograph(library, index, window, at)) return;
  if (!PlaceTemplate(library, index, window, at)) ev::SysBeep(1);
}

void CheckContoursForOldFormatData(int16_t chartId) {
  if (IsChartDataDirty(chartId)) return;
  Handle charts = GetChartList();
  ChartRec entry{};
  if (!charts || GetListItem(charts, 0, chartId, &entry, sizeof entry) != 0 || !IsValidHdl(entry.formatList)) return;
  if (GetItemSize(entry.formatList, 0, kSavedNetItem) != int32_t(sizeof(tContourStuff))) return;
  for (int16_t id : {kSavedPointsItem, kSavedEdgesItem})
    if (GetItemOffset(entry.formatList, 0, id) > 0) ClearListItem(entry.formatList, 0, id);
}

bool PlaceTemplate(WindowRef library, int16_t index, WindowRef window, LargePoint at, bool withoutData,
                   int16_t* chartId) {
  if (chartId) *chartId = 0;
  Handle record = LibraryOfWindow(library);
  const TemplateDesc* d = LibDesc(record, index);
  if (!d) return false;
  const TemplateDesc desc = *d;
  // The charts are made in the notebook of the window dropped on.
  const int16_t document = GetDocumentIndexForQPDocWindow(window);
  if (document >= 0 && GetNoteBookForQPWindow(window) != GetCurrentNoteBook()) SwitchToDoc(document);
  PlacingCharts charts{};
  charts.fonts = LibraryItemFonts(library, index);
  const mem::OwnedHandle ownedTable(LibraryItemTable(library, index, window, charts.fonts), &DisposeElemTable);
  const Handle table = ownedTable.Get();
  if (!table) {
    DeleteHandle(charts.fonts);
    return false;
  }
  charts.window = window;
  charts.subCharts = StoredSubCharts(table);
  if (DescFlags(desc) & kItemHasCharts) {
    charts.charts = NativePart(record, desc, FourCC("CHRT"));
    // Without data the charts take their formats alone; the caller gives
    // them their data.
    if (!withoutData) {
      charts.data = NativePart(record, desc, FourCC("CHDA"));
      charts.gathers = NativePart(record, desc, FourCC("CHRN"));
    }
  }
  CommitUndo(window);
  // A selected chart placeholder is filled by the item's first chart.
  const int16_t proto = SelectedChartPlaceholder(window);
  // Only the item lands selected, and only it moves to the drop point.
  UnHiliteAll(window, WindowElementTable(window));
  gPlacing = &charts;
  const int16_t pasted = WithChartStep(MakeChartFromLibrary, [&] { return PasteElements(window, table); });
  gPlacing = nullptr;
  if (pasted) {
    Handle into = WindowElementTable(window);
    // New charts are built where their plot frames are made; moving them to
    // the drop point afterwards carries the frames along.
    const int16_t first = charts.charts ? FirstSelectedChart(into) : -1;
    const int16_t firstId = first >= 0 ? ElementAt(into, first)->seriesId : 0;
    if (chartId) *chartId = firstId;
    if (firstId > 0) CheckContoursForOldFormatData(firstId);
    const int16_t chart = proto >= 0 ? first : -1;
    if (chart >= 0) FixChartProto(window, chart, proto, firstId);
    GiveOrgChartsFamilies(window, charts);
    if (chart >= 0) {
      if (!withoutData) UpdateAll(1, 0);
    } else {
      if (charts.charts && !withoutData) UpdateAll(1, 0);
      if (at.v == 0 && at.h == 0)
        SpecialMove(window, into);
      else
        TableTo(window, into, true, at.v, at.h);
    }
    LargeRect bounds;
    if (TableLRectWithShadows(window, into, &bounds, true, nullptr) >= 0) InvalXRect(window, &bounds);
    if (charts.charts) SelectChartIfSelected(window);
    GetSelectedInfo(window);
    SetDirty(1);
  }
  for (Handle h : {charts.fonts, charts.charts, charts.data, charts.gathers}) DeleteHandle(h);
  for (auto& org : charts.orgCharts) DeleteHandle(org.second);
  return pasted && !charts.failed;
}

// What a chart's build error is reported as having been done.
constexpr int16_t kChartErrorContext = 11;

int16_t NewPlotFromCustom(WindowRef window, const TemplateDesc* request, uint16_t options) {
  const WindowRef library = request ? GetLibWindowForLibraryFile(int16_t(request->libraryFile())) : 0;
  const LibraryRec* h = library ? LibHeader(LibraryOfWindow(library)) : nullptr;
  for (int16_t i = 0; h && i < h->itemCount; i++) {
    const TemplateDesc* d = LibDesc(LibraryOfWindow(library), i);
    if (!d || uint16_t(DescItemID(*d)) != request->itemNumber()) continue;
    const LargePoint at = NewChartsToPlot == 1 ? LargePoint{NewChartsPlotFrame.top, NewChartsPlotFrame.left}
                                               : LargePoint{0, 0};
    // The item's own data only when it has some and the request asks for
    // them; otherwise the chart takes the item's look and the cells chosen
    // for the new chart.
    const bool ownData = (DescFlags(*d) & kItemHasData) && (options & kPlotOwnData);
    int16_t chartId = 0;
    if (!PlaceTemplate(library, i, window, at, !ownData, &chartId)) return -1;
    if (ownData || chartId <= 0) return 0;
    // The chosen cells become the chart's data; with them its information
    // record can be found on its page, and it is built.
    if (!UpdateOld(chartId, int16_t(options & kPlotWholeSheet), 1)) return -1;
    ChartDataRec info{};
    if (!GetChartData(chartId, &info) && !FindChartInfo(chartId, 0, &info)) return -1;
    if (int16_t err = RebuildChart(&info)) {
      ShowError(kChartErrorContext, err);
      return -1;
    }
    return 0;
  }
  return -1;
}

int16_t StoreSelection(WindowRef source, WindowRef library, int16_t position, int16_t* storedAt) {
  Handle record = LibraryOfWindow(library);
  Handle table = WindowElementTable(source);
  if (!LibHeader(record) || !table || CountTable(table, true) == 0) return 0;
  Handle charts, picture, objects, data, gather, fonts;
  int16_t elaborate = 0;
  if (!CollectDrawingData(source, &charts, &picture, &objects, &data, &gather, &fonts, false, &elaborate, 0))
    return 0;
  uint8_t name[128] = {0};
  int16_t isTemplate = 0, replacing = -1;
  if (!NameLibItemDialog(source, library, name, &isTemplate, 0, &replacing)) {
    for (Handle h : {charts, picture, objects, data, gather, fonts}) DeleteHandle(h);
    return 0;
  }
  if (isTemplate) {
    // A template keeps its charts' formats, not their data.
    DeleteHandle(data), data = nullptr;
    DeleteHandle(gather), gather = nullptr;
  }
  // A same-named item the user chose to replace gives its place to the new
  // one, and stays when the new one cannot be stored.
  if (!StuffIntoLibrary(record, position, charts, picture, objects, data, gather, fonts,
                        std::string(reinterpret_cast<const char*>(name + 1), name[0]), elaborate, replacing)) {
    OK3Alert(kLibraryItemNotStoredMessage, name, nullptr, nullptr);
    return 0;
  }
  if (storedAt) {
    const int16_t last = int16_t(LibHeader(record)->itemCount - 1);
    *storedAt = replacing >= 0 ? replacing : position < 0 ? int16_t(0) : position > last ? last : position;
  }
  return 1;
}

int16_t StorePage(WindowRef source, WindowRef library, int16_t position) {
  // Every element is chosen for the store (its picture is of the selection)
  // and the page's own choice comes back after.
  Handle table = WindowElementTable(source);
  std::vector<int16_t> chosen;
  for (int16_t n : TablePile(table)) {
    ElementRec* e = ElementAt(table, n);
    if (e->flags & kElemSelected) chosen.push_back(n);
    e->flags |= kElemSelected;
  }
  const int16_t stored = StoreSelection(source, library, position);
  table = WindowElementTable(source);
  for (int16_t n : TablePile(table)) ElementAt(table, n)->flags &= ~kElemSelected;
  for (int16_t n : chosen)
    if (ElementRec* e = ElementAt(table, n)) e->flags |= kElemSelected;
  return stored;
}

int16_t LibraryItemAsSlide(WindowRef library, int16_t index, WindowRef window) {
  const TemplateDesc* desc = IsLibraryWindow(library) ? LibDesc(LibraryOfWindow(library), index) : nullptr;
  const int16_t document = GetDocumentIndexForQPDocWindow(window);
  if (!desc || document < 0) return 0;
  const std::string name = DescName(*desc);
  SwitchToDoc(document);
  Handle notebook = GetCurrentNoteBook();
  // Where the item's elements were stored: they go back there.
  LargePoint at{0, 0};
  if (const mem::OwnedHandle table{LibraryItemTable(library, index, window), &DisposeElemTable}) {
    LargeRect bounds;
    if (TableLRectWithShadows(window, table.Get(), &bounds, false, nullptr) >= 0)
      at = LargePoint{bounds.top, bounds.left};
  }
  mem::OwnedHandle texts(NewSlideTextList());
  if (!texts || !AppendSlideText(texts.Get(), 0, 0, name.data(), int32_t(name.size()))) return 0;
  ASheetToken front;
  GetFrontSheet(window, &front);
  const ClassProc proc = GetWindowClassProc(window);
  SetWindowClassProc(window, DrawWindClass);
  CollectedDrawing layout{}, background{};
  int16_t page = 0;
  int16_t made = CopyLibToDoc(window, texts.Release(), &layout, &background, &page);
  if (made) {
    SetFrontSheet(window, notebook, ASheetToken{page, kTokenDrawing});
    made = PlaceTemplate(library, index, window, at) ? 1 : 0;
    UnHiliteAll(window, WindowElementTable(window));
  }
  SetFrontSheet(window, notebook, front);
  SetWindowClassProc(window, proc);
  if (page) SetDirty(1);
  UpdateTheToDocWindow(window);
  if (!made) ev::SysBeep(1);
  return made;
}

OSErr LibraryDrop(WindowRef window, drag::DragRef d) {
  drag::ItemRef item = 0;
  std::string bytes;
  if (drag::GetDragItemReferenceNumber(d, 1, &item) != 0) return drag::kCantAcceptDragErr;
  ObjectReference reference;
  if (drag::GetFlavorData(d, item, kFlavorObjects, &bytes) == 0 && ReadObjectFlavor(bytes, &reference) &&
      TrustedObjectSource(reference)) {
    Point mouse;
    drag::GetDragMouse(d, &mouse, nullptr);
    const int16_t target = FindLibItem(window, win::GlobalToLocal(window, mouse));
    int16_t stored = 0;
    if (!StoreSelection(reference.window, window, target < 0 ? 9999 : target, &stored))
      return drag::kCantAcceptDragErr;
    SendWindowMessage(window, kMsgSizeStructure, 0);
    SelectLibItem(window, stored);
    win::InvalWindowRect(window, gfx::GetPortBounds(win::GetWindowPort(window)));
    return 0;
  }
  if (drag::GetFlavorData(d, item, kFlavorLibraryItem, &bytes) != 0 || bytes.size() != size_t(kLibraryFlavorSize))
    return drag::kCantAcceptDragErr;
  WindowRef source;
  int16_t index;
  std::memcpy(&source, bytes.data(), 4);
  std::memcpy(&index, bytes.data() + 4, 2);
  Handle from = win::IsValidWindow(source) && IsLibraryWindow(source) ? LibraryOfWindow(source) : Handle(nullptr);
  Handle into = LibraryOfWindow(window);
  if (!from || !into || !LibDesc(from, index)) return drag::kCantAcceptDragErr;
  Point mouse;
  drag::GetDragMouse(d, &mouse, nullptr);
  int16_t target = FindLibItem(window, win::GlobalToLocal(window, mouse));
  const int16_t count = LibHeader(into)->itemCount;
  bool done;
  if (source == window) {
    if (target < 0 || target == index) return 0;
    done = RearrangeLibraryItems(into, index, target);
    if (index < target) target--;  // where the moved item now stands
  } else {
    if (target < 0) target = count;
    // A same-named item of the library is replaced in its place, when the
    // user says so, and stays when the copy cannot be stored.
    const std::string name = DescName(*LibDesc(from, index));
    const int16_t same = FindLibItemNamed(into, name);
    if (same >= 0) {
      if (!YesNoAlert(kReplaceLibItemMessage, name.c_str())) return drag::kCantAcceptDragErr;
      target = same;
    }
    done = CopyFromLibToLib(from, index, into, target, same);
    if (!done) {
      uint8_t text[256];
      CopyCtoP(name.c_str(), text, sizeof text);
      OK3Alert(kLibraryItemNotStoredMessage, text, nullptr, nullptr);
      return drag::kCantAcceptDragErr;
    }
  }
  if (!done) {
    ev::SysBeep(1);
    return drag::kCantAcceptDragErr;
  }
  SendWindowMessage(window, kMsgSizeStructure, 0);
  SelectLibItem(window, target);
  win::InvalWindowRect(window, gfx::GetPortBounds(win::GetWindowPort(window)));
  return 0;
}

int16_t CopyFromLibToLib(Handle from, int16_t index, Handle into, int16_t position, int16_t replacing) {
  const TemplateDesc* d = LibDesc(from, index);
  const LibraryRec* source = LibHeader(from);
  const LibraryRec* destination = LibHeader(into);
  if (!d || !source || !destination) return 0;
  // Two version-7 libraries keep their parts in one form: copied as they lie.
  if (!source->isResourceLibrary && !destination->isResourceLibrary)
    return CopyLibraryItem(from, index, into, position, replacing);
  const TemplateDesc desc = *d;
  // Every part in its native form, then stored in the destination's own.
  // A part the item holds that cannot be read fails the copy: an item
  // without it would be another item.
  const OSType types[6] = {FourCC("CHRT"), FourCC("PICT"), FourCC("OBJT"),
                           FourCC("CHDA"), FourCC("CHRN"), FourCC("LFNT")};
  Handle parts[6] = {};
  bool whole = true;
  for (int i = 0; i < 6; i++) {
    // The picture is the same in every form. The fonts keep the names and
    // numbers they were stored with, as a copy between version-7 libraries
    // does: they are looked up on the system where the item is placed, and a
    // stand-in chosen here would take the place of a font another system has.
    const bool picture = types[i] == FourCC("PICT");
    if (picture)
      parts[i] = LibraryPart(from, types[i], DescItemID(desc));
    else if (types[i] == FourCC("LFNT"))
      parts[i] = MakeANativeFontHandle(LibraryPart(from, types[i], DescItemID(desc)), DescFormatVersion(desc),
                                       DescPlatform(desc) != kThisPlatform);
    else
      parts[i] = NativePart(from, desc, types[i]);
    if (!parts[i] && !picture) {
      if (const mem::OwnedHandle stored{LibraryPart(from, types[i], DescItemID(desc)), &DeleteHandle}) whole = false;
    }
  }
  if (!whole) {
    for (Handle h : parts) DeleteHandle(h);
    return 0;
  }
  // The copy is as elaborate as its source; the store takes every handle
  // over, whatever it answers.
  const int16_t elaborate = (DescFlags(desc) & kItemElaborate) ? 1 : -1;
  return StuffIntoLibrary(into, position, parts[0], parts[1], parts[2], parts[3], parts[4], parts[5], DescName(desc),
                          elaborate, replacing);
}

Handle LibraryChartFormats(const TemplateDesc* request) {
  if (!request) return nullptr;
  Handle part = GetLibHandle(FourCC("CHRT"), int16_t(request->itemNumber()), int16_t(request->libraryFile()), 0);
  if (!part) return nullptr;
  const mem::OwnedHandle charts(
      MakeANativeChartHandle(part, DescFormatVersion(*request), DescPlatform(*request) != kThisPlatform));
  if (!charts) return nullptr;
  int16_t first = 0;
  return GetNthOffset(charts.Get(), 0, 1, &first) > 0 ? GetListItemHandle(charts.Get(), 0, first) : Handle(nullptr);
}
