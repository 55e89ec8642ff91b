// OwnedHandle: a handle disposed of when its holder goes.
//
// It holds one handle and disposes of it in its destructor unless the handle
// was released to a new owner first, so that a block made for a step that
// fails half-way is never left behind. It moves and never copies. The
// disposer is mem::DisposeHandle unless another is given: a library that
// keeps its own account of the handles it makes passes its own.
#pragma once

#include "platform/memory/memory.h"

namespace mem {

class OwnedHandle {
 public:
  typedef void (*Disposer)(Handle h);

  OwnedHandle() = default;
  explicit OwnedHandle(Handle h, Disposer dispose = &DisposeHandle) : handle_(h), dispose_(dispose) {}
  OwnedHandle(OwnedHandle&& other) noexcept : handle_(other.Release()), dispose_(other.dispose_) {}
  OwnedHandle& operator=(OwnedHandle&& other) noexcept {
    if (this != &other) {
      Dispose();
      dispose_ = other.dispose_;
      handle_ = other.Release();
    }
    return *this;
  }
  OwnedHandle(const OwnedHandle&) = delete;
  OwnedHandle& operator=(const OwnedHandle&) = delete;
  ~OwnedHandle() { Dispose(); }

  Handle Get() const { return handle_; }
  explicit operator bool() const { return bool(handle_); }
  // Gives the handle up without disposing of it; the holder is left empty.
  Handle Release() {
    Handle h = handle_;
    handle_ = nullptr;
    return h;
  }

 private:
  void Dispose() {
    Handle h = Release();
    if (h && dispose_) dispose_(h);
  }

  Handle handle_ = nullptr;
  Disposer dispose_ = nullptr;
};

}  // namespace mem
