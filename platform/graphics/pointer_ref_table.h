// A reference table of object pointers (see platform/memory/ref_table.h), for
// the graphics layer's regions, ports and Quartz objects: the table holds the
// pointers, the caller owns the objects, and Remove hands an object back for
// the caller to free its own way. Internal to platform/graphics.
//
// Each table is made once and never destroyed, so objects that are kept for
// the whole run (the device colour spaces, a hit-testing world) stay
// reachable to the end of the process, and no table is used after exit has
// destroyed it. Each kind of object has a tag of its own.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/memory/ref_table.h"

namespace gfx {

template <class T>
class PointerRefTable {
 public:
  explicit PointerRefTable(uint8_t tag) : table_(tag) {}

  // Stores obj and answers its reference (0 when the table is full).
  uint32_t Add(T* obj) { return table_.Add(obj); }

  T* Get(uint32_t ref) const {
    T* const* obj = table_.Get(ref);
    return obj ? *obj : nullptr;
  }

  // Forgets ref and answers its object for the caller to free (null if stale).
  T* Remove(uint32_t ref) {
    T* obj = nullptr;
    return table_.Remove(ref, &obj) ? obj : nullptr;
  }

  size_t Live() const { return table_.Live(); }

 private:
  mem::RefTable<T*> table_;
};

}  // namespace gfx
