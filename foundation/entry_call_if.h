// Calling one entry of a services record where the caller does something
// more only when the entry was there.
#pragma once

#include <optional>
#include <type_traits>
#include <utility>

#include "foundation/entry_call.h"

// Calls record.*entry with the arguments: answers whether it was called for
// an entry without a result, else its result or nothing (std::nullopt). The
// arguments are evaluated either way.
template <class Record, class Answer, class... Params>
auto CallEntryIf(const Record& record, Answer (*Record::*entry)(Params...), EntryArg<Params>... args) {
  const auto proc = record.*entry;
  if constexpr (std::is_void_v<Answer>) {
    if (!proc) return false;
    proc(std::forward<Params>(args)...);
    return true;
  } else {
    if (!proc) return std::optional<Answer>();
    return std::optional<Answer>(proc(std::forward<Params>(args)...));
  }
}
