// The split document window (see split_window.h).
#include "drawing/window/split_window.h"

#include <algorithm>
#include <cstring>

#include "document/drawing_table.h"
#include "foundation/entry_call.h"
#include "ui/windows/doc_list.h"
#include "document/notebook.h"
#include "document/notebook_services.h"
#include "sheet/sheet_display.h"
#include "drawkit/large_coords.h"
#include "drawkit/update_area.h"
#include "drawing/window/draw_window.h"
#include "drawing/window/drawing_class.h"
#include "drawing/window/port_bounds.h"
#include "foundation/handles.h"
#include "platform/events/input.h"
#include "platform/graphics/port.h"
#include "platform/graphics/quickdraw.h"
#include "platform/graphics/region.h"
#include "ui/windows/window_services.h"
#include "ui/windows/window_state.h"

int16_t splitEntryLevel = 0;

namespace {

constexpr uint32_t kPaneShownFlag = 0x20000;
constexpr int16_t kBorderWidth = 1;

SplitInfo* InfoOf(Handle split) {
  if (!IsValidHdl(split) || mem::GetSize(split) < int32_t(sizeof(SplitInfo))) return nullptr;
  return reinterpret_cast<SplitInfo*>(*split);
}

bool IsEmptyMarker(WindowRef window) { return window == 0 || window == kNoWindowState; }

ClassProc DataClass() { return NotebookServicesNow().dataWindClass; }

WStateData* RecordOf(uint32_t ref) {
  Handle h(ref);
  if (!IsValidHdl(h) || mem::GetSize(h) < int32_t(sizeof(WStateData))) return nullptr;
  return reinterpret_cast<WStateData*>(*h);
}

int16_t PaneOfKind(const SplitInfo* s, bool drawing) {
  return PaneForClass(s, drawing ? DrawWindClassProc() : DataClass());
}

// The pane whose record is the window's record, else the one whose class
// the record has.
int16_t PaneForWindow(const SplitInfo* s, WindowRef window) {
  Handle state = WindowState(window);
  for (int16_t i = 0; i < 2; ++i)
    if (state && s->panes[i].record == state.ref) return i;
  return PaneForClass(s, GetWindowClassProc(window));
}

void MakePaneActive(SplitInfo* s, int16_t index) {
  if (index > 0 && index < 2) std::swap(s->panes[0], s->panes[index]);
  s->active = 0;
}

// Top and left at least the bound's, bottom and right at most its.
void ShrinkRect(Rect* r, const Rect& bound) {
  r->top = std::max(r->top, bound.top);
  r->left = std::max(r->left, bound.left);
  r->bottom = std::min(r->bottom, bound.bottom);
  r->right = std::min(r->right, bound.right);
}

void AdjustWinData(WindowRef window, SplitInfo* s, int16_t i) {
  SplitPane& p = s->panes[i];
  if (p.prepared) return;
  p.prepared = p.classSwapped = p.rectsSwapped = p.originSwapped = 1;
  p.held = 0;
  p.level = splitEntryLevel;
  s->preparedWindow = window;
  win::SetWRefCon(window, p.record);
  WStateData* r = WindowStatePtr(window);
  if (!r) return;
  p.savedClass = r->classProc;
  r->classProc = p.classProc;
  p.savedContent = r->contentRect;
  Rect bound{int16_t(p.rect.top + r->topHeader), int16_t(p.rect.left + r->leftHeader), p.rect.bottom, p.rect.right};
  ShrinkRect(&r->contentRect, bound);
  p.paneContent = r->contentRect;
  p.shiftV = QDtoLCS(window, p.rect.top);
  p.shiftH = QDtoLCS(window, p.rect.left);
  if ((r = WindowStatePtr(window))) {
    r->originV -= p.shiftV;
    r->originH -= p.shiftH;
  }
}

void RestoreWinData(WindowRef window, SplitInfo* s, int16_t i) {
  SplitPane& p = s->panes[i];
  if (!p.prepared || s->preparedWindow != window) return;
  WStateData* r = WindowStatePtr(window);
  bool ours = r && (WindowState(window).ref == p.record || ClassProcOf(r->classProc) == ClassProcOf(p.classProc));
  if (ours) {
    if (p.classSwapped) r->classProc = p.savedClass;
    if (p.rectsSwapped) {
      const Rect& now = r->contentRect;
      bool unchanged = now.top == p.paneContent.top && now.left == p.paneContent.left &&
                       now.bottom == p.paneContent.bottom && now.right == p.paneContent.right;
      if (unchanged) r->contentRect = p.savedContent;
      else s->needsLayout = 1;   // the pane laid itself out again: keep its new rectangle
    }
    if (p.originSwapped) {
      r->originV += p.shiftV;
      r->originH += p.shiftH;
    }
  }
  p.prepared = p.classSwapped = p.rectsSwapped = p.originSwapped = p.held = 0;
}

// A line of the width just outside each side of the pane that lies inside
// the area, and a light line one pixel further out.
void DrawPaneBorder(WindowRef window, const Rect& pane, const Rect& area) {
  gfx::Port saved = gfx::GetPort();
  gfx::SetPort(win::GetWindowPort(window));
  gfx::ClipRect(Rect{-32000, -32000, 32000, 32000});
  auto line = [&](Rect r, bool dark) {
    ShrinkRect(&r, area);
    if (r.bottom <= r.top || r.right <= r.left) return;
    if (dark) gfx::PaintRect(r);
    else gfx::EraseRect(r);
  };
  const int16_t w = kBorderWidth;
  if (pane.left > area.left) {
    line(Rect{pane.top, int16_t(pane.left - w), pane.bottom, pane.left}, true);
    line(Rect{pane.top, int16_t(pane.left - w - 1), pane.bottom, int16_t(pane.left - w)}, false);
  }
  if (pane.right < area.right) {
    line(Rect{pane.top, pane.right, pane.bottom, int16_t(pane.right + w)}, true);
    line(Rect{pane.top, int16_t(pane.right + w), pane.bottom, int16_t(pane.right + w + 1)}, false);
  }
  gfx::SetPort(saved);
}

// Sends the message to both panes (second first) or to the active one,
// each with its data swapped in; with clip each draws only in its pane.
int16_t SendToPanes(WindowRef window, Handle split, int16_t message, intptr_t parameter, bool both, bool clip,
                    bool borders) {
  SplitInfo* s = InfoOf(split);
  if (!s) return 0;
  gfx::Port port = win::GetWindowPort(window);
  const gfx::OwnedRgn ownedKept = gfx::NewOwnedRgn();
  const RgnHandle kept = ownedKept.Get();
  gfx::GetPortVisibleRegion(port, kept);
  Rect area = SplitArea(PortBoundsOf(window));
  ClassProc order[2] = {nullptr, nullptr};
  if (both) {
    order[0] = ClassProcOf(s->panes[1].classProc);
    order[1] = ClassProcOf(s->panes[0].classProc);
  } else {
    order[0] = ClassProcOf(s->panes[s->active].classProc);
  }
  int16_t result = 0;
  for (ClassProc proc : order) {
    s = InfoOf(split);
    int16_t i = PaneForClass(s, proc);
    if (!proc || i < 0) continue;
    Rect paneRect = s->panes[i].rect;
    if (clip) {
      Rect visible = paneRect;
      if (both && borders) {
        if (visible.left > area.left) visible.left = int16_t(visible.left - 2);
        if (visible.right < area.right) visible.right = int16_t(visible.right + 2);
      }
      RgnHandle r = gfx::NewRgn();
      gfx::RectRgn(r, visible);
      gfx::SectRgn(kept, r, r);
      gfx::SetPortVisibleRegion(port, r);
      gfx::DisposeRgn(r);
    }
    AdjustWinData(window, s, i);
    result = QPSendMessage(proc, message, intptr_t(window), parameter);
    if ((s = InfoOf(split))) {
      int16_t j = PaneForClass(s, proc);
      if (j >= 0 && s->panes[j].level == splitEntryLevel) RestoreWinData(window, s, j);
    }
    if (clip) gfx::SetPortVisibleRegion(port, kept);
    if (borders) DrawPaneBorder(window, paneRect, area);
  }
  // The data pane told of its structure hides the libraries, which go with
  // a page: while the page's pane is in front they show again.
  if (both && message == kMsgSizeStructure && (s = InfoOf(split)) &&
      ClassProcOf(s->panes[s->active].classProc) == DrawWindClassProc())
    CallWindowKit(&WindowKitServices::hideShowLibraries, 1);
  return result;
}

int16_t ToActive(WindowRef window, Handle split, int16_t message, intptr_t parameter, bool clip = false) {
  return SendToPanes(window, split, message, parameter, false, clip, false);
}

void SetRecordClass(WindowRef window, ClassProc proc) {
  if (WStateData* r = WindowStatePtr(window)) r->classProc = ClassProcRef(proc);
}

// Ends the split keeping the pane: its record takes its class back and
// becomes the window's reference constant.
void DeactivateSplit(WindowRef window, SplitInfo* s, int16_t keep) {
  for (int16_t i = 0; i < 2; ++i) RestoreWinData(window, s, i);
  MakePaneActive(s, keep);
  s->on = 0;
  s->needsLayout = 1;
  for (SplitPane& p : s->panes)
    if (WStateData* r = RecordOf(p.record))
      if (ClassProcOf(r->classProc) == SplitWindClass) r->classProc = p.classProc;
  win::SetWRefCon(window, s->panes[0].record);
}

// The data sheet of a pane: the notebook's last data sheet, else a new one.
bool FindData(WindowRef window, Handle notebook, SplitPane* pane) {
  NoteBookRec* nb = NoteBookPtr(notebook);
  if (!nb) return false;
  ASheetToken token{nb->lastDataSheetId, kTokenDataSheet};
  if (!ValidToken(token)) token.id = AddSheet(window, notebook, kAddDataSheet);
  nb = NoteBookPtr(notebook);
  pane->token = token;
  pane->record = nb->sheetState.ref();
  pane->classProc = ClassProcRef(DataClass());
  return token.id >= 0 && ValidToken(token);
}

// The drawing page of a pane: the last page shown, else the first, else a new one.
bool FindChart(Handle notebook, SplitPane* pane) {
  NoteBookRec* nb = NoteBookPtr(notebook);
  if (!nb) return false;
  ASheetToken token{nb->lastPageId >= 0 ? nb->lastPageId : GetFirstDrawing(0), kTokenDrawing};
  if (token.id < 0 || !ValidToken(token)) {
    if (!MakeNewDrawingWindow(notebook, false, 0)) return false;
    token.id = int16_t(NoteBookPtr(notebook)->lastDrawingId);
  }
  DrawingRec* d = nullptr;
  if (!IDtoPDrawHandle(notebook, token.id, &d) || !d) return false;
  if ((d->kind & kDrawingNeedsWindow) && !InstallNewDrawWindow(d)) return false;
  IDtoPDrawHandle(notebook, token.id, &d);
  pane->token = token;
  pane->record = d->state.ref();
  pane->classProc = ClassProcRef(DrawWindClassProc());
  return HasWindowState(d);
}

// Shows the pane's sheet in the window through a view switch.
void ShowPane(WindowRef window, const SplitPane& pane) {
  DisplaySheet(window, pane.token.id, pane.token.kind == kTokenDrawing ? int16_t(-1) : int16_t(1));
}

int16_t CheckForSwitch(WindowRef window, Handle split) {
  SplitInfo* s = InfoOf(split);
  if (!s) return 0;
  ASheetToken front;
  GetFrontSheet(window, &front);
  if (front.kind != kTokenDrawing && front.kind != kTokenDataSheet) {
    DeactivateSplit(window, s, s->active);
    return 1;
  }
  if (front.kind != s->panes[s->active].token.kind) {
    int16_t other = PaneOfKind(s, front.kind == kTokenDrawing);
    if (other >= 0) MakePaneActive(s, other);
    win::InvalWindowRect(window, s->panes[0].rect);
  } else if (front.id != s->panes[s->active].token.id) {
    RestoreWinData(window, s, s->active);
    win::InvalWindowRect(window, s->panes[s->active].rect);
  }
  SplitPane& active = s->panes[s->active];
  active.token = front;
  active.record = WindowState(window).ref;
  if (WStateData* r = WindowStatePtr(window)) {
    if (ClassProcOf(r->classProc) != SplitWindClass) active.classProc = r->classProc;
    r->classProc = ClassProcRef(SplitWindClass);
    r->flags |= kPaneShownFlag;
  }
  s->needsLayout = 1;
  return 1;
}

void ActivateSplit(WindowRef window, Handle split) {
  SplitInfo* s = InfoOf(split);
  Handle notebook = GetCurrentNoteBook();
  s->on = 1;
  CalcPaneRects(s, PortBoundsOf(window));
  // The view that was not shown before becomes the active pane.
  bool dataShown = GetWindowClassProc(window) == DataClass();
  MakePaneActive(s, PaneOfKind(s, dataShown));
  for (int16_t i = 0; i < 2; ++i) {
    s = InfoOf(split);
    SplitPane pane = s->panes[i];
    bool ok = ClassProcOf(pane.classProc) == DataClass() ? FindData(window, notebook, &pane) : FindChart(notebook, &pane);
    s = InfoOf(split);
    if (!ok) break;
    s->panes[i] = pane;
    if (WStateData* r = RecordOf(pane.record)) r->flags |= kPaneShownFlag;
  }
  s = InfoOf(split);
  ShowPane(window, s->panes[0]);
  SetRecordClass(window, SplitWindClass);
}

int16_t CheckForSplitProc(WindowRef window, ClassProc* out) {
  SplitInfo* s = InfoOf(GetSplitInfo(window));
  ClassProc own = GetWindowClassProc(window);
  if (s && s->on) {
    if (own == SplitWindClass) {
      if (out) *out = ClassProcOf(s->panes[s->active].classProc);
      return 1;
    }
    if (PaneForClass(s, own) >= 0) {
      if (out) *out = own;
      return 1;
    }
  }
  if (out) *out = own;
  return 0;
}

// The separator's outline at its place while dragged: framed in gray by
// exclusive or, so that framing it again takes it away.
void FrameSeparator(WindowRef window, const Rect& strip) {
  gfx::Port saved = gfx::GetPort();
  gfx::SetPort(win::GetWindowPort(window));
  gfx::ClipRect(wideOpen);
  gfx::PenNormal();
  gfx::PenMode(gfx::patXor);
  gfx::PenPat(gfx::kGrayPat);
  gfx::FrameRect(strip);
  gfx::PenNormal();
  gfx::SetPort(saved);
}

// The separator's outline follows the mouse across while the button is
// down (each move of the mouse stream read once); with a drawing in the
// active pane the status box shows where the mouse is. Then the drop.
int16_t DragSeparator(WindowRef window, Handle split, int16_t pane, Rect strip) {
  Point start;
  ev::GetGlobalMouse(&start);
  Point last = start;
  const SplitInfo* s = InfoOf(split);
  const bool drawing = s && ClassProcOf(s->panes[s->active].classProc) == DrawWindClassProc();
  Rect shown = strip;
  FrameSeparator(window, shown);
  while (ev::StillDown()) {
    Point now;
    ev::GetGlobalMouse(&now);
    if (now.h == last.h) continue;
    last = now;
    FrameSeparator(window, shown);
    shown = strip;
    gfx::OffsetRect(&shown, int16_t(last.h - start.h), 0);
    FrameSeparator(window, shown);
    if (drawing) CallWindowKit(&WindowKitServices::updateStatusBox, window, 5);
  }
  FrameSeparator(window, shown);
  Rect area = SplitArea(PortBoundsOf(window));
  Point local = win::GlobalToLocal(window, last);
  if (local.v < area.top || local.v >= area.bottom || last.h == start.h) return 0;
  return DropSeparator(window, split, pane, int16_t(strip.left + (last.h - start.h)));
}

int16_t Click(WindowRef window, Handle split, int16_t message, WindowClickParams* click) {
  if (!click) return 0;
  Point local = message == kMsgClick ? win::GlobalToLocal(window, click->where) : click->where;
  SplitInfo* s = InfoOf(split);
  Rect strip;
  int16_t separator = WhichHSeparator(s, PortBoundsOf(window), local, &strip);
  if (separator >= 0) {
    ev::SetThemeCursor(0);
    ev::SetCursorResource(kSeparatorCursor);
    DragSeparator(window, split, separator, strip);
    return 1;
  }
  int16_t hit = -1;
  for (int16_t i = 0; i < 2; ++i) {
    const Rect& r = s->panes[i].rect;
    if (local.v >= r.top && local.v < r.bottom && local.h >= r.left && local.h < r.right) hit = i;
  }
  if (hit >= 0 && hit != s->active) {
    SplitPane pane = s->panes[hit];
    ShowPane(window, pane);   // the view switch makes the pane of the front sheet active
  }
  int16_t result = ToActive(window, split, message, intptr_t(click), true);
  if (hit < 0) CheckForSwitch(window, split);
  return result;
}

int32_t SplitMessage(WindowRef window, int32_t message, intptr_t parameter) {
  if (message == kMsgNew || message == kMsgNewOpened) return ToggleSplit(window, int16_t(message));
  if (message == kMsgCheckForSplit) return CheckForSplitProc(window, reinterpret_cast<ClassProc*>(parameter));
  Handle split = GetSplitInfo(window);
  SplitInfo* s = InfoOf(split);
  if (!s) return 0;
  Rect port = PortBoundsOf(window);
  switch (message) {
    case kMsgDraw: return SendToPanes(window, split, kMsgDraw, parameter, true, true, true);
    case kMsgClick:
    case kMsgContentClick: return Click(window, split, int16_t(message), reinterpret_cast<WindowClickParams*>(parameter));
    case kMsgGrow:
    case kMsgJustChangedSize: {
      CalcPaneRects(s, port);
      int16_t result = SendToPanes(window, split, kMsgSizeStructure, 0, true, false, false);
      result = ToActive(window, split, kMsgGrow, parameter);
      if (message == kMsgJustChangedSize) {
        // Then as a size change of the structure, and each pane is told.
        if ((s = InfoOf(split))) CalcPaneRects(s, port);
        SendToPanes(window, split, kMsgSizeStructure, 0, true, false, false);
        SendToPanes(window, split, kMsgJustChangedSize, parameter, true, true, true);
      }
      if ((s = InfoOf(split))) s->needsLayout = 1;
      win::InvalWindowRect(window, port);
      return result;
    }
    case kMsgSizeStructure: {
      CalcPaneRects(s, port);
      return SendToPanes(window, split, kMsgSizeStructure, parameter, true, false, false);
    }
    case kMsgIn:
      if (CheckForSplitProc(window, nullptr)) {
        CheckForSwitch(window, split);
        int16_t result = ToActive(window, split, kMsgIn, parameter, true);
        SetRecordClass(window, SplitWindClass);
        return result;
      }
      return QPSendMessage(GetWindowClassProc(window), kMsgIn, intptr_t(window), parameter);
    case kMsgOut:
      if (GetWindowClassProc(window) != SplitWindClass) {
        int16_t mine = PaneForWindow(s, window);
        if (mine >= 0) RestoreWinData(window, s, mine);
        int16_t result = QPSendMessage(GetWindowClassProc(window), kMsgOut, intptr_t(window), parameter);
        if ((s = InfoOf(split)) && PaneForWindow(s, window) < 0) win::InvalWindowRect(window, port);
        return result;
      }
      return ToActive(window, split, kMsgOut, parameter);
    case kMsgDoButton:
      if (GetWindowClassProc(window) == SplitWindClass) {
        int16_t result = ToActive(window, split, kMsgDoButton, parameter, true);
        CheckForSwitch(window, split);
        return result;
      }
      return QPSendMessage(GetWindowClassProc(window), kMsgDoButton, intptr_t(window), parameter);
    case kMsgCheckForSwitch: return CheckForSwitch(window, split);
    case kMsgGetPaneRect: {
      // The parameter's first field names the pane's class; a plain
      // rectangle (naming none) gets the active pane's.
      if (!parameter) return 0;
      ClassProc wanted = nullptr;
      std::memcpy(&wanted, reinterpret_cast<const void*>(parameter), sizeof wanted);
      int16_t i = PaneForClass(s, wanted);
      *reinterpret_cast<Rect*>(parameter) = s->panes[i >= 0 ? i : s->active].rect;
      return 0;
    }
    case kMsgAboutToChangeSize: return 1;
    case kMsgMouseMoved: {
      Point global{0, 0};
      if (parameter) std::memcpy(&global, reinterpret_cast<const void*>(parameter), sizeof global);
      if (WhichHSeparator(s, port, win::GlobalToLocal(window, global), nullptr) >= 0) {
        ev::SetThemeCursor(0);
        ev::SetCursorResource(kSeparatorCursor);
        bool drawing = ClassProcOf(s->panes[s->active].classProc) == DrawWindClassProc();
        if (drawing) CallWindowKit(&WindowKitServices::updateStatusBox, window, 5);
        return 1;
      }
      return ToActive(window, split, kMsgMouseMoved, parameter);
    }
    default: return ToActive(window, split, int16_t(message), parameter);
  }
}

}  // namespace

