// The controls' idle timer (see control_idle.h).
#include "ui/windows/control_idle.h"

#include <vector>

#include "platform/controls/controls.h"
#include "platform/events/timers.h"
#include "platform/windows/windows.h"

namespace {

EventLoopTimerRef gTimer = 0;

void IdleVisibleWindows(EventLoopTimerRef, void*) {
  // The windows as they stand: a pane's idle procedure may close one.
  std::vector<WindowRef> windows;
  for (WindowRef w = win::GetNextWindow(0); w; w = win::GetNextWindow(w)) windows.push_back(w);
  for (WindowRef w : windows)
    if (win::IsValidWindow(w) && win::IsWindowVisible(w)) ctl::IdleControls(w);
}

}  // namespace

void StartControlIdle() {
  if (gTimer) return;
  const EventTime interval = kControlIdleTicks / 60.0;
  if (ev::InstallEventLoopTimer(interval, interval, IdleVisibleWindows, nullptr, &gTimer) != ev::kNoErr) gTimer = 0;
}

void StopControlIdle() {
  if (gTimer) ev::RemoveEventLoopTimer(gTimer);
  gTimer = 0;
}
