// Rebuilding charts (see chart_updating.h).
#include "chart/objects/chart_updating.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "chart/axes/axis_titles.h"
#include "chart/axes/label_elements.h"
#include "chart/engine/build_pipeline.h"
#include "chart/engine/build_watch.h"
#include "chart/engine/chart_copy.h"
#include "chart/engine/chart_creation.h"
#include "chart/engine/current_chart.h"
#include "drawing/window/drawing_class.h"
#include "foundation/chart_kinds.h"
#include "chart/engine/chart_list.h"
#include "chart/engine/chart_selection.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/data_changes.h"
#include "chart/engine/dirty_record.h"
#include "chart/engine/format_backup.h"
#include "chart/engine/format_list.h"
#include "chart/engine/gather.h"
#include "chart/engine/series_patch.h"
#include "chart/objects/chart_class.h"
#include "chart/objects/chart_general.h"
#include "chart/objects/multi_chart.h"
#include "chart/objects/plot_frame_resize.h"
#include "chart/objects/selected_chart.h"
#include "chart/objects/table_controls.h"
#include "document/notebook.h"
#include "document/notebook_records.h"
#include "document/notebook_services.h"
#include "platform/memory/owned_handle.h"
#include "sheet/cell_entry.h"
#include "sheet/data_window.h"
#include "sheet/sheet_display.h"
#include "sheet/sheet_drawing.h"
#include "document/sheet_tokens.h"
#include "drawing/window/shadow_fill.h"
#include "drawkit/element_messages.h"
#include "drawkit/large_coords.h"
#include "drawkit/poly_builder.h"
#include "drawkit/table_edit.h"
#include "drawkit/update_area.h"
#include "drawing/window/draw_window.h"
#include "drawing/window/draw_update.h"
#include "drawing/window/split_window.h"
#include "foundation/cellgrid.h"
#include "foundation/cellpack.h"
#include "foundation/handles.h"
#include "foundation/liststore.h"
#include "foundation/memreserve.h"
#include "foundation/messages.h"
#include "platform/events/input.h"
#include "platform/graphics/port.h"
#include "platform/windows/windows.h"
#include "ui/windows/undo.h"
#include "chart/kinds/2d/slick_ranges.h"
#include "chart/objects/append_window.h"
#include "drawing/window/selection_summary.h"

// Rebuilds charts after their data, format or frame changed. UpdateOne and UpdateAll look up a
// chart's place and hand it to RebuildChart, which remakes the gather, builds parts into a fresh
// table and either installs that table or discards it and restores the format. UpdateOld and
// AppendData serve changed data ranges. Steps pass state through globals: FollowChartLink leaves
// TableChartLink for UpdateOne, and theChartID is set to -1 ahead of a reload so that the current
// chart's globals are not taken as still good. Element pointers are looked up again after steps
// that can move their table.
int16_t ToggleBaseline = 0;
int16_t AppendingData = 0, AppendingNew = 0, AppendingType = 0;
WindowRef AppendingWP = 0;
uint32_t AppendingSheetToken = 0;
Handle LastBuiltChart = nullptr;
// Set to 0 or above, it asks UpdateAll to fit the chart it has just rebuilt to fixUpRect;
// UpdateAll then sets it back to -1, so the request is used once.
int16_t fixedUpProto = -1;
LargeRect fixUpRect{};

namespace {

ChartUpdateServices gServices;
// The single slot that ShowDrawing fills and RestoreFront reads, so a second ShowDrawing before
// the restore would lose the first sheet. An id of -1 means nothing to go back to.
ASheetToken BackupFrontSheet{-1, -1};

constexpr int16_t kDrawingToken = 0;
constexpr int16_t kErrorContextChart = 11;

// A rebuild that failed says why: the piece limit with what the chart
// needs, any other error through the error table.
void ReportRebuildError(int16_t err) {
  if (err == kChartTooManyParts) SayTooManyPieces();
  else ShowError(kErrorContextChart, err);
}
// The first of three gather items in a row, 24577 to 24579, which MaybeUpdateGather carries across
// the remaking of a gather.
constexpr int16_t kAxisTitleRange = 24577;

// The sheet's selection while a gather's ranges stand in for it. The extra handle still belongs to
// the sheet and is only parked here; the made handle is this code's own and is disposed on
// restoring. Without valid, restoring does nothing.
struct SavedSelection {
  CellRect rect{};
  Handle extra = nullptr;
  int16_t row = 0, column = 0;
  Handle made = nullptr;  // the extra ranges made from the gather
  bool valid = false;
};
void SaveOriginalSelection(Handle gathers, int16_t chartId, SavedSelection* saved);
void RestoreOriginalSelection(const SavedSelection& saved);

bool IsPlaceholder(int16_t kind) { return kind == kKindUnchart || kind == kKindUnchart3D || kind == kKindUnMultiChart; }

WindowRef DocumentWindow() {
  return GetCurrentDocumentWindow();
}

void MarkDocumentChanged() {
  SetDirty(1);
}

// Searches by table, element number and chart id on each call. The pointer lasts only until the
// table moves, which is why the rebuild calls this again after its larger steps.
ElementRec* ElementOf(const ChartDataRec& info) {
  return FindChartElement(Handle(info.table), int16_t(info.element), info.chartId);
}

void ShowDrawing(WindowRef window, int16_t drawingId) {
  if (!window) return;
  // The front sheet is noted even when there is no drawing to switch to, so that RestoreFront
  // always matches this call.
  GetFrontSheet(window, &BackupFrontSheet);
  if (drawingId > 0) SetFrontSheet(window, GetCurrentNoteBook(), ASheetToken{drawingId, kDrawingToken});
}

void RestoreFront(WindowRef window) {
  if (window && BackupFrontSheet.id != -1) SetFrontSheet(window, GetCurrentNoteBook(), BackupFrontSheet);
}

bool IsMultiChart(int16_t chartId) {
  General g{};
  return ReadGeneral(chartId, &g) && (g.flags & kGeneralMultiChart);
}

// The drawing's pane of a split document window swapped into the window for
// the time of a rebuild, so that what the rebuild invalidates and measures is
// at the page's place; the window's port is current meanwhile. Both are put
// back when the rebuild ends.
class DrawingPaneCurrent {
 public:
  // The port is noted before it is changed. Without a window nothing is swapped, and the
  // destructor just sets the same port again.
  explicit DrawingPaneCurrent(WindowRef window) : window_(window), port_(gfx::GetPort()) {
    if (!window_) return;
    gfx::SetPort(win::GetWindowPort(window_));
    prepared_ = PreparePane(DrawWindClassProc(), window_);
  }
  ~DrawingPaneCurrent() {
    // Undone in reverse order: the pane is given back while the window's port is still current,
    // and the earlier port returns last.
    if (prepared_) UnpreparePane(DrawWindClassProc(), window_, prepared_);
    gfx::SetPort(port_);
  }
  // A copy would give the pane back a second time.
  DrawingPaneCurrent(const DrawingPaneCurrent&) = delete;
  DrawingPaneCurrent& operator=(const DrawingPaneCurrent&) = delete;

