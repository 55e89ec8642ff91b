// Clicks inside the selected chart (see chart_clicks.h).
#include "chart/objects/chart_clicks.h"
#include "chart/objects/chart_drag_services.h"
#include "chart/engine/kind_table.h"
#include "chart/objects/chart_drags.h"

#include <cstring>

#include "chart/axes/axis_lines.h"
#include "chart/engine/current_chart.h"
#include "chart/kinds/round/bubble_kind.h"
#include "drawing/elements/fast_symbol_class.h"
#include "foundation/chart_kinds.h"
#include "chart/engine/chart_selection.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/round/pie_slices.h"
#include "chart/kinds/round/slice_drags.h"
#include "chart/objects/chart_elements.h"
#include "chart/objects/chart_being_drawn.h"
#include "chart/objects/chart_general.h"
#include "chart/objects/chart_rebuild.h"
#include "chart/objects/click_history.h"
#include "chart/objects/table_controls.h"
#include "drawkit/element_loop.h"
#include "drawkit/large_coords.h"
#include "drawkit/table_edit.h"
#include "drawkit/update_area.h"
#include "drawing/window/draw_clicks.h"
#include "drawing/window/draw_undo.h"
#include "drawing/window/quartz_bracket.h"
#include "foundation/entry_call.h"
#include "foundation/uitools.h"
#include "ui/windows/undo.h"

