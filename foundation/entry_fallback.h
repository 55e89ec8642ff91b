// Calling one entry of a services record where a missing entry answers a
// value of the caller's choosing rather than the zero of its result.
#pragma once

#include <optional>
#include <type_traits>
#include <utility>

#include "foundation/entry_call.h"

// Calls record.*entry with the arguments; a missing entry answers fallback
// (converted to the entry's result). The arguments are evaluated either way.
template <class Record, class Proc, class Fallback, class... Args>
auto CallEntryOr(const Record& record, Proc Record::*entry, Fallback&& fallback, Args&&... args)
    -> decltype((record.*entry)(std::forward<Args>(args)...)) {
  using Result = decltype((record.*entry)(std::forward<Args>(args)...));
  const Proc proc = record.*entry;
  if (!proc) return static_cast<Result>(std::forward<Fallback>(fallback));
  return proc(std::forward<Args>(args)...);
}

// Calls record.*entry with the arguments where the caller does something
// more only when the entry was there: answers whether it was called for an
// entry without a result, else its result or nothing (std::nullopt).
template <class Record, class Proc, class... Args>
auto CallEntryIf(const Record& record, Proc Record::*entry, Args&&... args) {
  using Result = decltype((record.*entry)(std::forward<Args>(args)...));
  const Proc proc = record.*entry;
  if constexpr (std::is_void_v<Result>) {
    if (!proc) return false;
    proc(std::forward<Args>(args)...);
    return true;
  } else {
    if (!proc) return std::optional<Result>();
    return std::optional<Result>(proc(std::forward<Args>(args)...));
  }
}
