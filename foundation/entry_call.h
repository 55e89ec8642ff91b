// Calling one entry of a services record, a struct of procedure pointers
// any of which may be missing (null).
#pragma once

#include <utility>

// An argument of an entry's call, of the entry's own parameter type (not
// deduced from the caller's argument): where the entry takes a value, the
// argument is copied at the call, as a direct call copies it, so that a field
// of a packed record is never bound to a reference it is not aligned for.
template <class T>
struct EntryArgOf {
  using type = T;
};
template <class T>
using EntryArg = typename EntryArgOf<T>::type;

// Calls record.*entry with the arguments. A missing entry does nothing and
// answers the zero of the entry's result: 0, false or null. The arguments
// are evaluated either way.
template <class Record, class Answer, class... Params>
Answer CallEntry(const Record& record, Answer (*Record::*entry)(Params...), EntryArg<Params>... args) {
  const auto proc = record.*entry;
  if (!proc) return Answer();
  return proc(std::forward<Params>(args)...);
}
