// The windows' idle timer (see window_idle.h).
#include "ui/windows/window_idle.h"

#include <vector>

#include "platform/controls/controls.h"
#include "platform/events/timers.h"
#include "platform/windows/windows.h"
#include "ui/windows/window_events.h"

namespace {

EventLoopTimerRef gTimer = 0;

void IdleVisibleWindows(EventLoopTimerRef timer, void*) {
  // The windows as they stand: a pane's idle procedure or an idle message
  // may close one, so each is asked again before each call.
  std::vector<WindowRef> windows;
  for (WindowRef w = win::GetNextWindow(0); w; w = win::GetNextWindow(w)) windows.push_back(w);
  const auto shown = [](WindowRef w) { return win::IsValidWindow(w) && win::IsWindowVisible(w); };
  for (WindowRef w : windows) {
    if (shown(w)) ctl::IdleControls(w);
    if (shown(w)) WindowIdleTimer(timer, 0, w);
  }
}

}  // namespace

void StartWindowIdle() {
  if (gTimer) return;
  const EventTime interval = kWindowIdleTicks / 60.0;
  if (ev::InstallEventLoopTimer(interval, interval, IdleVisibleWindows, nullptr, &gTimer) != ev::kNoErr) gTimer = 0;
}

void StopWindowIdle() {
  if (gTimer) ev::RemoveEventLoopTimer(gTimer);
  gTimer = 0;
}
