// The border controls of table charts (see table_controls.h).
#include "chart/objects/table_controls.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "chart/engine/current_chart.h"
#include "foundation/chart_kinds.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_backup.h"
#include "chart/engine/format_list.h"
#include "chart/objects/chart_elements.h"
#include "chart/objects/chart_class.h"
#include "chart/objects/chart_general.h"
#include "chart/objects/click_history.h"
#include "drawing/elements/symbol_class.h"
#include "drawkit/element_loop.h"
#include "drawing/elements/element_class.h"
#include "drawkit/large_coords.h"
#include "drawkit/small_icons.h"
#include "drawkit/table_edit.h"
#include "drawkit/tracking.h"
#include "drawkit/update_area.h"
#include "drawing/window/draw_clicks.h"
#include "drawing/window/draw_undo.h"
#include "drawing/window/quartz_bracket.h"
#include "platform/events/input.h"
#include "platform/graphics/port.h"
#include "platform/graphics/region.h"
#include "platform/windows/windows.h"
#include "ui/windows/quartz_glue.h"
#include "ui/windows/undo.h"
#include "ui/windows/window_state.h"

namespace {

// Draws and handles the grey border band around a selected table chart: row and column markers, a
// corner box and the outline of the selected cells. A record handle in the window's selection
// summary holds a TableClickRec head followed by the running row and column edges;
// TableBorderInval creates or refills it from the chart's format. TableBorderClick sorts a click
// in the band into a size drag, a corner toggle, a cell selection or a move of the chart. Format
// changes reach the chart's pieces through MarkPieces, which flags the selected ones. Chart
// positions are in large units, 256 to a point, while drawing uses window pixels.
constexpr int kBand = 16, kMarker = 15, kCorner = 16;
constexpr int32_t kCornerLarge = 4096;   // 16 points
constexpr int32_t kPieceInset = 512;     // 2 points
constexpr double kBandGrey = 0.7;
constexpr int16_t kPartCellBox = -11, kPartTableBack = -73, kPartTableFrame = -81;
constexpr int16_t kPartRowRules = -78, kPartColumnRules = -79;
constexpr int16_t kRowTitleItem = 306, kRowItem = -304, kColumnTitleItem = 307, kColumnItem = -305;

// May be null. ChangeTableChart then still marks and releases the pieces but changes nothing in
// between.
ChangeChartTableProc gChangeChartTable = nullptr;

// The result points into an unlocked handle, so it goes stale once memory moves; fetch it again
// after allocating or resizing.
OtherDrawData* InfoOf(WindowRef window) {
  Handle h = WindowOtherInfo(window);
  return h && mem::GetSize(h) >= int32_t(sizeof(OtherDrawData)) ? reinterpret_cast<OtherDrawData*>(*h) : nullptr;
}

// The selected chart's element (valid until its table changes).
ElementRec* SelectedChartElement(WindowRef window) {
  // selectedChart is an index into either the sub-chart table or the window's own table. A
  // sub-chart table that is no longer a live handle falls back to the window's table, and an
  // element that is not a chart gives null.
  const OtherDrawData* d = InfoOf(window);
  if (!d || d->selectedChart < 0) return nullptr;
  Handle table = d->subChartTable && mem::IsHandle(d->subChartTable) ? d->subChartTable : WindowElementTable(window);
  ElementRec* e = ElementAt(table, d->selectedChart);
  return e && IsItAChart(e->kind) ? e : nullptr;
}

bool ChartBounds(WindowRef window, LargeRect* out) {
  const ElementRec* e = SelectedChartElement(window);
  if (!e) return false;
  *out = e->bounds;
  return true;
}

// Returns a copy, so a change to it counts only after PutHead. A null or too short record gives a
// zeroed head, which Filled rejects because it has no rows.
TableClickRec Head(Handle record) {
  TableClickRec head{};
  if (record && mem::GetSize(record) >= int32_t(sizeof head)) std::memcpy(&head, *record, sizeof head);
  return head;
}
void PutHead(Handle record, const TableClickRec& head) { std::memcpy(*record, &head, sizeof head); }

// Tells whether both edge arrays really fit in the record. RowEdge and ColumnEdge do no range
// check of their own, so callers test this first and keep the index inside rows or columns.
bool Filled(const TableClickRec& h, Handle record) {
  return h.rows > 0 && h.columns > 0 &&
         mem::GetSize(record) >= int32_t(sizeof h) + int32_t(sizeof(TableEdge)) * (h.rows + h.columns);
}

// Row edges start right behind the head; row is 0-based.
TableEdge RowEdge(Handle record, int16_t row) {
  TableEdge e{};
  std::memcpy(&e, *record + sizeof(TableClickRec) + sizeof(TableEdge) * size_t(row), sizeof e);
  return e;
}
TableEdge ColumnEdge(Handle record, int16_t column) {
  TableEdge e{};
  const TableClickRec h = Head(record);
  // The column edges follow the row edges, at the byte offset FillClickHandle stored in
  // columnTable. With 3 rows that is the size of the head plus three TableEdge records.
  std::memcpy(&e, *record + h.columnTable + sizeof(TableEdge) * size_t(column), sizeof e);
  return e;
}

// The format item and series of row r (column c), 1-based.
void RowItem(int16_t r, int16_t optionFlags, int16_t* item, int16_t* series) {
  // A clear bit 0x1 means the table has a title row, which takes the first position and shifts the
  // others by one. With the bit clear, r = 1 gives item 306 series 0 and r = 3 gives item -304
  // series 2; with it set, r = 3 gives series 3.
  const bool title = !(optionFlags & 0x1);
  if (title && r == 1) *item = kRowTitleItem, *series = 0;
  else *item = kRowItem, *series = title ? int16_t(r - 1) : r;
}
void ColumnItem(int16_t c, int16_t optionFlags, int16_t* item, int16_t* series) {
  // The same scheme as RowItem, with bit 0x2 deciding whether the first column is the title
  // column.
  const bool title = !(optionFlags & 0x2);
  if (title && c == 1) *item = kColumnTitleItem, *series = 0;
  else *item = kColumnItem, *series = title ? int16_t(c - 1) : c;
}
// The table options' flags back from the record's exchanged title flags.
int16_t OptionFlags(const TableClickRec& h) {
  // FillClickHandle stores the two bits swapped, so options 0x1 becomes titleFlags 0x2 and comes
  // back here as 0x1. Other option bits are not kept in the record.
  return int16_t(((h.titleFlags & 0x1) ? 0x2 : 0) | ((h.titleFlags & 0x2) ? 0x1 : 0));
}

// Ranges are 0-based and include both ends: 4 rows and 3 columns give (0,0) to (3,2).
void WholeRange(const TableClickRec& h, TableCell range[2]) {
  range[0] = TableCell{0, 0};
  range[1] = TableCell{int16_t(h.rows - 1), int16_t(h.columns - 1)};
}
void CurrentRange(const TableClickRec& h, TableCell range[2]) {
  // Kind 4 is the whole table, whatever cells the head still holds, so those fields need no update
  // when the table is selected as a whole.
  if (h.selectionKind == 4) return WholeRange(h, range);
  range[0] = TableCell{h.firstRow, h.firstColumn};
  range[1] = TableCell{h.lastRow, h.lastColumn};
}

Rect Local(WindowRef window, const LargeRect& r) {
  Rect out;
  LargeRectToRect(window, &r, &out);
  return out;
}
Point LocalPoint(WindowRef window, LargePoint p) {
  Point out;
  LargeToLocal(window, p, &out);
  return out;
}
// Top and left are inside, bottom and right are not, so rectangles that share an edge do not both
// claim a point.
bool In(const Rect& r, Point p) { return p.v >= r.top && p.v < r.bottom && p.h >= r.left && p.h < r.right; }

// A Quartz context on the window for the controls: the update's, or one
// begun here (prepared) that End finishes.
struct Quartz {
  const QuartzDrawingRec* q = nullptr;
  bool prepared = false;
  double height = 0;
};
// Each Begin needs its End, also when q stays null, since the prepared flag has to be handed back.
// Without Quartz q is null and the caller must not draw with z.
Quartz Begin(WindowRef window) {
  Quartz z;
  if (!IsQuartzAvailable()) return z;
  z.prepared = PrepareForQuartzDrawing(window);
  z.q = WindowQuartzRecord(window);
  if (z.q) z.height = z.q->portBounds.bottom - z.q->portBounds.top;
  return z;
}
void End(WindowRef window, Quartz& z) {
  if (z.q) gfx::CGContextFlush(z.q->context);
  DoneWithQuartzDrawing(window, z.prepared);
  z = Quartz{};
}
// Quartz counts y upwards from the bottom while window coordinates count downwards. In a port 400
// high with its top at 0, a rectangle from 10 to 30 gets y = 400 - 30 = 370 and height 20.
CGRect CG(const Quartz& z, const Rect& r) {
  return gfx::CGRectMake(r.left - z.q->portBounds.left, z.height - (r.bottom - z.q->portBounds.top),
                         r.right - r.left, r.bottom - r.top);
}
// Strokes a rectangle of pixels along their centres.
CGRect Inner(const Quartz& z, const Rect& r) {
  // A one-pixel line centred on a whole coordinate would straddle two pixels. For a rectangle from
  // 0 to 16 this strokes from 0.5 to 15.5, so the line fills pixels 0 and 15 and stays inside.
  CGRect c = CG(z, r);
  return gfx::CGRectMake(c.origin.x + 0.5, c.origin.y + 0.5, c.size.width - 1, c.size.height - 1);
}

void StrokeRange(WindowRef window, const Quartz& z, Handle record, const TableCell range[2]) {
  const gfx::OwnedRgn region = gfx::NewOwnedRgn();
  MakeTableSelection(record, range[0], range[1], region.Get());
  const Rect box = gfx::GetRegionBounds(region.Get());
  (void)window;
  gfx::CGContextSaveGState(z.q->context);
  gfx::CGContextSetGrayStrokeColor(z.q->context, 0, 1);
  // The line is centred on the box edge, so it reaches 1.5 pixels outside it; InvalRange has to
  // cover that.
  gfx::CGContextSetLineWidth(z.q->context, 3);
  gfx::CGContextStrokeRect(z.q->context, CG(z, box));
  gfx::CGContextRestoreGState(z.q->context);
}

void InvalRange(WindowRef window, Handle record, const TableCell range[2]) {
  const gfx::OwnedRgn region = gfx::NewOwnedRgn();
  MakeTableSelection(record, range[0], range[1], region.Get());
  Rect box = gfx::GetRegionBounds(region.Get());
  // Grows the box past the 1.5 pixels by which StrokeRange's line sticks out; without this, parts
  // of an old outline would stay on screen.
  box.top -= 2, box.left -= 2, box.bottom += 2, box.right += 2;
  win::InvalWindowRect(window, box);
}

// A boundary marker: 15 points ending at the boundary's point, along the
// left band for a row, down the top band for a column.
void StrokeMarker(WindowRef window, LargePoint at, bool row) {
  Quartz z = Begin(window);
  if (z.q) {
    const Point p = LocalPoint(window, at);
    gfx::CGContextSaveGState(z.q->context);
    // Antialiasing is off and the half-pixel offset puts the line on a pixel's centre, so the
    // marker comes out as one sharp pixel row or column.
    gfx::CGContextSetShouldAntialias(z.q->context, false);
    gfx::CGContextSetGrayStrokeColor(z.q->context, 0, 1);
    gfx::CGContextSetLineWidth(z.q->context, 1);
    if (row) StrokeLocalLine(z.q, p.h - kMarker, p.v + 0.5, p.h, p.v + 0.5);
    else StrokeLocalLine(z.q, p.h + 0.5, p.v - kMarker, p.h + 0.5, p.v);
    gfx::CGContextRestoreGState(z.q->context);
  }
  End(window, z);
}

// Rows and columns are sorted independently, because a drag may go down and to the left: (2,3) to
// (4,1) becomes (2,1) to (4,3). MakeTableSelectionLRect expects the range in this order.
void OrderRange(TableCell range[2]) {
  if (range[0].row > range[1].row) std::swap(range[0].row, range[1].row);
  if (range[0].column > range[1].column) std::swap(range[0].column, range[1].column);
}

// Drags a boundary line across the chart along one axis; the distance
// moved (large units), 0 when the mouse did not move.
int32_t DragTableBar(WindowRef window, const LargeRect& line, LargePoint click, bool vertical) {
  TrackerRec t;
  NewTrackerObject(&t);
  t.move = 1;
  t.noGrid = 1;
  t.initialMode = vertical ? kTrackVertical : kTrackHorizontal;
  t.feedback.kind = kKindLine;
  t.feedback.classProc = GetCreationServices()->lineClass;
  t.feedback.defining = t.feedback.bounds = line;
  t.rect = t.previousRect = line;
  t.previousPoint = t.currentPoint = t.startPoint = click;
  // A tracking that reports no move returns 0, the same as a drag that ends where it began;
  // ClickInDraggers stores nothing in either case.
  if (!TrackMouse(window, &t)) return 0;
  return vertical ? t.currentPoint.v - click.v : t.currentPoint.h - click.h;
}

// Adds the drag distance to the row's or column's own size, not to its edge, so later rows keep
// their sizes and just shift. The format calls take no chart id, so the caller makes the chart
// current with SetFormatGlobals first. Returns 1 when the new size was stored, else 0.
int16_t SaveSize(Handle record, int32_t move, int16_t index, bool row) {
  const TableClickRec h = Head(record);
  int16_t item = 0, series = 0;
  // index is 0-based and RowItem counts from 1: with a title row, index 1 becomes r = 2, which is
  // item -304 series 1.
  if (row) RowItem(int16_t(index + 1), OptionFlags(h), &item, &series);
  else ColumnItem(int16_t(index + 1), OptionFlags(h), &item, &series);
  TableSize size{};
  if (GetFormat(item, series, 0, &size, sizeof size) != 0) return 0;
  // Dragging an edge past its neighbour would give a zero or negative size, so the minimum takes
  // over.
  size.size = std::max(size.size + move, kMinimumTableSize);
  return SetFormat(item, series, 0, &size, sizeof size) > 0 ? int16_t(0) : int16_t(1);
}

// Selects (or releases) the pieces a cell change reaches.
void MarkPieces(Handle parts, const TableClickRec& h, const LargeRect& cells, bool isText) {
  const ElementTableHeader* t = TableHeader(parts);
  if (!t) return;
  for (int16_t n = t->first; n >= 0; n = ElementAt(parts, n)->next) {
    ElementRec* p = ElementAt(parts, n);
    const int16_t part = p->partId;
    bool take = false;
    if (h.selectionKind != 0) {
      // With cells selected, text changes reach text and chart symbols, and other changes reach
      // the cell rectangles. The table's own box, background and frame are left out here, because
      // they would intersect any range.
      const bool kindFits = isText ? (p->kind == kKindText || p->kind == kKindChartSymbol) : p->kind == kKindRect;
      take = kindFits && part != kPartTableFrame && part != kPartCellBox && part != kPartTableBack &&
             Lintersect(&p->bounds, &cells);
    } else {
      // With no cells selected the change goes to the table as a whole, so its box, background and
      // frame are taken and the cells are not.
      take = part == kPartCellBox || part == kPartTableBack || part == kPartTableFrame;
    }
    if (p->kind == kKindLine && part == kPartRowRules && (h.selectionKind == 2 || h.selectionKind == 4)) {
      // cells arrives inset by 512 at every side, and the same 512 is added here. A rule whose
      // bounds start at the range's top edge therefore lands exactly on cells.top and is taken,
      // while one at the bottom edge lands 1024 past cells.bottom and is not.
      const int32_t at = p->bounds.top + kPieceInset;
      take = take || (at >= cells.top && at <= cells.bottom);
    }
    if (p->kind == kKindLine && part == kPartColumnRules && (h.selectionKind == 1 || h.selectionKind == 4)) {
      // The same test across the table: the rule at the range's left edge is taken, the one at its
      // right edge is not.
      const int32_t at = p->bounds.left + kPieceInset;
      take = take || (at >= cells.left && at <= cells.right);
    }
    if (take) p->flags |= kElemSelected;
  }
}

void ReleasePieces(Handle parts) {
  const ElementTableHeader* t = TableHeader(parts);
  if (!t) return;
  // Elements form a linked list by index and a negative next ends it. The flag comes off all
  // pieces, not just those a current selection would reach.
  for (int16_t n = t->first; n >= 0; n = ElementAt(parts, n)->next) ElementAt(parts, n)->flags &= ~kElemSelected;
}

}  // namespace

