// Label and legend drags inside a chart (see chart_drags.h).
#include "chart/objects/chart_drags.h"

#include <cstdlib>

#include "chart/axes/label_records.h"
#include "chart/axes/legends.h"
#include "chart/engine/chart_selection.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/current_chart.h"
#include "chart/engine/format_list.h"
#include "chart/engine/part_formats.h"
#include "chart/kinds/3d/label_drag.h"
#include "chart/kinds/round/bubble_kind.h"
#include "chart/kinds/round/multi_pie.h"
#include "chart/kinds/round/slice_drags.h"
#include "chart/objects/chart_clicks.h"
#include "chart/objects/chart_drag_services.h"
#include "chart/objects/chart_elements.h"
#include "chart/objects/chart_general.h"
#include "chart/objects/plot_frame_resize.h"
#include "document/notebook_services.h"
#include "drawing/elements/drag_feedback.h"
#include "drawing/elements/rect_class.h"
#include "drawkit/large_coords.h"
#include "drawkit/rubber_bands.h"
#include "drawkit/table_edit.h"
#include "drawkit/table_update.h"
#include "drawkit/tracking.h"
#include "drawkit/update_area.h"
#include "foundation/chart_kinds.h"
#include "drawing/window/draw_undo.h"
#include "foundation/uitools.h"
#include "platform/clock/clock.h"
#include "platform/events/input.h"
#include "platform/graphics/port.h"
#include "sheet/cell_entry.h"

