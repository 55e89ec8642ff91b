// The panes of a split window (see split_panes.h).
#include "drawing/window/split_panes.h"

#include <algorithm>

#include "document/notebook.h"
#include "document/notebook_services.h"
#include "drawing/window/drawing_class.h"
#include "drawkit/large_coords.h"
#include "foundation/handles.h"
#include "ui/windows/doc_list.h"
#include "ui/windows/window_services.h"
#include "ui/windows/window_state.h"

// Lets the two panes of a split window take turns as the window's own state. SwapPaneIn installs a
// pane's record, class, content rectangle and origin and remembers the old values in the pane;
// SwapPaneOut puts them back. PreparePane and UnpreparePane wrap that pair for callers, who must
// match them, and the queries find out which class a window or pane stands for. Both panes live in
// the SplitInfo record reached through the window's notebook.
int16_t splitEntryLevel = 0;

namespace {

bool IsEmptyMarker(WindowRef window) { return window == 0 || window == kNoWindowState; }

}  // namespace

// Checks the size before the cast. The result points into the handle's block, so fetch it again
// after anything that may move memory.
SplitInfo* SplitInfoOf(Handle split) {
  if (!IsValidHdl(split) || mem::GetSize(split) < int32_t(sizeof(SplitInfo))) return nullptr;
  return reinterpret_cast<SplitInfo*>(*split);
}

ClassProc DataPaneClass() { return NotebookServicesNow().dataWindClass; }

WStateData* PaneRecordOf(uint32_t ref) {
  Handle h(ref);
  if (!IsValidHdl(h) || mem::GetSize(h) < int32_t(sizeof(WStateData))) return nullptr;
  return reinterpret_cast<WStateData*>(*h);
}

int16_t PaneOfKind(const SplitInfo* s, bool drawing) {
  return PaneForClass(s, drawing ? DrawWindClassProc() : DataPaneClass());
}

// The state record identifies a pane exactly; the class is only the fallback when neither record
// matches.
int16_t PaneForWindow(const SplitInfo* s, WindowRef window) {
  Handle state = WindowState(window);
  for (int16_t i = 0; i < 2; ++i)
    if (state && s->panes[i].record == state.ref) return i;
  return PaneForClass(s, GetWindowClassProc(window));
}

// Intersects in place; rectangles that do not meet leave an inverted one.
void ShrinkRect(Rect* r, const Rect& bound) {
  r->top = std::max(r->top, bound.top);
  r->left = std::max(r->left, bound.left);
  r->bottom = std::min(r->bottom, bound.bottom);
  r->right = std::min(r->right, bound.right);
}

void SwapPaneIn(WindowRef window, SplitInfo* s, int16_t i) {
  SplitPane& p = s->panes[i];
  // A second swap would overwrite the saved values with the pane's own, so a prepared pane is left
  // alone.
  if (p.prepared) return;
  p.prepared = p.classSwapped = p.rectsSwapped = p.originSwapped = 1;
  p.held = 0;
  p.level = splitEntryLevel;
  s->preparedWindow = window;
  // Must come first: the WindowStatePtr calls below then reach the pane's record.
  win::SetWRefCon(window, p.record);
  WStateData* r = WindowStatePtr(window);
  if (!r) return;
  p.savedClass = r->classProc;
  r->classProc = p.classProc;
  p.savedContent = r->contentRect;
  // Headers take room at the top and left only: a pane top of 200 with a top header of 15 limits
  // the content to start at 215.
  Rect bound{int16_t(p.rect.top + r->topHeader), int16_t(p.rect.left + r->leftHeader), p.rect.bottom, p.rect.right};
  ShrinkRect(&r->contentRect, bound);
  // Kept so that SwapPaneOut can tell whether the pane changed its rectangle meanwhile.
  p.paneContent = r->contentRect;
  // Both shifts are converted before the origin is changed, so the second is not affected by the
  // first.
  p.shiftV = QDtoLCS(window, p.rect.top);
  p.shiftH = QDtoLCS(window, p.rect.left);
  if ((r = WindowStatePtr(window))) {
    r->originV -= p.shiftV;
    r->originH -= p.shiftH;
  }
}

void SwapPaneOut(WindowRef window, SplitInfo* s, int16_t i) {
  SplitPane& p = s->panes[i];
  if (!p.prepared || s->preparedWindow != window) return;
  WStateData* r = WindowStatePtr(window);
  // Values go back only into the pane's own record or one with the pane's class.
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
      // Adds the shift back, not a saved origin, so scrolling survives: 1000 less 300 is 700,
      // scrolled to 750 it returns as 1050.
      r->originV += p.shiftV;
      r->originH += p.shiftH;
    }
  }
  p.prepared = p.classSwapped = p.rectsSwapped = p.originSwapped = p.held = 0;
}

