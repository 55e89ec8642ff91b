// A menu command posted to the event queue, for a modal loop (an editor, a
// dialog) to take when it runs, as if the user chose it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/events/events.h"

namespace posted {

inline void PostCommand(uint32_t id) {
  ev::EventRef e = nullptr;
  ASSERT_EQ(ev::CreateEvent(ev::kClassCommand, ev::kCommandProcess, 0, &e), ev::kNoErr);
  ev::Command c{};
  c.commandID = OSType(id);
  ev::SetEventParameter(e, ev::kParamDirectObject, ev::kTypeCommand, sizeof c, &c);
  ev::PostEvent(e, ev::kPriorityStandard);
  ev::ReleaseEvent(e);
}

}  // namespace posted