// Returns the control record while its handle is still live, else a null handle; callers take null
// to mean that no table controls are showing.
Handle TableSelection(WindowRef window) {
  const OtherDrawData* d = InfoOf(window);
  return d && d->partData && mem::IsHandle(d->partData) ? d->partData : Handle();
}

// Rebuilds the record from the chart's format and returns 1, or returns 0 when there is no
// selected chart, its format cannot be read or the resize fails. With fresh the whole table
// becomes selected and is outlined at once; otherwise the selection in the head is carried over.
int16_t FillClickHandle(WindowRef window, Handle record, bool fresh) {
  const OtherDrawData* d = InfoOf(window);
  if (!d || d->selectedChartId < 0 || !record) return 0;
  // Makes the chart current, as the GetFormat calls below name no chart.
  if (SetFormatGlobals(d->selectedChartId)) return 0;
  TableOptions options{};
  if (GetFormat(kTableOptionsItem, 0, 0, &options, sizeof options) != 0) return 0;
  if (options.rows < 1 || options.columns < 1) return 0;
  const int32_t size = int32_t(sizeof(TableClickRec)) + int32_t(sizeof(TableEdge)) * (options.rows + options.columns);
  // Resized before the head is read and before any edge is written: the arrays need the new
  // length, and resizing may move the block.
  if (mem::SetSize(record, size) != 0 || mem::GetSize(record) != size) return 0;
  TableClickRec h = Head(record);
  h.window = window;
  h.titleFlags = int16_t(((options.flags & 0x2) ? 0x1 : 0) | ((options.flags & 0x1) ? 0x2 : 0));
  h.rows = options.rows;
  h.columns = options.columns;
  h.word22 = h.word24 = 1;
  h.columnTable = uint32_t(sizeof(TableClickRec) + sizeof(TableEdge) * size_t(options.rows));
  // Each row's and each column's edge: the running sum of the sizes so far.
  auto edges = [&](int16_t count, void (*itemOf)(int16_t, int16_t, int16_t*, int16_t*), size_t at) {
    int32_t running = 0;
    for (int16_t k = 1; k <= count; k++) {
      int16_t item = 0, series = 0;
      itemOf(k, options.flags, &item, &series);
      TableSize s{};
      GetFormat(item, series, 0, &s, sizeof s);
      // Each edge is the far side of its row or column, measured from the chart's origin. Sizes
      // 20, 30 and 25 give edges 20, 50 and 75, so the last edge is the full extent.
      running += s.size;
      TableEdge e{running, s.value1, s.value2, 0};
      // The address is taken from the handle again for each entry, because the GetFormat call
      // before it may have moved memory.
      std::memcpy(*record + at + sizeof e * size_t(k - 1), &e, sizeof e);
    }
  };
  edges(options.rows, RowItem, sizeof h);
  edges(options.columns, ColumnItem, h.columnTable);
  if (fresh) {
    h.selectionKind = 4;
  } else if (h.selectionKind >= 1 && h.selectionKind <= 3) {
    // The table may have shrunk since the cells were chosen. With 4 rows left, a lastRow of 6
    // becomes 3; without the limit the selection would name rows that have no edge.
    h.firstRow = std::min<int16_t>(h.firstRow, int16_t(h.rows - 1));
    h.lastRow = std::min<int16_t>(h.lastRow, int16_t(h.rows - 1));
    h.firstColumn = std::min<int16_t>(h.firstColumn, int16_t(h.columns - 1));
    h.lastColumn = std::min<int16_t>(h.lastColumn, int16_t(h.columns - 1));
  }
  PutHead(record, h);
  // Has to follow PutHead, since DrawTableSelection reads the head from the record, not from h.
  if (fresh) DrawTableSelection(window, record, true);
  return 1;
}

