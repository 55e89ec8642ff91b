// The fake clock started where no earlier test has been.
#pragma once

#include "platform/clock/clock.h"

namespace fixtures {

// Sets the fake clock to now1904 with an uptime an hour past where the
// previous call started it. Code that polls the keyboard or the queue at
// most every so many ticks remembers its last poll for as long as the
// program runs; a test that starts its clock here never finds an earlier
// test's poll, or its own when repeated, still recent.
inline void StartFakeClockAfterEarlierTests(double now1904 = 3000000000.0) {
  static double uptime = 0;
  uptime += 3600;
  clk::SetFakeTime(now1904, uptime);
}

}  // namespace fixtures
