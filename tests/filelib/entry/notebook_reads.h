// Reading a whole document file through ReadFile in a test, and looking at
// fields of the Mac memory notebook it hands back.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

#include "../file_fixtures.h"
#include "filelib/entry/document_file.h"

namespace readfix {

using namespace QPIO;

// A handle value no read may write over.
const Handle kUntouched = Handle(uint32_t(0x7AB1E5));

struct ReadResult {
  int32_t code = 0;
  Handle notebook = kUntouched;
  MFileHeaderStruct summary{};
};

// ReadFile of the file at path: its code, the notebook (kUntouched where
// the read left it alone) and the summary.
inline ReadResult ReadDocument(const std::string& path) {
  ReadResult r;
  std::memset(&r.summary, 0, sizeof r.summary);
  r.code = ReadFile(&r.notebook, &r.summary, fixtures::TempFolder::RefOf(path));
  return r;
}

inline int16_t MemI16(Handle h, size_t at) {
  int16_t v;
  std::memcpy(&v, *h + at, 2);
  return v;
}

inline uint32_t MemU32(Handle h, size_t at) {
  uint32_t v;
  std::memcpy(&v, *h + at, 4);
  return v;
}

}  // namespace readfix
