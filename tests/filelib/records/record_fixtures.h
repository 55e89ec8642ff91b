// Helpers of the document record tests: the streams of each representation,
// byte buffers in and out, and measuring a record's stored size.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "filelib/core/errors.h"
#include "filelib/streams/measuring_streams.h"
#include "filelib/streams/memory_streams.h"
#include "filelib/translate/translator.h"
#include "tests/filelib/fixtures.h"

namespace recfix {

using namespace QPIO;

using fixtures::Bytes;
using fixtures::CodeOf;
using fixtures::Contents;
using fixtures::HandleBytes;
using fixtures::Put;

// A representation: its descriptor and the parameters of its streams.
struct Rep {
  const char* name;
  VPRInfo vpr;
  EEndian endian;
  EFloatFormat floats;
  EStructAlignment packing;

  TranslationParams Params(EStreamUsage u) const { return TranslationParams(endian, floats, packing, u); }
};

inline Rep MacMem() { return {"Mac memory", VPRInfo(kVersion7, kPlatformMac, kRepresentationMemory), kLittleEndian, kFloatDouble, kPacking2}; }
inline Rep WinMem() { return {"Windows memory", VPRInfo(kVersion6, kPlatformWin, kRepresentationMemory), kLittleEndian, kFloatDouble, kPacking8}; }
inline Rep Common7() { return {"common file 7", VPRInfo(kVersion7, kPlatformCross, kRepresentationFile), kLittleEndian, kFloatExtended80, kPacking8}; }
inline Rep Common6() { return {"common file 6", VPRInfo(kVersion6, kPlatformCross, kRepresentationFile), kLittleEndian, kFloatExtended80, kPacking8}; }
inline Rep Win50() { return {"Windows 5.0 file", VPRInfo(kVersion5, kPlatformWin, kRepresentationFile), kLittleEndian, kFloatExtended80, kPacking8}; }
inline Rep OldMacBE() { return {"old Mac file", VPRInfo(kVersion5, kPlatformMac, kRepresentationFile), kBigEndian, kFloatExtended80, kPacking2}; }
inline Rep OldMacLE() { return {"old Mac file (LE)", VPRInfo(kVersion3, kPlatformWin, kRepresentationFile), kLittleEndian, kFloatExtended80, kPacking2}; }

// An output stream of the representation, and an input stream over bytes.
struct Writer {
  explicit Writer(const Rep& r) : stream(r.Params(kOutputStream), r.vpr) {}
  Bytes bytes() const { return Contents(stream); }
  QPHandleStream stream;
};

struct Reader {
  Reader(const Rep& r, const Bytes& b)
      : stream(mem::HandleFromBytes(b.data(), int32_t(b.size())), r.Params(kInputStream), r.vpr) {}
  QPHandleStream stream;
};

// Runs translate from bytes stored in `from` to a new stream of `to`.
inline Bytes Convert(const Rep& from, const Bytes& in, const Rep& to,
                     const std::function<void(QPStream&, QPStream&, TranslationData&)>& translate,
                     int32_t* consumed = nullptr) {
  Reader src(from, in);
  Writer dst(to);
  TranslationData td;
  translate(src.stream, dst.stream, td);
  if (consumed) *consumed = src.stream.GetMarker();
  return dst.bytes();
}

// The bytes a writer function produces in a representation.
inline Bytes Written(const Rep& r, const std::function<void(QPStream&)>& write) {
  Writer w(r);
  write(w.stream);
  return w.bytes();
}

// The bytes a measuring stream counts for the same writer.
inline int32_t Measured(const Rep& r, const std::function<void(QPStream&)>& write) {
  QPDummyStream s(r.Params(kOutputStream), r.vpr);
  write(s);
  return s.GetMarker();
}

inline uint32_t U32LE(const Bytes& b, size_t at) {
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}
inline uint16_t U16LE(const Bytes& b, size_t at) { return uint16_t(b[at] | b[at + 1] << 8); }

}  // namespace recfix
