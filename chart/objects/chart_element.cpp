// The chart element class and its small routines (see chart_element.h).
#include "chart/objects/chart_element.h"
#include "chart/objects/chart_being_drawn.h"
#include "chart/objects/picto_cache.h"

#include <cstring>
#include <optional>
#include <utility>

#include "chart/engine/build_pipeline.h"
#include "chart/engine/chart_creation.h"
#include "chart/engine/chart_fonts.h"
#include "chart/engine/chart_info.h"
#include "chart/engine/current_chart.h"
#include "foundation/chart_kinds.h"
#include "chart/engine/chart_list.h"
#include "chart/engine/chart_selection.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/dirty_record.h"
#include "chart/engine/point_exceptions.h"
#include "chart/engine/kind_table.h"
#include "chart/objects/append_window.h"
#include "chart/objects/chart_3d_element.h"
#include "chart/objects/chart_placement.h"
#include "chart/objects/chart_clicks.h"
#include "chart/objects/chart_general.h"
#include "chart/objects/chart_moves.h"
#include "chart/objects/chart_undo.h"
#include "chart/objects/click_history.h"
#include "chart/objects/chart_updating.h"
#include "chart/objects/multi_chart.h"
#include "chart/objects/piece_attributes.h"
#include "chart/objects/placeholder_element.h"
#include "chart/objects/plot_frame_resize.h"
#include "chart/objects/table_controls.h"
#include "document/notebook.h"
#include "document/notebook_services.h"
#include "document/sheet_tokens.h"
#include "drawing/elements/element_drawing.h"
#include "drawkit/element_loop.h"
#include "drawing/elements/element_class.h"
#include "drawing/elements/group_class.h"
#include "drawing/elements/image_elements.h"
#include "drawing/elements/rect_class.h"
#include "drawkit/large_coords.h"
#include "drawkit/poly_builder.h"
#include "drawkit/rotation.h"
#include "drawkit/shadow_copies.h"
#include "drawkit/table_edit.h"
#include "foundation/entry_call.h"
#include "foundation/entry_fallback.h"
#include "ui/windows/window_services.h"
#include "drawkit/table_update.h"
#include "drawing/window/shadow_fill.h"
#include "drawkit/update_area.h"
#include "drawing/window/draw_clicks.h"
#include "drawing/window/draw_undo.h"
#include "drawing/window/draw_update.h"
#include "drawing/window/draw_window.h"
#include "drawing/window/selection_summary.h"
#include "foundation/liststore.h"
#include "platform/graphics/port.h"
#include "sheet/cell_entry.h"