 private:
  WindowRef window_;
  gfx::Port port_;
  Handle prepared_ = nullptr;
};

// Ends the poly list the new table's builders filled and hangs it on the table.
void ClosePolyList(Handle table) {
  Handle polys = EndPolyList();
  if (ElementTableHeader* t = TableHeader(table)) t->polyList = polys;
}

}  // namespace

void SetChartUpdateServices(const ChartUpdateServices* services) {
  // Null clears the services to an empty set.
  gServices = services ? *services : ChartUpdateServices{};
}
const ChartUpdateServices& ChartUpdateServicesNow() { return gServices; }

// Rebuilds the chart and then at most one linked chart. The linked one goes through UpdateOneOnly,
// which follows no further link, so two charts linked to each other cannot go round for ever. Its
// outcome does not change the answer.
int16_t UpdateOne(WindowRef window, int16_t chartId, int16_t axisTitles) {
  if (!UpdateOneOnly(window, chartId, axisTitles)) return 0;
  if (TableChartLink) {
    int16_t linked = TableChartLink;
    TableChartLink = 0;
    UpdateOneOnly(window, linked, axisTitles);
  }
  return 1;
}

// Works on the current document window whatever window is passed. A chart without data counts as
// done and answers 1; otherwise 1 means rebuilt and 0 means failed and reported.
int16_t UpdateOneOnly(WindowRef, int16_t chartId, int16_t axisTitles) {
  WindowRef window = DocumentWindow();
  ChartDataRec info{};
  if (!GetChartData(chartId, &info)) {
    if (window) ClearUpdateInterrupted(window, false);
    return 1;
  }
  // A multi-chart's members are given this chart's gather before the rebuild, which reads it.
  if (info.multiChart || IsMultiChart(chartId))
    UpdateMultiGathers(info.multiChart, chartId);
  ShowDrawing(window, info.drawingId);
  ChartPlaceRec place{};
  SetChartsInfo(window, &place, &info);
  if (axisTitles && ChartKindOrNone(info.kind) != kOrgKind) UpdateAxisLabels(chartId);
  int16_t result = RebuildChart(&info);
  if (result) ReportRebuildError(result);
  // The front sheet returns on failure as well, but the document is marked changed only after a
  // successful rebuild.
  RestoreFront(window);
  if (!result) MarkDocumentChanged();
  if (window) ClearUpdateInterrupted(window, false);
  return result == 0 ? 1 : 0;
}

// A negative element number means the place is not known yet, so it is searched for before the
// place record is filled from it.
void SetChartsInfo(WindowRef window, ChartPlaceRec* place, ChartDataRec* info) {
  if (info->element < 0) FindChartInfo(info->chartId, info->drawingId, info);
  *place = ChartPlaceRec{info->drawingId, info->chartId, window, int16_t(info->element), Handle(info->table), 0};
}

