// Calling one entry of a services record where a missing entry answers
// something other than zero, and asking whether an entry is there.
#pragma once

#include <utility>

#include "foundation/entry_call.h"

// Calls record.*entry with the arguments; a missing entry does nothing and
// answers fallback. The arguments are evaluated either way.
template <class Record, class Result, class Answer, class... Params>
Result CallEntryOr(const Record& record, Result fallback, Answer (*Record::*entry)(Params...),
                   EntryArg<Params>... args) {
  const auto proc = record.*entry;
  if (!proc) return fallback;
  return Result(proc(std::forward<Params>(args)...));
}

// Whether record.*entry is installed, for a caller whose road without it is
// other work rather than a missing answer.
template <class Record, class Proc>
bool HasEntry(const Record& record, Proc Record::*entry) {
  return record.*entry != nullptr;
}