// Builds the record when there is none, refills it when there is one, or with drop invalidates the
// cell outline; in all three cases the band is then invalidated. It does not dispose of the
// record, which is left to DropTableControls.
int16_t TableBorderInval(WindowRef window, int16_t drop) {
  OtherDrawData* d = InfoOf(window);
  if (!d) return 1;
  Handle record = TableSelection(window);
  if (!record) {
    const ElementRec* e = SelectedChartElement(window);
    if (!e || !IsTableLikeChart(ChartKindOrNone(e->category))) return 1;
    record = MyNewHandleClear(int32_t(sizeof(TableClickRec)));
    if (!record) return 1;
    // Looked up again because the allocation may have moved the summary that d pointed into.
    if ((d = InfoOf(window))) d->partData = record;
    // A failure leaves the record zeroed but attached. Filled then stops the markers and cell
    // outlines from being drawn, and a later call tries the fill again.
    FillClickHandle(window, record, true);
  } else if (drop) {
    InvalTableSelection(window, record, false);
  } else {
    FillClickHandle(window, record, false);
  }
  const WStateData* s = WindowStatePtr(window);
  // Without window state the clip is made so large that it cuts nothing off.
  Rect clip = s ? s->contentRect : Rect{-32000, -32000, 32000, 32000};
  const gfx::OwnedRgn band(GetBorderRgn(window, drop != 0, &clip), &gfx::DisposeRgn);
  win::InvalWindowRgn(window, band.Get());
  return 1;
}

