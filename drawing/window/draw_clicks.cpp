// Clicks, mouse movement and arrow-tool selection (see draw_clicks.h).
#include "drawing/window/draw_clicks.h"
#include "drawing/window/drawing_tools.h"
#include "drawing/window/chart_window_services.h"
#include "drawing/window/freehand_tool.h"
#include "drawing/window/tool_hooks.h"

#include <cstring>

#include "document/notebook_services.h"
#include "drawkit/element_loop.h"
#include "drawing/elements/bezier_class.h"
#include "drawing/elements/movie_files.h"
#include "drawing/elements/poly_class.h"
#include "drawing/elements/tool_to_class.h"
#include "drawkit/hit_test.h"
#include "drawkit/large_coords.h"
#include "drawkit/selection_edits.h"
#include "drawkit/table_edit.h"
#include "drawkit/update_area.h"
#include "drawing/elements/rect_class.h"
#include "drawkit/tracking.h"
#include "drawing/window/drag_move.h"
#include "drawing/window/draw_undo.h"
#include "drawing/window/draw_update.h"
#include "drawing/window/grids.h"
#include "drawing/window/pictograph_commands.h"
#include "drawing/window/selection_summary.h"
#include "foundation/entry_call.h"
#include "foundation/entry_call_if.h"
#include "foundation/entry_fallback.h"
#include "foundation/uitools.h"
#include "platform/events/input.h"
#include "platform/graphics/port.h"
#include "ui/windows/root_window.h"
#include "ui/windows/undo.h"
#include "ui/windows/window_services.h"
#include "ui/windows/window_state.h"
#include "sheet/cell_entry.h"
#include "drawing/window/status_box.h"

bool TextClickPastes = false;

namespace {

constexpr uint16_t kShift = 0x200, kOption = 0x800, kControl = 0x1000;
constexpr uint32_t kEditMode = 0x10000, kToggle = 0x8;
constexpr int16_t kMarqueeCursor = 1000;
constexpr int16_t kFirstTemplateTool = 100;   // the masters' tools

DragElementsProc gDrag = nullptr;

bool IsText(const ElementRec* e) {
  return e->kind == kKindText || CallEntry(*GetCreationServices(), &CreationServices::isTextClass, e->classProc);
}
bool IsChart(const ElementRec* e) {
  return e->kind == kKindChart || e->kind == kKindChart3D || e->kind == kKindMultiChart;
}
bool IsPlaceholderChart(int16_t kind) { return kind == kKindUnchart || kind == kKindUnchart3D || kind == kKindUnMultiChart; }

void Dirty() {
  SetDirty(1);
}

const OtherDrawData* InfoOf(WindowRef window) {
  Handle h = WindowOtherInfo(window);
  return h && mem::GetSize(h) >= int32_t(sizeof(OtherDrawData)) ? reinterpret_cast<const OtherDrawData*>(*h)
                                                                 : nullptr;
}

bool HideTemplate() { return NotebookHidesTemplate(); }

// A double click with the eyedropper, bucket, blend or shadow tool: the
// tool acts, then the eyedropper hands over to the bucket and the bucket
// back to the eyedropper; a pour, a blend and a shadow return to the arrow
// unless the tool is locked. False when the tool is not installed.
bool RunSpecialTool(WindowRef window, int16_t tool, WindowClickParams* click) {
  const DrawingToolHooks& t = DrawingTools();
  auto to = [&](int16_t next) {
    if (CallEntryIf(t, &DrawingToolHooks::setToolPalette, window, next)) return;
    if (WStateData* s = WindowStatePtr(window)) s->tool = next;
  };
  switch (tool) {
    case kToolEyedropper:
      if (!CallEntryIf(t, &DrawingToolHooks::doDropper, window, click, int16_t(1))) return false;
      to(kToolBucket);
      return true;
    case kToolBucket:
      if (!CallEntryIf(t, &DrawingToolHooks::doDropper, window, click, int16_t(0))) return false;
      if (WindowStatePtr(window) && WindowStatePtr(window)->tool == kToolEyedropper) return true;  // nothing to pour
      to(kToolEyedropper);
      ToolUsedOnce(window);
      return true;
    case kToolBlend:
      if (!CallEntryIf(t, &DrawingToolHooks::doBlend, window, click)) return false;
      ToolUsedOnce(window);
      return true;
    case kToolShadow:
      if (!CallEntryIf(t, &DrawingToolHooks::doShadows, window, click)) return false;
      ToolUsedOnce(window);
      return true;
    default: return false;
  }
}

}  // namespace

