// FinishGuard: the closing work of a step, done exactly once.
//
// A step that opens something (a sub-stream, an open block, a borrowed
// handle, a changed byte order or position) names its closing work in a
// guard as soon as there is something to close. Done() does the work on the
// way out of a step that went well, where a failure of the work itself is
// the caller's to hear of. Dismiss() drops work meant only for a failure.
// A guard that goes without either means a failure is leaving the step: it
// does the work then, quietly, so that no sub-stream, handle or open block
// is left behind and the first failure is the one reported. Guards of one
// step do their work in the reverse of the order they were made in.
#pragma once

#include <utility>

namespace QPIO {

// Does work and swallows any failure of it: for closing work after the
// result is already known.
template <class Work>
void Quietly(Work&& work) noexcept {
  try {
    std::forward<Work>(work)();
  } catch (...) {
  }
}

template <class Work>
class FinishGuard {
 public:
  explicit FinishGuard(Work work) : work_(std::move(work)) {}
  FinishGuard(const FinishGuard&) = delete;
  FinishGuard& operator=(const FinishGuard&) = delete;
  ~FinishGuard() {
    if (armed_) Quietly(work_);
  }

  void Done() {
    if (!armed_) return;
    armed_ = false;
    work_();
  }
  void Dismiss() { armed_ = false; }

 private:
  Work work_;
  bool armed_ = true;
};

}  // namespace QPIO