namespace {

// A chart linked to a table chart: a table chart takes its link's gather
// over and builds anew, another chart names its link for the update after
// it; a link whose gather is gone is dropped.
void FollowChartLink(ChartDataRec* info, int16_t chartId) {
  ElementRec* e = ElementOf(*info);
  if (!(e->flags & kChartLinked)) return;
  int16_t linked = e->partId;
  Handle gathers = GetGatherList();
  if (gathers && GatherOffsetOf(gathers, linked)) {
    if (ChartKindOrNone(e->category) == kTable2Kind) {
      // Stays set for the whole build; RebuildChart clears it at the end.
      LinkForTableChart = linked;
      CopyGather(linked, chartId);
      // With no old parts on offer, the builders cannot reuse a table made from the previous
      // gather.
      TheOldChart = nullptr;
    } else {
      TableChartLink = linked;
    }
  } else {
    e->flags &= ~kChartLinked;
    e->partId = 0;
  }
}

// A build that failed or was stopped: its parts thrown away and the chart
// left as it was, with its format.
void DropFailedBuild(WindowRef window, ElementRec* e, Handle table, int16_t chartId) {
  // The flag was flipped at the start of RebuildChart, so flipping it a second time gives back its
  // first value.
  if (ToggleBaseline && e) e->flags ^= kChartBaseline;  // the chart as it was
  // The trash record names the new table, not the element's own, so the chart's present parts are
  // untouched. If the element is gone, kKindChart stands in for its kind.
  ChartMakeRec trash{window, table, nullptr, nullptr, -1, e ? e->kind : int16_t(kKindChart)};
  ChartClass(kMsgTrash, intptr_t(window), intptr_t(&trash));
  // The restore reads the backup, so the backup is deleted only after it.
  RestoreFormat(chartId);
  DeleteFormatBackup();
}

// The built parts become the chart's, the old ones are thrown away, and the
// element takes its new bounds (moved where a placeholder stood), shown and
// selected again as it was.
void InstallBuiltChart(WindowRef window, ChartDataRec* info, Handle table, const LargeRect& oldBounds,
                       bool wasPlaceholder, bool reselect) {
  const int16_t chartId = info->chartId;
  ElementRec* e = ElementOf(*info);
  // From here the changed format stands, and there is no way back to the old one.
  DeleteFormatBackup();
  General g{};
  ReadGeneral(chartId, &g);
  Handle old = e->data;
  // The new table is hung on the element before the old one is thrown away, so the element never
  // holds a disposed table.
  e->data = table;
  ChartMakeRec trash{window, old, nullptr, e, -1, e->kind};
  ChartClass(kMsgTrash, intptr_t(window), intptr_t(&trash));
  LastBuiltChart = table;
  SetChartType(e, g.flags, 0);
  UpdateChartData(chartId, info->element, Handle(info->table), table);
  LargeRect bounds{};
  TableLRect(window, table, &bounds, false);
  LargeRect frame;
  // A flat single chart's bounds take in its plot frame as well as its parts, so parts smaller
  // than the frame do not shrink the element. 3-D charts and multi-charts keep the bounds of the
  // parts here.
  if (!(g.flags & (kGeneralThreeD | kGeneralMultiChart)) && GetAPlotFrame(chartId, &frame))
    UnionLRect(&frame, &bounds);
  e->bounds = e->defining = bounds;
  if (g.flags & kGeneralMultiChart) SetMultiChartBound(e);
  e->category = g.kind;
  // The built parts lie where the plot frame put them, so the chart is moved from there to the
  // placeholder's corner. Built at top 5000 where the placeholder stood at 2000, it moves by
  // -3000.
  if (wasPlaceholder)
    MoveAChartTo(window, Handle(info->table), int16_t(info->element), bounds.top, bounds.left, oldBounds.top,
                 oldBounds.left);
  UpdateMultiChartBounds(window, Handle(info->table), int16_t(info->element));
  // The old and new areas are invalidated together, so that what the chart no longer covers is
  // redrawn too.
  LargeRect both = oldBounds;
  UnionLRect(&ElementOf(*info)->bounds, &both);
  if (window) {
    InvalXRect(window, &both);
    AutoExpandPages(window, &ElementOf(*info)->bounds);
  }
  if (WindowRef front = GetCurrentDocumentWindow()) SetPubsAfterChartCalc(front, WindowElementTable(front));
  if (reselect) {
    if (IsTableLikeChart(ChartKindOrNone(ElementOf(*info)->category)))
      SelectTableChart(window, Handle(info->table), int16_t(info->element));
    else
      SelectChart(window, Handle(info->table), int16_t(info->element));
  }
  // The next rebuild may take this table over.
  NoteChartTableBuilt(chartId, table);
}

}  // namespace