void SetDragElementsProc(DragElementsProc proc) { gDrag = proc; }
bool DragElementsProcInstalled() { return gDrag != nullptr; }

namespace {
PlaceholderFollowUpProc gPlaceholderFollowUp = nullptr;
}  // namespace

void SetPlaceholderFollowUpProc(PlaceholderFollowUpProc proc) { gPlaceholderFollowUp = proc; }
bool PlaceholderFollowUpProcInstalled() { return gPlaceholderFollowUp != nullptr; }

bool IsSpecialTool(int16_t tool) { return tool >= kToolEyedropper && tool <= kToolShadow; }

int16_t CheckHilited(WindowRef window, Handle table, LargePoint point) {
  LoopRec loop;
  if (!StartLoop(window, table, &loop, false, kElemLocked)) return -1;
  int16_t hit = -1;
  do {
    ElementRec* e = loop.block.element;
    if (!(e->flags & kElemSelected) || (e->kind >= kKindMaster && HideTemplate())) continue;
    if (!XPtInRect(window, &e->bounds, point)) continue;
    loop.block.classProc = e->classProc;
    loop.block.point = point;
    if (HitHilite(window, &loop.block)) {
      hit = loop.block.elementNumber;
      break;
    }
  } while (NextInLoop(&loop));
  EndLoop(&loop);
  return hit;
}

void ChangeSelection(WindowRef window, LargePoint, int16_t element) {
  CommitUndo(window);
  Handle table = WindowElementTable(window);
  if (ElementRec* e = ElementAt(table, element)) e->flags |= kToggle;
  HiliteToggle(window, table);
}

void SelectNewOne(WindowRef window, Handle table, int16_t n) {
  CommitUndo(window);
  UnHiliteAll(window, table);
  ElementRec* e = ElementAt(table, n);
  if (!e) return;
  const WStateData* s = WindowStatePtr(window);
  if (s && s->tool == kToolText && IsText(e)) {
    // With the text tool a text is put into editing (65), which selects it.
    ElementMessageBlock block{};
    block.window = window;
    block.table = table;
    block.element = e;
    block.elementNumber = n;
    SendElementMessage(e, kMsgSelect, window, intptr_t(&block));
    HiliteMany(window, table);
    return;
  }
  // A bullet master is not put into editing here: editing opens the text
  // editor, and a click on the master chooses the level of its line.
  e->flags |= kElemSelected;
  HiliteMany(window, table);
  e = ElementAt(table, n);
  if (e && IsChart(e)) CallChartWindow(&ChartWindowServices::selectChart, window, table, n);
}

int16_t DragElements(WindowRef window, Handle table, LargePoint point, WindowClickParams* click) {
  LargeRect bounds;
  if (!TableHeader(table) || TableLRectWithShadows(window, table, &bounds, true, nullptr) < 0) return 0;
  return gDrag ? gDrag(window, table, point, click) : DragSelectionInWindow(window, table, point, click);
}

int16_t DragSelection(WindowRef window, LargePoint point, WindowClickParams* click) {
  int16_t dragged = DragElements(window, WindowElementTable(window), point, click);
  if (dragged) Dirty();
  return dragged;
}