Handle GetSplitInfo(WindowRef window) {
  WStateData* s = IsEmptyMarker(window) ? nullptr : WindowStatePtr(window);
  if (!s) return Handle();
  DocListEntry* e = DocEntryAt(s->docIndex);
  NoteBookRec* nb = e ? NoteBookPtr(Handle(e->notebook)) : nullptr;
  if (!nb || !InfoOf(nb->splitRecord)) return Handle();
  return nb->splitRecord;
}

void DeleteSplitInfo(Handle split) {
  if (IsValidHdl(split)) mem::DisposeHandle(split);
}

bool IsWindowSplit(WindowRef window) { return CheckForSplitProc(window, nullptr) != 0; }

Rect SplitArea(const Rect& b) {
  return Rect{b.top, b.left, int16_t(b.bottom - kSplitBar), int16_t(b.right - kSplitBar)};
}

void CalcPaneRects(SplitInfo* s, const Rect& portBounds) {
  Rect area = SplitArea(portBounds);
  int16_t data = PaneOfKind(s, false), drawing = PaneOfKind(s, true);
  if (data < 0 || drawing < 0) return;
  int32_t oldData = s->panes[data].rect.right - s->panes[data].rect.left;
  int32_t oldDrawing = s->panes[drawing].rect.right - s->panes[drawing].rect.left;
  int32_t width = area.right - area.left - kSeparatorWidth;
  int32_t dataWidth = oldData >= 1 && oldDrawing >= 1 ? width * oldData / (oldData + oldDrawing) : width / 2;
  s->panes[data].rect = s->panes[drawing].rect = area;
  s->panes[data].rect.right = int16_t(area.left + dataWidth);
  s->panes[drawing].rect.left = int16_t(s->panes[data].rect.right + kSeparatorWidth);
}