// Answers 0 when the chart is rebuilt or needs no rebuild, -1 when it cannot start, and otherwise
// the build's error. The old parts stay on the element until the new ones are complete, so a
// failed or stopped build leaves the chart showing what it did before.
int16_t RebuildChart(ChartDataRec* info) {
  if (MemOK() > 0) return -1;
  const int16_t chartId = info->chartId;
  ElementRec* e = ElementOf(*info);
  if (!e) return -1;
  LastBuiltChart = nullptr;
  if (ToggleBaseline) e->flags ^= kChartBaseline;
  RecalcBaseline = e->flags & kChartBaseline;
  // A placeholder has nothing to build until data is being appended, that is while
  // AppendingChartID is not -1; leaving it alone counts as success.
  if (IsPlaceholder(e->kind) && AppendingChartID == -1) return 0;
  WindowRef window = DocumentWindow();
  DrawingPaneCurrent pane(window);
  const bool wasPlaceholder = IsPlaceholder(e->kind);
  TableChartLink = 0;
  // Offers the present parts to the builders for reuse; cleared on the ways out below, because the
  // table may be disposed by then.
  TheOldChart = e->data;
  const LargeRect oldBounds = e->bounds;
  // The gather is remade before the link is followed, since a linked table chart then replaces its
  // own gather with a copy of the link's.
  MaybeUpdateGather(chartId);
  FollowChartLink(info, chartId);
  // A table chart showing its border controls is selected again after the
  // rebuild, so that its controls follow the new rows and columns.
  e = ElementOf(*info);
  const bool reselect = window && TableSelection(window) && GetSelectedChart(window) == chartId;
  // Invalidated now, while the controls are still at their old places.
  if (reselect && IsTableLikeChart(ChartKindOrNone(e->category))) TableBorderInval(window, 0);
  Handle table = nullptr;
  if (MakeNewChartElementTable(&table, 1)) {
    TheOldChart = nullptr;
    return -1;
  }
  justMadeChartID = chartId;
  ResetLabelCounter(0);
  // Taken before the build, which may change the format, so that DropFailedBuild can put it back.
  SaveBackupFormat(chartId);
  // The last field carries the chart id here, whereas the trash records carry the element's kind
  // in it.
  ChartMakeRec build{window, table, nullptr, nullptr, -1, chartId};
  int16_t result = 0;
  {
    // Past a second the progress window shows, and Control-period stops
    // the rebuild: the chart keeps the parts and format it had.
    BuildWatch watch;
    result = int16_t(ChartClass(kMsgNewOpened, intptr_t(window), intptr_t(&build)));
    // A stop by the user overrides the build's own answer, so even parts that were finished are
    // dropped.
    if (BuildStoppedByUser()) result = kChartUserStopped;
  }
  // The builders may have put another table into the record, so that one is used from here on.
  table = build.table;
  // Closed for failed builds too, so that the poly list does not stay open into the next build.
  ClosePolyList(table);
  e = ElementOf(*info);
  if (result || !e)
    DropFailedBuild(window, e, table, chartId);
  else
    InstallBuiltChart(window, info, table, oldBounds, wasPlaceholder, reselect);
  LinkForTableChart = 0;
  TheOldChart = nullptr;
  return result;
}

// Calculates first, then rebuilds the listed charts when asked to. The first error is reported and
// ends the pass with 0; charts rebuilt before it keep their new parts.
int16_t UpdateAll(int16_t rebuild, int16_t axisTitles) {
  WindowRef window = DocumentWindow();
  // An open edit line goes into its cell first.
  if (const SheetRec* sheet = CurrentSheet(GetCurrentNoteBook()); window && sheet && (sheet->flags & kSheetEditDirty)) {
    if (MoveEditToCell(window) == 0) UpdateCurrentCell(window);
    CommitUndo(window);
  }
  // The list belongs to this call and is freed on every return.
  const mem::OwnedHandle ownedList(MyCalcUpdate());
  const Handle list = ownedList.Get();
  MarkDocumentChanged();
  if (!list) return 1;
  ASheetToken front{-1, -1};
  if (window) GetFrontSheet(window, &front);
  const int32_t count = mem::GetSize(list) / int32_t(sizeof(ChartLocator));
  bool any = false;
  // A quick look for work, so that no watch is started when each listed chart has bit 1 set in its
  // flags and would be skipped.
  for (int32_t i = 0; i < count; i++) {
    ChartLocator at;
    std::memcpy(&at, *list + i * int32_t(sizeof at), sizeof at);
    if (!(at.flags & 1)) any = true;
  }
  bool failed = false;
  if (rebuild && any) {
    // One watch over every chart: a stop ends the whole update.
    BuildWatch watch;
    for (int32_t i = count - 1; i >= 0; i--) {
      ChartLocator at;
      std::memcpy(&at, *list + i * int32_t(sizeof at), sizeof at);
      if (at.flags & 1) continue;
      ChartDataRec info{};
      // Looked up by chart id first and then by its drawing; a chart found neither way is skipped
      // without an error.
      if (!GetChartData(at.chartId, &info) && !FindChartInfo(at.chartId, int16_t(at.drawingId), &info)) continue;
      if (info.multiChart) continue;  // the multi-chart rebuilds its sub-charts
      // The chart's drawing is brought to the front for its rebuild; the sheet that was in front
      // returns after the loop.
      if (window) SetFrontSheet(window, GetCurrentNoteBook(), ASheetToken{info.drawingId, kDrawingToken});
      if (axisTitles) UpdateAxisLabels(at.chartId);
      if (int16_t err = RebuildChart(&info)) {
        ReportRebuildError(err);
        failed = true;
        break;
      }
      if (fixedUpProto >= 0) {
        ResizeChartForTemplate(window, Handle(info.table), fixedUpProto, &fixUpRect);
        fixedUpProto = -1;
      }
    }
    if (window) ClearUpdateInterrupted(window, false);
  }
  if (window) {
    if (front.id != -1) SetFrontSheet(window, GetCurrentNoteBook(), front);
    if (WStateData* s = WindowStatePtr(window)) win::InvalWindowRect(window, s->contentRect);
  }
  return failed ? 0 : 1;
}