namespace {

// A table chart showing its border controls is the window's element being
// edited: its band takes the click first (84), to select cells, rows or
// columns or to drag a row or column boundary.
bool OfferTableBorderClick(WindowRef window, LargePoint point, const WindowClickParams* click) {
  const OtherDrawData* info = InfoOf(window);
  if (!info || !info->partData || info->selectedChart < 0) return false;
  Handle table = info->subChartTable ? info->subChartTable : WindowElementTable(window);
  ElementRec* e = ElementAt(table, info->selectedChart);
  if (!e || !IsChart(e) || !e->classProc) return false;
  ElementMessageBlock b{};
  b.window = window;
  b.table = table;
  b.classProc = e->classProc;
  b.element = e;
  b.elementNumber = info->selectedChart;
  b.point = point;
  std::memcpy(b.clickBlock, click, std::min(sizeof *click, sizeof b.clickBlock));
  return SendElementMessage(e, kMsgTableBorderClick, window, intptr_t(&b)) != 0;
}

// The contextual attribute menu at the click; false when it is not installed.
bool AttribPopup(WindowRef window, const WindowClickParams* click) {
  Point local{int16_t(click->where.v), int16_t(click->where.h)};
  return CallEntryIf(DrawingTools(), &DrawingToolHooks::handleAttribPopup, window, win::LocalToGlobal(window, local));
}

bool ControlWithoutShift() { return (GetModKeys() & kControl) && !(GetModKeys() & kShift); }


}  // namespace

namespace {

// A click on a handle of the selection: the attribute pop-up (arrow and
// Control), a chart's plot frame resized, an element in edit mode edited,
// another resized. -1 when the click is on no handle.
int16_t ClickOnHandle(WindowRef window, Handle table, WindowClickParams* click, LargePoint point, int16_t tool) {
  const OtherDrawData* info = InfoOf(window);
  if (!info || !(info->oneSelected || info->severalSelected)) return -1;
  if (tool == kToolArrow && ControlWithoutShift() && AttribPopup(window, click)) return 1;
  int16_t handle = CheckHilited(window, table, point);
  if (handle < 0) return -1;
  Dirty();
  CommitUndo(window);
  ElementRec* e = ElementAt(table, handle);
  // Without the charts' own resize a chart's handle resizes it as an element.
  if (e && IsChart(e) &&
      !CallEntryOr(ChartWindowServicesNow(), int16_t(1), &ChartWindowServices::resizePlotFrame, window, table, handle,
                   point.v, point.h)) {
    GetSelectedInfo(window);
    return 1;
  }
  if (e && !IsPlaceholderChart(e->kind)) {
    if (e->flags & kEditMode) {
      EditObject(window, handle, point);
    } else {
      // The resize is recorded before tracking; a resize that changed
      // nothing leaves no step to undo.
      SaveDrawUndo(window, kUndoResize);
      if (!ResizeObject(window, handle, point)) CommitUndo(window);
    }
  }
  GetSelectedInfo(window);
  return 1;
}

// A click on an element already selected: a chart selected as the chart the
// menus act on takes the click itself, a bullet master chooses the level of
// the line under it; the selection is then dragged.
int16_t ClickOnSelected(WindowRef window, Handle table, WindowClickParams* click, LargePoint point, int16_t hit) {
  ElementRec* e = ElementAt(table, hit);
  const OtherDrawData* info = InfoOf(window);
  if (IsChart(e) && e->rotation <= 100 && info && info->selectedChartId == e->seriesId &&
      CallEntryIf(ChartWindowServicesNow(), &ChartWindowServices::clickChart, window, table, point.v, point.h, click))
    return 1;
  if (e->kind == kKindBulletMaster) {
    ElementMessageBlock b{};
    b.window = window;
    b.table = table;
    b.element = e;
    b.elementNumber = hit;
    std::memcpy(b.clickBlock, &point, sizeof point);
    SendElementMessage(e, kMsgMasterTextClick, window, intptr_t(&b));
  }
  CommitUndo(window);
  DragSelection(window, point, click);
  return 1;
}

// A click on an element not selected: it alone is selected, then the
// attribute pop-up shows (arrow and Control) or the element is dragged.
int16_t ClickOnUnselected(WindowRef window, Handle table, WindowClickParams* click, LargePoint point, int16_t hit,
                          int16_t tool) {
  SelectNewOne(window, table, hit);
  ElementRec* e = ElementAt(table, hit);
  if (tool == kToolArrow && (GetModKeys() & kControl) &&
      HasEntry(DrawingTools(), &DrawingToolHooks::handleAttribPopup)) {
    GetSelectedInfo(window);
    CallDrawingTool(&DrawingToolHooks::updatePaletteFor, window);
    AttribPopup(window, click);
    return 1;
  }
  if (e && !IsChart(e)) {
    if (!IsText(e)) CommitUndo(window);
    DragSelection(window, point, click);
  }
  return 1;
}

}  // namespace

