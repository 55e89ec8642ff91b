// The drawing window class and the making of drawing sheets (see draw_window.h).
#include "drawing/window/draw_window.h"

#include "drawing/window/drawing_class.h"
#include "drawing/window/port_bounds.h"
#include "platform/memory/owned_handle.h"
#include "sheet/sheet_services.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "prefs/prefs_file.h"
#include "drawkit/attribute_setters.h"
#include "document/drawing_table.h"
#include "document/notebook.h"
#include "document/notebook_services.h"
#include "document/sheet_tokens.h"
#include "sheet/sheet_display.h"
#include "sheet/sheet_selection.h"
#include "drawkit/colors.h"
#include "drawkit/element_table.h"
#include "drawkit/object_image.h"
#include "drawkit/element_loop.h"
#include "drawkit/fonts.h"
#include "drawing/fonttable/font_table.h"
#include "drawing/elements/edition_classes.h"
#include "drawing/elements/movie_class.h"
#include "drawing/elements/movie_files.h"
#include "drawing/elements/element_drawing.h"
#include "drawing/elements/poly_class.h"
#include "drawing/elements/rect_class.h"
#include "drawing/elements/tool_to_class.h"
#include "drawkit/table_edit.h"
#include "drawkit/tracking.h"
#include "drawkit/update_area.h"
#include "drawing/window/arrange_dialogs.h"
#include "drawing/window/attribute_changes.h"
#include "drawing/window/draw_clicks.h"
#include "drawing/window/drawing_tools.h"
#include "drawing/window/chart_window_services.h"
#include "drawing/window/tool_hooks.h"
#include "drawing/window/draw_update.h"
#include "drawing/window/drop_receive.h"
#include "drawing/window/pictographs_fill.h"
#include "drawing/window/print_drawing.h"
#include "drawing/window/status_box.h"
#include "drawing/window/grids.h"
#include "drawing/window/quartz_bracket.h"
#include "drawing/window/rulers.h"
#include "drawing/window/rotation_commands.h"
#include "drawing/window/selection_summary.h"
#include "drawing/window/split_panes.h"
#include "drawing/window/text_attributes.h"
#include "drawing/window/window_commands.h"
#include "drawing/window/window_keys.h"
#include "foundation/handles.h"
#include "platform/controls/controls.h"
#include "platform/events/input.h"
#include "platform/graphics/port.h"
#include "platform/graphics/quickdraw.h"
#include "platform/resources/resources.h"
#include "ui/windows/root_window.h"
#include "ui/windows/scroll_window.h"
#include "ui/windows/undo.h"
#include "ui/windows/window_services.h"
#include "ui/windows/window_storage.h"
#include "sheet/cell_entry.h"