namespace {

constexpr int16_t kLabelCursor = 1002;
// A piece with this part id is handled by ModifyBigBubble as a line with two ends; other pieces
// there are handled as a frame with four corners.
constexpr int16_t kSizeAxisPart = -2;
constexpr uint32_t kWaitTicks = 5;
// In large units, 37 * 256 = 9472 on each side.
constexpr int32_t kInvalMargin = 37 * 256;
constexpr int16_t kOptions3D = 55;
constexpr uint32_t k3DFlatLabels = 0x20;

// Null when the window has no info handle or the block is smaller than the record. The pointer
// looks into the handle's block, so use it at once and don't keep it across calls that can move
// memory.
OtherDrawData* InfoOf(WindowRef window) {
  Handle h = WindowOtherInfo(window);
  return h && mem::GetSize(h) >= int32_t(sizeof(OtherDrawData)) ? reinterpret_cast<OtherDrawData*>(*h) : nullptr;
}

// The chart element the selection summary names.
ElementRec* SelectedChartElement(WindowRef window) {
  const OtherDrawData* d = InfoOf(window);
  if (!d || d->selectedChartId < 0) return nullptr;
  Handle table = d->subChartTable ? d->subChartTable : WindowElementTable(window);
  ElementRec* e = ElementAt(table, d->selectedChart);
  // The index alone is not enough: the element found there must still be a chart and carry the
  // recorded chart id, so a stale index gives null instead of some other element.
  return e && IsItAChart(e->kind) && e->seriesId == d->selectedChartId ? e : nullptr;
}

int16_t SelectedChartId(WindowRef window) {
  const OtherDrawData* d = InfoOf(window);
  return d ? d->selectedChartId : int16_t(-1);
}

// Whether piece e moves with the pressed label of identity (P, S, C).
bool Matches(const ElementRec* e, int16_t self, int16_t n, int16_t P, int16_t S, int16_t C, bool exceptionOnly) {
  // Part ids on the pieces are negative here, while the match table is searched by the negated id.
  // With P = -42, S = 2 and C = 3, a piece needs part -42 and category 3, and also series 2 if the
  // table row says by series.
  if (e->partId != P) return false;
  // As an exception, the pressed piece moves alone, whatever its series or category.
  if (exceptionOnly) return n == self;
  SeriesMatchRow row = MakeMatch(SeriesMatch, int16_t(-P));
  // A part without a table row gets by-series 0, so its pieces match across all series. Part -70
  // with category 0 also skips the series test.
  if (row.bySeries && !(P == -70 && C == 0) && e->seriesId != S) return false;
  if (P == -42 && e->category != C) return false;
  return true;
}

// Runs f on the pieces that move with the pressed one. The identity is copied before the loop, and
// each step looks the piece up again by index to reach the next, so f may change a piece's
// position but must leave the links alone.
template <class F>
void ForEachMatch(Handle parts, int16_t piece, bool exceptionOnly, F f) {
  const ElementRec* pressed = ElementAt(parts, piece);
  const ElementTableHeader* t = TableHeader(parts);
  if (piece < 0 || !pressed || !t) return;
  const int16_t P = pressed->partId, S = pressed->seriesId, C = pressed->category;
  for (int16_t n = t->first; n >= 0; n = ElementAt(parts, n)->next) {
    ElementRec* e = ElementAt(parts, n);
    if (Matches(e, piece, n, P, S, C, exceptionOnly)) f(e);
  }
}

// Erases (or draws) the chart element's selection handles.
void ChartHandles(WindowRef window, const ElementRec* chart, bool erase) {
  SetupDrawing(window, false);
  HiliteRect(&chart->bounds, 1, erase);
  CleanupDrawing();
}

// The chart's rectangle after pieces moved in place: the bounds of all its
// pieces, with the plot frame in a two-dimensional chart.
void RecomputeChartRect(ElementRec* chart, WindowRef window, Handle parts) {
  LargeRect r{};
  // When the bounds can't be had, the chart keeps its old rectangle.
  if (!TableLRect(window, parts, &r, false)) return;
  LargeRect frame;
  if (!(theGeneral.flags & kGeneralThreeD) && GetAPlotFrame(chart->seriesId, &frame)) UnionLRect(&frame, &r);
  chart->bounds = chart->defining = r;
}

void InvalGrown(WindowRef window, LargeRect r) {
  // A negative inset grows the rectangle: a top of 10000 becomes 10000 - 9472 = 528. The rectangle
  // is passed by value, so the caller's own stays as it was.
  InsetLRect(&r, -kInvalMargin, -kInvalMargin);
  InvalXRect(window, &r);
}

// Tracks a rectangle (large units) from (v, h): moved whole, or pulled by
// a corner with the constraint mode. 1 and the new rectangle when it changed.
int16_t TrackRect(WindowRef window, LargeRect* r, int32_t v, int32_t h, bool grid, int8_t corner, int8_t mode) {
  TrackerRec t;
  NewTrackerObject(&t);
  t.feedback.kind = kKindRect;
  t.feedback.classProc = procs::RefOf(RectClass);
  t.feedback.bounds = t.feedback.defining = *r;
  t.previousRect = t.rect = *r;
  // A negative corner means a move of the whole rectangle; otherwise the value names the handle
  // being pulled.
  if (corner < 0) t.move = 1;
  else t.handle = corner;
  t.initialMode = mode;
  if (mode == kTrackSquare) t.constrained = 1;
  LargePoint start{v, h};
  // The start point is snapped as well, so that the drag is measured from a grid position when the
  // grid is on.
  if (grid) LargeToGrid(window, &start);
  t.previousPoint = t.currentPoint = t.startPoint = start;
  t.noGrid = grid ? 0 : 1;
  if (!TrackMouse(window, &t)) return 0;
  LargeRect now = t.feedback.defining;
  // Pulling a corner past the opposite one turns the rectangle inside out, so it is put in order
  // before it is compared and handed back.
  NormalLRect(&now);
  // A drag that ends where it began counts as no change. Callers then leave before saving an undo
  // or touching the formats.
  if (now.top == r->top && now.left == r->left && now.bottom == r->bottom && now.right == r->right) return 0;
  *r = now;
  return 1;
}

// The corner handle of the rectangle under the click, -1 none.
int8_t CornerUnder(WindowRef window, const LargeRect& r, int32_t v, int32_t h) {
  // The corners are tried in a fixed order, so where the handles of a tiny rectangle overlap, the
  // top left one wins.
  const LargePoint click{v, h};
  if (CheckHandle(window, click, LargePoint{r.top, r.left})) return kPullTopLeft;
  if (CheckHandle(window, click, LargePoint{r.top, r.right})) return kPullTopRight;
  if (CheckHandle(window, click, LargePoint{r.bottom, r.left})) return kPullBottomLeft;
  if (CheckHandle(window, click, LargePoint{r.bottom, r.right})) return kPullBottomRight;
  return -1;
}

// A three-dimensional chart whose labels stand in its box; their drags
// belong to the three-dimensional kinds.
bool LabelsIn3DBox() {
  // Reads the general settings and formats of the current chart, so DragLabelsAround calls
  // SetFormatGlobals first.
  if (!(theGeneral.flags & kGeneralThreeD)) return false;
  uint32_t words[2] = {0, 0};
  int16_t err = GetFormat(kOptions3D, 0, 0, words, sizeof words);
  // A positive result from GetFormat counts as labels in the box. So does a second word without
  // the flag: 0 gives true, 0x20 gives false.
  return err > 0 || !(words[1] & k3DFlatLabels);
}

// After a size legend or target frame changed: rebuilt and selected again.
void RebuildAndReselect(WindowRef window) {
  // The rebuild comes first because the selection has to be made on the pieces of the rebuilt
  // chart.
  UShowTheChart(window, SelectedChartId(window), 0);
  ReselectPieces(window);
}

}  // namespace

