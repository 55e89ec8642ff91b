// Length-prefixed and zero-terminated string helpers.
#include "foundation/strings.h"

#include <cstdarg>
#include <cstring>

void Pcopy(ConstStringPtr source, StringPtr destination, int16_t size) {
  if (size < 1) return;
  int32_t n = source[0];
  if (n > size - 1) n = size - 1;
  std::memmove(destination + 1, source + 1, size_t(n));
  destination[0] = uint8_t(n);
}

void Pappend(ConstStringPtr source, StringPtr destination) {
  int32_t n = source[0];
  if (n > 255 - destination[0]) n = 255 - destination[0];
  if (n <= 0) return;
  std::memmove(destination + 1 + destination[0], source + 1, size_t(n));
  destination[0] = uint8_t(destination[0] + n);
}

void CopyCtoP(const char* cString, StringPtr pString, int16_t size) {
  if (size < 1) return;
  size_t limit = size_t(size - 1) < 255 ? size_t(size - 1) : 255;
  size_t n = strnlen(cString, limit);
  std::memmove(pString + 1, cString, n);
  pString[0] = uint8_t(n);
}

void CopyPtoC(ConstStringPtr pString, char* cString, int16_t size) {
  if (size < 1) return;
  size_t n = pString[0];
  if (n > size_t(size - 1)) n = size_t(size - 1);
  std::memmove(cString, pString + 1, n);
  cString[n] = 0;
}

void BulkConcat(char* destination, int32_t size, const char* first, ...) {
  if (size < 1) return;
  size_t used = 0, room = size_t(size - 1);
  va_list args;
  va_start(args, first);
  for (const char* s = first; s; s = va_arg(args, const char*)) {
    size_t n = strnlen(s, room - used);
    std::memmove(destination + used, s, n);
    used += n;
  }
  va_end(args);
  destination[used] = 0;
}

void UpperCase(char* cString) {
  for (; *cString; cString++)
    if (*cString >= 'a' && *cString <= 'z') *cString = char(*cString - 'a' + 'A');
}

bool IsShiftJISLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

int16_t ChopString(StringPtr s, int16_t maxLength, bool twoByteScript) {
  if (maxLength < 3 || s[0] <= maxLength) return s[0];
  if (!twoByteScript || !IsShiftJISLeadByte(s[1])) {
    s[0] = uint8_t(maxLength);
    s[maxLength] = 0xC9;
    return maxLength;
  }
  int32_t keep = 0;
  for (int32_t i = 1; i <= s[0];) {
    int32_t width = IsShiftJISLeadByte(s[i]) && i < s[0] ? 2 : 1;
    if (keep + width >= maxLength - 2) break;
    keep += width;
    i += width;
  }
  std::memcpy(s + 1 + keep, "...", 3);
  s[0] = uint8_t(keep + 3);
  return s[0];
}

uint32_t SwitchLongBytes(const unsigned char* bytes, uint32_t* out) {
  uint32_t v = uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 |
               uint32_t(bytes[3]) << 24;
  *out = v;
  return v;
}