namespace {

constexpr uint32_t kScaleThreeHalves = 0x00030002;
constexpr uint32_t kHiddenLibraryFlag = 0x400;
constexpr uint32_t kBackgroundRequest = 0x200, kLayoutRequest = 0x2000;
constexpr int16_t kDrawingTopInset = 36;
constexpr uint8_t kPageFillColour = 106;
constexpr int16_t kMaxDefaultPages = 10;

const OtherDrawData* InfoOfWindow(WindowRef window) {
  Handle h = WindowOtherInfo(window);
  return h && mem::GetSize(h) >= int32_t(sizeof(OtherDrawData)) ? reinterpret_cast<const OtherDrawData*>(*h)
                                                                 : nullptr;
}

// The notebook's chart page (the page the next chart goes on, and the one
// shown again when a new chart is given up) becomes the drawing with the ID.
void NoteChartPage(int16_t id) {
  if (NoteBookRec* nb = NoteBookPtr(GetCurrentNoteBook())) nb->chartPageToken = TokenToLong(ASheetToken{id, 0});
}

int32_t Super(int32_t message, WindowRef window, intptr_t parameter) {
  return ScrollWindClass(message, intptr_t(window), parameter);
}

// The drawn flag, set by each draw: ruler guides follow the mouse only then.
void SetDrawn(WindowRef window, int16_t drawn) {
  if (WStateData* s = WindowStatePtr(window)) s->paneState = drawn;
}

int16_t KindOfRequest(uint32_t flags) {
  return (flags & kBackgroundRequest) ? 1 : (flags & kLayoutRequest) ? 2 : 0;
}

// The drawings of one kind (0 pages, 1 backgrounds, 2 layouts) the notebook has.
int16_t CountOfKind(Handle notebook, int16_t kind) {
  NoteBookRec* nb = NoteBookPtr(notebook);
  int16_t count = 0;
  for (int16_t i = 0; nb && i < nb->drawingCount; ++i) {
    const DrawingRec* d = DrawingAtIndex(notebook, i);
    uint16_t family = d ? d->kind & kDrawingFamilyMask : 0;
    if (d && ((kind == kBackgroundDrawing && (family & kDrawingBackground)) ||
              (kind == kTemplateDrawing && (family & kDrawingTemplate)) || (kind == kPageDrawing && family == 0)))
      ++count;
  }
  return count;
}

// The item of 'STR#' 1299 with its one number, length-prefixed.
void TitleOf(int16_t item, int32_t number, uint8_t title[256]) {
  std::string format = res::GetIndexedString(kDrawingTitles, item);
  char text[335];
  std::snprintf(text, sizeof text, format.empty() ? "%d" : format.c_str(), int(number));
  size_t n = std::min<size_t>(std::strlen(text), 255);
  title[0] = uint8_t(n);
  std::memcpy(title + 1, text, n);
}

// The zoom of the notebook's first drawing page that has a window record, other than this one.
bool FirstPageZoom(Handle notebook, Handle except, uint32_t* zoom) {
  NoteBookRec* nb = NoteBookPtr(notebook);
  for (int16_t i = 0; nb && i < nb->drawingCount; ++i) {
    const DrawingRec* d = DrawingAtIndex(notebook, i);
    if (!d || (d->kind & kDrawingFamilyMask) || !HasWindowState(d) || d->state == except) continue;
    Handle state = d->state;
    if (mem::GetSize(state) < int32_t(sizeof(WStateData))) continue;
    *zoom = reinterpret_cast<const WStateData*>(*state)->viewScale;
    return true;
  }
  return false;
}

void CopyRulersFromPreferences(WindowRef window) {
  WStateData* s = WindowStatePtr(window);
  if (!s) return;
  if (currentPrefs && mem::GetSize(currentPrefs) == kPrefsSize)
    std::memcpy(&s->rulers, &(*currentPrefs)->rulers, sizeof(RulerRec));
  else
    GetDefaultGridSize(&s->rulers, true);
  s = WindowStatePtr(window);
  SetRuler(window, s->rulers.guideFlags & kRulersShown, 0);
}

// The first element of a new background: a rectangle of the page.
void PutRectInBackground(WindowRef window) {
  WStateData* s = WindowStatePtr(window);
  Handle table(s->elementTable);
  int16_t n = MakeNewElement(window, &table, kKindRect, procs::RefOf(RectClass));
  if ((s = WindowStatePtr(window))) s->elementTable = table.ref;
  ElementRec* e = ElementAt(table, n);
  if (!e) return;
  SetLRect(&e->defining, 0, 0, s->pageHeight, s->pageWidth);
  e->bounds = e->defining;
  // With the special colours the page is filled with the tint of colour 106.
  e->attr.graphic.fillPattern = PrefsFlagSet(kPrefsSpecialColours) ? 3 : 1;
  e->attr.graphic.linePattern = 1;
  e->attr.graphic.fillForeColor = kPageFillColour;
  e->attr.graphic.fillBackColor = 0;
  e->flags |= kElemPageBackground;
}

// The window's 'dclp' control (number 0), when its layout has one: it stands
// at the left edge of the drawing pane and shows only while a drawing does.
constexpr ctl::ControlID kDrawingStripControl{0x64636C70, 0};   // 'dclp'

ControlRef DrawingStrip(WindowRef window) {
  ControlRef c = 0;
  return ctl::GetControlByID(window, kDrawingStripControl, &c) == 0 ? c : ControlRef(0);
}

// Moves the strip to the drawing pane's left edge (0 when not split),
// hidden while it moves.
void PlaceDrawingStrip(WindowRef window) {
  ControlRef c = DrawingStrip(window);
  if (!c) return;
  const bool visible = ctl::IsControlVisible(c);
  ctl::HideControl(c);
  Rect pane{}, r = ctl::GetControlBounds(c);
  const int16_t left = IsWindowSplit(window) && GetSplitPaneRect(window, true, &pane) ? pane.left : int16_t(0);
  r.right = int16_t(r.right - r.left + left);
  r.left = left;
  ctl::SetControlBounds(c, r);
  if (visible) ctl::ShowControl(c);
}

// Copies the document index and shared update region of the current document window.
void TakeDocumentFields(WindowRef window) {
  WStateData* doc = WindowStatePtr(GetCurrentDocumentWindow());
  WStateData* s = WindowStatePtr(window);
  if (!doc || !s || doc == s) return;
  s->docIndex = doc->docIndex;
  s->dragRgn = doc->dragRgn;
}

// Disposes of the system window the record was made on; the record lives on.
// The window kit keeps its last kind-2 window as the scratch drawing window
// and would leave it (shown and in front) alive; a drawing's scaffolding is
// disposed of all the same.
void DropScaffolding(WindowRef window) {
  win::SetWRefCon(window, 0);
  if (window == gScratchDrawWindow) gScratchDrawWindow = 0;
  ctl::DisposeWindowControls(window);
  DisposeOfAWindow(window);
}

int32_t NewProc(int16_t message, NewWindowParams* p) {
  if (!p) return 0;
  gfx::Port saved = gfx::GetPort();
  if (!Super(kMsgNew, 0, intptr_t(p))) return 0;
  WindowRef window = p->window;
  gfx::SetPort(win::GetWindowPort(window));
  int16_t kind = KindOfRequest(p->flags);
  const NotebookServices& ns = NotebookServicesNow();
  ClassProc proc = kind == kBackgroundDrawing && ns.backgroundWindClass ? ns.backgroundWindClass
                   : kind == kTemplateDrawing && ns.templateWindClass ? ns.templateWindClass
                                                       : DrawWindClass;
  SetWindowClassProc(window, proc);
  WindowStatePtr(window)->keyHandler = 0;
  if (message == kMsgNew && !MakeNewProc(window, kind, -1)) {
    SendWindowMessage(window, kMsgClose, 0);
    gfx::SetPort(saved);
    return 0;
  }
  SetPageData(window, 1, 1);
  TakeDocumentFields(window);
  if (kind == kPageDrawing) WindowStatePtr(window)->flags |= kDrawingShownFlag;
  QPSendMessage(ChangeClassIfSplit(window, DrawWindClass), kMsgSizeStructure, intptr_t(window), 0);
  int16_t id = WindowStatePtr(window)->sheetID;
  std::memcpy(p->further2, &id, sizeof id);
  // The new sheet receives the next chart (a window read from a file has no
  // sheet yet).
  if (message == kMsgNew) NoteChartPage(id);
  CopyRulersFromPreferences(window);
  if (message == kMsgNew) {
    WStateData* s = WindowStatePtr(window);
    if (kind == kBackgroundDrawing) PutRectInBackground(window);
    s = WindowStatePtr(window);
    if (kind != kPageDrawing) {
      s->viewScale = kScale100;
    } else {
      uint32_t zoom = kScaleThreeHalves;
      FirstPageZoom(GetCurrentNoteBook(), WindowState(window), &zoom);
      WindowStatePtr(window)->viewScale = zoom;
    }
    // A sheet made while a drawing is shown takes that drawing's tool.
    WindowRef doc = GetCurrentDocumentWindow();
    if (doc && doc != window && IsDrawWindow(doc)) {
      const int16_t tool = WindowStatePtr(doc)->tool;
      CallDrawingTool(&DrawingToolHooks::setToolPalette, doc, tool);
      WindowStatePtr(window)->tool = tool;
    }
    DropScaffolding(window);
    p->window = 0;
  }
  gfx::SetPort(saved);
  // The applicator palette shows the new background or layout.
  if (message == kMsgNew && kind != kPageDrawing)
    if (WindowRef floater = CallWindowKit(&WindowKitServices::templateFloater)) SendWindowMessage(floater, kMsgSetup, 0);
  return 1;
}

int32_t DrawProc(WindowRef window) {
  CurrentWindowDrawn = window;
  Super(kMsgDraw, window, 0);
  UpdateRulers(window, true, true);
  SetDrawn(window, 1);
  SetupDrawing(window, false);
  bool prepared = PrepareForQuartzDrawing(window);
  if (const QuartzDrawingRec* q = WindowQuartzRecord(window)) {
    gfx::PenNormal();
    gfx::CGContextSetRGBFillColor(q->context, 1, 1, 1, 1);
    gfx::CGContextFillRect(q->context, MacRectToCGRect(WindowStatePtr(window)->contentRect, q->port));
  }
  int32_t result = UpdateDrawing(window) == 0 ? 1 : 0;
  if (CurrentTracker) {
    AdjustOrigin(window, nullptr);
    result = SendElementMessage(&CurrentTracker->feedback, kMsgElementDraw, window, intptr_t(&CurrentTracker->feedback));
  }
  CleanupDrawing();
  CurrentWindowDrawn = 0;
  DoneWithQuartzDrawing(window, prepared);
  return result;
}

int32_t ActivateProc(WindowRef window) {
  gAllowInterrupt = 1;
  WStateData* s = WindowStatePtr(window);
  if (!s) return 0;
  s->flags &= ~kHiddenLibraryFlag;
  if (s->updateState && ev::TickCount() - s->updateState > kStaleUpdateTicks) {
    win::InvalWindowRect(window, PortBoundsOf(window));
    s->updateState = 0;
  }
  Super(kMsgActivate, window, 0);
  gfx::SetPort(win::GetWindowPort(window));
  RebuildWindowPalette(window);
  CallDrawingTool(&DrawingToolHooks::updatePaletteFor, window);
  CallDrawingTool(&DrawingToolHooks::showToolPalette);
  CallWindowKit(&WindowKitServices::showApplicator);
  CallWindowKit(&WindowKitServices::hideShowLibraries, 1);
  ActivateMovies(window, true);
  if (pasteDraggedPicto || pasteDraggedMovie) ReceiveDrop();   // drops that waited for the program to come forward
  return 1;
}

int32_t DeactivateProc(WindowRef window) {
  gAllowInterrupt = 0;
  Super(kMsgDeactivate, window, 0);
  gfx::SetPort(win::GetWindowPort(window));
  ActivateMovies(window, false);
  if (WStateData* s = WindowStatePtr(window)) s->tool = kToolArrow;
  CallDrawingTool(&DrawingToolHooks::setToolPalette, window, kToolArrow);
  CallWindowKit(&WindowKitServices::hideToolPalette);
  if (WStateData* s = WindowStatePtr(window)) {
    Rect content = s->contentRect;
    ClearRulerGuides(window, &content);
  }
  return 1;
}

int32_t InProc(WindowRef window, intptr_t leftClass) {
  Rect bounds = PortBoundsOf(window);
  WStateData* s = WindowStatePtr(window);
  if (!s) return 0;
  bounds.left = int16_t(bounds.left + s->leftInset);
  gfx::SetPort(win::GetWindowPort(window));
  if (IsWindowSplit(window)) {
    Rect port = PortBoundsOf(window);
    win::InvalWindowRect(window, Rect{port.top, int16_t(port.right - 15), port.bottom, port.right});
    win::InvalWindowRect(window, Rect{int16_t(port.bottom - 15), port.left, port.bottom, port.right});
    if (DrawWindowDirty) win::InvalWindowRect(window, port);
  } else {
    win::InvalWindowRect(window, bounds);
  }
  DrawWindowDirty = 0;
  GetSelectedInfo(window);
  if (IsDrawWindow(window)) WindowStatePtr(window)->flags |= kDrawingShownFlag;
  SendWindowMessage(window, kMsgSizeStructure, 0);
  s = WindowStatePtr(window);
  // The page buttons keep the width the size message gave them: without it
  // a click on the strip would not reach them.
  s->updateState = 0;
  CallWindowKit(&WindowKitServices::setMenuBar, window);
  CallWindowKit(&WindowKitServices::installToolbar, window, "drawtoolbar", 0);
  // A template or background shown here is not the page to come back to.
  if (IsDrawWindow(window)) {
    int16_t id = WindowStatePtr(window)->sheetID;
    DrawingRec* d = nullptr;
    if (IDtoPDrawHandle(GetCurrentNoteBook(), id, &d) && d && !(d->kind & kDrawingFamilyMask))
      NoteBookPtr(GetCurrentNoteBook())->lastPageId = id;
  }
  CallChartWindow(&ChartWindowServices::viewIn, window, leftClass);
  // The applicator palette's picker shows the layout the page follows.
  if (const OtherDrawData* info = InfoOfWindow(window); info && info->templateWindow && info->templateId >= 0)
    CallWindowKit(&WindowKitServices::setPickerToID, info->templateId);
  PlaceStatusBox(window, !IsWindowSplit(window));
  DrawDrawInfo(window);
  if (ControlRef strip = DrawingStrip(window)) ctl::ShowControl(strip);
  SetDrawn(window, 0);
  InstallDrawKeys(window);
  return 1;
}

int32_t OutProc(WindowRef window) {
  gfx::SetPort(win::GetWindowPort(window));
  WStateData* s = WindowStatePtr(window);
  if (!s) return 0;
  RemoveDrawKeys(window);
  PlaceStatusBox(window, false);
  s = WindowStatePtr(window);
  if (SetPolyMode(0)) s->tool = kToolArrow;   // a polygon in progress ends
  s = WindowStatePtr(window);
  s->flags &= ~kDrawingShownFlag;
  SetDrawn(window, 0);
  CommitUndo(window);
  CallChartWindow(&ChartWindowServices::viewOut, window);
  UnHiliteAll(window, WindowElementTable(window));
  // The page just left may have been made or moved since: the drawings
  // follow the outline's order again.
  CallWindowKit(&WindowKitServices::updateDrawingList, GetCurrentNoteBook());
  if ((s = WindowStatePtr(window))) {
    Rect content = s->contentRect;
    ClearRulerGuides(window, &content);
  }
  if (ControlRef strip = DrawingStrip(window)) ctl::HideControl(strip);
  return 1;
}

int32_t TrashProc(WindowRef window) {
  WStateData* s = WindowStatePtr(window);
  if (!s) return 0;
  Handle table(s->elementTable), info(s->otherInfo);
  int16_t id = s->sheetID;
  DeleteATable(window, table);
  if ((s = WindowStatePtr(window))) s->elementTable = 0;
  DeleteHandle(info);
  if ((s = WindowStatePtr(window))) s->otherInfo = 0;
  RemoveDrawWindow(GetCurrentNoteBook(), id);
  drawWindDeleted = 1;
  // The palette shows no window and the arrow, and goes.
  CallDrawingTool(&DrawingToolHooks::setToolPalette, WindowRef(0), int16_t(kToolArrow));
  CallDrawingTool(&DrawingToolHooks::hideToolPalette);
  // The record is closed through the superclass only on a window of its
  // own; a document window that shows the drawing is not closed with it.
  if (IsMyWindow(window) != kKindScratchDrawing) return 1;
  return Super(kMsgClose, window, 0);
}

Handle OtherInfoOf(WindowRef window) {
  WStateData* s = WindowStatePtr(window);
  return s ? Handle(s->otherInfo) : Handle();
}
void SetOtherInfoOf(WindowRef window, Handle info) {
  if (WStateData* s = WindowStatePtr(window)) s->otherInfo = info.ref;
}
Handle TableOfWindow(WindowRef window) {
  WStateData* s = WindowStatePtr(window);
  return s ? Handle(s->elementTable) : Handle();
}
bool IsTemplateEditorWindow(WindowRef window) {
  ClassProc t = NotebookServicesNow().templateWindClass;
  return t && GetWindowClassProc(window) == t;
}
gfx::CGContextRef ContextOf(WindowRef window) {
  const QuartzDrawingRec* q = WindowQuartzRecord(window);
  return q ? q->context : nullptr;
}
void PenAndColours() { gfx::PenNormal(); }

// The current document window shows another sheet than its last update
// drew (the token the update kept in the notebook) when both the kind and
// the id differ: invalidating it then would redraw a sheet not shown.
bool ShowsOtherSheet(WindowRef window) {
  if (!window || window != GetCurrentDocumentWindow()) return false;
  const NoteBookRec* nb = NoteBookPtr(GetCurrentNoteBook());
  if (!nb) return false;
  ASheetToken drawn{};
  std::memcpy(&drawn, &nb->runTime1814, sizeof drawn);
  ASheetToken front{-1, -1};
  GetFrontSheet(window, &front);
  return front.kind != drawn.kind && front.id != drawn.id;
}

void ActiveRectOf(WindowRef window, Rect* out) { GetActiveRect(window, out, 0); }
void ClearGuidesOf(WindowRef window) {
  Rect active;
  GetActiveRect(window, &active, 0);
  ClearObjectGuides(window, &active);
}
void DrawGuidesOf(WindowRef window, const LargeRect* r) {
  Rect active;
  GetActiveRect(window, &active, 0);
  DrawObjectGuides(window, &active, r, 0);
}
void ClearInterrupted(WindowRef window) { ClearUpdateInterrupted(window, false); }

// The Quartz bracket of element images, which pass no flag between its ends.
std::vector<std::pair<WindowRef, bool>>& ImageBrackets() {
  static std::vector<std::pair<WindowRef, bool>> brackets;
  return brackets;
}
void BeginImageQuartz(WindowRef window) { ImageBrackets().push_back({window, PrepareForQuartzDrawing(window)}); }
void EndImageQuartz(WindowRef window) {
  auto& b = ImageBrackets();
  for (auto it = b.rbegin(); it != b.rend(); ++it)
    if (it->first == window) {
      bool prepared = it->second;
      b.erase(std::next(it).base());
      DoneWithQuartzDrawing(window, prepared);
      return;
    }
}

// The command of a menu command record (window, command).
uint32_t CommandOf(intptr_t record) { return record ? reinterpret_cast<const uint32_t*>(record)[1] : 0; }

// The fonts the elements of a table name, each element answering the
// collect message into the font scan; groups and second tables are walked
// into.
void CollectTableFonts(WindowRef window, Handle table) {
  LoopRec loop;
  if (!StartLoop(window, table, &loop, true, 0)) return;
  do {
    ElementRec* e = loop.block.element;
    if (!e) break;
    if ((e->flags & kElemSecondIsTable) && e->second) CollectTableFonts(window, e->second);
    if ((e->flags & kElemDataIsTable) && e->data)
      CollectTableFonts(window, e->data);
    else
      SendElementMessage(e, kMsgCollect, window, intptr_t(&loop.block));
  } while (NextInLoop(&loop));
  EndLoop(&loop);
}

}  // namespace