// The chart clicks' entry points (see chart_drags.h).
int16_t DragLabelsService(WindowRef window, Handle parts, int16_t piece, int32_t v, int32_t h, int16_t rebuild) {
  return DragLabelsAround(window, WindowElementTable(window), parts, piece, v, h, SelectedChartId(window), rebuild);
}

int16_t ModifyLegendService(WindowRef window, Handle parts, int16_t piece, int32_t v, int32_t h) {
  const ElementRec* e = ElementAt(parts, piece);
  const ElementRec* chart = SelectedChartElement(window);
  if (!e || !chart) return 0;
  // ModifyLegend takes the part as a positive id, hence the absolute value: a piece with part id
  // -7 would be passed as 7.
  return ModifyLegend(window, WindowElementTable(window), parts, piece, v, h, int16_t(std::abs(e->partId)),
                      chart->category);
}

int16_t DragPieLabelService(WindowRef window, Handle parts, int16_t piece, int32_t v, int32_t h) {
  const ElementRec* chart = SelectedChartElement(window);
  // The chart element's category holds its chart kind, which DragPieLabel needs to recognise a
  // multi-pie.
  return chart ? DragPieLabel(window, parts, piece, v, h, chart->category) : int16_t(0);
}

int16_t DragPieLabel(WindowRef window, Handle parts, int16_t piece, int32_t v, int32_t h, int16_t kind) {
  ElementRec* e = ElementAt(parts, piece);
  if (!e) return 0;
  // Copied before tracking, because both the offset and the repaint of the vacated area need the
  // old position.
  const LargeRect old = e->bounds;
  LargeRect moved = old;
  if (!TrackRect(window, &moved, v, h, false, -1, kTrackFree)) return 0;
  // The size doesn't change in a move, so one corner gives the offset: a top going from 1000 to
  // 1300 makes dv 300.
  const int32_t dv = moved.top - old.top, dh = moved.left - old.left;
  // Saved once the drag is known to have changed something, and before the format and the label
  // are altered, so the undo holds the earlier state.
  SaveDrawUndo(window, kUndoChart);
  SetFormatGlobals(SelectedChartId(window));
  // The table stays locked while a pointer to the label is in use across the format update and the
  // move. The label is looked up again because the pointer from before tracking may be stale.
  mem::Lock(parts);
  e = ElementAt(parts, piece);
  UpdatePieLabelFormat(e, dv, dh, ChartKindOrNone(kind) == kMultiPieKind ? uint16_t(ExceptionFlag) : uint16_t(0));
  OffsetLabel(e, dh, dv);
  const LargeRect now = e->bounds;
  mem::Unlock(parts);
  ElementRec* chart = SelectedChartElement(window);
  // The handles are placed from the chart's bounds, so they must be erased before those bounds
  // change below, or the old ones would be left on the screen.
  if (chart) ChartHandles(window, chart, true);
  InvalGrown(window, old);
  if (chart) {
    LargeRect all{};
    if (TableLRect(window, parts, &all, false)) chart->bounds = all;
  }
  InvalGrown(window, now);
  if (chart) ChartHandles(window, chart, false);
  return 1;
}

