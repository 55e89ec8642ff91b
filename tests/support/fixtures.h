// Helpers shared by the test programs of every folder: byte buffers filled
// and read at offsets, the bytes of a handle, and a handle that is surely
// stale. The file library's own helpers are in tests/filelib/fixtures.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/memory/memory.h"

namespace fixtures {

typedef std::vector<uint8_t> Bytes;

// Stores v at offset at, in this machine's byte order, growing b to hold it.
template <class T>
void Put(Bytes& b, size_t at, T v) {
  if (b.size() < at + sizeof v) b.resize(at + sizeof v);
  std::memcpy(&b[at], &v, sizeof v);
}

// The value of type T stored at offset at.
template <class T>
T Get(const Bytes& b, size_t at) {
  T v;
  std::memcpy(&v, &b[at], sizeof v);
  return v;
}

// The bytes of a live handle.
inline Bytes HandleBytes(Handle h) {
  const uint8_t* p = reinterpret_cast<const uint8_t*>(*h);
  return Bytes(p, p + mem::GetSize(h));
}

// A handle that was made and disposed, so no check of the memory layer takes
// it for a live one. A reference made up by hand is no stale handle: it is
// live once enough handles exist, as they do when other tests ran before.
inline Handle StaleHandle() {
  Handle h = mem::NewHandle(1);
  mem::DisposeHandle(h);
  return h;
}

}  // namespace fixtures
