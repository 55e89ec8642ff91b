// Helpers shared by the file library tests, beside those of every test
// program (tests/support/fixtures.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "filelib/core/errors.h"
#include "filelib/streams/memory_streams.h"
#include "tests/support/fixtures.h"

namespace fixtures {

using namespace QPIO;

inline TranslationParams Out(EStructAlignment a, EEndian e = kLittleEndian, EFloatFormat f = kFloatDouble) {
  return TranslationParams(e, f, a, kOutputStream);
}
inline TranslationParams In(EStructAlignment a, EEndian e = kLittleEndian, EFloatFormat f = kFloatDouble) {
  return TranslationParams(e, f, a, kInputStream);
}
inline VPRInfo MacMem() { return VPRInfo(kVersion7, kPlatformMac, kRepresentationMemory); }
inline VPRInfo CommonFile() { return VPRInfo(kVersion7, kPlatformCross, kRepresentationFile); }

// The stream's content from 0 to its length.
inline Bytes Contents(const QPHandleStream& s) {
  Handle h = s.GetDataHandle();
  if (!h) return Bytes();
  const uint8_t* p = reinterpret_cast<const uint8_t*>(*h);
  return Bytes(p, p + s.GetLength());
}

// A handle holding the bytes, for streams to read.
inline Handle HandleOf(const Bytes& b) { return mem::HandleFromBytes(b.data(), int32_t(b.size())); }

// Runs f and answers the LException code it threw, or 0.
template <class F>
int32_t CodeOf(F f) {
  try {
    f();
  } catch (const LException& e) {
    return e.GetErrorCode();
  }
  return 0;
}

}  // namespace fixtures