int16_t ModifyMultiPie(WindowRef window, Handle parts, int16_t piece, int32_t v, int32_t h) {
  const ElementRec* e = ElementAt(parts, piece);
  if (!e) return 0;
  LargeRect frame = e->defining;
  const int8_t corner = CornerUnder(window, frame, v, h);
  // A press away from the four corners returns 0: this frame can be resized here but not moved.
  if (corner < 0 || !TrackRect(window, &frame, v, h, false, corner, kTrackFree)) return 0;
  SaveDrawUndo(window, kUndoChart);
  SetFormatGlobals(SelectedChartId(window));
  MultiPieNewTargetFrame(&frame);
  // The new frame has already cleared the automatic-frame flag; clearing it
  // again, as the multi-pie options' protocol has it, changes nothing.
  MultiPieClearAutoTargetFrames();
  RebuildAndReselect(window);
  return 1;
}

int16_t ModifyBigBubble(WindowRef window, Handle parts, int16_t piece, int32_t v, int32_t h) {
  const ElementRec* e = ElementAt(parts, piece);
  if (!e) return 0;
  const LargeRect d = e->defining;
  const bool axisLine = e->partId == kSizeAxisPart;
  const LargePoint click{v, h};
  LargeRect changed = d;
  if (axisLine) {
    const LargePoint first{d.top, d.left};
    LargePoint second{d.bottom, d.right};
    if (!(CheckHandle(window, click, first) || CheckHandle(window, click, second))) return 0;
    // A level or upright axis keeps its direction while dragged. With top and bottom both 500 the
    // mode is horizontal; a slanted line moves freely.
    const int16_t mode = d.top == d.bottom ? kTrackHorizontal : d.left == d.right ? kTrackVertical : kTrackFree;
    if (!DragLine(window, first, &second, click, mode)) return 0;
    // The first end is fixed, so comparing the second end is enough to tell whether the line
    // changed.
    if (second.v == d.bottom && second.h == d.right) return 0;
    changed = LargeRect{first.v, first.h, second.v, second.h};
  } else {
    const int8_t corner = CornerUnder(window, d, v, h);
    // The bubble's frame is pulled with the square constraint, unlike the multi-pie frame, which
    // is tracked freely.
    if (corner < 0 || !TrackRect(window, &changed, v, h, false, corner, kTrackSquare)) return 0;
  }
  SaveDrawUndo(window, kUndoChart);
  SetFormatGlobals(SelectedChartId(window));
  if (axisLine) ResizeBSAxis(&changed);
  else ResizeBSBubble(&changed);
  RebuildAndReselect(window);
  return 1;
}

// The caller owns the returned path and must release it. A piece that can't be found gives an
// empty path, not null; null means the path could not be created.
gfx::CGPathRef CreateMatchRgn(WindowRef window, Handle parts, int16_t piece, int16_t, int16_t exceptionOnly) {
  gfx::CGPathRef path = gfx::CGPathCreateMutable();
  if (!path) return path;
  const Rect port = gfx::GetPortBounds(gfx::GetPort());
  ForEachMatch(parts, piece, exceptionOnly != 0, [&](const ElementRec* e) {
    LargeRect b = e->bounds;
    // Works on a copy, so the piece's own bounds keep their order.
    NormalLRect(&b);
    gfx::CGPathAddRect(path, nullptr, LargeRectToCGRect(window, &b, &port));
  });
  return path;
}

void OffsetMovedLabels(WindowRef, Handle parts, int16_t piece, int16_t, int32_t dy, int32_t dx, int16_t exceptionOnly) {
  // Uses the same matching as CreateMatchRgn, so the pieces shifted are the ones whose outline was
  // dragged. Note the order: this method takes dy before dx, OffsetLabel takes dx first.
  ForEachMatch(parts, piece, exceptionOnly != 0, [&](ElementRec* e) { OffsetLabel(e, dx, dy); });
}