int32_t DrawWindClass(int32_t message, intptr_t object, intptr_t parameter) {
  WindowRef window = WindowRef(object);
  switch (message) {
    case kMsgNew:
    case kMsgNewOpened: return NewProc(int16_t(message), reinterpret_cast<NewWindowParams*>(parameter));
    case kMsgDraw: return DrawProc(window);
    case kMsgActivate: return ActivateProc(window);
    case kMsgDeactivate: return DeactivateProc(window);
    case kMsgContentClick: return ClickProc(window, reinterpret_cast<WindowClickParams*>(parameter));
    case kMsgIdle: ClearUpdateInterrupted(window, false); return 1;
    case kMsgTrash: return TrashProc(window);
    case kMsgIn: return InProc(window, parameter);
    case kMsgSizeStructure: {
      PlaceDrawingStrip(window);
      const int32_t sized = Super(message, window, parameter);
      const WStateData* s = WindowStatePtr(window);
      if (s && (s->flags & kDrawingShownFlag)) PlaceStatusBox(window, !IsWindowSplit(window));
      return sized;
    }
    case kMsgOut: return OutProc(window);
    case kMsgBeforeSave: {
      gfx::Port saved = gfx::GetPort();
      gfx::SetPort(win::GetWindowPort(window));
      UnHiliteAll(window, WindowElementTable(window));
      // The summary saved with the page says what is selected: nothing now.
      GetSelectedInfo(window);
      gfx::SetPort(saved);
      return 1;
    }
    case kMsgMouseMoved: return MouseMovedProc(window, parameter);
    case kMsgNextView: return CallDataSheet(&DataSheetServices::gotoSorterView, window);
    case kMsgPreviousView: return CallDataSheet(&DataSheetServices::gotoDataView, window);
    case kMsgMenuCheck: return CheckProc(window, CommandOf(parameter));
    case kMsgCalcText: return CalcTextProc(window);
    case kMsgGetAttrib: return GetAttribProc(window, reinterpret_cast<AttribChangeRec*>(parameter));
    case kMsgSetAttrib: return SetTextAttribProc(window, reinterpret_cast<AttribChangeRec*>(parameter));
    case kMsgSetAllGraphics: SetAllGraphics(window, reinterpret_cast<AttribChangeRec*>(parameter)); return 1;
    case kMsgCheckButton: return CheckButtonProc(window, reinterpret_cast<const SheetButton*>(parameter));
    case kMsgDoButton: return DoButtonProc(window, reinterpret_cast<const SheetButton*>(parameter));
    case kMsgMenuCommand: return MenuProc(window, CommandOf(parameter));
    case kMsgNudgeSelection:
      return parameter ? NudgeSelection(window, *reinterpret_cast<const LargePoint*>(parameter)) : 0;
    case kMsgPrint: return DrawPrintProc(window, reinterpret_cast<QPPrintInfo*>(parameter));
    case kMsgCheckForSplit: return SplitWindClass(kMsgCheckForSplit, intptr_t(window), parameter);
    // The notebook is written and read whole, whichever page is in front.
    case kMsgWrite: return CallDataSheet(&DataSheetServices::notebookToFile, parameter);
    case kMsgRead: return CallDataSheet(&DataSheetServices::fileToNotebook, parameter);
    default: return Super(message, window, parameter);
  }
}

