// Moves, resizes and view changes of chart elements (see chart_moves.h).
#include "chart/objects/chart_moves.h"

#include <cstring>

#include "chart/axes/legends.h"
#include "chart/engine/current_chart.h"
#include "chart/engine/plot_frame.h"
#include "foundation/chart_kinds.h"
#include "chart/engine/chart_selection.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_backup.h"
#include "chart/objects/chart_clicks.h"
#include "chart/kinds/round/multi_pie.h"
#include "chart/objects/chart_elements.h"
#include "chart/objects/chart_rebuild.h"
#include "chart/objects/plot_frame_resize.h"
#include "document/notebook.h"
#include "document/notebook_records.h"
#include "document/notebook_services.h"
#include "sheet/data_window.h"
#include "document/sheet_tokens.h"
#include "drawing/elements/element_class.h"
#include "drawing/elements/rect_class.h"
#include "drawkit/large_coords.h"
#include "drawkit/selection_edits.h"
#include "drawkit/table_edit.h"
#include "drawing/window/draw_undo.h"
#include "drawing/window/draw_update.h"
#include "drawing/window/grids.h"
#include "ui/windows/undo.h"
#include "sheet/cell_entry.h"

// The organisation charts visited during one view-in pass.
int16_t OrgCount = 0;

namespace {
OrgChartUpdateProc gOrgUpdate = nullptr;
}  // namespace

void SetOrgChartUpdateProc(OrgChartUpdateProc proc) { gOrgUpdate = proc; }
bool OrgChartUpdateProcInstalled() { return gOrgUpdate != nullptr; }

namespace {

constexpr uint32_t kPartEditing = 0x10000;
// Large coordinates hold 256 units to a point, so 47 * 256 = 12032.
constexpr int32_t kEditingBand = 12032;  // 47 points

ElementRec* Element(TrackerMessageRecord* r) { return ElementAt(r->table, r->elementNumber); }

bool TableLike(ChartKind kind) { return kind == kTable2Kind || kind == kMatrixSingleKind; }

// Null when the window has no such handle or it is too short for a full OtherDrawData, so callers
// test one pointer before reading fields.
const OtherDrawData* InfoOf(WindowRef window) {
  Handle h = WindowOtherInfo(window);
  return h && mem::GetSize(h) >= int32_t(sizeof(OtherDrawData)) ? reinterpret_cast<const OtherDrawData*>(*h)
                                                                 : nullptr;
}

int32_t Rebuild(WindowRef window, ElementRec* e) {
  return ChartShow(window, e->seriesId);
}

// The linked chart follows, when the rule asks for it.
void RebuildLinked(WindowRef window, Handle table, int16_t n, bool onlyTableLike) {
  // The element's partId holds the id of the linked chart, and kChartLinked says whether that id
  // counts.
  ElementRec* e = ElementAt(table, n);
  if (!e || !(e->flags & kChartLinked)) return;
  // With onlyTableLike the link is followed from table-like kinds only; without it, from every
  // kind but kTable2Kind. A kMatrixSingleKind chart therefore takes its link along in both cases,
  // a kTable2Kind chart only in the first.
  if (onlyTableLike ? !TableLike(ChartKindOrNone(e->category)) : ChartKindOrNone(e->category) == kTable2Kind) return;
  ChartShow(window, e->partId);
}

// Written by IsChartEditing as a side effect and read by ChartSizeSetup right after its loop; it
// means something only when that loop found an editing part.
LargeRect EditingBand;

int16_t FindEditing(WindowRef window, LoopRec* loop) { return IsChartEditing(window, loop) ? 1 : 0; }

}  // namespace

bool IsChartDirty(WindowRef, LoopRec* loop) { return (loop->block.element->flags & kChartMarkedForUpdate) != 0; }

// Besides answering, it leaves the band above the part in EditingBand, with the part's top as the
// band's bottom. A part whose top is at 20000 gives a band from 7968 to 20000.
bool IsChartEditing(WindowRef, LoopRec* loop) {
  const ElementRec* e = loop->block.element;
  if (!(e->flags & kPartEditing)) return false;
  EditingBand = LargeRect{e->bounds.top - kEditingBand, e->bounds.left, e->bounds.top, e->bounds.right};
  return true;
}

// The base class sets the tracking up first and may refuse with 0. The feedback is then drawn as a
// plain rectangle through RectClass, starting from the chart's bounds.
int32_t ChartSizeSetup(WindowRef window, TrackerMessageRecord* r) {
  if (!ElementClass(kMsgSizeSetup, intptr_t(window), intptr_t(r))) return 0;
  ElementRec& f = r->tracker->feedback;
  f.defining = f.bounds;
  f.classProc = procs::RefOf(RectClass);
  ElementRec* e = Element(r);
  if (e && Process1Loop(window, FindEditing, e->data) == 1 && TableHeader(e->data) &&
      TableHeader(e->data)->first >= 0) {
    // The feedback takes in the band as well, so that the tracked rectangle covers the part being
    // edited and the strip above it.
    UnionLRect(&EditingBand, &f.bounds);
  }
  return 1;
}

