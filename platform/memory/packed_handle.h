// A handle field of a packed record. Stored layouts put many handles at
// 2-byte boundaries, where a Handle (4-byte aligned) must not be bound to a
// reference or have its members called; this holds the same 32-bit reference
// as bytes and is read and written whole, as a Handle.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/memory/memory.h"

struct PackedHandle {
  uint8_t bytes[4];

  PackedHandle() = default;
  PackedHandle(std::nullptr_t) : bytes{} {}
  PackedHandle(Handle h) { std::memcpy(bytes, &h.ref, 4); }
  operator Handle() const {
    uint32_t ref;
    std::memcpy(&ref, bytes, 4);
    return Handle(ref);
  }
  uint32_t ref() const { return Handle(*this).ref; }
  Ptr operator*() const { return *Handle(*this); }
  explicit operator bool() const { return ref() != 0; }
  friend bool operator==(PackedHandle a, Handle b) { return a.ref() == b.ref; }
  friend bool operator!=(PackedHandle a, Handle b) { return a.ref() != b.ref; }
  friend bool operator==(PackedHandle a, std::nullptr_t) { return a.ref() == 0; }
  friend bool operator!=(PackedHandle a, std::nullptr_t) { return a.ref() != 0; }
};
static_assert(sizeof(PackedHandle) == 4 && alignof(PackedHandle) == 1, "a handle field is 4 bytes");
