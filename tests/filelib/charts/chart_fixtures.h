// Streams of the five stored forms for the chart record tests.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "filelib/charts/chart_layouts.h"
#include "filelib/core/errors.h"
#include "filelib/streams/memory_streams.h"
#include "filelib/translate/translator.h"
#include "tests/filelib/fixtures.h"

namespace chartfix {

using namespace QPIO;
using fixtures::Bytes;
using fixtures::CodeOf;
using fixtures::Contents;

enum Form { kMacMem, kMacFile, kWinMem, kWin50File, kCommonFile };

inline TranslationParams ParamsOf(Form f, EStreamUsage u) {
  switch (f) {
    case kMacMem: return TranslationParams(kLittleEndian, kFloatDouble, kPacking2, u);
    case kMacFile: return TranslationParams(kBigEndian, kFloatExtended80, kPacking2, u);
    case kWinMem: return TranslationParams(kLittleEndian, kFloatDouble, kPacking8, u);
    case kWin50File: return TranslationParams(kLittleEndian, kFloatDouble, kPacking8, u);
    case kCommonFile: return TranslationParams(kLittleEndian, kFloatExtended80, kPacking8, u);
  }
  return TranslationParams();
}

inline VPRInfo VprOf(Form f) {
  switch (f) {
    case kMacMem: return VPRInfo(kVersion7, kPlatformMac, kRepresentationMemory);
    case kMacFile: return VPRInfo(kVersion5, kPlatformMac, kRepresentationFile);
    case kWinMem: return VPRInfo(kVersion7, kPlatformWin, kRepresentationMemory);
    case kWin50File: return VPRInfo(kVersion5, kPlatformWin, kRepresentationFile);
    case kCommonFile: return VPRInfo(kVersion7, kPlatformCross, kRepresentationFile);
  }
  return VPRInfo();
}

inline std::unique_ptr<QPHandleStream> Writer(Form f) {
  return std::make_unique<QPHandleStream>(ParamsOf(f, kOutputStream), VprOf(f));
}

inline std::unique_ptr<QPHandleStream> Reader(Form f, const Bytes& b) {
  return std::make_unique<QPHandleStream>(mem::HandleFromBytes(b.data(), int32_t(b.size())),
                                          ParamsOf(f, kInputStream), VprOf(f));
}

// Runs one translation from bytes of form `from` and answers the bytes
// written in form `to`.
template <class F>
Bytes Carry(Form from, const Bytes& in, Form to, F translate) {
  auto src = Reader(from, in);
  auto dst = Writer(to);
  TranslationData td;
  translate(*src, *dst, td);
  return Contents(*dst);
}

// A record of the layout class cls carried from one form to another, and
// the size it takes when stored in a form.
inline Bytes Via(const char* cls, Form from, const Bytes& in, Form to) {
  return Carry(from, in, to, [&](QPStream& s, QPStream& d, TranslationData& td) { TranslateRecord(cls, s, d, td); });
}

inline int32_t SizeIn(const char* cls, Form f) {
  return StoredRecordSize(RecordLayout(cls), ParamsOf(f, kOutputStream), VprOf(f));
}

inline Bytes Iota(size_t n, uint8_t start = 1) {
  Bytes b(n);
  for (size_t i = 0; i < n; i++) b[i] = uint8_t(start + i);
  return b;
}

}  // namespace chartfix