int16_t WhichHSeparator(const SplitInfo* s, const Rect& portBounds, Point p, Rect* strip) {
  Rect area = SplitArea(portBounds);
  area.top = 0;
  for (int16_t i = 0; i < 2; ++i) {
    Rect r{0, s->panes[i].rect.right, area.bottom, int16_t(s->panes[i].rect.right + kSeparatorWidth)};
    if (r.left < area.left || r.right > area.right) continue;
    if (p.h >= r.left && p.h < r.right && p.v > area.top && p.v < area.bottom) {
      if (strip) *strip = r;
      return i;
    }
  }
  return -1;
}

int16_t DropSeparator(WindowRef window, Handle split, int16_t, int16_t left) {
  SplitInfo* s = InfoOf(split);
  if (!s) return 0;
  Rect area = SplitArea(PortBoundsOf(window));
  int16_t data = PaneOfKind(s, false), drawing = PaneOfKind(s, true);
  if (data < 0 || drawing < 0) return 0;
  int16_t right = int16_t(left + kSeparatorWidth);
  if (left >= area.left && right <= area.right) {
    int16_t before = s->panes[data].rect.right;
    s->panes[data].rect.right = left;
    s->panes[drawing].rect.left = right;
    s->needsLayout = 1;
    for (SplitPane& p : s->panes)
      if (WStateData* r = RecordOf(p.record)) {
        r->flags |= kPaneShownFlag;
        r->contentRect.right = area.right;
      }
    win::InvalWindowRect(window, Rect{area.top, std::min(before, left), area.bottom, area.right});
    SendToPanes(window, split, kMsgSizeStructure, 0, true, false, false);
    return 1;
  }
  // Past an edge: the pane the separator moved away from stays.
  DeactivateSplit(window, s, left >= area.right - kSeparatorWidth ? data : drawing);
  if (ClassProc proc = ClassProcOf(s->panes[0].classProc)) QPSendMessage(proc, kMsgSizeStructure, intptr_t(window), 0);
  win::InvalWindowRect(window, PortBoundsOf(window));
  return 2;
}

