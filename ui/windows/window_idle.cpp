// The windows' idle timer (see window_idle.h).
#include "ui/windows/window_idle.h"

#include <vector>

#include "platform/events/timers.h"
#include "platform/windows/windows.h"
#include "ui/windows/window_events.h"

namespace {

EventLoopTimerRef gTimer = 0;

void IdleVisibleWindows(EventLoopTimerRef timer, void*) {
  // The windows as they stand: an idle message may close one.
  std::vector<WindowRef> windows;
  for (WindowRef w = win::GetNextWindow(0); w; w = win::GetNextWindow(w)) windows.push_back(w);
  for (WindowRef w : windows)
    if (win::IsValidWindow(w) && win::IsWindowVisible(w)) WindowIdleTimer(timer, 0, w);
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