namespace {

// kNone and kLegendEntry stand in the counterpart column. kNone lies beyond the part ids in the
// tables, so such a row selects the clicked part alone; kLegendEntry sends MatchSubs2 to
// MatchLegendElements. kEnd closes a table, so it cannot be used as a part id.
constexpr int16_t kNone = 10000, kLegendEntry = 10001, kEnd = 255;
constexpr uint16_t kCommandKey = 0x100;
// Set by ExceptionTry on a fast symbol selected by itself, and cleared together with the selection
// flag in SendToPieces.
constexpr uint32_t kSymbolAlone = 0x4;
constexpr int32_t kUpdateMargin = 37 * 256;

// Null when the window has no such block or it is too small for the record. The pointer leads into
// a handle's memory, so fetch it again after calls that may move memory, as ClickChart does at its
// end.
OtherDrawData* InfoOf(WindowRef window) {
  Handle h = WindowOtherInfo(window);
  return h && mem::GetSize(h) >= int32_t(sizeof(OtherDrawData)) ? reinterpret_cast<OtherDrawData*>(*h) : nullptr;
}

int16_t Abs(int16_t v) { return int16_t(v < 0 ? -v : v); }

// The next index is read after f returns, so f may change flags but must not remove or relink the
// piece it is given.
template <class F>
void ForEachPiece(Handle parts, F f) {
  const ElementTableHeader* t = TableHeader(parts);
  if (!t) return;
  for (int16_t n = t->first; n >= 0; n = ElementAt(parts, n)->next) f(n, ElementAt(parts, n));
}

// The matching routines set the flag through here, which keeps filtered pieces out of the
// selection.
void Select(ElementRec* e) {
  if (e->partId != kFilteredPart) e->flags |= kElemSelected;
}

// The chart element the summary names, and the table holding it.
ElementRec* SelectedChart(WindowRef window, Handle* holder) {
  OtherDrawData* d = InfoOf(window);
  if (!d || d->selectedChartId < 0) return nullptr;
  Handle table = d->subChartTable ? d->subChartTable : WindowElementTable(window);
  ElementRec* e = ElementAt(table, d->selectedChart);
  // The stored index may be out of date after elements were added or removed, so the element must
  // be a chart and carry the stored id as well.
  if (!e || !IsItAChart(e->kind) || e->seriesId != d->selectedChartId) return nullptr;
  if (holder) *holder = table;
  return e;
}

int16_t SendToPieces(WindowRef window, Handle parts, int16_t message, bool clearFlags) {
  int16_t count = 0;
  LargeRect area = LUpdateRect;
  InsetLRect(&area, -kUpdateMargin, -kUpdateMargin);
  // The update area belongs to whatWindow. For another window it says nothing, and the pieces are
  // drawn without the area test.
  const bool anywhere = whatWindow != window;
  LoopRec loop;
  if (!StartLoop(window, parts, &loop, true, 0)) return 0;
  do {
    ElementRec* e = loop.block.element;
    if (!(e->flags & kElemSelected)) continue;
    count++;
    // Done before the area test, so pieces outside the update area are deselected too, though
    // nothing is drawn for them. They are counted as well.
    if (clearFlags) e->flags &= ~(kElemSelected | kSymbolAlone);
    if (!anywhere && !XIntersect(&e->bounds, &area)) continue;
    loop.block.classProc = e->classProc;
    loop.block.erase = message == kMsgUnHilite ? 1 : 0;
    // The handles are drawn even after the flag went (erase).
    uint32_t kept = e->flags;
    // The flag is set just for the message and then put back, so a cleared piece ends up
    // unselected.
    e->flags |= kElemSelected;
    SendElementMessage(e, message, window, intptr_t(&loop.block));
    e->flags = kept;
  } while (NextInLoop(&loop));
  EndLoop(&loop);
  return count;
}

void Identity(const ElementRec* e, int16_t out[3]) {
  out[0] = e->partId, out[1] = e->seriesId, out[2] = e->category;
}

// Reads the table backwards: from a legend part to the parts that name it as counterpart. A click
// on part -38 of series 2 meets the row {11, 38, 1} and selects parts 11 and -11 of series 2,
// along with the clicked part in that series.
void MatchLegendElements(Handle parts, int16_t bySeries, const int16_t id[3]) {
  for (const SeriesMatchRow* row = LegendSeriesMatch; row->part != kEnd; row++) {
    if (row->counterpart != Abs(id[0])) continue;
    ForEachPiece(parts, [&](int16_t, ElementRec* e) {
      if (e->partId != id[0] && Abs(e->partId) != row->part) return;
      if (bySeries && e->seriesId != id[1]) return;
      Select(e);
    });
  }
}

// The spider option that makes a series click take the series' areas too.
bool SpiderAreas() {
  uint8_t options[20] = {};
  int16_t err = GetFormat(172, 0, 0, options, sizeof options);
  uint16_t first;
  std::memcpy(&first, options, 2);
  // Both a stored record (0) and a defaulted one (-1) count; after any other answer the option is
  // taken as off.
  return (err == 0 || err == -1) && (first & 0x40);
}

// Used when a single piece of part -142 or -145 is picked, to take the pieces behind it along.
// Signs are ignored because the two may number the same series or category with opposite signs.
void SelectBackItem(Handle parts, const int16_t id[3]) {
  ForEachPiece(parts, [&](int16_t, ElementRec* e) {
    if (e->partId != -11 && e->partId != -226 && e->partId != -250 && e->partId != -251) return;
    if (Abs(e->seriesId) != Abs(id[1]) || Abs(e->category) != Abs(id[2])) return;
    Select(e);
  });
}

void MatchExact(Handle parts, const int16_t id[3]) {
  ForEachPiece(parts, [&](int16_t, ElementRec* e) {
    if (e->partId == id[0] && e->seriesId == id[1] && e->category == id[2]) Select(e);
  });
}

}  // namespace

// Effective rows, part id to counterpart; the first row holding a part decides.
#define QP_ROWS_NONE(X)                                                                                             \
  X(2) X(3) X(4) X(10) X(12) X(13) X(14) X(15) X(23) X(25) X(26) X(27) X(43) X(44) X(45) X(48) X(49) X(50) X(51)  \
  X(54) X(58) X(59) X(61) X(69) X(70) X(87) X(88) X(103) X(104) X(130) X(173) X(175) X(176) X(177) X(178) X(179) \
  X(183) X(185) X(186) X(269) X(270) X(271) X(301) X(302) X(303) X(321)
// These parts also stand in the list above, where they have no counterpart. LegendSeriesMatch puts
// these rows first, so that a lookup of the first matching row finds 38.
#define QP_ROWS_TO_LEGEND(X)                                                                                        \
  X(10) X(12) X(13) X(14) X(15) X(23) X(25) X(26) X(27) X(61) X(173) X(175) X(176) X(177) X(178) X(179) X(183)     \
  X(185) X(186)
