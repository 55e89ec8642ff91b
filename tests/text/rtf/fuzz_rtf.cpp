// Fuzz target: RTF of arbitrary bytes read; what reads is written again,
// and the writing must be 7-bit, without a NUL, and read back with the
// same text.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "text/rtf/rtf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  txt::RichText rt;
  if (!ReadRTF(reinterpret_cast<const char*>(data), size, &rt)) return 0;
  const std::string written = WriteRTF(rt);
  for (char c : written)
    if (c == 0 || static_cast<unsigned char>(c) >= 0x80) std::abort();
  txt::RichText back;
  if (!ReadRTF(written, &back) || back.text != rt.text) std::abort();
  return 0;
}