namespace {

// Only a rotation above 100 counts as turned, so 100 gives false and 101 gives true. Drawing,
// clicks and highlighting all branch on this one test.
bool Rotated(const ElementRec* e) { return e->rotation > 100; }

// Gives a null handle for a null element and for one whose data is not flagged as a table, so
// callers test the result before they walk the pieces.
Handle PartsOf(const ElementRec* e) { return e && (e->flags & kElemDataIsTable) ? e->data : Handle(); }

// Removes the chart's chart-list entry with its format list and data type list.
void DeleteChartFormat(int16_t chartId) {
  Handle charts = GetChartList();
  // The record is copied out because its two handles are needed to free the lists. If the chart
  // has no entry, GetListItem returns nonzero and nothing is touched.
  ChartRec rec{};
  if (!charts || GetListItem(charts, 0, chartId, &rec, sizeof rec)) return;
  // Both lists go before the entry that names them is cleared. A field that is null or does not
  // pass IsHandle is skipped rather than disposed.
  for (Handle h : {Handle(rec.formatList), Handle(rec.dataTypeList)})
    if (h && mem::IsHandle(h)) mem::DisposeHandle(h);
  ClearListItem(charts, 0, chartId);
  // The current chart must not go on naming a chart whose lists have just been freed.
  if (theChartID == chartId) ForgetCurrentChart();
}

// Stores the caller's record under the chart id and then builds the pieces into r->table. Returns
// 0 on success, otherwise an error code.
int16_t NewProc(WindowRef window, ChartMakeRec* r) {
  Handle charts = GetChartList();
  if (!charts) return kNoChartList;
  ChartRec entry{};
  // The chart id must already have an entry in the list. The read proves that, and a failure here
  // skips both the store and the build.
  int16_t err = GetListItem(charts, 0, r->chartId, &entry, sizeof entry);
  if (!err) err = SetListItem(charts, 0, r->chartId, r->chart, sizeof *r->chart);
  // The build reads the chart back through the current chart list.
  theChartList = charts;
  if (!err) err = MakeChart(r->chartId, window, r->chart, &r->table, 0);
  if (!err) return 0;
  // The entry goes with the format list it was given and the data type list
  // the build made for it.
  int16_t removal = DeleteChartItem(r->chartId, charts);
  // An error from the removal hides the build's own. With a build error of 5, a removal result of
  // 0 returns 5, while a removal result of 7 returns 7.
  return removal ? removal : err;
}

// A table chart that is the window's selected chart takes attribute
// changes on its selected cells.
bool IsEditedTableChart(WindowRef window, const ElementRec* e) {
  const OtherDrawData* d = SelectionSummary(window);
  return e && d && IsTableLikeChart(ChartKindOrNone(e->category)) && d->selectedChartId == e->seriesId;
}

// A multi-chart is built by its own class whichever class the build was
// sent to: its sub-charts are built here, one by one.
bool IsMultiChartBuild(int16_t message, const ChartMakeRec* r) {
  General g{};
  // For a new chart the flags come from item 1 of the format list in the caller's record, because
  // NewProc has not yet stored that record in the chart list. Other messages look the chart up by
  // its id.
  if (message == kMsgNew) return r->chart && GetListItem(r->chart->formatList, 0, 1, &g, sizeof g) == 0 &&
                                 (g.flags & kGeneralMultiChart);
  return ReadGeneral(r->chartId, &g) && (g.flags & kGeneralMultiChart);
}

int16_t OldProc(WindowRef window, ChartMakeRec* r) {
  // The current list is set before the build, in the same order as in NewProc.
  theChartList = GetChartList();
  return MakeOldChart(r->chartId, window, &r->table);
}

// Moves the element so that its top-left is on the page.
void KeepOnPage(WindowRef window, Handle table, int16_t n) {
  ElementRec* e = ElementAt(table, n);
  // Only the top and left edges are tested here. A chart that runs past the far edges is left to
  // AutoExpandPages in CreateProc.
  if (e->bounds.top >= 0 && e->bounds.left >= 0) return;
  int32_t top = e->bounds.top, left = e->bounds.left;
  // For a linked table chart the top is taken from the table's selection rectangle instead of the
  // element's bounds, and that rectangle is invalidated as well.
  if (LinkForTableChart) {
    LargeRect selection;
    if (TableLRect(window, table, &selection, true)) {
      top = selection.top;
      InvalXRect(window, &selection);
    }
  }
  // Each coordinate is clamped separately. Bounds at top -30 and left 50 give a target of 0 and
  // 50, so the chart only moves down.
  if (top < 0) top = 0;
  if (left < 0) left = 0;
  MoveAChartTo(window, table, n, e->bounds.top, e->bounds.left, top, left);
}

// Puts a finished part table on the page as an element. The result is the element number plus 1,
// so that element 0 can be told from the 0 that means nothing was made.
int16_t CreateProc(WindowRef window, ChartMakeRec* r, int16_t message) {
  General g{};
  if (!ReadGeneral(r->chartId, &g)) return 0;
  Handle table = WindowElementTable(window);
  // A valid ProtoChartToUse makes the chart take over that existing element. Otherwise a new
  // element is added, and a negative number from it ends the creation.
  int16_t n = ProtoChartToUse >= 0 && ElementAt(table, ProtoChartToUse) ? ProtoChartToUse : NewElement(window, &table);
  if (n < 0) return 0;
  LastChartElemIndex = n;
  ElementRec* e = ElementAt(table, n);
  // A placeholder the chart fills gives up the prompt it showed.
  if (n == ProtoChartToUse) DropPlaceholderData(e);
  e->data = r->table;
  LargeRect bounds{};
  TableLRect(window, r->table, &bounds, false);
  LargeRect target{};
  bool fit = false;
  if (n == ProtoChartToUse) {
    // Keeps the upper bits of origin.h and stores the placeholder's kind less 20 in the low byte,
    // so kind 33 leaves 13 there. It must run before SetChartType replaces the kind.
    e->origin.h = (e->origin.h & ~0xFF) | ((e->kind - 20) & 0xFF);
    e->flags |= kChartFromPlaceholder;
    // The placeholder's rectangle is saved as the size to fit, since the bounds are replaced by
    // those of the pieces further down.
    target = e->bounds;
    InvalXRect(window, &e->bounds);
    fit = true;
  } else if (UserMakePlotframe) {
    target = NewChartsPlotFrame;
    fit = true;
  }
  e->seriesId = r->chartId;
  // For a flat single chart the bounds are widened to take in the plot frame, which can reach
  // beyond the pieces. 3D charts and multi-charts skip this.
  if (!(g.flags & (kGeneralThreeD | kGeneralMultiChart))) {
    LargeRect frame;
    if (GetAPlotFrame(r->chartId, &frame)) UnionLRect(&frame, &bounds);
  }
  e->bounds = e->defining = bounds;
  if (g.flags & kGeneralMultiChart) SetMultiChartBound(e);
  e->flags |= kElemDataIsTable;
  SetChartType(e, g.flags, message);
  e->category = g.kind;
  r->elementNumber = n;
  // A notebook gets its chart info list with its first chart.
  if (!GetInfoList()) CreateChartData();
  // The record names the drawing the window shows.
  ASheetToken front{-1, -1};
  GetFrontSheet(window, &front);
  // The drawing id is switched just for the CollectChartData call and then put back. If the front
  // sheet is not a drawing, the id stays as it was.
  const int16_t keptDrawing = theCollectDrawingId;
  if (IsDrawingTokenKind(front.kind)) theCollectDrawingId = front.id;
  CollectChartData(r->chartId, n, table, r->table);
  theCollectDrawingId = keptDrawing;
  if (KindOneOf(ChartKindOrNone(g.kind), {kBulletKind, kOrgKind}) && NewChartsToPlot > 1) {
    // The element is marked selected only while SpecialMove runs. The flag is then cleared through
    // a fresh lookup by number instead of through the earlier pointer.
    e->flags |= kElemSelected;
    SpecialMove(window, table);
    ElementAt(table, n)->flags &= ~kElemSelected;
  }
  // Fitting applies to a placeholder's rectangle or a plot frame the user drew. A multi-chart
  // keeps the size it was built with.
  if (fit && !(g.flags & kGeneralMultiChart)) ResizeChartForTemplate(window, table, n, &target);
  // This runs after the fitting, which can change the bounds, and before the redraw and page
  // growth below, so that those two use the final position.
  KeepOnPage(window, table, n);
  InvalXRect(window, &ElementAt(table, n)->bounds);
  AutoExpandPages(window, &ElementAt(table, n)->bounds);  // a chart past the page's edge grows the drawing
  return int16_t(n + 1);
}

int16_t DrawProc(WindowRef window, ElementRec* e) {
  // These two globals tell the drawing code which chart is being drawn and where, so they are set
  // before any piece draws.
  ChartIDBeingDrawn = e->seriesId;
  ChartBoundBeingDrawn = e->bounds;
  const PictoCacheScope pictographs;   // the bars of a series share one picture
  Handle parts = PartsOf(e);
  gfx::CGContextRef context = WindowQuartzContext(window);
  if (context) {
    // The saved state is restored after the pieces and highlights are drawn. Without that pair,
    // the rotation would carry over to whatever is drawn next in this context.
    gfx::CGContextSaveGState(context);
    if (Rotated(e)) {
      Rect port = gfx::GetPortBounds(gfx::GetPort());
      RotateContextAboutCenterPoint(window, context, &port, WRotationToRealRotation(e->rotation),
                                    CalcCenterOfRotation(e));
    }
  }
  // Without the window's context (printing, export, thumbnails, pictures)
  // each part draws through a context of its own on the current port: the
  // port turns them all as the window's context would.
  std::optional<PortTurn> turn;
  // The turn is built only when there is no context and the chart is rotated. It lives until the
  // function returns, so it covers the drawing of all the pieces.
  if (!context && Rotated(e)) turn.emplace(window, WRotationToRealRotation(e->rotation), CalcCenterOfRotation(e));
  // An element without a part table draws nothing and still reports 1.
  int16_t result = parts ? UpdateATable(window, parts) : 1;
  // Highlights of selected pieces are screen feedback, so they are left out when printing. A
  // rotated chart shows none either.
  if (!IAmPrinting && !Rotated(e) && parts) HiliteSubs(window, parts, 0);
  if (context) gfx::CGContextRestoreGState(context);
  return result;
}

int16_t ClickProc(WindowRef window, ElementMessageBlock* b) {
  ElementRec* e = b->element;
  // A rotated chart is hit as one rectangle and its pieces are not tested. RectClass gets a copy,
  // so its changes to the block itself do not reach the caller.
  if (Rotated(e)) {
    ElementMessageBlock copy = *b;
    return int16_t(RectClass(kMsgClick, intptr_t(window), intptr_t(&copy)));
  }
  Handle parts = PartsOf(e);
  if (!parts) return 0;
  // ClickATable returns a piece number, and piece 0 is a valid hit, hence the test against 0 and
  // not for nonzero.
  if (ClickATable(window, parts, b->point.v, b->point.h, b->clickBlock) >= 0) return 1;
  // A click that missed the pieces can still land on the highlighting of a selected one, which
  // also counts as a hit on the chart.
  return CheckHilited(window, parts, b->point) >= 0 ? 1 : 0;
}

// Shows or erases the chart's handles. Erasing works out the same points as showing, with only the
// erase argument differing.
int16_t HiliteProc(WindowRef window, ElementMessageBlock* b) {
  ElementRec* e = b->element;
  bool erase = b->erase != 0;
  const ChartKind kind = ChartKindOrNone(e->category);
  LargeRect frame;
  bool tableLike = kind == kTable2Kind || kind == kMatrixSingleKind;
  // GetAPlotFrame stands last because it fills the frame, which is used only if every test passes.
  // Rotated, bullet, organization and table-like charts get just the rectangle highlight at the
  // end.
  if (!Rotated(e) && kind != kBulletKind && kind != kOrgKind && !tableLike && GetAPlotFrame(e->seriesId, &frame)) {
    LargePoint a{frame.top, frame.left}, z{frame.bottom, frame.right};
    // A multi-chart puts its two handles on the element's own corners. The four kinds excluded
    // here start from the plot frame even as multi-charts.
    if (e->kind == kKindMultiChart && kind != kTimeLineKind && kind != kMultiPieKind && kind != kBubbleKind &&
        kind != kXYVectorKind) {
      a = {e->bounds.top, e->bounds.left};
      z = {e->bounds.bottom, e->bounds.right};
    }
    Handle parts = PartsOf(e);
    // A time line passes both points to FindAxisEnd, which can replace the plot frame's corners
    // with the ends of the axis.
    if (kind == kTimeLineKind) FindAxisEnd(window, parts, &a, &z);
    if (kind == kMultiPieKind) {
      int16_t n = FindTargetFrame(window, parts);
      // The lookup gives null when there is no such piece, and the chart then simply lacks the
      // extra handles.
      if (const ElementRec* p = ElementAt(parts, n)) {
        HilitePoint(p->bounds.top, p->bounds.left, 8, erase);
        HilitePoint(p->bounds.bottom, p->bounds.right, 8, erase);
      }
    }
    if (kind == kBubbleKind || kind == kXYVectorKind) {
      // The size legend gets a single extra handle at its lower right corner, taken from the
      // defining rectangle and not from the bounds.
      if (const ElementRec* p = ElementAt(parts, FindBigBubble(window, parts)))
        HilitePoint(p->defining.bottom, p->defining.right, 8, erase);
    }
    HilitePoint(a.v, a.h, 7, erase);
    HilitePoint(z.v, z.h, 7, erase);
  }
  HiliteRect(&e->bounds, 1, erase);
  return 1;
}

int16_t DeleteProc(WindowRef window, ElementMessageBlock* b) {
  // The sender may pass the element itself or only its table and number.
  ElementRec* e = b->element ? b->element : ElementAt(b->table, b->elementNumber);
  if (!e) return 0;
  // The id is copied now because every cleanup step below needs it, and the element itself is
  // deleted at the end.
  int16_t chartId = e->seriesId;
  if (chartId == AppendingChartID) TossAppendWind();
  // Gather entries are filed under the negated chart id, so chart 12 clears entry -12.
  if (Handle gathers = GetGatherList()) ClearListItem(gathers, 0, int16_t(-chartId));
  DeleteChartFormat(chartId);
  DeleteChartData(chartId);
  if (window) {
    if (OtherDrawData* d = SelectionSummary(window); d && d->selectedChartId == chartId) d->selectedChartId = -1;
    // Table charts linked to this chart lose their link, so that none refers to a deleted chart
    // id.
    UnlinkTables(window, WindowElementTable(window), chartId);
  }
  theChartID = -1;
  // The element goes last, after the chart's format, collected data, selection and links have been
  // cleared.
  return int16_t(GroupClass(kMsgDelete, intptr_t(window), intptr_t(b)));
}

// Throws away a part table (61): a new one that failed to build, or the
// old one after a rebuild.
int16_t TrashProc(ChartMakeRec* r) {
  if (r->table) DisposeElemTable(r->table);
  // Clearing the field keeps a second trash message with the same record from disposing the table
  // twice.
  r->table = Handle();
  return 1;
}

}  // namespace

