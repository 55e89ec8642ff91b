// The drawing window's update and hilite passes (see draw_update.h).
#include "drawing/window/draw_update.h"

#include <algorithm>

#include "drawing/window/drawing_class.h"
#include "drawkit/colors.h"
#include "drawkit/element_loop.h"
#include "drawkit/large_coords.h"
#include "drawkit/table_update.h"
#include "drawkit/update_area.h"
#include "drawing/window/chart_window_services.h"
#include "drawing/window/grids.h"
#include "drawing/window/quartz_bracket.h"
#include "drawing/window/split_panes.h"
#include "document/notebook.h"
#include "document/notebook_services.h"
#include "foundation/dispatch.h"
#include "foundation/handles.h"
#include "foundation/uitools.h"
#include "platform/events/input.h"
#include "platform/graphics/port.h"
#include "ui/windows/scroll_window.h"
#include "ui/windows/window_state.h"

// UpdateDrawing sets this on entry and puts it back to 0 on exit, so PollUpdate lets a table drawn
// outside an update run through without looking at the keyboard or mouse.
int16_t LookForInterrupt = 0;
int16_t ProtoIsSelected = 0;
int16_t ProtoChartToUse = -1;
// ProtoChartToUse is kept with chart creation, which shares it.
LargePoint DuplicateOffset = {0, 0};