// Answers 1 with the active pane's class for a split window, or with the window's own class while
// it is that of a pane. Otherwise it is 0 with the own class; out may be null.
int16_t CheckForSplitProc(WindowRef window, ClassProc* out) {
  SplitInfo* s = SplitInfoOf(GetSplitInfo(window));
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

// Goes from the window's state through its document entry to the notebook, giving an empty handle
// if a link is missing. The on flag is left for callers to test.
Handle GetSplitInfo(WindowRef window) {
  WStateData* s = IsEmptyMarker(window) ? nullptr : WindowStatePtr(window);
  if (!s) return Handle();
  DocListEntry* e = DocEntryAt(s->docIndex);
  NoteBookRec* nb = e ? NoteBookPtr(Handle(e->notebook)) : nullptr;
  if (!nb || !SplitInfoOf(nb->splitRecord)) return Handle();
  return nb->splitRecord;
}

bool IsWindowSplit(WindowRef window) { return CheckForSplitProc(window, nullptr) != 0; }

// A null class never matches, so an unset class cannot select a pane.
int16_t PaneForClass(const SplitInfo* s, ClassProc proc) {
  if (!s || !proc) return -1;
  for (int16_t i = 0; i < 2; ++i)
    if (ClassProcOf(s->panes[i].classProc) == proc) return i;
  return -1;
}

int16_t GetSplitPaneRect(WindowRef window, bool drawingPane, Rect* out) {
  SplitInfo* s = SplitInfoOf(GetSplitInfo(window));
  if (!s || !s->on) return 0;
  int16_t i = PaneOfKind(s, drawingPane);
  if (i < 0) return 0;
  if (out) *out = s->panes[i].rect;
  return 1;
}

ClassProc InactivePaneAt(WindowRef window, Point local) {
  const SplitInfo* s = SplitInfoOf(GetSplitInfo(window));
  if (!s || !s->on) return nullptr;
  for (int16_t i = 0; i < 2; ++i) {
    const Rect& r = s->panes[i].rect;
    // Top and left edges are inside, bottom and right outside, so a point on a shared edge belongs
    // to one pane only.
    if (i != s->active && local.v >= r.top && local.v < r.bottom && local.h >= r.left && local.h < r.right)
      return ClassProcOf(s->panes[i].classProc);
  }
  return nullptr;
}

ClassProc SuperClass(WindowRef window) {
  SplitInfo* s = SplitInfoOf(GetSplitInfo(window));
  if (!s) return nullptr;
  int16_t i = PaneForWindow(s, window);
  return i >= 0 ? ClassProcOf(s->panes[i].classProc) : nullptr;
}

bool IsDrawWindow(WindowRef window) {
  if (IsEmptyMarker(window) || !WindowStatePtr(window)) return false;
  ClassProc proc = GetWindowClassProc(window);
  const NotebookServices& n = NotebookServicesNow();
  auto drawing = [&](ClassProc p) {
    // The null test keeps unset service classes from matching a missing class.
    return p && (p == DrawWindClassProc() || p == n.drawWindClass || p == n.backgroundWindClass ||
                 p == n.templateWindClass);
  };
  if (drawing(proc)) return true;
  return proc == SplitWindClass && drawing(SuperClass(window));
}

bool DataWindowThroughSplit(WindowRef window) {
  if (IsEmptyMarker(window) || !WindowStatePtr(window)) return false;
  ClassProc proc = GetWindowClassProc(window);
  if (proc && proc == DataPaneClass()) return true;
  // DataPaneClass is tested first, because SuperClass may answer null and two nulls would compare
  // equal.
  return proc == SplitWindClass && DataPaneClass() && SuperClass(window) == DataPaneClass();
}

// Redirects a message meant for a pane class to the split class; while a pane is swapped in, the
// window has the pane's class and proc is kept.
ClassProc ChangeClassIfSplit(WindowRef window, ClassProc proc) {
  if (IsEmptyMarker(window) || !WindowStatePtr(window)) return proc;
  return GetWindowClassProc(window) == SplitWindClass ? ClassProc(SplitWindClass) : proc;
}

// An empty result means this call swapped nothing in, also when the pane was already prepared, so
// a nested caller does not own the swap.
Handle PreparePane(ClassProc proc, WindowRef window) {
  Handle split = GetSplitInfo(window);
  SplitInfo* s = SplitInfoOf(split);
  if (!s || !s->on) return Handle();
  int16_t i = PaneForClass(s, proc);
  if (i < 0 || s->panes[i].prepared) return Handle();
  SwapPaneIn(window, s, i);
  // Set after the swap, which clears it.
  s->panes[i].held = 1;
  return split;
}

void UnpreparePane(ClassProc proc, WindowRef window, Handle split) {
  // A reference of -1 asks for the window's current split record to be looked up.
  if (split.ref == uint32_t(-1)) split = GetSplitInfo(window);
  SplitInfo* s = SplitInfoOf(split);
  if (!s) return;
  int16_t i = PaneForClass(s, proc);
  if (i < 0) return;
  SwapPaneOut(window, s, i);
  // Follows the swap out, which needs the pane's record still installed; afterwards the window is
  // back on the active pane.
  if (s->on) win::SetWRefCon(window, s->panes[s->active].record);
}