void DropTableControls(WindowRef window) {
  Handle record = TableSelection(window);
  if (!record) return;
  // Invalidation comes first, while the record and the selected chart can still tell where the
  // controls are. The summary's reference is cleared before the handle is disposed of, so nothing
  // finds a dead record.
  TableBorderInval(window, 1);
  if (OtherDrawData* d = InfoOf(window)) d->partData = Handle();
  mem::DisposeHandle(record);
}

// Returns a new region that the caller must dispose of; the callers here wrap it in an OwnedRgn.
// It is empty when no chart is selected.
RgnHandle GetBorderRgn(WindowRef window, bool inset, const Rect* clip) {
  RgnHandle band = gfx::NewRgn();
  LargeRect chart;
  if (!ChartBounds(window, &chart)) return band;
  const Rect r = Local(window, chart);
  gfx::SetRectRgn(band, r.left - kBand, r.top - kBand, r.right + kBand, r.bottom + kBand);
  // For a chart from 100 to 200 the outer edge runs from 84 to 216 and the hole from 100 to 201.
  // With inset the hole is 101 to 200, so the region also takes in the chart's edge pixels at 100
  // and 200.
  Rect hole{r.top, r.left, int16_t(r.bottom + 1), int16_t(r.right + 1)};
  if (inset) hole = Rect{int16_t(hole.top + 1), int16_t(hole.left + 1), int16_t(hole.bottom - 1), int16_t(hole.right - 1)};
  const gfx::OwnedRgn inner = gfx::NewOwnedRgn();
  gfx::RectRgn(inner.Get(), hole);
  gfx::DiffRgn(band, inner.Get(), band);
  if (clip) {
    // inner has done its work as the hole and is reused for the clip.
    gfx::RectRgn(inner.Get(), *clip);
    gfx::SectRgn(band, inner.Get(), band);
  }
  return band;
}

// Paints from back to front: grey band, outlines, white corner, markers, cell outline, corner
// icon. Without a Quartz context just the corner icon is drawn.
int16_t TableBorderDraw(WindowRef window) {
  Handle record = TableSelection(window);
  if (!record) return 1;
  Quartz z = Begin(window);
  if (!z.q) {
    End(window, z);
    DrawTheCorner(window, true);
    return 1;
  }
  const gfx::OwnedRgn band(GetBorderRgn(window, false, nullptr), &gfx::DisposeRgn);
  Rect outer = gfx::GetRegionBounds(band.Get());
  outer = Rect{int16_t(outer.top + 1), int16_t(outer.left + 1), int16_t(outer.bottom - 1), int16_t(outer.right - 1)};
  const Rect inner{int16_t(outer.top + kBand), int16_t(outer.left + kBand), int16_t(outer.bottom - kBand),
                   int16_t(outer.right - kBand)};
  gfx::CGContextRef ctx = z.q->context;
  gfx::CGContextSaveGState(ctx);
  gfx::CGContextBeginPath(ctx);
  gfx::CGContextAddRect(ctx, CG(z, outer));
  gfx::CGContextAddRect(ctx, CG(z, inner));
  gfx::CGContextSetGrayFillColor(ctx, kBandGrey, 1);
  // The even-odd rule leaves the area inside both rectangles unpainted, so the chart is not
  // covered by the grey.
  gfx::CGContextEOFillPath(ctx);
  gfx::CGContextSetShouldAntialias(ctx, false);
  gfx::CGContextSetGrayStrokeColor(ctx, 0, 1);
  gfx::CGContextSetLineWidth(ctx, 1);
  gfx::CGContextStrokeRect(ctx, Inner(z, outer));
  gfx::CGContextStrokeRect(ctx, Inner(z, inner));
  gfx::CGContextSetGrayFillColor(ctx, 1, 1);
  gfx::CGContextFillRect(ctx, CG(z, Rect{outer.top, outer.left, int16_t(outer.top + kBand), int16_t(outer.left + kBand)}));
  // The state is restored before the calls below, which set their own colours and would otherwise
  // inherit the disabled antialiasing.
  gfx::CGContextRestoreGState(ctx);
  DrawTableControls(window, record);
  DrawTableSelection(window, record, false);
  DrawTheCorner(window, false);
  End(window, z);
  return 1;
}

