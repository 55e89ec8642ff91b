// Owned, OwnedHandle: a reference disposed of when its holder goes.
//
// An Owned<T> holds one reference (a handle, a region, a menu...) and
// disposes of it in its destructor unless it was released to a new owner
// first, so that a block made for a step that fails half-way or returns early
// is never left behind. It moves and never copies; the disposer is given with
// the reference, or with an empty holder that takes one later through Reset:
// no holder is without a disposer, so none drops what it is given unfreed.
// An OwnedHandle is an owned Handle whose disposer is
// mem::DisposeHandle unless another is given: a library that keeps its own
// account of the handles it makes passes its own.
#pragma once

#include <cassert>

#include "platform/memory/memory.h"

namespace mem {

template <class T>
class Owned {
 public:
  typedef void (*Disposer)(T ref);

  // An empty holder of what dispose frees.
  explicit Owned(Disposer dispose) : dispose_(dispose) { assert(dispose); }
  Owned(T ref, Disposer dispose) : ref_(ref), dispose_(dispose) { assert(dispose); }
  Owned(Owned&& other) noexcept : ref_(other.Release()), dispose_(other.dispose_) {}
  Owned& operator=(Owned&& other) noexcept {
    if (this != &other) {
      Dispose();
      dispose_ = other.dispose_;
      ref_ = other.Release();
    }
    return *this;
  }
  Owned(const Owned&) = delete;
  Owned& operator=(const Owned&) = delete;
  ~Owned() { Dispose(); }

  T Get() const { return ref_; }
  explicit operator bool() const { return bool(ref_); }
  // Gives the reference up without disposing of it; the holder is left empty.
  T Release() {
    T ref = ref_;
    ref_ = T();
    return ref;
  }
  // Disposes of what is held now and holds ref instead.
  void Reset(T ref = T()) {
    Dispose();
    ref_ = ref;
  }

 private:
  void Dispose() {
    T ref = Release();
    if (ref && dispose_) dispose_(ref);
  }

  T ref_ = T();
  Disposer dispose_ = nullptr;
};

class OwnedHandle : public Owned<Handle> {
 public:
  // An empty holder still disposes through mem::DisposeHandle, so a handle
  // it is given later by Reset goes when the holder goes.
  OwnedHandle() : Owned<Handle>(nullptr, &DisposeHandle) {}
  explicit OwnedHandle(Handle h, Disposer dispose = &DisposeHandle) : Owned<Handle>(h, dispose) {}
};

}  // namespace mem
