// Calling one entry of a services record, a struct of procedure pointers
// any of which may be missing (null).
#pragma once

#include <utility>

// Calls record.*entry with the arguments. A missing entry does nothing and
// answers the zero of the entry's result: 0, false or null. The arguments
// are evaluated either way.
template <class Record, class Proc, class... Args>
auto CallEntry(const Record& record, Proc Record::*entry, Args&&... args)
    -> decltype((record.*entry)(std::forward<Args>(args)...)) {
  using Result = decltype((record.*entry)(std::forward<Args>(args)...));
  const Proc proc = record.*entry;
  if (!proc) return Result();
  return proc(std::forward<Args>(args)...);
}