namespace {

// kToggle marks an element whose selection is to be flipped: callers of HiliteToggle set it
// beforehand and ToggleTable takes it off again.
constexpr uint32_t kToggle = 0x8, kPiece = 0x4, kEditMode = 0x10000;
// The far end of a page line in 1/256 point: 32766 * 256 = 8388096, well inside an int32_t.
constexpr int32_t kPageLineExtent = 32766 * 256;

AnyBackgroundProc gBackground = nullptr;
// HiliteMany reads this to leave CleanupDrawing to UpdateDrawing, which still needs the port's
// clip and update area when the hilite pass returns.
bool gUpdating = false;   // inside UpdateDrawing, which owns the drawing set-up

// An empty LUpdateRect stands for no restriction, so every element passes; otherwise the element's
// bounds must touch it.
bool Meets(const ElementRec* e) {
  if (EqualLargeRect(&LUpdateRect, &LargeEmptyRect)) return true;
  return XIntersect(&e->bounds, &LUpdateRect);
}

// Both tests are needed, because the passes below follow e->data as an element table when this
// answers true.
bool IsMultiChart(const ElementRec* e) { return e->kind == kKindMultiChart && (e->flags & kElemDataIsTable); }

// The block carries its own copy of the class procedure, which has to be refreshed for the element
// the loop now stands on before the message goes out.
int16_t SendBlock(LoopRec* loop, int16_t message) {
  loop->block.classProc = loop->block.element->classProc;
  return SendElementMessage(loop->block.element, message, loop->window, intptr_t(&loop->block));
}


// Flips the selection of the elements marked kToggle and draws the change. The flags change
// whether or not the element meets the update area; only the drawing is skipped outside it. A
// multi chart gets no hilite message itself: the pass goes on into its member table, where the
// members need their own kToggle marks.
int16_t ToggleTable(WindowRef window, Handle table) {
  LoopRec loop;
  if (!StartLoop(window, table, &loop, true, 0)) return 0;
  do {
    ElementRec* e = loop.block.element;
    // In a do-while, continue still evaluates NextInLoop, so unmarked elements are stepped over
    // and the loop does not stick.
    if (!(e->flags & kToggle)) continue;
    bool multi = IsMultiChart(e);
    if (!(e->flags & kElemSelected)) {
      e->flags = (e->flags & ~kToggle) | kElemSelected;
      if (Meets(e)) {
        if (multi) ToggleTable(window, e->data);
        else SendBlock(&loop, kMsgHilite);
      }
    } else {
      e->flags &= ~(kElemSelected | kToggle);
      if (Meets(e)) {
        if (multi) {
          e->flags |= kElemSelected;
          ToggleTable(window, e->data);
        } else {
          SendBlock(&loop, kMsgUnHilite);
        }
      }
    }
  } while (NextInLoop(&loop));
  EndLoop(&loop);
  return 1;
}

// Sends the unhilite messages first and clears the flags afterwards, so an element's class still
// finds it selected while it takes its handles away. The flags go from elements outside the update
// area too.
void ClearTable(WindowRef window, Handle table) {
  LoopRec loop;
  if (!StartLoop(window, table, &loop, false, 0)) return;
  do {
    ElementRec* e = loop.block.element;
    bool multi = IsMultiChart(e);
    if (e->flags & kElemSelected) {
      // These kinds get the message even outside the update area. As multi charts are among them,
      // a selected one always has its members cleared as well.
      bool always = e->kind == kKindText || e->kind == kKindChart || e->kind == kKindMultiChart ||
                    e->kind == kKindChart3D;
      if (Meets(e) || always) {
        SendBlock(&loop, kMsgUnHilite);
        if (multi) ClearTable(window, e->data);
      }
    } else if (multi) {
      // An unselected multi chart can still hold selected members, so its table is walked too.
      ClearTable(window, e->data);
    }
    // The element is read through the loop record again, since e was taken before the messages and
    // the nested pass ran.
    loop.block.element->flags &= ~(kElemSelected | kPiece | kEditMode);
  } while (NextInLoop(&loop));
  EndLoop(&loop);
}

// Draws the handles of the selected elements and returns how many are selected, members of multi
// charts included. An element is counted before the test against the update area, but members only
// when their chart meets it: a selected chart with two selected members gives 3 inside the area
// and 1 outside.
int16_t HiliteTable(WindowRef window, Handle table) {
  int16_t count = 0;
  LoopRec loop;
  if (!StartLoop(window, table, &loop, true, 0)) return 0;
  do {
    ElementRec* e = loop.block.element;
    bool multi = IsMultiChart(e);
    if (!(e->flags & kElemSelected)) {
      if (multi && Meets(e)) count = int16_t(count + HiliteTable(window, e->data));
      continue;
    }
    ++count;
    // The selected placeholder is the page's, whatever part an update draws.
    if (e->kind >= 120) ProtoIsSelected = 1;
    // With several chart placeholders selected, the one visited last stays. The number counts
    // within the table being walked.
    if (ProtoIsSelected && e->kind >= 123 && e->kind <= 125) ProtoChartToUse = loop.block.elementNumber;
    if (!Meets(e)) continue;
    SendBlock(&loop, kMsgHilite);
    if (multi) count = int16_t(count + HiliteTable(window, loop.block.element->data));
  } while (NextInLoop(&loop));
  EndLoop(&loop);
  return count;
}

// The poll of a long update: Command-period fails it, a pending click or
// Command key stamps the window, whose idle time completes the drawing.
int16_t PollUpdate(WindowRef window) {
  // Answers 0 to go on, -1 when Command-period stops the drawing and 1 when it is put off. Only
  // the last case stamps the window, so a stopped update is not taken up again at idle time.
  if (!gAllowInterrupt || !LookForInterrupt) return 0;
  if (CommandPeriod()) return -1;
  if (!InterruptUpdate(window)) return 0;
  if (WStateData* s = WindowStatePtr(window)) s->updateState = ev::TickCount();
  return 1;
}

// The answer comes from the current notebook, whichever window is being drawn.
bool ShowMasters(WindowRef) { return !NotebookHidesTemplate(); }

// The element being edited (a table chart showing its border controls, or
// a text) draws its border controls over the elements.
void SendEditedBorderDraw(WindowRef window) {
  Handle infoHandle = WindowOtherInfo(window);
  if (!infoHandle || mem::GetSize(infoHandle) < int32_t(sizeof(OtherDrawData))) return;
  const OtherDrawData* info = reinterpret_cast<const OtherDrawData*>(*infoHandle);
  int16_t edited = info->selectedChart;   // the element being edited
  // The edited element's number belongs to the unsaved table while that handle is valid, and to
  // the window's own table otherwise; looking it up in the wrong one would reach another element.
  Handle holder = IsValidHdl(info->unsavedHandle) ? info->unsavedHandle : WindowElementTable(window);
  if (edited < 0) return;
  if (ElementRec* e = ElementAt(holder, edited))
    if (e->classProc && e->kind != kFreeKind) SendElementMessage(e, kMsgTableBorderDraw, window, intptr_t(window));
}

// The paper of the notebook's drawing page format, (0, 0) to its extent in
// points brought down to a multiple of 4, outlined in half-transparent red
// while the notebook shows paper bounds.
void StrokePaperBounds(WindowRef window, const QuartzDrawingRec* q) {
  const NoteBookRec* nb = NoteBookPtr(GetCurrentNoteBook());
  Rect page;
  if (!nb || !(nb->flags & kNotebookShowsPaperBounds) ||
      !CallNotebook(&NotebookServices::pageRect, nb->drawPageFormat, &page))
    return;
  // Clearing the low two bits rounds down to a multiple of 4, and 256 units make a point: a page
  // 595 points wide becomes 592, then 151552.
  int32_t height = ((page.bottom - page.top) & ~3) * 256, width = ((page.right - page.left) & ~3) * 256;
  Point a, b;
  LargeToLocal(window, LargePoint{0, 0}, &a);
  LargeToLocal(window, LargePoint{height, width}, &b);
  const WStateData* s = WindowStatePtr(window);
  gfx::CGContextSaveGState(q->context);
  // The clip keeps the outline off the rulers and scroll bars; the restore below takes clip,
  // colour and line width back together.
  gfx::CGContextClipToRect(q->context, MacRectToCGRect(s->contentRect, q->port));
  gfx::CGContextSetRGBStrokeColor(q->context, 1, 0, 0, 0.5);
  gfx::CGContextSetLineWidth(q->context, 1);
  Rect paper{a.v, a.h, b.v, b.h};
  gfx::CGContextStrokeRect(q->context, MacRectToCGRect(paper, q->port));
  gfx::CGContextRestoreGState(q->context);
}

}  // namespace