namespace {
// Graphic (57) and text (27) attribute changes of the chart or its pieces.
int16_t ChangeAttributeProc(WindowRef window, AttributeMessageRecord* r, bool text) {
  ElementRec* e = r->element;
  if (!e) return 1;
  const OtherDrawData* d = SelectionSummary(window);
  // With a piece selected, the two whole-chart shortcuts further down are skipped and the change
  // goes on to ChangeChartTable.
  const bool pieceSelected = d && d->selectedPart != -1;
  const bool tableLike = IsTableLikeChart(ChartKindOrNone(e->category));
  // Table charts change through their own table code.
  if (tableLike && d && d->selectedChartId == e->seriesId) return 1;
  if (text) {
    // Text changes on a table-like chart are made with ExceptionFlag set, so they are stored as
    // exceptions. The earlier value is put back because other routines share the flag.
    const int16_t kept = ExceptionFlag;
    if (tableLike) ExceptionFlag = 1;
    ChangeChartTable(window, e, r, true);
    ExceptionFlag = kept;
    return 1;
  }
  if ((r->mask & kAttrForceRedraw) && !pieceSelected) {
    // Only the byte at offset 26 of the graphic attributes is taken over by the element. The
    // pieces and the chart's format are not touched.
    reinterpret_cast<uint8_t*>(&e->attr.graphic)[26] = reinterpret_cast<const uint8_t*>(&r->graphic)[26];
    return 1;
  }
  // An offset shadow set on the chart as a whole goes to SetChartShadow. Other shadow kinds, and a
  // shadow on a selected piece, fall through to the general change.
  if ((r->mask & kAttrShadow) && !pieceSelected && r->graphic.shadow.kind == kShadowOffset) {
    SetChartShadow(window, e, r);
    return 1;
  }
  if (ChartKindOrNone(e->category) == kTable2Kind && (!d || d->selectedChartId < 0)) return 1;
  return ChangeChartTable(window, e, r, false);
}
}  // namespace

