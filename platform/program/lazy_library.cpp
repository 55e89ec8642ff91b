/*
 * Opens a library on first request, under one lock, and keeps its handle by name; a failed open
 * stores null, so the next call tries again.
 */
#include "platform/program/lazy_library.h"

#include <dlfcn.h>

#include <map>
#include <mutex>
#include <string>

namespace lazylib {

void* Function(const char* library, const char* name) {
  static std::mutex lock;
  static std::map<std::string, void*> opened;  // kept open for the process's life
  std::lock_guard<std::mutex> hold(lock);
  void*& handle = opened[library];
  if (!handle) handle = dlopen(library, RTLD_NOW | RTLD_LOCAL);
  return handle ? dlsym(handle, name) : nullptr;
}

}  // namespace lazylib