// Gathers the chart's data afresh from the current selection and rebuilds it. For a sub-chart the
// owning multi-chart is rebuilt instead, after the new gather has been copied to its members.
// Answers 1, or 0 with the old gathers put back.
int16_t UpdateOld(int16_t chartId, int16_t gatherFlag, int16_t axisTitles) {
  const int16_t keptAppending = AppendingChartID;
  MakeChartFormatDirty(chartId);
  General g{};
  ReadGeneral(chartId, &g);
  Handle gathers = GetGatherList();
  // The whole gather list is copied, not just this chart's entry, because copying to a
  // multi-chart's members changes other entries as well.
  const mem::OwnedHandle ownedCopy(gathers ? CloneHandle(gathers) : nullptr);
  const Handle copy = ownedCopy.Get();
  // Gathers are filed under the negated chart id: the gather of chart 5 is item -5.
  if (gathers) ClearListItem(gathers, 0, int16_t(-chartId));
  auto fail = [&] {
    if (copy && gathers) {
      // The old contents are written back into the same handle, so whoever holds the list's handle
      // can go on using it.
      mem::SetSize(gathers, mem::GetSize(copy));
      std::memcpy(*gathers, *copy, size_t(mem::GetSize(copy)));
    }
    AppendingChartID = keptAppending;
    return int16_t(0);
  };
  // The globals may still describe the chart as it was, so they are marked as holding no chart
  // before gathering.
  theChartID = -1;
  if (int16_t err = SelectToGather(chartId, ChartKindOrNone(g.kind), gatherFlag)) {
    ShowError(kErrorContextChart, err);
    return fail();
  }
  ChartDataRec info{};
  int16_t target = chartId;
  if (GetChartData(chartId, &info) && (info.multiChart || IsMultiChart(chartId))) {
    UpdateMultiGathers(info.multiChart, chartId);
    if (info.multiChart) target = info.multiChart;
    MakeChartFormatDirty(target);
  }
  chartId = target;
  // Lets RebuildChart build over a placeholder, which it otherwise leaves alone; the earlier value
  // returns on success and on failure.
  AppendingChartID = chartId;
  SetChartDirty(chartId);
  // No window is passed, since UpdateOneOnly finds the document window itself.
  if (!UpdateOne(0, chartId, axisTitles)) return fail();
  AppendingChartID = keptAppending;
  return 1;
}

namespace {
// Stores the sheet's selection and then puts the gather's ranges in its place, for SelectToGather
// to read. When the ranges cannot be read, the selection stays and the saved copy is simply
// written back later.
void SaveOriginalSelection(Handle gathers, int16_t chartId, SavedSelection* saved) {
  SheetRec* sheet = CurrentSheet(GetCurrentNoteBook());
  if (!sheet) return;
  *saved = SavedSelection{{sheet->selTop, sheet->selLeft, sheet->selBottom, sheet->selRight}, Handle(sheet->extra),
                          sheet->currentRow, sheet->currentColumn, nullptr, true};
  int32_t offset = gathers ? GatherOffsetOf(gathers, chartId) : 0;
  int32_t size = offset ? GetItemSize(gathers, offset, kGatherHeader) : 0;
  // The ranges follow the fixed head at 8 bytes each, so a shorter item holds not even one.
  if (size < int32_t(sizeof(RangeHead)) + 8) return;
  std::vector<uint8_t> head(static_cast<size_t>(size));
  GetListItem(gathers, offset, kGatherHeader, head.data(), size);
  RangeHead fixed;
  std::memcpy(&fixed, head.data(), sizeof fixed);
  // Limited by the bytes really stored: with 24 bytes after the head, a rectCount of 5 still gives
  // 3 rectangles.
  int32_t count = std::min<int32_t>(fixed.rectCount, (size - int32_t(sizeof fixed)) / 8);
  if (count < 1) return;
  CellRect first;
  std::memcpy(&first, head.data() + sizeof fixed, 8);
  // The first rectangle becomes the main selection and the others go to the extra handle, so 3
  // rectangles need 2 * 8 = 16 bytes.
  Handle extra = count > 1 ? mem::NewHandle(8 * (count - 1)) : nullptr;
  if (count > 1 && !extra) return;
  if (extra) std::memcpy(*extra, head.data() + sizeof fixed + 8, size_t(8 * (count - 1)));
  // Fetched again, because the allocation may have moved the sheet's record.
  sheet = CurrentSheet(GetCurrentNoteBook());
  sheet->selTop = first.top, sheet->selLeft = first.left, sheet->selBottom = first.bottom,
  sheet->selRight = first.right;
  sheet->currentRow = first.top, sheet->currentColumn = first.left;
  sheet->extra = extra;
  saved->made = extra;
}

void RestoreOriginalSelection(const SavedSelection& saved) {
  SheetRec* sheet = CurrentSheet(GetCurrentNoteBook());
  if (!sheet || !saved.valid) return;
  sheet->selTop = saved.rect.top, sheet->selLeft = saved.rect.left, sheet->selBottom = saved.rect.bottom,
  sheet->selRight = saved.rect.right;
  sheet->currentRow = saved.row, sheet->currentColumn = saved.column;
  // The sheet gets its own handle back before the made one is disposed, so it is not left with a
  // freed handle.
  sheet->extra = saved.extra;
  if (saved.made) mem::DisposeHandle(saved.made);
}
}  // namespace

