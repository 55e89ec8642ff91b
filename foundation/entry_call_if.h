// Calling one entry of a services record where the caller does something
// more only when the entry was there.
#pragma once

#include <optional>
#include <type_traits>
#include <utility>

// Calls record.*entry with the arguments: answers whether it was called for
// an entry without a result, else its result or nothing (std::nullopt). The
// arguments are evaluated either way.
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
