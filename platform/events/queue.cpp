// The main event queue, receiving with a timeout, and the event loops.
//
// Receiving runs due timers first, then takes the first matching queued
// event. When none is queued it asks the window server for an update event
// (updates come after every other event), then waits: for the backend's event
// source, for the next timer, or for the timeout. A headless run with nothing
// queued, no timer and no source has nothing to wait for: the receive answers
// "timed out" at once and the loops end, instead of blocking for ever.
#include <deque>

#include "platform/events/event_clock.h"
#include "platform/events/event_internal.h"

namespace ev {

namespace {

struct Queued {
  EventRef event;
  EventPriority priority;
};

// The queue holds a reference to each event in it; events still waiting
// when the program ends are released with it.
struct EventQueue : std::deque<Queued> {
  ~EventQueue() {
    for (const Queued& q : *this) ReleaseEvent(q.event);
  }
};

std::deque<Queued>& Queue() {
  static EventQueue q;
  return q;
}

EventSourceProc gSource = nullptr;
UpdateSourceProc gUpdateSource = nullptr;

// Quit flags of the running loops, innermost last.
std::vector<const bool*>& RunningLoops() {
  static std::vector<const bool*> loops;
  return loops;
}
bool gAppQuit = false;
int gAppLoopDepth = 0;

bool AnyLoopQuitting() {
  for (const bool* f : RunningLoops())
    if (*f) return true;
  return false;
}

void TakeFromQueue(std::deque<Queued>::iterator it) {
  it->event->queued = false;
  Queue().erase(it);
}

}  // namespace

OSStatus PostEvent(EventRef event, EventPriority priority) {
  if (!event) return kParamErr;
  if (event->queued) return kEventAlreadyPostedErr;
  auto& q = Queue();
  auto it = q.begin();
  while (it != q.end() && it->priority >= priority) ++it;
  q.insert(it, Queued{RetainEvent(event), priority});
  event->queued = true;
  return kNoErr;
}

void FlushEventsMatching(uint32_t typeCount, const EventTypeSpec* types) {
  auto& q = Queue();
  for (auto it = q.begin(); it != q.end();) {
    if (Matches(it->event, typeCount, types)) {
      EventRef e = it->event;
      TakeFromQueue(it);
      ReleaseEvent(e);
      it = q.begin();  // the queue changed; start again
    } else {
      ++it;
    }
  }
}

void FlushEventQueue() { FlushEventsMatching(0, nullptr); }

uint32_t EventQueueLength() { return uint32_t(Queue().size()); }

EventRef FindQueuedEvent(uint32_t typeCount, const EventTypeSpec* types) {
  for (const Queued& q : Queue())
    if (Matches(q.event, typeCount, types)) return q.event;
  return nullptr;
}

EventRef FindQueuedEventAfter(uint32_t n, uint32_t typeCount, const EventTypeSpec* types) {
  for (const Queued& q : Queue())
    if (Matches(q.event, typeCount, types) && n-- == 0) return q.event;
  return nullptr;
}

EventRef GetQueuedEvent(uint32_t index) { return index < Queue().size() ? Queue()[index].event : nullptr; }

bool HasEventSource() { return gSource != nullptr; }

bool RemoveQueuedEvent(EventRef e) {
  auto& q = Queue();
  for (auto it = q.begin(); it != q.end(); ++it) {
    if (it->event == e) {
      TakeFromQueue(it);
      ReleaseEvent(e);
      return true;
    }
  }
  return false;
}

void SetEventSource(EventSourceProc proc) { gSource = proc; }

bool TakeOutsideInput() { return gSource && gSource(clock::Now()); }
void SetUpdateSource(UpdateSourceProc proc) { gUpdateSource = proc; }

OSStatus ReceiveNextEvent(uint32_t typeCount, const EventTypeSpec* types, EventTime timeout,
                          bool pull, EventRef* outEvent) {
  if (!outEvent) return kParamErr;
  *outEvent = nullptr;
  const bool forever = timeout < 0;
  const EventTime deadline = forever ? 0 : clock::Now() + timeout;
  for (;;) {
    if (FireDueTimers() && AnyLoopQuitting()) return kEventLoopQuitErr;
    auto& q = Queue();
    for (auto it = q.begin(); it != q.end(); ++it) {
      if (!Matches(it->event, typeCount, types)) continue;
      EventRef e = it->event;
      if (pull) {
        TakeFromQueue(it);  // the queue's reference passes to the caller
        ApplyInputEvent(e);
      }
      *outEvent = e;
      return kNoErr;
    }
    if (gUpdateSource) {
      if (EventRef u = gUpdateSource()) {
        PostEvent(u, kPriorityLow);
        ReleaseEvent(u);
        continue;
      }
    }
    EventTime now = clock::Now();
    if (!forever && now >= deadline) return kEventLoopTimedOutErr;
    EventTime timer = NextTimerFiring();
    bool bounded = !forever || timer >= 0;
    EventTime until = forever ? timer : (timer >= 0 && timer < deadline ? timer : deadline);
    // What the source ran (a signal's procedure, a call from the bus) may
    // have ended a loop: seen now, not at the next timer.
    if (gSource && gSource(bounded ? until : kEventDurationForever)) {
      if (AnyLoopQuitting()) return kEventLoopQuitErr;
      continue;
    }
    if (!bounded) return kEventLoopTimedOutErr;  // nothing will ever come
    clock::WaitUntil(until);
  }
}

OSStatus DispatchEvent(EventRef event) {
  return SendEventToTarget(event, GetDispatcherTarget());
}

OSStatus RunLoopUntil(const bool* quitFlag) {
  if (!quitFlag) return kParamErr;
  RunningLoops().push_back(quitFlag);
  OSStatus result = kNoErr;
  while (!*quitFlag) {
    EventRef e = nullptr;
    OSStatus r = ReceiveNextEvent(0, nullptr, kEventDurationForever, true, &e);
    if (r == kNoErr) {
      DispatchEvent(e);
      ReleaseEvent(e);
    } else if (r == kEventLoopTimedOutErr) {
      result = kEventLoopTimedOutErr;  // ran dry
      break;
    }
  }
  RunningLoops().pop_back();
  return result;
}

void RunApplicationEventLoop() {
  gAppQuit = false;
  ++gAppLoopDepth;
  RunLoopUntil(&gAppQuit);
  --gAppLoopDepth;
  gAppQuit = false;
}

void QuitApplicationEventLoop() {
  if (gAppLoopDepth > 0) gAppQuit = true;
}

bool ApplicationLoopRunning() { return gAppLoopDepth > 0; }

void RunUntilIdle() {
  EventRef e = nullptr;
  while (ReceiveNextEvent(0, nullptr, kEventDurationNoWait, true, &e) == kNoErr) {
    DispatchEvent(e);
    ReleaseEvent(e);
  }
}

}  // namespace ev