namespace {
// The chart's rebuild bit set for its data, its change record left alone.
void MarkFormatForData(int16_t chartId) {
  Handle charts = GetChartList();
  ChartRec rec{};
  if (charts && GetListItem(charts, 0, chartId, &rec, sizeof rec) == 0 && rec.formatList)
    FilthifyFormatForData(rec.formatList);
}
}  // namespace

// Remakes a chart's gather from the ranges it already names, so that the rebuild sees the cells as
// they are now. It returns early for organisation charts, charts without a gather, and when memory
// is short or no copy can be made. If gathering fails, the old gather list is put back and the
// rebuild goes on with it.
void MaybeUpdateGather(int16_t chartId) {
  SetFormatGlobals(chartId);
  if (MemOK() > 0 || theChartType == kOrgKind) return;
  Handle gathers = GetGatherList();
  int32_t offset = gathers ? GatherOffsetOf(gathers, chartId) : 0;
  RangeHead head{};
  if (!offset || GetListItem(gathers, offset, kGatherHeader, &head, sizeof head)) return;
  General g{};
  ReadGeneral(chartId, &g);
  // Serves twice: as the way back when gathering fails, and for comparing the remade gather with
  // the old one.
  const mem::OwnedHandle ownedCopy(CloneHandle(gathers));
  const Handle copy = ownedCopy.Get();
  if (!copy) return;
  // The gather is made again from its own data sheet, which is made the
  // current sheet meanwhile: a chart gathering from another sheet than the
  // one last shown keeps its own cells. The current sheet and the front
  // view are given back after.
  WindowRef window = DocumentWindow();
  Handle notebook = GetCurrentNoteBook();
  const SheetRec* own = SheetToPtr(notebook, head.sheet);
  const int16_t current = NoteBookPtr(notebook)->currentSheetId;
  ASheetToken front{-1, -1};
  // The sheet is switched only when the gather's sheet exists, is a data sheet and is not current
  // already; otherwise front keeps the id -1 and nothing is given back below.
  if (window && own && IsDataSheet(own) && current != head.sheet) {
    GetFrontSheet(window, &front);
    if (IsSheetTokenKind(front.kind)) SaveCurrentSheet(window);
    SetFrontSheet(window, notebook, ASheetToken{head.sheet, kTokenDataSheet});
  }
  // The axis-title ranges of the gather survive its remaking.
  std::vector<std::vector<uint8_t>> titles(3);
  // Read out before the gather is cleared, as clearing takes these items with it.
  for (int16_t i = 0; i < 3; i++) {
    int32_t size = GetItemSize(gathers, offset, int16_t(kAxisTitleRange + i));
    if (size <= 0) continue;
    titles[size_t(i)].resize(size_t(size));
    GetListItem(gathers, offset, int16_t(kAxisTitleRange + i), titles[size_t(i)].data(), size);
  }
  const bool whole = (head.gatherFlags & kGatherWhole) != 0;
  SavedSelection saved;
  // A whole-sheet gather does not depend on the selection, so only the others put their ranges in
  // its place.
  if (!whole) SaveOriginalSelection(gathers, chartId, &saved);
  ClearListItem(gathers, 0, int16_t(-chartId));
  theChartID = -1;
  int16_t err = SelectToGather(chartId, ChartKindOrNone(g.kind), whole ? 1 : 0);
  // Fetched again, since gathering may have replaced or created the list.
  gathers = GetGatherList();
  if (err) {
    ev::SysBeep(5);
    mem::SetSize(gathers, mem::GetSize(copy));
    std::memcpy(*gathers, *copy, size_t(mem::GetSize(copy)));
  } else if ((offset = GatherOffsetOf(gathers, chartId))) {
    for (int16_t i = 0; i < 3; i++)
      if (!titles[size_t(i)].empty()) {
        SetListItem(gathers, offset, int16_t(kAxisTitleRange + i), titles[size_t(i)].data(),
                    int32_t(titles[size_t(i)].size()));
        // Storing an item can shift the list's contents, so the gather's offset is found again
        // before the next one is written.
        offset = GatherOffsetOf(gathers, chartId);
      }
    // A gather made again as it was leaves the chart's change record as it
    // stands: only the data's rebuild bit is set.
    if (SameGather(copy, gathers, chartId)) {
      if (head.state & 1) SetChartDataDirty(chartId);
      MarkFormatForData(chartId);
    } else {
      // The dirty bit was read from the old head, and remaking the gather does not carry it over,
      // so a chart that was dirty is marked again.
      if (head.state & 1) SetChartDirty(chartId);
      MakeChartFormatDirty(chartId);
    }
  }
  if (!whole) RestoreOriginalSelection(saved);

  if (front.id != -1) {
    // When the front was not a sheet, the earlier data sheet is first made current again and then
    // the front view is shown; a front that was a sheet needs only the second step.
    if (!IsSheetTokenKind(front.kind)) SetFrontSheet(window, notebook, ASheetToken{current, kTokenDataSheet});
    SetFrontSheet(window, notebook, front);
  }
  // Marks the globals as holding no chart, so that they are loaded again from the lists as they
  // now stand.
  theChartID = -1;
  SetFormatGlobals(chartId);
}