int16_t ClickOn(WindowRef window, WindowClickParams* click) {
  WStateData* s = WindowStatePtr(window);
  Handle table = WindowElementTable(window);
  if (!s || !click) return 0;
  LargePoint point;
  LocalToLarge(window, click->where, &point);
  int16_t tool = s->tool;
  if (!IsSpecialTool(tool)) {
    if (const int16_t handled = ClickOnHandle(window, table, click, point, tool); handled >= 0) return handled;
    if (OfferTableBorderClick(window, point, click)) return 1;
  }
  uint8_t block[kClickBlockSize] = {};
  std::memcpy(block, click, std::min(sizeof *click, sizeof block));
  int16_t hit = ClickATable(window, table, point.v, point.h, block);
  if (hit < 0) {
    CommitUndo(window);
    UnHiliteAll(window, table);
    return 0;
  }
  ElementRec* e = ElementAt(table, hit);
  if (tool == kToolText) {
    CommitUndo(window);
    UnHiliteAll(window, table);
    if (!IsText(e)) return 0;
    SelectNewOne(window, table, hit);   // with the text tool: its text is edited
    return 1;
  }
  // The hit element's class may have changed the click (its copy comes back).
  WindowClickParams hitClick{};
  std::memcpy(&hitClick, block, std::min(sizeof hitClick, sizeof block));
  if (IsText(e) && !(e->flags & kEditMode) && hitClick.clickCount >= 2) {
    // A double click on a text element edits it with the text tool.
    if (!CallEntryIf(DrawingTools(), &DrawingToolHooks::setToolPalette, window, kToolText)) s->tool = kToolText;
    SelectNewOne(window, table, hit);
    return 1;
  }
  if ((click->modifiers & kShift) && !(click->modifiers & kControl)) {
    ChangeSelection(window, point, hit);
    return 1;
  }
  if (e->flags & kElemSelected) return ClickOnSelected(window, table, click, point, hit);
  return ClickOnUnselected(window, table, click, point, hit, tool);
}

int16_t DragRect(WindowRef window, LargeRect* out, Point start) {
  // The rubber band is a plain rectangle drawn by the rectangle class from
  // the start point, off the grid.
  LargePoint a;
  LocalToLarge(window, start, &a);
  SetLRect(out, a.v, a.h, a.v, a.h);
  TrackerRec t;
  NewTrackerObject(&t);
  t.handle = kPullBottomRight;
  t.noGrid = 1;
  t.feedback.classProc = procs::RefOf(RectClass);
  t.feedback.kind = kKindRect;
  t.feedback.defining = t.feedback.bounds = *out;
  t.rect = t.previousRect = *out;
  t.previousPoint = a;
  if (!TrackMouse(window, &t)) return 0;
  *out = t.rect;
  NormalLRect(out);
  return 1;
}

namespace {

void StartRectTracker(TrackerRec* t, const LargeRect& r, LargePoint start) {
  NewTrackerObject(t);
  t->feedback.classProc = procs::RefOf(RectClass);
  t->feedback.kind = kKindRect;
  t->feedback.defining = t->feedback.bounds = r;
  t->rect = t->previousRect = r;
  t->previousPoint = t->currentPoint = t->startPoint = start;
}

int16_t TrackedRect(WindowRef window, TrackerRec* t, LargeRect* r) {
  if (!TrackMouse(window, t)) return 0;
  LargeRect now = t->feedback.defining;
  NormalLRect(&now);
  if (EqualLargeRect(&now, r)) return 0;
  *r = now;
  return 1;
}

}  // namespace

int16_t DragARect(WindowRef window, LargeRect* r, LargePoint start, int16_t noGrid, TrackerResizeHook afterSize) {
  const bool grid = !noGrid && !OptKey();
  if (grid) LargeToGrid(window, &start);
  TrackerRec t;
  StartRectTracker(&t, *r, start);
  t.move = 1;
  t.noGrid = grid ? 0 : 1;
  t.afterResize = afterSize;
  return TrackedRect(window, &t, r);
}