// The pending undo is committed and the frames, format and drawing are saved before the first
// change. The plot frame is then mapped from the old bounds to the new rectangle and the chart
// rebuilt from it; if the rebuild answers 0, the saved frames go back.
int32_t ChartResize(WindowRef window, TrackerMessageRecord* r) {
  ElementRec* e = Element(r);
  if (!e) return 1;
  const int16_t chartId = e->seriesId;
  CommitUndo(window);
  SavedFrames saved;
  SaveFrames(chartId, &saved);
  SaveBackupFormat(chartId);
  SaveDrawUndo(window, kUndoChart);
  // Copied, because the mapping needs the bounds from before the resize and the rebuild gives the
  // element new ones.
  LargeRect oldBounds = e->bounds, newRect = r->tracker->feedback.defining;
  NormalLRect(&newRect);
  MapChartFrame(chartId, &oldBounds, &newRect, 0);
  if (Rebuild(window, e)) {
    RebuildLinked(window, r->table, r->elementNumber, false);
    const OtherDrawData* d = InfoOf(window);
    // The element is looked up again here, since the rebuilds may have moved the table that e
    // pointed into.
    if (d && d->selectedChartId == chartId && !TableLike(ChartKindOrNone(Element(r)->category))) ReselectPieces(window);
  } else {
    RestoreFrames(chartId, &saved);
  }
  DeleteFormatBackup();
  return 1;
}

// The frame is mapped from the group's old rectangle to its new one, not from the chart's own
// bounds, so the chart keeps its relative place and size within the group. Links are followed only
// from table-like charts.
int32_t ChartGroupResize(WindowRef window, TrackerMessageRecord* r) {
  ElementRec* e = Element(r);
  if (!e) return 1;
  const int16_t chartId = e->seriesId;
  SavedFrames saved;
  SaveFrames(chartId, &saved);
  MapChartFrame(chartId, &r->tracker->previousRect, &r->tracker->rect, 0);
  if (Rebuild(window, e))
    RebuildLinked(window, r->table, r->elementNumber, true);
  else
    RestoreFrames(chartId, &saved);
  return 1;
}

// The step is the current point less the previous one: from v 1000 to v 1256 gives dv 256, one
// point down. Callers shift the element's own bounds by the answered step, as only the parts are
// moved here.
void OffsetChartParts(WindowRef window, TrackerMessageRecord* r, int32_t* dv, int32_t* dh) {
  ElementRec* e = Element(r);
  SetDirty(1);
  *dv = r->tracker->currentPoint.v - r->tracker->previousPoint.v;
  *dh = r->tracker->currentPoint.h - r->tracker->previousPoint.h;
  Handle table = r->table;
  int16_t number = r->elementNumber;
  // The tracker's record is lent to MoveATable with the chart's part table in place of the
  // drawing's. Table and element number are put back afterwards, because the caller goes on using
  // the record for the chart itself.
  r->table = e->data;
  MoveATable(window, r, false);
  r->table = table, r->elementNumber = number;
}

int32_t ChartOffset(WindowRef window, TrackerMessageRecord* r) {
  ElementRec* e = Element(r);
  if (!e) return 1;
  // The legend frames are read while the parts and the plot frame are
  // still where they were, so that a stored legend repaired from its drawn
  // frame moves once, with the rest of the chart.
  LargeRect legends[3];
  bool hasLegend[3] = {};
  if (!DontOffsetPlotframe) {
    // The legend calls take a legend number and no chart id, so the chart has to be the current
    // one first.
    SetFormatGlobals(e->seriesId);
    for (int16_t n = 1; n <= 3; n++) hasLegend[n - 1] = GetOneLegendFrame(&legends[n - 1], n) == 0;
  }
  int32_t dv = 0, dh = 0;
  OffsetChartParts(window, r, &dv, &dh);
  // Looked up again, since moving the parts may have moved the table in memory.
  e = Element(r);
  // The bounds before the shift are kept because SetNewPlotFrame works from the old and the new
  // rectangle together.
  LargeRect old = e->bounds;
  OffsetLRect(&e->bounds, dh, dv);
  OffsetLRect(&e->defining, dh, dv);
  if (!DontOffsetPlotframe) {
    SetNewPlotFrame(e->seriesId, old, e->bounds);
    // Made current once more, so that the legend frames are written to this chart whatever the
    // plot frame call left current.
    SetFormatGlobals(e->seriesId);
    for (int16_t n = 1; n <= 3; n++) {
      if (!hasLegend[n - 1]) continue;
      OffsetLRect(&legends[n - 1], dh, dv);
      SetOneLegendFrame(&legends[n - 1], n);
    }
  }
  RebuildLinked(window, r->table, r->elementNumber, false);
  return 1;
}