// Copies the chart's gather to its owner and to the owner's other sub-charts. With owner 4,
// sub-charts 5, 6 and 7, and chart 6 given, the copies go to 4, 5 and 7. An owner of 0 means the
// chart owns itself; the answer is that of the last copy made.
int16_t UpdateMultiGathers(int16_t owner, int16_t chartId) {
  int16_t result = 0;
  if (owner == 0) owner = chartId;
  if (owner != chartId) result = CopyMultiGather(chartId, owner);
  Handle charts = GetChartList();
  ChartRec rec{};
  if (!charts || GetListItem(charts, 0, owner, &rec, sizeof rec) || !rec.formatList) return result;
  Handle formats = rec.formatList;
  const int32_t subs = GetItemOffset(formats, 0, kSubChartList);
  if (!subs) return result;
  // The ids are collected before any gather is copied, so the walk through the format list is over
  // before copying can move memory.
  std::vector<int16_t> ids;
  // The walk starts at the lowest 16-bit id and stops after 32767, the highest, so that it cannot
  // wrap round and start again.
  int16_t id = -32768;
  while (GetNextOffset(formats, subs, &id)) {
    int16_t sub = 0;
    if (GetItemSize(formats, subs, id) == 2 && GetListItem(formats, subs, id, &sub, 2) == 0) ids.push_back(sub);
    if (id == 32767) break;
  }
  for (int16_t sub : ids)
    if (sub > 0 && sub != chartId) result = CopyMultiGather(chartId, sub);
  return result;
}

// Moves the chart by the old corner less the new one, so a chart now at the new corner ends up at
// the old. Top 5000 as new and 2000 as old gives a step of -3000.
void MoveAChartTo(WindowRef window, Handle table, int16_t element, int32_t newTop, int32_t newLeft, int32_t oldTop,
                  int32_t oldLeft) {
  ElementRec* e = ElementAt(table, element);
  if (!e) return;
  TrackerRec tracker{};
  tracker.previousPoint = LargePoint{newTop, newLeft};
  tracker.currentPoint = LargePoint{oldTop, oldLeft};
  TrackerMessageRecord r{&tracker, table, element, LargePoint{0, 0}};
  // The table is locked so that e stays good while the message is handled. Its former state is put
  // back instead of simply unlocking, so a table that was locked before stays locked.
  int8_t state = mem::GetState(table);
  mem::Lock(table);
  SendElementMessage(e, kMsgOffset, window, intptr_t(&r));
  mem::SetState(table, state);
}

// Answers 0 once the bit is cleared and 1 when the chart has no complete gather head. Only the
// head's fixed part is rewritten, so the size and the ranges stay as they are.
int16_t ClearGatherDirtyFlag(int16_t chartId) {
  Handle gathers = GetGatherList();
  int32_t offset = gathers ? GatherOffsetOf(gathers, chartId) : 0;
  const int32_t at = offset ? GetItemOffset(gathers, offset, kGatherHeader) : 0;
  if (!at || GetItemSize(gathers, offset, kGatherHeader) < int32_t(sizeof(RangeHead))) return 1;
  // In place: the ranges follow the fixed part of the head.
  RangeHead head;
  std::memcpy(&head, *gathers + offset + at, sizeof head);
  head.state &= ~1u;
  std::memcpy(*gathers + offset + at, &head, sizeof head);
  return 0;
}

namespace {

// Rectangles of a handle, 8 bytes each.
std::vector<CellRect> RectsOf(Handle h) {
  // Bytes left over after the last full rectangle are ignored: 20 bytes give 2 rectangles.
  std::vector<CellRect> out(h ? size_t(mem::GetSize(h)) / sizeof(CellRect) : 0);
  if (!out.empty()) std::memcpy(out.data(), *h, out.size() * sizeof(CellRect));
  return out;
}

// Cells that fill their bounding block become that block; other cells stay
// separate, each once.
std::vector<CellRect> MergeCells(std::vector<CellRect> cells) {
  // Repeated cells go first (the last copy of each stays), so that a repeat
  // cannot make scattered cells look like a full block.
  std::vector<CellRect> kept;
  for (size_t i = 0; i < cells.size(); i++) {
    bool later = false;
    for (size_t j = i + 1; j < cells.size() && !later; j++)
      later = std::memcmp(&cells[i], &cells[j], sizeof(CellRect)) == 0;
    if (!later) kept.push_back(cells[i]);
  }
  if (kept.size() < 2) return kept;
  CellRect box = kept[0];
  for (const CellRect& c : kept) {
    box.top = std::min(box.top, c.top), box.left = std::min(box.left, c.left);
    box.bottom = std::max(box.bottom, c.bottom), box.right = std::max(box.right, c.right);
  }
  // Edges are inclusive, hence the + 1: rows 2 to 3 by columns 1 to 2 make 2 * 2 = 4 cells. Four
  // different cells there become one block, while three stay separate.
  const int32_t area = int32_t(box.bottom - box.top + 1) * (box.right - box.left + 1);
  if (int32_t(kept.size()) == area) return {box};
  return kept;
}

// Needs at least one rectangle: the first becomes the main selection and the others the extra
// ranges. The sheet's earlier extra handle is disposed, since this selection is meant to stay. If
// no memory is left for the extra ranges, only the first rectangle is selected.
void SelectRects(SheetRec* sheet, const std::vector<CellRect>& rects) {
  const CellRect& first = rects[0];
  sheet->selTop = first.top, sheet->selLeft = first.left, sheet->selBottom = first.bottom,
  sheet->selRight = first.right;
  sheet->currentRow = first.top, sheet->currentColumn = first.left;
  Handle extra = rects.size() > 1 ? mem::NewHandle(int32_t(8 * (rects.size() - 1))) : nullptr;
  if (extra) std::memcpy(*extra, rects.data() + 1, 8 * (rects.size() - 1));
  if (Handle old = Handle(sheet->extra); old && mem::IsHandle(old)) mem::DisposeHandle(old);
  sheet->extra = extra;
}

}  // namespace