int16_t MakeNewProc(WindowRef window, int16_t kind, int16_t sheetId) {
  InitOtherInfo(window, true);
  Handle table;
  if (!MakeNewElemTable(&table)) return 0;
  mem::Owned<Handle> owned(table, &DisposeElemTable);
  WStateData* s = WindowStatePtr(window);
  if (!s) return 0;
  s->elementTable = owned.Release().ref;
  InstallDrawWindow(window, kind, sheetId);
  NoteBookRec* nb = NoteBookPtr(GetCurrentNoteBook());
  if (nb && nb->pageSize.ratio) WindowStatePtr(window)->viewScale = nb->pageSize.ratio;
  SetDirty(1);
  return 1;
}

int16_t BeforeNewDrawingSheet = -1;
int16_t DrawWindowDirty = 0;

int16_t MakeNewDrawingWindow(Handle notebook, bool show, int16_t kind) {
  NewWindowParams p{};
  static const int16_t kTitleItems[] = {15, 18, 24};
  if (kind < 0 || kind > 2) kind = 0;
  if (kind == 0) {
    // The page in front before this one, whose layout a new page may copy:
    // the front sheet when it is a page, else the page shown last (the
    // sheet's page pop-up, the outline and the sorter make pages from
    // views that are not pages).
    ASheetToken front{-1, -1};
    GetFrontSheet(GetCurrentDocumentWindow(), &front);
    DrawingRec* d = nullptr;
    const bool page = front.kind == kTokenDrawing && IDtoPDrawHandle(notebook, front.id, &d) && d &&
                      !(d->kind & kDrawingFamilyMask);
    const NoteBookRec* nb = NoteBookPtr(notebook);
    BeforeNewDrawingSheet = page ? front.id : nb ? nb->lastPageId : int16_t(-1);
  }
  p.flags = kind == kBackgroundDrawing ? kBackgroundRequest : kind == kTemplateDrawing ? kLayoutRequest : 0;
  p.kind = kKindScratchDrawing;
  p.topInset = kDrawingTopInset;
  TitleOf(kTitleItems[kind], CountOfKind(notebook, kind) + 1, p.title);
  const int16_t made = int16_t(DrawWindClass(kMsgNew, 0, intptr_t(&p)));
  if (made && kind == kTemplateDrawing) {
    // The applicator palette shows the new layout.
    int16_t id = -1;
    std::memcpy(&id, p.further2, sizeof id);
    CallWindowKit(&WindowKitServices::setPickerToID, id);
    if (show) CallWindowKit(&WindowKitServices::showNewLayout);
  }
  return made;
}

