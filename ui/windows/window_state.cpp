// The window state record behind a window's reference constant, and the
// services the window kit takes from its neighbours.
#include "ui/windows/window_state.h"

#include "document/notebook_services.h"
#include "foundation/handles.h"
#include "ui/windows/window_services.h"

namespace {

// Finds the state record behind a window and uses the class procedure stored there to send
// messages and to tell window kinds apart. The state readers go through WindowState, which checks
// the window and its reference constant before the constant is used as a handle. A window without
// a usable record therefore has no class procedure and fails each class test here. The neighbour
// services live in one shared copy.
WindowKitServices gServices{};

}  // namespace

void SetWindowKitServices(const WindowKitServices* services) {
  // The struct is copied, so the caller's own may go away; null clears every service.
  gServices = services ? *services : WindowKitServices{};
}

const WindowKitServices& WindowKit() { return gServices; }

Handle WindowState(WindowRef window) {
  if (!window || !win::IsValidWindow(window)) return nullptr;
  // The constant can be a plain number: TGetNewWindow first stores the template's refCon there.
  Handle h(win::GetWRefCon(window));
  if (!IsValidHdl(h) || mem::GetSize(h) < int32_t(sizeof(WStateData))) return nullptr;
  return h;
}

WStateData* WindowStatePtr(WindowRef window) {
  Handle h = WindowState(window);
  return h ? reinterpret_cast<WStateData*>(*h) : nullptr;
}

ProcRef ClassProcRef(ClassProc proc) { return procs::RefOf(proc); }

ClassProc ClassProcOf(ProcRef ref) { return procs::Get<int32_t(int32_t, intptr_t, intptr_t)>(ref); }

ClassProc GetWindowClassProc(WindowRef window) {
  WStateData* s = WindowStatePtr(window);
  return s ? ClassProcOf(s->classProc) : nullptr;
}

void SetWindowClassProc(WindowRef window, ClassProc proc) {
  if (WStateData* s = WindowStatePtr(window)) s->classProc = ClassProcRef(proc);
}

int16_t SendWindowMessage(WindowRef window, int16_t message, intptr_t parameter) {
  return QPSendMessage(GetWindowClassProc(window), message, intptr_t(window), parameter);
}

namespace {

bool HasClass(WindowRef window, ClassProc proc) {
  // Without the test of proc, an unset class would equal the null that GetWindowClassProc returns
  // for a window lacking one.
  return proc && WindowState(window) && GetWindowClassProc(window) == proc;
}

}  // namespace

bool IsDataWindow(WindowRef window) {
  const NotebookServices& ns = NotebookServicesNow();
  return CallNotebookOr(HasClass(window, ns.dataWindClass), &NotebookServices::isDataWindow, window);
}

bool IsDrawingWindow(WindowRef window) {
  const NotebookServices& ns = NotebookServicesNow();
  return CallNotebookOr(HasClass(window, ns.drawWindClass), &NotebookServices::isDrawWindow, window);
}

bool IsOutlinerWindow(WindowRef window) { return HasClass(window, NotebookServicesNow().outlinerClass); }
bool IsTextWindow(WindowRef window) { return HasClass(window, NotebookServicesNow().textWindClass); }
bool IsSorterWindow(WindowRef window) { return HasClass(window, NotebookServicesNow().sorterClass); }
bool IsSlideWindow(WindowRef window) { return HasClass(window, NotebookServicesNow().slideClass); }