// Entry point for messages to a live flat chart. The message decides what the parameter points to,
// so each case must cast it to the record its sender passes. Unlisted messages go to ElementClass.
int32_t ChartClass(int32_t message, intptr_t object, intptr_t parameter) {
  WindowRef window = WindowRef(object);
  switch (message) {
    case kMsgNew:
      // This test comes first because a multi-chart build can also be sent to this class, and
      // NewProc would build it as a single chart.
      if (IsMultiChartBuild(kMsgNew, reinterpret_cast<ChartMakeRec*>(parameter)))
        return MakeMultiChart(kMsgNew, window, reinterpret_cast<ChartMakeRec*>(parameter));
      return NewProc(window, reinterpret_cast<ChartMakeRec*>(parameter));
    case kMsgClick: return ClickProc(window, reinterpret_cast<ElementMessageBlock*>(parameter));
    case kMsgSetAttrib:
      if (IsEditedTableChart(window, reinterpret_cast<AttributeMessageRecord*>(parameter)->element))
        return ChangeTableChart(window, reinterpret_cast<AttributeMessageRecord*>(parameter)->element,
                                reinterpret_cast<AttributeMessageRecord*>(parameter), true);
      return ChangeAttributeProc(window, reinterpret_cast<AttributeMessageRecord*>(parameter), true);
    case kMsgNewOpened:
      if (IsMultiChartBuild(kMsgNewOpened, reinterpret_cast<ChartMakeRec*>(parameter)))
        return MakeMultiChart(kMsgNewOpened, window, reinterpret_cast<ChartMakeRec*>(parameter));
      return OldProc(window, reinterpret_cast<ChartMakeRec*>(parameter));
    case kMsgElementDraw: return DrawProc(window, reinterpret_cast<ElementRec*>(parameter));
    case kMsgElementCreate:
    case kMsgCreateChart:
      return CreateProc(window, reinterpret_cast<ChartMakeRec*>(parameter), int16_t(message));
    case kMsgDelete: return DeleteProc(window, reinterpret_cast<ElementMessageBlock*>(parameter));
    case kMsgHilite: return HiliteProc(window, reinterpret_cast<ElementMessageBlock*>(parameter));
    case kMsgUnHilite: {
      auto* b = reinterpret_cast<ElementMessageBlock*>(parameter);
      // The pieces' highlights are removed first, then the base class removes the element's own.
      UnHiliteSubs(window, PartsOf(b->element), 0, 0);
      ElementClass(message, object, parameter);
      return 1;
    }
    // Reports success without doing any work here.
    case kMsgDuplicate: return 1;
    case kMsgSetAllGraphics:
      if (IsEditedTableChart(window, reinterpret_cast<AttributeMessageRecord*>(parameter)->element))
        return ChangeTableChart(window, reinterpret_cast<AttributeMessageRecord*>(parameter)->element,
                                reinterpret_cast<AttributeMessageRecord*>(parameter), false);
      return ChangeAttributeProc(window, reinterpret_cast<AttributeMessageRecord*>(parameter), false);
    case kMsgTableBorderDraw: return TableBorderDraw(window);
    case kMsgTableBorderClick: return TableBorderClick(window, reinterpret_cast<ElementMessageBlock*>(parameter));
    case kMsgTableBorderInval: return TableBorderInval(window, int16_t(parameter));
    case kMsgTrash: return TrashProc(reinterpret_cast<ChartMakeRec*>(parameter));
    case kMsgOffset: return ChartOffset(window, reinterpret_cast<TrackerMessageRecord*>(parameter));
    case kMsgSizeSetup: return ChartSizeSetup(window, reinterpret_cast<TrackerMessageRecord*>(parameter));
    case kMsgResize: return ChartResize(window, reinterpret_cast<TrackerMessageRecord*>(parameter));
    case kMsgGroupResize: return ChartGroupResize(window, reinterpret_cast<TrackerMessageRecord*>(parameter));
    case kMsgAlignToGrid: return ChartAlignToGrid(window, reinterpret_cast<ElementRec*>(parameter));
    case kMsgIn: return ChartViewIn(window, parameter);
    case kMsgOut: return ChartViewOut(window);
    case kMsgShowChart: return ChartShow(window, int16_t(parameter));
    default: return ElementClass(message, object, parameter);
  }
}