int16_t CollectDataRects(WindowRef window, Handle table, int16_t chartId, ChartKind kind, Handle rects) {
  const ElementTableHeader* t = TableHeader(table);
  int16_t result = 1;
  // The element is looked up again for each step, because collecting can move the table in memory.
  // A missing table is treated as empty.
  for (int16_t n = t ? t->first : -1; n >= 0; n = ElementAt(table, n)->next) {
    const ElementRec* e = ElementAt(table, n);
    // An element holding a table is searched through its parts and is not itself tested for being
    // selected.
    if ((e->flags & kElemDataIsTable) && e->data) {
      result = CollectDataRects(window, e->data, chartId, kind, rects);
      continue;
    }
    if (IsItAChart(e->kind) || !(e->flags & kElemSelected) || !(e->flags & kElemDataPoint)) continue;
    GetRangeRectForSeriesAndCategory(chartId, kind, e->seriesId, e->category, rects);
  }
  return result;
}

// Records which chart is being appended to, selects that chart's data in its sheet and shows the
// sheet, then opens the append window if asked. A chart without a gather ends the call before a
// sheet is touched.
void AppendData(int16_t chartId, WindowRef source, int16_t isNew, Handle dataRects, int16_t open) {
  theChartID = -1;
  SetFormatGlobals(chartId);
  const bool org = theChartType == kBulletKind || theChartType == kOrgKind;
  AppendingType = isNew ? 2 : 1;
  Handle gathers = GetGatherList();
  const int32_t offset = gathers ? GatherOffsetOf(gathers, chartId) : 0;
  if (!offset) return;
  WindowRef window = DocumentWindow();
  AppendingData = 1;
  AppendingChartID = chartId;
  AppendingWP = source;
  AppendingNew = isNew;
  ASheetToken front{-1, -1};
  if (window) GetFrontSheet(window, &front);
  AppendingSheetToken = TokenToLong(front);
  Handle notebook = GetCurrentNoteBook();
  // The whole head is copied out, so that later steps do not depend on the gather list staying
  // where it is.
  const int32_t headSize = GetItemSize(gathers, offset, kGatherHeader);
  std::vector<uint8_t> head(size_t(headSize > 0 ? headSize : 0));
  if (headSize > 0) GetListItem(gathers, offset, kGatherHeader, head.data(), headSize);
  RangeHead fixed{};
  if (headSize >= int32_t(sizeof fixed)) std::memcpy(&fixed, head.data(), sizeof fixed);
  const NoteBookRec* nb = NoteBookPtr(notebook);
  // Without a usable head the notebook's last data sheet is shown, or none at all when there is no
  // notebook record.
  int16_t sheetId = headSize >= 5 ? fixed.sheet : (nb ? nb->lastDataSheetId : int16_t(-1));
  SheetRec* sheet = SheetToPtr(notebook, sheetId);
  bool selected = false;
  if (headSize >= 5 && !org && sheet) {
    std::vector<CellRect> cells;
    // The cells of the selected data points are preferred, but only when a handle is given and the
    // append window is not to open. If none are selected, the gather's own ranges are used.
    if (dataRects && !open) {
      CollectDataRects(window, WindowElementTable(window), chartId, theChartType, dataRects);
      cells = MergeCells(RectsOf(dataRects));
    }
    if (cells.empty()) {
      // The count comes out negative when the head is shorter than its fixed part, so it is raised
      // to 0 before sizing.
      const int32_t count = std::min<int32_t>(fixed.rectCount, (headSize - int32_t(sizeof fixed)) / 8);
      cells.resize(size_t(std::max<int32_t>(count, 0)));
      if (count > 0) std::memcpy(cells.data(), head.data() + sizeof fixed, 8 * size_t(count));
    }
    if (!cells.empty()) {
      SelectRects(sheet, cells);
      // The current cell at the top-left of the view.
      sheet->scrollV = int32_t(sheet->currentRow) * sheet->rowHeight;
      // The column index stops at 256, so a column beyond that scrolls to that edge instead of
      // reading past it.
      sheet->scrollH = sheet->columnEdges[std::min<int>(sheet->currentColumn, 256)];
      DataWindowDirty = true;
      selected = true;
    }
  }
  if (window) {
    // The front sheet goes back first, and the data sheet is displayed over it.
    if (front.id != -1) SetFrontSheet(window, notebook, front);
    if (sheetId > 0) DisplaySheet(window, sheetId, 1);
    if (selected && IsWindowSplit(window))
      if (WStateData* s = WindowStatePtr(window)) win::InvalWindowRect(window, s->contentRect);
  }
  // Opened last, when the Appending globals and the sheet's selection are already in place.
  if (open) OpenAppendWindow();
}