void DrawRowDragger(WindowRef window, LargePoint at) { StrokeMarker(window, at, true); }
void DrawColDragger(WindowRef window, LargePoint at) { StrokeMarker(window, at, false); }

void DrawTableControls(WindowRef window, Handle record) {
  const TableClickRec h = Head(record);
  LargeRect chart;
  if (!Filled(h, record) || !ChartBounds(window, &chart)) return;
  // The chart's own top edge has no entry in the record, so it is drawn separately; 3 rows give 4
  // markers.
  DrawRowDragger(window, LargePoint{chart.top, chart.left});
  for (int16_t r = 0; r < h.rows; r++) DrawRowDragger(window, LargePoint{chart.top + RowEdge(record, r).edge, chart.left});
  DrawColDragger(window, LargePoint{chart.top, chart.left});
  for (int16_t c = 0; c < h.columns; c++)
    DrawColDragger(window, LargePoint{chart.top, chart.left + ColumnEdge(record, c).edge});
}

void DrawTableSelection(WindowRef window, Handle record, bool setup) {
  const TableClickRec h = Head(record);
  // Kind 0 has no cells to outline, and -1 means a drag is under way, during which DragCellsClass
  // draws the range.
  if (h.selectionKind < 1 || !Filled(h, record)) return;
  TableCell range[2];
  CurrentRange(h, range);
  Quartz z = Begin(window);
  if (z.q) {
    gfx::CGContextSaveGState(z.q->context);
    // Drawing during an update is clipped to the window's active area; the first outline after a
    // fresh fill is not.
    if (!setup)
      if (const WStateData* s = WindowStatePtr(window)) gfx::CGContextClipToRect(z.q->context, CG(z, s->activeRect));
    StrokeRange(window, z, record, range);
    gfx::CGContextRestoreGState(z.q->context);
  }
  End(window, z);
}

// Works from the range the record holds at that moment, so a change of selection calls it twice:
// before, to erase the old outline, and after, to show the new one.
void InvalTableSelection(WindowRef window, Handle record, bool) {
  const TableClickRec h = Head(record);
  if (h.selectionKind < 1 || !Filled(h, record)) return;
  TableCell range[2];
  CurrentRange(h, range);
  InvalRange(window, record, range);
}

void DrawTheCorner(WindowRef window, bool) {
  LargeRect chart;
  Handle record = TableSelection(window);
  if (!record || !ChartBounds(window, &chart)) return;
  // A drag's kind of -1 also counts as selected here.
  const bool selected = Head(record).selectionKind != 0;
  const Rect r = Local(window, chart);
  const Rect box{int16_t(r.top - kCorner), int16_t(r.left - kCorner), r.top, r.left};
  Quartz z = Begin(window);
  if (!z.q) {
    End(window, z);
    PlotSICN(kTableCornerIcons, selected ? 1 : 2, Point{box.top, box.left});
    return;
  }
  gfx::CGContextRef ctx = z.q->context;
  gfx::CGContextSaveGState(ctx);
  gfx::CGContextClipToRect(ctx, CG(z, box));
  gfx::CGContextSetShouldAntialias(ctx, false);
  gfx::CGContextSetGrayFillColor(ctx, 1, 1);
  gfx::CGContextFillRect(ctx, CG(z, box));
  gfx::CGContextSetGrayStrokeColor(ctx, 0, 1);
  gfx::CGContextSetLineWidth(ctx, 1);
  const Rect icon{int16_t(box.top + 1), box.left, int16_t(box.top + 13), int16_t(box.left + 12)};
  // A 12 by 12 copy of the icon, shifted one pixel down and right, that serves as its shadow.
  const Rect offset{int16_t(icon.top + 1), int16_t(icon.left + 1), int16_t(icon.bottom + 1), int16_t(icon.right + 1)};
  if (selected) {
    // The shadow is drawn first and the white icon over it, so just its lower and right edges
    // show. Rules at 3, 6 and 9 and one at 6 across divide the icon into four rows and two
    // columns.
    gfx::CGContextStrokeRect(ctx, Inner(z, offset));
    gfx::CGContextFillRect(ctx, CG(z, icon));
    gfx::CGContextStrokeRect(ctx, Inner(z, icon));
    for (int rule : {3, 6, 9}) StrokeLocalLine(z.q, icon.left, icon.top + rule + 0.5, icon.right, icon.top + rule + 0.5);
    StrokeLocalLine(z.q, icon.left + 6 + 0.5, icon.top, icon.left + 6 + 0.5, icon.bottom);
  } else {
    // Here the order is reversed: the shifted square is filled grey on top of the plain one, with
    // no grid.
    gfx::CGContextStrokeRect(ctx, Inner(z, icon));
    gfx::CGContextSetGrayFillColor(ctx, kBandGrey, 1);
    gfx::CGContextFillRect(ctx, CG(z, offset));
    gfx::CGContextStrokeRect(ctx, Inner(z, offset));
  }
  gfx::CGContextRestoreGState(ctx);
  End(window, z);
}

Rect GetRowDraggerRect(WindowRef window, const TableEdge* row, int32_t chartTop, int32_t chartLeft) {
  const Point p = LocalPoint(window, LargePoint{chartTop + row->edge, chartLeft});
  // The target is wider than the one-pixel marker so that it is easy to hit. For an edge at pixel
  // 140 it takes pixels 137 to 144, over the full width of the band.
  return Rect{int16_t(p.v - 3), int16_t(p.h - 16), int16_t(p.v + 5), p.h};
}