int16_t PaneForClass(const SplitInfo* s, ClassProc proc) {
  if (!s || !proc) return -1;
  for (int16_t i = 0; i < 2; ++i)
    if (ClassProcOf(s->panes[i].classProc) == proc) return i;
  return -1;
}

int16_t GetSplitPaneRect(WindowRef window, bool drawingPane, Rect* out) {
  SplitInfo* s = InfoOf(GetSplitInfo(window));
  if (!s || !s->on) return 0;
  int16_t i = PaneOfKind(s, drawingPane);
  if (i < 0) return 0;
  if (out) *out = s->panes[i].rect;
  return 1;
}

ClassProc InactivePaneAt(WindowRef window, Point local) {
  const SplitInfo* s = InfoOf(GetSplitInfo(window));
  if (!s || !s->on) return nullptr;
  for (int16_t i = 0; i < 2; ++i) {
    const Rect& r = s->panes[i].rect;
    if (i != s->active && local.v >= r.top && local.v < r.bottom && local.h >= r.left && local.h < r.right)
      return ClassProcOf(s->panes[i].classProc);
  }
  return nullptr;
}

ClassProc SuperClass(WindowRef window) {
  SplitInfo* s = InfoOf(GetSplitInfo(window));
  if (!s) return nullptr;
  int16_t i = PaneForWindow(s, window);
  return i >= 0 ? ClassProcOf(s->panes[i].classProc) : nullptr;
}