// Rows are part, counterpart, and whether the series must agree. They are followed one step and
// one way: a click on part -142 takes -11 along, but a click on -11 takes -38 and not -142. The
// last four rows pair 274 with 289 and 275 with 290 in both directions, whatever the series.
#define QP_ROWS_COMMON                                                                                              \
  {42, 0, 1}, {64, 0, 1}, {65, 0, 1}, {83, 0, 1}, {105, 0, 1}, {111, 0, 1}, {112, 0, 1}, {113, 0, 1},              \
  {114, 0, 1}, {11, 38, 1}, {24, 38, 1}, {33, 38, 1}, {152, 38, 1}, {174, 38, 1}, {180, 38, 1}, {21, 39, 1},       \
  {22, 40, 1}, {60, 40, 1}, {66, 40, 1}, {129, 40, 1}, {273, 40, 1}, {298, 40, 1}, {142, 11, 1},                   \
  {38, kLegendEntry, 1}, {39, kLegendEntry, 1}, {40, kLegendEntry, 1}, {274, 289, 0}, {275, 290, 0},               \
  {289, 274, 0}, {290, 275, 0}
#define QP_NONE_ROW(p) {p, kNone, 1},
#define QP_LEGEND_ROW(p) {p, 38, 1},

// The closing kEnd row is required, since the loops over these tables have no other stop.
const SeriesMatchRow SeriesMatch[] = {QP_ROWS_NONE(QP_NONE_ROW) QP_ROWS_COMMON, {kEnd, 0, 0}};
const SeriesMatchRow LegendSeriesMatch[] = {QP_ROWS_TO_LEGEND(QP_LEGEND_ROW) QP_ROWS_NONE(QP_NONE_ROW) QP_ROWS_COMMON,
                                            {320, 38, 1}, {35, 38, 1}, {kEnd, 0, 0}};

// Part ids are passed as positive numbers. An unlisted part gets bySeries 0, so a click on it
// selects the pieces with its id in any series.
SeriesMatchRow MakeMatch(const SeriesMatchRow* table, int16_t part) {
  for (const SeriesMatchRow* row = table; row->part != kEnd; row++)
    if (row->part == part) return *row;
  return SeriesMatchRow{part, -1, 0};
}

// Erases the handles. With keepFlags the pieces stay selected, which lets a Command-click add to
// them. Pass setup 0 when drawing is already set up. ExceptionFlag is cleared in either case, so a
// caller that still needs it must save it first.
int16_t UnHiliteSubs(WindowRef window, Handle parts, int16_t setup, int16_t keepFlags) {
  if (setup) SetupDrawing(window, false);
  int16_t count = SendToPieces(window, parts, kMsgUnHilite, !keepFlags);
  if (setup) CleanupDrawing();
  ExceptionFlag = 0;
  return count;
}

// Draws handles for the pieces already flagged; it changes neither the flags nor ExceptionFlag.
int16_t HiliteSubs(WindowRef window, Handle parts, int16_t setup) {
  if (setup) SetupDrawing(window, false);
  int16_t count = SendToPieces(window, parts, kMsgHilite, false);
  if (setup) CleanupDrawing();
  return count;
}

bool FilteredOut(WindowRef, Handle parts, int16_t piece) {
  const ElementRec* e = ElementAt(parts, piece);
  return e && e->partId == kFilteredPart;
}

// Selects the pieces that belong with the clicked identity, adding to what is selected. For id
// {-21, 3, 0} the row {21, 39, 1} applies, so parts -21 and -39 of series 3 are taken.
void MatchSubs2(WindowRef, Handle parts, int16_t kind, int16_t, const int16_t id[3]) {
  // The pieces carry negative part ids while the table lists them as positive.
  SeriesMatchRow row = MakeMatch(SeriesMatch, int16_t(-id[0]));
  bool bySeries = row.bySeries != 0;
  int16_t counterpart = row.counterpart;
  // With the spider option on, the row's counterpart is replaced by part 40, so the areas of the
  // series are selected with it.
  if (kind == StoredChartKind(kSpiderKind) && bySeries && SpiderAreas()) {
    counterpart = 40;
  } else if (id[0] == -70 && id[2] == 0) {
    bySeries = false;
  } else if (counterpart == kLegendEntry && kind != StoredChartKind(kNoChartKind)) {
    MatchLegendElements(parts, row.bySeries, id);
    return;
  }
  ForEachPiece(parts, [&](int16_t, ElementRec* e) {
    if (e->partId != id[0] && e->partId != -counterpart) return;
    if (bySeries && e->seriesId != id[1]) return;
    Select(e);
  });
}