DrawingRec* MakeNewEmptyDrawingWindow(Handle notebook, int16_t, int16_t kind) {
  if (kind == kBackgroundDrawing || kind == kTemplateDrawing) return nullptr;
  NoteBookRec* nb = NoteBookPtr(notebook);
  if (!nb) return nullptr;
  int16_t id = int16_t(++nb->lastDrawingId);
  int16_t pages = int16_t(CountOfKind(notebook, 0) + 1);
  int16_t index = GetOpenDrawing(notebook);
  DrawingRec* d = DrawingAtIndex(notebook, index);
  if (!d) return nullptr;
  d->kind = kDrawingNeedsWindow;
  d->id = id;
  d->window = GetCurrentDocumentWindow();
  d->state = Handle(kNoWindowState);
  uint8_t title[256];
  TitleOf(15, pages, title);
  size_t n = std::min<size_t>(title[0], 63);
  d->name[0] = uint8_t(n);
  std::memcpy(d->name + 1, title + 1, n);
  SetIndexTable(notebook);
  return DrawingAtIndex(notebook, index);
}

int16_t InstallNewDrawWindow(DrawingRec* drawing) {
  if (!drawing) return 0;
  NewWindowParams p{};
  p.kind = kKindScratchDrawing;
  p.topInset = kDrawingTopInset;   // the strip of the status box, as on every page
  // The window is titled with the page's name, which the drawing record
  // then takes back from it.
  p.title[0] = std::min<uint8_t>(drawing->name[0], 63);
  std::memcpy(p.title + 1, drawing->name + 1, p.title[0]);
  gfx::Port saved = gfx::GetPort();
  if (!Super(kMsgNew, 0, intptr_t(&p))) return 0;
  WindowRef window = p.window;
  gfx::SetPort(win::GetWindowPort(window));
  SetWindowClassProc(window, DrawWindClass);
  int16_t id = drawing->id;
  if (!MakeNewProc(window, 0, id)) {
    SendWindowMessage(window, kMsgClose, 0);
    gfx::SetPort(saved);
    return 0;
  }
  int16_t across = 1, down = 1;
  if (currentPrefs && mem::GetSize(currentPrefs) == kPrefsSize) {
    across = (*currentPrefs)->pagesAcross;
    down = (*currentPrefs)->pagesDown;
  }
  auto clamp = [](int16_t n) { return n < 1 ? int16_t(1) : n > kMaxDefaultPages ? kMaxDefaultPages : n; };
  SetPageData(window, clamp(across), clamp(down));
  TakeDocumentFields(window);
  QPSendMessage(ChangeClassIfSplit(window, DrawWindClass), kMsgSizeStructure, intptr_t(window), 0);
  NoteChartPage(id);
  CopyRulersFromPreferences(window);
  DropScaffolding(window);
  gfx::SetPort(saved);
  Handle notebook = GetCurrentNoteBook();
  IDtoDrawHandle(notebook, id, drawing);
  DrawingRec* stored = nullptr;
  if (IDtoPDrawHandle(notebook, id, &stored) && stored) stored->kind &= ~kDrawingNeedsWindow;
  drawing->kind &= ~kDrawingNeedsWindow;
  // The page's title item of the outline names its window record now.
  CallWindowKit(&WindowKitServices::updateOutliner, id, drawing->state.ref());
  return 1;
}