bool NotebookHidesTemplate() {
  const NoteBookRec* nb = NoteBookPtr(GetCurrentNoteBook());
  return nb && (nb->flags & kNotebookHidesTemplate);
}

// The table update in drawkit reaches the poll and the masters rule only through these hooks, so
// they must be installed before a window is drawn; InstallDrawingWindow does it.
void InstallTableUpdateHooks() { SetTableUpdateHooks(PollUpdate, ShowMasters); }

void SetAnyBackgroundProc(AnyBackgroundProc proc) { gBackground = proc; }
bool AnyBackgroundProcInstalled() { return gBackground != nullptr; }
// Without a procedure the answer is 1, as for a finished drawing, because 0 would tell the caller
// it was interrupted.
int16_t DrawAnyBackground(WindowRef window, bool background) { return gBackground ? gBackground(window, background) : 1; }

// Both limits are included, and no pages give an empty list. A page size of 1000 with 3 pages and
// limits 500 to 2500 gives 1000 and 2000: 0 lies below the range, and the far edge at 3000 is
// never tried.
std::vector<int32_t> PageBreakPositions(int32_t pageSize, int16_t pages, int32_t low, int32_t high) {
  std::vector<int32_t> out;
  for (int16_t k = 0; k < pages; ++k) {
    // The product is formed in 64 bits, so a large page size cannot overflow before the range
    // test; what passes the test fits an int32_t again.
    int64_t at = int64_t(k) * pageSize;
    if (at >= low && at <= high) out.push_back(int32_t(at));
  }
  return out;
}

// Only lines within LUpdateRect are drawn, so SetupDrawing must have run first, as it has in
// UpdateDrawing.
int16_t UpdatePageBreaks(WindowRef window) {
  WStateData* s = WindowStatePtr(window);
  if (!s) return 1;
  int32_t pageV = s->pageHeight, pageH = s->pageWidth;
  int16_t down = s->pagesDown, across = s->pagesAcross;
  bool prepared = PrepareForQuartzDrawing(window);
  if (const QuartzDrawingRec* q = WindowQuartzRecord(window)) {
    gfx::CGContextSaveGState(q->context);
    gfx::CGContextSetRGBStrokeColor(q->context, 0, 0, 1, 0.5);
    gfx::CGContextSetLineWidth(q->context, 1);
    for (int32_t h : PageBreakPositions(pageH, across, LUpdateRect.left, LUpdateRect.right)) {
      Point a, b;
      LargeToLocal(window, LargePoint{0, h}, &a);
      LargeToLocal(window, LargePoint{kPageLineExtent, h}, &b);
      // The half-point shift centres a line of width 1 on a pixel column instead of straddling
      // two, which would blur it.
      StrokeLocalLine(q, a.h + 0.5, a.v, b.h + 0.5, b.v);
    }
    for (int32_t v : PageBreakPositions(pageV, down, LUpdateRect.top, LUpdateRect.bottom)) {
      Point a, b;
      LargeToLocal(window, LargePoint{v, 0}, &a);
      LargeToLocal(window, LargePoint{v, kPageLineExtent}, &b);
      StrokeLocalLine(q, a.h, a.v + 0.5, b.h, b.v + 0.5);
    }
    gfx::CGContextRestoreGState(q->context);
    StrokePaperBounds(window, q);
  }
  StandardGraphics(nullptr);
  DoneWithQuartzDrawing(window, prepared);
  return 1;
}

int32_t UpdateDrawing(WindowRef window) {
  // A split window, printing and any window but the front one draw to the end without polling.
  if (IsWindowSplit(window))
    LookForInterrupt = 0;
  else
    LookForInterrupt = (!IAmPrinting && gAllowInterrupt && window == win::FrontWindow()) ? 1 : 0;
  SetupDrawing(window, false);
  bool prepared = PrepareForQuartzDrawing(window);
  // The old value is kept and put back, so an update nested in another does not end the outer
  // one's hold on the drawing set-up.
  bool wasUpdating = gUpdating;
  gUpdating = true;
  int32_t result = 1;
  if (gBackground) result = gBackground(window, true);
  // The layout goes over the background and is skipped when that was interrupted; a 0 from either
  // also skips grid, page breaks, elements and handles.
  if (result && gBackground) result = gBackground(window, false);
  Handle table = WindowElementTable(window);
  if (result) {
    UpdateGrids(window);
    UpdatePageBreaks(window);
    result = UpdateATable(window, table);
  }
  SendEditedBorderDraw(window);
  // Handles come last so that no element covers them. HiliteMany also works out ProtoIsSelected
  // and ProtoChartToUse afresh, which therefore keep their values after an update that failed.
  if (result) HiliteMany(window, WindowElementTable(window));
  gUpdating = wasUpdating;
  DoneWithQuartzDrawing(window, prepared);
  CleanupDrawing();
  LookForInterrupt = 0;
  return result;
}

