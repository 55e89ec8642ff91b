// Reading 16-bit and 32-bit values out of record bytes at any alignment: in
// host order, or as stored big-endian.
#pragma once

#include <cstdint>
#include <cstring>

inline int16_t HostShort(const uint8_t* p) {
  int16_t v;
  std::memcpy(&v, p, 2);
  return v;
}

inline int32_t HostLong(const uint8_t* p) {
  int32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

inline int16_t StoredShort(const uint8_t* p) { return int16_t(uint16_t(p[0]) << 8 | p[1]); }

inline int32_t StoredLong(const uint8_t* p) {
  return int32_t(uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]);
}