// Both corners of the plot frame go to the grid separately, so the frame's size can change as well
// as its place. A chart without an entry in the chart list skips this and is just rebuilt; a
// failed rebuild puts the saved frames back.
int32_t ChartAlignToGrid(WindowRef window, ElementRec* e) {
  const int16_t chartId = e->seriesId;
  SavedFrames saved;
  SaveFrames(chartId, &saved);
  LargeRect frame;
  if (GetAPlotFrame(chartId, &frame)) {
    LargePoint a{frame.top, frame.left}, z{frame.bottom, frame.right};
    LargeToGrid(window, &a);
    LargeToGrid(window, &z);
    frame = LargeRect{a.v, a.h, z.v, z.h};
    SetAPlotFrame(chartId, &frame);
    MakeChartFormatDirty(chartId);
    if (theChartType == kMultiPieKind) MultiPieClearAutoSuperFrame();
  }
  if (!Rebuild(window, e)) RestoreFrames(chartId, &saved);
  return 1;
}

// The rebuild replaces the parts, so the selected pieces are selected again afterwards, whether or
// not it succeeded.
int32_t ChartShow(WindowRef window, int16_t chartId) {
  int16_t result = UShowTheChart(window, chartId, 0);
  ReselectPieces(window);
  return result;
}

// Answers 0 on every path, so one chart's outcome does not show in the loop's result. Organisation
// charts and chosen placeholders go to the installed procedure; other charts are rebuilt only when
// marked.
int16_t UpdateChart(WindowRef window, LoopRec* loop) {
  ElementRec* e = loop->block.element;
  if (!IsItAChart(e->kind) && e->kind != kKindOrgPlaceholder) return 0;
  // The count starts over at a table's first element, so the ordinals begin at 1 there.
  if (loop->block.elementNumber == loop->tablePointer->first) OrgCount = 0;
  const bool chosenPlaceholder = e->kind == kKindOrgPlaceholder &&
                                 (ProtoChartToUse == loop->block.elementNumber || (e->flags & kChartMarkedForUpdate));
  if ((IsItAChart(e->kind) && ChartKindOrNone(e->category) == kOrgKind) || chosenPlaceholder) {
    // Organisation charts follow the outline.
    OrgCount++;
    if (gOrgUpdate) gOrgUpdate(window, loop, OrgCount);
    return 0;
  }
  if (e->kind == kKindOrgPlaceholder) return 0;
  if (!(e->flags & kChartMarkedForUpdate)) return 0;
  // Cleared before the rebuild, while e still points at the element; a rebuild that fails leaves
  // the mark cleared.
  e->flags &= ~kChartMarkedForUpdate;
  ASheetToken front;
  GetFrontSheet(window, &front);
  if (NoteBookRec* nb = NoteBookPtr(GetCurrentNoteBook())) {
    uint32_t token = TokenToLong(front);
    std::memcpy(nb->kept216, &token, sizeof token);
  }
  UpdateOne(window, e->seriesId, 1);
  return 0;
}

// Coming from the data window, charts are updated by UpdateChartFromData; coming from elsewhere or
// from no class, by UpdateChart, which looks at the marks.
int32_t ChartViewIn(WindowRef window, intptr_t leftClass) {
  OrgCount = 0;
  bool fromData = leftClass && ClassProc(leftClass) == DataWindClass;
  return ProcessLoop(window, fromData ? UpdateChartFromData : UpdateChart, Handle());
}

int16_t UpdateOneChartsData(WindowRef window, LoopRec* loop) {
  ElementRec* e = loop->block.element;
  if (!IsItAChart(e->kind) || !(e->flags & kElemDataIsTable)) return 0;
  // A chart with changed parts would notify the data window's class, which
  // has no handler for that notice (its base answers 0), so nothing is sent.
  (void)window;
  return 0;
}

int32_t ChartViewOut(WindowRef window) { return ProcessLoop(window, UpdateOneChartsData, Handle()); }

// Rebuilds the selected chart from the frame the undo put back. The element table is fetched only
// after that rebuild, and a table-like chart then has its linked chart rebuilt too.
void AfterFrameUndo(WindowRef window) {
  const OtherDrawData* d = InfoOf(window);
  if (!d || d->selectedChartId < 0) return;
  UShowTheChart(window, d->selectedChartId, 0);
  Handle table = WindowElementTable(window);
  if (ElementRec* e = ElementAt(table, d->selectedChart); e && (e->flags & kChartLinked) && TableLike(ChartKindOrNone(e->category)))
    UShowTheChart(window, e->partId, 0);
}
