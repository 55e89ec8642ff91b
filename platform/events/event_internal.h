// What the event layer's own files share: the event object and the hooks
// between the queue, the timers and the input state.
#pragma once

#include <string>
#include <vector>

#include "platform/events/events.h"
#include "platform/memory/ref_table.h"

namespace ev {

struct Event {
  struct Param {
    OSType name;
    OSType type;
    std::string bytes;
  };
  OSType eventClass = 0;
  uint32_t kind = 0;
  EventTime time = 0;
  int refs = 1;
  bool queued = false;
  std::vector<Param> params;
};

bool Matches(EventRef e, uint32_t typeCount, const EventTypeSpec* types);

// timers.cpp: runs every timer due now; answers whether any ran.
bool FireDueTimers();
// The earliest firing of an installed timer, or a negative time when none.
EventTime NextTimerFiring();

// queue.cpp: the n-th queued event of the types (0 the first), or null.
EventRef FindQueuedEventAfter(uint32_t n, uint32_t typeCount, const EventTypeSpec* types);
bool HasEventSource();

// input.cpp: an input event taken from the queue becomes the current input state.
void ApplyInputEvent(EventRef e);

}  // namespace ev