// A kind of zero or more selects from the given piece. A negative kind ignores the piece and
// replays the click history, which is how ReselectPieces restores a selection after a rebuild has
// replaced the pieces.
void MatchSubs(WindowRef window, Handle parts, int16_t piece, int16_t kind, int16_t chartId) {
  if (kind >= 0) {
    const ElementRec* e = ElementAt(parts, piece);
    if (!e) return;
    int16_t id[3];
    Identity(e, id);
    MatchSubs2(window, parts, kind, chartId, id);
    return;
  }
  InitClicks();
  // A lone exception click stands for one piece and is matched by its full identity, without
  // counterparts.
  if (ClickCount() == 1 && reinterpret_cast<ClickHistoryHead*>(*Clicks)->exception) {
    // UnHiliteSubs clears ExceptionFlag, so it is carried over the call.
    int16_t kept = ExceptionFlag;
    UnHiliteSubs(window, parts, 1, 0);
    ClickIdentity c = ClickAt(0);
    int16_t id[3] = {c.part, c.series, c.category};
    MatchExact(parts, id);
    ExceptionFlag = kept;
    HiliteSubs(window, parts, 1);
    return;
  }
  // Several clicks were made with Command; their matches add up to the whole selection.
  for (int16_t i = 0; i < ClickCount(); i++) {
    ClickIdentity c = ClickAt(i);
    int16_t id[3] = {c.part, c.series, c.category};
    MatchSubs2(window, parts, kind, chartId, id);
  }
}

// A second click on a piece that is already selected narrows the selection from its series to that
// piece. The answer 1 means this was done; 0 leaves the selection as it was, and ClickChart goes
// on with ordinary matching.
int16_t ExceptionTry(WindowRef window, Handle parts, int16_t piece, int32_t v, int32_t h, ChartKind kind) {
  ElementRec* e = ElementAt(parts, piece);
  if (!e || !(e->flags & kElemSelected) || e->partId == 63 || e->partId == -24) return 0;
  ElementMessageBlock block{};
  block.window = window;
  block.table = parts;
  block.classProc = e->classProc;
  block.element = e;
  block.elementNumber = piece;
  block.point = LargePoint{v, h};
  int16_t answer = SendElementMessage(e, kMsgException, window, intptr_t(&block));
  // The piece's class refuses by answering nonzero while leaving messageWord at 0. An answer of
  // zero does not refuse.
  if (answer && block.messageWord == 0) return 0;
  UnHiliteSubs(window, parts, 1, 0);
  e = ElementAt(parts, piece);
  Select(e);
  int16_t id[3];
  Identity(e, id);
  if (id[0] == -142 || id[0] == -145) SelectBackItem(parts, id);
  // For part 46 of the two intensity scatter kinds the clicked piece stays the only one; matching
  // by identity could add others with the same part, series and category.
  if (!((kind == kIntensityScatterKind || kind == kPairedIntensityScatterKind) && Abs(id[0]) == 46))
    MatchExact(parts, id);
  if (e->kind == kKindFastSymbol) e->flags |= kSymbolAlone;
  // Must come after UnHiliteSubs, which resets the flag. The click is recorded with its exception
  // mark so that MatchSubs can restore this narrow selection later.
  ExceptionFlag = 1;
  AddClick(parts, piece, 1);
  return 1;
}