namespace element_draw_entry {

void SetLastChart(int16_t chartId) {
  if (NoteBookRec* nb = NoteBookPtr(GetCurrentNoteBook())) nb->kept200 = chartId;
}
bool JoinPolyLines() { return !currentPrefs || ((*currentPrefs)->flags & kPrefsJoinPolyLines) != 0; }

}  // namespace element_draw_entry

namespace movie_entry {

void SelectionChanged(WindowRef window) { GetSelectedInfo(window); }
int16_t PlaceholderToFill() { return ProtoChartToUse; }

}  // namespace movie_entry

namespace notebook_entry {

void InstallForNotebook(DrawingRec* copy) { InstallNewDrawWindow(copy); }

}  // namespace notebook_entry

void CollectDrawingFonts(Handle notebook, int16_t drawingIndex, void (*add)(int16_t family)) {
  DrawingRec* d = DrawingAtIndex(notebook, drawingIndex);
  if (!d || !d->table || !StartFontScan()) return;
  CollectTableFonts(WindowRef(d->window), d->table);
  const mem::OwnedHandle scan(EndFontScan());
  if (!scan) return;
  const int32_t count = mem::GetSize(scan.Get()) / int32_t(sizeof(FontScanEntry));
  for (int32_t i = 0; i < count; ++i) {
    FontScanEntry entry;
    std::memcpy(&entry, *scan.Get() + i * int32_t(sizeof entry), sizeof entry);
    add(entry.family);
  }
}