Rect GetColDraggerRect(WindowRef window, const TableEdge* column, int32_t chartTop, int32_t chartLeft) {
  const Point p = LocalPoint(window, LargePoint{chartTop, chartLeft + column->edge});
  // For an edge at pixel 240 this takes pixels 236 to 243, over the full height of the top band.
  return Rect{int16_t(p.v - 16), int16_t(p.h - 4), p.v, int16_t(p.h + 4)};
}

void GetRowDivider(const TableEdge* row, const LargeRect* chart, LargeRect* line) {
  // A rectangle of no height, as wide as the chart. The edge is relative to the chart, so the
  // chart's top is added.
  SetLRect(line, chart->top + row->edge, chart->left, chart->top + row->edge, chart->right);
}

void GetColDivider(const TableEdge* column, const LargeRect* chart, LargeRect* line) {
  SetLRect(line, chart->top, chart->left + column->edge, chart->bottom, chart->left + column->edge);
}

int16_t SaveRowHeight(Handle record, int32_t move, int16_t index) { return SaveSize(record, move, index, true); }
int16_t SaveColHeight(Handle record, int32_t move, int16_t index) { return SaveSize(record, move, index, false); }

// Returns 1 when the click was on a dragger, even if nothing was moved, so the caller does not
// also treat it as a cell selection. The leading edge has a marker but no dragger, since no row or
// column ends there.
int16_t ClickInDraggers(WindowRef window, Handle record, LargePoint click, const LargeRect* chart) {
  const TableClickRec h = Head(record);
  if (!Filled(h, record)) return 0;
  const Point p = LocalPoint(window, click);
  int16_t row = -1, column = -1;
  for (int16_t r = 0; r < h.rows && row < 0; r++) {
    const TableEdge e = RowEdge(record, r);
    // The first hit wins, so where two draggers overlap the earlier row gets the drag.
    if (In(GetRowDraggerRect(window, &e, chart->top, chart->left), p)) row = r;
  }
  for (int16_t c = 0; c < h.columns && column < 0; c++) {
    const TableEdge e = ColumnEdge(record, c);
    if (In(GetColDraggerRect(window, &e, chart->top, chart->left), p)) column = c;
  }
  if (row < 0 && column < 0) return 0;
  const OtherDrawData* d = InfoOf(window);
  const int16_t chartId = d ? d->selectedChartId : int16_t(-1);
  // The drag is one step to undo: the chart's format as it was.
  SaveDrawUndo(window, kUndoChart);
  // Taken before the drag, while the format still holds the old sizes.
  SaveBackupFormat(chartId);
  int16_t stored = 0;
  LargeRect line;
  if (row >= 0) {
    const TableEdge e = RowEdge(record, row);
    GetRowDivider(&e, chart, &line);
    if (int32_t move = DragTableBar(window, line, click, true)) {
      // Made current after the tracking and right before the store, because SaveRowHeight reads
      // and writes the current chart's format.
      SetFormatGlobals(chartId);
      stored = SaveRowHeight(record, move, row);
    }
  } else {
    const TableEdge e = ColumnEdge(record, column);
    GetColDivider(&e, chart, &line);
    if (int32_t move = DragTableBar(window, line, click, false)) {
      SetFormatGlobals(chartId);
      stored = SaveColHeight(record, move, column);
    }
  }
  DeleteFormatBackup();
  if (stored) ChartShow(window, chartId);
  else CommitUndo(window);   // nothing changed: no step to undo
  return 1;
}

bool TestInCorner(Handle, LargePoint click, const LargeRect* chart) {
  // The 16 point square diagonally above and left of the chart, tested in large units: with the
  // chart at 10000, positions 5904 to 9999 are inside.
  return click.v >= chart->top - kCornerLarge && click.v < chart->top && click.h >= chart->left - kCornerLarge &&
         click.h < chart->left;
}

void ClickInCorner(WindowRef window, Handle record) {
  // The corner toggles between nothing and everything: kind 0 becomes 4, any other kind becomes 0.
  // The call that meets kind 0 does nothing, so the pair covers both directions.
  InvalTableSelection(window, record, false);
  TableClickRec h = Head(record);
  h.selectionKind = h.selectionKind != 0 ? 0 : 4;
  PutHead(record, h);
  InvalTableSelection(window, record, false);
  DrawTheCorner(window, true);
}

// Meaningful just for a point already known to be in the band and outside the corner; for such a
// point it tells the top and left bands from the bottom and right ones.
bool ClickInSelections(Handle, LargePoint click, const LargeRect* chart) {
  return click.v <= chart->bottom && click.h <= chart->right;
}

int16_t DragItAround(WindowRef window, LargePoint click, WindowClickParams* params) {
  return DragElements(window, WindowElementTable(window), click, params);
}

// Returns 0 for a click outside the band, so the caller can handle it, and 1 once the band has
// taken it.
int16_t TableBorderClick(WindowRef window, ElementMessageBlock* b) {
  Handle record = TableSelection(window);
  LargeRect chart;
  if (!record || !ChartBounds(window, &chart)) return 0;
  const Point p = LocalPoint(window, b->point);
  const gfx::OwnedRgn band(GetBorderRgn(window, false, nullptr), &gfx::DisposeRgn);
  const bool inBand = gfx::PtInRgn(p, band.Get());
  if (!inBand) return 0;
  WindowClickParams click{};
  std::memcpy(&click, b->clickBlock, std::min(sizeof click, sizeof b->clickBlock));
  // Draggers are tested first because they lie in the same top and left bands that otherwise
  // select columns and rows.
  if (ClickInDraggers(window, record, b->point, &chart)) return 1;
  if (TestInCorner(record, b->point, &chart)) {
    // The corner can also be used to move the chart, so the toggle happens just when DragItAround
    // reports no drag.
    if (!DragItAround(window, b->point, &click)) ClickInCorner(window, record);
  } else if (ClickInSelections(record, b->point, &chart)) {
    ClickTableChart(window, b->point.v, b->point.h, &click);
  } else {
    DragItAround(window, b->point, &click);
  }
  return 1;
}