bool IsDrawWindow(WindowRef window) {
  if (IsEmptyMarker(window) || !WindowStatePtr(window)) return false;
  ClassProc proc = GetWindowClassProc(window);
  const NotebookServices& n = NotebookServicesNow();
  auto drawing = [&](ClassProc p) {
    return p && (p == DrawWindClassProc() || p == n.drawWindClass || p == n.backgroundWindClass ||
                 p == n.templateWindClass);
  };
  if (drawing(proc)) return true;
  return proc == SplitWindClass && drawing(SuperClass(window));
}

bool DataWindowThroughSplit(WindowRef window) {
  if (IsEmptyMarker(window) || !WindowStatePtr(window)) return false;
  ClassProc proc = GetWindowClassProc(window);
  if (proc && proc == DataClass()) return true;
  return proc == SplitWindClass && DataClass() && SuperClass(window) == DataClass();
}

ClassProc ChangeClassIfSplit(WindowRef window, ClassProc proc) {
  if (IsEmptyMarker(window) || !WindowStatePtr(window)) return proc;
  return GetWindowClassProc(window) == SplitWindClass ? ClassProc(SplitWindClass) : proc;
}

Handle PreparePane(ClassProc proc, WindowRef window) {
  Handle split = GetSplitInfo(window);
  SplitInfo* s = InfoOf(split);
  if (!s || !s->on) return Handle();
  int16_t i = PaneForClass(s, proc);
  if (i < 0 || s->panes[i].prepared) return Handle();
  AdjustWinData(window, s, i);
  s->panes[i].held = 1;
  return split;
}