int16_t DragLabelsAround(WindowRef window, Handle, Handle parts, int16_t piece, int32_t v, int32_t h, int16_t chartId,
                         int16_t rebuild) {
  // The short wait separates a click from a drag: if the button is up afterwards, nothing is
  // changed and 0 is returned.
  clk::Delay(kWaitTicks);
  if (!ev::StillDown()) return 0;  // a click, not a drag
  ElementRec* pressed = ElementAt(parts, piece);
  if (!pressed) return 0;
  SetFormatGlobals(chartId);
  // Decided before tracking, while this chart's formats have just been made current.
  const bool inBox = LabelsIn3DBox();
  gfx::CGPathRef path = CreateMatchRgn(window, parts, piece, chartId, ExceptionFlag);
  if (!path) return 0;
  Stop_Watch(0);
  ev::SetCursorResource(kLabelCursor);
  LargePoint offset{0, 0};
  LargeRect repaint{};
  const int16_t moved = DragARgn(window, path, v, h, 0, &offset, &repaint, 0);
  gfx::CGPathRelease(path);
  if (!moved || (offset.v == 0 && offset.h == 0)) return 0;
  ElementRec* chart = SelectedChartElement(window);
  // Erased while the chart's bounds still match the handles on the screen; RecomputeChartRect
  // changes them later.
  if (chart) ChartHandles(window, chart, true);
  SaveDrawUndo(window, kUndoChart);
  SetFormatGlobals(chartId);
  // Looked up again, since tracking and saving the undo may have moved the table.
  pressed = ElementAt(parts, piece);
  if (inBox) {
    // A label in the box's plane moves in that plane: the chart is built
    // again with its new offset.
    const LargePoint start{v, h}, end{v + offset.v, h + offset.h};
    if (!Drag3DTextItem(pressed, start, end, ExceptionFlag)) return 0;
    UShowTheChart(window, chartId, 0);
    return 1;
  }
  // Stores the offset in the format, horizontal before vertical. The pieces themselves are moved
  // below, or made anew by the rebuild.
  DragTextItem(pressed, offset.h, offset.v, ExceptionFlag);
  if (rebuild) {
    UShowTheChart(window, chartId, 0);
    return 1;
  }
  // Without a rebuild the pieces are shifted in place, and the chart's rectangle must then be
  // worked out again before its handles are drawn.
  OffsetMovedLabels(window, parts, piece, chartId, offset.v, offset.h, ExceptionFlag);
  if (chart) {
    RecomputeChartRect(chart, window, parts);
    InvalGrown(window, repaint);
    ChartHandles(window, chart, false);
  }
  return 1;
}

int16_t ModifyLegend(WindowRef window, Handle, Handle parts, int16_t piece, int32_t v, int32_t h, int16_t part,
                     int16_t) {
  const ElementRec* e = ElementAt(parts, piece);
  if (!e) return 0;
  const int16_t chartId = SelectedChartId(window);
  SetFormatGlobals(chartId);
  const LargeRect old = e->defining;
  LargeRect frame = old;
  const int8_t corner = CornerUnder(window, old, v, h);
  const bool resize = corner >= 0;
  // The Option key turns the grid off for a resize; a move uses the grid regardless. A press off
  // the corners starts a move.
  const bool changed = resize ? TrackRect(window, &frame, v, h, !(GetModKeys() & ev::kOptionKey), corner, kTrackFree)
                              : TrackRect(window, &frame, v, h, true, -1, kTrackFree);
  if (!changed) return 0;
  SaveDrawUndo(window, kUndoChart);
  SetFormatGlobals(chartId);
  SetLegendRect(chartId, &frame, part, 1, &old);
  // A new size goes through a rebuild and a new selection. A plain move can shift the existing
  // pieces, which is done below.
  if (resize) {
    UShowTheChart(window, chartId, 0);
    ReselectPieces(window);
    return 1;
  }
  ElementRec* chart = SelectedChartElement(window);
  if (chart) ChartHandles(window, chart, true);
  InvalGrown(window, old);
  int16_t first = 0, last = 0;
  // For other parts the series range stays 0 to 0.
  if (part == kLegendFramePart || part == kOverlayFramePart) GetLegendSeriesRange(chartId, part, &first, &last);
  // The offset is the difference of the top left corners: a left edge going from 2000 to 2600
  // shifts the legend's pieces by 600.
  MoveALegend(window, parts, frame.left - old.left, frame.top - old.top, first, last, part);
  if (chart) {
    RecomputeChartRect(chart, window, parts);
    ChartHandles(window, chart, false);
  }
  InvalGrown(window, frame);
  SetDirty(1);
  return 1;
}