int16_t ClickTableChart(WindowRef window, int32_t v, int32_t h, WindowClickParams* click) {
  Handle record = TableSelection(window);
  if (!record || !Filled(Head(record), record)) return 1;
  // With the option key the click may move the chart; when no drag results it goes on to select
  // cells.
  if (click && (click->modifiers & ev::kOptionKey) && DragItAround(window, LargePoint{v, h}, click)) return 1;
  // The old outline must be invalidated before DragBoxes, which sets the kind to -1 and so makes
  // this call do nothing.
  InvalTableSelection(window, record, false);
  TableCell range[2];
  const int16_t mode = DragBoxes(window, range, v, h);
  // DragBoxes returns the starting cell first, which may lie below or right of the final one.
  OrderRange(range);
  // Read after the drag; the -1 that DragBoxes left in the head is replaced by the mode below.
  TableClickRec head = Head(record);
  head.firstRow = range[0].row, head.firstColumn = range[0].column;
  head.lastRow = range[1].row, head.lastColumn = range[1].column;
  head.selectionKind = mode;
  PutHead(record, head);
  InvalTableSelection(window, record, false);
  DrawTheCorner(window, true);
  return 1;
}

int16_t DragBoxes(WindowRef window, TableCell range[2], int32_t v, int32_t h) {
  Handle record = TableSelection(window);
  // The mode is settled by where the drag starts and stays the same wherever the mouse goes: 1 for
  // whole columns, 2 for whole rows, 3 for single cells.
  const int16_t mode = IsItColumnOrRow(record, v, h);
  TableCell start;
  LPtToCell(record, v, h, &start);
  range[0] = range[1] = start;
  AdjustCellRect(record, range, mode);
  TableClickRec head = Head(record);
  // Marks a drag under way, so that DrawTableSelection, InvalTableSelection and MarkSelectedCells
  // leave the stale range alone.
  head.selectionKind = -1;
  PutHead(record, head);
  TrackerRec t;
  NewTrackerObject(&t);
  t.noGrid = 1;
  t.feedback.kind = kKindRect;
  t.feedback.classProc = procs::RefOf(DragCellsClass);
  // The tracker's feedback element carries the drag state to DragCellsClass: the mode in flags,
  // the record in data2 and the cell range in defining.
  t.feedback.flags = uint32_t(mode);
  SetLRect(&t.feedback.bounds, v, h, v, h);
  // defining holds cell numbers, not positions: top and left are the starting row and column,
  // bottom and right the current ones.
  SetLRect(&t.feedback.defining, range[0].row, range[0].column, range[1].row, range[1].column);
  t.feedback.data2 = record.ref;
  t.rect = t.previousRect = t.feedback.bounds;
  t.previousPoint = t.currentPoint = t.startPoint = LargePoint{v, h};
  t.drawAtStart = 1;
  t.noFinalInvalidation = 1;
  TrackTable(window, &t);
  range[0] = TableCell{int16_t(t.feedback.defining.top), int16_t(t.feedback.defining.left)};
  range[1] = TableCell{int16_t(t.feedback.defining.bottom), int16_t(t.feedback.defining.right)};
  return mode;
}

int32_t DragCellsClass(int32_t message, intptr_t object, intptr_t parameter) {
  WindowRef window = WindowRef(object);
  switch (message) {
    case kMsgSize: {
      TrackerRec* t = reinterpret_cast<TrackerRec*>(parameter);
      Handle record(t->feedback.data2);
      // The starting cell is kept and just the other end follows the mouse. The range goes back
      // unsorted, since sorting it would lose track of which cell the drag began in.
      TableCell range[2] = {{int16_t(t->feedback.defining.top), int16_t(t->feedback.defining.left)}, {}};
      LPtToCell(record, t->currentPoint.v, t->currentPoint.h, &range[1]);
      AdjustCellRect(record, range, int16_t(t->feedback.flags));
      SetLRect(&t->feedback.defining, range[0].row, range[0].column, range[1].row, range[1].column);
      return 1;
    }
    case kMsgElementDraw: {
      const ElementRec* e = reinterpret_cast<const ElementRec*>(parameter);
      Handle record(e->data2);
      TableCell range[2] = {{int16_t(e->defining.top), int16_t(e->defining.left)},
                            {int16_t(e->defining.bottom), int16_t(e->defining.right)}};
      // Sorts a copy for drawing; the element's own range keeps its start.
      OrderRange(range);
      Quartz z = Begin(window);
      if (z.q) StrokeRange(window, z, record, range);
      End(window, z);
      return 1;
    }
    case kMsgElementInvalidate: {
      const ElementRec* e = reinterpret_cast<const ElementRec*>(parameter);
      TableCell range[2] = {{int16_t(e->defining.top), int16_t(e->defining.left)},
                            {int16_t(e->defining.bottom), int16_t(e->defining.right)}};
      OrderRange(range);
      InvalRange(window, Handle(e->data2), range);
      return 1;
    }
    default: return ElementClass(message, object, parameter);
  }
}

void LPtToCell(Handle record, int32_t v, int32_t h, TableCell* cell) {
  const TableClickRec head = Head(record);
  *cell = TableCell{0, 0};
  LargeRect chart;
  // Without edges or chart bounds the cell stays (0,0).
  if (!Filled(head, record) || !ChartBounds(WindowRef(head.window), &chart)) return;
  // Counts past each row whose edge is at or above the point. With edges 20, 50 and 75, an offset
  // of 20 gives row 1 and 60 gives row 2. Points before the chart give row 0 and points beyond it
  // the last row, so a drag may leave the table.
  int16_t row = 0;
  while (row < head.rows - 1 && v >= chart.top + RowEdge(record, row).edge) row++;
  int16_t column = 0;
  while (column < head.columns - 1 && h >= chart.left + ColumnEdge(record, column).edge) column++;
  *cell = TableCell{row, column};
}

int16_t IsItColumnOrRow(Handle record, int32_t v, int32_t h) {
  LargeRect chart;
  if (!ChartBounds(WindowRef(Head(record).window), &chart)) return 3;
  // The top is tested first, so a point both above and left of the chart selects columns.
  if (v < chart.top) return 1;
  if (h < chart.left) return 2;
  return 3;
}

void AdjustCellRect(Handle record, TableCell range[2], int16_t mode) {
  const TableClickRec h = Head(record);
  // Stretches a column selection over all rows, and below a row selection over all columns; mode 3
  // is left as it is.
  if (mode == 1) range[0].row = 0, range[1].row = int16_t(h.rows - 1);
  if (mode == 2) range[0].column = 0, range[1].column = int16_t(h.columns - 1);
}