void UnpreparePane(ClassProc proc, WindowRef window, Handle split) {
  if (split.ref == uint32_t(-1)) split = GetSplitInfo(window);
  SplitInfo* s = InfoOf(split);
  if (!s) return;
  int16_t i = PaneForClass(s, proc);
  if (i < 0) return;
  RestoreWinData(window, s, i);
  if (s->on) win::SetWRefCon(window, s->panes[s->active].record);
}

int16_t ToggleSplit(WindowRef window, int16_t message) {
  gfx::Port saved = gfx::GetPort();
  gfx::SetPort(win::GetWindowPort(window));
  Handle notebook = GetCurrentNoteBook();
  NoteBookRec* nb = NoteBookPtr(notebook);
  Handle split = nb ? Handle(nb->splitRecord) : Handle();
  bool made = false;
  auto fail = [&]() {
    if (made) DeleteSplitInfo(split);
    ev::SysBeep(10);
    gfx::SetPort(saved);
    return int16_t(0);
  };
  if (!nb) return fail();
  if (!InfoOf(split)) {
    split = NewZeroHandle(sizeof(SplitInfo));
    if (!split) return fail();
    made = true;
    ClassProc own = GetWindowClassProc(window);
    ASheetToken front;
    GetFrontSheet(window, &front);
    SplitPane data{}, drawing{};
    if (own && own == DrawWindClassProc()) {
      drawing = SplitPane{};
      drawing.token = front;
      drawing.record = WindowState(window).ref;
      drawing.classProc = ClassProcRef(own);
      if (!FindData(window, notebook, &data)) return fail();
    } else if (own && own == DataClass()) {
      data.token = front;
      data.record = WindowState(window).ref;
      data.classProc = ClassProcRef(own);
      if (!FindChart(notebook, &drawing)) return fail();
    } else {
      return fail();
    }
    if (data.token.id < 0 || drawing.token.id < 0) return fail();
    SplitInfo* s = InfoOf(split);
    s->panes[0] = data;
    s->panes[1] = drawing;
    CalcPaneRects(s, PortBoundsOf(window));
    NoteBookPtr(notebook)->splitRecord = split;
    made = false;
  }
  SplitInfo* s = InfoOf(split);
  if (s->on) {
    if (message != kMsgNewOpened && WindowState(window).ref != s->panes[s->active].record) return fail();
    DeactivateSplit(window, s, s->active);
  } else {
    ActivateSplit(window, split);
  }
  win::InvalWindowRect(window, PortBoundsOf(window));
  SendWindowMessage(window, kMsgSizeStructure, 0);
  gfx::SetPort(saved);
  return 1;
}

