// The timing the kinds' benchmarks share: seconds per call of a drawing,
// measured over a span, for the floors and the ratios they record.
#pragma once

#include <chrono>

// Seconds per call of f, over at least `least` seconds and `calls` calls.
template <class F>
double SecondsPerCall(F f, double least = 0.25, int calls = 1) {
  using Clock = std::chrono::steady_clock;
  int made = 0;
  const Clock::time_point start = Clock::now();
  double elapsed = 0;
  do {
    f();
    made++;
    elapsed = std::chrono::duration<double>(Clock::now() - start).count();
  } while (elapsed < least || made < calls);
  return elapsed / made;
}
