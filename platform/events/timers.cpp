// Event-loop timers: a table of timers with their next firing times.
#include "platform/events/timers.h"

#include <cmath>

#include "platform/events/event_clock.h"
#include "platform/events/event_internal.h"

namespace ev {

namespace {

struct Timer {
  EventTime next = 0;      // negative: will not fire (a one-shot that fired)
  EventTime interval = 0;  // 0: one-shot
  EventLoopTimerProc proc = nullptr;
  void* userData = nullptr;
};

mem::RefTable<Timer>& Timers() {
  static mem::RefTable<Timer> t(0x13);
  return t;
}

}  // namespace

OSStatus InstallEventLoopTimer(EventTime fireDelay, EventTime interval, EventLoopTimerProc proc,
                               void* userData, EventLoopTimerRef* outTimer) {
  if (!proc || interval < 0) return kParamErr;
  Timer t;
  t.next = clock::Now() + (fireDelay > 0 ? fireDelay : 0);
  t.interval = interval;
  t.proc = proc;
  t.userData = userData;
  EventLoopTimerRef ref = Timers().Add(t);
  if (outTimer) *outTimer = ref;
  return kNoErr;
}

OSStatus RemoveEventLoopTimer(EventLoopTimerRef timer) {
  if (!Timers().Get(timer)) return kEventTimerInvalidErr;
  Timers().Remove(timer);
  return kNoErr;
}

OSStatus SetEventLoopTimerNextFireTime(EventLoopTimerRef timer, EventTime delay) {
  Timer* t = Timers().Get(timer);
  if (!t) return kEventTimerInvalidErr;
  t->next = clock::Now() + (delay > 0 ? delay : 0);
  return kNoErr;
}

bool IsValidTimer(EventLoopTimerRef timer) { return Timers().Get(timer) != nullptr; }

EventTime NextTimerFiring() {
  EventTime best = -1;
  Timers().ForEach([&](EventLoopTimerRef, const Timer& t) {
    if (t.next >= 0 && (best < 0 || t.next < best)) best = t.next;
  });
  return best;
}

bool FireDueTimers() {
  bool fired = false;
  EventTime now = clock::Now();
  // Collect first: a firing timer may install or remove timers.
  std::vector<EventLoopTimerRef> due;
  Timers().ForEach([&](EventLoopTimerRef ref, const Timer& t) {
    if (t.next >= 0 && t.next <= now) due.push_back(ref);
  });
  for (EventLoopTimerRef ref : due) {
    Timer* t = Timers().Get(ref);
    if (!t || t->next < 0 || t->next > now) continue;
    if (t->interval > 0) {
      double missed = std::floor((now - t->next) / t->interval);
      t->next += (missed + 1) * t->interval;
    } else {
      t->next = -1;
    }
    EventLoopTimerProc proc = t->proc;
    void* data = t->userData;
    proc(ref, data);
    fired = true;
  }
  return fired;
}

}  // namespace ev
