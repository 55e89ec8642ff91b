// Suspend and resume, and the memory warning timer.
#include "app/suspend.h"

#include <vector>

#include "foundation/memreserve.h"
#include "foundation/messages.h"
#include "platform/clock/clock.h"
#include "platform/events/timers.h"
#include "platform/windows/windows.h"
#include "ui/windows/clipboard.h"

// Application events drive one half of this code and a one-second timer the other, with no state
// shared between them. Deactivation runs Suspend, which records the floating windows it hides;
// activation runs Resume, which shows the recorded windows and empties the list. On each tick the
// memory half compares the shortage level with the previous one to decide whether to alert.
int16_t gSuspendEvtReceived = 0;
int16_t startupScript = kScriptUnset;
int16_t currentScript = kScriptUnset;

namespace {

KeyScriptProc gKeyScript = nullptr;
std::vector<WindowRef> gHiddenFloaters;  // hidden by the last suspend

EventLoopTimerRef stMemWarnings_IdleTimer = 0;
int16_t gLastLevel = 0;
uint32_t lastMsg = 0;
bool gWarnedOnce = false;

void MemWarnings_IdleTimer(EventLoopTimerRef, void*) { MemWarnings(); }

}  // namespace

// No desktop here switches keyboards by script: a seam for tests.
void SetKeyScriptProc(KeyScriptProc proc) { gKeyScript = proc; }
bool KeyScriptProcInstalled() { return gKeyScript != nullptr; }

void KeyScript(int16_t script) {
  if (gKeyScript) gKeyScript(script);
}

void Suspend() {
  gSuspendEvtReceived = 1;
  ClipToScrap(true);
  gHiddenFloaters.clear();
  // Only floaters visible now are recorded, so one that was already hidden stays hidden after
  // Resume.
  for (WindowRef w = win::GetNextWindow(0); w; w = win::GetNextWindow(w)) {
    if (win::GetWindowClass(w) == win::kFloatingWindowClass && win::IsWindowVisible(w))
      gHiddenFloaters.push_back(w);
  }
  for (WindowRef w : gHiddenFloaters) win::HideWindow(w);
  if (startupScript != kScriptUnset && startupScript != currentScript) KeyScript(startupScript);
}

void Resume() {
  gSuspendEvtReceived = 0;
  if (currentScript != kScriptUnset && currentScript != startupScript) KeyScript(currentScript);
  // A window may have gone away while hidden, so each saved reference is checked before use.
  for (WindowRef w : gHiddenFloaters)
    if (win::IsValidWindow(w)) win::ShowWindow(w);
  gHiddenFloaters.clear();
  ScrapToClip(true);
}

OSStatus HandleSuspendResumeEvents(ev::EventHandlerCallRef, ev::EventRef event, void*) {
  switch (ev::GetEventKind(event)) {
    case kEventAppDeactivated:
      Suspend();
      return ev::kNoErr;
    case kEventAppActivated:
      Resume();
      return ev::kNoErr;
    default:
      return ev::kEventNotHandledErr;
  }
}

void MemWarnings_Initialize() {
  // A second install would overwrite the only reference to the running timer, and Destroy could
  // then no longer remove it.
  if (stMemWarnings_IdleTimer) return;
  ev::InstallEventLoopTimer(0.0, 1.0, MemWarnings_IdleTimer, nullptr, &stMemWarnings_IdleTimer);
}

void MemWarnings_Destroy() {
  if (stMemWarnings_IdleTimer) ev::RemoveEventLoopTimer(stMemWarnings_IdleTimer);
  stMemWarnings_IdleTimer = 0;
}

void MemWarnings() {
  int16_t level = MemOK();
  // Ticks are unsigned, so the elapsed time survives a wrap: now 5 minus lastMsg 0xFFFFFFFB gives
  // 10.
  uint32_t now = clk::Ticks();
  // The first warning never waits: lastMsg 0 is "never" even in the first
  // ten seconds after start.
  if (level != 0 && level > gLastLevel && (!gWarnedOnce || now - lastMsg > kMemWarningWaitTicks)) {
    OKAlert(level <= 2 ? kMemoryLowMessage : kMemoryVeryLowMessage);
    lastMsg = now;
    gWarnedOnce = true;
  }
  // Stored even when no alert was shown, so a fall re-arms the test: from 0, levels 1, 1, 0, 1
  // rise at the first and last.
  gLastLevel = level;
}

void MemWarnings_Reset() {
  MemWarnings_Destroy();
  gLastLevel = 0;
  lastMsg = 0;
  gWarnedOnce = false;
}
