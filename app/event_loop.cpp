// The main loop and nested loops (see event_loop.h).
#include "app/event_loop.h"

#include "platform/events/timers.h"

namespace {

ev::EventHandlerProc gQuitSpecialEventLoopEventHandlerUPP = nullptr;
FirstIdleProc gFirstIdle = nullptr;

// Runs the first-idle procedure once, at the first turn of the loop that
// finds nothing waiting: a zero-delay timer fires only when the loop asks
// for its next event, after the events posted before the loop began.
void FirstIdleTimer(EventLoopTimerRef timer, void*) {
  ev::RemoveEventLoopTimer(timer);
  if (ev::EventQueueLength() > 0) {
    ev::InstallEventLoopTimer(0, 0, FirstIdleTimer, nullptr, nullptr);
    return;
  }
  FirstIdleProc proc = gFirstIdle;
  gFirstIdle = nullptr;
  if (proc) proc();
}

}  // namespace

void SetFirstIdleProc(FirstIdleProc proc) { gFirstIdle = proc; }

OSStatus QuitSpecialEventLoopEventHandler(ev::EventHandlerCallRef, ev::EventRef event, void* userData) {
  if (userData && ev::GetEventClass(event) == kEventClassSpecialLoop &&
      ev::GetEventKind(event) == kEventSpecialLoopQuit)
    *static_cast<bool*>(userData) = true;
  return ev::kNoErr;
}

void RunApplicationEventLoopWithSpecialEventLoopSupport() {
  if (!gQuitSpecialEventLoopEventHandlerUPP) gQuitSpecialEventLoopEventHandlerUPP = QuitSpecialEventLoopEventHandler;
  if (gFirstIdle) ev::InstallEventLoopTimer(0, 0, FirstIdleTimer, nullptr, nullptr);
  ev::RunApplicationEventLoop();
}

void RunSpecialEventLoopForApplication() {
  if (!gQuitSpecialEventLoopEventHandlerUPP) return;
  bool quit = false;
  static const ev::EventTypeSpec kQuit[] = {{kEventClassSpecialLoop, kEventSpecialLoopQuit}};
  EventHandlerRef handler = 0;
  if (ev::InstallEventHandler(ev::GetApplicationTarget(), gQuitSpecialEventLoopEventHandlerUPP, 1, kQuit,
                              &quit, &handler) != ev::kNoErr)
    return;
  ev::RunLoopUntil(&quit);
  ev::RemoveEventHandler(handler);
}

OSStatus QuitSpecialEventLoop() {
  ev::EventRef e = nullptr;
  OSStatus err = ev::CreateEvent(kEventClassSpecialLoop, kEventSpecialLoopQuit, ev::GetCurrentEventTime(), &e);
  if (err != ev::kNoErr) return err;
  err = ev::PostEvent(e, ev::kPriorityHigh);
  ev::ReleaseEvent(e);
  return err;
}
