// Shared libraries that only some commands need, opened the first time one
// of their functions is asked for: the program's start neither loads nor
// binds them.
#pragma once

namespace lazylib {

// The function of that name in the library of that file name (its soname),
// the library opened on the first call; null when either is missing.
void* Function(const char* library, const char* name);

// The same, typed as the function it stands for (F is its declared type,
// named through decltype so that the program does not link to it).
template <class F>
F* Get(const char* library, const char* name) {
  return reinterpret_cast<F*>(Function(library, name));
}

// The same, with *all made false when it is missing: for a record of a
// library's calls filled at once and used only when every one was found.
template <class F>
F* Get(const char* library, const char* name, bool* all) {
  F* f = Get<F>(library, name);
  if (!f) *all = false;
  return f;
}

}  // namespace lazylib