void MakeTableSelectionLRect(Handle record, TableCell first, TableCell last, LargeRect* out) {
  const TableClickRec h = Head(record);
  LargeRect chart{};
  *out = LargeRect{};
  if (!Filled(h, record) || !ChartBounds(WindowRef(h.window), &chart)) return;
  // Index -1 stands for the chart's own edge at 0, and an index past the end uses the last edge,
  // so no read goes beyond the array.
  auto rowEdge = [&](int16_t r) { return r < 0 ? 0 : RowEdge(record, std::min<int16_t>(r, int16_t(h.rows - 1))).edge; };
  auto colEdge = [&](int16_t c) {
    return c < 0 ? 0 : ColumnEdge(record, std::min<int16_t>(c, int16_t(h.columns - 1))).edge;
  };
  // A row starts where the one before it ends. With edges 20, 50 and 75, rows 1 to 2 run from 20
  // to 75, and row 0 starts at 0.
  out->top = chart.top + rowEdge(int16_t(first.row - 1));
  out->bottom = chart.top + rowEdge(last.row);
  out->left = chart.left + colEdge(int16_t(first.column - 1));
  out->right = chart.left + colEdge(last.column);
}

void MakeTableSelection(Handle record, TableCell first, TableCell last, RgnHandle region) {
  LargeRect cells;
  MakeTableSelectionLRect(record, first, last, &cells);
  Rect r = Local(WindowRef(Head(record).window), cells);
  // Moves the start one pixel in, off the boundary shared with the previous row and column.
  r.top += 1, r.left += 1;
  gfx::RectRgn(region, r);
}

// With a change, marks the pieces in the selection, lets the installed procedure apply it and
// releases them again. With a null change it stops after marking, and the caller must have the
// flags cleared later.
int16_t ChangeTableChart(WindowRef window, ElementRec* chart, AttributeMessageRecord* change, bool isText) {
  Handle record = TableSelection(window);
  if (!record || !chart) return 1;
  const TableClickRec h = Head(record);
  TableCell range[2];
  CurrentRange(h, range);
  LargeRect cells;
  MakeTableSelectionLRect(record, range[0], range[1], &cells);
  // Pulls the range in by 2 points so that pieces of neighbouring cells, which touch or slightly
  // cross the boundary, do not intersect it.
  InsetLRect(&cells, kPieceInset, kPieceInset);
  Handle parts = chart->data;
  MarkPieces(parts, h, cells, isText);
  if (!change) return 1;
  ExceptionFlag = 1;
  if (OtherDrawData* d = InfoOf(window)) d->selectedPart = h.selectionKind == 4 ? int16_t(-1) : int16_t(0);
  if (h.selectionKind == 4) ClearClicks();
  if (gChangeChartTable) {
    General g{};
    // theChartType is global, so it is set to this chart's kind for the procedure and put back
    // afterwards.
    const ChartKind kept = theChartType;
    if (ReadGeneral(chart->seriesId, &g)) theChartType = ChartKindOrNone(g.kind);
    gChangeChartTable(window, chart, change, isText);
    theChartType = kept;
  }
  ReleasePieces(chart->data);
  return 1;
}

bool MarkSelectedCells(WindowRef window, ElementRec* chart, bool mark) {
  if (!chart || !IsTableLikeChart(ChartKindOrNone(chart->category))) return false;
  if (!mark) {
    // Releasing does not look at the selection, so the flags come off even when another chart has
    // been selected since they were set.
    ReleasePieces(chart->data);
    return true;
  }
  const OtherDrawData* d = InfoOf(window);
  const Handle record = TableSelection(window);
  if (!d || d->selectedChartId < 0 || d->selectedChartId != chart->seriesId || !record) return false;
  if (Head(record).selectionKind <= 0) return false;   // no cells, or a drag under way
  // Two passes, because text pieces and cell rectangles are matched by separate settings of
  // isText.
  ChangeTableChart(window, chart, nullptr, true);
  ChangeTableChart(window, chart, nullptr, false);
  return true;
}

// Scales the row and column sizes of the current chart to a new rectangle; returns 1 when all were
// stored, else 0.
int16_t MapTableSizes(const LargeRect* oldRect, const LargeRect* newRect) {
  TableOptions options{};
  if (GetFormat(kTableOptionsItem, 0, 0, &options, sizeof options) != 0) return 0;
  const double oldH = oldRect->bottom - oldRect->top, oldW = oldRect->right - oldRect->left;
  // An old height of 0 would divide by zero, so the sizes then stay as they are. A height going
  // from 100 to 150 gives 1.5, and a row of 20 becomes 30.
  const double vScale = oldH != 0 ? (newRect->bottom - newRect->top) / oldH : 1.0;
  const double hScale = oldW != 0 ? (newRect->right - newRect->left) / oldW : 1.0;
  struct Entry {
    int16_t item, series;
    TableSize size;
  };
  // Every size is read first, so that a row or column served from defaults
  // changes nothing; a failing store puts back the sizes already stored.
  std::vector<Entry> entries;
  for (int16_t r = 1; r <= options.rows; r++) {
    Entry e{};
    RowItem(r, options.flags, &e.item, &e.series);
    if (GetFormat(e.item, e.series, 0, &e.size, sizeof e.size) != 0) return 0;
    entries.push_back(e);
  }
  const size_t rowCount = entries.size();
  for (int16_t c = 1; c <= options.columns; c++) {
    Entry e{};
    ColumnItem(c, options.flags, &e.item, &e.series);
    if (GetFormat(e.item, e.series, 0, &e.size, sizeof e.size) != 0) return 0;
    entries.push_back(e);
  }
  for (size_t i = 0; i < entries.size(); i++) {
    TableSize scaled = entries[i].size;
    // Entries before rowCount are rows and scale with the height; the rest are columns and scale
    // with the width. The conversion drops the fraction.
    scaled.size = int32_t(double(scaled.size) * (i < rowCount ? vScale : hScale));
    if (SetFormat(entries[i].item, entries[i].series, 0, &scaled, sizeof scaled) != 0) {
      for (size_t j = 0; j < i; j++)
        SetFormat(entries[j].item, entries[j].series, 0, &entries[j].size, sizeof entries[j].size);
      return 0;
    }
  }
  return 1;
}

// Passing null removes the procedure.
void SetChangeChartTableProc(ChangeChartTableProc proc) { gChangeChartTable = proc; }
bool ChangeChartTableProcInstalled() { return gChangeChartTable != nullptr; }