void InstallDrawingWindow() {
  SetSplitDrawClass(DrawWindClass);
  // Edition elements leave out their screen frame while the page is drawn
  // for a picture of it.
  SetEditionDecorationTest([](WindowRef window) {
    Handle info = WindowOtherInfo(window);
    return IsValidHdl(info) && mem::GetSize(info) >= int32_t(sizeof(OtherDrawData)) &&
           reinterpret_cast<const OtherDrawData*>(*info)->screenUndecorated != 0;
  });
  static ObjectImageServices images{};
  images.objectsBound = ObjectsBound;
  images.prepareForQuartzDrawing = BeginImageQuartz;
  images.doneWithQuartzDrawing = EndImageQuartz;
  SetObjectImageServices(&images);

  static DrawWindowServices draw{};
  draw.otherInfo = OtherInfoOf;
  draw.setOtherInfo = SetOtherInfoOf;
  draw.elementTable = TableOfWindow;
  draw.isTemplateEditor = IsTemplateEditorWindow;
  SetDrawWindowServices(&draw);
  static WindowDrawingServices drawing{};
  drawing.showsOtherSheet = ShowsOtherSheet;
  drawing.quartzContext = ContextOf;
  drawing.standardGraphics = PenAndColours;
  SetWindowDrawingServices(&drawing);
  SetGridSnapProc(WindowLargeToGrid);
  InstallTableUpdateHooks();
  SetRotationAngleProc(AskRotationAngle);
  SetAlignDialogProc(AlignDialogForWindow);
  TrackingServices tracking{};
  tracking.activeRect = ActiveRectOf;
  tracking.snapToGrid = WindowLargeToGrid;
  tracking.clearGuides = ClearGuidesOf;
  tracking.drawGuides = DrawGuidesOf;
  // The mouse, the update and the window under a point are the window
  // server's; a drag that leaves for another drawing window breaks there.
  tracking.mouse = [](WindowRef window, Point* local) {
    Point global;
    ev::GetGlobalMouse(&global);
    *local = win::GlobalToLocal(window, global);
  };
  tracking.forceUpdate = [](WindowRef window) { win::UpdateWindowNow(window); };
  tracking.programWindowAt = [](Point global) {
    WindowRef under = 0;
    win::FindWindow(global, &under);
    return under;
  };
  tracking.isDrawOrBackWindow = IsDrawWindow;
  SetElementEditClasses(&tracking);
  SetTrackingServices(&tracking);

  WindowKitServices kit = WindowKit();
  kit.clearGuides = ClearGuidesOf;
  kit.clearInterruptedUpdate = ClearInterrupted;
  kit.isDrawOrBackWindow = IsDrawWindow;
  SetWindowKitServices(&kit);
  InstallStatusBox();
}