int16_t SizeARect(WindowRef window, LargeRect* r, LargePoint start, int16_t mode, int16_t snap) {
  if (snap) LargeToGrid(window, &start);
  TrackerRec t;
  StartRectTracker(&t, *r, start);
  t.handle = int8_t(LPointToRectQuad(&start, r));
  t.initialMode = int8_t(mode);
  if (mode == kTrackSquare) t.constrained = 1;
  t.noGrid = snap ? 0 : 1;
  return TrackedRect(window, &t, r);
}

int16_t DragAround(WindowRef window, Point local) {
  ev::SetThemeCursor(0);
  ev::SetCursorResource(kMarqueeCursor);
  LargeRect r;
  if (DragRect(window, &r, local)) SectATable(window, WindowElementTable(window), &r);
  return 1;
}

int16_t SectATable(WindowRef window, Handle table, const LargeRect* r) {
  SetupDrawing(window, false);
  LoopRec loop;
  int16_t inside = 0, last = -1;
  if (StartLoop(window, table, &loop, false, 0)) {
    do {
      ElementRec* e = loop.block.element;
      LargeRect b = e->bounds;
      NormalLRect(&b);
      if (!LinL(&b, r)) continue;
      inside++;
      last = loop.block.elementNumber;
      loop.block.classProc = e->classProc;
      if (e->kind >= 120) {
        if (e->flags & kElemSelected) SendElementMessage(e, kMsgHilite, window, intptr_t(&loop.block));
        continue;
      }
      if (!(e->flags & kElemSelected)) {
        e->flags |= kElemSelected;
        SendElementMessage(e, kMsgHilite, window, intptr_t(&loop.block));
      }
    } while (NextInLoop(&loop));
    EndLoop(&loop);
  }
  CleanupDrawing();
  // A marquee round one chart alone selects that chart.
  const ElementRec* only = inside == 1 ? ElementAt(table, last) : nullptr;
  if (only && IsChart(only) && (only->flags & kElemSelected))
    CallChartWindow(&ChartWindowServices::selectChart, window, table, last);
  GetSelectedInfo(window);
  return 1;
}

int16_t TopElement(WindowRef window, LargePoint point) {
  LoopRec loop;
  if (!StartLoop(window, WindowElementTable(window), &loop, false, 0)) return -1;
  int16_t found = -1;
  do {
    ElementRec* e = loop.block.element;
    if (e->kind >= kKindMaster && HideTemplate()) continue;
    if (XPtInRect(window, &e->bounds, point)) {
      found = loop.block.elementNumber;
      break;
    }
  } while (NextInLoop(&loop));
  EndLoop(&loop);
  return found;
}