// Offers the press to the drags that suit the piece's part: axes, slices, labels, legends. It
// applies only to a piece selected by an earlier click. A nonzero answer means the press was used
// up, and ClickChart does nothing more with it.
int16_t SpecialClicks(WindowRef window, Handle, Handle parts, int16_t piece, int32_t v, int32_t h, ChartKind kind) {
  ElementRec* e = ElementAt(parts, piece);
  if (!e || !(e->flags & kElemSelected)) return 0;
  const int16_t p = Abs(e->partId);
  using Drag = int16_t (*)(WindowRef, Handle, int16_t, int32_t, int32_t);
  auto call = [&](Drag drag) { return drag(window, parts, piece, v, h); };
  auto labels = [&](int16_t rebuild) -> int16_t { return DragLabelsService(window, parts, piece, v, h, rebuild); };
  const OtherDrawData* d = InfoOf(window);
  const int16_t chartId = d ? d->selectedChartId : int16_t(-1);
  // A rebuild makes the pieces anew, so the selection has to be restored after it. A drag that did
  // not move skips both.
  auto rebuildAfter = [&](int16_t moved) -> int16_t {
    if (moved) {
      UShowTheChart(window, chartId, 0);
      ReselectPieces(window);
    }
    return moved;
  };
  switch (p) {
    case 2:
      // The axes of a three-dimensional chart are not dragged from here.
      if (theGeneral.flags & kGeneralThreeD) return 0;
      // Recorded before the drag, while the chart still has its old settings.
      SaveDrawUndo(window, kUndoChart);
      return rebuildAfter(DragAxis(window, 0, parts, piece, LargePoint{v, h}, 0, 0));
    case 33:
      if (kind != kPieKind && kind != kMultiPieKind) return 0;
      SaveDrawUndo(window, kUndoChart);
      return rebuildAfter(
          DragPieSlice(window, parts, piece, v, h, uint16_t(theChartType == kMultiPieKind ? ExceptionFlag : 0)));
    case 70:
      return kind == kPieKind || kind == kStackedPieKind || kind == kMultiPieKind
                 ? call(DragPieLabelService)
                 : int16_t(0);
    case 41: case 118: case 237: case 238: case 286: case 287: return call(ModifyLegendService);
    case 146: return call(ModifyMultiPie);
    // Of the pieces with this part, just those of the series named by GetBigBubSeries can be
    // dragged.
    case 236: {
      return e->seriesId == GetBigBubSeries() ? call(ModifyBigBubble) : int16_t(0);
    }
    case 42: case 43: case 44: case 58: case 59: case 120: case 121: case 261: case 269: case 270: case 271:
    case 301: case 302: case 303: case 317:
      return labels(0);
    case 45: case 130: case 216: case 217: case 221: case 222: return labels(1);
    // The same label part asks for a rebuild in a stacked pie and for none in other kinds.
    case 69: return labels(kind == kStackedPieKind ? 1 : 0);
    default: return 0;
  }
}

// Looks for another chart under the click after the selected one was missed. It goes down through
// nested multi-charts until the hit is no longer a table of charts, then selects that hit in the
// innermost table. Answers 0 when the hit is not a chart.
int16_t ReselectMultiChartPiece(WindowRef window, Handle table, int32_t v, int32_t h, WindowClickParams* click) {
  uint8_t block[kClickBlockSize] = {};
  // The copy is limited to the smaller of the two sizes, and the rest of the block stays zero.
  if (click) std::memcpy(block, click, std::min(sizeof *click, sizeof block));
  int16_t hit = ClickATable(window, table, v, h, block);
  ElementRec* e = ElementAt(table, hit);
  while (e && e->kind == kKindMultiChart && (e->flags & kElemDataIsTable)) {
    table = e->data;
    hit = ClickATable(window, table, v, h, block);
    e = ElementAt(table, hit);
  }
  if (!e || !IsItAChart(e->kind)) return 0;
  SelectNewOne(window, table, hit);
  return 1;
}

