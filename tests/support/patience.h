// How long a test's bounds are stretched: one factor for every wait and
// every watchdog of the tests, so that a loaded machine or a slower build
// makes a test slower, never red.
#pragma once

#include <cstdlib>

namespace xtest {

// How many times its bound a wait may take: QP_TEST_PATIENCE (1 when unset
// or less). A loaded machine is slower to show what a test waits for, and
// scripts/test.sh, which runs tests side by side, gives them more time (and
// more again to the sanitizer build, which runs several times slower).
inline double Patience() {
  static const double patience = [] {
    const char* text = std::getenv("QP_TEST_PATIENCE");
    const double value = text ? std::atof(text) : 1;
    return value > 1 && value < 100 ? value : 1;
  }();
  return patience;
}

}  // namespace xtest