namespace {

// A pane told of its structure as a window of its own leaves its record's
// page area with a zero bottom: its scroll bars and page area are set again
// for its pane once the outermost message is done. A pane reached without
// this class on the way (an activation while a modal dialog of a pane's
// click closes) is caught here too.
void MarkLaidOutPanes(SplitInfo* s) {
  if (!s || !s->on) return;
  for (const SplitPane& p : s->panes)
    if (const WStateData* r = RecordOf(p.record))
      if (r->contentRect.bottom == 0 || r->activeRect.bottom == 0) s->needsLayout = 1;
}

}  // namespace

int32_t SplitWindClass(int32_t message, intptr_t object, intptr_t parameter) {
  WindowRef window = WindowRef(object);
  ++splitEntryLevel;
  bool splitOnEntry = GetWindowClassProc(window) == SplitWindClass;
  int32_t result = SplitMessage(window, message, parameter);
  if (Handle split = GetSplitInfo(window)) MarkLaidOutPanes(InfoOf(split));
  if (splitEntryLevel == 1) {
    Handle split = GetSplitInfo(window);
    SplitInfo* s = InfoOf(split);
    if (s && s->on) {
      if (splitOnEntry) SetRecordClass(window, SplitWindClass);
      if (s->needsLayout) {
        s->needsLayout = 0;
        SendToPanes(window, split, kMsgSetScroll, 0, true, false, false);
        if (splitOnEntry) SetRecordClass(window, SplitWindClass);
      }
      if ((s = InfoOf(split)))
        for (SplitPane& p : s->panes)
          if (!p.held) p.prepared = 0;
    }
  }
  --splitEntryLevel;
  return result;
}