// Picks kind and class procedure together, which must always match. The multi-chart flag is tested
// first, so a chart with both flags set becomes a multi-chart and not a 3D one.
void SetChartType(ElementRec* e, uint32_t flags, int16_t message) {
  if (message == kMsgCreateChart) {
    e->kind = (flags & kGeneralMultiChart) ? kKindUnMultiChart : (flags & kGeneralThreeD) ? kKindUnchart3D : kKindUnchart;
    e->classProc = procs::RefOf(UnChartClass);
    return;
  }
  e->kind = (flags & kGeneralMultiChart) ? kKindMultiChart : (flags & kGeneralThreeD) ? kKindChart3D : kKindChart;
  e->classProc = (flags & kGeneralMultiChart) ? procs::RefOf(MultiChartClass)
                 : (flags & kGeneralThreeD)   ? procs::RefOf(Chart3DClass)
                                              : procs::RefOf(ChartClass);
  // Only charts made through the other messages are marked live. The kMsgCreateChart branch
  // returns before this line.
  e->flags |= kElemChartLive;
}

int16_t InstallTheChart(int16_t chartId, Handle table, ChartKind, int16_t placeholder) {
  WindowRef window = GetCurrentDocumentWindow();
  if (!window) return 0;
  gfx::Port saved = gfx::GetPort();
  ChartMakeRec r{window, table, nullptr, nullptr, -1, chartId};
  // The copy for undo has to be taken before the class adds or converts an element, otherwise it
  // would already contain the new chart.
  mem::OwnedHandle before = TableBeforeCreation(WindowElementTable(window));
  int16_t n = int16_t(ChartClass(placeholder ? kMsgCreateChart : kMsgElementCreate, intptr_t(window), intptr_t(&r)));
  // The result is the element number plus 1, so the calls below subtract 1. When nothing was made,
  // there is no selection change and no undo step, and the table copy is released with its owner.
  if (n > 0) {
    SelectNewOne(window, WindowElementTable(window), int16_t(n - 1));
    SelectChart(window, WindowElementTable(window), int16_t(n - 1));
    GetSelectedInfo(window);
    SaveCreationUndo(window, kUndoCreateChart, std::move(before), chartId);
  }
  gfx::SetPort(saved);
  SetDirty(1);
  return n;
}