void InvalElement(WindowRef window, int16_t n) {
  if (ElementRec* e = ElementAt(WindowElementTable(window), n)) {
    // A copy is passed, as e points into the table's own memory block. A number without an element
    // invalidates nothing.
    LargeRect r = e->bounds;
    InvalXRect(window, &r);
  }
}

int16_t HiliteMany(WindowRef window, Handle table) {
  SetupDrawing(window, false);
  // HiliteTable only ever sets this to 1, so each pass must start from 0.
  ProtoIsSelected = 0;
  bool prepared = PrepareForQuartzDrawing(window);
  int16_t count = HiliteTable(window, table);
  DoneWithQuartzDrawing(window, prepared);
  // Outside an update the port's clip and update area are put back here.
  if (!gUpdating) CleanupDrawing();
  if (!ProtoIsSelected) ProtoChartToUse = -1;
  return count;
}

void HiliteToggle(WindowRef window, Handle table) {
  // Set-up and clean-up are done only for the window's own table; for another table, such as a
  // chart's members, the caller must have the drawing set up already.
  bool own = table == WindowElementTable(window);
  if (own) SetupDrawing(window, false);
  bool prepared = PrepareForQuartzDrawing(window);
  ToggleTable(window, table);
  DoneWithQuartzDrawing(window, prepared);
  if (own) CleanupDrawing();
  DuplicateOffset = LargePoint{0, 0};
}

// Draws the handles away, empties the selection summary and lets go of the selected chart. Pane
// and port are changed before the drawing set-up and put back after its clean-up, in reverse
// order.
void UnHiliteAll(WindowRef window, Handle table) {
  if (!IsDrawWindow(window)) return;
  Handle split = PreparePane(DrawWindClassProc(), window);
  gfx::Port saved = gfx::GetPort();
  gfx::SetPort(win::GetWindowPort(window));
  SetupDrawing(window, false);
  bool prepared = PrepareForQuartzDrawing(window);
  ClearTable(window, table);
  DoneWithQuartzDrawing(window, prepared);
  Handle infoHandle = WindowOtherInfo(window);
  if (infoHandle && mem::GetSize(infoHandle) >= int32_t(sizeof(OtherDrawData))) {
    OtherDrawData* info = reinterpret_cast<OtherDrawData*>(*infoHandle);
    info->oneSelected = 0;
    info->severalSelected = 0;
  }
  CleanupDrawing();
  gfx::SetPort(saved);
  // Nothing is selected, so no chart is either: the chart menu and the tools
  // may no longer act on the chart clicked last.
  CallChartWindow(&ChartWindowServices::clearSelectedChart, window);
  DuplicateOffset = LargePoint{0, 0};
  if (split) UnpreparePane(DrawWindClassProc(), window, split);
}

// Takes the selection flags off without drawing or sending messages, so handles on the screen stay
// until the next redraw. It follows the next links of this one table and does not enter the tables
// of multi charts.
void RemoveHilites(WindowRef, Handle table) {
  const ElementTableHeader* t = TableHeader(table);
  if (!t) return;
  for (int16_t n = t->first; n >= 0;) {
    ElementRec* e = ElementAt(table, n);
    if (!e) break;
    e->flags &= ~(kElemSelected | kPiece | kEditMode);
    n = e->next;
  }
}

void ClearUpdateInterrupted(WindowRef window, bool force) {
  WStateData* s = window ? WindowStatePtr(window) : nullptr;
  if (!s || !s->updateState) return;
  // A stamp of 1000 is left alone up to tick 1120, a difference of exactly 120, and acted on from
  // 1121. A stamp of 0 means that no update is pending.
  if (!force && ev::TickCount() - s->updateState <= kStaleUpdateTicks) return;
  gfx::Port saved = gfx::GetPort();
  gfx::SetPort(win::GetWindowPort(window));
  win::InvalWindowRect(window, s->contentRect);
  gfx::SetPort(saved);
  // The window record is fetched again after the calls above, and clearing the stamp keeps later
  // idle messages from invalidating the content over and over.
  if ((s = WindowStatePtr(window))) s->updateState = 0;
}
