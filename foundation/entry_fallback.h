// Calling one entry of a services record where a missing entry answers
// something other than zero, and asking whether an entry is there.
#pragma once

#include <utility>

// Calls record.*entry with the arguments; a missing entry does nothing and
// answers fallback. The arguments are evaluated either way.
template <class Record, class Result, class Proc, class... Args>
Result CallEntryOr(const Record& record, Result fallback, Proc Record::*entry, Args&&... args) {
  const Proc proc = record.*entry;
  if (!proc) return fallback;
  return Result(proc(std::forward<Args>(args)...));
}

// Whether record.*entry is installed, for a caller whose road without it is
// other work rather than a missing answer.
template <class Record, class Proc>
bool HasEntry(const Record& record, Proc Record::*entry) {
  return record.*entry != nullptr;
}
