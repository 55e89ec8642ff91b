// The split document window (see split_window.h).
#include "drawing/window/split_window.h"

#include <algorithm>
#include <cstring>

#include "document/files/doc_list.h"
#include "document/notebook.h"
#include "document/notebook_services.h"
#include "document/sheet/sheet_display.h"
#include "foundation/handles.h"
#include "platform/events/input.h"
#include "platform/graphics/port.h"
#include "platform/graphics/quickdraw.h"
#include "ui/windows/window_state.h"

namespace {

ClassProc gDrawClass = nullptr;

SplitInfo* InfoOf(Handle split) {
  if (!IsValidHdl(split) || mem::GetSize(split) < int32_t(sizeof(SplitInfo))) return nullptr;
  return reinterpret_cast<SplitInfo*>(*split);
}

bool IsEmptyMarker(WindowRef window) { return window == 0 || window == kNoWindowState; }

ClassProc DataClass() { return NotebookServicesNow().dataWindClass; }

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

// Ends the split keeping the pane: its record takes its class back and
// becomes the window's reference constant.
void DeactivateSplit(WindowRef window, SplitInfo* s, int16_t keep) {
  MakePaneActive(s, keep);
  s->on = 0;
  s->needsLayout = 1;
  for (SplitPane& p : s->panes) {
    Handle record(p.record);
    if (IsValidHdl(record) && mem::GetSize(record) >= int32_t(sizeof(WStateData))) {
      WStateData* r = reinterpret_cast<WStateData*>(*record);
      if (ClassProcOf(r->classProc) == SplitWindClass) r->classProc = p.classProc;
    }
  }
  win::SetWRefCon(window, s->panes[0].record);
}

// Sends the message to the active pane with its record and class in place.
int16_t ToActivePane(WindowRef window, SplitInfo* s, int16_t message, intptr_t parameter) {
  SplitPane pane = s->panes[s->active];
  ClassProc proc = ClassProcOf(pane.classProc);
  if (!proc) return 0;
  win::SetWRefCon(window, pane.record);
  WStateData* r = WindowStatePtr(window);
  ProcRef before = r ? r->classProc : 0;
  if (r) r->classProc = pane.classProc;
  int16_t result = QPSendMessage(proc, message, intptr_t(window), parameter);
  if ((r = WindowStatePtr(window)) && ClassProcOf(before) == SplitWindClass) r->classProc = before;
  return result;
}

int16_t CheckForSplitProc(WindowRef window, ClassProc* out) {
  Handle split = GetSplitInfo(window);
  SplitInfo* s = InfoOf(split);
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

// The separator follows the mouse while the button is down; then the drop.
int16_t DragSeparator(WindowRef window, Handle split, int16_t pane, Rect strip) {
  Point start;
  ev::GetGlobalMouse(&start);
  Point last = start;
  while (ev::StillDown()) ev::GetGlobalMouse(&last);
  Rect bounds = win::GetWindowPortBounds(window);
  Rect area = SplitArea(bounds);
  Point local = win::GlobalToLocal(window, last);
  if (local.v < area.top || local.v >= area.bottom || last.h == start.h) return 0;
  return DropSeparator(window, split, pane, int16_t(strip.left + (last.h - start.h)));
}

}  // namespace

ClassProc DrawWindClassProc() { return gDrawClass; }
void SetSplitDrawClass(ClassProc proc) { gDrawClass = proc; }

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
  Rect area = SplitArea(win::GetWindowPortBounds(window));
  int16_t data = PaneOfKind(s, false), drawing = PaneOfKind(s, true);
  if (data < 0 || drawing < 0) return 0;
  int16_t right = int16_t(left + kSeparatorWidth);
  if (left >= area.left && right <= area.right) {
    int16_t before = s->panes[data].rect.right;
    s->panes[data].rect.right = left;
    s->panes[drawing].rect.left = right;
    s->needsLayout = 1;
    for (SplitPane& p : s->panes) {
      Handle record(p.record);
      if (IsValidHdl(record) && mem::GetSize(record) >= int32_t(sizeof(WStateData))) {
        WStateData* r = reinterpret_cast<WStateData*>(*record);
        r->flags |= 0x20000;
        r->contentRect.right = area.right;
      }
    }
    win::InvalWindowRect(window, Rect{area.top, std::min(before, left), area.bottom, area.right});
    return 1;
  }
  // Past an edge: the pane the separator moved away from stays.
  DeactivateSplit(window, s, left >= area.right - kSeparatorWidth ? data : drawing);
  if (ClassProc proc = ClassProcOf(s->panes[0].classProc)) QPSendMessage(proc, kMsgSizeStructure, intptr_t(window), 0);
  win::InvalWindowRect(window, win::GetWindowPortBounds(window));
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
  return proc == SplitWindClass && SuperClass(window) == DataClass() && DataClass();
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
  s->panes[i].prepared = s->panes[i].held = 1;
  s->preparedWindow = window;
  win::SetWRefCon(window, s->panes[i].record);
  if (WStateData* r = WindowStatePtr(window)) r->classProc = s->panes[i].classProc;
  return split;
}

void UnpreparePane(ClassProc proc, WindowRef window, Handle split) {
  if (split.ref == uint32_t(-1)) split = GetSplitInfo(window);
  SplitInfo* s = InfoOf(split);
  if (!s) return;
  int16_t i = PaneForClass(s, proc);
  if (i < 0 || !s->panes[i].prepared || s->preparedWindow != window) return;
  s->panes[i].prepared = s->panes[i].held = 0;
  if (s->on && WindowState(window).ref == s->panes[i].record)
    if (WStateData* r = WindowStatePtr(window)) r->classProc = ClassProcRef(SplitWindClass);
  win::SetWRefCon(window, s->panes[s->active].record);
}

int32_t SplitWindClass(int32_t message, intptr_t object, intptr_t parameter) {
  WindowRef window = WindowRef(object);
  if (message == kMsgCheckForSplit) return CheckForSplitProc(window, reinterpret_cast<ClassProc*>(parameter));
  Handle split = GetSplitInfo(window);
  SplitInfo* s = InfoOf(split);
  if (!s) return 0;
  switch (message) {
    case kMsgAboutToChangeSize: return 1;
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
    case kMsgClick:
    case kMsgContentClick: {
      auto* click = reinterpret_cast<WindowClickParams*>(parameter);
      Rect strip;
      Point local = click ? click->where : Point{0, 0};
      if (message == kMsgClick) local = win::GlobalToLocal(window, local);
      int16_t pane = WhichHSeparator(s, win::GetWindowPortBounds(window), local, &strip);
      if (pane >= 0) return DragSeparator(window, split, pane, strip) >= 0 ? 1 : 0;
      return ToActivePane(window, s, int16_t(message), parameter);
    }
    case kMsgSizeStructure: {
      CalcPaneRects(s, win::GetWindowPortBounds(window));
      return ToActivePane(window, s, int16_t(message), parameter);
    }
    default:
      return ToActivePane(window, s, int16_t(message), parameter);
  }
}
