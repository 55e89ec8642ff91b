// The window table: creating and disposing of windows, and their properties.
#include <algorithm>
#include <vector>

#include "platform/memory/ref_table.h"
#include "platform/windows/window_internal.h"

namespace win {

namespace {

// Window references lie below the memory layer's handles (0x40000000 on), so
// a window is never taken for a handle.
mem::RefTable<WindowRec>& Table() {
  // Built on the first call, so code running during static initialization can already use it.
  static mem::RefTable<WindowRec> t(0x20);
  return t;
}

// Makes both kinds of window; a null def means a standard one. The result is set to 0 before the
// other checks, so a failed call leaves no stale reference behind.
OSStatus MakeWindow(WindowDefProc def, WindowClass cls, uint32_t attributes, const Rect& bounds,
                    WindowRef* outWindow) {
  if (!outWindow) return ev::kParamErr;
  *outWindow = 0;
  if (bounds.right < bounds.left || bounds.bottom < bounds.top) return ev::kParamErr;
  InitWindowServer();
  WindowRec r;
  r.cls = cls;
  r.attributes = attributes;
  r.def = def;
  r.content = bounds;
  int width = std::max(1, bounds.right - bounds.left), height = std::max(1, bounds.bottom - bounds.top);
  // The port is made first because it can fail: at this point there are no regions or targets to
  // give back.
  r.port = gfx::NewWindowPort(width, height);
  if (!r.port) return ev::kMemFullErr;
  r.update = gfx::NewRgn();
  r.visRgn = gfx::NewRgn();
  // The content target is built on the window's target, which is built on the application's, so
  // this order is needed. DisposeWindow takes the two down in reverse.
  r.target = ev::NewTarget(ev::GetApplicationTarget());
  r.contentTarget = ev::NewTarget(r.target);
  WindowRef w = Table().Add(r);
  // The handler gets the reference and not a pointer to the record, so it can be installed only
  // after Add has produced w.
  ev::SetStandardHandler(r.target, WindowStandardHandler, reinterpret_cast<void*>(uintptr_t(w)));
  // A hidden window goes in front of its layer, as new windows are made.
  auto& order = Order();
  // Higher layers are passed over, keeping the list sorted by layer as InsertAtFrontOfLayer
  // expects.
  auto it = order.begin();
  while (it != order.end() && LayerOf(Get(*it)->cls) > LayerOf(cls)) ++it;
  order.insert(it, w);
  WindowsChanged();
  *outWindow = w;
  return ev::kNoErr;
}

}  // namespace

// Look the record up again after calls that can run handlers or procedures, since those may
// dispose of the window.
WindowRec* Get(WindowRef w) { return Table().Get(w); }

// Holds live windows only: DisposeWindow takes a reference out before removing its record. Loops
// over the list rely on that and use Get's result without a null test.
std::vector<WindowRef>& Order() {
  static std::vector<WindowRef> order;
  return order;
}

// A higher number lies nearer the front. Classes not named here fall into the document layer.
int LayerOf(WindowClass cls) {
  switch (cls) {
    case kToolbarWindowClass:
      return 1;
    case kFloatingWindowClass:
    case kUtilityWindowClass:
      return 2;
    case kAlertWindowClass:
    case kMovableAlertWindowClass:
    case kModalWindowClass:
    case kMovableModalWindowClass:
      return 3;
    default:
      return 0;
  }
}

// These layers are passed over when the active window is chosen; layer 3 is not.
bool IsFloatingLayer(WindowClass cls) { return LayerOf(cls) == 1 || LayerOf(cls) == 2; }

OSStatus CreateNewWindow(WindowClass cls, uint32_t attributes, const Rect& contentBounds, WindowRef* outWindow) {
  return MakeWindow(nullptr, cls, attributes, contentBounds, outWindow);
}

OSStatus CreateCustomWindow(WindowDefProc def, WindowClass cls, uint32_t attributes, const Rect& bounds,
                            WindowRef* outWindow) {
  // Without this test a null def would quietly produce a standard window.
  if (!def) return ev::kParamErr;
  return MakeWindow(def, cls, attributes, bounds, outWindow);
}

namespace {
WindowDisposeProc gDisposeProc = nullptr;
std::vector<WindowDisposeProc>& GoneProcs() {
  static std::vector<WindowDisposeProc> procs;
  return procs;
}
}  // namespace

void SetWindowDisposeProc(WindowDisposeProc proc) { gDisposeProc = proc; }
bool WindowDisposeProcInstalled() { return gDisposeProc != nullptr; }

// Null and already registered procedures are ignored, so registering twice still gives one call
// per disposal.
void AddWindowGoneProc(WindowDisposeProc proc) {
  auto& procs = GoneProcs();
  if (proc && std::find(procs.begin(), procs.end(), proc) == procs.end()) procs.push_back(proc);
}

void DisposeWindow(WindowRef w) {
  WindowRec* r = Get(w);
  if (!r) return;
  // Runs while the window is still complete, so the procedure can read its properties. It may
  // dispose of the window itself, which is why the window is checked again before each further
  // step.
  if (gDisposeProc) gDisposeProc(w);
  for (WindowDisposeProc proc : GoneProcs())
    if (Get(w)) proc(w);
  r = Get(w);
  if (!r) return;
  // Hiding first lets WindowsChanged move activation on and mark what the window covered for
  // update while its record still exists.
  if (r->visible) HideWindow(w);
  ForgetWindow(w);
  r = Get(w);
  gfx::DisposePort(r->port);
  gfx::DisposeRgn(r->update);
  gfx::DisposeRgn(r->visRgn);
  ev::DisposeTarget(r->contentTarget);
  ev::DisposeTarget(r->target);
  // Comes after ForgetWindow, because a listed reference without a record would break the loops
  // over Order.
  Table().Remove(w);
  WindowsChanged();
}

bool IsValidWindow(WindowRef w) { return Get(w) != nullptr; }

WindowClass GetWindowClass(WindowRef w) {
  WindowRec* r = Get(w);
  return r ? r->cls : WindowClass(0);
}

uint32_t GetWindowAttributes(WindowRef w) {
  WindowRec* r = Get(w);
  return r ? r->attributes : 0;
}

OSStatus ChangeWindowAttributes(WindowRef w, uint32_t setThese, uint32_t clearThese) {
  WindowRec* r = Get(w);
  if (!r) return ev::kParamErr;
  // Clearing is applied last, so a bit in both masks ends up clear: attributes 4 with set 3 and
  // clear 1 give 6.
  r->attributes = (r->attributes | setThese) & ~clearThese;
  WindowsChanged();  // the title bar may have come or gone
  return ev::kNoErr;
}

void SetWindowKind(WindowRef w, int16_t kind) {
  if (WindowRec* r = Get(w)) r->kind = kind;
}
int16_t GetWindowKind(WindowRef w) {
  WindowRec* r = Get(w);
  return r ? r->kind : 0;
}
void SetWRefCon(WindowRef w, uint32_t refCon) {
  if (WindowRec* r = Get(w)) r->refCon = refCon;
}
uint32_t GetWRefCon(WindowRef w) {
  WindowRec* r = Get(w);
  return r ? r->refCon : 0;
}
void SetWindowTitle(WindowRef w, const std::string& utf8) {
  if (WindowRec* r = Get(w)) r->title = utf8;
}
std::string GetWindowTitle(WindowRef w) {
  WindowRec* r = Get(w);
  return r ? r->title : std::string();
}
void SetWindowModified(WindowRef w, bool modified) {
  if (WindowRec* r = Get(w)) r->modified = modified;
}
bool IsWindowModified(WindowRef w) {
  WindowRec* r = Get(w);
  return r && r->modified;
}
void SetWindowActivationScope(WindowRef w, ActivationScope scope) {
  if (WindowRec* r = Get(w)) r->scope = scope;
}
// An unknown window reports none, whereas a new window starts with kActivationScopeAll.
ActivationScope GetWindowActivationScope(WindowRef w) {
  WindowRec* r = Get(w);
  return r ? r->scope : kActivationScopeNone;
}
gfx::Port GetWindowPort(WindowRef w) {
  WindowRec* r = Get(w);
  return r ? r->port : gfx::Port(nullptr);
}
EventTargetRef GetWindowEventTarget(WindowRef w) {
  WindowRec* r = Get(w);
  return r ? r->target : 0;
}
EventTargetRef GetWindowContentTarget(WindowRef w) {
  WindowRec* r = Get(w);
  return r ? r->contentTarget : 0;
}

OSStatus SetWindowBackingScale(WindowRef w, int scale) {
  WindowRec* r = Get(w);
  if (!r || (scale != 1 && scale != 2)) return ev::kParamErr;
  if (scale == r->scale) return ev::kNoErr;
  // The record takes the new scale only after the port has accepted it, so after a failure both
  // keep the old one.
  if (!gfx::SetPortBackingScale(r->port, scale)) return ev::kMemFullErr;
  r->scale = scale;
  return ev::kNoErr;
}

// An unknown window reports 1, the scale a new window starts with, so callers can multiply by the
// result without a test.
int GetWindowBackingScale(WindowRef w) {
  WindowRec* r = Get(w);
  return r ? r->scale : 1;
}

WindowRef GetWindowFromPort(gfx::Port port) {
  // A null port belongs to no window, so the search is skipped. Otherwise hidden windows are
  // searched too.
  if (!port) return 0;
  for (WindowRef w : Order())
    if (Get(w)->port == port) return w;
  return 0;
}

}  // namespace win
