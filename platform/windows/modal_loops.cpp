// Application-modal loops (windows.h) and their ending from outside
// (modal_loops.h). The loops nest; each one runs the event loop until its
// flag is set. Routing refuses clicks outside the innermost one's window
// (window_events.cpp) and the window order keeps that window in front
// (window_order.cpp), both through GetModalWindow.
#include "platform/windows/modal_loops.h"

#include <list>

#include "platform/windows/window_internal.h"

namespace win {
namespace {

struct ModalLoop {
  WindowRef window;
  bool quit;
  bool cancelled;
};
std::list<ModalLoop>& ModalLoops() {
  static std::list<ModalLoop> loops;
  return loops;
}

}  // namespace

OSStatus RunAppModalLoopForWindow(WindowRef w) {
  if (!IsValidWindow(w)) return ev::kParamErr;
  ModalLoops().push_back(ModalLoop{w, false, false});
  ModalLoop& loop = ModalLoops().back();
  OSStatus r = ev::RunLoopUntil(&loop.quit);
  if (loop.cancelled) r = kModalLoopCancelledErr;
  ModalLoops().pop_back();
  return r;
}

OSStatus QuitAppModalLoopForWindow(WindowRef w) {
  for (auto it = ModalLoops().rbegin(); it != ModalLoops().rend(); ++it) {
    if (it->window == w && !it->quit) {
      it->quit = true;
      return ev::kNoErr;
    }
  }
  return ev::kParamErr;
}

WindowRef GetModalWindow() {
  for (auto it = ModalLoops().rbegin(); it != ModalLoops().rend(); ++it)
    if (!it->quit) return it->window;
  return 0;
}

void CancelModalLoops() {
  for (ModalLoop& loop : ModalLoops()) {
    if (!loop.quit) loop.cancelled = true;
    loop.quit = true;
  }
}

bool InModalLoop() { return !ModalLoops().empty(); }

}  // namespace win