// Works from the most specific use of a press to the most general: a double click, a drag of the
// piece, a drag of the chart, and last a change of selection. Each step that takes the press ends
// the routine, so the order decides what a press means.
int16_t ClickChart(WindowRef window, Handle, int32_t v, int32_t h, WindowClickParams* click) {
  Handle holder = nullptr;
  ElementRec* chart = SelectedChart(window, &holder);
  if (!chart || (chart->flags & 0x80)) return 0;
  const int16_t chartId = chart->seriesId;
  ChartIDBeingDrawn = chartId;
  // The format reads made further down, such as the one in SpiderAreas, depend on this chart being
  // current.
  SetFormatGlobals(chartId);
  const ChartKind kind = ChartKindOrNone(chart->category);
  Handle parts = chart->data;
  // Organization charts and table-like charts handle their own clicks, so they leave before the
  // search through the pieces.
  if (kind == kOrgKind) return CallEntry(ChartDragServicesNow(), &ChartDragServices::clickOrg, window, holder, parts, v, h, click);
  if (IsTableLikeChart(kind)) return ClickTableChart(window, v, h, click);
  uint8_t block[kClickBlockSize] = {};
  if (click) std::memcpy(block, click, std::min(sizeof *click, sizeof block));
  int16_t piece = ClickATable(window, parts, v, h, block);
  if (piece < 0) {
    // Inside a multi-chart a miss may be a click on a neighbouring chart, so the search starts
    // again from the window's own table.
    if (holder != WindowElementTable(window)) return ReselectMultiChartPiece(window, WindowElementTable(window), v, h, click);
    // A handle can lie outside the piece it belongs to, so a press on one still counts as a press
    // on that piece.
    piece = CheckHilited(window, parts, LargePoint{v, h});
  }
  if (piece < 0) return 0;
  if (click && click->clickCount == 2 && DoubleClickedPiece(window, parts, piece)) return 0;
  if (SpecialClicks(window, holder, parts, piece, v, h, kind)) return 0;
  // A press that moves drags the whole chart (undo puts it back).
  if (holder == WindowElementTable(window) ? DragSelection(window, LargePoint{v, h}, click)
                                           : DragElements(window, holder, LargePoint{v, h}, click))
    return 0;
  bool prepared = PrepareForQuartzDrawing(window);
  // A filtered piece cannot be selected. The drawing state prepared above has to be closed on this
  // way out too.
  if (FilteredOut(window, parts, piece)) {
    DoneWithQuartzDrawing(window, prepared);
    return 1;
  }
  // The modifiers must equal Command exactly; Command with Shift counts as a plain click.
  const bool extend = click && click->modifiers == kCommandKey;
  if (extend || !ExceptionTry(window, parts, piece, v, h, kind)) {
    // When extending, the handles are erased but the flags stay, so MatchSubs adds to the old
    // selection and HiliteSubs then draws old and new together.
    UnHiliteSubs(window, parts, 1, extend ? 1 : 0);
    MatchSubs(window, parts, piece, chart->category, chartId);
    // A plain click starts a new history, while a Command-click adds to it. ReselectPieces can
    // then replay the same set of clicks.
    if (!extend) ClearClicks();
    AddClick(parts, piece, 0);
  }
  chart = SelectedChart(window, nullptr);
  // With a rotation value of 101 or more no handles are drawn and selectedPart keeps its former
  // value.
  if (chart && chart->rotation < 101) {
    HiliteSubs(window, parts, 1);
    if (OtherDrawData* d = InfoOf(window)) d->selectedPart = piece;
  }
  DoneWithQuartzDrawing(window, prepared);
  return 0;
}

// Call it after a rebuild, when LastBuiltChart holds the new parts. It does nothing when no chart
// is selected or none has been built.
void ReselectPieces(WindowRef window) {
  OtherDrawData* d = InfoOf(window);
  if (!d || d->selectedChartId < 0 || !LastBuiltChart) return;
  ElementRec* chart = SelectedChart(window, nullptr);
  // If the selected element can no longer be found, the kind of the current chart is used.
  int16_t kind = chart ? chart->category : StoredChartKind(theChartType);
  const ChartKind shown = ChartKindOrNone(kind);
  if (shown == kOrgKind) CallEntry(ChartDragServicesNow(), &ChartDragServices::reselectOrg, window, LastBuiltChart);
  if (KindOneOf(shown, {kOrgKind, kTable2Kind, kMatrixSingleKind})) return;
  // The kind is negated to make MatchSubs work from the click history: kind 5 is passed as -5.
  MatchSubs(window, LastBuiltChart, d->selectedPart, int16_t(-kind), d->selectedChartId);
}