int32_t ClickProc(WindowRef window, WindowClickParams* click) {
  WStateData* s = WindowStatePtr(window);
  if (!s || !click) return 0;
  Point where = click->where;
  // A click on a ruler does nothing.
  if ((s->rulers.guideFlags & kRulersShown) && (where.v < s->contentRect.top || where.h < s->contentRect.left))
    return 1;
  Rect content = s->contentRect;
  ClearRulerGuides(window, &content);
  // The frame of a new chart: dragged out, or the chart's own at the click;
  // the click then goes on with the window's tool.
  const ChartWindowServices& chart = ChartWindowServicesNow();
  if (HasEntry(chart, &ChartWindowServices::awaitingChartFrame) &&
      HasEntry(chart, &ChartWindowServices::makeChartInFrame) && chart.awaitingChartFrame()) {
    LargePoint at;
    LocalToLarge(window, where, &at);
    LargeRect frame;
    bool dragged = DragRect(window, &frame, where) != 0;
    if (!chart.makeChartInFrame(window, dragged ? &frame : nullptr, at)) return 0;
  }
  int16_t tool = s->tool;
  if (tool == kToolFreehand) {
    CommitUndo(window);
    UnHiliteAll(window, WindowElementTable(window));
    Dirty();
    DoFreehand(window, where);
    GetSelectedInfo(window);
    return 1;
  }
  if (tool == kToolMagnify) {
    ShiftScale((click->modifiers & kOption) ? -1 : 1, &where);
    return 1;
  }
  bool create = true;
  if (PolyMode == 1) {
    create = false;
    NewPolyPoint(window, where);
  } else if (PolyMode == 2) {
    create = false;
    NewBezierPoint(window, where, click->clickCount >= 2);
    // A click that closed the curve at its first anchor ends the drawing
    // and selects the arrow, locked tool or not.
    if (PolyMode == 0) SelectArrowTool(window);
  }
  if (PolyMode != 2) {
    if (IsSpecialTool(tool) && click->clickCount >= 2 && RunSpecialTool(window, tool, click)) {
      create = false;
    } else if (tool == kToolArrow || IsSpecialTool(tool)) {
      create = false;
      if (!ClickOn(window, click)) DragAround(window, where);
    } else if (tool == kToolText) {
      create = !ClickOn(window, click);
    }
  }
  if (create) {
    CommitUndo(window);
    UnHiliteAll(window, WindowElementTable(window));
    ProcRef proc = ToolToClass(uint16_t(tool));
    if (proc) {
      Dirty();
      CreateObject(window, proc, where, tool == kToolText && TextClickPastes);
    }
    if (PolyMode == 0) ToolUsedOnce(window);
  }
  // A master made with a template tool: the template tool palette shows the
  // tool the page has now (none once it went back to the arrow).
  if (tool >= kFirstTemplateTool)
    if (WindowRef palette = CallWindowKit(&WindowKitServices::templateToolPalette)) {
      const WStateData* now = WindowStatePtr(window);
      const int16_t current = now && now->tool >= kFirstTemplateTool ? now->tool : int16_t(0);
      SendWindowMessage(palette, kMsgSetTool, current);
    }
  GetSelectedInfo(window);
  if (gPlaceholderFollowUp) gPlaceholderFollowUp(window);
  return 1;
}

int32_t MouseMovedProc(WindowRef window, intptr_t globalPoint) {
  WStateData* s = WindowStatePtr(window);
  if (!s) return 1;
  gfx::Port saved = gfx::GetPort();
  gfx::SetPort(win::GetWindowPort(window));
  Point global{0, 0};
  if (globalPoint) std::memcpy(&global, reinterpret_cast<const void*>(globalPoint), sizeof global);
  Point local = win::GlobalToLocal(window, global);
  const Rect& c = s->contentRect;
  bool inside = local.v >= c.top && local.v < c.bottom && local.h >= c.left && local.h < c.right;
  if (inside && CallChartWindow(&ChartWindowServices::awaitingChartFrame)) {
    // The frame of a new chart is to be dragged out.
    Stop_Watch(0);
    ev::SetCursorResource(276);
  } else if (inside) {
    // Over a movie or its controller bar the cursor is the arrow the
    // controller works with, whatever the tool.
    if (PtInActiveMovie(window, global)) {
      ev::SetThemeCursor(0);
    } else {
      switch (s->tool) {
        case kToolArrow:
          ev::SetThemeCursor(0);
          CallChartWindow(&ChartWindowServices::showValueUnderMouse, window, local);
          break;
        case kToolPolygon: ev::SetCursorResource(1003); break;
        case kToolMagnify: ev::SetCursorResource((GetModKeys() & kOption) ? 273 : 272); break;
        case kToolText: ev::SetThemeCursor(4); break;
        case kToolEyedropper: ev::SetCursorResource(1008); break;
        case kToolBucket: ev::SetCursorResource(1009); break;
        case kToolBlend: ev::SetCursorResource(1010); break;
        case kToolShadow: ev::SetCursorResource(1011); break;
        default: {
          // A master tool's cursor is the template tools' own.
          WindowRef tools =
              s->tool >= kKindMaster ? CallWindowKit(&WindowKitServices::templateToolPalette) : WindowRef(0);
          if (!tools || !SendWindowMessage(tools, kMsgSetCursor, 0)) ev::SetThemeCursor(5);
          break;
        }
      }
    }
    if (s->paneState) {
      Rect content = c;
      DrawRulerGuides(window, &content, local, 0);
    }
  } else {
    ev::SetThemeCursor(0);
  }
  UpdateStatusBox(window, 5);
  gfx::SetPort(saved);
  return 1;
}
